#include "JpegCaptureAbility.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

namespace {

// Every following "ResolutionEntry", whatever its content; true when the
// list is not empty afterwards.
bool ParseResolutions(CMarkup& document, std::vector<ResolutionEntry>& list)
{
    while (document.FindElem("ResolutionEntry"))
        list.emplace_back(document.x_GetElemContent());
    return !list.empty();
}

// "min" and "max" into the pair's Min/Max member, "opt" into its Range member.
void ReadInterval(CMarkup& document, MinMaxOrRangeElement& interval)
{
    if (!document.FindElem("interval"))
        return;
    interval.minMax.SetValue(ReadLeadingNumber<uint32_t>(document.x_GetAttrib("min")),
                             ReadLeadingNumber<uint32_t>(document.x_GetAttrib("max")));
    std::vector<int32_t> options;
    StringToArray<int32_t>(options, document.x_GetAttrib("opt"), ',');
    interval.range.SetValue(options);
}

bool ReadContentText(CMarkup& document, const char* name, std::string& text)
{
    if (!document.FindElem(name))
        return false;
    text = document.x_GetElemContent();
    return true;
}

template <typename Slot> void ParseSlot(Slot& slot, const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadContentNumber(document, "slotNum", slot.slotNum))
        slot.valid = true;
    if (ParseOptAttrib(document, "captureType", slot.captureType))
        slot.valid = true;
}

template <typename Day> void ParseDay(Day& day, const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "captureType", day.captureType))
        day.valid = true;
}

} // namespace

JpegCaptureAbility::JpegCaptureAbility(const std::string& text)
{
    Parse(text);
}

void JpegCaptureAbility::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "JpegCaptureAbility");
    uint32_t number = 0;
    if (ReadContentNumber(document, "channelNO", number)) {
        channelNO = static_cast<int32_t>(number);
        valid = true;
    }
    if (ParseChild(document, "ManualCapture", ManualCapture))
        valid = true;
    if (ParseChild(document, "SchedCapture", SchedCapture))
        valid = true;
}

ManualCapture::ManualCapture(const std::string& text)
{
    Parse(text);
}

void ManualCapture::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseResolutions(document, resolutionEntries))
        valid = true;
}

ResolutionEntry::ResolutionEntry(const std::string& text)
{
    Parse(text);
}

void ResolutionEntry::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadContentText(document, "resolutionName", resolutionName))
        valid = true;
    if (ReadContentNumber(document, "index", index))
        valid = true;
}

SchedCapture::SchedCapture(const std::string& text)
{
    Parse(text);
}

void SchedCapture::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "TimingCap", TimingCap))
        valid = true;
    if (ParseChild(document, "EventCap", EventCap))
        valid = true;
}

TimingCap::TimingCap(const std::string& text)
{
    Parse(text);
}

void TimingCap::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseResolutions(document, resolutionEntries))
        valid = true;
    if (ReadContentText(document, "intervalUnit", intervalUnit))
        valid = true;
    ReadInterval(document, interval);
    ReadMinMaxAttribs(document, "RecorderDuration", RecorderDuration);
    if (ParseChild(document, "DayCapture", DayCapture))
        valid = true;
    if (ParseChild(document, "TimeSlot", TimeSlot))
        valid = true;
    if (ParseChild(document, "HolidayDay", HolidayDay))
        valid = true;
    if (ParseChild(document, "HolidayTimeSlot", HolidayTimeSlot))
        valid = true;
}

EventCap::EventCap(const std::string& text)
{
    Parse(text);
}

void EventCap::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "eventType", eventType))
        valid = true;
    if (ParseResolutions(document, resolutionEntries))
        valid = true;
    if (ReadContentText(document, "intervalUnit", intervalUnit))
        valid = true;
    ReadInterval(document, interval);
    ReadMinMaxAttribs(document, "capTimes", capTimes);
    if (ParseOptAttrib(document, "eventCapChan", eventCapChan))
        valid = true;
    if (ParseOptAttrib(document, "alarmInCapChan", alarmInCapChan))
        valid = true;
}

DayCapture::DayCapture(const std::string& text)
{
    Parse(text);
}

void DayCapture::Parse(const std::string& text)
{
    ParseDay(*this, text);
}

HolidayDay::HolidayDay(const std::string& text)
{
    Parse(text);
}

void HolidayDay::Parse(const std::string& text)
{
    ParseDay(*this, text);
}

TimeSlot::TimeSlot(const std::string& text)
{
    Parse(text);
}

void TimeSlot::Parse(const std::string& text)
{
    ParseSlot(*this, text);
}

HolidayTimeSlot::HolidayTimeSlot(const std::string& text)
{
    Parse(text);
}

void HolidayTimeSlot::Parse(const std::string& text)
{
    ParseSlot(*this, text);
}

} // namespace Zelvio

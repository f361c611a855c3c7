#include "VideoPicAbility.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

namespace {

// The device's date-format words and the codes the display page knows.
const char* DateFormatCode(const std::string& word)
{
    static const struct {
        const char* word;
        const char* code;
    } kFormats[] = {
        { "xxxx-xx-xxYMD", "0" }, { "xx-xx-xxxxMDY", "1" }, { "xxxxYxxMxxD", "2" },
        { "xxMxxDxxxxY", "3" },   { "xx-xx-xxxxDMY", "4" }, { "xxDxxMxxxxY", "5" },
    };
    for (const auto& format : kFormats) {
        if (word == format.word)
            return format.code;
    }
    return nullptr;
}

} // namespace

ChannelName::ChannelName(const std::string& text)
{
    Parse(text);
}

void ChannelName::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (document.FindElem("enabled")) {
        enabled = document.x_GetData() == "true";
        valid = true;
    }
}

Week::Week(const std::string& text)
{
    Parse(text);
}

void Week::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (document.FindElem("enabled")) {
        enabled = document.x_GetData() == "true";
        valid = true;
    }
}

OSD::OSD(const std::string& text)
{
    Parse(text);
}

void OSD::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "ChannelName", ChannelName))
        valid = true;
    if (ParseChild(document, "Week", Week))
        valid = true;
    if (document.FindElem("OSDType")) {
        std::vector<std::string> words;
        StringToArray<std::string>(words, document.x_GetAttrib("opt"), ',');
        for (const std::string& word : words) {
            if (const char* code = DateFormatCode(word))
                OSDType.options.emplace_back(code);
        }
        if (!OSDType.options.empty()) {
            OSDType.valid = true;
            valid = true;
        }
    }
    if (ParseOptAttrib(document, "OSDAttrib", OSDAttrib))
        valid = true;
    if (ParseOptAttrib(document, "OSDHourType", OSDHourType))
        valid = true;
    if (ParseOptAttrib(document, "FontSize", FontSize))
        valid = true;
}

VideoFormatP::VideoFormatP(const std::string& text)
{
    Parse(text);
}

void VideoFormatP::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "rowGranularity", rowGranularity))
        valid = true;
    if (ReadNumber(document, "columnGranularity", columnGranularity))
        valid = true;
}

VideoFormatN::VideoFormatN(const std::string& text)
{
    Parse(text);
}

void VideoFormatN::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "rowGranularity", rowGranularity))
        valid = true;
    if (ReadNumber(document, "columnGranularity", columnGranularity))
        valid = true;
}

Grid::Grid(const std::string& text)
{
    Parse(text);
}

void Grid::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "VideoFormatP", VideoFormatP))
        valid = true;
    if (ParseChild(document, "VideoFormatN", VideoFormatN))
        valid = true;
}

MotionDetection::MotionDetection(const std::string& text)
{
    Parse(text);
}

void MotionDetection::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "regionType", regionType))
        valid = true;
    if (ParseChild(document, "Grid", Grid))
        valid = true;
    if (ReadMinMaxAttribs(document, "sensitivityLevel", sensitivityLevel))
        valid = true;
    if (ReadNumber(document, "alarmTime", alarmTime))
        valid = true;
    if (ParseOptAttrib(document, "alarmHandleType", alarmHandleType))
        valid = true;
    if (ParseOptAttrib(document, "trigAlarmOut", trigAlarmOut))
        valid = true;
    if (ParseOptAttrib(document, "trigRecordChan", trigRecordChan))
        valid = true;
}

VILostDetection::VILostDetection(const std::string& text)
{
    Parse(text);
}

void VILostDetection::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "alarmTime", alarmTime))
        valid = true;
    if (ParseOptAttrib(document, "alarmHandleType", alarmHandleType))
        valid = true;
    if (ParseOptAttrib(document, "trigAlarmOut", trigAlarmOut))
        valid = true;
}

PAL::PAL(const std::string& text)
{
    Parse(text);
}

void PAL::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadMinMaxAttribs(document, "AreaX", AreaX))
        valid = true;
    if (ReadMinMaxAttribs(document, "AreaY", AreaY))
        valid = true;
}

NTSC::NTSC(const std::string& text)
{
    Parse(text);
}

void NTSC::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadMinMaxAttribs(document, "AreaX", AreaX))
        valid = true;
    if (ReadMinMaxAttribs(document, "AreaY", AreaY))
        valid = true;
}

HideArea::HideArea(const std::string& text)
{
    Parse(text);
}

void HideArea::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "id", id))
        valid = true;
    if (ParseChild(document, "PAL", PAL))
        valid = true;
    if (ParseChild(document, "NTSC", NTSC))
        valid = true;
}

PrivacyMaskArea::PrivacyMaskArea(const std::string& text)
{
    Parse(text);
}

void PrivacyMaskArea::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "id", id))
        valid = true;
    if (ParseChild(document, "PAL", PAL))
        valid = true;
    if (ParseChild(document, "NTSC", NTSC))
        valid = true;
}

HideDetection::HideDetection(const std::string& text)
{
    Parse(text);
}

void HideDetection::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "HideAreaNum", HideAreaNum))
        valid = true;
    if (ParseChild(document, "HideArea", HideArea))
        valid = true;
    if (ParseOptAttrib(document, "sensitivity", sensitivity))
        valid = true;
    if (ReadNumber(document, "alarmTime", alarmTime))
        valid = true;
    if (ParseOptAttrib(document, "alarmHandleType", alarmHandleType))
        valid = true;
    if (ParseOptAttrib(document, "trigAlarmOut", trigAlarmOut))
        valid = true;
}

PrivacyMask::PrivacyMask(const std::string& text)
{
    Parse(text);
}

void PrivacyMask::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "PrivacyMaskAreaNum", PrivacyMaskAreaNum))
        valid = true;
    if (ParseChild(document, "PrivacyMaskArea", PrivacyMaskArea))
        valid = true;
}

VideoInputEffect::VideoInputEffect(const std::string& text)
{
    Parse(text);
}

void VideoInputEffect::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "mode", mode))
        valid = true;
    if (ReadMinMaxAttribs(document, "bright", bright))
        valid = true;
    ReadMinMaxAttribs(document, "contrast", contrast);
    if (ReadMinMaxAttribs(document, "saturation", saturation))
        valid = true;
    if (ReadMinMaxAttribs(document, "hue", hue))
        valid = true;
    if (ReadMinMaxAttribs(document, "sharpness", sharpness))
        valid = true;
    if (ReadMinMaxAttribs(document, "denoising", denoising))
        valid = true;
}

VideoPicAbility::VideoPicAbility(const std::string& text)
{
    Parse(text);
}

void VideoPicAbility::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "VideoPicAbility");
    if (ReadNumber(document, "channelNO", channelNO))
        valid = true;
    if (ParseChild(document, "OSD", OSD))
        valid = true;
    if (ParseChild(document, "MotionDetection", MotionDetection))
        valid = true;
    if (ParseChild(document, "VILostDetection", VILostDetection))
        valid = true;
    if (ParseChild(document, "HideDetection", HideDetection))
        valid = true;
    if (ParseChild(document, "PrivacyMask", PrivacyMask))
        valid = true;
    if (ParseChild(document, "VideoInputEffect", VideoInputEffect))
        valid = true;
}

} // namespace Zelvio

#include "CurrentCompressInfo.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

namespace {

// A list wrapper's repeated children with content; only valid entries stay.
// True when the list is not empty afterwards.
template <typename Entry>
bool ParseValidEntries(CMarkup& document, const char* wrapper, const char* name, std::vector<Entry>& list)
{
    if (!document.FindElem(wrapper))
        return false;
    document.IntoElem();
    while (document.FindElem(name)) {
        const std::string content = document.x_GetElemContent();
        if (content.empty())
            continue;
        Entry entry(content);
        if (entry.valid)
            list.push_back(std::move(entry));
    }
    document.OutOfElem();
    return !list.empty();
}

bool ReadNumberList(CMarkup& document, const char* name, std::vector<int32_t>& list)
{
    if (!document.FindElem(name))
        return false;
    StringToArray<int32_t>(list, document.x_GetData(), ',');
    return !list.empty();
}

} // namespace

CurrentCompressInfo::CurrentCompressInfo(const std::string& text)
{
    Parse(text);
}

void CurrentCompressInfo::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "CurrentCompressInfo");
    ReadNumber(document, "ChannelNumber", ChannelNumber);
    bool any = false;
    any |= ReadNumberList(document, "VideoEncodeType", VideoEncodeType);
    any |= ReadNumberList(document, "VideoResolution", VideoResolution);
    any |= ParseChild(document, "VideoFrameRate", VideoFrameRate);
    any |= ParseChild(document, "VideoBitrate", VideoBitrate);
    any |= ParseValidEntries(document, "SubChannelList", "SubChannelEntry", SubChannelList);
    if (any)
        valid = true;
}

SubChannelEntryOfCCI::SubChannelEntryOfCCI(const std::string& text)
{
    Parse(text);
}

void SubChannelEntryOfCCI::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ReadNumber(document, "index", index);
    if (ParseValidEntries(document, "VideoResolutionList", "VideoResolutionEntry", VideoResolutionList))
        valid = true;
}

VideoResolutionEntry::VideoResolutionEntry(const std::string& text)
{
    Parse(text);
}

void VideoResolutionEntry::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ReadNumber(document, "Index", Index);
    if (ParseChild(document, "VideoFrameRate", VideoFrameRate))
        valid = true;
    if (ParseChild(document, "VideoBitrate", VideoBitrate))
        valid = true;
}

} // namespace Zelvio

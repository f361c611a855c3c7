#include "AudioVideoCompressInfo.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

namespace {

// The entries of a "ChannelList": each one with content is constructed; the
// audio kinds keep only the valid ones. Without the list the whole text is
// one entry for channel 1. True when the list is not empty afterwards.
template <typename Entry> bool ParseAudioChannels(const std::string& text, std::vector<Entry>& list)
{
    CMarkup document(text);
    if (document.FindElem("ChannelList")) {
        document.IntoElem();
        while (document.FindElem("ChannelEntry")) {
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
    Entry entry(text);
    entry.ChannelNumber = 1;
    if (!entry.valid)
        return false;
    list.push_back(std::move(entry));
    return true;
}

// Enters a list wrapper, takes each repeated child with content and leaves
// the wrapper again; keep decides whether an entry is appended.
template <typename Entry, typename Keep>
bool ParseList(CMarkup& document, const char* wrapper, const char* name, std::vector<Entry>& list, Keep keep)
{
    if (!document.FindElem(wrapper))
        return false;
    document.IntoElem();
    while (document.FindElem(name)) {
        const std::string content = document.x_GetElemContent();
        if (content.empty())
            continue;
        Entry entry(content);
        if (keep(entry))
            list.push_back(std::move(entry));
    }
    document.OutOfElem();
    return true;
}

} // namespace

AudioVideoCompressInfo::AudioVideoCompressInfo(const std::string& text)
{
    Parse(text);
}

void AudioVideoCompressInfo::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "AudioVideoCompressInfo");
    if (ParseChild(document, "AudioCompressInfo", AudioCompressInfo))
        valid = true;
    if (ParseChild(document, "VideoCompressInfo", VideoCompressInfo))
        valid = true;
}

AudioCompressInfo::AudioCompressInfo(const std::string& text)
{
    Parse(text);
}

void AudioCompressInfo::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    // An older layout describes the channel directly: the whole text then.
    Audio.Parse(document.FindElem("Audio") ? document.x_GetElemContent() : text);
    if (Audio.valid)
        valid = true;
    VoiceTalk.Parse(document.FindElem("VoiceTalk") ? document.x_GetElemContent() : text);
    if (VoiceTalk.valid)
        valid = true;
}

Audio::Audio(const std::string& text)
{
    Parse(text);
}

void Audio::Parse(const std::string& text)
{
    if (text.empty())
        return;
    if (ParseAudioChannels(text, ChannelList))
        valid = true;
}

VoiceTalk::VoiceTalk(const std::string& text)
{
    Parse(text);
}

void VoiceTalk::Parse(const std::string& text)
{
    if (text.empty())
        return;
    if (ParseAudioChannels(text, ChannelList))
        valid = true;
}

ChannelEntryOfAudio::ChannelEntryOfAudio(const std::string& text)
{
    Parse(text);
}

void ChannelEntryOfAudio::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ReadNumber(document, "ChannelNumber", ChannelNumber);
    bool any = false;
    any |= ParseChild(document, "MainAudioEncodeType", MainAudioEncodeType);
    any |= ParseChild(document, "SubAudioEncodeType", SubAudioEncodeType);
    any |= ParseChild(document, "EventAudioEncodeType", EventAudioEncodeType);
    any |= ParseChild(document, "Stream3AudioEncodeType", Stream3AudioEncodeType);
    any |= ParseChild(document, "AudioInType", AudioInType);
    any |= ParseChild(document, "AudioInVolume", AudioInVolume);
    // The single-stream layout, read in a second pass from the start.
    CMarkup again(text);
    any |= ParseChild(again, "AudioEncodeType", AudioEncodeType);
    any |= ParseChild(again, "AudioInType", AudioInType);
    if (any)
        valid = true;
}

ChannelEntryOfVoiceTalk::ChannelEntryOfVoiceTalk(const std::string& text)
{
    Parse(text);
}

void ChannelEntryOfVoiceTalk::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ReadNumber(document, "ChannelNumber", ChannelNumber);
    if (ParseChild(document, "VoiceTalkEncodeType", VoiceTalkEncodeType))
        valid = true;
    if (ParseChild(document, "VoiceTalkInType", VoiceTalkInType))
        valid = true;
}

VideoCompressInfo::VideoCompressInfo(const std::string& text)
{
    Parse(text);
}

void VideoCompressInfo::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ParseList(document, "ChannelList", "ChannelEntry", ChannelList, [](const ChannelEntryOfVCI&) { return true; });
    if (!ChannelList.empty())
        valid = true;
}

ChannelEntryOfVCI::ChannelEntryOfVCI(const std::string& text)
{
    Parse(text);
}

void ChannelEntryOfVCI::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ReadNumber(document, "ChannelNumber", ChannelNumber);
    if (ParseChild(document, "MainChannel", MainChannel))
        valid = true;
    if (document.FindElem("SubChannelList")) {
        // Sub streams are taken whatever their content; only valid ones stay.
        document.IntoElem();
        while (document.FindElem("SubChannelEntry")) {
            SubChannelEntry entry(document.x_GetElemContent());
            if (entry.valid)
                SubChannelList.push_back(std::move(entry));
        }
        document.OutOfElem();
        if (!SubChannelList.empty())
            valid = true;
    }
    if (ParseChild(document, "EventChannel", EventChannel))
        valid = true;
    if (ParseChild(document, "Stream3", Stream3))
        valid = true;
}

MainChannel::MainChannel(const std::string& text)
{
    Parse(text);
}

void MainChannel::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    bool any = false;
    any |= ParseChild(document, "VideoEncodeType", VideoEncodeType);
    any |= ParseChild(document, "VideoEncodeEfficiency", VideoEncodeEfficiency);
    ReadFlag(document, "VideoCabac", VideoCabac);
    if (ParseList(document, "VideoResolutionList", "VideoResolutionEntry", VideoResolutionList,
                  [](const VideoResolutionEntryOfAVCI&) { return true; })
        && !VideoResolutionList.empty())
        any = true;
    any |= ParseChild(document, "VideoFrameRate", VideoFrameRate);
    any |= ParseChild(document, "VideoBitrate", VideoBitrate);
    any |= ParseChild(document, "IntervalBPFrame", IntervalBPFrame);
    any |= ReadNumber(document, "EFrame", EFrame);
    if (any)
        valid = true;
}

SubChannelEntry::SubChannelEntry(const std::string& text) : MainChannel(text)
{
    Parse(text);
}

void SubChannelEntry::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "index", index))
        valid = true;
}

VideoResolutionEntryOfAVCI::VideoResolutionEntryOfAVCI(const std::string& text)
{
    Parse(text);
}

void VideoResolutionEntryOfAVCI::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    ReadNumber(document, "Index", Index);
    if (document.FindElem("Name"))
        Name = document.x_GetData();
    if (document.FindElem("Resolution"))
        Resolution = document.x_GetData();
    if (document.FindElem("VideoFrameRate")) {
        StringToArray<int32_t>(VideoFrameRate, document.x_GetElemContent(), ',');
        if (!VideoFrameRate.empty())
            valid = true;
    }
    if (ParseChild(document, "VideoBitrate", VideoBitrate))
        valid = true;
}

} // namespace Zelvio

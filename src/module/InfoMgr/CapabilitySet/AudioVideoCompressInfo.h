// The audio and video compression capability document: per channel, the
// audio, voice-talk and video stream encodings, resolutions, frame rates and
// bitrates a device can produce, older layouts included.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct ChannelEntryOfAudio {
    bool valid = false;
    uint32_t ChannelNumber = 0;
    RangeElement AudioEncodeType;
    RangeElement MainAudioEncodeType;
    RangeElement SubAudioEncodeType;
    RangeElement EventAudioEncodeType;
    RangeElement Stream3AudioEncodeType;
    RangeElement AudioInType;
    MinMaxElement AudioInVolume;

    explicit ChannelEntryOfAudio(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct ChannelEntryOfVoiceTalk {
    bool valid = false;
    uint32_t ChannelNumber = 0;
    RangeElement VoiceTalkEncodeType;
    RangeElement VoiceTalkInType;

    explicit ChannelEntryOfVoiceTalk(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Audio {
    bool valid = false;
    std::vector<ChannelEntryOfAudio> ChannelList;

    explicit Audio(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct VoiceTalk {
    bool valid = false;
    std::vector<ChannelEntryOfVoiceTalk> ChannelList;

    explicit VoiceTalk(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct AudioCompressInfo {
    bool valid = false;
    Zelvio::Audio Audio;
    Zelvio::VoiceTalk VoiceTalk;

    explicit AudioCompressInfo(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct VideoResolutionEntryOfAVCI {
    bool valid = false;
    int32_t Index = -1;
    std::string Name;
    std::string Resolution;
    std::vector<int32_t> VideoFrameRate;
    MinMaxOrRangeElement VideoBitrate;

    explicit VideoResolutionEntryOfAVCI(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// The abilities of one video stream.
struct MainChannel {
    bool valid = false;
    RangeElement VideoEncodeType;
    RangeElement VideoEncodeEfficiency;
    bool VideoCabac = false;
    std::vector<VideoResolutionEntryOfAVCI> VideoResolutionList;
    RangeElement VideoFrameRate;
    MinMaxOrRangeElement VideoBitrate;
    RangeElement IntervalBPFrame;
    uint32_t EFrame = 0;

    explicit MainChannel(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct SubChannelEntry : MainChannel {
    uint32_t index = 0;

    // Reads the stream children first, then "index".
    explicit SubChannelEntry(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct ChannelEntryOfVCI {
    bool valid = false;
    uint32_t ChannelNumber = 0;
    Zelvio::MainChannel MainChannel;
    std::vector<SubChannelEntry> SubChannelList;
    Zelvio::MainChannel EventChannel;
    Zelvio::MainChannel Stream3;

    explicit ChannelEntryOfVCI(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct VideoCompressInfo {
    bool valid = false;
    std::vector<ChannelEntryOfVCI> ChannelList;

    explicit VideoCompressInfo(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct AudioVideoCompressInfo {
    bool valid = false;
    Zelvio::AudioCompressInfo AudioCompressInfo;
    Zelvio::VideoCompressInfo VideoCompressInfo;

    explicit AudioVideoCompressInfo(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio

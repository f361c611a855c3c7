// The current compression capability document: for one channel, encoding
// and resolution, the frame rates and bitrates of the main stream and, per
// sub stream, per resolution.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

// Unlike the resolution entry of the compression document: no texts, an
// unsigned Index that is 0 when missing, and a Range of frame rates.
struct VideoResolutionEntry {
    bool valid = false;
    uint32_t Index = 0;
    RangeElement VideoFrameRate;
    MinMaxOrRangeElement VideoBitrate;

    explicit VideoResolutionEntry(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct SubChannelEntryOfCCI {
    bool valid = false;
    uint32_t index = 0;
    std::vector<Zelvio::VideoResolutionEntry> VideoResolutionList;

    explicit SubChannelEntryOfCCI(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct CurrentCompressInfo {
    bool valid = false;
    uint32_t ChannelNumber = 0;
    std::vector<int32_t> VideoEncodeType;
    std::vector<int32_t> VideoResolution;
    RangeElement VideoFrameRate;
    MinMaxOrRangeElement VideoBitrate;
    std::vector<SubChannelEntryOfCCI> SubChannelList;

    explicit CurrentCompressInfo(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio

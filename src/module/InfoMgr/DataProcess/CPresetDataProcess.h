#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Zelvio {

// A row of TInfo_Preset: the name of a PTZ preset of a channel.
struct tagPresetData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    uint32_t ChannelLSH = static_cast<uint32_t>(-1);
    int32_t PresetNo = -1;
};

// Table TInfo_Preset.
class CPresetDataProcess {
public:
    static void DeleteAll();
    static void DeleteByLSH(unsigned int lsh);
    // The presets of every channel row of one device.
    static void DeleteByDeviceLSH(unsigned int deviceLSH);
    static void Update(const tagPresetData& preset);
    static void InsertInto(tagPresetData& preset);
    // The channel's presets in ascending preset number.
    static void SeletByChannelLSH(std::vector<tagPresetData>& out, unsigned int channelLSH);

    using PresetsByChannel = std::unordered_map<unsigned int, std::vector<tagPresetData>>;
    // Every channel's presets in ascending preset number, in one read; false
    // (and nothing) when it failed.
    static bool SelectAllByChannel(PresetsByChannel& out);
};

}  // namespace Zelvio

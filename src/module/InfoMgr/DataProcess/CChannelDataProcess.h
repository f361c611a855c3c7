#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TInfo_Channel. ChannelType: 0 analog, 1 IP, 2 zero channel.
struct tagChannelData {
    static constexpr size_t PICTURE_PATH_SIZE = 257;

    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    uint32_t DeviceLSH = static_cast<uint32_t>(-1);
    int32_t ChannelType = 0;
    uint32_t ChannelNo = static_cast<uint32_t>(-1);
    // At most PICTURE_PATH_SIZE - 1 bytes; a string, since most channels
    // have none and the fixed field was the largest part of a channel.
    std::string PicturePath;
    uint32_t NVRLSH = static_cast<uint32_t>(-1);
};

// Table TInfo_Channel: the channels of the stored devices.
class CChannelDataProcess {
public:
    static void DeleteAll();
    static void DeleteByDeviceLSH(unsigned int deviceLSH);
    static void DeleteByLSH(unsigned int lsh);
    static void Update(const tagChannelData& channel);
    static void InsertInto(tagChannelData& channel);
    static void SelectChannelCount(unsigned int& analog, unsigned int& ip, unsigned int& zero, unsigned int deviceLSH);
    static bool SelectByLSH(tagChannelData& channel, unsigned int lsh);
    static void SelectByDeviceLSH(std::vector<tagChannelData>& channels, unsigned int deviceLSH);
    // Every row, by device and then key; false (and nothing) when it failed.
    static bool SelectAll(std::vector<tagChannelData>& channels);
};

}  // namespace Zelvio

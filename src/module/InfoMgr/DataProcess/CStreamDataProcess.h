#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zelvio {

// A row of TInfo_Stream: one camera placed in a group. (An enumeration that
// shares its name with a field carries the suffix Enum.)
struct tagStreamData {
    enum StreamTypeEnum : int32_t { MainStream = 0, SubStream = 1 };
    enum ProtocolType : int32_t { TCP = 0, UDP = 1 };

    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[129] = {0};
    uint32_t GroupLSH = static_cast<uint32_t>(-1);
    uint32_t ChannelLSH = static_cast<uint32_t>(-1);
    StreamTypeEnum StreamType = SubStream;
    ProtocolType Protocol = TCP;
    uint32_t SMSLSH = static_cast<uint32_t>(-1);
    char StreamIndex[65] = {0};
    bool IsInAlarm = false;
    int32_t Sequence = -1;
};

// Table TInfo_Stream.
class CStreamDataProcess {
public:
    static void DeleteAll();
    static void DeleteByLSH(unsigned int lsh);
    static void UpdateSequence(unsigned int sequence, unsigned int lsh);
    static void Update(const tagStreamData& stream);
    static bool IsStreamIndexExist(const std::string& index);
    static void InsertInto(tagStreamData& stream);
    // False with every byte of stream zero when no row has the key.
    static bool SelectByLSH(tagStreamData& stream, unsigned int lsh);
    static void SelectBySMSLSH(std::vector<unsigned int>& out, unsigned int smsLSH);
    // In stored order, then by key; cameras without a position come last.
    static void SelectByGroupLSH(std::vector<tagStreamData>& out, unsigned int groupLSH);
    // Every row in one read, by group and in the order SelectByGroupLSH
    // gives; empty when it failed.
    using StreamsByGroup = std::unordered_map<unsigned int, std::vector<tagStreamData>>;
    static bool SelectAllByGroup(StreamsByGroup& out);
};

}  // namespace Zelvio

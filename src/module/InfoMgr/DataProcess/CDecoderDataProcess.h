#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TInfo_Decoder: a video decoder that drives monitors. The unnamed
// fields are kept for the record's layout and are never stored.
struct tagDecoderData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    char Address[65] = {0};
    char UserName[65] = {0};
    char UserPwd[65] = {0};
    uint16_t Port = 8000;
    char Identifier[257] = {0};
    char reserved1[257] = {0};
    char IPServerAddr[65] = {0};
    int32_t LoginType = 0;
    int32_t BNCOutputNum = 0;
    int32_t VGAOutputNum = 0;
    int32_t HDMIOutputNum = 0;
    int32_t DVIOutputNum = 0;
    int32_t reserved2[4] = {1, 9, 25, 29};
    int32_t DecodingResolution = 1;
    int32_t reserved3[2] = {-1, -1};
    uint16_t reserved4 = 0;
    int32_t reserved5[7] = {0, 0, 0, 0, 1, 0, 1};
};

// Table TInfo_Decoder. The login password is stored encrypted.
class CDecoderDataProcess {
public:
    static void DeleteAll();
    static void Delete(unsigned int lsh);
    static void Update(const tagDecoderData& decoder);
    static void InsertInto(tagDecoderData& decoder);
    // Whether another decoder than lsh has this serial number.
    static bool IsIdentifierExistWithoutLSH(const std::string& identifier, unsigned int lsh);
    static void SelectAll(std::vector<tagDecoderData>& decoders);
};

}  // namespace Zelvio

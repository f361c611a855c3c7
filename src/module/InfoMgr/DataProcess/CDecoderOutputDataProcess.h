#pragma once

#include <cstdint>
#include <vector>

namespace Zelvio {

// A row of TInfo_DecoderOutput: one video output of a decoder.
struct tagDecoderOutputData {
    // The window division an output shows; the decoders define the values
    // (named with a suffix, as the field carries the plain name).
    enum DivideTypeEnum : int32_t { DIVIDE_DEFAULT = 1 };

    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    uint32_t DecoderLSH = static_cast<uint32_t>(-1);
    int32_t OutputNo = -1;
    int32_t OutputType = 0;
    bool IsEnable = false;
    int32_t DivideType = DIVIDE_DEFAULT;
    int32_t XPos = 0;
    int32_t YPos = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = -1;
};

// Table TInfo_DecoderOutput.
class CDecoderOutputDataProcess {
public:
    static void DeleteByDecoderLSH(unsigned int decoderLSH);
    static void Delete(unsigned int lsh);
    static void Update(const tagDecoderOutputData& output);
    static void InsertInto(tagDecoderOutputData& output);
    // The decoder's outputs in ascending output number.
    static void SelectAll(std::vector<tagDecoderOutputData>& outputs, unsigned int decoderLSH);
};

}  // namespace Zelvio

#pragma once

#include "CDecoderOutputDataProcess.h"

#include <vector>

namespace Zelvio {

// Table TInfo_DecoderOutputWndDivide: the window divisions an output offers.
class CDecoderOutputWndDivideDataProcess {
public:
    // Several entries go in as one transaction, all or none.
    static void InsertInto(std::vector<tagDecoderOutputData::DivideTypeEnum>& types, unsigned int outputLSH);
    static void SelectByOutputLSH(std::vector<tagDecoderOutputData::DivideTypeEnum>& types, unsigned int outputLSH);
};

}  // namespace Zelvio

#pragma once

#include "RecordParam.h"

#include <cstdint>

namespace Zelvio {

// The key of a preview's recording and the channel it is registered under.
struct PreviewRecordParam : RecordParam {
    int32_t ChannelLSH = -1;
};

}  // namespace Zelvio

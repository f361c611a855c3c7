#pragma once

#include <cstdint>

namespace Zelvio {

// A frame time packed by the player (year - 2000, month, day, hour, minute,
// second in 6/4/5/5/6/6 bits) as a local calendar time; -1 for none.
long UnpackFrameTime(uint32_t packed);

}  // namespace Zelvio

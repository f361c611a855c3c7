#include "FrameTime.h"

#include "Public/TimeString.h"

#include <rendra/Rendra.h>

namespace Zelvio {

long UnpackFrameTime(uint32_t packed)
{
    if (packed == RENDRA_NO_TIME)
        return -1;
    return LocalCalendarTime(int(packed >> 26) + 2000, int((packed >> 22) & 0xF), int((packed >> 17) & 0x1F),
                             int((packed >> 12) & 0x1F), int((packed >> 6) & 0x3F), int(packed & 0x3F));
}

}  // namespace Zelvio

#include "FrameTime.h"

#include <rendra/Rendra.h>

#include <ctime>

namespace Zelvio {

long UnpackFrameTime(uint32_t packed)
{
    if (packed == RENDRA_NO_TIME)
        return -1;
    struct tm local = {};
    local.tm_year = int(packed >> 26) + 100;
    local.tm_mon = int((packed >> 22) & 0xF) - 1;
    local.tm_mday = int((packed >> 17) & 0x1F);
    local.tm_hour = int((packed >> 12) & 0x1F);
    local.tm_min = int((packed >> 6) & 0x3F);
    local.tm_sec = int(packed & 0x3F);
    local.tm_isdst = -1;
    return long(mktime(&local));
}

}  // namespace Zelvio

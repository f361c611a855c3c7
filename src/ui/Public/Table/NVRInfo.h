#pragma once

#include <cstdint>

// What the NVR pages are handed of an NVR.
struct tagNVRInfo {
    char NickName[68] = {0};
    char UserName[36] = {0};
    char Password[20] = {0};
    char Address[16] = {0};
    uint16_t Port = 0;
    char Serial[256] = {0};
};

// Device network SDK, users: the device's accounts.
// Included through Corlink.h, which defines CORLINK_API first.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// One account of the device (792 bytes). Texts are NUL padded and may fill
// their fields; rights are one byte each, 1 granted.
typedef struct {
    char userName[32];
    char password[16];  // secret
    uint8_t localRight[32];
    uint8_t remoteRight[32];
    uint8_t channelRights[8][64];  // per channel position, for the rights 13.108 lists
    char ipv4[16];  // "0.0.0.0" when none is bound
    uint8_t reserved1[128];
    uint8_t mac[6];  // all zero when none is bound
    uint8_t level;  // 0 guest, 1 operator, 2 administrator, 255 none
    uint8_t reserved2[17];
} CORLINK_USER_INFO_V30;
static_assert(offsetof(CORLINK_USER_INFO_V30, password) == 32, "layout");
static_assert(offsetof(CORLINK_USER_INFO_V30, localRight) == 48, "layout");
static_assert(offsetof(CORLINK_USER_INFO_V30, remoteRight) == 80, "layout");
static_assert(offsetof(CORLINK_USER_INFO_V30, channelRights) == 112, "layout");
static_assert(offsetof(CORLINK_USER_INFO_V30, ipv4) == 624, "layout");
static_assert(offsetof(CORLINK_USER_INFO_V30, mac) == 768, "layout");
static_assert(offsetof(CORLINK_USER_INFO_V30, level) == 774, "layout");
static_assert(sizeof(CORLINK_USER_INFO_V30) == 792, "layout");

// The device's accounts (read 1006, written 1007); an entry with an empty
// name is a free slot. Secret: it holds the passwords.
#define CORLINK_MAX_USERNUM_V30 32
typedef struct tagCORLINK_USER_V30 {
    uint32_t size;
    CORLINK_USER_INFO_V30 user[CORLINK_MAX_USERNUM_V30];
} CORLINK_USER_V30;
static_assert(offsetof(CORLINK_USER_V30, user) == 4, "layout");
static_assert(sizeof(CORLINK_USER_V30) == 25348, "layout");

}  // extern "C"

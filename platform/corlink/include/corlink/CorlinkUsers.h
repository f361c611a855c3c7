// Device users' passwords, a part of the device SDK of its own.
#pragma once

#include <corlink/Corlink.h>

#include <cstddef>
#include <cstdint>

extern "C" {

// A login user's new password. Both records carry their size in the first
// word; the texts are NUL padded and may fill their fields.
typedef struct {
    uint32_t size;  // 40
    char userName[32];
    uint8_t reserved[4];
} CORLINK_SINGLE_USER;
static_assert(sizeof(CORLINK_SINGLE_USER) == 40, "layout");
static_assert(offsetof(CORLINK_SINGLE_USER, userName) == 4, "layout");

typedef struct {
    uint32_t size;  // 32
    char password[16];
    uint8_t reserved[12];
} CORLINK_SINGLE_PASSWORD;
static_assert(sizeof(CORLINK_SINGLE_PASSWORD) == 32, "layout");
static_assert(offsetof(CORLINK_SINGLE_PASSWORD, password) == 4, "layout");

// Gives the device's user of that name the new password (17 for a record of
// the wrong size, an empty password or an unknown user). Logins made
// before keep working; new ones need the new password.
CORLINK_API int CORLINK_SetSingleUserPWD(int32_t userId, const CORLINK_SINGLE_USER* user,
                                         const CORLINK_SINGLE_PASSWORD* password);

}  // extern "C"

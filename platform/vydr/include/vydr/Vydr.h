// LAN search stand-in: finds the simulated devices that answer on the local
// network, changes their network parameters and restores their default
// password.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(VYDR_BUILDING)
#define VYDR_API __attribute__((visibility("default")))
#else
#define VYDR_API
#endif

extern "C" {

// Result codes of a report.
#define VYDR_DEVICE_PRESENT 1
#define VYDR_DEVICE_CHANGED 2
#define VYDR_DEVICE_GONE 3
#define VYDR_DEVICE_PRESENT_AGAIN 4

// One report. Texts are NUL padded; a field may be full, without its NUL.
typedef struct tagVYDR_DEVICE_INFO {
    char szHeader[12];
    char szSerial[48];
    char szMac[20];
    char szIpv4[16];
    char szMask[16];
    uint32_t uType;
    int32_t iPort;
    uint32_t uWord1;
    uint32_t uWord2;
    char szSoftVersion[48];
    char szSecondVersion[48];
    char szStartTime[48];
    int32_t iResult;
    char szTypeText[24];
    uint8_t byUnused1[24];
    char szGateway[16];
    char szIpv6[46];
    char szIpv6Gateway[46];
    uint8_t byEcho1;
    uint8_t byUnused2;
    uint8_t byEcho2;
    uint8_t byUnused3;
} VYDR_DEVICE_INFO;
static_assert(sizeof(VYDR_DEVICE_INFO) == 436, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szSerial) == 12, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szMac) == 60, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szIpv4) == 80, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szMask) == 96, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, uType) == 112, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, iPort) == 116, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, uWord1) == 120, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, uWord2) == 124, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szSoftVersion) == 128, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szSecondVersion) == 176, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szStartTime) == 224, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, iResult) == 272, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szTypeText) == 276, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szGateway) == 324, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szIpv6) == 340, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, szIpv6Gateway) == 386, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, byEcho1) == 432, "layout");
static_assert(offsetof(VYDR_DEVICE_INFO, byEcho2) == 434, "layout");

// New network parameters of one device.
typedef struct tagVYDR_NET_PARAM {
    char szIpv4[16];
    char szMask[16];
    char szGateway[16];
    char szIpv6[128];
    char szIpv6Gateway[128];
    uint16_t uPort;
    uint8_t byEcho1;
    uint8_t byEcho2;
    uint8_t byReserved[128];
} VYDR_NET_PARAM;
static_assert(sizeof(VYDR_NET_PARAM) == 436, "layout");
static_assert(offsetof(VYDR_NET_PARAM, szMask) == 16, "layout");
static_assert(offsetof(VYDR_NET_PARAM, szGateway) == 32, "layout");
static_assert(offsetof(VYDR_NET_PARAM, szIpv6) == 48, "layout");
static_assert(offsetof(VYDR_NET_PARAM, szIpv6Gateway) == 176, "layout");
static_assert(offsetof(VYDR_NET_PARAM, uPort) == 304, "layout");
static_assert(offsetof(VYDR_NET_PARAM, byEcho1) == 306, "layout");
static_assert(offsetof(VYDR_NET_PARAM, byEcho2) == 307, "layout");

// Reports come on the library's report thread; the record is the library's
// and is overwritten once the call returns.
typedef void (*VYDR_DEVICE_CALLBACK)(const VYDR_DEVICE_INFO* info, void* user);

// 1 when the search started: every device present is reported at once, then
// on each inquiry and every 15 seconds. 0 when it runs already or cannot start.
VYDR_API int VYDR_Start_V30(VYDR_DEVICE_CALLBACK callback, int mode, void* user);
VYDR_API int VYDR_SendInquiry(void);
// Returns when no callback can run any more (called from the callback, when
// the callback returns).
VYDR_API int VYDR_Stop(void);
// 1 when the device with that MAC took the new parameters; the password is
// its admin password.
VYDR_API int VYDR_ModifyDeviceNetParam(const char* mac, const char* password, const VYDR_NET_PARAM* param);
// 1 when the device with that serial number has its default password back.
VYDR_API int VYDR_ResetDefaultPasswd(const char* serial, const char* code);

}  // extern "C"

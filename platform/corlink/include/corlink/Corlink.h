// Device network SDK: login, configuration by command number, capabilities,
// alarms and exceptions by callback. Records are little-endian byte layouts
// with fixed-width fields; their sizes are part of the interface.
#pragma once

#include <cstdint>

#if defined(CORLINK_BUILDING)
#define CORLINK_API __attribute__((visibility("default")))
#else
#define CORLINK_API
#endif

extern "C" {

// --------------------------------------------------------------- records

// Alarm output of an IP device behind a recorder.
typedef struct {
    uint8_t ipDeviceId;   // 0 = none
    uint8_t alarmOut;     // output number on that IP device
    uint8_t reserved[18];
} CORLINK_IPALARMOUTINFO;
static_assert(sizeof(CORLINK_IPALARMOUTINFO) == 20, "layout");

// Alarm input of an IP device behind a recorder.
typedef struct {
    uint8_t ipDeviceId;   // 0 = none
    uint8_t alarmIn;      // input number on that IP device
    uint8_t reserved[18];
} CORLINK_IPALARMININFO;
static_assert(sizeof(CORLINK_IPALARMININFO) == 20, "layout");

// One camera that a recorder connects to directly.
typedef struct {
    uint8_t inUse;
    uint8_t protocol;
    uint8_t reserved1[2];
    char userName[32];
    char password[16];
    char domain[64];
    char address[16];
    uint8_t reserved2[128];
    uint16_t port;
    uint8_t reserved3[34];
} CORLINK_IPDEVINFO;
static_assert(sizeof(CORLINK_IPDEVINFO) == 296, "layout");

// How a recorder gets the stream of one IP channel slot; byte 0 is the kind
// (0 direct from an IP device entry, 2 through an IP server, 5 through DDNS).
typedef struct {
    uint8_t kind;
    uint8_t reserved[3];
    uint8_t data[492];
} CORLINK_STREAM_MODE;
static_assert(sizeof(CORLINK_STREAM_MODE) == 496, "layout");

// Kind 0 of a stream-mode entry, over its data bytes.
typedef struct {
    uint8_t enabled;
    uint8_t ipDeviceId;  // 1 to 64; 0 = the slot holds no camera
    uint8_t channel;
    uint8_t reserved[489];
} CORLINK_STREAM_MODE_DIRECT;
static_assert(sizeof(CORLINK_STREAM_MODE_DIRECT) == 492, "layout");

// IP parameters of a recorder with 64 digital channels (command 1062).
typedef struct tagCORLINK_IPPARACFG_V40 {
    uint32_t size;
    uint32_t groupCount;
    uint32_t analogChannelCount;
    uint32_t digitalChannelCount;
    uint32_t firstDigitalChannel;
    uint8_t analogEnable[64];
    CORLINK_IPDEVINFO ipDevice[64];
    CORLINK_STREAM_MODE streamMode[64];
    uint8_t reserved[20];
} CORLINK_IPPARACFG_V40;
static_assert(sizeof(CORLINK_IPPARACFG_V40) == 50792, "layout");

// Source of one digital channel in the older IP parameters.
typedef struct {
    uint8_t enabled;
    uint8_t ipDeviceId;  // 0 = none
    uint8_t channel;
    uint8_t reserved[33];
} CORLINK_IPCHANINFO;
static_assert(sizeof(CORLINK_IPCHANINFO) == 36, "layout");

// IP parameters of a recorder with 32 digital channels (command 1060).
typedef struct tagCORLINK_IPPARACFG_V31 {
    uint32_t size;
    CORLINK_IPDEVINFO ipDevice[32];
    uint8_t analogEnable[32];
    CORLINK_IPCHANINFO ipChannel[32];
} CORLINK_IPPARACFG_V31;
static_assert(sizeof(CORLINK_IPPARACFG_V31) == 10660, "layout");

// Records defined with the calls that fill them.
typedef struct tagCORLINK_DEVICEINFO_V30 CORLINK_DEVICEINFO_V30;
typedef struct tagCORLINK_WORKSTATE_V30 CORLINK_WORKSTATE_V30;
typedef struct tagCORLINK_JPEGPARA CORLINK_JPEGPARA;

// ------------------------------------------------------------ exceptions

#define CORLINK_EXCEPTION_CONNECTION 0x8000  // a login's connection broke
#define CORLINK_EXCEPTION_VOICE 0x8001       // a voice talk failed

typedef void (*CORLINK_EXCEPTION_CALLBACK)(uint32_t type, int32_t userId, int32_t handle, void* user);

// ----------------------------------------------------------------- calls

CORLINK_API int CORLINK_Init(void);
CORLINK_API int CORLINK_Cleanup(void);
CORLINK_API int CORLINK_SetLogToFile(int level, const char* directory, int autoDelete);
CORLINK_API int CORLINK_SetConnectTime(uint32_t waitMilliseconds, uint32_t tries);
CORLINK_API int CORLINK_SetExceptionCallBack_V30(uint32_t message, void* window,
                                                 CORLINK_EXCEPTION_CALLBACK callback, void* user);

// A user id of 0 or above on success, -1 on failure.
CORLINK_API int32_t CORLINK_Login_V30(const char* address, uint16_t port, const char* userName,
                                      const char* password, CORLINK_DEVICEINFO_V30* info);
CORLINK_API int CORLINK_Logout_V30(int32_t userId);

// The last error of the calling thread and its text.
CORLINK_API uint32_t CORLINK_GetLastError(void);
CORLINK_API const char* CORLINK_GetErrorMsg(uint32_t errorNumber);

// Asks an address-resolution server for a device by name or by serial;
// address receives 65 bytes of text. Non-zero on success.
CORLINK_API int CORLINK_GetDVRIPByResolveSvr(const char* serverAddress, uint16_t serverPort,
                                             const char* deviceName, uint16_t nameLength,
                                             const char* serial, uint16_t serialLength, char* address);
CORLINK_API int CORLINK_GetDVRIPByResolveSvr_EX(const char* serverAddress, uint16_t serverPort,
                                                const char* deviceName, uint16_t nameLength,
                                                const char* serial, uint16_t serialLength,
                                                char* address, uint32_t* port);

// Configuration blocks by command number; non-zero on success.
CORLINK_API int CORLINK_GetDVRConfig(int32_t userId, uint32_t command, int32_t channel, void* block,
                                     uint32_t size);
CORLINK_API int CORLINK_SetDVRConfig(int32_t userId, uint32_t command, int32_t channel, const void* block,
                                     uint32_t size);
CORLINK_API int CORLINK_GetRtspConfig(int32_t userId, uint32_t command, void* block, uint32_t size);
CORLINK_API int CORLINK_GetDVRWorkState_V30(int32_t userId, CORLINK_WORKSTATE_V30* state);
CORLINK_API int CORLINK_GetDeviceAbility(int32_t userId, uint32_t ability, const void* input,
                                         uint32_t inputSize, void* output, uint32_t outputSize);
CORLINK_API int CORLINK_CaptureJPEGPicture(int32_t userId, int32_t channel, const CORLINK_JPEGPARA* para,
                                           const char* path);

// Standard Base64 with "=" padding. Encrypt writes the text and its
// terminator into output (room for ((length + 2) / 3) * 4 + 1 bytes) and
// returns the text's length. Decrypt reads `length` characters (a multiple
// of 4), writes the bytes into output and returns their count, -1 for
// text that is not Base64.
CORLINK_API int Encrypt_Base64(const unsigned char* input, int length, char* output);
CORLINK_API int Decrypt_Base64(const char* input, unsigned char* output, int length);

}  // extern "C"

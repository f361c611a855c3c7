// Device network SDK, the device itself: its login answer, parameters, clock, channels, serial ports, ATM, holidays, work state, exceptions and keyboard messages.
// Included through Corlink.h, which defines CORLINK_API first.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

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
static_assert(offsetof(CORLINK_IPDEVINFO, userName) == 4, "layout");
static_assert(offsetof(CORLINK_IPDEVINFO, password) == 36, "layout");
static_assert(offsetof(CORLINK_IPDEVINFO, domain) == 52, "layout");
static_assert(offsetof(CORLINK_IPDEVINFO, address) == 116, "layout");
static_assert(offsetof(CORLINK_IPDEVINFO, port) == 260, "layout");
static_assert(sizeof(CORLINK_IPDEVINFO) == 296, "layout");

// Kind 0 of a stream-mode entry, over its data bytes.
typedef struct {
    uint8_t enabled;
    uint8_t ipDeviceId;  // 1 to 64; 0 = the slot holds no camera
    uint8_t channel;
    uint8_t reserved[489];
} CORLINK_STREAM_MODE_DIRECT;
static_assert(sizeof(CORLINK_STREAM_MODE_DIRECT) == 492, "layout");

// Kind 2 of a stream-mode entry: the camera reached through an IP server.
// Texts are zero-padded and need not be terminated.
typedef struct {
    uint8_t enabled;
    uint8_t ipDeviceId;
    uint8_t reserved1[2];
    char server[16];
    uint8_t reserved2[128];
    uint16_t port;
    uint16_t nameLength;
    char name[32];
    uint16_t serialLength;
    uint8_t reserved3[4];
    char serial[48];
    char userName[32];
    char password[16];
    uint8_t channel;
    uint8_t reserved4[205];
} CORLINK_STREAM_MODE_SERVER;
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, server) == 4, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, port) == 148, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, nameLength) == 150, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, name) == 152, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, serialLength) == 184, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, serial) == 190, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, userName) == 238, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, password) == 270, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_SERVER, channel) == 286, "layout");
static_assert(sizeof(CORLINK_STREAM_MODE_SERVER) == 492, "layout");

// Kind 5 of a stream-mode entry: the camera reached through the maker's DDNS.
typedef struct {
    uint8_t enabled;
    uint8_t ipDeviceId;
    uint8_t reserved1[2];
    char server[64];
    uint16_t port;
    uint16_t domainLength;
    char domain[32];
    uint16_t cleared1;  // zero whenever the client writes the entry
    uint8_t reserved2[2];
    uint8_t cleared2;
    uint8_t reserved3[47];
    char userName[32];
    char password[16];
    uint8_t channel;
    uint8_t reserved4[287];
} CORLINK_STREAM_MODE_DDNS;
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, server) == 4, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, port) == 68, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, domainLength) == 70, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, domain) == 72, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, cleared1) == 104, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, cleared2) == 108, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, userName) == 156, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, password) == 188, "layout");
static_assert(offsetof(CORLINK_STREAM_MODE_DDNS, channel) == 204, "layout");
static_assert(sizeof(CORLINK_STREAM_MODE_DDNS) == 492, "layout");

// How a recorder gets the stream of one IP channel slot; byte 0 is the kind
// (0 direct from an IP device entry, 2 through an IP server, 5 through DDNS).
// Every kind keeps its enabled flag at byte 4 and the IP device at byte 5.
typedef struct {
    uint8_t kind;
    uint8_t reserved[3];
    union {
        uint8_t data[492];
        CORLINK_STREAM_MODE_DIRECT direct;
        CORLINK_STREAM_MODE_SERVER server;
        CORLINK_STREAM_MODE_DDNS ddns;
    };
} CORLINK_STREAM_MODE;
static_assert(offsetof(CORLINK_STREAM_MODE, data) == 4, "layout");
static_assert(sizeof(CORLINK_STREAM_MODE) == 496, "layout");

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
static_assert(offsetof(CORLINK_IPPARACFG_V40, firstDigitalChannel) == 16, "layout");
static_assert(offsetof(CORLINK_IPPARACFG_V40, analogEnable) == 20, "layout");
static_assert(offsetof(CORLINK_IPPARACFG_V40, ipDevice) == 84, "layout");
static_assert(offsetof(CORLINK_IPPARACFG_V40, streamMode) == 19028, "layout");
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

// Answer of a login: who the device is and how its channels are laid out.
typedef struct tagCORLINK_DEVICEINFO_V30 {
    char serialNumber[48];      // not necessarily terminated
    uint8_t alarmInCount;
    uint8_t alarmOutCount;
    uint8_t diskCount;
    uint8_t legacyType;         // low byte of deviceType
    uint8_t analogChannelCount;
    uint8_t firstChannel;
    uint8_t audioChannelCount;
    uint8_t ipChannelCount;
    uint8_t zeroChannelCount;
    uint8_t mainProtocol;
    uint8_t subProtocol;
    uint8_t supportFlags;
    uint8_t supportFlags1;
    uint8_t supportFlags2;
    uint16_t deviceType;
    uint8_t supportFlags3;
    uint8_t multiStreamProtocol;
    uint8_t firstDigitalChannel;
    uint8_t firstTalkChannel;
    uint8_t ipChannelCountHigh;
    uint8_t reserved[11];
} CORLINK_DEVICEINFO_V30;
static_assert(sizeof(CORLINK_DEVICEINFO_V30) == 80, "layout");

// Device parameters (command 100).
typedef struct {
    uint32_t size;
    char deviceName[32];
    uint32_t recorderId;
    uint32_t recycleRecord;
    char serialNumber[48];
    uint32_t softwareVersion;  // major << 16 | minor
    uint32_t softwareBuildDate;
    uint32_t dspVersion;
    uint32_t dspBuildDate;
    uint32_t panelVersion;
    uint32_t hardwareVersion;
    uint8_t alarmInCount;
    uint8_t alarmOutCount;
    uint8_t rs232Count;
    uint8_t rs485Count;
    uint8_t networkInterfaceCount;
    uint8_t diskControllerCount;
    uint8_t diskCount;
    uint8_t legacyType;
    uint8_t channelCount;
    uint8_t firstChannel;
    uint8_t decodeChannelCount;
    uint8_t vgaCount;
    uint8_t usbCount;
    uint8_t auxOutCount;
    uint8_t audioCount;
    uint8_t ipChannelCount;
} CORLINK_DEVICECFG;
static_assert(offsetof(CORLINK_DEVICECFG, alarmInCount) == 116, "layout");
static_assert(offsetof(CORLINK_DEVICECFG, alarmOutCount) == 117, "layout");
static_assert(offsetof(CORLINK_DEVICECFG, ipChannelCount) == 131, "layout");
static_assert(sizeof(CORLINK_DEVICECFG) == 132, "layout");

// The device clock (read with command 118, written with 119), local time.
typedef struct {
    uint32_t year;  // four digits
    uint32_t month;  // 1-12
    uint32_t day;
    uint32_t hour;
    uint32_t minute;
    uint32_t second;
} CORLINK_TIME;
static_assert(sizeof(CORLINK_TIME) == 24, "layout");

// One segment of a weekly schedule; stop 24:00 runs to the end of the day,
// an all-zero segment is empty.
typedef struct {
    uint8_t startHour;
    uint8_t startMinute;
    uint8_t stopHour;
    uint8_t stopMinute;
} CORLINK_SCHEDTIME;
static_assert(sizeof(CORLINK_SCHEDTIME) == 4, "layout");

// A week of 8 segments a day, Monday first.
typedef struct {
    CORLINK_SCHEDTIME day[7][8];
} CORLINK_SCHEDULE_WEEK;
static_assert(sizeof(CORLINK_SCHEDULE_WEEK) == 224, "layout");

// Device parameters with the newer fields (read 1100, written 1101): the
// first 132 bytes as CORLINK_DEVICECFG, then the zero channels, support
// flags, storage mode and device type, and the online-upgrade flags.
typedef struct {
    CORLINK_DEVICECFG device;
    uint8_t zeroChannelCount;
    uint8_t supportFlags;
    uint8_t ipcPlug;  // IP cameras plug and play: 0 off, 1 on
    uint8_t reserved1;
    uint8_t storageMode;
    uint8_t supportFlags1;
    uint16_t deviceType;
    char typeName[24];  // the model, not necessarily terminated
    uint8_t updateFlags[4];  // any non-zero: an update is available; byte 3 = 1 asks for it
    uint8_t reserved3[12];
} CORLINK_DEVICECFG_V40;
static_assert(offsetof(CORLINK_DEVICECFG_V40, zeroChannelCount) == 132, "layout");
static_assert(offsetof(CORLINK_DEVICECFG_V40, supportFlags) == 133, "layout");
static_assert(offsetof(CORLINK_DEVICECFG_V40, ipcPlug) == 134, "layout");
static_assert(offsetof(CORLINK_DEVICECFG_V40, storageMode) == 136, "layout");
static_assert(offsetof(CORLINK_DEVICECFG_V40, supportFlags1) == 137, "layout");
static_assert(offsetof(CORLINK_DEVICECFG_V40, deviceType) == 138, "layout");
static_assert(offsetof(CORLINK_DEVICECFG_V40, typeName) == 140, "layout");
static_assert(offsetof(CORLINK_DEVICECFG_V40, updateFlags) == 164, "layout");
static_assert(sizeof(CORLINK_DEVICECFG_V40) == 180, "layout");

// The menu output mode (read 155649, written 155650).
typedef struct tagCORLINK_MENU_OUTPUT_MODE {
    uint32_t size;
    uint8_t menuOutputMode;
    uint8_t reserved[63];
} CORLINK_MENU_OUTPUT_MODE;
static_assert(offsetof(CORLINK_MENU_OUTPUT_MODE, menuOutputMode) == 4, "layout");
static_assert(sizeof(CORLINK_MENU_OUTPUT_MODE) == 68, "layout");

// Bandwidth the device spends, kbit/s (read 6009).
typedef struct tagNET_DEVICE_NET_USING_INFO {
    uint32_t size;
    uint32_t preview;
    uint32_t playback;
    uint32_t ipcModule;
    uint32_t netDisk;
    uint8_t reserved[32];
} NET_DEVICE_NET_USING_INFO;
static_assert(offsetof(NET_DEVICE_NET_USING_INFO, preview) == 4, "layout");
static_assert(offsetof(NET_DEVICE_NET_USING_INFO, netDisk) == 16, "layout");
static_assert(sizeof(NET_DEVICE_NET_USING_INFO) == 52, "layout");

// Whether the IP cameras take the recorder's settings (read 6005, written 6006).
typedef struct tagCORLINK_SYNCHRONOUS_IPC {
    uint32_t size;
    uint8_t enable;  // 1 on
    uint8_t reserved[7];
} CORLINK_SYNCHRONOUS_IPC;
static_assert(offsetof(CORLINK_SYNCHRONOUS_IPC, enable) == 4, "layout");
static_assert(sizeof(CORLINK_SYNCHRONOUS_IPC) == 12, "layout");

// Scaling of the main and the spot output (CORLINK_GetScaleCFG_V30).
typedef struct tagCORLINK_SCALECFG {
    uint32_t size;
    uint32_t mainScale;  // 0 disable, 1 enable
    uint32_t subScale;
    uint8_t reserved[8];
} CORLINK_SCALECFG;
static_assert(offsetof(CORLINK_SCALECFG, mainScale) == 4, "layout");
static_assert(offsetof(CORLINK_SCALECFG, subScale) == 8, "layout");
static_assert(sizeof(CORLINK_SCALECFG) == 20, "layout");

// Records of the configuration commands whose inner layout the client does
// not look into: a size word and the device's bytes. Those marked "secret"
// hold passwords and must never reach a log.
#define CORLINK_SIZED_RECORD(tag, name, bytes)                                                               \
    typedef struct tag {                                                                                     \
        uint32_t size;                                                                                       \
        uint8_t data[(bytes) - 4];                                                                           \
    } name;                                                                                                  \
    static_assert(sizeof(name) == (bytes), "layout")

CORLINK_SIZED_RECORD(tagCORLINK_VIDEOOUT_V30, CORLINK_VIDEOOUT_V30, 1372);

// One serial port: line codes and its work mode (1 control panel, 2
// transparent channel, 3 PTZ, 4 alarm box).
typedef struct tagCORLINK_SINGLE_RS232 {
    uint32_t baudRate;  // code 0 (50) to 14 (115200)
    uint8_t dataBits;  // 0 five bits ... 3 eight
    uint8_t stopBits;  // 0 one, 1 two
    uint8_t parity;  // 0 none, 1 odd, 2 even
    uint8_t flowControl;  // 0 none, 1 software, 2 hardware
    uint32_t workMode;
} CORLINK_SINGLE_RS232;
static_assert(sizeof(CORLINK_SINGLE_RS232) == 12, "layout");
// The device's serial ports (read 1036, written 1037).
typedef struct tagCORLINK_RS232CFG_V30 {
    uint32_t size;
    CORLINK_SINGLE_RS232 port[8];
    uint8_t reserved[392];
} CORLINK_RS232CFG_V30;
static_assert(offsetof(CORLINK_RS232CFG_V30, port) == 4, "layout");
static_assert(sizeof(CORLINK_RS232CFG_V30) == 492, "layout");

// The ATM protocols a device parses, one list per input mode.
typedef struct tagCORLINK_ATM_PROTOCOL_ENTRY {
    uint32_t code;
    char name[32];
} CORLINK_ATM_PROTOCOL_ENTRY;
typedef struct tagCORLINK_ATM_PROTOCOL_LIST {
    uint32_t count;
    CORLINK_ATM_PROTOCOL_ENTRY entry[256];
} CORLINK_ATM_PROTOCOL_LIST;
static_assert(sizeof(CORLINK_ATM_PROTOCOL_LIST) == 9220, "layout");
typedef struct tagCORLINK_ATM_PROTOCOL {
    uint32_t size;
    CORLINK_ATM_PROTOCOL_LIST netListen;  // network interception
    CORLINK_ATM_PROTOCOL_LIST serialListen;  // serial interception
    CORLINK_ATM_PROTOCOL_LIST netProtocol;  // IP network
    CORLINK_ATM_PROTOCOL_LIST serialProtocol;  // serial network
    uint32_t customCode;  // the code that stands for a custom protocol
    uint8_t reserved[32];
} CORLINK_ATM_PROTOCOL;
static_assert(offsetof(CORLINK_ATM_PROTOCOL, serialListen) == 9224, "layout");
static_assert(offsetof(CORLINK_ATM_PROTOCOL, netProtocol) == 18444, "layout");
static_assert(offsetof(CORLINK_ATM_PROTOCOL, serialProtocol) == 27664, "layout");
static_assert(offsetof(CORLINK_ATM_PROTOCOL, customCode) == 36884, "layout");
static_assert(sizeof(CORLINK_ATM_PROTOCOL) == 36920, "layout");
// How an ATM's transactions reach the device and are read; the custom
// protocol's rules are stretches the client edits as whole blocks.
typedef struct tagCORLINK_ATM_FRAMEFORMAT_V30 {
    uint32_t size;
    uint8_t enable;
    uint8_t inputMode;  // 0 network interception, 1 IP network, 2 serial interception, 3 serial network
    uint8_t reserved1[34];
    char atmIp[16];
    uint8_t reserved2[128];
    uint16_t atmPort;
    uint8_t reserved3[2];
    uint32_t atmType;  // the protocol code
    uint8_t packetAnalysis[72];
    uint8_t cardNumber[120];
    uint8_t tradeActions[12][84];
    uint8_t amount[120];
    uint8_t serialNumber[120];
    uint8_t triggerChannel[80];
    uint8_t reserved4[372];
} CORLINK_ATM_FRAMEFORMAT_V30;
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, atmIp) == 40, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, atmPort) == 184, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, atmType) == 188, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, packetAnalysis) == 192, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, cardNumber) == 264, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, tradeActions) == 384, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, amount) == 1392, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, serialNumber) == 1512, "layout");
static_assert(offsetof(CORLINK_ATM_FRAMEFORMAT_V30, triggerChannel) == 1632, "layout");
static_assert(sizeof(CORLINK_ATM_FRAMEFORMAT_V30) == 2084, "layout");

// One holiday of the device's holiday table. The eight date bytes are laid
// out by the date mode: by month (0) start month, day, end month, day; by
// week (1) start month, week, weekday, end month, week, weekday; by day (2)
// start year (16 bits), month, day, end year, month, day.
typedef struct {
    uint8_t enabled;
    uint8_t dateMode;
    uint8_t reserved1[2];
    uint8_t dates[8];
    uint8_t reserved2[4];
    char name[32];
    uint8_t reserved3[20];
} CORLINK_HOLIDAY_PARAM;
static_assert(offsetof(CORLINK_HOLIDAY_PARAM, dates) == 4, "layout");
static_assert(offsetof(CORLINK_HOLIDAY_PARAM, name) == 16, "layout");
static_assert(sizeof(CORLINK_HOLIDAY_PARAM) == 68, "layout");

// The device's holiday table (command 1240): 32 holidays from byte 4.
typedef struct tagCORLINK_HOLIDAY_PARAM_CFG {
    uint32_t size;
    CORLINK_HOLIDAY_PARAM holiday[32];
    uint8_t reserved[160];
} CORLINK_HOLIDAY_PARAM_CFG;
static_assert(offsetof(CORLINK_HOLIDAY_PARAM_CFG, holiday) == 4, "layout");
static_assert(sizeof(CORLINK_HOLIDAY_PARAM_CFG) == 2340, "layout");

// Work state of one disk.
typedef struct {
    uint32_t volume;  // MB
    uint32_t freeSpace;  // MB
    uint32_t state;  // 0 normal, 1 sleeping, 2 abnormal
} CORLINK_DISKSTATE;
static_assert(sizeof(CORLINK_DISKSTATE) == 12, "layout");

// Work state of one channel.
typedef struct {
    uint8_t recording;  // 1 = recording
    uint8_t signalLost;  // 1 = no signal
    uint8_t hardwareFault;  // 1 = fault
    uint8_t reserved1;
    uint32_t bitrate;
    uint32_t linkCount;
    char clientAddress[6][144];
    uint32_t ipLinkCount;
    uint8_t exceedsMaxLinks;
    uint8_t reserved2[3];
    uint32_t totalBitrate;
    uint32_t channelNumber;
} CORLINK_CHANNELSTATE_V30;
static_assert(sizeof(CORLINK_CHANNELSTATE_V30) == 892, "layout");

// Work state of a device (CORLINK_GetDVRWorkState_V30); channel entry i
// belongs to channel number firstChannel + i.
typedef struct tagCORLINK_WORKSTATE_V30 {
    uint32_t deviceState;  // 0 normal
    CORLINK_DISKSTATE disk[33];
    CORLINK_CHANNELSTATE_V30 channel[64];
    uint8_t alarmInState[160];
    uint8_t alarmOutState[96];
    uint32_t localDisplay;
    uint8_t audioChannelState[8];
    uint8_t reserved[4];
} CORLINK_WORKSTATE_V30;
static_assert(offsetof(CORLINK_WORKSTATE_V30, channel) == 400, "layout");
static_assert(sizeof(CORLINK_WORKSTATE_V30) == 57760, "layout");

// ------------------------------------------------------------ exceptions

#define CORLINK_EXCEPTION_CONNECTION 0x8000  // a login's connection broke
#define CORLINK_EXCEPTION_VOICE 0x8001       // a voice talk failed

typedef void (*CORLINK_EXCEPTION_CALLBACK)(uint32_t type, int32_t userId, int32_t handle, void* user);

// ------------------------------------------------------ keyboard messages

#define CORLINK_COMMAND_KEYBOARD 1324  // a control keyboard's key message

// Messages of a control keyboard: action code, number (speed or preset),
// an extra value and two texts, on the SDK's own thread. The answer is not
// used by the SDK.
typedef int (*CORLINK_MESSAGE_CALLBACK)(uint32_t command, uint32_t action, uint32_t number, uint32_t extra,
                                        char* code, char* param, void* user);

}  // extern "C"

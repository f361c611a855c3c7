// Device network SDK: login, configuration by command number, capabilities,
// alarms and exceptions by callback. Records are little-endian byte layouts
// with fixed-width fields; their sizes are part of the interface.
#pragma once

#include <cstddef>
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

// What the device does when an alarm or exception fires: action bits and
// the alarm outputs it triggers (0-31 its own, 32-95 IP-camera outputs).
typedef struct {
    uint32_t actions;
    uint8_t alarmOut[96];
} CORLINK_ALARM_LINKAGE;
static_assert(sizeof(CORLINK_ALARM_LINKAGE) == 100, "layout");
// Action bits of a linkage.
#define CORLINK_ACTION_MONITOR 0x001
#define CORLINK_ACTION_AUDIO 0x002
#define CORLINK_ACTION_CENTER 0x004
#define CORLINK_ACTION_ALARMOUT 0x008
#define CORLINK_ACTION_EMAIL 0x010
#define CORLINK_ACTION_WIRELESS 0x020
#define CORLINK_ACTION_FTP 0x200

// Video loss handling of a channel, part of the picture block.
typedef struct {
    uint8_t enabled;
    uint8_t reserved[3];
    CORLINK_ALARM_LINKAGE linkage;
    CORLINK_SCHEDULE_WEEK schedule;
} CORLINK_VILOST_V30;
static_assert(offsetof(CORLINK_VILOST_V30, linkage) == 4, "layout");
static_assert(offsetof(CORLINK_VILOST_V30, schedule) == 104, "layout");
static_assert(sizeof(CORLINK_VILOST_V30) == 328, "layout");

// Motion detection of a channel, part of the picture block.
typedef struct {
    uint8_t area[64][96];  // 1 = the cell is watched
    uint8_t sensitivity;  // 0-5; 255 the lowest
    uint8_t enabled;
    uint8_t reserved[2];
    CORLINK_ALARM_LINKAGE linkage;
    CORLINK_SCHEDULE_WEEK schedule;
    uint8_t recordChannel[64];  // 1 = records channel index (number - 1)
} CORLINK_MOTION_V30;
static_assert(offsetof(CORLINK_MOTION_V30, sensitivity) == 6144, "layout");
static_assert(offsetof(CORLINK_MOTION_V30, linkage) == 6148, "layout");
static_assert(offsetof(CORLINK_MOTION_V30, schedule) == 6248, "layout");
static_assert(offsetof(CORLINK_MOTION_V30, recordChannel) == 6472, "layout");
static_assert(sizeof(CORLINK_MOTION_V30) == 6536, "layout");

// Tamper cover alarm of a channel, part of the picture block.
typedef struct {
    uint32_t enabled;  // 0 off, else the sensitivity 1-3
    uint16_t x, y, width, height;  // twice the preview's pixels
    CORLINK_ALARM_LINKAGE linkage;
    CORLINK_SCHEDULE_WEEK schedule;
} CORLINK_HIDEALARM_V30;
static_assert(offsetof(CORLINK_HIDEALARM_V30, linkage) == 12, "layout");
static_assert(offsetof(CORLINK_HIDEALARM_V30, schedule) == 112, "layout");
static_assert(sizeof(CORLINK_HIDEALARM_V30) == 336, "layout");

// Picture parameters of a video channel (read 1002, written 1003).
typedef struct tagCORLINK_PICCFG_V30 {
    uint32_t size;
    char channelName[32];  // GB2312, not necessarily terminated
    uint32_t videoFormat;
    uint8_t brightness;
    uint8_t contrast;
    uint8_t saturation;
    uint8_t hue;
    uint8_t reserved1[60];
    uint32_t showChannelName;
    uint16_t nameX;
    uint16_t nameY;
    CORLINK_VILOST_V30 videoLost;
    uint8_t reserved2[328];
    CORLINK_MOTION_V30 motion;
    CORLINK_HIDEALARM_V30 hideAlarm;
    uint32_t privacyEnabled;
    uint8_t privacyAreas[32];
    uint32_t showOsd;
    uint16_t osdX;
    uint16_t osdY;
    uint8_t dateFormat;
    uint8_t showWeek;
    uint8_t osdAttribute;
    uint8_t timeFormat;
    uint8_t osdOption;
    uint8_t reserved3[63];
} CORLINK_PICCFG;
typedef CORLINK_PICCFG CORLINK_PICCFG_V30;
static_assert(offsetof(CORLINK_PICCFG, channelName) == 4, "layout");
static_assert(offsetof(CORLINK_PICCFG, showChannelName) == 104, "layout");
static_assert(offsetof(CORLINK_PICCFG, nameX) == 108, "layout");
static_assert(offsetof(CORLINK_PICCFG, nameY) == 110, "layout");
static_assert(offsetof(CORLINK_PICCFG, videoLost) == 112, "layout");
static_assert(offsetof(CORLINK_PICCFG, motion) == 768, "layout");
static_assert(offsetof(CORLINK_PICCFG, hideAlarm) == 7304, "layout");
static_assert(offsetof(CORLINK_PICCFG, privacyEnabled) == 7640, "layout");
static_assert(offsetof(CORLINK_PICCFG, privacyAreas) == 7644, "layout");
static_assert(offsetof(CORLINK_PICCFG, showOsd) == 7676, "layout");
static_assert(offsetof(CORLINK_PICCFG, osdX) == 7680, "layout");
static_assert(offsetof(CORLINK_PICCFG, osdY) == 7682, "layout");
static_assert(offsetof(CORLINK_PICCFG, dateFormat) == 7684, "layout");
static_assert(offsetof(CORLINK_PICCFG, osdOption) == 7688, "layout");
static_assert(sizeof(CORLINK_PICCFG) == 7752, "layout");

// An alarm input (command 1024, channel = alarm-input number, 32 and up
// for the inputs of IP devices).
typedef struct {
    uint32_t size;
    char name[32];  // not necessarily terminated
    uint8_t sensorType;  // 0 normally open, 1 normally closed
    uint8_t handling;  // alarm actions enabled
    uint8_t reserved1[2];
    CORLINK_ALARM_LINKAGE linkage;
    CORLINK_SCHEDULE_WEEK schedule;
    uint8_t recordChannel[64];  // 1 = linked to channel firstChannel + index
    uint8_t presetEnabled[64];  // PTZ per channel
    uint8_t preset[64];
    uint8_t reserved2[192];
    uint8_t cruiseEnabled[64];
    uint8_t cruise[64];
    uint8_t trackEnabled[64];
    uint8_t track[64];
    uint8_t reserved3[16];
} CORLINK_ALARMINCFG;
typedef CORLINK_ALARMINCFG CORLINK_ALARMINCFG_V30;
static_assert(offsetof(CORLINK_ALARMINCFG, sensorType) == 36, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, linkage) == 40, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, schedule) == 140, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, recordChannel) == 364, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, presetEnabled) == 428, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, preset) == 492, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, cruiseEnabled) == 748, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, cruise) == 812, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, trackEnabled) == 876, "layout");
static_assert(offsetof(CORLINK_ALARMINCFG, track) == 940, "layout");
static_assert(sizeof(CORLINK_ALARMINCFG) == 1020, "layout");

// One network disk; in use when its path is not empty. Texts are zero-padded
// and need not be terminated.
typedef struct tagCORLINK_SINGLE_NET_DISK_INFO {
    uint8_t type;  // 0 NAS, 1 IP SAN
    uint8_t reserved1[3];
    char ipAddress[16];  // IPv4, dotted decimal
    uint8_t reserved2[128];
    char path[128];  // on the server, in the device text codec
    uint8_t reserved3[68];
} CORLINK_SINGLE_NET_DISK_INFO;
static_assert(offsetof(CORLINK_SINGLE_NET_DISK_INFO, ipAddress) == 4, "layout");
static_assert(offsetof(CORLINK_SINGLE_NET_DISK_INFO, path) == 148, "layout");
static_assert(sizeof(CORLINK_SINGLE_NET_DISK_INFO) == 344, "layout");

// The network disks of a recorder (read 1038, written 1039).
typedef struct tagCORLINK_NET_DISKCFG {
    uint32_t size;
    CORLINK_SINGLE_NET_DISK_INFO disk[16];
} CORLINK_NET_DISKCFG;
static_assert(offsetof(CORLINK_NET_DISKCFG, disk) == 4, "layout");
static_assert(sizeof(CORLINK_NET_DISKCFG) == 5508, "layout");

// Compression of one stream.
typedef struct {
    uint8_t streamType;
    uint8_t resolution;  // resolution code
    uint8_t bitrateType;
    uint8_t pictureQuality;
    uint32_t videoBitrate;
    uint32_t frameRate;
    uint16_t iFrameInterval;
    uint8_t bFrameInterval;
    uint8_t reserved1;
    uint8_t videoEncoding;
    uint8_t audioEncoding;
    uint8_t encodingComplexity;  // 0 low, 1 middle, 2 high
    uint8_t reserved2[9];
} CORLINK_COMPRESSION_INFO;
static_assert(offsetof(CORLINK_COMPRESSION_INFO, encodingComplexity) == 18, "layout");
static_assert(sizeof(CORLINK_COMPRESSION_INFO) == 28, "layout");

// Compression of a video channel (command 1040); byte 5 is the resolution
// of the main recording stream.
typedef struct {
    uint32_t size;
    CORLINK_COMPRESSION_INFO mainRecord;
    CORLINK_COMPRESSION_INFO reserved;
    CORLINK_COMPRESSION_INFO eventRecord;
    CORLINK_COMPRESSION_INFO network;
} CORLINK_COMPRESSIONCFG;
typedef CORLINK_COMPRESSIONCFG CORLINK_COMPRESSIONCFG_V30;
static_assert(sizeof(CORLINK_COMPRESSIONCFG) == 116, "layout");

// The alarm inputs of the IP devices behind a recorder (command 1050).
typedef struct {
    uint32_t size;
    CORLINK_IPALARMININFO input[128];
} CORLINK_IPALARMINCFG;
static_assert(offsetof(CORLINK_IPALARMINCFG, input) == 4, "layout");
static_assert(sizeof(CORLINK_IPALARMINCFG) == 2564, "layout");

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

// A zero channel (read 1102, written 1103, channel = zero-channel number).
typedef struct tagCORLINK_ZEROCHANCFG {
    uint32_t size;
    uint8_t enabled;
    uint8_t reserved1[3];
    uint32_t bitrate;  // code: 2 for 32 kbit/s up to 23 for 2048 kbit/s
    uint32_t frameRate;  // code: 0 every frame, 1 a sixteenth ... 16 22 frames
    uint8_t reserved2[32];
} CORLINK_ZEROCHANCFG;
static_assert(offsetof(CORLINK_ZEROCHANCFG, bitrate) == 8, "layout");
static_assert(offsetof(CORLINK_ZEROCHANCFG, frameRate) == 12, "layout");
static_assert(sizeof(CORLINK_ZEROCHANCFG) == 48, "layout");

// Zoom of a zero channel (read with command 1107, written with 1106).
typedef struct {
    uint32_t size;
    float x;
    float y;
    uint8_t fullScreen;
    uint8_t showComposite;
    uint8_t reserved[62];
} CORLINK_ZERO_ZOOMCFG;
static_assert(sizeof(CORLINK_ZERO_ZOOMCFG) == 76, "layout");

// RTSP service of a device (CORLINK_GetRtspConfig, CORLINK_SetRtspConfig).
typedef struct {
    uint32_t size;
    uint16_t rtspPort;
    uint8_t reserved[54];
} CORLINK_RTSPCFG;
static_assert(sizeof(CORLINK_RTSPCFG) == 60, "layout");

// An address as network records carry it: dotted IPv4 text, then colon
// IPv6 text, both NUL-padded.
typedef struct tagCORLINK_NET_ADDRESS {
    char ipv4[16];
    char ipv6[128];
} CORLINK_NET_ADDRESS;
static_assert(sizeof(CORLINK_NET_ADDRESS) == 144, "layout");

// PPPoE dial-up of a network record. Secret: it holds the password.
typedef struct tagCORLINK_PPPOE_BLOCK {
    uint32_t enabled;  // 1: on
    char userName[32];
    char password[16];
    CORLINK_NET_ADDRESS address;  // obtained by the dial-up
} CORLINK_PPPOE_BLOCK;
static_assert(offsetof(CORLINK_PPPOE_BLOCK, password) == 36, "layout");
static_assert(sizeof(CORLINK_PPPOE_BLOCK) == 196, "layout");

// One card of the multi-card record.
typedef struct tagCORLINK_NET_INTERFACE {
    CORLINK_NET_ADDRESS address;
    CORLINK_NET_ADDRESS mask;
    uint32_t nicType;  // 1 to 6
    uint8_t reserved1[2];
    uint16_t mtu;
    uint8_t mac[6];
    uint8_t reserved2[2];
    uint8_t dhcp;  // 1: on
    uint8_t reserved3[3];
    CORLINK_NET_ADDRESS gateway;
    CORLINK_NET_ADDRESS dns1;
    CORLINK_NET_ADDRESS dns2;
} CORLINK_NET_INTERFACE;
static_assert(offsetof(CORLINK_NET_INTERFACE, nicType) == 288, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, mtu) == 294, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, mac) == 296, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, dhcp) == 304, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, gateway) == 308, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, dns1) == 452, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, dns2) == 596, "layout");
static_assert(sizeof(CORLINK_NET_INTERFACE) == 740, "layout");

// Network interfaces of a device that sets each card apart (command 1161).
// Secret (PPPoE).
typedef struct tagCORLINK_NETCFG_MULTI {
    uint32_t size;
    uint8_t defaultInterface;  // default route: 0 LAN1, 1 LAN2
    uint8_t interfaceCount;
    uint8_t reserved1[2];
    CORLINK_NET_INTERFACE interface[2];
    uint8_t reserved2[1768];
    CORLINK_NET_ADDRESS alarmHost;
    uint8_t reserved3[4];
    uint16_t alarmHostPort;
    uint8_t reserved4[66];
    uint16_t devicePort;
    uint16_t httpPort;
    uint8_t reserved5[6];
    CORLINK_NET_ADDRESS multicast;
    uint8_t reserved6[2];
    CORLINK_PPPOE_BLOCK pppoe;
    uint8_t reserved7[24];
} CORLINK_NETCFG_MULTI;
static_assert(offsetof(CORLINK_NETCFG_MULTI, interfaceCount) == 5, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, interface) == 8, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, alarmHost) == 3256, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, alarmHostPort) == 3404, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, devicePort) == 3472, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, httpPort) == 3474, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, multicast) == 3482, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, pppoe) == 3628, "layout");
static_assert(sizeof(CORLINK_NETCFG_MULTI) == 3848, "layout");

// Bonding of the network interfaces (command 1254).
typedef struct tagCORLINK_NETWORK_BONDING {
    uint32_t size;
    uint8_t enabled;  // not 0: the interfaces work as one
    uint8_t used;  // written 1
    uint8_t reserved1[2];
    uint8_t workMode;  // 0 fault tolerant, 1 load balancing
    uint8_t dhcp;  // 1: on
    uint8_t mainInterface;  // 0 LAN1, 1 LAN2
    uint8_t modeValid;  // 1: workMode holds the mode in use
    uint8_t reserved2[4];
    CORLINK_NET_ADDRESS address;
    CORLINK_NET_ADDRESS mask;
    uint8_t reserved3[4];
    uint16_t devicePort;
    uint16_t mtu;
    uint8_t mac[6];
    uint8_t reserved4[2];
    CORLINK_NET_ADDRESS gateway;
    uint8_t reserved5[536];
} CORLINK_NETWORK_BONDING;
static_assert(offsetof(CORLINK_NETWORK_BONDING, workMode) == 8, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, modeValid) == 11, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, address) == 16, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, mask) == 160, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, devicePort) == 308, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, mtu) == 310, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, mac) == 312, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, gateway) == 320, "layout");
static_assert(sizeof(CORLINK_NETWORK_BONDING) == 1000, "layout");

// One point of the daylight-saving rule.
typedef struct tagCORLINK_DST_POINT {
    int32_t month;  // 0 January to 11 December
    int32_t week;  // 0 first to 3 fourth, 4 last
    int32_t day;  // 0 Sunday to 6 Saturday
    int32_t hour;
    int32_t minute;
} CORLINK_DST_POINT;
static_assert(sizeof(CORLINK_DST_POINT) == 20, "layout");

// Time zone and daylight saving (read 128, written 129).
typedef struct tagCORLINK_ZONEANDDST {
    uint32_t size;
    uint8_t reserved1[16];
    int32_t dstEnabled;  // not 0: on
    uint8_t dstBias;  // minutes: 30, 60, 90 or 120
    uint8_t reserved2[3];
    CORLINK_DST_POINT begin;
    CORLINK_DST_POINT end;
} CORLINK_ZONEANDDST;
static_assert(offsetof(CORLINK_ZONEANDDST, dstEnabled) == 20, "layout");
static_assert(offsetof(CORLINK_ZONEANDDST, begin) == 28, "layout");
static_assert(offsetof(CORLINK_ZONEANDDST, end) == 48, "layout");
static_assert(sizeof(CORLINK_ZONEANDDST) == 68, "layout");

// One dynamic DNS service of the DDNS record.
typedef struct tagCORLINK_DDNS_ENTRY {
    char userName[32];
    char password[16];
    char domain[64];
    char server[64];
    uint16_t port;
    uint8_t status;  // entry 0 only: not 0 while the device updates
    uint8_t reserved[9];
} CORLINK_DDNS_ENTRY;
static_assert(offsetof(CORLINK_DDNS_ENTRY, port) == 176, "layout");
static_assert(offsetof(CORLINK_DDNS_ENTRY, status) == 178, "layout");
static_assert(sizeof(CORLINK_DDNS_ENTRY) == 188, "layout");

// Dynamic DNS of a device (read 1010, written 1011); no size word. Secret.
typedef struct tagCORLINK_DDNSPARA_V30 {
    uint8_t enabled;
    uint8_t type;  // 0 to 3: the entry in use
    uint8_t reserved1[2];
    CORLINK_DDNS_ENTRY entry[4];
    uint8_t reserved2[1144];
} CORLINK_DDNSPARA_V30;
static_assert(offsetof(CORLINK_DDNSPARA_V30, entry) == 4, "layout");
static_assert(sizeof(CORLINK_DDNSPARA_V30) == 1900, "layout");

// The address of a recorder's PoE network (read 6114, written 6115); no
// size word.
typedef struct tagCORLINK_POE_CFG {
    CORLINK_NET_ADDRESS address;
    uint8_t reserved[128];
} CORLINK_POE_CFG;
static_assert(sizeof(CORLINK_POE_CFG) == 272, "layout");

// The network of a device (read 1000, written 1001). Secret (PPPoE).
typedef struct tagCORLINK_NETCFG_V30 {
    uint32_t size;
    CORLINK_NET_ADDRESS address;  // card 1
    CORLINK_NET_ADDRESS mask;
    uint32_t nicType;  // 1 to 6
    uint16_t devicePort;
    uint16_t mtu;
    uint8_t mac[6];
    uint8_t reserved1[594];
    CORLINK_NET_ADDRESS alarmHost;
    uint8_t reserved2[4];
    uint16_t alarmHostPort;
    uint8_t dhcp;  // 1 on, 0 off, 255 the device has none
    uint8_t reserved3;
    CORLINK_NET_ADDRESS dns1;
    CORLINK_NET_ADDRESS dns2;
    char text[66];  // NUL-terminated; never edited, only compared
    uint16_t httpPort;
    CORLINK_NET_ADDRESS multicast;
    CORLINK_NET_ADDRESS gateway;
    CORLINK_PPPOE_BLOCK pppoe;
    uint8_t reserved4[64];
} CORLINK_NETCFG_V30;
static_assert(offsetof(CORLINK_NETCFG_V30, nicType) == 292, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, devicePort) == 296, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, mtu) == 298, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, mac) == 300, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, alarmHost) == 900, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, alarmHostPort) == 1048, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, dhcp) == 1050, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, dns1) == 1052, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, dns2) == 1196, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, text) == 1340, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, httpPort) == 1406, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, multicast) == 1408, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, gateway) == 1552, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, pppoe) == 1696, "layout");
static_assert(sizeof(CORLINK_NETCFG_V30) == 1956, "layout");

// One hard disk of the disk configuration.
typedef struct {
    uint32_t number;  // 0-based
    uint32_t capacity;  // MB
    uint32_t freeSpace;  // MB
    uint32_t status;  // 0 normal, 1 raw, 2 error ... 14 no disk found
    uint8_t attribute;  // 0 read-write, 1 redundant, 2 read-only
    uint8_t type;  // 0 local, 1 eSATA, 2 NAS, 3 iSCSI, 4 virtual disk
    char driveLetter;
    uint8_t reserved1;
    uint32_t group;  // disk group number, 1 to 16
    uint8_t reserved2[120];
} CORLINK_SINGLE_HD;
static_assert(offsetof(CORLINK_SINGLE_HD, status) == 12, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, attribute) == 16, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, type) == 17, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, driveLetter) == 18, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, group) == 20, "layout");
static_assert(sizeof(CORLINK_SINGLE_HD) == 144, "layout");

// The disk configuration (command 1054): diskCount entries are valid.
typedef struct tagCORLINK_HDCFG {
    uint32_t size;
    uint32_t diskCount;
    CORLINK_SINGLE_HD disk[33];
} CORLINK_HDCFG;
static_assert(offsetof(CORLINK_HDCFG, disk) == 8, "layout");
static_assert(sizeof(CORLINK_HDCFG) == 4760, "layout");

// One disk group: its number (0 marks a free entry) and the channels that
// record into it, by slot (channel number minus 1).
typedef struct {
    uint32_t number;
    uint8_t channel[64];  // 1 = the channel records into this group
    uint8_t reserved[8];
} CORLINK_SINGLE_HDGROUP;
static_assert(offsetof(CORLINK_SINGLE_HDGROUP, channel) == 4, "layout");
static_assert(sizeof(CORLINK_SINGLE_HDGROUP) == 76, "layout");

// The disk groups (read 1056, written 1057).
typedef struct tagCORLINK_HDGROUP_CFG {
    uint32_t size;
    uint32_t groupCount;  // entries in use
    CORLINK_SINGLE_HDGROUP group[16];
} CORLINK_HDGROUP_CFG;
static_assert(offsetof(CORLINK_HDGROUP_CFG, group) == 8, "layout");
static_assert(sizeof(CORLINK_HDGROUP_CFG) == 1224, "layout");

// One channel's disk quota (read 1278, written 1279). Quotas are signed
// 64-bit megabytes stored as two words, the high word first.
typedef struct tagCORLINK_DISK_QUOTA_CFG {
    uint32_t size;
    uint8_t reserved1[8];
    uint32_t pictureQuotaHigh;
    uint32_t pictureQuotaLow;
    uint8_t reserved2[40];
    uint32_t recordQuotaHigh;
    uint32_t recordQuotaLow;
    uint8_t reserved3[92];
} CORLINK_DISK_QUOTA_CFG;
static_assert(offsetof(CORLINK_DISK_QUOTA_CFG, pictureQuotaHigh) == 12, "layout");
static_assert(offsetof(CORLINK_DISK_QUOTA_CFG, recordQuotaHigh) == 60, "layout");
static_assert(sizeof(CORLINK_DISK_QUOTA_CFG) == 160, "layout");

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

// One name and address of the e-mail record's sender or receivers.
typedef struct tagCORLINK_EMAIL_RECEIVER {
    char name[32];
    char address[48];
} CORLINK_EMAIL_RECEIVER;
static_assert(sizeof(CORLINK_EMAIL_RECEIVER) == 80, "layout");

// The device's mail account, server and receivers (read 1012, written
// 1013). Secret: it holds the account password.
typedef struct tagCORLINK_EMAILCFG_V30 {
    uint32_t size;
    char account[32];
    char password[32];
    char senderName[32];
    char senderAddress[48];
    char smtpServer[48];
    uint8_t reserved1[48];
    CORLINK_EMAIL_RECEIVER receiver[3];
    uint8_t attachment;
    uint8_t mode;  // 0 off, 1 own server, 2 the relay
    uint8_t interval;  // minutes between mails
    uint8_t ssl;
    uint16_t smtpPort;
    uint8_t reserved2[74];
} CORLINK_EMAILCFG_V30;
static_assert(offsetof(CORLINK_EMAILCFG_V30, receiver) == 244, "layout");
static_assert(offsetof(CORLINK_EMAILCFG_V30, smtpPort) == 488, "layout");
static_assert(sizeof(CORLINK_EMAILCFG_V30) == 564, "layout");

// One FTP server the device uploads to (read 134/6103, written 135/6104).
// Secret: it holds the password.
typedef struct tagCORLINK_FTPCFG {
    uint32_t size;
    uint32_t enabled;
    char server[16];  // dotted IPv4
    uint32_t port;
    char userName[32];
    char password[16];
    int32_t dirLevel;  // 0 root, 1 a top directory, 2 top and sub
    uint16_t topDirMode;  // from 1: device name, number, IP
    uint16_t subDirMode;  // from 1: channel name, number
    uint8_t reserved[24];
} CORLINK_FTPCFG;
static_assert(offsetof(CORLINK_FTPCFG, dirLevel) == 76, "layout");
static_assert(sizeof(CORLINK_FTPCFG) == 108, "layout");

// A port the device asks its router to map.
typedef struct tagCORLINK_NAT_PORT {
    uint16_t enabled;
    uint16_t port;
    uint8_t reserved[12];
} CORLINK_NAT_PORT;

// UPnP port mapping (read 6111, written 6112): HTTP, server and RTSP ports.
typedef struct tagCORLINK_NAT_CFG {
    uint32_t size;
    uint16_t enabled;
    uint16_t mode;
    uint8_t reserved1[144];
    CORLINK_NAT_PORT port[3];  // HTTP, server, RTSP
    uint8_t reserved2[160];
} CORLINK_NAT_CFG;
static_assert(offsetof(CORLINK_NAT_CFG, port) == 152, "layout");
static_assert(sizeof(CORLINK_NAT_CFG) == 360, "layout");

// What the router made of one mapping.
typedef struct tagCORLINK_UPNP_PORT_STATE {
    int32_t enabled;
    uint16_t port;
    uint16_t externalPort;
    int32_t status;  // 3 valid; 0 to 2 not
    char externalIp[304];
} CORLINK_UPNP_PORT_STATE;
static_assert(sizeof(CORLINK_UPNP_PORT_STATE) == 316, "layout");

// The mapping states, in the NAT configuration's order (no size word).
typedef struct tagCORLINK_UPNP_NAT_STATE {
    CORLINK_UPNP_PORT_STATE state[12];
    uint8_t reserved[200];
} CORLINK_UPNP_NAT_STATE;
static_assert(sizeof(CORLINK_UPNP_NAT_STATE) == 3992, "layout");

// One SNMP v3 user.
typedef struct tagCORLINK_SNMPV3_USER {
    char userName[32];
    uint8_t secLevel;  // 1 none, 2 authentication, 3 and privacy
    uint8_t authAlgorithm;  // 0 MD5, 1 SHA
    uint8_t privAlgorithm;  // 0 DES, 1 AES
    uint8_t reserved[5];
    char authPassword[16];
    char privPassword[16];
} CORLINK_SNMPV3_USER;
static_assert(sizeof(CORLINK_SNMPV3_USER) == 72, "layout");

// The device's SNMP agent (read 1114, written 1115). Secret: communities
// and v3 passwords.
typedef struct tagCORLINK_SNMPCFG_V30 {
    uint32_t size;
    uint8_t enableV1;
    uint8_t enableV2;
    uint8_t enableV3;
    uint8_t reserved1[3];
    uint16_t port;
    char readCommunity[32];
    char writeCommunity[32];
    char trapAddress[64];
    uint16_t trapPort;
    uint8_t reserved2[2];
    CORLINK_SNMPV3_USER readWrite;
    CORLINK_SNMPV3_USER readOnly;
    uint8_t reserved3[32];
} CORLINK_SNMPCFG_V30;
static_assert(offsetof(CORLINK_SNMPCFG_V30, readWrite) == 144, "layout");
static_assert(sizeof(CORLINK_SNMPCFG_V30) == 320, "layout");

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
// The wireless card (read 307, written 306). Its security part is laid out
// by the security mode: 0 none, 1 WEP, 2 WPA-PSK, 3 WPA-enterprise, 4
// WPA2-PSK, 5 WPA2-enterprise. Secret: it holds the keys.
typedef struct tagCORLINK_WIFI_WEP {
    uint32_t authentication;  // 0 open, 1 shared
    uint32_t keyLength;  // 0 64-bit, 1 128-bit, 2 152-bit
    uint32_t keyType;  // 0 hexadecimal, 1 ASCII
    uint32_t keyIndex;  // the key in use, 0-3
    char key[4][33];
} CORLINK_WIFI_WEP;
static_assert(sizeof(CORLINK_WIFI_WEP) == 148, "layout");
typedef struct tagCORLINK_WIFI_PSK {
    uint32_t keyLength;  // in characters
    char key[63];
    uint8_t encryption;  // 0 AES, 1 TKIP
    uint8_t reserved[80];
} CORLINK_WIFI_PSK;
static_assert(offsetof(CORLINK_WIFI_PSK, encryption) == 67, "layout");
static_assert(sizeof(CORLINK_WIFI_PSK) == 148, "layout");
typedef struct tagCORLINK_WIFI_EAP {
    uint8_t encryption;  // 0 AES, 1 TKIP
    uint8_t method;  // 0 EAP-TTLS, 1 EAP-PEAP, 2 EAP-TLS
    uint8_t reserved1[2];
    uint8_t eapolVersion;
    uint8_t innerAuthentication;  // TTLS, PEAP
    uint8_t peapVersion;
    uint8_t peapLabel;
    char anonymousIdentity[32];  // the identity under TLS
    char userName[32];  // the private-key password under TLS
    char password[32];  // TTLS, PEAP
    uint8_t reserved2[44];
} CORLINK_WIFI_EAP;
static_assert(offsetof(CORLINK_WIFI_EAP, anonymousIdentity) == 8, "layout");
static_assert(sizeof(CORLINK_WIFI_EAP) == 148, "layout");
typedef struct tagCORLINK_WIFI_CFG {
    uint32_t size;
    char ipAddress[16];
    char ipMask[16];
    uint8_t mac[6];
    uint8_t reserved1[2];
    uint32_t dhcp;
    uint32_t dnsAuto;
    char dns1[16];
    char dns2[16];
    char gateway[16];
    uint8_t reserved2[8];
    char ssid[32];
    uint32_t workMode;  // 0 managed, 1 ad hoc
    uint32_t securityMode;
    union {
        CORLINK_WIFI_WEP wep;
        CORLINK_WIFI_PSK psk;
        CORLINK_WIFI_EAP eap;
    } security;
} CORLINK_WIFI_CFG;
static_assert(offsetof(CORLINK_WIFI_CFG, mac) == 36, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, dhcp) == 44, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, gateway) == 84, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, ssid) == 108, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, securityMode) == 144, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, security) == 148, "layout");
static_assert(sizeof(CORLINK_WIFI_CFG) == 296, "layout");
// Which card the device uses (read 309, written 308).
typedef struct tagCORLINK_WIFI_WORKMODE {
    uint32_t size;
    uint32_t nicMode;  // 0 switches by itself, 1 wired
} CORLINK_WIFI_WORKMODE;
static_assert(sizeof(CORLINK_WIFI_WORKMODE) == 8, "layout");
// The access points the wireless card sees (305); count may exceed the
// entries a list holds.
typedef struct tagCORLINK_AP_INFO {
    char ssid[32];
    uint32_t mode;  // 0 managed, 1 ad hoc
    uint32_t security;  // the security modes of the Wi-Fi record
    uint32_t channel;
    uint32_t signal;
    uint32_t rate;  // Mbit/s
} CORLINK_AP_INFO;
static_assert(sizeof(CORLINK_AP_INFO) == 52, "layout");
#define CORLINK_MAX_AP_COUNT 20
typedef struct tagCORLINK_AP_INFO_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_AP_INFO entry[CORLINK_MAX_AP_COUNT];
} CORLINK_AP_INFO_LIST;
static_assert(sizeof(CORLINK_AP_INFO_LIST) == 1048, "layout");
// WPS on or off (read 3218, written 3219).
typedef struct tagCORLINK_WPS_PARAM {
    uint32_t size;
    uint8_t enabled;
    uint8_t reserved[31];
} CORLINK_WPS_PARAM;
static_assert(sizeof(CORLINK_WPS_PARAM) == 36, "layout");
// The device's own WPS PIN (3221), renewed with CORLINK_REMOTE_UPDATE_PIN.
typedef struct tagCORLINK_PIN_PARAM {
    uint32_t size;
    char pin[40];
} CORLINK_PIN_PARAM;
static_assert(sizeof(CORLINK_PIN_PARAM) == 44, "layout");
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
CORLINK_SIZED_RECORD(tagCORLINK_NFSCFG, CORLINK_NFSCFG, 1156);
// How a draw-frame recorder shares its disks, in percent (6109, 6110).
typedef struct tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG {
    uint32_t size;
    uint8_t pictureQuota;
    uint8_t recordQuota;
    uint8_t drawFrameQuota;
    uint8_t reserved[61];
} CORLINK_DRAWFRAME_DISK_QUOTA_CFG;
static_assert(offsetof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG, pictureQuota) == 4, "layout");
static_assert(offsetof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG, recordQuota) == 5, "layout");
static_assert(offsetof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG, drawFrameQuota) == 6, "layout");
static_assert(sizeof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG) == 68, "layout");
// What each external port is for (6120, 6121): not 0 recording and
// snapshots, 0 backup.
typedef struct tagCORLINK_ESATA_MINISAS_USAGE {
    uint32_t size;
    uint8_t eSATA[16];
    uint8_t miniSAS[96];
    uint8_t reserved[32];
} CORLINK_ESATA_MINISAS_USAGE;
static_assert(offsetof(CORLINK_ESATA_MINISAS_USAGE, eSATA) == 4, "layout");
static_assert(offsetof(CORLINK_ESATA_MINISAS_USAGE, miniSAS) == 20, "layout");
static_assert(sizeof(CORLINK_ESATA_MINISAS_USAGE) == 148, "layout");
CORLINK_SIZED_RECORD(tagCORLINK_DISK_RAID_INFO, CORLINK_DISK_RAID_INFO, 40);
// The RAID adapter (read 1134, written 1135). The type masks: interfaces
// 0x1 SATA, 0x2 PATA, 0x4 SAS, 0x8 ATAPI, 0x10 TAPE, 0x20 SES; RAID types
// 0x1 RAID0, 0x2 RAID1, 0x4 RAID10, 0x8 RAID1E, 0x10 RAID5, 0x20 RAID6,
// 0x40 RAID50, 0x80 JBOD, 0x100 RAID60.
typedef struct tagCORLINK_RAID_ADAPTER_INFO {
    uint32_t size;
    uint16_t version[4];
    uint8_t interfaceCount;
    uint8_t migration;  // 1 supported
    uint8_t expansion;  // 1 supported
    uint8_t reserved1;
    uint16_t interfaceTypes;
    uint16_t raidTypes;
    uint8_t autoRebuild;  // 1 on
    uint8_t reserved2[27];
} CORLINK_RAID_ADAPTER_INFO;
static_assert(offsetof(CORLINK_RAID_ADAPTER_INFO, interfaceTypes) == 16, "layout");
static_assert(offsetof(CORLINK_RAID_ADAPTER_INFO, autoRebuild) == 20, "layout");
static_assert(sizeof(CORLINK_RAID_ADAPTER_INFO) == 48, "layout");
CORLINK_SIZED_RECORD(tagCORLINK_INVALID_DISK_PARAM, CORLINK_INVALID_DISK_PARAM, 40);
// RAID lists. 64-bit sizes are two 32-bit halves, the high one first, in
// kilobytes; names are 16 bytes, not ended when full; numbers are from 0.
// Background activity: one bit (1 rebuild, 2 check and fix, 4 check, 8
// quick init, 16 background init, 32 migrate, 64 foreground init, 128 copy
// back), its state (0 none, 1 running, 2 aborted, 3 paused) and progress in
// percent (0xFFFF none).
typedef struct tagCORLINK_BGA_INFO {
    uint8_t activity;
    uint8_t state;
    uint16_t progress;
} CORLINK_BGA_INFO;
static_assert(sizeof(CORLINK_BGA_INFO) == 4, "layout");
// RAID type codes: 1 RAID0, 2 RAID1, 3 RAID10, 4 RAID1E, 5 RAID5, 6 RAID6,
// 7 RAID50, 8 JBOD, 9 RAID60.
typedef struct tagCORLINK_ARRAY_INFO {
    uint16_t id;
    uint8_t raidType;
    uint8_t status;  // 0 online ... 6 foreign
    uint32_t capacityHigh;
    uint32_t capacityLow;
    uint32_t freeHigh;
    uint32_t freeLow;
    char name[16];
    uint8_t diskCount;
    uint8_t spareCount;
    uint8_t reserved1[2];
    uint16_t disks[16];
    uint16_t spares[16];
    CORLINK_BGA_INFO bga;
    uint8_t reserved2[84];
} CORLINK_ARRAY_INFO;
static_assert(offsetof(CORLINK_ARRAY_INFO, name) == 20, "layout");
static_assert(offsetof(CORLINK_ARRAY_INFO, disks) == 40, "layout");
static_assert(offsetof(CORLINK_ARRAY_INFO, spares) == 72, "layout");
static_assert(offsetof(CORLINK_ARRAY_INFO, bga) == 104, "layout");
static_assert(sizeof(CORLINK_ARRAY_INFO) == 192, "layout");
typedef struct tagCORLINK_ARRAY_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_ARRAY_INFO array[8];
} CORLINK_ARRAY_LIST;
static_assert(sizeof(CORLINK_ARRAY_LIST) == 1544, "layout");
typedef struct tagCORLINK_VD_INFO {
    uint16_t id;
    uint8_t status;  // 0 normal ... 7 exception
    uint8_t raidType;
    uint16_t arrayId;
    uint8_t repairable;  // non-zero: a repair may mend it
    uint8_t reserved1[17];
    char name[16];
    uint32_t capacityHigh;
    uint32_t capacityLow;
    uint8_t reserved2[8];
    CORLINK_BGA_INFO bga;
    uint8_t reserved3[84];
} CORLINK_VD_INFO;
static_assert(offsetof(CORLINK_VD_INFO, name) == 24, "layout");
static_assert(offsetof(CORLINK_VD_INFO, capacityHigh) == 40, "layout");
static_assert(offsetof(CORLINK_VD_INFO, bga) == 56, "layout");
static_assert(sizeof(CORLINK_VD_INFO) == 144, "layout");
typedef struct tagCORLINK_VD_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_VD_INFO vd[128];
} CORLINK_VD_LIST;
static_assert(sizeof(CORLINK_VD_LIST) == 18440, "layout");
// Disk types: 0 general, 1 global spare, 2 array spare, 3 array disk.
typedef struct tagCORLINK_PHY_DISK_INFO {
    uint16_t number;
    uint8_t type;
    uint8_t status;  // 0 normal, 1 exception
    char serial[40];
    uint32_t capacityHigh;
    uint32_t capacityLow;
    char arrayName[16];
    uint16_t arrayId;  // 0xFFFF none
    uint8_t reserved[102];
} CORLINK_PHY_DISK_INFO;
static_assert(offsetof(CORLINK_PHY_DISK_INFO, capacityHigh) == 44, "layout");
static_assert(offsetof(CORLINK_PHY_DISK_INFO, arrayId) == 68, "layout");
static_assert(sizeof(CORLINK_PHY_DISK_INFO) == 172, "layout");
typedef struct tagCORLINK_PHY_DISK_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_PHY_DISK_INFO disk[16];
} CORLINK_PHY_DISK_LIST;
static_assert(sizeof(CORLINK_PHY_DISK_LIST) == 2760, "layout");
// One stretch of an array: allocated (1) to the virtual disk of its id, or
// free, its id then the number a new virtual disk takes.
typedef struct tagCORLINK_SPACE_SLOT {
    uint16_t id;
    uint8_t allocated;
    uint8_t reserved[5];
    uint32_t capacityHigh;
    uint32_t capacityLow;
} CORLINK_SPACE_SLOT;
static_assert(sizeof(CORLINK_SPACE_SLOT) == 16, "layout");
typedef struct tagCORLINK_ARRAY_SPACE_ALLOC_INFO {
    uint8_t count;
    uint8_t reserved[3];
    CORLINK_SPACE_SLOT slot[128];
} CORLINK_ARRAY_SPACE_ALLOC_INFO;
static_assert(sizeof(CORLINK_ARRAY_SPACE_ALLOC_INFO) == 2052, "layout");
// An array to create, migrate or rebuild: its level (a RAID type code),
// its disks, id and name, and how it is initialised (0 quick, 1
// foreground, 2 background, 3 not).
typedef struct tagCORLINK_OPERATE_ARRAY_PARAM {
    uint8_t raidType;
    uint8_t diskCount;
    uint16_t id;
    uint16_t disks[16];
    char name[16];
    uint8_t initType;
    uint8_t reserved[19];
} CORLINK_OPERATE_ARRAY_PARAM;
static_assert(offsetof(CORLINK_OPERATE_ARRAY_PARAM, name) == 36, "layout");
static_assert(offsetof(CORLINK_OPERATE_ARRAY_PARAM, initType) == 52, "layout");
static_assert(sizeof(CORLINK_OPERATE_ARRAY_PARAM) == 72, "layout");
// A virtual disk made in the free slot of an array: the slot's id (8
// bits), how it is initialised (0 quick, 1 foreground, 2 background), its
// capacity in kilobytes as two halves and its name.
typedef struct tagCORLINK_CREATE_VD_PARAM {
    uint16_t arrayId;
    uint8_t slot;
    uint8_t initType;
    uint32_t capacityHigh;
    uint32_t capacityLow;
    char name[16];
    uint8_t reserved[16];
} CORLINK_CREATE_VD_PARAM;
static_assert(offsetof(CORLINK_CREATE_VD_PARAM, capacityHigh) == 4, "layout");
static_assert(offsetof(CORLINK_CREATE_VD_PARAM, name) == 12, "layout");
static_assert(sizeof(CORLINK_CREATE_VD_PARAM) == 44, "layout");
// A disk made a spare (type 1 global, 2 of the array) or an ordinary disk
// again (type 0).
typedef struct tagCORLINK_SPARE_DISK_PARAM {
    uint16_t number;
    uint16_t arrayId;  // 0xFFFF for a global spare
    uint8_t type;
    uint8_t reserved[35];
} CORLINK_SPARE_DISK_PARAM;
static_assert(sizeof(CORLINK_SPARE_DISK_PARAM) == 40, "layout");
// One backup disk attached to a recorder (a USB stick, an eSATA disk...).
typedef struct tagCORLINK_BACKUP_DISK {
    uint32_t reserved1;
    char name[32];  // device codec, NUL-padded, not terminated when full
    uint32_t freeSpace;  // MB
    uint8_t reserved2[12];
} CORLINK_BACKUP_DISK;
static_assert(offsetof(CORLINK_BACKUP_DISK, name) == 4, "layout");
static_assert(offsetof(CORLINK_BACKUP_DISK, freeSpace) == 36, "layout");
static_assert(sizeof(CORLINK_BACKUP_DISK) == 52, "layout");
// The recorder's backup disks (CORLINK_GetDiskList); a count above 256
// describes no more entries than the list holds.
typedef struct tagCORLINK_DISKLIST {
    uint32_t reserved;
    uint32_t count;
    CORLINK_BACKUP_DISK disk[256];
} CORLINK_DISKLIST;
static_assert(offsetof(CORLINK_DISKLIST, count) == 4, "layout");
static_assert(offsetof(CORLINK_DISKLIST, disk) == 8, "layout");
static_assert(sizeof(CORLINK_DISKLIST) == 13320, "layout");
// The logs of the listed disks to a backup disk (CORLINK_Backup, command
// CORLINK_BACKUP_LOG).
typedef struct tagCORLINK_BACKUP_LOG_PARAM {
    uint32_t reserved1;
    char diskName[32];  // the backup disk, as the list names it
    uint8_t hardDisk[128];  // disk numbers as the disk page shows them
    uint8_t hardDiskCount;
    uint8_t reserved2[31];
} CORLINK_BACKUP_LOG_PARAM;
static_assert(offsetof(CORLINK_BACKUP_LOG_PARAM, diskName) == 4, "layout");
static_assert(offsetof(CORLINK_BACKUP_LOG_PARAM, hardDisk) == 36, "layout");
static_assert(offsetof(CORLINK_BACKUP_LOG_PARAM, hardDiskCount) == 164, "layout");
static_assert(sizeof(CORLINK_BACKUP_LOG_PARAM) == 196, "layout");
// The zero channel's split screen (read 1104, written 1105).
typedef struct tagCORLINK_PREVIEWCFG_V30 {
    uint32_t size;
    uint8_t previewMode;  // 0 one window, 1 four, 2 nine, 3 sixteen
    uint8_t reserved1;
    uint16_t switchTime;  // dwell code: 0 none, 1 5 s ... 6 300 s
    uint8_t previewOrder[32];  // channel number per window, 255 none
    uint8_t reserved2[248];
} CORLINK_PREVIEWCFG_V30;
static_assert(offsetof(CORLINK_PREVIEWCFG_V30, switchTime) == 6, "layout");
static_assert(offsetof(CORLINK_PREVIEWCFG_V30, previewOrder) == 8, "layout");
static_assert(sizeof(CORLINK_PREVIEWCFG_V30) == 288, "layout");
// A WPS connection to a router (3220). Secret: it holds the router's PIN.
typedef struct tagCORLINK_WPS_CONNECT_PARAM_ {
    uint32_t size;
    uint8_t kind;  // 0 push button, 1 the router's PIN
    uint8_t reserved1[3];
    char pin[8];
    char ssid[32];
    uint8_t reserved2[32];
} CORLINK_WPS_CONNECT_PARAM;
static_assert(offsetof(CORLINK_WPS_CONNECT_PARAM, pin) == 8, "layout");
static_assert(offsetof(CORLINK_WPS_CONNECT_PARAM, ssid) == 16, "layout");
static_assert(sizeof(CORLINK_WPS_CONNECT_PARAM) == 80, "layout");
CORLINK_SIZED_RECORD(tagCORLINK_REMOTECONTROL_ALARM_PARAM, CORLINK_REMOTECONTROL_ALARM_PARAM, 40);
CORLINK_SIZED_RECORD(tagCORLINK_REMOTECONTROL_STUDY_PARAM, CORLINK_REMOTECONTROL_STUDY_PARAM, 24);
CORLINK_SIZED_RECORD(tagCORLINK_WIRELESS_ALARM_STUDY_PARAM, CORLINK_WIRELESS_ALARM_STUDY_PARAM, 24);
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
// Whether a channel's stream is coded with CABAC (commands 6118/6119).
typedef struct tagCORLINK_STREAM_CABAC {
    uint32_t size;
    uint8_t enable;  // 0 no, 1 yes
    uint8_t reserved[31];
} CORLINK_STREAM_CABAC;
static_assert(offsetof(CORLINK_STREAM_CABAC, enable) == 4, "layout");
static_assert(sizeof(CORLINK_STREAM_CABAC) == 36, "layout");
// Eight text lines burnt into a channel's video (read 1030, written 1031).
typedef struct tagCORLINK_SHOWSTRING_V30 {
    uint32_t size;
    struct {
        uint16_t show;
        uint16_t length;  // bytes of text, at most 44
        uint16_t x, y;  // twice the preview's pixels
        char text[44];  // zero-filled behind its end
    } line[8];
} CORLINK_SHOWSTRING_V30;
static_assert(offsetof(CORLINK_SHOWSTRING_V30, line[1]) == 56, "layout");
static_assert(sizeof(CORLINK_SHOWSTRING_V30) == 420, "layout");
// A channel's picture effect (read 1286, written 1287); the bytes between
// the mode and the values travel back unchanged.
typedef struct tagCORLINK_VIDEO_INPUT_EFFECT {
    uint32_t size;
    uint16_t mode;  // 0 standard, 1 to 3 the modes, 255 custom
    uint8_t reserved1[146];
    uint32_t brightness;  // 0 to 255
    uint32_t contrast;
    uint32_t saturation;
    uint32_t hue;
    uint32_t sharpness;
    uint32_t noiseReduction;
    uint8_t reserved2[72];
} CORLINK_VIDEO_INPUT_EFFECT;
static_assert(offsetof(CORLINK_VIDEO_INPUT_EFFECT, mode) == 4, "layout");
static_assert(offsetof(CORLINK_VIDEO_INPUT_EFFECT, brightness) == 152, "layout");
static_assert(offsetof(CORLINK_VIDEO_INPUT_EFFECT, contrast) == 156, "layout");
static_assert(offsetof(CORLINK_VIDEO_INPUT_EFFECT, saturation) == 160, "layout");
static_assert(offsetof(CORLINK_VIDEO_INPUT_EFFECT, hue) == 164, "layout");
static_assert(offsetof(CORLINK_VIDEO_INPUT_EFFECT, sharpness) == 168, "layout");
static_assert(offsetof(CORLINK_VIDEO_INPUT_EFFECT, noiseReduction) == 172, "layout");
static_assert(sizeof(CORLINK_VIDEO_INPUT_EFFECT) == 248, "layout");
// A camera's image parameters (get command 1067, set 1068, per channel);
// every byte the client does not name travels back unchanged.
typedef struct tagCORLINK_CAMERAPARAMCFG {
    uint32_t size;
    uint8_t brightnessLevel;
    uint8_t contrastLevel;
    uint8_t sharpnessLevel;
    uint8_t saturationLevel;
    uint8_t hueLevel;
    uint8_t reserved1[3];
    uint8_t gainLevel;
    uint8_t reserved2[7];
    uint8_t whiteBalanceMode;
    uint8_t whiteBalanceRGain;
    uint8_t whiteBalanceBGain;
    uint8_t reserved3[5];
    uint8_t exposureMode;
    uint8_t autoApertureLevel;
    uint8_t reserved4[2];
    uint32_t exposureTime;  // microseconds
    uint8_t reserved5[8];
    uint8_t gammaCorrectionEnabled;
    uint8_t gammaCorrectionLevel;
    uint8_t reserved6[6];
    uint8_t wdrMode;
    uint8_t wdrLevel1;
    uint8_t wdrLevel2;
    uint8_t wdrContrastLevel;
    uint8_t reserved7[16];
    uint8_t dayNightFilterType;
    uint8_t reserved8[3];
    uint8_t dayToNightFilterLevel;
    uint8_t nightToDayFilterLevel;
    uint8_t dayNightFilterTime;
    uint8_t reserved9[5];
    uint8_t backlightMode;
    uint8_t backlightLevel;
    uint8_t reserved10[22];
    uint8_t noiseReductionMode;
    uint8_t noiseReductionLevel;
    uint8_t noiseReductionSpatialLevel;
    uint8_t noiseReductionTemporalLevel;
    uint8_t reserved11[4];
    uint8_t powerLineFrequencyMode;
    uint8_t irisMode;
    uint8_t mirror;
    uint8_t digitalZoom;
    uint8_t deadPixelDetect;
    uint8_t reserved12;
    uint8_t eptzEnabled;
    uint8_t localOutput;
    uint8_t coderOutputMode;
    uint8_t lineCoding;
    uint8_t reserved13[25];
    uint8_t sceneMode;
} CORLINK_CAMERAPARAMCFG;
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, brightnessLevel) == 4, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, contrastLevel) == 5, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, sharpnessLevel) == 6, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, saturationLevel) == 7, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, hueLevel) == 8, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, gainLevel) == 12, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, whiteBalanceMode) == 20, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, whiteBalanceRGain) == 21, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, whiteBalanceBGain) == 22, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, exposureMode) == 28, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, autoApertureLevel) == 29, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, exposureTime) == 32, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, gammaCorrectionEnabled) == 44, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, gammaCorrectionLevel) == 45, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, wdrMode) == 52, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, wdrLevel1) == 53, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, wdrLevel2) == 54, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, wdrContrastLevel) == 55, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, dayNightFilterType) == 72, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, dayToNightFilterLevel) == 76, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, nightToDayFilterLevel) == 77, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, dayNightFilterTime) == 78, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, backlightMode) == 84, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, backlightLevel) == 85, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, noiseReductionMode) == 108, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, noiseReductionLevel) == 109, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, noiseReductionSpatialLevel) == 110, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, noiseReductionTemporalLevel) == 111, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, powerLineFrequencyMode) == 116, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, irisMode) == 117, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, mirror) == 118, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, digitalZoom) == 119, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, deadPixelDetect) == 120, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, eptzEnabled) == 122, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, localOutput) == 123, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, coderOutputMode) == 124, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, lineCoding) == 125, "layout");
static_assert(offsetof(CORLINK_CAMERAPARAMCFG, sceneMode) == 151, "layout");
static_assert(sizeof(CORLINK_CAMERAPARAMCFG) == 152, "layout");
// A segment of a record or capture schedule: the times of CORLINK_SCHEDTIME
// and the device's record or capture type.
typedef struct {
    CORLINK_SCHEDTIME time;
    uint8_t type;
    uint8_t reserved[3];
} CORLINK_RECORDSCHED;
static_assert(sizeof(CORLINK_RECORDSCHED) == 8, "layout");
// A channel's record schedule and options (commands 1004/1005): recording
// on or off, each day's all-day flag with its type, eight segments a day,
// the options behind them.
typedef struct tagCORLINK_RECORD_V30 {
    uint32_t size;
    uint32_t enable;  // 1: the channel records
    struct {
        uint16_t allDay;  // 1: the whole day in allDayType
        uint8_t allDayType;
        uint8_t reserved;
    } day[7];
    CORLINK_RECORDSCHED segment[7][8];
    uint32_t postRecord;  // 0 5s, 1 10s, 2 30s, 3 1m, 4 2m, 5 5m, 6 10m
    uint32_t preRecord;  // 0 none, 1-6 5s-30s, 7 no limit
    uint32_t recorderDuration;  // days recordings are kept
    uint8_t redundancyRec;
    uint8_t audioRec;
    uint8_t reserved[10];
} CORLINK_RECORD_V30;
static_assert(offsetof(CORLINK_RECORD_V30, enable) == 4, "layout");
static_assert(offsetof(CORLINK_RECORD_V30, day) == 8, "layout");
static_assert(offsetof(CORLINK_RECORD_V30, segment) == 36, "layout");
static_assert(offsetof(CORLINK_RECORD_V30, postRecord) == 484, "layout");
static_assert(offsetof(CORLINK_RECORD_V30, preRecord) == 488, "layout");
static_assert(offsetof(CORLINK_RECORD_V30, recorderDuration) == 492, "layout");
static_assert(offsetof(CORLINK_RECORD_V30, redundancyRec) == 496, "layout");
static_assert(offsetof(CORLINK_RECORD_V30, audioRec) == 497, "layout");
static_assert(sizeof(CORLINK_RECORD_V30) == 508, "layout");

// A channel's holiday record schedule (read 1252, written 1253).
typedef struct tagCORLINK_HOLIDAY_RECORD {
    uint32_t size;
    uint16_t allDay;
    uint8_t allDayType;
    uint8_t reserved1;
    CORLINK_RECORDSCHED segment[8];
    uint8_t reserved2[20];
} CORLINK_HOLIDAY_RECORD;
static_assert(offsetof(CORLINK_HOLIDAY_RECORD, segment) == 8, "layout");
static_assert(sizeof(CORLINK_HOLIDAY_RECORD) == 92, "layout");
// A channel's timed and event capture (commands 1280/1281). Qualities:
// 0 best, 1 better, 2 normal; an interval of 0 is off.
typedef struct tagCORLINK_JPEG_CAPTURE_CFG {
    uint32_t size;
    uint16_t continuousPicSize;
    uint16_t continuousQuality;
    uint32_t continuousInterval;
    uint8_t reserved1[12];
    uint16_t eventPicSize;
    uint16_t eventQuality;
    uint32_t eventInterval;
    uint8_t reserved2[1728];
    uint8_t eventPicCount;
    uint8_t reserved3[79];
} CORLINK_JPEG_CAPTURE_CFG;
static_assert(offsetof(CORLINK_JPEG_CAPTURE_CFG, continuousInterval) == 8, "layout");
static_assert(offsetof(CORLINK_JPEG_CAPTURE_CFG, eventPicSize) == 24, "layout");
static_assert(offsetof(CORLINK_JPEG_CAPTURE_CFG, eventInterval) == 28, "layout");
static_assert(offsetof(CORLINK_JPEG_CAPTURE_CFG, eventPicCount) == 1760, "layout");
static_assert(sizeof(CORLINK_JPEG_CAPTURE_CFG) == 1840, "layout");
// A channel's snapshot schedule (read 1282, written 1283).
typedef struct tagCORLINK_SCHED_CAPTURECFG {
    uint32_t size;
    uint8_t enabled;
    uint8_t reserved1[3];
    struct {
        uint8_t allDay;
        uint8_t type;
        uint8_t reserved[2];
    } day[7];
    CORLINK_RECORDSCHED segment[7][8];
    uint8_t holidayAllDay;
    uint8_t holidayType;
    uint8_t reserved2[2];
    CORLINK_RECORDSCHED holidaySegment[8];
    uint8_t reserved3[44];
} CORLINK_SCHED_CAPTURECFG;
static_assert(offsetof(CORLINK_SCHED_CAPTURECFG, day) == 8, "layout");
static_assert(offsetof(CORLINK_SCHED_CAPTURECFG, segment) == 36, "layout");
static_assert(offsetof(CORLINK_SCHED_CAPTURECFG, holidayAllDay) == 484, "layout");
static_assert(offsetof(CORLINK_SCHED_CAPTURECFG, holidaySegment) == 488, "layout");
static_assert(sizeof(CORLINK_SCHED_CAPTURECFG) == 596, "layout");
// A channel's PTZ decoder (read 1042, written 1043); the bytes behind the
// address travel back unchanged.
typedef struct tagCORLINK_DECODERCFG_V30 {
    uint32_t size;
    uint32_t baudRate;  // 0 "50" to 14 "115.2K"
    uint8_t dataBits;  // 0 five to 3 eight
    uint8_t stopBits;  // 0 one, 1 two
    uint8_t parity;  // 0 none, 1 odd, 2 even
    uint8_t flowControl;  // 0 none, 1 software, 2 hardware
    uint16_t protocol;  // type code of a PTZ protocol list entry
    uint16_t address;  // 0 to 255
    uint8_t reserved[768];
} CORLINK_DECODERCFG_V30;
static_assert(offsetof(CORLINK_DECODERCFG_V30, baudRate) == 4, "layout");
static_assert(offsetof(CORLINK_DECODERCFG_V30, dataBits) == 8, "layout");
static_assert(offsetof(CORLINK_DECODERCFG_V30, stopBits) == 9, "layout");
static_assert(offsetof(CORLINK_DECODERCFG_V30, parity) == 10, "layout");
static_assert(offsetof(CORLINK_DECODERCFG_V30, flowControl) == 11, "layout");
static_assert(offsetof(CORLINK_DECODERCFG_V30, protocol) == 12, "layout");
static_assert(offsetof(CORLINK_DECODERCFG_V30, address) == 14, "layout");
static_assert(sizeof(CORLINK_DECODERCFG_V30) == 784, "layout");
CORLINK_SIZED_RECORD(tagCORLINK_POE_CHANNEL_ADD_MODE, CORLINK_POE_CHANNEL_ADD_MODE, 132);
// The camera attached to a channel (read 6201, written by
// CORLINK_SetAccessCameraInfo).
typedef struct tagCORLINK_ACCESS_CAMERA_INFO {
    uint32_t size;
    char info[32];  // device code page, not always terminated
    uint8_t interfaceType;  // 1 VGA, 2 HDMI, 3 YPbPr, 4 HD-SDI, 5 OPT
    uint8_t reserved[31];
} CORLINK_ACCESS_CAMERA_INFO;
static_assert(offsetof(CORLINK_ACCESS_CAMERA_INFO, info) == 4, "layout");
static_assert(offsetof(CORLINK_ACCESS_CAMERA_INFO, interfaceType) == 36, "layout");
static_assert(sizeof(CORLINK_ACCESS_CAMERA_INFO) == 68, "layout");

// A camera's new address (set command 6012, channel = the IP channel).
typedef struct tagCORLINK_IPC_NETCFG {
    uint32_t size;
    char address[16];  // IPv4, dotted decimal
    uint8_t reserved1[128];
    uint16_t port;
    uint8_t reserved2[126];
} CORLINK_IPC_NETCFG;
static_assert(offsetof(CORLINK_IPC_NETCFG, address) == 4, "layout");
static_assert(offsetof(CORLINK_IPC_NETCFG, port) == 148, "layout");
static_assert(sizeof(CORLINK_IPC_NETCFG) == 276, "layout");

// A camera's password change (set command 6008, channel = the IP channel).
// Secret. Passwords are zero-padded and need not be terminated.
typedef struct tagCORLINK_IPC_PASSWD {
    uint32_t size;
    char oldPassword[16];
    char newPassword[16];
    uint8_t reserved[32];
} CORLINK_IPC_PASSWD;
static_assert(offsetof(CORLINK_IPC_PASSWD, oldPassword) == 4, "layout");
static_assert(offsetof(CORLINK_IPC_PASSWD, newPassword) == 20, "layout");
static_assert(sizeof(CORLINK_IPC_PASSWD) == 68, "layout");

// The camera protocols a recorder speaks.
typedef struct {
    uint32_t type;
    char name[16];
} CORLINK_IPC_PROTO_ENTRY;
static_assert(sizeof(CORLINK_IPC_PROTO_ENTRY) == 20, "layout");
typedef struct tagCORLINK_IPC_PROTO_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_IPC_PROTO_ENTRY protocol[50];
    uint8_t reserved[8];
} CORLINK_IPC_PROTO_LIST;
static_assert(offsetof(CORLINK_IPC_PROTO_LIST, protocol) == 8, "layout");
static_assert(sizeof(CORLINK_IPC_PROTO_LIST) == 1016, "layout");

// One custom stream protocol slot (read 6116, written 6117, channel = the
// slot from 1).
typedef struct tagCORLINK_CUSTOM_PROTOCAL {
    uint32_t size;
    uint8_t reserved1[4];
    char name[16];
    uint8_t reserved2[64];
    uint32_t subStreamEnabled;
    uint8_t mainType;  // 1 RTSP
    uint8_t mainTransfer;  // 0 auto, 1 UDP, 2 RTP over RTSP
    uint16_t mainPort;
    char mainPath[256];
    uint8_t subType;
    uint8_t subTransfer;
    uint16_t subPort;
    char subPath[256];
    uint8_t reserved3[200];
} CORLINK_CUSTOM_PROTOCAL;
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, name) == 8, "layout");
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, subStreamEnabled) == 88, "layout");
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, mainType) == 92, "layout");
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, mainPort) == 94, "layout");
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, mainPath) == 96, "layout");
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, subType) == 352, "layout");
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, subPort) == 354, "layout");
static_assert(offsetof(CORLINK_CUSTOM_PROTOCAL, subPath) == 356, "layout");
static_assert(sizeof(CORLINK_CUSTOM_PROTOCAL) == 812, "layout");


// The holiday schedule of one alarm source or channel: 8 segments.
typedef struct tagCORLINK_HOLIDAY_HANDLE {
    uint32_t size;
    CORLINK_SCHEDTIME segment[8];
    uint8_t reserved[240];
} CORLINK_HOLIDAY_HANDLE;
static_assert(offsetof(CORLINK_HOLIDAY_HANDLE, segment) == 4, "layout");
static_assert(sizeof(CORLINK_HOLIDAY_HANDLE) == 276, "layout");

// An alarm output (command 1026, channel = output number, 32 and up for the
// outputs of IP devices).
typedef struct tagCORLINK_ALARMOUTCFG_V30 {
    uint32_t size;
    uint8_t reserved1[32];
    uint32_t delay;  // 0 5 s, 1 10 s, 2 30 s, 3 1 min, 4 2 min, 5 5 min, 6 10 min, 7 manual
    CORLINK_SCHEDULE_WEEK schedule;
    uint8_t reserved2[16];
} CORLINK_ALARMOUTCFG_V30;
static_assert(offsetof(CORLINK_ALARMOUTCFG_V30, delay) == 36, "layout");
static_assert(offsetof(CORLINK_ALARMOUTCFG_V30, schedule) == 40, "layout");
static_assert(sizeof(CORLINK_ALARMOUTCFG_V30) == 280, "layout");

// The reaction to each exception (read 1034, written 1035), by exception.
typedef struct tagCORLINK_EXCEPTION_V30 {
    uint32_t size;
    CORLINK_ALARM_LINKAGE exception[32];
} CORLINK_EXCEPTION_V30;
static_assert(offsetof(CORLINK_EXCEPTION_V30, exception) == 4, "layout");
static_assert(sizeof(CORLINK_EXCEPTION_V30) == 3204, "layout");

// A camera's auxiliary alarms (read 3209, written 3210): up to 8 entries of
// a kind each (1 PIR, 2 wireless, 3 emergency, else none).
typedef struct {
    char name[32];
    uint8_t enabled;
    uint8_t reserved1[3];
    CORLINK_ALARM_LINKAGE linkage;
    uint8_t recordChannel[64];
} CORLINK_AUX_ALARM_NAMED;
static_assert(offsetof(CORLINK_AUX_ALARM_NAMED, linkage) == 36, "layout");
static_assert(offsetof(CORLINK_AUX_ALARM_NAMED, recordChannel) == 136, "layout");
static_assert(sizeof(CORLINK_AUX_ALARM_NAMED) == 200, "layout");
typedef struct {
    CORLINK_AUX_ALARM_NAMED alarm;
    uint8_t reserved[64];
} CORLINK_AUX_PIR;
static_assert(sizeof(CORLINK_AUX_PIR) == 264, "layout");
typedef struct {
    CORLINK_AUX_ALARM_NAMED alarm;
    uint8_t reserved[32];
} CORLINK_AUX_WIRELESS;
static_assert(sizeof(CORLINK_AUX_WIRELESS) == 232, "layout");
typedef struct {
    uint8_t enabled;
    uint8_t reserved1[3];
    CORLINK_ALARM_LINKAGE linkage;
    uint8_t recordChannel[64];
    uint8_t reserved2[64];
} CORLINK_AUX_EMERGENCY;
static_assert(offsetof(CORLINK_AUX_EMERGENCY, linkage) == 4, "layout");
static_assert(offsetof(CORLINK_AUX_EMERGENCY, recordChannel) == 104, "layout");
static_assert(sizeof(CORLINK_AUX_EMERGENCY) == 232, "layout");
typedef struct {
    uint8_t kind;
    uint8_t reserved[3];
    union {
        uint8_t data[1904];
        CORLINK_AUX_PIR pir;
        CORLINK_AUX_WIRELESS wireless[8];
        CORLINK_AUX_EMERGENCY emergency;
    };
} CORLINK_AUX_ALARM_ENTRY;
static_assert(offsetof(CORLINK_AUX_ALARM_ENTRY, data) == 4, "layout");
static_assert(sizeof(CORLINK_AUX_ALARM_ENTRY) == 1908, "layout");
typedef struct tagNET_IPC_AUX_ALARMCFG {
    uint32_t size;
    CORLINK_AUX_ALARM_ENTRY entry[8];
    uint8_t reserved[64];
} NET_IPC_AUX_ALARMCFG;
static_assert(offsetof(NET_IPC_AUX_ALARMCFG, entry) == 4, "layout");
static_assert(sizeof(NET_IPC_AUX_ALARMCFG) == 15332, "layout");

// Time server of a device (read 224, written 225); no size word.
typedef struct tagCORLINK_NTPPARA {
    char server[64];
    uint16_t interval;  // minutes
    uint8_t enabled;
    int8_t hourOffset;
    int8_t minuteOffset;
    uint8_t reserved1;
    uint16_t port;
    uint8_t reserved2[8];
} CORLINK_NTPPARA;
static_assert(offsetof(CORLINK_NTPPARA, port) == 70, "layout");
static_assert(sizeof(CORLINK_NTPPARA) == 80, "layout");

// Audio compression of a channel (read 1058, written 1059); no size word.
typedef struct tagCORLINK_COMPRESSION_AUDIO {
    uint8_t encoding;
    uint8_t samplingRate;
    uint8_t bitrate;
    uint8_t reserved[5];
} CORLINK_COMPRESSION_AUDIO;
static_assert(sizeof(CORLINK_COMPRESSION_AUDIO) == 8, "layout");

// Audio input of a channel (read 3201, written 3202); no size word.
typedef struct tagCORLINK_AUDIO_INPUT_PARAM {
    uint8_t inputType;
    uint8_t volume;
    uint8_t noiseFilter;
    uint8_t reserved[5];
} CORLINK_AUDIO_INPUT_PARAM;
static_assert(sizeof(CORLINK_AUDIO_INPUT_PARAM) == 8, "layout");

// The alarm outputs of the IP devices behind a recorder (command 1052).
typedef struct {
    uint32_t size;
    CORLINK_IPALARMOUTINFO output[64];
} CORLINK_IPALARMOUTCFG;
static_assert(offsetof(CORLINK_IPALARMOUTCFG, output) == 4, "layout");
static_assert(sizeof(CORLINK_IPALARMOUTCFG) == 1284, "layout");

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

// JPEG capture parameters; the SDK sets sizeCode to 0xFFFF when the device
// does not support the size asked for.
typedef struct tagCORLINK_JPEGPARA {
    uint16_t sizeCode;  // picture-size code
    uint16_t quality;  // 0 best, 1 better, 2 average
} CORLINK_JPEGPARA;
static_assert(sizeof(CORLINK_JPEGPARA) == 4, "layout");

// One picture size a channel can capture.
typedef struct {
    uint32_t sizeCode;
    char name[32];
    uint32_t width;
    uint32_t height;
    uint8_t reserved[8];
} CORLINK_PIC_SIZE_ITEM;
static_assert(sizeof(CORLINK_PIC_SIZE_ITEM) == 52, "layout");

// The picture sizes of one kind of capture (type 1 = JPEG capture).
typedef struct {
    uint32_t type;
    uint8_t reserved[32];
    uint32_t sizeCount;
    CORLINK_PIC_SIZE_ITEM size[256];
} CORLINK_PIC_ABILITY_ENTRY;
static_assert(sizeof(CORLINK_PIC_ABILITY_ENTRY) == 13352, "layout");

// Picture capability of a channel (ability 1026; input: the 4-byte
// channel number).
typedef struct {
    uint32_t size;
    uint32_t entryCount;
    CORLINK_PIC_ABILITY_ENTRY entry[12];
} CORLINK_PIC_ABILITY;
static_assert(sizeof(CORLINK_PIC_ABILITY) == 160232, "layout");

// Compression capability of a channel (ability 1024; input: the 4-byte
// channel number), in the list layout of the picture capability: lists of
// type 1-3 hold the resolutions of the main, sub and event streams (size
// code and name), type 6 the bitrate codes (name: the rate in kbit/s).
typedef struct tagCORLINK_COMPRESSIONCFG_ABILITY {
    uint32_t size;
    uint32_t entryCount;
    CORLINK_PIC_ABILITY_ENTRY entry[12];
} CORLINK_COMPRESSIONCFG_ABILITY;
static_assert(sizeof(CORLINK_COMPRESSIONCFG_ABILITY) == 160232, "layout");

// What a stream may use at the compression it would be set to (ability
// 1025; the answer is laid out as tagCORLINK_COMPRESSIONCFG_ABILITY, type 4
// lists holding frame-rate codes).
typedef struct tagCORLINK_COMPRESSION_LIMIT {
    uint32_t size;  // 140
    uint32_t channel;
    uint8_t stream;  // 1 main, 2 sub, 3 event
    uint8_t reserved[15];
    CORLINK_COMPRESSIONCFG_V30 compression;
} CORLINK_COMPRESSION_LIMIT;
static_assert(offsetof(CORLINK_COMPRESSION_LIMIT, compression) == 24, "layout");
static_assert(sizeof(CORLINK_COMPRESSION_LIMIT) == 140, "layout");

// What a default video effect is asked for (command 6105 of
// CORLINK_GetDeviceConfig).
typedef struct tagCORLINK_DEFAULT_VIDEO_COND {
    uint32_t size;
    uint32_t channel;
    uint32_t sceneMode;
    uint8_t reserved[32];
} CORLINK_DEFAULT_VIDEO_COND;
static_assert(sizeof(CORLINK_DEFAULT_VIDEO_COND) == 44, "layout");

// A video effect: the four picture values and sharpness.
typedef struct tagCORLINK_VIDEO_EFFECT {
    uint32_t brightness;  // the colours 0 to 255
    uint32_t contrast;
    uint32_t saturation;
    uint32_t hue;
    uint32_t sharpness;
    uint32_t noiseReduction;
    uint8_t reserved[12];
} CORLINK_VIDEO_EFFECT;
static_assert(offsetof(CORLINK_VIDEO_EFFECT, brightness) == 0, "layout");
static_assert(offsetof(CORLINK_VIDEO_EFFECT, noiseReduction) == 20, "layout");
static_assert(sizeof(CORLINK_VIDEO_EFFECT) == 36, "layout");

// One picture value of a channel (remote control 6106): which is 0
// brightness, 1 contrast, 2 saturation, 3 hue.
typedef struct tagCORLINK_VIDEOPARA_V40 {
    uint32_t channel;
    uint32_t which;
    uint32_t value;
    uint8_t reserved[12];
} CORLINK_VIDEOPARA_V40;
static_assert(sizeof(CORLINK_VIDEOPARA_V40) == 24, "layout");

// One PTZ decoder protocol a device or channel knows.
typedef struct {
    uint32_t type;
    char name[16];  // not necessarily terminated
} CORLINK_PTZ_PROTOCOL;
static_assert(sizeof(CORLINK_PTZ_PROTOCOL) == 20, "layout");

// The PTZ protocols of a device or channel (CORLINK_GetPTZProtocol, _Ex).
typedef struct tagCORLINK_PTZCFG {
    uint32_t size;
    uint32_t count;
    CORLINK_PTZ_PROTOCOL protocol[200];
    uint8_t reserved[8];
} CORLINK_PTZCFG;
static_assert(sizeof(CORLINK_PTZCFG) == 4016, "layout");

// ------------------------------------------------------------ live view

// What to play in CORLINK_RealPlay_V40.
typedef struct tagCORLINK_PREVIEWINFO {
    int32_t channel;
    uint32_t streamType;  // 0 main, 1 sub
    uint32_t linkMode;  // transport protocol
    uint32_t playWindow;  // 0: the caller decodes the data itself
    uint32_t blocked;  // 1: the call returns once the device has answered
    uint8_t reserved1[37];
    uint8_t protocolType;
    uint8_t reserved2[220];
    uint16_t rtspTunnelPort;  // local end of a tunnel to the RTSP service, 0 none
} CORLINK_PREVIEWINFO;
static_assert(offsetof(CORLINK_PREVIEWINFO, protocolType) == 57, "layout");
static_assert(offsetof(CORLINK_PREVIEWINFO, rtspTunnelPort) == 278, "layout");
static_assert(sizeof(CORLINK_PREVIEWINFO) == 280, "layout");

#define CORLINK_LINKMODE_SUB_STREAM 0x80000000u  // in CORLINK_CLIENTINFO::linkMode

// What to play in CORLINK_ZeroStartPlay.
typedef struct tagCORLINK_CLIENTINFO {
    int32_t channel;  // zero-channel number
    uint32_t linkMode;  // transport protocol; the top bit asks for the sub stream
    uint32_t playWindow;  // 0: the caller decodes the data itself
    uint32_t multicastAddress;  // IPv4 group in network order, 0 none
} CORLINK_CLIENTINFO;
static_assert(sizeof(CORLINK_CLIENTINFO) == 16, "layout");

// A request that the device push a channel's stream (CORLINK_PreviewRequest).
typedef struct tagCORLINK_PREVIEW_REQUEST {
    uint8_t streamType;  // 0 main, 1 sub
    uint8_t linkMode;
    uint8_t reserved1[144];
    uint16_t dataPort;
    uint16_t audioPort;
    uint8_t transport;
    uint8_t multicast;
    uint8_t reserved2[8];
} CORLINK_PREVIEW_REQUEST;
static_assert(offsetof(CORLINK_PREVIEW_REQUEST, dataPort) == 146, "layout");
static_assert(offsetof(CORLINK_PREVIEW_REQUEST, audioPort) == 148, "layout");
static_assert(offsetof(CORLINK_PREVIEW_REQUEST, transport) == 150, "layout");
static_assert(sizeof(CORLINK_PREVIEW_REQUEST) == 160, "layout");

// The device's answer to a preview request.
typedef struct tagCORLINK_PREVIEWCALLBACKPARAM {
    uint32_t size;
    int32_t channel;
    uint8_t streamType;
    uint8_t linkMode;
    uint8_t reserved1[2];
    uint32_t status;  // 0: the device sends on the handle
    uint8_t reserved2[16];
} CORLINK_PREVIEWCALLBACKPARAM;
static_assert(sizeof(CORLINK_PREVIEWCALLBACKPARAM) == 32, "layout");

// Data types of a live handle's data callback.
#define CORLINK_DATA_HEADER 1  // the 40-byte stream header
#define CORLINK_DATA_STREAM 2  // one packet of stream data

// ------------------------------------------------- configuration commands
//
// Get and set commands of CORLINK_GetDVRConfig and CORLINK_SetDVRConfig.
// Blocks marked "size word" carry their size in their first 32 bits: the
// device fills it on a read; those marked "checked" refuse (17) a read
// whose buffer does not carry it, or a write whose word is not the size.

#define CORLINK_GET_DEVICECFG 100
#define CORLINK_SET_DEVICECFG 101
#define CORLINK_GET_TIMECFG 118
#define CORLINK_SET_TIMECFG 119
#define CORLINK_GET_ZONEANDDST 128
#define CORLINK_SET_ZONEANDDST 129
#define CORLINK_GET_FTPCFG 134
#define CORLINK_SET_FTPCFG 135
#define CORLINK_GET_NTPCFG 224
#define CORLINK_SET_NTPCFG 225
#define CORLINK_GET_NFSCFG 230
#define CORLINK_SET_NFSCFG 231
#define CORLINK_GET_AP_INFO_LIST 305
#define CORLINK_SET_WIFI_CFG 306  // size word checked
#define CORLINK_GET_WIFI_CFG 307
#define CORLINK_SET_WIFI_WORKMODE 308  // size word checked
#define CORLINK_GET_WIFI_WORKMODE 309
#define CORLINK_GET_NETCFG_V30 1000
#define CORLINK_SET_NETCFG_V30 1001
#define CORLINK_GET_PICCFG 1002
#define CORLINK_SET_PICCFG 1003
#define CORLINK_GET_RECORDCFG_V30 1004
#define CORLINK_SET_RECORDCFG_V30 1005  // size word checked
#define CORLINK_GET_USERCFG_V30 1006
#define CORLINK_SET_USERCFG_V30 1007
#define CORLINK_GET_DDNSCFG_V30 1010
#define CORLINK_SET_DDNSCFG_V30 1011
#define CORLINK_GET_EMAILCFG_V30 1012
#define CORLINK_SET_EMAILCFG_V30 1013  // size word checked
#define CORLINK_GET_ALARMINCFG 1024
#define CORLINK_SET_ALARMINCFG 1025
#define CORLINK_GET_ALARMOUTCFG_V30 1026
#define CORLINK_SET_ALARMOUTCFG_V30 1027
#define CORLINK_GET_VIDEOOUTCFG_V30 1028
#define CORLINK_GET_SHOWSTRING_V30 1030
#define CORLINK_SET_SHOWSTRING_V30 1031
#define CORLINK_GET_EXCEPTIONCFG_V30 1034
#define CORLINK_SET_EXCEPTIONCFG_V30 1035
#define CORLINK_GET_RS232CFG_V30 1036
#define CORLINK_SET_RS232CFG_V30 1037
#define CORLINK_GET_NET_DISKCFG 1038
#define CORLINK_SET_NET_DISKCFG 1039
#define CORLINK_GET_COMPRESSCFG 1040
#define CORLINK_SET_COMPRESSCFG 1041
#define CORLINK_GET_DECODERCFG_V30 1042
#define CORLINK_SET_DECODERCFG_V30 1043
#define CORLINK_GET_IPALARMINCFG 1050
#define CORLINK_GET_IPALARMOUTCFG 1052
#define CORLINK_GET_HDCFG 1054
#define CORLINK_SET_HDCFG 1055
#define CORLINK_GET_HDGROUP_CFG 1056
#define CORLINK_SET_HDGROUP_CFG 1057
#define CORLINK_GET_COMPRESSCFG_AUD 1058
#define CORLINK_SET_COMPRESSCFG_AUD 1059
#define CORLINK_GET_IPPARACFG_V31 1060
#define CORLINK_SET_IPPARACFG_V31 1061
#define CORLINK_GET_IPPARACFG_V40 1062
#define CORLINK_SET_IPPARACFG_V40 1063
#define CORLINK_GET_CCDPARAMCFG 1067  // size word checked
#define CORLINK_SET_CCDPARAMCFG 1068
#define CORLINK_GET_DEVICECFG_V40 1100
#define CORLINK_SET_DEVICECFG_V40 1101
#define CORLINK_GET_ZEROCHANCFG 1102
#define CORLINK_SET_ZEROCHANCFG 1103
#define CORLINK_GET_ZERO_PREVIEWCFG 1104
#define CORLINK_SET_ZERO_PREVIEWCFG 1105
#define CORLINK_SET_ZERO_ZOOM 1106
#define CORLINK_GET_ZERO_ZOOM 1107
#define CORLINK_GET_SNMPCFG_V30 1114
#define CORLINK_SET_SNMPCFG_V30 1115
#define CORLINK_GET_RAID_ADAPTER_INFO 1134  // size word checked
#define CORLINK_SET_RAID_ADAPTER_INFO 1135
#define CORLINK_GET_NETCFG_MULTI 1161
#define CORLINK_SET_NETCFG_MULTI 1162
#define CORLINK_GET_HOLIDAY_PARAM_CFG 1240
#define CORLINK_SET_HOLIDAY_PARAM_CFG 1241
#define CORLINK_GET_MOTION_HOLIDAY_HANDLE 1242
#define CORLINK_SET_MOTION_HOLIDAY_HANDLE 1243  // size word checked
#define CORLINK_GET_VILOST_HOLIDAY_HANDLE 1244
#define CORLINK_SET_VILOST_HOLIDAY_HANDLE 1245  // size word checked
#define CORLINK_GET_HIDE_HOLIDAY_HANDLE 1246
#define CORLINK_SET_HIDE_HOLIDAY_HANDLE 1247  // size word checked
#define CORLINK_GET_ALARMIN_HOLIDAY_HANDLE 1248
#define CORLINK_SET_ALARMIN_HOLIDAY_HANDLE 1249
#define CORLINK_GET_ALARMOUT_HOLIDAY_HANDLE 1250
#define CORLINK_SET_ALARMOUT_HOLIDAY_HANDLE 1251
#define CORLINK_GET_HOLIDAY_RECORD 1252
#define CORLINK_SET_HOLIDAY_RECORD 1253  // size word checked
#define CORLINK_GET_NETWORK_BONDING 1254
#define CORLINK_SET_NETWORK_BONDING 1255
#define CORLINK_GET_DISK_QUOTA_CFG 1278
#define CORLINK_SET_DISK_QUOTA_CFG 1279
#define CORLINK_GET_JPEG_CAPTURE_CFG 1280
#define CORLINK_SET_JPEG_CAPTURE_CFG 1281  // size word checked
#define CORLINK_GET_SCHED_CAPTURECFG 1282
#define CORLINK_SET_SCHED_CAPTURECFG 1283  // size word checked
#define CORLINK_GET_VIDEO_INPUT_EFFECT 1286
#define CORLINK_SET_VIDEO_INPUT_EFFECT 1287
#define CORLINK_GET_AUDIO_INPUT 3201
#define CORLINK_SET_AUDIO_INPUT 3202
#define CORLINK_GET_IPC_AUX_ALARMCFG 3209
#define CORLINK_SET_IPC_AUX_ALARMCFG 3210
#define CORLINK_GET_WPS_CFG 3218
#define CORLINK_SET_WPS_CFG 3219
#define CORLINK_GET_DEVICE_PIN 3221
#define CORLINK_GET_DISK_RAID_INFO 6001  // size word checked
#define CORLINK_SET_DISK_RAID_INFO 6002
#define CORLINK_GET_IPC_SYNCHRONOUS 6005
#define CORLINK_SET_IPC_SYNCHRONOUS 6006
#define CORLINK_SET_IPC_PASSWD 6008
#define CORLINK_GET_NET_USING_INFO 6009
#define CORLINK_SET_IPC_NETCFG 6012
#define CORLINK_GET_SECOND_FTPCFG 6103
#define CORLINK_SET_SECOND_FTPCFG 6104
#define CORLINK_GET_DRAWFRAME_DISK_QUOTA 6109
#define CORLINK_SET_DRAWFRAME_DISK_QUOTA 6110
#define CORLINK_GET_NAT_CFG 6111
#define CORLINK_SET_NAT_CFG 6112
#define CORLINK_GET_POE_CFG 6114
#define CORLINK_SET_POE_CFG 6115
#define CORLINK_GET_CUSTOM_PRO_CFG 6116  // channel: protocol slot 1-16
#define CORLINK_SET_CUSTOM_PRO_CFG 6117
#define CORLINK_GET_STREAM_CABAC 6118
#define CORLINK_SET_STREAM_CABAC 6119  // size word checked
#define CORLINK_GET_ESATA_MINISAS_USAGE 6120
#define CORLINK_SET_ESATA_MINISAS_USAGE 6121
#define CORLINK_GET_POE_CHANNEL_ADD_MODE 6124
#define CORLINK_SET_POE_CHANNEL_ADD_MODE 6125
#define CORLINK_GET_ACCESS_CAMERA_INFO 6201  // size word checked
#define CORLINK_GET_MENU_OUTPUT_MODE 155649
#define CORLINK_SET_MENU_OUTPUT_MODE 155650

// Commands of CORLINK_RemoteControl.
#define CORLINK_REMOTE_DEL_INVALID_DISK 6107  // tagCORLINK_INVALID_DISK_PARAM
#define CORLINK_REMOTE_WPS_CONNECT 3220  // tagCORLINK_WPS_CONNECT_PARAM_
#define CORLINK_REMOTE_UPDATE_PIN 3223  // no record (null, 0)
#define CORLINK_REMOTE_ARM 3205  // tagCORLINK_REMOTECONTROL_ALARM_PARAM, size word checked
#define CORLINK_REMOTE_DISARM 3206  // likewise
#define CORLINK_REMOTE_STUDY 3207  // tagCORLINK_REMOTECONTROL_STUDY_PARAM, size word checked
#define CORLINK_REMOTE_WIRELESS_STUDY 3208  // tagCORLINK_WIRELESS_ALARM_STUDY_PARAM, size word checked
#define CORLINK_REMOTE_VIDEO_EFFECT 6106  // tagCORLINK_VIDEOPARA_V40

// Command of CORLINK_GetDeviceConfig.
#define CORLINK_GET_DEFAULT_VIDEO_EFFECT 6105  // condition tagCORLINK_DEFAULT_VIDEO_COND, answer tagCORLINK_VIDEO_EFFECT

// Capability numbers besides the XML documents' own.
#define CORLINK_ABILITY_COMPRESSION 1024  // tagCORLINK_COMPRESSIONCFG_ABILITY
#define CORLINK_ABILITY_COMPRESSION_LIMIT 1025  // input tagCORLINK_COMPRESSION_LIMIT
#define CORLINK_ABILITY_AV_COMPRESSION 3  // the device-wide compression document
#define CORLINK_ABILITY_AV_COMPRESSION_CHANNEL 8  // the same for one channel (request document)

#define CORLINK_ABILITY_PICTURE 1026

// ---------------------------------------------------------- error numbers
//
//  0 no error                    13 no rights for this operation
//  1 wrong user name or password 17 parameter error
//  2 no rights                   23 the device does not support it
//  3 SDK not initialised         29 the device operation failed (also: the
//  4 no such channel, or it is      resolution server does not know the device)
//    disabled                    34 cannot create the file
//  7 cannot connect (no device   43 buffer of the wrong size
//    there, off line, broken,    47 no such login (user id)
//    slower than the connect     83 the IP channel is not connected
//    time)
// 12 no such play handle (stopped, or of the other kind)
//
// CORLINK_GetErrorMsg gives the text of these and of the device's other
// numbers (a test may make a login fail with any of them).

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

// ---------------------------------------------------------- alarm messages

#define CORLINK_COMMAND_ALARM_V30 0x4000  // an alarm in CORLINK_ALARMINFO_V30
#define CORLINK_COMMAND_ALARM 0x1100      // an alarm in CORLINK_ALARMINFO

// Who sent a message. Only the serial number is meant to be read.
typedef struct {
    int32_t userId;       // the login whose alarm channel carried it
    uint32_t reserved0[2];
    char serialNumber[48];  // zero padded; all 48 bytes may be used
    char deviceName[64];
    char address[64];
    uint8_t reserved1[184];
} CORLINK_ALARMER;
static_assert(sizeof(CORLINK_ALARMER) == 372, "layout");
static_assert(offsetof(CORLINK_ALARMER, serialNumber) == 12, "layout");

// Byte i of the channel arrays stands for channel (first channel + i), byte i
// of the disks for disk i + 1; 1 means concerned.
typedef struct {
    uint32_t alarmType;
    uint32_t alarmInput;  // from 0
    uint8_t alarmOutputs[96];
    uint8_t inputChannels[64];  // the channels linked to the alarm input
    uint8_t channels[64];       // the channels that raised it
    uint8_t disks[33];
    uint8_t reserved[3];
} CORLINK_ALARMINFO_V30;
static_assert(sizeof(CORLINK_ALARMINFO_V30) == 268, "layout");
static_assert(offsetof(CORLINK_ALARMINFO_V30, alarmInput) == 4, "layout");
static_assert(offsetof(CORLINK_ALARMINFO_V30, inputChannels) == 104, "layout");
static_assert(offsetof(CORLINK_ALARMINFO_V30, channels) == 168, "layout");
static_assert(offsetof(CORLINK_ALARMINFO_V30, disks) == 232, "layout");

// The older form: one word per channel or disk.
typedef struct {
    uint32_t alarmType;
    uint32_t alarmInput;
    uint32_t alarmOutputs[4];
    uint32_t inputChannels[16];
    uint32_t channels[16];
    uint32_t disks[16];
} CORLINK_ALARMINFO;
static_assert(sizeof(CORLINK_ALARMINFO) == 216, "layout");
static_assert(offsetof(CORLINK_ALARMINFO, inputChannels) == 24, "layout");
static_assert(offsetof(CORLINK_ALARMINFO, channels) == 88, "layout");
static_assert(offsetof(CORLINK_ALARMINFO, disks) == 152, "layout");

// Messages of armed devices, on the SDK's threads; the bytes are the SDK's
// until the call returns.
typedef void (*CORLINK_MSGCALLBACK_V30)(int32_t command, CORLINK_ALARMER* alarmer, char* alarmInfo,
                                        uint32_t length, void* user);

// ---------------------------------------------------- live-view callbacks

// Stream data of a live handle on the handle's own thread: the header
// (CORLINK_DATA_HEADER) first and after each change, then one packet a call.
// The data are the SDK's until the call returns.
typedef void (*CORLINK_REALDATA_CALLBACK)(int handle, unsigned int dataType, unsigned char* data,
                                          unsigned int length, void* user);
// The device's answer to a preview request, on an SDK thread: 0 takes the
// handle (its data flow once a data callback is set), -1 refuses it.
typedef int (*CORLINK_PREVIEW_RESPONSE_CALLBACK)(int userID, int handle, CORLINK_PREVIEWCALLBACKPARAM* param,
                                                 void* user);

// ----------------------------------------------------------------- calls
//
// Calls answer non-zero (or a handle of 0 and above) on success; on
// failure the number is in CORLINK_GetLastError on the calling thread.

// Init loads the simulated world when none is loaded yet; a world file that
// cannot be read or parsed fails it with 17, its text naming file and line.
// Cleanup ends every login.
CORLINK_API int CORLINK_Init(void);
CORLINK_API int CORLINK_Cleanup(void);
CORLINK_API int CORLINK_SetLogToFile(int level, const char* directory, int autoDelete);
// A device slower than the connect time fails a login with 7.
CORLINK_API int CORLINK_SetConnectTime(uint32_t waitMilliseconds, uint32_t tries);
// One process-wide exception callback, called on the SDK's threads; setting
// it waits until no call of the one it replaces runs (unless set from
// such a call).
CORLINK_API int CORLINK_SetExceptionCallBack_V30(uint32_t message, void* window,
                                                 CORLINK_EXCEPTION_CALLBACK callback, void* user);

// One process-wide keyboard message callback (null takes it away); setting
// it waits until no call of the one it replaces runs (unless set from such a
// call). Needs no initialisation: the keyboard is not a device login.
CORLINK_API int CORLINK_SetKeyboardMessageCallBack(CORLINK_MESSAGE_CALLBACK callback, void* user);

// A user id of 0 or above on success, -1 on failure.
CORLINK_API int32_t CORLINK_Login_V30(const char* address, uint16_t port, const char* userName,
                                      const char* password, CORLINK_DEVICEINFO_V30* info);
// Returns when no callback of the login can run any more.
CORLINK_API int CORLINK_Logout_V30(int32_t userId);

// One process-wide message callback for every alarm channel; null stops the
// calls. Setting it returns when no call of the one it replaces runs (unless
// set from such a call).
CORLINK_API int CORLINK_SetDVRMessageCallBack_V30(CORLINK_MSGCALLBACK_V30 callback, void* user);
// Arms the login's device: its alarms come through the message callback from
// a thread of the channel's own. A handle of 0 and above, -1 on failure.
CORLINK_API int32_t CORLINK_SetupAlarmChan_V30(int32_t userId);
// Returns when no message of the channel can be delivered any more; a logout
// closes the login's channels the same way.
CORLINK_API int CORLINK_CloseAlarmChan_V30(int32_t alarmHandle);

// The last error of the calling thread and its text. For the thread's last
// error the text may say more (a faulty world file names its line); it stays
// valid until the thread's next failing call.
CORLINK_API uint32_t CORLINK_GetLastError(void);
CORLINK_API const char* CORLINK_GetErrorMsg(uint32_t errorNumber);

// Asks an address-resolution server for a device by name (when nameLength
// is not 0) or else by serial; address receives 65 bytes of text.
CORLINK_API int CORLINK_GetDVRIPByResolveSvr(const char* serverAddress, uint16_t serverPort,
                                             const char* deviceName, uint16_t nameLength,
                                             const char* serial, uint16_t serialLength, char* address);
CORLINK_API int CORLINK_GetDVRIPByResolveSvr_EX(const char* serverAddress, uint16_t serverPort,
                                                const char* deviceName, uint16_t nameLength,
                                                const char* serial, uint16_t serialLength,
                                                char* address, uint32_t* port);

// Configuration blocks by command number; size must be the block's size
// (else 43). A block whose first word is a size word gets it filled. The
// returned size, when asked for, receives the bytes written.
CORLINK_API int CORLINK_GetDVRConfig(int32_t userId, uint32_t command, int32_t channel, void* block,
                                     uint32_t size, uint32_t* returned);
CORLINK_API int CORLINK_SetDVRConfig(int32_t userId, uint32_t command, int32_t channel, const void* block,
                                     uint32_t size);
CORLINK_API int CORLINK_GetDVRWorkState_V30(int32_t userId, CORLINK_WORKSTATE_V30* state);

// Network flow test: the device measures the load of one interface and
// reports it through the callback, on a thread of the test's own, until
// stopped. Stop returns only when no callback of the test can run any more.
#define CORLINK_FLOW_BONDED_INTERFACE INT32_MIN
typedef struct {
    uint32_t size;  // 0
    int32_t interfaceIndex;  // 0 first, 1 second, CORLINK_FLOW_BONDED_INTERFACE the bonded one
    uint32_t interval;  // tenths of a second between reports (10)
    uint8_t reserved[8];
} CORLINK_FLOW_TEST_PARAM;
static_assert(sizeof(CORLINK_FLOW_TEST_PARAM) == 20, "layout");
typedef struct {
    uint32_t size;
    uint32_t sendRate;  // kbps
    uint32_t receiveRate;  // kbps
    uint8_t reserved[20];
} CORLINK_DEVICE_FLOW_RECORD;
static_assert(offsetof(CORLINK_DEVICE_FLOW_RECORD, sendRate) == 4, "layout");
static_assert(offsetof(CORLINK_DEVICE_FLOW_RECORD, receiveRate) == 8, "layout");
typedef void (*CORLINK_FLOWTEST_CALLBACK)(int32_t flowHandle, CORLINK_DEVICE_FLOW_RECORD* record, void* user);
// The test's handle, -1 on failure.
CORLINK_API int32_t CORLINK_StartNetworkFlowTest(int32_t userId, const CORLINK_FLOW_TEST_PARAM* param,
                                                 CORLINK_FLOWTEST_CALLBACK callback, void* user);
CORLINK_API int CORLINK_StopNetworkFlowTest(int32_t flowHandle);

// A long configuration write reports on a thread of the SDK: status 3 while
// it runs, then 1 when written or 2 when failed.
typedef void (*CORLINK_LONGCFG_CALLBACK)(int32_t type, uint32_t status, void* user);
// Writes the camera attached to a channel (the 6201 block); returns a handle
// at once, -1 when it cannot start.
CORLINK_API int32_t CORLINK_SetAccessCameraInfo(int32_t userId, int32_t channel,
                                                const CORLINK_ACCESS_CAMERA_INFO* record,
                                                CORLINK_LONGCFG_CALLBACK callback, void* user);
// No callback of the handle runs after this returns.
CORLINK_API int CORLINK_CloseLongCfgHandle(int32_t handle);
// Actions of a device by command; record may be null with length 0 where the
// command takes none, else length must be the record's size (43).
CORLINK_API int CORLINK_RemoteControl(int32_t userId, uint32_t command, void* record, uint32_t length);
// Fixed records read and written by calls of their own; list reads need the
// size word in the caller's record (17).
CORLINK_API int CORLINK_GetRtspConfig(int32_t userId, uint32_t command, void* block, uint32_t size);
CORLINK_API int CORLINK_SetRtspConfig(int32_t userId, uint32_t command, const void* block, uint32_t size);
CORLINK_API int CORLINK_GetIPCProtoList(int32_t userId, CORLINK_IPC_PROTO_LIST* list);
CORLINK_API int CORLINK_GetArrayList(int32_t userId, CORLINK_ARRAY_LIST* list);
CORLINK_API int CORLINK_GetVDList(int32_t userId, CORLINK_VD_LIST* list);
CORLINK_API int CORLINK_GetPDList(int32_t userId, CORLINK_PHY_DISK_LIST* list);
// Array ids 0 to 15 (4 for another).
CORLINK_API int CORLINK_GetArraySpaceAlloc(int32_t userId, uint32_t arrayId, CORLINK_ARRAY_SPACE_ALLOC_INFO* info);
// RAID work the device does in the background: a rescan of its disks and
// the safe unplug of an array report states to the callback on the
// login's delivery thread (3 running, then 1 done, 2 failed, 4 not
// supported; an unplug 4 for no such array and 5 not supported). Nonzero
// when started; 36 while one of its kind runs on the device.
typedef void (*CORLINK_RAID_STATE_CALLBACK)(int32_t userId, uint32_t state, void* user);
CORLINK_API int CORLINK_ScanRaidStart(int32_t userId, CORLINK_RAID_STATE_CALLBACK callback, void* user);
CORLINK_API int CORLINK_RaidPullDiskStart(int32_t userId, uint32_t arrayId, CORLINK_RAID_STATE_CALLBACK callback,
                                          void* user);
// Array and virtual disk operations; nonzero on success (17 for no such
// array, virtual disk or disk, or a change the disk does not allow).
CORLINK_API int CORLINK_SetSpareDisk(int32_t userId, const CORLINK_SPARE_DISK_PARAM* spare);
CORLINK_API int CORLINK_DelArray(int32_t userId, uint32_t arrayId);
CORLINK_API int CORLINK_DelVD(int32_t userId, uint32_t vdId);
CORLINK_API int CORLINK_RepairVD(int32_t userId, uint32_t vdId);
// The array of the record's id rebuilt onto the record's first disk, a free
// one, which joins it; the array's background activity tells how far.
CORLINK_API int CORLINK_RebuildArray(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array);
// The record's free disks join the array of its id, which migrates (its
// background activity 32).
CORLINK_API int CORLINK_MigrateArray(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array);
// What an array of the record's level and free disks would hold, in
// kilobytes (17 for a level the adapter lacks or too few disks), and that
// array made, its id the lowest free one.
CORLINK_API int CORLINK_CalcArraySize(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array, uint64_t* size);
CORLINK_API int CORLINK_CreateArray(int32_t userId, const CORLINK_OPERATE_ARRAY_PARAM* array);
// A virtual disk in the array's free slot, at most its size, whole GB.
CORLINK_API int CORLINK_CreateVD(int32_t userId, const CORLINK_CREATE_VD_PARAM* vd);
// The device builds an array by itself from its free disks, named by the
// 128-byte name: a job handle, -1 when refused. Each poll gives the job's
// progress, 0 to 99, then its end (100 done, 400 ended abnormally, others
// failed); false when the device did not answer.
CORLINK_API int32_t CORLINK_RaidFastConfig(int32_t userId, const char* name);
CORLINK_API int CORLINK_FastConfigProcess(int32_t handle, uint32_t* value);
CORLINK_API int CORLINK_CloseFastConfig(int32_t handle);
// The RAID adapter's firmware, sent as a firmware upgrade is: the handle
// answers the upgrade state, progress and close calls.
CORLINK_API int32_t CORLINK_AdapterUpgrade(int32_t userId, const char* path);
CORLINK_API int CORLINK_GetUpnpNatState(int32_t userId, CORLINK_UPNP_NAT_STATE* state);
CORLINK_API int CORLINK_GetAtmProtocol(int32_t userId, CORLINK_ATM_PROTOCOL* protocols);
CORLINK_API int CORLINK_GetAtmFrameFormat_V30(int32_t userId, int32_t atmId, CORLINK_ATM_FRAMEFORMAT_V30* format);
CORLINK_API int CORLINK_SetAtmFrameFormat_V30(int32_t userId, int32_t atmId,
                                              const CORLINK_ATM_FRAMEFORMAT_V30* format);
CORLINK_API int CORLINK_GetScaleCFG_V30(int32_t userId, CORLINK_SCALECFG* scale);
CORLINK_API int CORLINK_SetScaleCFG_V30(int32_t userId, const CORLINK_SCALECFG* scale);
// The device restarts (its logins stay usable here); a restore puts every
// setting back to the device's defaults.
// One conditional read (command 6105): status receives the device's own
// status value (0 done).
CORLINK_API int CORLINK_GetDeviceConfig(int32_t userId, uint32_t command, uint32_t count, const void* condition,
                                        uint32_t conditionSize, uint32_t* status, void* answer, uint32_t answerSize);
// The four picture values of a channel (each 1 to 10, else 17).
CORLINK_API int CORLINK_GetVideoEffect(int32_t userId, int32_t channel, uint32_t* brightness, uint32_t* contrast,
                                       uint32_t* saturation, uint32_t* hue);
CORLINK_API int CORLINK_SetVideoEffect(int32_t userId, int32_t channel, uint32_t brightness, uint32_t contrast,
                                       uint32_t saturation, uint32_t hue);
// The player-side picture values of a play handle, kept per handle.
CORLINK_API int CORLINK_ClientGetVideoEffect(int32_t handle, uint32_t* brightness, uint32_t* contrast,
                                             uint32_t* saturation, uint32_t* hue);
CORLINK_API int CORLINK_ClientSetVideoEffect(int32_t handle, uint32_t brightness, uint32_t contrast,
                                             uint32_t saturation, uint32_t hue);
// PTZ protocols of the device, and of one of its video channels (4 for a
// negative or unknown channel).
CORLINK_API int CORLINK_GetPTZProtocol(int32_t userId, CORLINK_PTZCFG* protocols);
CORLINK_API int CORLINK_GetPTZProtocol_Ex(int32_t userId, int32_t channel, CORLINK_PTZCFG* protocols);
CORLINK_API int CORLINK_RebootDVR(int32_t userId);
CORLINK_API int CORLINK_RestoreConfig(int32_t userId);
// The device's configuration to a local file and back; path is in the
// device codec. A file the device did not write, or of another device type,
// is refused with 17 and nothing applied. Nonzero on success.
CORLINK_API int CORLINK_GetConfigFile(int32_t userId, const char* path);
CORLINK_API int CORLINK_SetConfigFile(int32_t userId, const char* path);
// A firmware file (path in the device codec) sent to the device in the
// background: the upgrade handle, -1 on failure (35: the file cannot be
// read). The state: 1 done, 2 still sending, 3 failed, 4 the device did not
// answer, 5 the file's language does not match; -1 for a handle that is not
// open. The progress is in percent. The caller closes the handle.
CORLINK_API int32_t CORLINK_Upgrade(int32_t userId, const char* path);
CORLINK_API int CORLINK_GetUpgradeState(int32_t handle);
CORLINK_API int CORLINK_GetUpgradeProgress(int32_t handle);
CORLINK_API int CORLINK_CloseUpgradeHandle(int32_t handle);
// Backups onto a recorder's own backup disks. The list fails with 17 for a
// null list. A backup runs in the background: a handle of 0 and above, -1
// on failure (17 a record of the wrong size, 506 no such backup disk, 503
// not enough space, 510 nothing to back up). The progress call writes the
// state: 0 to 99 the percent done, 100 finished, 101 and 400 and above
// failed; it fails (false) when the device does not answer. Stopping ends
// the backup and releases its handle.
#define CORLINK_BACKUP_LOG 5
// Formatting one disk (its number) in the background: the format handle,
// -1 on failure (17 no such disk). The progress call fills the disk, its
// percent and the state (0 formatting, 1 done, 2 failed); false when the
// device does not answer. The caller closes the handle.
CORLINK_API int32_t CORLINK_FormatDisk(int32_t userId, int32_t disk);
CORLINK_API int CORLINK_GetFormatProgress(int32_t handle, int32_t* currentDisk, int32_t* progress, int32_t* state);
CORLINK_API int CORLINK_CloseFormatHandle(int32_t handle);
CORLINK_API int CORLINK_GetDiskList(int32_t userId, CORLINK_DISKLIST* list);
CORLINK_API int32_t CORLINK_Backup(int32_t userId, uint32_t command, const void* record, uint32_t size);
CORLINK_API int CORLINK_GetBackupProgress(int32_t handle, int32_t* state);
CORLINK_API int CORLINK_StopBackup(int32_t handle);
// A file sent to the device in the background (type 1: a certificate,
// the request saying which): the upload handle, -1 on failure (35: the
// file cannot be read; path in the locale codec). The state: 1 done, 2
// still sending, 3 failed, 4 the device did not answer; -1 for a handle
// that is not open; progress in percent. The caller closes the handle.
typedef struct tagCORLINK_UPLOAD_REQUEST {
    uint32_t size;
    uint16_t reserved1;
    uint16_t kind;  // 0 CA certificate, 1 user certificate, 2 private key
    uint8_t reserved2[36];
} CORLINK_UPLOAD_REQUEST;
static_assert(sizeof(CORLINK_UPLOAD_REQUEST) == 44, "layout");
#define CORLINK_UPLOAD_CERTIFICATE 1
CORLINK_API int32_t CORLINK_UploadFile(int32_t userId, uint32_t type, const void* request, uint32_t requestSize,
                                       const char* path);
CORLINK_API int CORLINK_GetUploadState(int32_t handle, uint32_t* progress);
CORLINK_API int CORLINK_UploadClose(int32_t handle);
// A test mail with the e-mail record the device holds: a handle, -1 when it
// did not start. A poll sets the state (0 sending, 100 sent, 400 network
// exception, 500 failed) and is false when the device did not answer. The
// caller stops the test, which closes the handle.
CORLINK_API int32_t CORLINK_StartEmailTest(int32_t userId);
CORLINK_API int CORLINK_GetEmailTestProgress(int32_t handle, uint32_t* state);
CORLINK_API int CORLINK_StopEmailTest(int32_t handle);
// Binary capability blocks (1026) or XML capability documents by number.
// A document longer than the buffer fails with 43; one that fills it
// exactly is written without a terminator. A request of the wrong shape
// (abilities 1, 2, 3, 5 and 7 take none: null and 0) fails with 17.
CORLINK_API int CORLINK_GetDeviceAbility(int32_t userId, uint32_t ability, const void* input,
                                         uint32_t inputSize, void* output, uint32_t outputSize);
CORLINK_API int CORLINK_CaptureJPEGPicture(int32_t userId, int32_t channel, CORLINK_JPEGPARA* para,
                                           const char* path);

// Live view. A play handle of 0 and above, -1 on failure. Each handle
// delivers 25 frames a second of device time from a thread of its own; a
// stop (or the logout) returns only when no callback of the handle can run.
// A broken connection stops the flow; the handle is still stopped as usual.
CORLINK_API int32_t CORLINK_RealPlay_V40(int32_t userId, const CORLINK_PREVIEWINFO* info,
                                         CORLINK_REALDATA_CALLBACK callback, void* user);
CORLINK_API int32_t CORLINK_ZeroStartPlay(int32_t userId, const CORLINK_CLIENTINFO* info,
                                          CORLINK_REALDATA_CALLBACK callback, void* user, int32_t blocked);
CORLINK_API int CORLINK_StopRealPlay(int32_t handle);
CORLINK_API int CORLINK_ZeroStopPlay(int32_t handle);
// Replaces the data callback of a play handle (null: the data are dropped);
// waits until no call of the old one runs (unless set from such a call).
CORLINK_API int CORLINK_SetRealDataCallBack(int32_t handle, CORLINK_REALDATA_CALLBACK callback, void* user);
// Asks the device to push a channel's stream; its answer comes through the
// preview-response callback with a play handle that CORLINK_StopRealPlay ends.
CORLINK_API int CORLINK_PreviewRequest(int32_t userId, int32_t channel, const CORLINK_PREVIEW_REQUEST* request,
                                       uint32_t reserved);
// One process-wide callback (null takes it away); setting it waits until no
// call of the one it replaces runs (unless set from such a call). Needs no
// initialisation.
CORLINK_API int CORLINK_SetPreviewResponseCallBack(CORLINK_PREVIEW_RESPONSE_CALLBACK callback, void* user);
// The next frame of the channel's main stream, sub stream or zero channel
// is a key frame, on every handle that plays it.
CORLINK_API int CORLINK_MakeKeyFrame(int32_t userId, int32_t channel);
CORLINK_API int CORLINK_MakeKeyFrameSub(int32_t userId, int32_t channel);
CORLINK_API int CORLINK_ZeroMakeKeyFrame(int32_t userId, int32_t channel);

// Standard Base64 with "=" padding. Encrypt writes the text and its
// terminator into output (room for ((length + 2) / 3) * 4 + 1 bytes) and
// returns the text's length. Decrypt reads `length` characters (a multiple
// of 4), writes the bytes into output and returns their count, -1 for
// text that is not Base64.
CORLINK_API int Encrypt_Base64(const unsigned char* input, int length, char* output);
CORLINK_API int Decrypt_Base64(const char* input, unsigned char* output, int length);

}  // extern "C"

// ------------------------------------------------------------------ voice
//
// Voice talk with one device login and voice broadcast of the computer's
// microphone to several devices. No audio device is needed: the simulated
// devices take and give no sound.

extern "C" {

// Sound from the device; flag 1: as it came from the device.
typedef void (*CORLINK_VOICE_DATA_CALLBACK)(int32_t voiceHandle, char* data, uint32_t size, uint8_t flag,
                                            void* user);
// Sound captured for a broadcast.
typedef void (*CORLINK_AUDIO_CAPTURE_CALLBACK)(char* data, uint32_t size, void* user);

// A voice handle of 0 and above, -1 on failure (31 when the device talks
// already; a talk that breaks is reported as exception 0x8001 of the login).
CORLINK_API int32_t CORLINK_StartVoiceCom_V30(int32_t userId, uint32_t voiceChannel, int callbackData,
                                              CORLINK_VOICE_DATA_CALLBACK callback, void* user);
CORLINK_API int CORLINK_StopVoiceCom(int32_t voiceHandle);
// The capture that a broadcast sends; a second start succeeds too.
CORLINK_API int CORLINK_ClientAudioStart_V30(CORLINK_AUDIO_CAPTURE_CALLBACK callback, void* user);
CORLINK_API int CORLINK_ClientAudioStop(void);
// A member handle of 0 and above, -1 on failure (12 while no capture runs).
CORLINK_API int32_t CORLINK_AddDVR_V30(int32_t userId, uint32_t voiceChannel);
// 0 on success, -1 for an unknown member.
CORLINK_API int CORLINK_DelDVR_V30(int32_t memberHandle);

}  // extern "C"

// -------------------------------------------------------------- playback
//
// Recorded video of a channel by time span or file name: the frames the
// device recorded in the span, in time order, gaps skipped. Data flow only
// once a data callback is set and the flow is started (control command 1):
// the 40-byte header first, then one packet a call, as fast as the calls
// return or at the transfer speed set (command 24). A stop (or the logout)
// returns only when no callback of the handle can run.

extern "C" {

// What a PC recorder is asked to play (CORLINK_PlayBackByTime_LOCREC): the
// channel of the device whose recordings it holds, by its address and port
// or its serial number.
typedef struct tagCORLINK_PLAYCOND_LOCREC {
    uint32_t size;  // 320
    char address[144];  // the source device's address, not necessarily terminated
    uint16_t port;
    uint8_t reserved1[66];
    char serialNumber[48];  // not necessarily terminated
    int32_t channel;  // the channel number on the source device
    CORLINK_TIME start;
    CORLINK_TIME stop;
    uint8_t reserved2[4];
} CORLINK_PLAYCOND_LOCREC;
static_assert(offsetof(CORLINK_PLAYCOND_LOCREC, port) == 148, "layout");
static_assert(offsetof(CORLINK_PLAYCOND_LOCREC, serialNumber) == 216, "layout");
static_assert(offsetof(CORLINK_PLAYCOND_LOCREC, channel) == 264, "layout");
static_assert(offsetof(CORLINK_PLAYCOND_LOCREC, start) == 268, "layout");
static_assert(offsetof(CORLINK_PLAYCOND_LOCREC, stop) == 292, "layout");
static_assert(sizeof(CORLINK_PLAYCOND_LOCREC) == 320, "layout");

// Control commands of CORLINK_PlayBackControl and CORLINK_PlayBackControl_V40.
#define CORLINK_PLAYSTART 1  // start the flow
#define CORLINK_PLAYGETPOS 13  // output: the delivered share, 0-100, as 4 bytes
#define CORLINK_PLAYSETSPEED 24  // input: the transfer speed in kbit/s, 4 bytes; 0: as fast as taken

// Stream data of a playback handle on the handle's own thread: the header
// (CORLINK_DATA_HEADER) first, then one packet a call (CORLINK_DATA_STREAM).
// The data are the SDK's until the call returns.
typedef void (*CORLINK_PLAYDATA_CALLBACK)(int32_t handle, uint32_t dataType, uint8_t* data, uint32_t length,
                                          uint32_t user);

// A playback handle of 0 and above, -1 on failure (33 when nothing is
// recorded in the span, 32 for a time that is no time). The span is from
// start up to but excluding stop; window is accepted and not used.
CORLINK_API int32_t CORLINK_PlayBackByTime(int32_t userId, int32_t channel, const CORLINK_TIME* start,
                                           const CORLINK_TIME* stop, void* window);
CORLINK_API int32_t CORLINK_PlayBackByTime_LOCREC(int32_t userId, const CORLINK_PLAYCOND_LOCREC* condition);
// The whole file of that name (33 when the device has none).
CORLINK_API int32_t CORLINK_PlayBackByName(int32_t userId, const char* fileName, void* window);
// Replaces the data callback (null: the data wait); waits until no call of
// the old one runs (unless set from such a call).
CORLINK_API int CORLINK_SetPlayDataCallBack(int32_t handle, CORLINK_PLAYDATA_CALLBACK callback, uint32_t user);
// Command 1 starts the flow; input and output are not used by it.
CORLINK_API int CORLINK_PlayBackControl(int32_t handle, uint32_t command, uint32_t input, uint32_t* output);
// Commands 13 and 24; a playback whose connection broke refuses them (9).
CORLINK_API int CORLINK_PlayBackControl_V40(int32_t handle, uint32_t command, const void* input,
                                            uint32_t inputLength, void* output, uint32_t* outputLength);
CORLINK_API int CORLINK_StopPlayBack(int32_t handle);

}  // extern "C"

extern "C" {

// --------------------------------------------------------------- searches
//
// Searches of one shape: an open call gives a search handle (-1 on
// failure), the matching next call answers one of the codes below and
// writes an entry for CORLINK_FILE_SUCCESS, the matching close call ends the
// search. A device gives at most CORLINK_SEARCH_PAGE entries per open; a
// caller that got that many searches again from the last entry's time.
// Times are local calendar fields; a record's unused bytes are zero.

#define CORLINK_FILE_SUCCESS 1000  // an entry was written
#define CORLINK_FILE_NOFIND 1001  // the search found nothing at all
#define CORLINK_ISFINDING 1002  // the device is still searching: ask again
#define CORLINK_NOMOREFILE 1003  // every entry was given
#define CORLINK_FILE_EXCEPTION 1004  // the search failed: see CORLINK_GetLastError
#define CORLINK_SEARCH_PAGE 4000

#define CORLINK_ANY_RECORD_TYPE 255  // record type: every type
#define CORLINK_ANY_LOCK_STATE 255  // lock filter: locked and unlocked files (0 unlocked, 1 locked)

// Record files of a channel (CORLINK_FindFile_V30). Record types 0-7, or
// 0-9 by card number; the card number selects the files whose card number
// begins with it.
typedef struct tagCORLINK_FILECOND {
    int32_t channel;
    uint32_t fileType;
    uint32_t lockState;
    uint32_t useCardNumber;  // 1: search by cardNumber
    char cardNumber[32];
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
} CORLINK_FILECOND;
static_assert(offsetof(CORLINK_FILECOND, cardNumber) == 16, "layout");
static_assert(offsetof(CORLINK_FILECOND, startTime) == 48, "layout");
static_assert(offsetof(CORLINK_FILECOND, stopTime) == 72, "layout");
static_assert(sizeof(CORLINK_FILECOND) == 96, "layout");

// Record files that a PC recorder keeps of another device's channel
// (CORLINK_FindFile_LOCREC): the source device by its serial, or by its
// address and port.
typedef struct tagCORLINK_FIND_FILE_LOCREC {
    uint32_t size;  // 368
    char deviceAddress[16];
    uint8_t reserved1[128];
    uint16_t port;
    uint8_t reserved2[66];
    char serialNumber[48];
    int32_t channel;  // on the source device
    uint32_t fileType;
    uint32_t lockState;
    uint32_t useCardNumber;
    char cardNumber[40];
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
} CORLINK_FIND_FILE_LOCREC;
static_assert(offsetof(CORLINK_FIND_FILE_LOCREC, port) == 148, "layout");
static_assert(offsetof(CORLINK_FIND_FILE_LOCREC, serialNumber) == 216, "layout");
static_assert(offsetof(CORLINK_FIND_FILE_LOCREC, channel) == 264, "layout");
static_assert(offsetof(CORLINK_FIND_FILE_LOCREC, cardNumber) == 280, "layout");
static_assert(offsetof(CORLINK_FIND_FILE_LOCREC, startTime) == 320, "layout");
static_assert(offsetof(CORLINK_FIND_FILE_LOCREC, stopTime) == 344, "layout");
static_assert(sizeof(CORLINK_FIND_FILE_LOCREC) == 368, "layout");

// A found record file (CORLINK_FindNextFile_V30).
typedef struct tagCORLINK_FINDDATA_V30 {
    char fileName[100];  // not necessarily terminated
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    uint32_t fileSize;
    char cardNumber[32];  // empty unless the device records by card number
    uint8_t locked;
    uint8_t fileType;
    uint8_t reserved[2];
} CORLINK_FINDDATA_V30;
static_assert(offsetof(CORLINK_FINDDATA_V30, startTime) == 100, "layout");
static_assert(offsetof(CORLINK_FINDDATA_V30, stopTime) == 124, "layout");
static_assert(offsetof(CORLINK_FINDDATA_V30, fileSize) == 148, "layout");
static_assert(offsetof(CORLINK_FINDDATA_V30, cardNumber) == 152, "layout");
static_assert(offsetof(CORLINK_FINDDATA_V30, fileType) == 185, "layout");
static_assert(sizeof(CORLINK_FINDDATA_V30) == 188, "layout");
// Record files to a backup disk of the recorder (CORLINK_BackupByName).
typedef struct tagCORLINK_BACKUP_NAME_PARAM {
    uint32_t fileCount;  // 1 to 20
    CORLINK_FINDDATA_V30 file[20];  // as the file search gave them
    char diskName[32];  // the backup disk, as the list names it
    uint8_t backupPlayer;  // 1: the player is copied beside the files
    uint8_t reserved[35];
} CORLINK_BACKUP_NAME_PARAM;
static_assert(offsetof(CORLINK_BACKUP_NAME_PARAM, file) == 4, "layout");
static_assert(offsetof(CORLINK_BACKUP_NAME_PARAM, diskName) == 3764, "layout");
static_assert(offsetof(CORLINK_BACKUP_NAME_PARAM, backupPlayer) == 3796, "layout");
static_assert(sizeof(CORLINK_BACKUP_NAME_PARAM) == 3832, "layout");
// One picture of a picture backup.
typedef struct tagCORLINK_BACKUP_PICTURE {
    char fileName[64];  // NUL-terminated
    CORLINK_TIME time;  // local; all zero for an unknown time
    uint32_t fileSize;
    char cardNumber[72];  // NUL-terminated
} CORLINK_BACKUP_PICTURE;
static_assert(offsetof(CORLINK_BACKUP_PICTURE, time) == 64, "layout");
static_assert(offsetof(CORLINK_BACKUP_PICTURE, fileSize) == 88, "layout");
static_assert(offsetof(CORLINK_BACKUP_PICTURE, cardNumber) == 92, "layout");
static_assert(sizeof(CORLINK_BACKUP_PICTURE) == 164, "layout");
// Pictures to a backup disk of the recorder (CORLINK_BackupPicture).
typedef struct tagCORLINK_BACKUP_PICTURE_PARAM {
    uint32_t reserved1;
    uint32_t pictureCount;  // 1 to 50
    CORLINK_BACKUP_PICTURE picture[50];
    char diskName[32];
    uint8_t backupPlayer;
    uint8_t reserved2[35];
} CORLINK_BACKUP_PICTURE_PARAM;
static_assert(offsetof(CORLINK_BACKUP_PICTURE_PARAM, pictureCount) == 4, "layout");
static_assert(offsetof(CORLINK_BACKUP_PICTURE_PARAM, picture) == 8, "layout");
static_assert(offsetof(CORLINK_BACKUP_PICTURE_PARAM, diskName) == 8208, "layout");
static_assert(offsetof(CORLINK_BACKUP_PICTURE_PARAM, backupPlayer) == 8240, "layout");
static_assert(sizeof(CORLINK_BACKUP_PICTURE_PARAM) == 8276, "layout");

// A found record file of a PC recorder (CORLINK_FindNextFile_LOCREC).
typedef struct tagCORLINK_FINDDATA_LOCREC {
    char fileName[100];
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    uint32_t fileSize;
    char cardNumber[40];
    uint8_t locked;
    uint8_t fileType;
    uint8_t reserved[2];
} CORLINK_FINDDATA_LOCREC;
static_assert(offsetof(CORLINK_FINDDATA_LOCREC, cardNumber) == 152, "layout");
static_assert(offsetof(CORLINK_FINDDATA_LOCREC, fileType) == 193, "layout");
static_assert(sizeof(CORLINK_FINDDATA_LOCREC) == 196, "layout");

#define CORLINK_MOTION_ROWS 64
#define CORLINK_MOTION_COLUMNS 96

// Motion within an area of the picture (CORLINK_SmartSearch): a hit is a
// motion whose cells meet a non-zero cell of the area. Sensitivity 1 to 3.
typedef struct tagCORLINK_SMART_SEARCH_PARAM {
    uint8_t channel;
    uint8_t reserved1[3];
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    uint8_t motionArea[CORLINK_MOTION_ROWS][CORLINK_MOTION_COLUMNS];
    uint8_t sensitivity;
    uint8_t reserved2[11];
} CORLINK_SMART_SEARCH_PARAM;
static_assert(offsetof(CORLINK_SMART_SEARCH_PARAM, startTime) == 4, "layout");
static_assert(offsetof(CORLINK_SMART_SEARCH_PARAM, stopTime) == 28, "layout");
static_assert(offsetof(CORLINK_SMART_SEARCH_PARAM, motionArea) == 52, "layout");
static_assert(offsetof(CORLINK_SMART_SEARCH_PARAM, sensitivity) == 6196, "layout");
static_assert(sizeof(CORLINK_SMART_SEARCH_PARAM) == 6208, "layout");

// A smart-search hit (CORLINK_SearchNextInfo).
typedef struct tagCORLINK_SMART_SEARCH_RET {
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    uint8_t reserved[64];
} CORLINK_SMART_SEARCH_RET;
static_assert(sizeof(CORLINK_SMART_SEARCH_RET) == 112, "layout");

// Tags of a channel (CORLINK_FindRecordLabel); the name filter selects the
// tags whose name holds it (empty: every tag).
typedef struct tagCORLINK_FIND_LABEL {
    uint32_t size;  // 136
    int32_t channel;
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    char labelName[40];
    uint8_t reserved[40];
} CORLINK_FIND_LABEL;
static_assert(offsetof(CORLINK_FIND_LABEL, startTime) == 8, "layout");
static_assert(offsetof(CORLINK_FIND_LABEL, stopTime) == 32, "layout");
static_assert(offsetof(CORLINK_FIND_LABEL, labelName) == 56, "layout");
static_assert(sizeof(CORLINK_FIND_LABEL) == 136, "layout");

// A tag's identifier.
typedef struct tagCORLINK_LABEL_IDENTIFY {
    uint8_t id[64];
} CORLINK_LABEL_IDENTIFY;
static_assert(sizeof(CORLINK_LABEL_IDENTIFY) == 64, "layout");

// A found tag (CORLINK_FindNextLabel).
typedef struct tagCORLINK_FINDLABEL_DATA {
    char labelName[40];  // not necessarily terminated
    CORLINK_TIME time;
    CORLINK_LABEL_IDENTIFY labelId;
} CORLINK_FINDLABEL_DATA;
static_assert(offsetof(CORLINK_FINDLABEL_DATA, time) == 40, "layout");
static_assert(offsetof(CORLINK_FINDLABEL_DATA, labelId) == 64, "layout");
static_assert(sizeof(CORLINK_FINDLABEL_DATA) == 128, "layout");

// A tag's new name (CORLINK_ModifyRecordLabel).
typedef struct tagCORLINK_MODIFY_LABEL {
    CORLINK_LABEL_IDENTIFY labelId;
    uint8_t reserved1[32];
    char labelName[40];
    uint8_t reserved2[40];
} CORLINK_MODIFY_LABEL;
static_assert(offsetof(CORLINK_MODIFY_LABEL, labelName) == 96, "layout");
static_assert(sizeof(CORLINK_MODIFY_LABEL) == 176, "layout");

// A tag put into the recording being played (CORLINK_InsertRecordLabel).
typedef struct tagCORLINK_RECORD_LABEL {
    uint32_t size;  // 112
    CORLINK_TIME time;
    uint8_t noName;  // 1: the tag has no name
    uint8_t reserved1[3];
    char labelName[40];  // not necessarily terminated
    uint8_t reserved2[40];
} CORLINK_RECORD_LABEL;
static_assert(offsetof(CORLINK_RECORD_LABEL, time) == 4, "layout");
static_assert(offsetof(CORLINK_RECORD_LABEL, noName) == 28, "layout");
static_assert(offsetof(CORLINK_RECORD_LABEL, labelName) == 32, "layout");
static_assert(sizeof(CORLINK_RECORD_LABEL) == 112, "layout");

// Tags to delete (CORLINK_DelRecordLabel); mode 1 deletes by identifier.
typedef struct tagCORLINK_DEL_LABEL_PARAM {
    uint32_t size;  // 1608
    uint8_t mode;
    uint8_t reserved1;
    uint16_t count;  // 1 to 25
    CORLINK_LABEL_IDENTIFY labelId[25];
} CORLINK_DEL_LABEL_PARAM;
static_assert(offsetof(CORLINK_DEL_LABEL_PARAM, count) == 6, "layout");
static_assert(offsetof(CORLINK_DEL_LABEL_PARAM, labelId) == 8, "layout");
static_assert(sizeof(CORLINK_DEL_LABEL_PARAM) == 1608, "layout");

CORLINK_API int32_t CORLINK_FindFile_V30(int32_t userId, const CORLINK_FILECOND* condition);
CORLINK_API int CORLINK_FindNextFile_V30(int32_t findHandle, CORLINK_FINDDATA_V30* data);
CORLINK_API int CORLINK_FindClose_V30(int32_t findHandle);
CORLINK_API int32_t CORLINK_FindFile_LOCREC(int32_t userId, const CORLINK_FIND_FILE_LOCREC* condition);
CORLINK_API int CORLINK_FindNextFile_LOCREC(int32_t findHandle, CORLINK_FINDDATA_LOCREC* data);
CORLINK_API int CORLINK_FindClose_LOCREC(int32_t findHandle);
CORLINK_API int32_t CORLINK_SmartSearch(int32_t userId, const CORLINK_SMART_SEARCH_PARAM* condition);
CORLINK_API int CORLINK_SearchNextInfo(int32_t findHandle, CORLINK_SMART_SEARCH_RET* hit);
CORLINK_API int CORLINK_StopSearch(int32_t findHandle);
CORLINK_API int32_t CORLINK_FindRecordLabel(int32_t userId, const CORLINK_FIND_LABEL* condition);
CORLINK_API int CORLINK_FindNextLabel(int32_t findHandle, CORLINK_FINDLABEL_DATA* label);
CORLINK_API int CORLINK_StopFindLabel(int32_t findHandle);
// Puts a tag into the recordings that an open playback handle plays, at the
// record's time (17 for a bad record or time, 12 for a handle that is not
// open, 7 for a broken one); the new tag's identifier comes back.
CORLINK_API int CORLINK_InsertRecordLabel(int32_t playHandle, const CORLINK_RECORD_LABEL* label,
                                          CORLINK_LABEL_IDENTIFY* labelId);
// Tag changes by identifier; an identifier that names no tag fails with 17.
CORLINK_API int CORLINK_ModifyRecordLabel(int32_t userId, const CORLINK_MODIFY_LABEL* label);
CORLINK_API int CORLINK_DelRecordLabel(int32_t userId, const CORLINK_DEL_LABEL_PARAM* labels);

// Events a device recorded (CORLINK_FindFileByEvent): alarms of the selected
// alarm inputs, or motion of the selected channels. An event that several
// channels recorded at once comes once, with each of them marked.
#define CORLINK_EVENT_MOTION 0
#define CORLINK_EVENT_ALARM_INPUT 1
#define CORLINK_EVENT_ANY_MINOR 0xFFFF
#define CORLINK_EVENT_ALARM_INPUTS 256
#define CORLINK_EVENT_CHANNELS 64

typedef struct tagCORLINK_SEARCH_EVENT_PARAM {
    uint16_t majorType;  // CORLINK_EVENT_MOTION or CORLINK_EVENT_ALARM_INPUT
    uint16_t minorType;  // CORLINK_EVENT_ANY_MINOR
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    uint8_t alarmInputs[CORLINK_EVENT_ALARM_INPUTS];  // by alarm input number: 1 selects it
    uint8_t motionChannels[CORLINK_EVENT_CHANNELS];  // by index from the first channel: 1 selects it
    uint8_t reserved[12];
} CORLINK_SEARCH_EVENT_PARAM;
static_assert(offsetof(CORLINK_SEARCH_EVENT_PARAM, startTime) == 4, "layout");
static_assert(offsetof(CORLINK_SEARCH_EVENT_PARAM, stopTime) == 28, "layout");
static_assert(offsetof(CORLINK_SEARCH_EVENT_PARAM, alarmInputs) == 52, "layout");
static_assert(offsetof(CORLINK_SEARCH_EVENT_PARAM, motionChannels) == 308, "layout");
static_assert(sizeof(CORLINK_SEARCH_EVENT_PARAM) == 384, "layout");

// A found event (CORLINK_FindNextEvent).
typedef struct tagCORLINK_SEARCH_EVENT_RET {
    uint16_t majorType;
    uint16_t minorType;
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    uint8_t channels[CORLINK_EVENT_CHANNELS];  // by index from the first channel: 1 recorded it
    uint32_t alarmInput;  // the raising input's number; 0xFFFFFFFF for motion
    uint8_t reserved[8];
} CORLINK_SEARCH_EVENT_RET;
static_assert(offsetof(CORLINK_SEARCH_EVENT_RET, startTime) == 4, "layout");
static_assert(offsetof(CORLINK_SEARCH_EVENT_RET, stopTime) == 28, "layout");
static_assert(offsetof(CORLINK_SEARCH_EVENT_RET, channels) == 52, "layout");
static_assert(offsetof(CORLINK_SEARCH_EVENT_RET, alarmInput) == 116, "layout");
static_assert(sizeof(CORLINK_SEARCH_EVENT_RET) == 128, "layout");

// Closed by CORLINK_FindClose_V30.
CORLINK_API int32_t CORLINK_FindFileByEvent(int32_t userId, const CORLINK_SEARCH_EVENT_PARAM* condition);
CORLINK_API int CORLINK_FindNextEvent(int32_t findHandle, CORLINK_SEARCH_EVENT_RET* event);

// Pictures a device keeps of a channel (CORLINK_FindPicture): one taken at
// the begin of each recorded event. Picture types: 1 motion, 2 alarm.
#define CORLINK_PICTURE_MOTION 1
#define CORLINK_PICTURE_ALARM 2
#define CORLINK_PICTURE_ANY 0xFF

typedef struct tagCORLINK_FIND_PICTURE_PARAM {
    uint32_t size;  // 140
    int32_t channel;
    uint8_t pictureType;
    uint8_t useCardNumber;  // 1: the pictures whose card number begins with cardNumber
    uint8_t reserved1[2];
    char cardNumber[40];
    CORLINK_TIME startTime;
    CORLINK_TIME stopTime;
    uint8_t reserved2[40];
} CORLINK_FIND_PICTURE_PARAM;
static_assert(offsetof(CORLINK_FIND_PICTURE_PARAM, pictureType) == 8, "layout");
static_assert(offsetof(CORLINK_FIND_PICTURE_PARAM, useCardNumber) == 9, "layout");
static_assert(offsetof(CORLINK_FIND_PICTURE_PARAM, cardNumber) == 12, "layout");
static_assert(offsetof(CORLINK_FIND_PICTURE_PARAM, startTime) == 52, "layout");
static_assert(offsetof(CORLINK_FIND_PICTURE_PARAM, stopTime) == 76, "layout");
static_assert(sizeof(CORLINK_FIND_PICTURE_PARAM) == 140, "layout");

// A found picture (CORLINK_FindNextPicture). The size is what the device
// keeps room for; the picture itself may be smaller.
typedef struct tagCORLINK_FIND_PICTURE {
    char fileName[64];  // not necessarily terminated
    CORLINK_TIME time;
    uint32_t fileSize;
    char cardNumber[40];
    uint8_t pictureType;
    uint8_t reserved[11];
} CORLINK_FIND_PICTURE;
static_assert(offsetof(CORLINK_FIND_PICTURE, time) == 64, "layout");
static_assert(offsetof(CORLINK_FIND_PICTURE, fileSize) == 88, "layout");
static_assert(offsetof(CORLINK_FIND_PICTURE, cardNumber) == 92, "layout");
static_assert(sizeof(CORLINK_FIND_PICTURE) == 144, "layout");

CORLINK_API int32_t CORLINK_FindPicture(int32_t userId, const CORLINK_FIND_PICTURE_PARAM* condition);
CORLINK_API int CORLINK_FindNextPicture(int32_t findHandle, CORLINK_FIND_PICTURE* picture);
CORLINK_API int CORLINK_CloseFindPicture(int32_t findHandle);
// Copies the JPEG of the picture of that name into buffer; *returned is
// the number of bytes copied. 43 when the buffer is too small, 33 for a
// name the device does not know.
CORLINK_API int CORLINK_GetPicture_V30(int32_t userId, const char* fileName, char* buffer, uint32_t size,
                                       uint32_t* returned);
// Record files or pictures onto a backup disk: a handle as CORLINK_Backup's,
// -1 on failure (17 a null request or a count out of range, 60 no such
// backup disk, 59 a disk without free space).
CORLINK_API int32_t CORLINK_BackupByName(int32_t userId, const CORLINK_BACKUP_NAME_PARAM* request);
CORLINK_API int32_t CORLINK_BackupPicture(int32_t userId, const CORLINK_BACKUP_PICTURE_PARAM* request);

// The device's own log (CORLINK_FindDVRLog_V30). Modes: 0 every entry, 1 by
// major and minor type (0: any), 2 by time, 3 by type and time; the times
// are read only in modes 2 and 3. onlySmart 0 gives the entries that match
// but the SMART ones (major 4, minor 0xA2), 1 only the SMART ones. Entries
// come newest first.
#define CORLINK_LOG_SMART_MAJOR 4
#define CORLINK_LOG_SMART_MINOR 0xA2
#define CORLINK_LOG_DESCRIPTION 11840

typedef struct tagCORLINK_LOG_V30 {
    CORLINK_TIME time;
    uint32_t majorType;
    uint32_t minorType;
    char localOperator[16];  // not necessarily terminated
    char remoteOperator[16];  // not necessarily terminated
    char remoteHost[148];
    uint32_t channel;  // 0: no channel
    uint8_t reserved[16];
    char description[CORLINK_LOG_DESCRIPTION];  // not necessarily terminated
} CORLINK_LOG_V30;
static_assert(offsetof(CORLINK_LOG_V30, majorType) == 24, "layout");
static_assert(offsetof(CORLINK_LOG_V30, minorType) == 28, "layout");
static_assert(offsetof(CORLINK_LOG_V30, localOperator) == 32, "layout");
static_assert(offsetof(CORLINK_LOG_V30, remoteOperator) == 48, "layout");
static_assert(offsetof(CORLINK_LOG_V30, remoteHost) == 64, "layout");
static_assert(offsetof(CORLINK_LOG_V30, channel) == 212, "layout");
static_assert(offsetof(CORLINK_LOG_V30, description) == 232, "layout");
static_assert(sizeof(CORLINK_LOG_V30) == 12072, "layout");

CORLINK_API int32_t CORLINK_FindDVRLog_V30(int32_t userId, int32_t mode, uint32_t majorType, uint32_t minorType,
                                           const CORLINK_TIME* startTime, const CORLINK_TIME* stopTime,
                                           int32_t onlySmart);
CORLINK_API int CORLINK_FindNextLog_V30(int32_t logHandle, CORLINK_LOG_V30* entry);
CORLINK_API int CORLINK_FindLogClose_V30(int32_t logHandle);

}  // extern "C"

// -------------------------------------------------------------------- PTZ
//
// Pan, tilt and zoom of a video channel of a logged-in device. Every channel
// of the simulated devices carries a PTZ head; what it does shows in the PTZ
// line of its live frames.

// Command codes of the PTZ calls.
#define CORLINK_PTZ_LIGHT 2            // switched on while started
#define CORLINK_PTZ_WIPER 3
#define CORLINK_PTZ_PRESET_SET 8
#define CORLINK_PTZ_PRESET_CLEAR 9
#define CORLINK_PTZ_ZOOM_IN 11
#define CORLINK_PTZ_ZOOM_OUT 12
#define CORLINK_PTZ_FOCUS_NEAR 13
#define CORLINK_PTZ_FOCUS_FAR 14
#define CORLINK_PTZ_IRIS_OPEN 15
#define CORLINK_PTZ_IRIS_CLOSE 16
#define CORLINK_PTZ_UP 21
#define CORLINK_PTZ_DOWN 22
#define CORLINK_PTZ_LEFT 23
#define CORLINK_PTZ_RIGHT 24
#define CORLINK_PTZ_UP_LEFT 25
#define CORLINK_PTZ_UP_RIGHT 26
#define CORLINK_PTZ_DOWN_LEFT 27
#define CORLINK_PTZ_DOWN_RIGHT 28
#define CORLINK_PTZ_AUTO_PAN 29
#define CORLINK_PTZ_CRUISE_POINT 30    // value: the preset at the point
#define CORLINK_PTZ_CRUISE_DWELL 31    // value: seconds at the point
#define CORLINK_PTZ_CRUISE_SPEED 32    // value: speed towards the point
#define CORLINK_PTZ_CRUISE_REMOVE 33   // takes the point off the route
#define CORLINK_PTZ_TRACK_RECORD 34
#define CORLINK_PTZ_TRACK_STOP 35      // ends recording or running
#define CORLINK_PTZ_TRACK_RUN 36
#define CORLINK_PTZ_CRUISE_RUN 37
#define CORLINK_PTZ_CRUISE_STOP 38
#define CORLINK_PTZ_PRESET_GOTO 39

#define CORLINK_PTZ_SPEED_MIN 1
#define CORLINK_PTZ_SPEED_MAX 7
#define CORLINK_PTZ_PRESETS 256      // preset numbers 1 to 256
#define CORLINK_CRUISE_ROUTES 32     // route numbers 1 to 32
#define CORLINK_CRUISE_POINTS 32     // point numbers 1 to 32

extern "C" {

// A rectangle drawn on the picture, corners scaled to 0-255 of its width and
// height; counter non-zero: drawn from bottom right to top left (zoom out).
typedef struct tagCORLINK_POINT_FRAME {
    int32_t xTop;
    int32_t yTop;
    int32_t xBottom;
    int32_t yBottom;
    int32_t counter;
} CORLINK_POINT_FRAME;
static_assert(sizeof(CORLINK_POINT_FRAME) == 20, "layout");

// One point of a cruise route; preset 0 ends the route.
typedef struct {
    uint8_t preset;
    uint8_t dwell;  // seconds
    uint8_t speed;
    uint8_t reserved;
} CORLINK_CRUISE_POINT;
static_assert(sizeof(CORLINK_CRUISE_POINT) == 4, "layout");

typedef struct tagCORLINK_CRUISE_RET {
    CORLINK_CRUISE_POINT point[CORLINK_CRUISE_POINTS];
} CORLINK_CRUISE_RET;
static_assert(sizeof(CORLINK_CRUISE_RET) == 128, "layout");

// stop 0 starts the motion (or switches the light or wiper on), 1 ends it;
// speed 1 to 7 (else 17). Any stop of a motion ends the motion under way.
CORLINK_API int CORLINK_PTZControlWithSpeed_Other(int32_t userId, int32_t channel, uint32_t command, uint32_t stop,
                                                  uint32_t speed);
// Set, clear or go to a preset; going to a preset that is not set fails with 29.
CORLINK_API int CORLINK_PTZPreset_Other(int32_t userId, int32_t channel, uint32_t command, uint32_t preset);
// One pattern a channel: record, stop, run (29 when none was recorded).
CORLINK_API int CORLINK_PTZTrack_Other(int32_t userId, int32_t channel, uint32_t command);
// Route points, their dwell and speed, run and stop; running a route without
// points fails with 29.
CORLINK_API int CORLINK_PTZCruise_Other(int32_t userId, int32_t channel, uint32_t command, uint8_t route,
                                        uint8_t point, uint16_t value);
CORLINK_API int CORLINK_PTZSelZoomIn_EX(int32_t userId, int32_t channel, const CORLINK_POINT_FRAME* frame);
// The points of a route, in order.
CORLINK_API int CORLINK_GetPTZCruise(int32_t userId, int32_t channel, int32_t route, CORLINK_CRUISE_RET* result);

}  // extern "C"

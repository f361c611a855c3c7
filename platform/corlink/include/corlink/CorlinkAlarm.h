// Device network SDK, alarms: alarm inputs and outputs, linkages, detection parts of the picture record, exceptions, auxiliary alarms and alarm messages.
// Included through Corlink.h, which defines CORLINK_API first.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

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

// The alarm inputs of the IP devices behind a recorder (command 1050).
typedef struct {
    uint32_t size;
    CORLINK_IPALARMININFO input[128];
} CORLINK_IPALARMINCFG;
static_assert(offsetof(CORLINK_IPALARMINCFG, input) == 4, "layout");
static_assert(sizeof(CORLINK_IPALARMINCFG) == 2564, "layout");

CORLINK_SIZED_RECORD(tagCORLINK_REMOTECONTROL_ALARM_PARAM, CORLINK_REMOTECONTROL_ALARM_PARAM, 40);
CORLINK_SIZED_RECORD(tagCORLINK_REMOTECONTROL_STUDY_PARAM, CORLINK_REMOTECONTROL_STUDY_PARAM, 24);
CORLINK_SIZED_RECORD(tagCORLINK_WIRELESS_ALARM_STUDY_PARAM, CORLINK_WIRELESS_ALARM_STUDY_PARAM, 24);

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

// The alarm outputs of the IP devices behind a recorder (command 1052).
typedef struct {
    uint32_t size;
    CORLINK_IPALARMOUTINFO output[64];
} CORLINK_IPALARMOUTCFG;
static_assert(offsetof(CORLINK_IPALARMOUTCFG, output) == 4, "layout");
static_assert(sizeof(CORLINK_IPALARMOUTCFG) == 1284, "layout");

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

}  // extern "C"

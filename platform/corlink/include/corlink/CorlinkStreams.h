// Device network SDK, streams: pictures, compression, text overlays, schedules, capture, cameras on channels, audio, capabilities, live view, voice, playback and PTZ.
// Included through Corlink.h, which defines CORLINK_API first.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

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

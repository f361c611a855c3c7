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

// --------------------------------------------------------------- records

#include "CorlinkDevice.h"
#include "CorlinkAccounts.h"
#include "CorlinkNetwork.h"
#include "CorlinkStorage.h"
#include "CorlinkAlarm.h"
#include "CorlinkStreams.h"
#include "CorlinkFiles.h"

extern "C" {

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

// Device network SDK, files and logs: searches of record files, tags, events, pictures and the device log, and their backups.
// Included through Corlink.h, which defines CORLINK_API first.
#pragma once

#include <cstddef>
#include <cstdint>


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

// Local storage library: writes recordings of live streams into files below
// a list of folders, one folder per record name, splits them by size, keeps
// an index of the files it created in each folder (<folder>/.storix/), makes
// room by deleting the oldest finished files that index proves its own (none
// when they would not make room), and reports new files, finished files,
// deleted files and a full disk through a message callback on a thread of
// its own.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(STORIX_BUILDING)
#define STORIX_API __attribute__((visibility("default")))
#else
#define STORIX_API
#endif

// Message types of the callback.
// Writing failed (no room, an I/O error, a new file refused or its index line
// not made durable): the file is closed as it is, or removed when nothing
// was written into it; the record has ended.
#define STORIX_MSG_DISK_FULL 1
// data: STORIX_FILE_MESSAGE (startTime, size 0); a new file, empty, its index
// line on the disk: nothing is written into it before the callback has
// returned, and neither the open nor a write waits for that. The callback's
// answer counts: 1 takes the file; 0 refuses it, with a system error number
// put into the message's error field first (EIO when it stays 0). A refused
// file is removed, nothing written into it, and the record ends with
// STORIX_MSG_DISK_FULL carrying that number.
#define STORIX_MSG_FILE_CREATED 2
#define STORIX_MSG_FILE_DELETED 4  // data: the zero-terminated path of a file the library deleted
#define STORIX_MSG_FILE_FINISHED 5 // data: STORIX_FILE_MESSAGE

// Last errors (GetStorageLastError, per thread).
#define STORIX_NOERROR 0
#define STORIX_ERR_NOT_INIT 1     // InitStorage not called, or without a folder
#define STORIX_ERR_PARAMETER 2    // a null or invalid argument
#define STORIX_ERR_BAD_NAME 3     // a record name that is empty, too long, or holds a path separator
#define STORIX_ERR_IN_USE 4       // a file of that name is open already
#define STORIX_ERR_TOO_MANY 5     // as many files open as InitStorage allows
#define STORIX_ERR_DISK_FULL 6    // no folder has the free space kept in reserve
#define STORIX_ERR_CREATE 7       // the folder or the file could not be created
#define STORIX_ERR_NOT_OPEN 8     // no open file of that name
// The index folder's name in the record folder (STORIX_INDEX_FOLDER) is taken
// by a file or a link that is not the library's; it is left as it is.
#define STORIX_ERR_INDEX_TAKEN 9

// The folder of the library's index in each folder of the list.
#define STORIX_INDEX_FOLDER ".storix"

#define STORIX_PATH_SIZE 260
#define STORIX_MAX_NAME 200  // record name bytes with the terminating zero

// Runs on the library's message thread. Returns 1 when handled; for
// STORIX_MSG_FILE_CREATED, 0 refuses the file.
typedef int32_t (*STORIX_MSG_CALLBACK)(uint32_t type, void* data, uint32_t length, void* user);

// A node of the folder list: a circular doubly linked list whose sentinel
// node holds no path.
struct STORIX_FOLDER_NODE {
    char path[STORIX_PATH_SIZE];
    STORIX_FOLDER_NODE* next;
    STORIX_FOLDER_NODE* prev;
};

struct STORIX_INIT_PARAM {
    int32_t maxOpenFiles;     // files open at once; 0: 64
    int32_t splitMegabytes;   // size at which a file is finished and the next begins; 0: 256
    uint8_t recycle;          // 1: delete the oldest finished files when the free space runs low
    uint8_t reserved;         // 0
    STORIX_MSG_CALLBACK callback;
    STORIX_FOLDER_NODE* folders;  // the sentinel
    int32_t folderCount;
    int32_t keyFrameSplit;    // 1: a file is split only before a key frame
    int32_t reserveMegabytes; // free space each folder keeps
    uint8_t enabled;          // 1
};

// What every open, write and close call of a record carries.
struct STORIX_RECORD_INFO {
    int32_t fields[5];
    uint8_t flag;
};
static_assert(sizeof(STORIX_RECORD_INFO) == 24, "record information block is 24 bytes");

// The data of STORIX_MSG_FILE_CREATED, STORIX_MSG_FILE_FINISHED and
// STORIX_MSG_DISK_FULL.
struct STORIX_FILE_MESSAGE {
    int64_t startTime;   // calendar seconds when the file was begun
    int64_t stopTime;    // and when it was closed; 0 for a new file
    uint64_t size;       // bytes
    int32_t error;       // STORIX_MSG_DISK_FULL: the system's error number; set by a callback that refuses a new file
    char reserved[100];
    char path[896];  // the file's full path, zero-terminated
};
static_assert(offsetof(STORIX_FILE_MESSAGE, path) == 128 && sizeof(STORIX_FILE_MESSAGE) == 1024, "the file's path is 128 bytes in");

// The library object. Calls of one record come from one thread at a time;
// different records may be written from different threads.
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;
    // Takes the folders and the callback; the list may be freed afterwards.
    virtual void InitStorage(const STORIX_INIT_PARAM* param) = 0;
    // Opens a new file for the record; messages about it carry user.
    virtual bool OpenRecordFile(const char* name, void* user, const STORIX_RECORD_INFO* info) = 0;
    // Closes the record's file; its finished message is delivered before this
    // returns, and no message about the record comes after it.
    virtual void CloseRecordFile(const char* name, const STORIX_RECORD_INFO* info) = 0;
    // type 1: the stream header; other types: stream data.
    virtual void InputRecordData(const char* name, int32_t type, const unsigned char* data, uint32_t length,
                                 const STORIX_RECORD_INFO* info) = 0;
    virtual uint32_t GetStorageLastError() = 0;
};

extern "C" {

STORIX_API bool NewLocalStorageClass(ILocalStorage** object);
// Stops the message thread and closes every open file; *object becomes null.
STORIX_API void DelLocalStorageClass(ILocalStorage** object);

}  // extern "C"

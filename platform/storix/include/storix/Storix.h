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
// not made durable): the record has ended. A file that holds stream data was
// reported finished (STORIX_MSG_FILE_FINISHED) just before; one that holds
// none has been removed.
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
// data: STORIX_FILE_MESSAGE; a file that holds stream data ended, whatever
// ended it (a close, a split, a new stream, a failed write): the recycle may
// delete it only once this callback has returned.
#define STORIX_MSG_FILE_FINISHED 5

// Last errors (GetStorageLastError, per thread): the library's codes, negative
// (a caller that keeps them unsigned sees -10 as 4294967286), and two of the
// stand-in's own that no code of the library's tells.
#define STORIX_NOERROR 0
#define STORIX_ERR_NOT_INIT (-11)     // InitStorage not called, or without a folder
#define STORIX_ERR_PARAMETER (-20)    // a null or invalid argument
#define STORIX_ERR_BAD_NAME (-20)     // a record name that is empty, too long, or holds a path separator
#define STORIX_ERR_IN_USE (-14)       // a file of that name is open already
#define STORIX_ERR_TOO_MANY 5         // as many files open as InitStorage allows
#define STORIX_ERR_DISK_FULL (-10)    // no folder has the free space kept in reserve, nor can the recycle make it
#define STORIX_ERR_CREATE (-14)       // the folder or the file could not be created
#define STORIX_ERR_NOT_OPEN (-14)     // no open file of that name
// The name of the index's folder in the record folder (STORIX_INDEX_FOLDER),
// or of the index in it (STORIX_INDEX_FILE), is taken by something that is
// not the library's folder or index (a file, a link, a pipe, a socket, a
// folder): it is left as it is.
#define STORIX_ERR_INDEX_TAKEN 9

// The folder of the library's index in each folder of the list, and the
// index's name in it.
#define STORIX_INDEX_FOLDER ".storix"
#define STORIX_INDEX_FILE "index"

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
// STORIX_MSG_DISK_FULL. The identities are those of the file the library
// made and of the folder it made it in, read from their descriptors when it
// made the file: a file put at its path since is another.
struct STORIX_FILE_MESSAGE {
    int64_t startTime;   // calendar seconds when the file was begun
    int64_t stopTime;    // and when it was closed; 0 for a new file
    uint64_t size;       // bytes
    int32_t error;       // STORIX_MSG_DISK_FULL: the system's error number; set by a callback that refuses a new file
    uint32_t bornNanoseconds;  // the file's birth time; 0 with bornSeconds where the volume keeps none
    uint64_t fileDevice;       // (major << 32) | minor
    uint64_t fileInode;
    int64_t bornSeconds;
    uint64_t folderDevice;     // st_dev as the system gives it
    uint64_t folderInode;
    char reserved[56];
    char path[896];  // the file's full path, zero-terminated
};
static_assert(offsetof(STORIX_FILE_MESSAGE, path) == 128 && sizeof(STORIX_FILE_MESSAGE) == 1024, "the file's path is 128 bytes in");
static_assert(offsetof(STORIX_FILE_MESSAGE, fileDevice) == 32 && offsetof(STORIX_FILE_MESSAGE, folderInode) == 64,
              "the identities lie where the reserved bytes were");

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

#pragma once

#include "CObservableRecord.h"
#include "RecordParam.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "Public/CSimpleErrorCode.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace Zelvio {

// The local storage library's messages; user is the recorder the message
// concerns. Always 1.
int32_t RecordMsgCallBack(uint32_t type, void* data, uint32_t length, void* user);

// Records one live camera stream into local files through the local storage
// library, one library object for all recorders of the process. Observers
// of states 3 and 4 run on the library's thread while a StopRecord may wait
// for them: they must not start or stop this recorder.
class CRecord : public CObservableRecord, public CSimpleErrorCode {
public:
    // The library object could not be created.
    static constexpr uint32_t ERROR_NO_STORAGE = 1;
    static constexpr size_t kRecordNameSize = 1074;
    // Free space the library keeps on the record folder's volume.
    static constexpr int32_t kReserveMegabytes = 1024;

    CRecord();
    // Closes a running file first, so that no library message reaches a
    // destroyed recorder.
    ~CRecord() override;
    CRecord(const CRecord&) = delete;
    CRecord& operator=(const CRecord&) = delete;

    // Stops a running recording (state 2), opens a new file for the key and
    // writes the header when it is not null and does not start with 0;
    // state 1 and true when the file is open. Something in the place of the
    // library's own folder or its index leaves its path as the error's
    // detail; a full disk the record folder and the free space it keeps.
    bool StartRecord(const RecordParam& param, const unsigned char* header, unsigned int length);
    // State 2 when a recording was running; nothing otherwise.
    void StopRecord();
    void InputHeader(const unsigned char* data, unsigned int length);
    // One block of stream data with the type the device gave it.
    void InputData(const unsigned char* data, unsigned int length, int type);

    // The library's messages 1, 2 and 5 as hooks, which the message callback
    // calls. A file the library ended for any reason, the user's stop, a
    // split or a write failure, comes finished (state 3) before the failure.
    // A write failure (no room, an I/O error) has ended the record: state
    // 4, then recording off with state 2 unless a stop came first. A new
    // file (message 2, before its first byte) is journaled as a file of the
    // client's, begun at began, with the identities the library read where
    // it made it; false when the journal cannot name it, and the library is
    // told to refuse it.
    void DiskFullCallBack();
    // The file of message 2 was refused because the journal of the client's
    // files cannot be written: the record's end (message 1) is state 5, not 4.
    void RefusedForTheJournal();
    static bool CreateFileCallBack(const char* path, long began, const FileIdentity& identity,
                                   const FolderIdentity& folder);
    // identity: of the file the library made, null where the message does
    // not say.
    void CloseFileCallBack(const char* path, const FileIdentity* identity = nullptr);

    bool IsRecording() const { return m_bRecording.load(); }
    bool IsHeaderWritten() const { return m_bHeaderWritten.load(); }
    // Full path of the last file the library reported finished, and whether
    // the library said which file it made there (then identity holds it).
    std::string GetFinishedFile() const;
    bool GetFinishedIdentity(FileIdentity& identity) const;

    // The library's name of a recording: "%s_%d_%d_%d_%d" of the address
    // (":" as "#", path separators dropped), port, channel, camera and server.
    static std::string RecordName(const RecordParam& param);

private:
    std::atomic<bool> m_bRecording{false};
    std::atomic<bool> m_bHeaderWritten{false};
    std::atomic<bool> m_bRefusedByJournal{false};
    mutable std::mutex m_finishedMutex;
    std::string m_finishedFile;
    bool m_finishedKnown = false;
    FileIdentity m_finishedIdentity;
    char m_recordName[kRecordNameSize] = {};
    // A file of this name is open in the library (or was, until a write
    // failure closed it) and not yet closed by this recorder.
    bool m_bNameOpen = false;
    ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

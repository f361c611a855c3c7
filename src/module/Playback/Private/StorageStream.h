#pragma once

#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "Public/CBaseErrorCode.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace Zelvio {

// Thrown when a storage stream cannot write or give its file the final name.
class CStorageException : public std::exception {
public:
    const char* what() const noexcept override { return "Write file exception."; }
};

// Writes a stream of bytes into one local file under a working name and
// gives it its final name when the writing ends. One writer at a time.
class CStorageStream : public CBaseErrorCode {
public:
    static constexpr uint32_t ERROR_OPEN_FILE = 17;

    CStorageStream() = default;
    // Closes an open file under its working name.
    ~CStorageStream();
    CStorageStream(const CStorageStream&) = delete;
    CStorageStream& operator=(const CStorageStream&) = delete;

    // Closes any open file (it keeps its working name) and creates path as
    // a new file; false with (3, 0, 17) when it cannot be made, also when
    // anything is at path already (a file or a symbolic link is never
    // written over).
    bool StartStorage(const std::string& path);
    // 0 written, -1 no file open; throws CStorageException when writing fails.
    int InputData(const unsigned char* data, unsigned int length);
    // Closes the file and moves it to name in one step, replacing a file of
    // that name; an empty name or the working name keeps it where it is.
    // Throws CStorageException when the move fails (the file keeps its
    // working name) or gathered data cannot be written (the file is closed
    // with what reached it and not moved).
    void StopStorage(const std::string& name);
    // Closes the file and removes it, while its name still is the file this
    // stream made: half a file is no file, and one put in its place stays.
    void Discard();

    bool IsOpen() const { return m_file != ZORP_INVALID_FILE; }
    const std::string& GetPath() const { return m_path; }
    // Of the file the last start made and of the folder it made it in, read
    // from their descriptors; empty for a file it opened that was there.
    const FileIdentity& Identity() const { return m_identity; }
    const FolderIdentity& Folder() const { return m_folder; }
    uint32_t GetWrittenSize() const { return m_written; }
    // Up to bytes of input are gathered before they are written (0: each
    // block is written as it comes). Gathered data reach the file by
    // StopStorage, which throws CStorageException when they cannot.
    void SetWriteBuffer(uint32_t bytes);

private:
    friend class CStorageStreamEx;
    // Makes path a new file through its folder; the invalid file when it
    // cannot be made, or was not made where its folder was opened.
    static ZORP_FILE Create(const std::string& path, unsigned flags, FileIdentity& identity, FolderIdentity& folder);
    void Write(const unsigned char* data, unsigned int length);
    void Flush();
    // StopStorage("") for a file that is given up or replaced.
    void CloseQuietly();
    std::vector<unsigned char> m_buffer;
    uint32_t m_bufferSize = 0;

    ZORP_FILE m_file = ZORP_INVALID_FILE;
    std::string m_path;
    // Of the file made at m_path, and of the folder it was made in.
    FileIdentity m_identity;
    FolderIdentity m_folder;
    uint32_t m_written = 0;
};

// A storage stream that can resume a partly written recording: it finds the
// last packet in the file and appends only what the new stream brings after
// it, without a second stream header.
class CStorageStreamEx {
public:
    // How much of a resumed file's end is searched for its last packet.
    static constexpr uint32_t kResumeWindow = 1048576;

    CStorageStreamEx() = default;
    ~CStorageStreamEx();
    CStorageStreamEx(const CStorageStreamEx&) = delete;
    CStorageStreamEx& operator=(const CStorageStreamEx&) = delete;

    // resume false: as CStorageStream::StartStorage; true: opens the file for
    // appending and prepares joining the new stream to it, or makes it anew
    // as StartStorage does when it is gone.
    bool StartStorage(const std::string& path, bool resume = true);
    // The last start made the file (rather than opening one that was there).
    bool CreatedFile() const { return m_created; }
    // Bytes appended by this call (0 while the new stream is being skipped up
    // to the resumed file's end); throws CStorageException when writing fails.
    unsigned int InputData(const unsigned char* data, unsigned int length);
    void StopStorage(const std::string& name);

    uint64_t GetLastErrorCode() const { return m_storage.GetLastErrorCode(); }
    bool IsOpen() const { return m_storage.IsOpen(); }
    bool IsJoining() const { return m_analysis != -1; }
    const std::string& GetPath() const { return m_storage.GetPath(); }
    const FileIdentity& Identity() const { return m_storage.Identity(); }
    const FolderIdentity& Folder() const { return m_storage.Folder(); }
    uint32_t GetWrittenSize() const { return m_storage.GetWrittenSize(); }
    uint32_t GetResumeTimeStamp() const { return m_resumeStamp; }
    void SetWriteBuffer(uint32_t bytes) { m_storage.SetWriteBuffer(bytes); }

private:
    void CloseAnalysis();

    CStorageStream m_storage;
    int m_analysis = -1;
    uint32_t m_resumeStamp = 0;
    bool m_haveResumeStamp = false;
    bool m_created = false;
};

}  // namespace Zelvio

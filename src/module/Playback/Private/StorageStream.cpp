#include "StorageStream.h"

#include "Log/LogService.h"

#include <parsek/Parsek.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace Zelvio {

namespace {

// A file is made anew only where nothing is: the folder may be the user's,
// and what is there may be the user's file or a link to one.
constexpr unsigned kCreateNew = ZORP_FILE_CREATE | ZORP_FILE_EXCLUSIVE | ZORP_FILE_WRITE;
constexpr unsigned kReadWriteAppend = ZORP_FILE_READ | ZORP_FILE_WRITE | ZORP_FILE_APPEND;
constexpr uint32_t kHeaderSize = 40;

// Reads until the buffer is full or the file ends; false on a read error.
bool ReadFully(ZORP_FILE file, unsigned char* buffer, uint32_t size, uint32_t* done)
{
    *done = 0;
    while (*done < size) {
        unsigned got = 0;
        if (ZORP_ReadFile(file, buffer + *done, size - *done, &got) != 0)
            return false;
        if (got == 0)
            break;
        *done += got;
    }
    return true;
}

// The first bytes of a stream header of the format (its magic and version).
bool IsHeaderStart(const unsigned char* bytes, uint32_t length)
{
    static const unsigned char start[3] = { 'Z', 'S', 1 };
    for (uint32_t i = 0; i < length && i < sizeof start; ++i) {
        if (bytes[i] != start[i])
            return false;
    }
    return length > 0;
}

bool IsMedia(uint32_t type)
{
    return type != PARSEK_PACKET_HEADER && type != PARSEK_PACKET_PRIVATE;
}

}  // namespace

// ------------------------------------------------------------ CStorageStream

CStorageStream::~CStorageStream()
{
    CloseQuietly();
}

void CStorageStream::CloseQuietly()
{
    try {
        StopStorage("");
    } catch (const CStorageException&) {
        // The file keeps what reached it; the failed write was reported.
    }
}

bool CStorageStream::StartStorage(const std::string& path)
{
    CloseQuietly();
    m_file = Create(path, kCreateNew, m_identity, m_folder);
    if (m_file == ZORP_INVALID_FILE) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, ERROR_OPEN_FILE);
        return false;
    }
    m_path = path;
    m_written = 0;
    return true;
}

ZORP_FILE CStorageStream::Create(const std::string& path, unsigned flags, FileIdentity& identity,
                                 FolderIdentity& folder)
{
    identity = FileIdentity();
    folder = FolderIdentity();
    // The folder first: the identities are read from what was opened, so a
    // file or a folder put at those names meanwhile is never taken for them.
    std::string name;
    const int at = OpenFolderOf(path, name);
    if (at < 0) {
        ZLOG(ERR, "[ov][CStorageStream::StartStorage]The folder of the file cannot be opened: %s (%s).", path.c_str(),
             std::strerror(errno));
        return ZORP_INVALID_FILE;
    }
    const ZORP_FILE file = ZORP_OpenFile(path.c_str(), flags, ZORP_FILE_ATTR_NORMAL);
    if (file == ZORP_INVALID_FILE) {
        ZLOG(ERR, "[ov][CStorageStream::StartStorage]Filed to ZORP_OpenFile, zorp error code: [%d].",
             ZORP_GetLastError());
        close(at);
        return ZORP_INVALID_FILE;
    }
    FileIdentity named;
    const bool known = IdentityOfOpen(ZORP_FileDescriptor(file), identity) && IdentityOfFolder(at, folder)
        && IdentityAt(at, name, named) && named == identity;
    close(at);
    if (!known) {
        // Made in a folder that another took the place of since it was
        // opened: nothing is written into a file the client cannot name.
        ZLOG(ERR, "[ov][CStorageStream::StartStorage]The file made is not in the folder opened for it: %s.",
             path.c_str());
        ZORP_CloseFile(file);
        identity = FileIdentity();
        folder = FolderIdentity();
        return ZORP_INVALID_FILE;
    }
    return file;
}

void CStorageStream::Discard()
{
    CloseQuietly();
    if (m_identity == FileIdentity())
        return;
    std::string name;
    const int folder = OpenFolderOf(m_path, name);
    if (folder < 0)
        return;
    FileIdentity now;
    FolderIdentity in;
    if (IdentityOfFolder(folder, in) && in == m_folder && IdentityAt(folder, name, now) && now == m_identity)
        unlinkat(folder, name.c_str(), 0);
    close(folder);
    m_identity = FileIdentity();
}

void CStorageStream::SetWriteBuffer(uint32_t bytes)
{
    Flush();
    m_bufferSize = bytes;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_buffer.reserve(bytes);
}

void CStorageStream::Write(const unsigned char* data, unsigned int length)
{
    unsigned written = 0;
    if (ZORP_WriteFile(m_file, data, length, &written) != 0) {
        ZLOG(ERR, "[ov][CStorageStream::InputData]Filed to ZORP_WriteFile, zorp error code: [%d].",
             ZORP_GetLastError());
        throw CStorageException();
    }
}

void CStorageStream::Flush()
{
    if (m_buffer.empty() || m_file == ZORP_INVALID_FILE)
        return;
    // Dropped whether or not it reached the file: a failed write is not
    // tried again with the same bytes.
    std::vector<unsigned char> pending;
    pending.swap(m_buffer);
    m_buffer.reserve(m_bufferSize);
    Write(pending.data(), unsigned(pending.size()));
}

int CStorageStream::InputData(const unsigned char* data, unsigned int length)
{
    if (m_file == ZORP_INVALID_FILE)
        return -1;
    if (m_bufferSize == 0) {
        Write(data, length);
    } else {
        // One write per buffer, not per block: a stream comes in many small
        // blocks.
        if (m_buffer.size() + length > m_bufferSize)
            Flush();
        if (length >= m_bufferSize)
            Write(data, length);
        else
            m_buffer.insert(m_buffer.end(), data, data + length);
    }
    m_written += length;
    return 0;
}

void CStorageStream::StopStorage(const std::string& name)
{
    if (m_file == ZORP_INVALID_FILE)
        return;
    bool flushed = true;
    try {
        Flush();
    } catch (const CStorageException&) {
        flushed = false;
    }
    m_buffer.clear();
    ZORP_CloseFile(m_file);
    m_file = ZORP_INVALID_FILE;
    if (!flushed)
        throw CStorageException();
    if (name.empty() || name == m_path)
        return;
    // One rename replaces a file of the final name: deleting it first would
    // lose it when the move then fails.
    if (ZORP_RenameFile(m_path.c_str(), name.c_str()) != 0) {
        ZLOG(ERR, "[ov][CStorageStream::StopStorage]Filed to ZORP_RenameFile, zorp error code: [%d].",
             ZORP_GetLastError());
        throw CStorageException();
    }
}

// ---------------------------------------------------------- CStorageStreamEx

CStorageStreamEx::~CStorageStreamEx()
{
    CloseAnalysis();
}

void CStorageStreamEx::CloseAnalysis()
{
    if (m_analysis != -1) {
        AnalyzeDataClose(m_analysis);
        m_analysis = -1;
    }
}

bool CStorageStreamEx::StartStorage(const std::string& path, bool resume)
{
    CloseAnalysis();
    m_resumeStamp = 0;
    m_haveResumeStamp = false;
    m_created = !resume;
    if (!resume)
        return m_storage.StartStorage(path);
    m_storage.CloseQuietly();

    ZORP_FILE file = ZORP_OpenFile(path.c_str(), kReadWriteAppend, ZORP_FILE_ATTR_NORMAL);
    FileIdentity identity;
    FolderIdentity folder;
    if (file == ZORP_INVALID_FILE && ZORP_GetLastError() == ENOENT) {
        // Gone since: begun again, as a new file.
        file = CStorageStream::Create(path, kCreateNew | kReadWriteAppend, identity, folder);
        m_created = file != ZORP_INVALID_FILE;
    }
    if (file == ZORP_INVALID_FILE) {
        m_storage.SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, CStorageStream::ERROR_OPEN_FILE);
        ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Filed to ZORP_OpenFile, zorp error code: [%d].",
             ZORP_GetLastError());
        return false;
    }
    ZORP_FILE_STAT stat{};
    if (ZORP_FileStat(file, &stat) != 0) {
        ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Filed to ZORP_FileStat, zorp error code: [%d].",
             ZORP_GetLastError());
        m_storage.SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, CStorageStream::ERROR_OPEN_FILE);
        ZORP_CloseFile(file);
        return false;
    }
    uint64_t size = stat.size;
    if (ZORP_FileSeek(file, 0, ZORP_SEEK_SET) < 0)
        ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Filed to ZORP_FileSeek, zorp error code: [%d].",
             ZORP_GetLastError());

    unsigned char header[kHeaderSize] = {};
    uint32_t headerRead = 0;
    const bool haveHeader = size > 0 && ReadFully(file, header, kHeaderSize, &headerRead) && headerRead == kHeaderSize;
    if (size > 0 && !haveHeader && IsHeaderStart(header, headerRead)) {
        // Cut inside the stream header: nothing in the file can be played, so
        // the new stream starts it afresh, header and all.
        ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]File shorter than a stream header, written afresh: %s.",
             path.c_str());
        if (ZORP_TruncateFile(file, 0) != 0) {
            m_storage.SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN,
                                       CStorageStream::ERROR_OPEN_FILE);
            ZORP_CloseFile(file);
            return false;
        }
        size = 0;
    }
    if (haveHeader) {
        m_analysis = AnalyzeDataGetSafeHandle();
        if (m_analysis == -1) {
            ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Filed to AnalyzeDataGetSafeHandle");
            ZORP_CloseFile(file);
            return false;
        }
        if (!AnalyzeDataOpenStreamEx(m_analysis, header)) {
            // No stream of the format: what would follow joins bytes that no
            // player reads, and the file is not ours to cut or replace.
            ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]No stream to continue in: %s.", path.c_str());
            CloseAnalysis();
            ZORP_CloseFile(file);
            m_storage.SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, CStorageStream::ERROR_OPEN_FILE);
            return false;
        }
        const uint64_t window = size > kResumeWindow ? size - kResumeWindow : 0;
        if (ZORP_FileSeek(file, int64_t(window), ZORP_SEEK_SET) < 0)
            ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Filed to ZORP_FileSeek, zorp error code: [%d].",
                 ZORP_GetLastError());
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[kResumeWindow]());
        uint32_t got = 0;
        if (!ReadFully(file, buffer.get(), kResumeWindow, &got))
            ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Filed to ZORP_ReadFile, zorp error code: [%d].",
                 ZORP_GetLastError());
        if (!AnalyzeDataInputData(m_analysis, buffer.get(), got))
            ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Filed to AnalyzeDataInputData");
        // Where the last whole packet ends: a packet cut by the end of the
        // file is dropped, so the new data follow whole packets.
        uint64_t wholeEnd = window == 0 ? kHeaderSize : size;
        PARSEK_PACKET_INFO packet;
        while (AnalyzeDataGetPacketEx(m_analysis, &packet) == PARSEK_OK) {
            wholeEnd = window + packet.offset + packet.length;
            if (!IsMedia(packet.type))
                continue;
            m_resumeStamp = packet.timeStamp;
            m_haveResumeStamp = true;
        }
        if (wholeEnd < size) {
            if (ZORP_TruncateFile(file, wholeEnd) == 0)
                size = wholeEnd;
            else
                ZLOG(ERR, "[ov][CStorageStreamEx::StartStorage]Failed to cut the unfinished packet, zorp error code: [%d].",
                     ZORP_GetLastError());
        }
        // What the analysis still holds of the file is no part of the new
        // stream.
        AnalyzeDataOpenStreamEx(m_analysis, header);
    }
    m_storage.m_file = file;
    m_storage.m_path = path;
    // Empty for a file opened that was there.
    m_storage.m_identity = identity;
    m_storage.m_folder = folder;
    m_storage.m_written = uint32_t(size);
    return true;
}

unsigned int CStorageStreamEx::InputData(const unsigned char* data, unsigned int length)
{
    if (m_analysis == -1) {
        m_storage.InputData(data, length);
        return length;
    }
    if (!AnalyzeDataInputData(m_analysis, data, length))
        return 0;
    PARSEK_PACKET_INFO packet;
    while (AnalyzeDataGetPacketEx(m_analysis, &packet) == PARSEK_OK) {
        // Only what is newer than the file's last packet joins it.
        if (!IsMedia(packet.type) || (m_haveResumeStamp && packet.timeStamp <= m_resumeStamp))
            continue;
        unsigned char* tail = nullptr;
        uint32_t tailLength = 0;
        if (!AnalyzeDataGetTail(m_analysis, &tail, &tailLength))
            continue;
        m_storage.InputData(tail, tailLength);
        CloseAnalysis();
        return tailLength;
    }
    return 0;
}

void CStorageStreamEx::StopStorage(const std::string& name)
{
    CloseAnalysis();
    m_storage.StopStorage(name);
}

}  // namespace Zelvio

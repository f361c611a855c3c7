#include "CRecord.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CSingleton.h"

#include <storix/Storix.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace Zelvio {

namespace {

// The library object of all recorders, from the first recorder to exit.
ILocalStorage* pLocalStorage = nullptr;
// Handed unchanged to every open, write and close call.
const STORIX_RECORD_INFO g_stRecFileInfo = { { 0, 0, 0, 0, 1 }, 0 };

constexpr int32_t kHeaderType = 1;

// The folder the library was given, under which it makes one folder per
// record name.
std::string g_recordFolder;

void DeleteLocalStorage()
{
    if (pLocalStorage)
        DelLocalStorageClass(&pLocalStorage);
    pLocalStorage = nullptr;
}

// Creates the library object and gives it the record folder of the client
// settings as they are now.
void StartLocalStorage()
{
    if (NewLocalStorageClass(&pLocalStorage)) {
        STORIX_FOLDER_NODE sentinel{};
        sentinel.next = sentinel.prev = &sentinel;
        STORIX_FOLDER_NODE folder{};
        int32_t count = 0;
        CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
        if (settings) {
            std::strncpy(folder.path, settings->GetSystemParamData().VideoFile, sizeof folder.path - 1);
            g_recordFolder = folder.path;
            folder.next = folder.prev = &sentinel;
            sentinel.next = sentinel.prev = &folder;
            count = 1;
        }
        STORIX_INIT_PARAM param{};
        param.maxOpenFiles = 64;
        param.splitMegabytes = 0;
        param.recycle = 1;
        param.reserved = 0;
        param.callback = RecordMsgCallBack;
        param.folders = &sentinel;
        param.folderCount = count;
        param.keyFrameSplit = 1;
        param.reserveMegabytes = CRecord::kReserveMegabytes;
        param.enabled = 1;
        pLocalStorage->InitStorage(&param);
    } else {
        pLocalStorage = nullptr;
        ZLOG(ERR, "[ov][CRecord::CRecord]Failed to NewLocalStorageClass.");
    }
    std::atexit(DeleteLocalStorage);
}

// What a message about a file says: its path and the identities of the
// file the library made and of its folder, as the library read them from
// the descriptors where it made it (not whatever its path stands for by
// now); false when the message is too short to name a file.
bool ReadFileMessage(const char* bytes, uint32_t length, STORIX_FILE_MESSAGE& message, std::string& path,
                     FileIdentity& identity, FolderIdentity& folder)
{
    if (!bytes || length <= offsetof(STORIX_FILE_MESSAGE, path))
        return false;
    message = STORIX_FILE_MESSAGE{};
    std::memcpy(&message, bytes, std::min<size_t>(length, sizeof message));
    const size_t room = std::min<size_t>(sizeof message.path, length - offsetof(STORIX_FILE_MESSAGE, path));
    path.assign(message.path, strnlen(message.path, room));
    identity.device = message.fileDevice;
    identity.inode = message.fileInode;
    identity.bornSeconds = message.bornSeconds;
    identity.bornNanoseconds = message.bornNanoseconds;
    folder.device = message.folderDevice;
    folder.inode = message.folderInode;
    return true;
}

}  // namespace

int32_t RecordMsgCallBack(uint32_t type, void* data, uint32_t length, void* user)
{
    ZORP_OutputDebug(" -------- RecordMsgCallBack [%d] --------", int(type));
    auto* record = static_cast<CRecord*>(user);
    const char* bytes = static_cast<const char*>(data);
    STORIX_FILE_MESSAGE message;
    std::string path;
    FileIdentity identity;
    FolderIdentity folder;
    try {
        switch (type) {
        case STORIX_MSG_FILE_CREATED:
            if (ReadFileMessage(bytes, length, message, path, identity, folder)
                && !CRecord::CreateFileCallBack(path.c_str(), long(message.startTime), identity, folder)) {
                // Refused: the library writes nothing into it and ends the
                // record as after a failed write; the recorder tells why.
                const int32_t error = errno ? errno : EIO;
                if (record && COwnFileJournal::RefusedByJournal())
                    record->RefusedForTheJournal();
                std::memcpy(static_cast<char*>(data) + offsetof(STORIX_FILE_MESSAGE, error), &error, sizeof error);
                return 0;
            }
            break;
        case STORIX_MSG_FILE_FINISHED:
            if (record && ReadFileMessage(bytes, length, message, path, identity, folder))
                record->CloseFileCallBack(path.c_str(), identity.inode != 0 ? &identity : nullptr);
            break;
        case STORIX_MSG_FILE_DELETED:
            if (bytes && length > 0) {
                const std::string path(bytes, strnlen(bytes, length));
                ZLOG(INF, "[ov][RecordMsgCallBack]The oldest recording was deleted to make room: %s.", path.c_str());
                COwnFileJournal::Instance().End(path);
                CSingleton<CFileMgr>::Instance()->OnRecordingDeleted(path);
            }
            break;
        case STORIX_MSG_DISK_FULL:
            if (record)
                record->DiskFullCallBack();
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        // The library's thread must go on delivering.
        ZLOG(ERR, "[ov][RecordMsgCallBack]Message %u failed: %s.", type, error.what());
    } catch (...) {
        ZLOG(ERR, "[ov][RecordMsgCallBack]Message %u failed.", type);
    }
    return 1;
}

CRecord::CRecord()
{
    static const bool recordInit = (StartLocalStorage(), true);
    (void)recordInit;
}

CRecord::~CRecord()
{
    StopRecord();
}

std::string CRecord::RecordName(const RecordParam& param)
{
    std::string address = ValidSQLStringConversion(param.Address.c_str(), ":", "#");
    // The name becomes a folder of the library's: no separator may lead out.
    address.erase(std::remove_if(address.begin(), address.end(), [](char c) { return c == '/' || c == '\\'; }),
                  address.end());
    char tail[64];
    std::snprintf(tail, sizeof tail, "_%d_%d_%d_%d", int(param.Port), int(param.Channel), int(param.StreamLSH),
                  int(param.SMSLSH));
    return address + tail;
}

bool CRecord::StartRecord(const RecordParam& param, const unsigned char* header, unsigned int length)
{
    StopRecord();
    {
        ZORP_Guard lock(m_mutex);
        if (!pLocalStorage) {
            SetLastErrorCode(CErrorMgr::SUB_OWN, ERROR_NO_STORAGE);
            return false;
        }
        const std::string name = RecordName(param);
        // The clip row keeps the finished path whole, or the client loses the
        // recording: one that would not fit is not started. The library names
        // it folder/name/name_YYYYmmddHHMMSS.mp4.
        if (!CFileMgr::ClipPathFits(g_recordFolder + name + "/" + name + "_YYYYmmddHHMMSS.mp4")) {
            ZLOG(ERR, "[ov][CRecord::StartRecord]Path too long for the clip record: %s%s", g_recordFolder.c_str(),
                 name.c_str());
            SetLastErrorCode(CErrorMgr::SUB_LOCAL_STORAGE, STORIX_ERR_CREATE);
            return false;
        }
        std::memset(m_recordName, 0, sizeof m_recordName);
        std::memcpy(m_recordName, name.data(), std::min(name.size(), sizeof m_recordName - 1));
        if (!pLocalStorage->OpenRecordFile(m_recordName, this, &g_stRecFileInfo)) {
            const uint32_t error = pLocalStorage->GetStorageLastError();
            std::string detail;
            if (error == uint32_t(STORIX_ERR_INDEX_TAKEN)) {
                // Only the user can move it out of the way: the failure names
                // it, the folder's name or, the folder there, the index's.
                detail = g_recordFolder;
                if (!detail.empty() && detail.back() != '/')
                    detail += '/';
                detail += STORIX_INDEX_FOLDER;
                struct stat info {};
                if (lstat(detail.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                    detail += "/" STORIX_INDEX_FILE;
                ZLOG(ERR,
                     "[ov][CRecord::StartRecord]Something that is not the recordings' own takes the name of their "
                     "index: %s",
                     detail.c_str());
            } else if (error == uint32_t(STORIX_ERR_DISK_FULL)) {
                // Where the user must make room (the text tells how much).
                detail = g_recordFolder;
            }
            SetLastErrorCode(CErrorMgr::SUB_LOCAL_STORAGE, error, detail);
            return false;
        }
        m_bNameOpen = true;
        if (header && length > 0 && header[0] != 0) {
            pLocalStorage->InputRecordData(m_recordName, kHeaderType, header, length, &g_stRecFileInfo);
            m_bHeaderWritten = true;
        } else {
            m_bHeaderWritten = false;
        }
        m_bRecording = true;
    }
    NotifyObservers(STATE_RECORD_START);
    return true;
}

void CRecord::StopRecord()
{
    bool wasRecording = false;
    {
        ZORP_Guard lock(m_mutex);
        wasRecording = m_bRecording.exchange(false);
        // Also after a write failure ended the file: the close waits until
        // the library's messages about it have been delivered.
        if (m_bNameOpen) {
            m_bNameOpen = false;
            if (pLocalStorage)
                pLocalStorage->CloseRecordFile(m_recordName, &g_stRecFileInfo);
        }
    }
    if (wasRecording)
        NotifyObservers(STATE_RECORD_STOP);
}

void CRecord::InputHeader(const unsigned char* data, unsigned int length)
{
    ZORP_Guard lock(m_mutex);
    if (!m_bRecording || !pLocalStorage)
        return;
    pLocalStorage->InputRecordData(m_recordName, kHeaderType, data, length, &g_stRecFileInfo);
    m_bHeaderWritten = true;
}

void CRecord::InputData(const unsigned char* data, unsigned int length, int type)
{
    ZORP_Guard lock(m_mutex);
    if (!m_bRecording || !pLocalStorage)
        return;
    pLocalStorage->InputRecordData(m_recordName, type, data, length, &g_stRecFileInfo);
}

void CRecord::RefusedForTheJournal()
{
    m_bRefusedByJournal = true;
}

void CRecord::DiskFullCallBack()
{
    // A file the journal of the client's files could not name was refused,
    // whatever room the disk has.
    NotifyObservers(m_bRefusedByJournal.exchange(false) ? STATE_FILE_REFUSED : STATE_DISK_FULL);
    // The library has closed the file: recording is over, and only one of
    // this and a concurrent stop reports it.
    if (m_bRecording.exchange(false))
        NotifyObservers(STATE_RECORD_STOP);
}

bool CRecord::CreateFileCallBack(const char* path, long began, const FileIdentity& identity,
                                 const FolderIdentity& folder)
{
    // Journaled before the library writes its first byte: the next start
    // mends a recording cut off by a hard stop, and only what it names. One
    // the journal cannot name is not recorded, nor one the library did not
    // say it made.
    if (!path || !*path || identity.inode == 0 || !folder.Known()) {
        ZLOG(ERR, "[ov][CRecord::CreateFileCallBack]A new record file the library does not say it made is refused: %s",
             path ? path : "");
        errno = EINVAL;
        return false;
    }
    if (COwnFileJournal::Instance().Adopt(COwnFileJournal::Kind::Recording, path, began, identity, folder))
        return true;
    const int error = errno;
    // The journal tells its own failure.
    if (!COwnFileJournal::RefusedByJournal())
        ZLOG(ERR,
             "[ov][CRecord::CreateFileCallBack]A new record file is refused, the folder at its path is not the one the "
             "library made it in: %s (%s)",
             path, std::strerror(error));
    errno = error;
    return false;
}

void CRecord::CloseFileCallBack(const char* path, const FileIdentity* identity)
{
    {
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        m_finishedFile = path ? path : "";
        m_finishedKnown = identity != nullptr;
        m_finishedIdentity = identity ? *identity : FileIdentity();
    }
    NotifyObservers(STATE_FILE_FINISHED);
}

std::string CRecord::GetFinishedFile() const
{
    std::lock_guard<std::mutex> lock(m_finishedMutex);
    return m_finishedFile;
}

bool CRecord::GetFinishedIdentity(FileIdentity& identity) const
{
    std::lock_guard<std::mutex> lock(m_finishedMutex);
    identity = m_finishedIdentity;
    return m_finishedKnown;
}

}  // namespace Zelvio

#include "CRemoteFindLabelFile.h"

#include "CDVRLabelFile.h"
#include "CPlaybackFileStore.h"
#include "CRemoteFindFile.h"
#include "Private/CDeviceTimeCache.h"
#include "Private/DeviceTime.h"
#include "Private/SearchPass.h"

#include <algorithm>
#include <cstring>

namespace Zelvio {

CRemoteFindLabelFile::CRemoteFindLabelFile() = default;

CRemoteFindLabelFile::~CRemoteFindLabelFile()
{
    Files.clear();
}

CPlaybackFileStore& CRemoteFindLabelFile::Store()
{
    if (!m_store)
        m_store = std::make_shared<CPlaybackFileStore>();
    return *m_store;
}

void CRemoteFindLabelFile::Clear()
{
    Files.clear();
    m_store.reset();
}

bool CRemoteFindLabelFile::FindLabelFilesOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
    const CORLINK_FIND_LABEL& condition, int userID, long from)
{
    files.clear();
    files.reserve(128);
    skipped = 0;
    auto open = [&] { return CORLINK_FindRecordLabel(userID, &condition); };
    CORLINK_FINDLABEL_DATA entry;
    auto next = [&](int32_t handle) {
        memset(&entry, 0, sizeof(entry));
        return CORLINK_FindNextLabel(handle, &entry);
    };
    CDeviceTimeCache times;
    auto take = [&] {
        long time = times.FromDeviceTime(entry.time);
        if (time < from) {
            ++skipped;
            return;
        }
        std::string id(reinterpret_cast<const char*>(entry.labelId.id),
            strnlen(reinterpret_cast<const char*>(entry.labelId.id), sizeof(entry.labelId.id)));
        files.push_back(Store().AllocLabelFile(DeviceText(entry.labelName, sizeof(entry.labelName)), id, time));
    };
    uint64_t error = 0;
    const bool complete = RunDeviceSearch(open, next, take, CORLINK_StopFindLabel, StopFind, error);
    std::stable_sort(files.begin(), files.end(),
        [](const CPlaybackFile* a, const CPlaybackFile* b) { return a->BegTime < b->BegTime; });
    if (!complete)
        SetLastErrorCode(error);
    return complete;
}

bool CRemoteFindLabelFile::FindLabelFiles(
    CPlaybackFileList& files, int userID, unsigned channel, long from, long to, const std::string& nameFilter)
{
    files.clear();
    if (userID < 0 || from < 0 || from >= to)
        return false;
    Clear();
    CORLINK_FIND_LABEL condition;
    memset(&condition, 0, sizeof(condition));
    condition.size = sizeof(condition);
    condition.channel = int32_t(channel);
    condition.stopTime = ToDeviceTime(to);
    CopyDeviceName(nameFilter, condition.labelName, sizeof(condition.labelName));
    const bool ok = RunPagedSearch(Files, from, to, CRemoteFindFile::PAGE_SIZE,
        [&](long start, std::vector<CPlaybackFile*>& page, unsigned& skipped) {
            condition.startTime = ToDeviceTime(start);
            return FindLabelFilesOnce(page, skipped, condition, userID, from);
        });
    files = CPlaybackFileList(m_store, Files);
    return ok;
}

long CRemoteFindLabelFile::FindLabel(long time)
{
    std::pair<unsigned long, long> position;
    if (!CPlaybackFile::FindFileAndPos(position, Files, time) || position.second != time) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 23);
        return -1;
    }
    return long(position.first);
}

bool CRemoteFindLabelFile::ModifyLabelFile(int userID, const std::string& newName, long time)
{
    long index = FindLabel(time);
    if (index < 0)
        return false;
    auto* label = static_cast<CDVRLabelFile*>(Files[size_t(index)]);
    CORLINK_MODIFY_LABEL record;
    memset(&record, 0, sizeof(record));
    const std::string bounded = BoundedDeviceName(newName, sizeof(record.labelName));
    if (label->FileName == bounded)
        return true;
    CopyDeviceText(label->LabelID, reinterpret_cast<char*>(record.labelId.id), sizeof(record.labelId.id));
    CopyDeviceName(bounded, record.labelName, sizeof(record.labelName));
    if (!CORLINK_ModifyRecordLabel(userID, &record)) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    label->FileName = bounded;
    return true;
}

CPlaybackFile* CRemoteFindLabelFile::InsertLabelFile(int, long time, int playHandle, const std::string& name)
{
    CORLINK_RECORD_LABEL record;
    memset(&record, 0, sizeof(record));
    record.size = sizeof(record);
    record.time = ToDeviceTime(time);
    std::string local = "TAG";
    if (name.empty()) {
        record.noName = 1;
    } else {
        local = BoundedDeviceName(name, sizeof(record.labelName));
        CopyDeviceName(local, record.labelName, sizeof(record.labelName));
    }
    CORLINK_LABEL_IDENTIFY identifier;
    memset(&identifier, 0, sizeof(identifier));
    if (!CORLINK_InsertRecordLabel(playHandle, &record, &identifier)) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return nullptr;
    }
    const auto* id = reinterpret_cast<const char*>(identifier.id);
    CPlaybackFile* label = Store().AllocLabelFile(local, std::string(id, strnlen(id, sizeof(identifier.id))), time);
    auto later = std::find_if(Files.begin(), Files.end(), [time](const CPlaybackFile* tag) { return tag->EndTime > time; });
    Files.insert(later, label);
    return label;
}

CPlaybackFileList CRemoteFindLabelFile::GetLabelFiles() const
{
    return m_store ? CPlaybackFileList(m_store, Files) : CPlaybackFileList();
}

bool CRemoteFindLabelFile::DeleteLabelFiles(int userID, long time)
{
    long index = FindLabel(time);
    if (index < 0)
        return false;
    auto* label = static_cast<CDVRLabelFile*>(Files[size_t(index)]);
    CORLINK_DEL_LABEL_PARAM record;
    memset(&record, 0, sizeof(record));
    record.size = sizeof(record);
    record.mode = 1;
    record.count = 1;
    CopyDeviceText(label->LabelID, reinterpret_cast<char*>(record.labelId[0].id), sizeof(record.labelId[0].id));
    if (!CORLINK_DelRecordLabel(userID, &record)) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    // The record itself stays in the store until the store goes: lists
    // handed out may still hold it.
    Files.erase(Files.begin() + index);
    return true;
}

}  // namespace Zelvio

#include "CRemoteFindFile.h"

#include "CPlaybackFileStore.h"
#include "Private/CDeviceTimeCache.h"
#include "Private/DeviceTime.h"
#include "Private/RecordFilter.h"
#include "Private/SearchPass.h"

#include <cstring>

namespace Zelvio {

CRemoteFindFile::CRemoteFindFile() = default;

CRemoteFindFile::~CRemoteFindFile()
{
    Files.clear();
}

CPlaybackFileStore& CRemoteFindFile::Store()
{
    if (!m_store)
        m_store = std::make_shared<CPlaybackFileStore>();
    return *m_store;
}

void CRemoteFindFile::Clear()
{
    Files.clear();
    m_store.reset();
}

CPlaybackFileList CRemoteFindFile::Handout() const
{
    return CPlaybackFileList(m_store, Files);
}

bool CRemoteFindFile::IsRecordTypeValid(int recordType, const std::string& cardNo)
{
    if (recordType == 255)
        return true;
    return recordType >= 0 && recordType < (cardNo.empty() ? 8 : 10);
}

namespace {

// The entry's span clamped to from, with its size cut in proportion; false
// when nothing of it is left.
bool ClampToFrom(long& begin, long end, unsigned int& size, long from)
{
    if (begin < from) {
        if (end <= from)
            return false;
        double share = double(end - from) / double(end - begin);
        size = static_cast<unsigned int>(static_cast<uint64_t>(size * share));
        begin = from;
    }
    return true;
}

}  // namespace

bool CRemoteFindFile::FindFileOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
    const CORLINK_FILECOND& condition, int userID, const std::map<unsigned, CORLINK_SINGLE_NET_DISK_INFO>&,
    bool fromNVR, long from)
{
    files.clear();
    files.reserve(128);
    skipped = 0;
    auto open = [&] { return CORLINK_FindFile_V30(userID, &condition); };
    CORLINK_FINDDATA_V30 entry;
    auto next = [&](int32_t handle) {
        memset(&entry, 0, sizeof(entry));
        return CORLINK_FindNextFile_V30(handle, &entry);
    };
    CDeviceTimeCache times;
    auto take = [&] {
        std::string name = DeviceText(entry.fileName, sizeof(entry.fileName));
        long begin = times.FromDeviceTime(entry.startTime);
        long end = times.FromDeviceTime(entry.stopTime);
        unsigned int size = entry.fileSize;
        if (!ClampToFrom(begin, end, size, from) || begin >= end) {
            ++skipped;
            return;
        }
        bool hasCardNo = entry.cardNumber[0] != 0;
        if (fromNVR)
            files.push_back(Store().AllocNVRContiFile(name, size, begin, end, int(entry.fileType), hasCardNo, false));
        else
            files.push_back(Store().AllocDVRContiFile(name, size, begin, end, int(entry.fileType), hasCardNo));
    };
    uint64_t error = 0;
    const bool complete = RunDeviceSearch(open, next, take, CORLINK_FindClose_V30, StopFind, error);
    if (!complete)
        SetLastErrorCode(error);
    return complete;
}

bool CRemoteFindFile::FindFileOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
    const CORLINK_FIND_FILE_LOCREC& condition, int userID, long from)
{
    files.clear();
    files.reserve(128);
    skipped = 0;
    auto open = [&] { return CORLINK_FindFile_LOCREC(userID, &condition); };
    CORLINK_FINDDATA_LOCREC entry;
    auto next = [&](int32_t handle) {
        memset(&entry, 0, sizeof(entry));
        return CORLINK_FindNextFile_LOCREC(handle, &entry);
    };
    CDeviceTimeCache times;
    auto take = [&] {
        std::string name = DeviceText(entry.fileName, sizeof(entry.fileName));
        long begin = times.FromDeviceTime(entry.startTime);
        long end = times.FromDeviceTime(entry.stopTime);
        unsigned int size = entry.fileSize;
        if (begin >= end || !ClampToFrom(begin, end, size, from)) {
            ++skipped;
            return;
        }
        files.push_back(Store().AllocNVRContiFile(
            name, size, begin, end, int(entry.fileType), entry.cardNumber[0] != 0, true));
    };
    uint64_t error = 0;
    const bool complete = RunDeviceSearch(open, next, take, CORLINK_FindClose_LOCREC, StopFind, error);
    if (!complete)
        SetLastErrorCode(error);
    return complete;
}

template <typename Pass> bool CRemoteFindFile::FindPaged(long from, long to, Pass onePass)
{
    long start = from;
    std::vector<CPlaybackFile*> page;
    for (;;) {
        unsigned skipped = 0;
        bool passed = onePass(start, page, skipped);
        bool first = true;
        for (CPlaybackFile* file : page) {
            // Two pages overlap by the file that ends where the next begins.
            bool repeated = first && !Files.empty() && file->BegTime == Files.back()->BegTime;
            first = false;
            if (!repeated)
                Files.push_back(file);
        }
        if (!passed)
            return false;
        if (page.size() + skipped < PAGE_SIZE)
            return true;
        // The next page starts at the last kept record's end. A full page
        // that kept nothing, or one that would not move the start on, ends
        // the search: a device that answers the same page again must not
        // hold its caller in a loop. A start past the span would only be
        // refused.
        if (page.empty() || Files.empty() || Files.back()->EndTime <= start || Files.back()->EndTime > to)
            return true;
        start = Files.back()->EndTime;
    }
}

bool CRemoteFindFile::FindRocordFiles(CPlaybackFileList& files, int userID, unsigned channel,
    const std::map<unsigned, CORLINK_SINGLE_NET_DISK_INFO>& netDisks, bool fromNVR, long from, long to,
    int recordType, LockedType::Type locked, const std::string& cardNo)
{
    files.clear();
    if (userID < 0 || from == -1 || from >= to || !IsRecordTypeValid(recordType, cardNo))
        return false;
    Clear();
    CORLINK_FILECOND condition;
    memset(&condition, 0, sizeof(condition));
    SetRecordFilter(condition, channel, recordType, locked, cardNo);
    condition.stopTime = ToDeviceTime(to);
    bool ok = FindPaged(from, to, [&](long start, std::vector<CPlaybackFile*>& page, unsigned& skipped) {
        condition.startTime = ToDeviceTime(start);
        return FindFileOnce(page, skipped, condition, userID, netDisks, fromNVR, from);
    });
    files = Handout();
    return ok;
}

bool CRemoteFindFile::FindRocordFiles(CPlaybackFileList& files, int userID, unsigned channel, long from, long to,
    int recordType, LockedType::Type locked, const std::string& cardNo, const tagDeviceData& device)
{
    files.clear();
    if (userID < 0 || from == -1 || from >= to || !IsRecordTypeValid(recordType, cardNo))
        return false;
    Clear();
    CORLINK_FIND_FILE_LOCREC condition;
    memset(&condition, 0, sizeof(condition));
    condition.size = sizeof(condition);
    CopyDeviceText(DeviceText(device.Address, sizeof(device.Address)), condition.deviceAddress,
        sizeof(condition.deviceAddress));
    condition.port = device.Port;
    CopyDeviceText(DeviceText(device.Identifier, sizeof(device.Identifier)), condition.serialNumber,
        sizeof(condition.serialNumber));
    SetRecordFilter(condition, channel, recordType, locked, cardNo);
    condition.stopTime = ToDeviceTime(to);
    bool ok = FindPaged(from, to, [&](long start, std::vector<CPlaybackFile*>& page, unsigned& skipped) {
        condition.startTime = ToDeviceTime(start);
        return FindFileOnce(page, skipped, condition, userID, from);
    });
    files = Handout();
    return ok;
}

}  // namespace Zelvio

#include "CRemoteFindFileDatas.h"

#include "Private/DeviceTime.h"
#include "Private/RecordFilter.h"
#include "Private/SearchPass.h"

#include "Public/CError.h"

#include <zorp/Zorp.h>

#include <cstring>
#include <set>

namespace Zelvio {

namespace {

constexpr char kUnknownRecordType[] = "The recording file type is not recognised";
constexpr char kUnknownAlarmType[] = "The alarm type V30 is not recognised";

}  // namespace

std::vector<long> CRemoteFindFileDatas::DaysOf(const CPlaybackFileList& files)
{
    std::set<long> days;
    long last = -1;
    for (const CPlaybackFile* file : files) {
        long first = LocalMidnight(file->BegTime);
        long endDay = LocalMidnight(file->EndTime);
        if (last == -1 || first > last) {
            days.insert(first);
            last = first;
        }
        for (long day = NextLocalMidnight(last); day < endDay; day = NextLocalMidnight(day)) {
            days.insert(day);
            last = day;
        }
    }
    return std::vector<long>(days.begin(), days.end());
}

void CRemoteFindFileDatas::FindFileExistedDates(std::vector<long>& days, int userID, unsigned channel, long from,
    long to, int recordType, LockedType::Type locked, const std::string& cardNo)
{
    days.clear();
    if (userID < 0 || channel == static_cast<unsigned>(-1) || from < 0 || to < from)
        return;
    CPlaybackFileList files;
    FindRocordFiles(files, userID, channel, {}, true, LocalMidnight(from), NextLocalMidnight(LocalMidnight(to)) - 1,
        recordType, locked, cardNo);
    days = DaysOf(files);
    Clear();
}

void CRemoteFindFileDatas::FindFileExistedDates(std::vector<long>& days, int userID, unsigned channel, long from,
    long to, int recordType, LockedType::Type locked, const std::string& cardNo, const tagDeviceData& device)
{
    days.clear();
    if (userID < 0 || channel == static_cast<unsigned>(-1) || from < 0 || to < from)
        return;
    CPlaybackFileList files;
    FindRocordFiles(files, userID, channel, LocalMidnight(from), NextLocalMidnight(LocalMidnight(to)) - 1,
        recordType, locked, cardNo, device);
    days = DaysOf(files);
    Clear();
}

bool CRemoteFindFileDatas::IsFilesExisted(int userID, unsigned channel, long day, int recordType,
    LockedType::Type locked, const std::string& cardNo)
{
    if (userID < 0)
        return false;
    if (!IsRecordTypeValid(recordType, cardNo))
        throw CError(2, cardNo.empty() ? kUnknownRecordType : kUnknownAlarmType, 0);
    CORLINK_FILECOND condition;
    memset(&condition, 0, sizeof(condition));
    SetRecordFilter(condition, channel, recordType, locked, cardNo);
    long midnight = LocalMidnight(day);
    condition.startTime = ToDeviceTime(midnight);
    condition.stopTime = ToDeviceTime(NextLocalMidnight(midnight) - 1);
    int32_t handle = CORLINK_FindFile_V30(userID, &condition);
    if (handle == -1) {
        ZORP_OutputDebug("[ov]CRemoteFindFileDatas::IsFilesExisted, CORLINK_FindFile_V30 error, %d",
            int(CORLINK_GetLastError()));
        return false;
    }
    CSearchBusyWait busy;
    bool found = false;
    for (;;) {
        CORLINK_FINDDATA_V30 entry;
        memset(&entry, 0, sizeof(entry));
        int answer = CORLINK_FindNextFile_V30(handle, &entry);
        if (answer == CORLINK_ISFINDING) {
            if (busy.Pause())
                continue;
            break;
        }
        busy.Reset();
        if (answer != CORLINK_FILE_SUCCESS)
            break;
        if (FromDeviceTime(entry.startTime) < FromDeviceTime(entry.stopTime)) {
            found = true;
            break;
        }
    }
    CORLINK_FindClose_V30(handle);
    return found;
}

}  // namespace Zelvio

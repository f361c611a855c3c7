#include "CRemoteFindSmartFile.h"

#include "CPlaybackFileStore.h"
#include "CRemoteFindFile.h"
#include "Private/CDeviceTimeCache.h"
#include "Private/DeviceTime.h"
#include "Private/SearchPass.h"

#include <cstring>

namespace Zelvio {

CRemoteFindSmartFile::CRemoteFindSmartFile() = default;

CRemoteFindSmartFile::~CRemoteFindSmartFile()
{
    Files.clear();
}

CPlaybackFileStore& CRemoteFindSmartFile::Store()
{
    if (!m_store)
        m_store = std::make_shared<CPlaybackFileStore>();
    return *m_store;
}

void CRemoteFindSmartFile::Clear()
{
    Files.clear();
    m_store.reset();
}

bool CRemoteFindSmartFile::FindSmartFileOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
    const CORLINK_SMART_SEARCH_PARAM& condition, int userID, long from)
{
    files.clear();
    files.reserve(128);
    skipped = 0;
    auto open = [&] { return CORLINK_SmartSearch(userID, &condition); };
    CORLINK_SMART_SEARCH_RET hit;
    auto next = [&](int32_t handle) {
        memset(&hit, 0, sizeof(hit));
        return CORLINK_SearchNextInfo(handle, &hit);
    };
    CDeviceTimeCache times;
    auto take = [&] {
        long begin = times.FromDeviceTime(hit.startTime);
        long end = times.FromDeviceTime(hit.stopTime);
        if (begin < from) {
            if (end <= from) {
                ++skipped;
                return;
            }
            begin = from;
        }
        files.push_back(Store().AllocSmartFile(begin, end));
    };
    uint64_t error = 0;
    const bool complete = RunDeviceSearch(open, next, take, CORLINK_StopSearch, StopFind, error);
    if (!complete)
        SetLastErrorCode(error);
    return complete;
}

bool CRemoteFindSmartFile::FindSmartFiles(CPlaybackFileList& files, int userID, unsigned channel, long from,
    long to, const unsigned char mask[64][96], int sensitivity)
{
    files.clear();
    if (userID < 0 || from < 0 || from >= to || sensitivity < 1 || sensitivity > 3 || !mask)
        return false;
    Clear();
    auto condition = std::make_unique<CORLINK_SMART_SEARCH_PARAM>();
    memset(condition.get(), 0, sizeof(*condition));
    condition->channel = uint8_t(channel);
    condition->stopTime = ToDeviceTime(to);
    memcpy(condition->motionArea, mask, sizeof(condition->motionArea));
    condition->sensitivity = uint8_t(sensitivity);
    const bool ok = RunPagedSearch(Files, from, to, CRemoteFindFile::PAGE_SIZE,
        [&](long start, std::vector<CPlaybackFile*>& page, unsigned& skipped) {
            condition->startTime = ToDeviceTime(start);
            return FindSmartFileOnce(page, skipped, *condition, userID, from);
        });
    files = CPlaybackFileList(m_store, Files);
    return ok;
}

}  // namespace Zelvio

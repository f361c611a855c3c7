#include "CLocalLogMgr.h"

#include "CAlarmLogInsertCmd.h"
#include "CAlarmLogUpdateCommentCmd.h"
#include "COperationLogInsertCmd.h"
#include "CSystemLogInsertCmd.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CClock.h"
#include "Public/CError.h"
#include "Public/Utility.h"

#include <algorithm>
#include <map>

namespace Zelvio {

namespace {

const unsigned kPassMilliseconds = 1000;
const time_t kDay = 86400;

// The local midnight that begins the day containing time.
time_t LocalMidnight(time_t time)
{
    struct tm local;
    if (!localtime_r(&time, &local))
        return time;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return mktime(&local);
}

void AddDevicesAndChannels(const CHandle<CGroup>& group, std::vector<unsigned int>& devices,
                           std::vector<unsigned int>& channels)
{
    std::map<unsigned int, std::vector<unsigned int>> used;
    group->GetDevicesAndChannels(used);
    for (const auto& entry : used) {
        devices.push_back(entry.first);
        channels.insert(channels.end(), entry.second.begin(), entry.second.end());
    }
}

void SortUnique(std::vector<unsigned int>& keys)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

}  // namespace

CLocalLogMgr::CLocalLogMgr() : m_nextClearDay(CClock::Now()) {}

CLocalLogMgr::~CLocalLogMgr()
{
    ZORP_Guard guard(m_queueMutex);
    for (CLocalLogCmd* command : m_commands)
        delete command;
    m_commands.clear();
}

bool CLocalLogMgr::InitLocalLogMgr()
{
    ClearExpiredLog();
    return BeginThread();
}

void CLocalLogMgr::UninitLocalLogMgr()
{
    EndThread();
    ExecuteCmd();
}

void CLocalLogMgr::AddSystemLog(long happenTime, tagSystemLog::LogTypeEnum type, const std::string& content,
                                unsigned int userLSH)
{
    tagSystemLog log;
    log.HappenTime = happenTime;
    log.LogType = type;
    CopyText(log.Content, content);
    log.CurrentUserLSH = userLSH;
    AddLogCmd(new CSystemLogInsertCmd(log));
}

void CLocalLogMgr::AddOperationLog(unsigned int deviceLSH, unsigned int groupLSH, unsigned int streamLSH,
                                   long happenTime, tagOperationLog::LogTypeEnum type, const std::string& content,
                                   unsigned int userLSH, bool isSnapshot, unsigned int snapshotFileLSH, bool isClip,
                                   unsigned int clipFileLSH)
{
    tagOperationLog log;
    log.DeviceLSH = deviceLSH;
    log.GroupLSH = groupLSH;
    log.StreamLSH = streamLSH;
    log.HappenTime = happenTime;
    log.LogType = type;
    CopyText(log.Content, content);
    log.CurrentUserLSH = userLSH;
    log.IsSnapshot = isSnapshot;
    log.SnapShotFileLSH = snapshotFileLSH;
    log.IsClip = isClip;
    log.ClipFileLSH = clipFileLSH;
    AddLogCmd(new COperationLogInsertCmd(log));
}

void CLocalLogMgr::AddAlarmLog(unsigned int deviceLSH, unsigned int channelLSH, unsigned int nvrLSH,
                               unsigned int decoderLSH, long happenTime, tagALarmLog::LogTypeEnum type,
                               const std::string& content, const std::string& details, unsigned int userLSH)
{
    tagALarmLog log;
    log.DeviceLSH = deviceLSH;
    log.ChannelLSH = channelLSH;
    log.NVRLSH = nvrLSH;
    log.DecoderLSH = decoderLSH;
    log.HappenTime = happenTime;
    log.LogType = type;
    CopyText(log.Content, content);
    CopyText(log.Details, details);
    log.CurrentUserLSH = userLSH;
    AddLogCmd(new CAlarmLogInsertCmd(log));
}

void CLocalLogMgr::SetAlarmLogComment(const std::string& comment, unsigned int deviceLSH, unsigned int channelLSH,
                                      unsigned int nvrLSH, unsigned int decoderLSH, long happenTime,
                                      tagALarmLog::LogTypeEnum type, const std::string& details,
                                      unsigned int userLSH)
{
    AddLogCmd(new CAlarmLogUpdateCommentCmd(comment, deviceLSH, channelLSH, nvrLSH, decoderLSH, happenTime, type,
                                            details, userLSH));
}

void CLocalLogMgr::AddLogCmd(CLocalLogCmd* command)
{
    if (!command)
        return;
    ZORP_Guard guard(m_queueMutex);
    m_commands.push_back(command);
}

size_t CLocalLogMgr::PendingCount() const
{
    ZORP_Guard guard(m_queueMutex);
    return m_commands.size();
}

void CLocalLogMgr::FindSystemLogs(std::vector<tagSystemLog>& out, tagSystemLog::LogTypeEnum type,
                                  std::vector<unsigned int> users, long begin, long end) const
{
    CSystemLogDataProcess::Select(out, type, std::move(users), begin, end);
}

void CLocalLogMgr::FindOperationLogs(std::vector<tagOperationLog>& out, tagOperationLog::LogCategories category,
                                     std::vector<unsigned int> users, unsigned int groupLSH,
                                     unsigned int streamLSH, long begin, long end, unsigned int limit) const
{
    COperationLogDataProcess::Select(out, category, users, groupLSH, streamLSH, begin, end, limit);
    if (groupLSH == static_cast<unsigned int>(-1))
        return;
    std::vector<tagOperationLog> without;
    COperationLogDataProcess::SelectWithoutGroup(without, category, users, begin, end, limit);
    out.insert(out.end(), without.begin(), without.end());
}

void CLocalLogMgr::FindAlarmLogs(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type,
                                 std::vector<unsigned int> users, unsigned int groupLSH, unsigned int streamLSH,
                                 long begin, long end, unsigned int limit) const
{
    const unsigned int none = static_cast<unsigned int>(-1);
    out.clear();
    std::vector<unsigned int> devices;
    std::vector<unsigned int> channels;
    CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();
    if (groupLSH == none) {
        std::vector<CHandle<CGroup>> all;
        groups->GetAllGroups(all);
        for (const CHandle<CGroup>& group : all)
            AddDevicesAndChannels(group, devices, channels);
        SortUnique(devices);
        SortUnique(channels);
    } else {
        CHandle<CGroup> group = groups->FindGroup(groupLSH);
        if (group.Empty())
            return;
        if (streamLSH == none) {
            AddDevicesAndChannels(group, devices, channels);
        } else {
            CHandle<CStream> stream = group->FindStream(streamLSH);
            if (stream.Empty())
                return;
            devices.push_back(stream->m_hChannel->GetHostDeviceData().LSH);
            channels.push_back(stream->m_hChannel->m_struChannel.LSH);
        }
    }
    CAlarmLogDataProcess::Select(out, type, std::move(users), devices, std::move(channels), begin, end, limit);
}

void CLocalLogMgr::FindDecoderAlarmLogs(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type,
                                        std::vector<unsigned int> users, long begin, long end) const
{
    CAlarmLogDataProcess::SelectDecoderLog(out, type, std::move(users), begin, end);
}

void CLocalLogMgr::DeleteAll()
{
    CAlarmLogDataProcess::DeleteAll();
    COperationLogDataProcess::DeleteAll();
    CSystemLogDataProcess::DeleteAll();
}

void CLocalLogMgr::ClearExpiredLog()
{
    const time_t now = CClock::Now();
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    // Without settings the retention is unknown, and nothing is old enough.
    if (settings) {
        const time_t days = static_cast<time_t>(settings->GetSystemParamData().LogRetentionTime);
        const long cutOff = static_cast<long>(LocalMidnight(now - days * kDay));
        CAlarmLogDataProcess::DeleteBefor(cutOff);
        COperationLogDataProcess::DeleteBefor(cutOff);
        CSystemLogDataProcess::DeleteBefor(cutOff);
    }
    m_nextClearDay = LocalMidnight(now + kDay);
}

bool CLocalLogMgr::TryBatch(std::list<CLocalLogCmd*>& batch, bool& clearFailed)
{
    CDBTransaction transaction;
    if (transaction.Failed()) {
        // The database refused the transaction itself: the queue waits.
        ZLOG(ERR, "[ov][CLocalLogMgr::ExecuteCmd]The log batch could not begin, %u records wait.",
             static_cast<unsigned>(batch.size()));
        return true;
    }
    for (auto it = batch.begin(); it != batch.end(); ++it) {
        std::string reason;
        try {
            (*it)->Execute();
        } catch (const CError& error) {
            reason = error.GetMessage();
        }
        if (transaction.Failed()) {
            // The failure dooms the whole transaction: drop the one command
            // and write the others again.
            transaction.Rollback();
            ZLOG(ERR, "[ov][CLocalLogMgr::ExecuteCmd]A log record could not be written and is dropped: %s",
                 reason.empty() ? "the database refused it" : reason.c_str());
            delete *it;
            batch.erase(it);
            return false;
        }
    }
    if (!clearFailed && CClock::Now() > m_nextClearDay) {
        const time_t due = m_nextClearDay;
        try {
            ClearExpiredLog();
        } catch (const CError&) {
        }
        if (transaction.Failed()) {
            // The clean-up is tried again with the next batch; the records
            // must not wait for it.
            transaction.Rollback();
            m_nextClearDay = due;
            ZLOG(ERR, "[ov][CLocalLogMgr::ExecuteCmd]The log clean-up failed.");
            clearFailed = true;
            return false;
        }
    }
    if (!transaction.Commit()) {
        ZLOG(ERR, "[ov][CLocalLogMgr::ExecuteCmd]The log batch could not be committed, %u records wait.",
             static_cast<unsigned>(batch.size()));
        return true;
    }
    for (CLocalLogCmd* command : batch)
        delete command;
    batch.clear();
    return true;
}

void CLocalLogMgr::ExecuteCmd()
{
    // The batch leaves the queue before the database lock is taken, so a
    // writer that logs while it holds the database never waits for the batch.
    ZORP_Guard batchGuard(m_batchMutex);
    std::list<CLocalLogCmd*> batch;
    {
        ZORP_Guard guard(m_queueMutex);
        batch.splice(batch.end(), m_commands);
    }
    bool clearFailed = false;
    try {
        while (!TryBatch(batch, clearFailed)) {
        }
    } catch (const CError& error) {
        // Only the begin or the commit can throw here; the records wait.
        ZLOG(ERR, "[ov][CLocalLogMgr::ExecuteCmd]The log batch failed: %s", error.GetMessage().c_str());
    } catch (...) {
        Requeue(batch);
        throw;
    }
    Requeue(batch);
}

void CLocalLogMgr::Requeue(std::list<CLocalLogCmd*>& batch)
{
    // Ahead of what came meanwhile, so records keep their order.
    ZORP_Guard guard(m_queueMutex);
    m_commands.splice(m_commands.begin(), batch);
}

bool CLocalLogMgr::InitInstance()
{
    ZLOG(INF, "[ov][CLocalLogMgr::InitInstance]The thread starts");
    return true;
}

void CLocalLogMgr::ExitInstance()
{
    ZLOG(INF, "[ov][CLocalLogMgr::ExitInstance]The thread ends");
}

bool CLocalLogMgr::Run()
{
    bool pending;
    {
        ZORP_Guard guard(m_queueMutex);
        pending = !m_commands.empty();
    }
    if (pending)
        ExecuteCmd();
    WaitForStop(kPassMilliseconds);
    return true;
}

}  // namespace Zelvio

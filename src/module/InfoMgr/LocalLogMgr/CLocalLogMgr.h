#pragma once

#include "CLocalLogCmd.h"

#include "InfoMgr/DataProcess/CAlarmLogDataProcess.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"
#include "Public/CBaseThread.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <ctime>
#include <list>
#include <string>
#include <vector>

namespace Zelvio {

// The one gate to the alarm, operation and system logs. Writers on any
// thread only queue a command; the worker writes the queue in one
// transaction about once a second and deletes records older than the
// retention of the client settings at start and then once a day. Searches
// query the tables directly on the caller's thread.
class CLocalLogMgr : public CSingleton<CLocalLogMgr>, public CBaseThread {
public:
    static constexpr unsigned int TextLimit = 256;

    CLocalLogMgr();
    ~CLocalLogMgr() override;

    // Cleans up once on the calling thread, then starts the worker.
    bool InitLocalLogMgr();
    // Stops the worker, then writes whatever is still queued.
    void UninitLocalLogMgr();

    void AddSystemLog(long happenTime, tagSystemLog::LogTypeEnum type, const std::string& content,
                      unsigned int userLSH);
    void AddOperationLog(unsigned int deviceLSH, unsigned int groupLSH, unsigned int streamLSH, long happenTime,
                         tagOperationLog::LogTypeEnum type, const std::string& content, unsigned int userLSH,
                         bool isSnapshot, unsigned int snapshotFileLSH, bool isClip, unsigned int clipFileLSH);
    void AddAlarmLog(unsigned int deviceLSH, unsigned int channelLSH, unsigned int nvrLSH, unsigned int decoderLSH,
                     long happenTime, tagALarmLog::LogTypeEnum type, const std::string& content,
                     const std::string& details, unsigned int userLSH);
    void SetAlarmLogComment(const std::string& comment, unsigned int deviceLSH, unsigned int channelLSH,
                            unsigned int nvrLSH, unsigned int decoderLSH, long happenTime,
                            tagALarmLog::LogTypeEnum type, const std::string& details, unsigned int userLSH);
    // Takes ownership.
    void AddLogCmd(CLocalLogCmd* command);

    void FindSystemLogs(std::vector<tagSystemLog>& out, tagSystemLog::LogTypeEnum type,
                        std::vector<unsigned int> users, long begin, long end) const;
    // For one group, the rows that belong to no group follow the group's own.
    void FindOperationLogs(std::vector<tagOperationLog>& out, tagOperationLog::LogCategories category,
                           std::vector<unsigned int> users, unsigned int groupLSH, unsigned int streamLSH,
                           long begin, long end, unsigned int limit) const;
    // The alarms of the devices and channels of every group (groupLSH -1),
    // of one group (streamLSH -1) or of one camera of a group; nothing for a
    // group or camera that does not exist.
    void FindAlarmLogs(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type, std::vector<unsigned int> users,
                       unsigned int groupLSH, unsigned int streamLSH, long begin, long end,
                       unsigned int limit) const;
    // Appends the decoder alarms.
    void FindDecoderAlarmLogs(std::vector<tagALarmLog>& out, tagALarmLog::LogTypeEnum type,
                              std::vector<unsigned int> users, long begin, long end) const;

    void DeleteAll();
    // Deletes what is older than the retention and moves the next clean-up
    // to the coming local midnight.
    void ClearExpiredLog();
    // Writes the queue in one transaction; the caller holds the queue lock
    // (the worker and UninitLocalLogMgr do).
    void ExecuteCmd();

    // Commands not yet written.
    size_t PendingCount() const;

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    // One attempt at the batch; false when a command failed and was dropped,
    // so the rest is written again.
    bool TryBatch(bool& clearFailed);

    mutable ZORP_Mutex m_queueMutex;
    std::list<CLocalLogCmd*> m_commands;
    // The moment after which the next clean-up is due.
    time_t m_nextClearDay;
};

}  // namespace Zelvio

#pragma once

#include "InfoMgr/DataProcess/CAlarmLogDataProcess.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"

#include <QString>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CTreeViewItem;
class QTimeZone;

// One found log record with the names behind its keys resolved, whatever its
// kind; the texts stay in the business layer's 8 bits until the row is built.
struct CLogSearchData {
    static constexpr int kActionColumn = 6;
    static constexpr int kColumns = 8;
    // Roles of the action cell.
    static constexpr int kClickableRole = 134;
    static constexpr int kIconNameRole = 136;
    static constexpr int kDeviceRole = 139;
    static constexpr int kGroupRole = 141;
    static constexpr int kCameraRole = 142;
    static constexpr int kClipRole = 146;
    static constexpr int kSnapshotRole = 147;

    time_t HappenTime = 0;
    std::string Content;
    std::string UserName;
    std::string ServerName;
    std::string ChannelName;
    std::string IconName;
    std::string AlarmDetail;
    std::string Comment;
    uint32_t DeviceLSH = uint32_t(-1);
    uint32_t GroupLSH = uint32_t(-1);
    uint32_t StreamLSH = uint32_t(-1);
    uint32_t ClipFileLSH = uint32_t(-1);
    uint32_t SnapshotLSH = uint32_t(-1);

    static CLogSearchData FromAlarm(const Zelvio::tagALarmLog& record);
    static CLogSearchData FromOperation(const Zelvio::tagOperationLog& record);
    static CLogSearchData FromSystem(const Zelvio::tagSystemLog& record);

    // A time as column 1 shows it, for the column's width.
    static QString TimeSample();
    // The table row numbered id, its time told in zone (the local one of
    // the search: asking the system for each row costs a file lookup);
    // column 5 shows the alarm detail for alarm rows and the channel name
    // otherwise.
    CTreeViewItem* MakeRow(int id, bool alarm, const QTimeZone& zone) const;
};

// Alarm rows, then operation rows, then system rows, each in its order.
std::vector<CLogSearchData> TransformLogs(const std::vector<Zelvio::tagALarmLog>& alarms,
                                          const std::vector<Zelvio::tagOperationLog>& operations,
                                          const std::vector<Zelvio::tagSystemLog>& systems);

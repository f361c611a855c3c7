/*
 * Runs one log search at a time on a worker thread: SetLogInfo stores the filter, StartThread
 * starts, and run queries, sorts, resolves the names and gives the rows out page by page. The
 * calling side and run meet in m_handOver, through which StartNow lets the next page go, ClaimPage
 * takes rows and stop ends the paging. The filter members have no lock, so they may change only
 * between runs.
 */
#include "CLogSearchThread.h"

#include "CLogSearchData.h"

#include "Public/GuiHelper.h"
#include "Public/Table/CTreeViewItem.h"

#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "Public/CError.h"

#include <QMetaType>
#include <QTimeZone>

#include <algorithm>

using namespace Zelvio;

namespace {

// Oldest first; the stable sort leaves records of the same second in the order the query gave
// them.
template <class Record>
void SortByTime(std::vector<Record>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return static_cast<long long>(a.HappenTime) < static_cast<long long>(b.HappenTime);
    });
}

}  // namespace

CLogSearchThread::CLogSearchThread()
{
    RegisterMetaTypes();
}

CLogSearchThread::~CLogSearchThread()
{
    // The order matters: run may be waiting for StartNow after a page, and stop has to release it
    // before wait can return.
    stop();
    wait();
}

void CLogSearchThread::RegisterMetaTypes()
{
    // SetInfoToView crosses threads, and a queued connection can only copy arguments of registered
    // types.
    qRegisterMetaType<QList<CTreeViewItem*>>("QList<CTreeViewItem*>");
}

void CLogSearchThread::SetLogInfo(unsigned int logType, unsigned int subType, std::vector<unsigned int> users,
                                  unsigned int group, unsigned int camera, long start, long end)
{
    m_logType = logType;
    m_subType = subType;
    m_users = std::move(users);
    m_group = group;
    m_camera = camera;
    m_start = start;
    m_end = end;
}

bool CLogSearchThread::StartThread()
{
    if (isRunning())
        return false;
    m_handOver.Reset();
    start(QThread::InheritPriority);
    return true;
}

void CLogSearchThread::StartNow()
{
    m_handOver.Acknowledge();
}

void CLogSearchThread::stop()
{
    m_handOver.Stop();
}

void CLogSearchThread::ClaimPage(const QList<CTreeViewItem*>& items)
{
    m_handOver.Claim(items);
}

void CLogSearchThread::HandOver(const QList<CTreeViewItem*>& items, int delivered, int total)
{
    m_handOver.HandOver(items, [&] { emit SetInfoToView(items, delivered, total); });
}

void CLogSearchThread::run()
{
    std::vector<tagALarmLog> alarms;
    std::vector<tagOperationLog> operations;
    std::vector<tagSystemLog> systems;
    const bool alarm = m_logType == 0;
    CLocalLogMgr* logs = CLocalLogMgr::Instance();
    try {
        // The numbers are those of CLogTypeModel. Any other type ends the thread without a signal.
        switch (m_logType) {
        case 2:
            logs->FindSystemLogs(systems, tagSystemLog::LogTypeEnum(int(m_subType)), m_users, m_start, m_end);
            SortByTime(systems);
            break;
        case 1:
            logs->FindOperationLogs(operations, tagOperationLog::LogCategories(int(m_subType)), m_users, m_group,
                                    m_camera, m_start, m_end, kMaxRows);
            SortByTime(operations);
            break;
        case 0:
            logs->FindAlarmLogs(alarms, tagALarmLog::LogTypeEnum(int(m_subType)), m_users, m_group, m_camera,
                                m_start, m_end, kMaxRows);
            logs->FindDecoderAlarmLogs(alarms, tagALarmLog::LogTypeEnum(int(m_subType)), m_users, m_start, m_end);
            // Alarm records come before decoder records when cutting.
            if (alarms.size() > size_t(kMaxRows))
                alarms.resize(size_t(kMaxRows));
            // Sorted after the cut, so the cut goes by source and not by time.
            SortByTime(alarms);
            break;
        default:
            return;
        }
    } catch (const CError& error) {
        // Drops what a query had found before it failed, so count is 0 below and the empty page
        // follows the message.
        alarms.clear();
        operations.clear();
        systems.clear();
        emit SearchFailed(qZelvio::ConvertToUnicode(error.GetMessage().c_str(), false));
    }
    if (m_handOver.IsStopped()) {
        m_handOver.Reset();
        return;
    }

    {
        const std::vector<CLogSearchData> rows = TransformLogs(alarms, operations, systems);
        const QTimeZone zone = QTimeZone::systemTimeZone();
        // The system query gets no limit, so it is applied here; as the rows are sorted, the
        // oldest 10,000 stay.
        const int count = std::min(int(rows.size()), kMaxRows);
        if (count == 0) {
            // Lets a progress display reach its end; nothing to wait for.
            emit SetInfoToView({}, 1, 1);
        } else {
            int next = 0;
            while (!m_handOver.IsStopped() && next < count) {
                // With 1,200 rows the pages end at 500, 1000 and 1200, and the ids run on from 1
                // to 1200 across them.
                const int pageEnd = std::min(next + kPageSize, count);
                QList<CTreeViewItem*> page;
                page.reserve(pageEnd - next);
                for (int index = next; index < pageEnd; ++index)
                    page.append(rows[size_t(index)].MakeRow(index + 1, alarm, zone));
                HandOver(page, pageEnd, count);
                next = pageEnd;
            }
        }
    }
    m_handOver.Reset();
}

#include "CPagedSearchWorker.h"

#include "Event/PostEvent.h"
#include "Public/Table/CTreeViewItem.h"

#include <algorithm>

CPagedSearchWorker::CPagedSearchWorker()
{
    qRegisterMetaType<QList<CTreeViewItem*>>("QList<CTreeViewItem*>");
    qZelvio::MarkRunEnds(*this);
}

CPagedSearchWorker::~CPagedSearchWorker()
{
    StopAndWait();
}

bool CPagedSearchWorker::StartSearch()
{
    if (isRunning())
        return false;
    m_stop = false;
    m_handOver.Reset();
    start(QThread::InheritPriority);
    return true;
}

void CPagedSearchWorker::StartNow()
{
    m_handOver.Acknowledge();
}

void CPagedSearchWorker::stop()
{
    m_stop = true;
    m_handOver.Stop();
}

void CPagedSearchWorker::StopAndWait()
{
    stop();
    qZelvio::WaitForRun(*this);
}

void CPagedSearchWorker::ClaimPage(const QList<CTreeViewItem*>& rows)
{
    m_handOver.Claim(rows);
}

void CPagedSearchWorker::DeliverPages(int total, int pageSize,
                                      const std::function<CTreeViewItem*(int index)>& makeRow,
                                      const std::function<void(const QList<CTreeViewItem*>&, int, int)>& emitPage)
{
    for (int start = 0; start < total && !IsStopped();) {
        const int end = std::min(start + pageSize, total);
        QList<CTreeViewItem*> rows;
        rows.reserve(end - start);
        for (int index = start; index < end; ++index)
            rows.append(makeRow(index));
        m_handOver.HandOver(rows, [&] { emitPage(rows, end, total); });
        start = end;
    }
}

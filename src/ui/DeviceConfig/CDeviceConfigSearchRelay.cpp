// Pages of remote search results on their way from a search thread to the
// Files and Log pages' tables, one page at a time.
#include "CDeviceConfig.h"

#include "Event/RemoteSearchEvents.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "RemoteFiles/CSearchRowsRelay.h"

void CDeviceConfig::RegisterSearchTypes()
{
    CSearchRowsRelay::RegisterTypes();
}

CSearchRowsRelay& CDeviceConfig::SearchRelay()
{
    if (!m_pSearchRelay) {
        m_pSearchRelay = std::make_unique<CSearchRowsRelay>(*this);
        m_pSearchRelay->SetTable(RemoteLogEvent::kType, m_ui->m_pLogTreeView);
        m_pSearchRelay->SetTable(RemoteFileEvent::kType, m_ui->m_pFileTableView);
        m_pSearchRelay->SetTable(RemoteSnapshotEvent::kType, m_ui->m_pSnapshotFileList);
    }
    return *m_pSearchRelay;
}

void CDeviceConfig::SetSearchWake(int eventType, std::function<void()> wake)
{
    SearchRelay().SetWake(eventType, std::move(wake));
}

void CDeviceConfig::OnSetLogInfoToView(QList<CTreeViewItem*> items, int delivered, int total)
{
    SearchRelay().Post(RemoteLogEvent::kType, items, delivered, total);
}

void CDeviceConfig::OnSetFileInfoToView(QList<CTreeViewItem*> items, int delivered, int total)
{
    SearchRelay().Post(RemoteFileEvent::kType, items, delivered, total);
}

void CDeviceConfig::OnSetSnapshotInfo(QList<CTreeViewItem*> items, int delivered, int total)
{
    SearchRelay().Post(RemoteSnapshotEvent::kType, items, delivered, total);
}

bool CDeviceConfig::ShowSearchRows(QEvent* event)
{
    if (!CSearchRowsRelay::IsSearchRows(event))
        return false;
    if (const std::optional<ProgressInfo> progress = SearchRelay().Show(event))
        emit SetProgressChanged(*progress);
    return true;
}

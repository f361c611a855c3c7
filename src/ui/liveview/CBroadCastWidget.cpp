#include "CBroadCastWidget.h"

#include "CBroadCastThread.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/ChaseDialog.h"
#include "MainView/DeviceBroadCastModel.h"
#include "Public/CModelManager.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CTableView.h"

#include <QGridLayout>
#include <QStyle>
#include <QTimer>

CBroadCastWidget::CBroadCastWidget(QWidget* parent) : CBaseDialog(parent, false, false, false, false)
{
    setModal(false);
    SetTitle(tr("Broadcast"));
    SetShowCloseBtn(true);
    m_pView = new CTableView(this);
    m_pView->style()->polish(m_pView);
    SetContentWnd(m_pView);

    CModelManager* registry = CModelManager::Instance();
    m_pModel = qobject_cast<DeviceBroadCastModel*>(registry->GetModel(CModelManager::DeviceBroadCast));
    if (!m_pModel) {
        m_pModel = new DeviceBroadCastModel;
        registry->AddModel(CModelManager::DeviceBroadCast, m_pModel);
    }
    // One window serves the header actions; when it went, the next one does.
    if (!m_pModel->HasServer())
        connect(m_pModel, &DeviceBroadCastModel::SignalBeginThread, this, &CBroadCastWidget::OnBeginBroadCastThread);

    m_pView->setModel(m_pModel);
    if (CHeaderView* header = m_pView->HeaderView()) {
        header->SetAutoChangeCheckbox(false);
        connect(header, &CHeaderView::SignalHeadClicked, m_pModel, &DeviceBroadCastModel::OnHeadClicked);
    }
    if (QLayout* content = GetSetUpUiWidget()->layout())
        content->setContentsMargins(6, 6, 6, 6);
    resize(320, 400);
}

CBroadCastWidget::~CBroadCastWidget() = default;

void CBroadCastWidget::OnBeginBroadCastThread()
{
    auto* worker = new CBroadCastThread(m_pModel->ToggleList(), m_pModel->BroadCastHandle());
    connect(worker, &CBroadCastThread::SignalRowDone, this, &CBroadCastWidget::OnRowDone, Qt::QueuedConnection);
    connect(worker, &CBroadCastThread::SignalBroadcastEnd, this, &CBroadCastWidget::OnBroadcastEnd,
            Qt::QueuedConnection);
    auto* wait = new ChaseDialog(parentWidget(), QStringLiteral(":/images/Loading.gif"), tr("Processing..."), true);
    connect(worker, &CBroadCastThread::SignalOver, wait, &ChaseDialog::SetStopChase, Qt::QueuedConnection);
    connect(wait, &ChaseDialog::SignalCancel, worker, &CBroadCastThread::OnStopThread, Qt::DirectConnection);
    // Started from the dialog's own loop, so a cancel already queued is seen
    // before the first row.
    QTimer::singleShot(0, worker, [worker] { worker->start(QThread::InheritPriority); });
    wait->exec();
    if (!worker->isRunning() && !worker->isFinished())
        worker->start(QThread::InheritPriority);
    delete wait;
    delete worker;  // waits for run() to end; its queued results follow
}

void CBroadCastWidget::OnRowDone(unsigned int deviceId, bool checked, int, const QString&)
{
    m_pModel->ApplyRowResult(deviceId, checked);
}

void CBroadCastWidget::OnBroadcastEnd(const QMap<unsigned int, int>& mapHDevicelHandle,
                                      const QStringList& strlistFailedInfo, bool bStartBroadCast)
{
    m_pModel->EndHeaderAction(mapHDevicelHandle);
    if (strlistFailedInfo.isEmpty())
        m_strLastSummary = bStartBroadCast ? tr("Start broadcast succeed.") : tr("Stop broadcast succeed.");
    else
        m_strLastSummary = strlistFailedInfo.join(QString());
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(m_strLastSummary, nullptr, false);
}

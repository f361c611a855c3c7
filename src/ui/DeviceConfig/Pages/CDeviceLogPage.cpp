#include "CDeviceLogPage.h"

#include "DeviceConfig/DeviceSdkError.h"
#include "RemoteSearchSupport.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "Dialog/CLogBackup.h"
#include "Dialog/CProgress.h"
#include "Dialog/CWarningDlg.h"
#include "Dialog/ChaseDialog.h"
#include "Event/RemoteSearchEvents.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/CRemoteLogTrans.h"
#include "RemoteFiles/CRemoteLogWriteThread.h"
#include "Widget/CPushButton.h"

#include <corlink/Corlink.h>

#include <QDir>
#include <QPushButton>

#include <memory>

using namespace RemoteSearchSupport;

CDeviceLogPage::CDeviceLogPage(const Context& context) : CDeviceConfigPage(context)
{
    connect(m_ui.m_pQueryModecomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceLogPage::QueryModeChange);
    connect(m_ui.m_pMainTypecomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceLogPage::MainTypeChange);
    connect(m_ui.m_pLogSearchBtn, &QPushButton::clicked, this, &CDeviceLogPage::QueryRemoteLog);
    connect(m_ui.m_pBtnBackupRemoteLog, &QPushButton::clicked, this, &CDeviceLogPage::OnClickRemoteLogBackup);
    MainTypeChange();
}

// The window stopped the search before its members go; the thread's own
// destructor waits for it again.
CDeviceLogPage::~CDeviceLogPage() = default;

void CDeviceLogPage::FirstSelection()
{
    connect(&m_searchThread, &RemoteLogSearchThread::SetLogInfoToView, this, &CDeviceLogPage::OnLogRows,
            Qt::UniqueConnection);
    connect(&m_searchThread, &RemoteLogSearchThread::SetLogInfoNullToView, this,
            &CDeviceLogPage::OnSetLogInfoNullToView, Qt::UniqueConnection);
    m_searchThread.SetDeviceType(m_state.DeviceType());
}

void CDeviceLogPage::Stop()
{
    EndSearch();
}

void CDeviceLogPage::EndSearch()
{
    m_bAcceptRows = false;
    m_window.SetSearchWake(RemoteLogEvent::kType, nullptr);
    m_searchThread.StopAndWait();
    CloseSearchProgress(m_pProgress);
}

void CDeviceLogPage::QueryModeChange()
{
    EnableQueryControls(CurrentCode(m_ui.m_pQueryModecomboBox), m_ui.m_pMainTypecomboBox, m_ui.m_pMinorTypecomboBox,
                        m_ui.m_pLogStartDateTimeEdit, m_ui.m_pLogStopDateTimeEdit);
}

void CDeviceLogPage::MainTypeChange()
{
    QComboBox* minor = m_ui.m_pMinorTypecomboBox;
    const int major = CurrentCode(m_ui.m_pMainTypecomboBox);
    if (major >= 0 && major <= 4) {
        minor->clear();
        minor->addItem(CDeviceConfig::tr("All"), 0);
        for (const Zelvio::CRemoteLogTrans::SearchItem& item : Zelvio::CRemoteLogTrans::SearchMinorTypes(major))
            minor->addItem(CDeviceConfig::tr(item.text), item.code);
    }
    for (int index = 0; index < minor->count(); ++index)
        minor->setItemData(index, minor->itemText(index), Qt::ToolTipRole);
}

void CDeviceLogPage::QueryRemoteLog()
{
    m_ui.m_pLogTreeView->Clear();
    const std::unique_ptr<CProgress> progress = SearchProgress(m_window, [this] { OnCancelFindLog(); });

    const int mode = CurrentCode(m_ui.m_pQueryModecomboBox);
    const int major = CurrentCode(m_ui.m_pMainTypecomboBox);
    const int minor = CurrentCode(m_ui.m_pMinorTypecomboBox);
    const QDateTime from = m_ui.m_pLogStartDateTimeEdit->dateTime();
    const QDateTime to = m_ui.m_pLogStopDateTimeEdit->dateTime();
    if ((mode == 2 || mode == 3) && to < from) {
        ShowToast(QObject::tr("The start time should be earlier than end time."));
        return;
    }
    CORLINK_TIME start = DeviceTime(from);
    CORLINK_TIME stop = DeviceTime(to);
    const int user = m_state.userId;
    const int mainHandle = CORLINK_FindDVRLog_V30(user, mode, uint32_t(major), uint32_t(minor), &start, &stop, 0);
    const bool idle = !m_searchThread.isRunning();
    if (idle)
        m_searchThread.SetDeviceType(m_state.DeviceType());
    if (mainHandle < 0) {
        if (DeviceSdkError::IsRightRefused(CORLINK_GetLastError()))
            ShowDeviceEvent(CDeviceConfig::tr("No query log privilege."));
        return;
    }
    const int smartHandle = CORLINK_FindDVRLog_V30(user, mode, uint32_t(major), uint32_t(minor), &start, &stop, 1);
    if (!idle) {
        CloseLogSearch(mainHandle);
        CloseLogSearch(smartHandle);
        return;
    }
    m_searchThread.SetQueryInfo(user, mainHandle, smartHandle, mode, major, minor, &start, &stop);
    m_bAcceptRows = true;
    m_window.SetSearchWake(RemoteLogEvent::kType, [this] { m_searchThread.StartNow(); });
    if (m_searchThread.StartSearch())
        RunSearchProgress(*progress, m_pProgress);
}

void CDeviceLogPage::OnCancelFindLog()
{
    EndSearch();
}

void CDeviceLogPage::OnLogRows(QList<CTreeViewItem*> rows, int delivered, int total)
{
    if (TakePage(m_searchThread, rows, m_bAcceptRows))
        m_window.OnSetLogInfoToView(rows, delivered, total);
}

void CDeviceLogPage::OnSetLogInfoNullToView()
{
    if (!m_bAcceptRows)
        return;
    emit m_window.SetProgressChanged(ProgressInfo { 1, 1 });
    ShowToast(CDeviceConfig::tr("No log found!"));
}

void CDeviceLogPage::OnClickRemoteLogBackup()
{
    if (m_ui.m_pLogTreeView->GetRowCount() == 0) {
        ShowToast(CDeviceConfig::tr("No log files can be backed up."));
        return;
    }
    CLogBackup dialog(&m_window);
    connect(&dialog, &CLogBackup::SignalAccepted, this, &CDeviceLogPage::OnBackUp);
    dialog.exec();
}

void CDeviceLogPage::OnBackUp(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString file = path.endsWith(QLatin1String(".xml")) ? path : path + QLatin1String(".xml");
    m_strBackupFile = file;
    ChaseDialog wait(&m_window, QStringLiteral(":/images/Loading.gif"), CDeviceConfig::tr("Writing..."), false);
    connect(&m_window, &CDeviceConfig::StopChase, &wait, &ChaseDialog::OnImmediatelyStopChase);
    CRemoteLogWriteThread writer;
    writer.SetFilePath(file);
    writer.CopyRows(*m_ui.m_pLogTreeView->model());
    connect(&writer, &CRemoteLogWriteThread::SendWriteOver, this, &CDeviceLogPage::OnWriteOver);
    writer.start(QThread::InheritPriority);
    wait.exec();
    writer.wait();
}

void CDeviceLogPage::OnWriteOver(int result, const QString& reason)
{
    emit m_window.StopChase();
    switch (result) {
    case CRemoteLogWriteThread::kWritten:
        ShowToast(CDeviceConfig::tr("Backup successful."));
        break;
    case CRemoteLogWriteThread::kOpenFailed:
        CWarningDlg::ShowMessageInfo(CDeviceConfig::tr("Error"), CDeviceConfig::tr("Open file failed!"), &m_window,
                                     false);
        break;
    default:
        CWarningDlg::ShowMessageInfo(CDeviceConfig::tr("Error"),
                                     CDeviceConfig::tr("%1 could not be written: %2")
                                         .arg(QDir::toNativeSeparators(m_strBackupFile), reason),
                                     &m_window, false);
        break;
    }
}

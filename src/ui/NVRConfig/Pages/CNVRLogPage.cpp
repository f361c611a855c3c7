#include "CNVRLogPage.h"

#include "DeviceConfig/DeviceSdkError.h"
#include "DeviceConfig/Pages/RemoteSearchSupport.h"
#include "Dialog/CProgress.h"
#include "Dialog/CWarningDlg.h"
#include "Event/RemoteSearchEvents.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/CNVRConfigState.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/CSearchRowsRelay.h"
#include "Widget/CPushButton.h"

#include <corlink/Corlink.h>

#include <QAbstractItemView>

using namespace RemoteSearchSupport;

namespace {

// The NVR's minor types by major type, in the form's order.
const CNVRLogPage::MinorType kMinorTypes[] = {
    { 0, 0x00, QT_TRANSLATE_NOOP("CNVRConfig", "All") },
    { 1, 0x00, QT_TRANSLATE_NOOP("CNVRConfig", "All") },
    { 1, 0x01, QT_TRANSLATE_NOOP("CNVRConfig", "Alarm Input") },
    { 1, 0x02, QT_TRANSLATE_NOOP("CNVRConfig", "Alarm Output") },
    { 1, 0x03, QT_TRANSLATE_NOOP("CNVRConfig", "Motion Detection Starts") },
    { 1, 0x04, QT_TRANSLATE_NOOP("CNVRConfig", "Motion Detection Stops") },
    { 1, 0x05, QT_TRANSLATE_NOOP("CNVRConfig", "Video Tampering Starts") },
    { 1, 0x06, QT_TRANSLATE_NOOP("CNVRConfig", "Video Tampering Stops") },
    { 2, 0x00, QT_TRANSLATE_NOOP("CNVRConfig", "All") },
    { 2, 0x21, QT_TRANSLATE_NOOP("CNVRConfig", "Signal Lost") },
    { 2, 0x22, QT_TRANSLATE_NOOP("CNVRConfig", "Illegal Access") },
    { 2, 0x23, QT_TRANSLATE_NOOP("CNVRConfig", "HDD Full") },
    { 2, 0x24, QT_TRANSLATE_NOOP("CNVRConfig", "HDD Fault") },
    { 2, 0x25, QT_TRANSLATE_NOOP("CNVRConfig", "DCD Lost") },
    { 2, 0x26, QT_TRANSLATE_NOOP("CNVRConfig", "IP Address Conflict") },
    { 2, 0x27, QT_TRANSLATE_NOOP("CNVRConfig", "Network Broken") },
    { 2, 0x28, QT_TRANSLATE_NOOP("CNVRConfig", "Record Fault") },
    { 2, 0x29, QT_TRANSLATE_NOOP("CNVRConfig", "IPC Link Disconnect") },
    { 2, 0x2A, QT_TRANSLATE_NOOP("CNVRConfig", "Video Input Exception") },
    { 2, 0x2B, QT_TRANSLATE_NOOP("CNVRConfig", "IP camera has duplicated IP address") },
    { 3, 0x00, QT_TRANSLATE_NOOP("CNVRConfig", "All") },
    { 3, 0x41, QT_TRANSLATE_NOOP("CNVRConfig", "Turn On") },
    { 3, 0x42, QT_TRANSLATE_NOOP("CNVRConfig", "Turn Off") },
    { 3, 0x43, QT_TRANSLATE_NOOP("CNVRConfig", "Illegal Shutdown") },
    { 3, 0x44, QT_TRANSLATE_NOOP("CNVRConfig", "Local Reboot Device") },
    { 3, 0x50, QT_TRANSLATE_NOOP("CNVRConfig", "Local Login") },
    { 3, 0x51, QT_TRANSLATE_NOOP("CNVRConfig", "Local Logout") },
    { 3, 0x52, QT_TRANSLATE_NOOP("CNVRConfig", "Local Settings") },
    { 3, 0x53, QT_TRANSLATE_NOOP("CNVRConfig", "Local Playback by File") },
    { 3, 0x54, QT_TRANSLATE_NOOP("CNVRConfig", "Local Playback by Time") },
    { 3, 0x55, QT_TRANSLATE_NOOP("CNVRConfig", "Local Start Recording") },
    { 3, 0x56, QT_TRANSLATE_NOOP("CNVRConfig", "Local Stop Recording") },
    { 3, 0x57, QT_TRANSLATE_NOOP("CNVRConfig", "Local PTZ Control") },
    { 3, 0x58, QT_TRANSLATE_NOOP("CNVRConfig", "Local Preview") },
    { 3, 0x59, QT_TRANSLATE_NOOP("CNVRConfig", "Local Time Configuration") },
    { 3, 0x5A, QT_TRANSLATE_NOOP("CNVRConfig", "Local Upgrade") },
    { 3, 0x5B, QT_TRANSLATE_NOOP("CNVRConfig", "Local Export Recording Files") },
    { 3, 0x5C, QT_TRANSLATE_NOOP("CNVRConfig", "Local Formating HDD") },
    { 3, 0x5D, QT_TRANSLATE_NOOP("CNVRConfig", "Local Export Config File") },
    { 3, 0x5E, QT_TRANSLATE_NOOP("CNVRConfig", "Local Import Config File") },
    { 3, 0x5F, QT_TRANSLATE_NOOP("CNVRConfig", "Local Backup File") },
    { 3, 0x60, QT_TRANSLATE_NOOP("CNVRConfig", "Local Lock Recording Files") },
    { 3, 0x61, QT_TRANSLATE_NOOP("CNVRConfig", "Local Unlock Recording Files") },
    { 3, 0x62, QT_TRANSLATE_NOOP("CNVRConfig", "Manually Clear and Trigger Alarm Locally") },
    { 3, 0x63, QT_TRANSLATE_NOOP("CNVRConfig", "Local Add IPC") },
    { 3, 0x64, QT_TRANSLATE_NOOP("CNVRConfig", "Local Delete IPC") },
    { 3, 0x65, QT_TRANSLATE_NOOP("CNVRConfig", "Local Configure IPC") },
    { 3, 0x66, QT_TRANSLATE_NOOP("CNVRConfig", "Local Start Backup") },
    { 3, 0x67, QT_TRANSLATE_NOOP("CNVRConfig", "Local Stop Backup") },
    { 3, 0x68, QT_TRANSLATE_NOOP("CNVRConfig", "Local Backup Start Time") },
    { 3, 0x69, QT_TRANSLATE_NOOP("CNVRConfig", "Local Backup End Time") },
    { 3, 0x6A, QT_TRANSLATE_NOOP("CNVRConfig", "Add Local Net Disk") },
    { 3, 0x6B, QT_TRANSLATE_NOOP("CNVRConfig", "Delete Local Net Disk") },
    { 3, 0x6C, QT_TRANSLATE_NOOP("CNVRConfig", "Configure Local Net Disk") },
    { 3, 0x70, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Login") },
    { 3, 0x71, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Logout") },
    { 3, 0x72, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Start Recording") },
    { 3, 0x73, QT_TRANSLATE_NOOP("CNVRConfig", "Stop Start Recording") },
    { 3, 0x74, QT_TRANSLATE_NOOP("CNVRConfig", "Establish Transparent Channel") },
    { 3, 0x75, QT_TRANSLATE_NOOP("CNVRConfig", "Disconnect Transparent Channel") },
    { 3, 0x76, QT_TRANSLATE_NOOP("CNVRConfig", "Get Parameters Remotely") },
    { 3, 0x77, QT_TRANSLATE_NOOP("CNVRConfig", "Set Parameters Remotely") },
    { 3, 0x78, QT_TRANSLATE_NOOP("CNVRConfig", "Get Status Remotely") },
    { 3, 0x79, QT_TRANSLATE_NOOP("CNVRConfig", "Arm Software Remotely") },
    { 3, 0x7A, QT_TRANSLATE_NOOP("CNVRConfig", "Disarm Software Remotely") },
    { 3, 0x7B, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Reboot") },
    { 3, 0x7C, QT_TRANSLATE_NOOP("CNVRConfig", "Voice Talking Starts") },
    { 3, 0x7D, QT_TRANSLATE_NOOP("CNVRConfig", "Voice Talking Ends") },
    { 3, 0x7E, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Upgrade") },
    { 3, 0x7F, QT_TRANSLATE_NOOP("CNVRConfig", "Playback by File Remotely") },
    { 3, 0x80, QT_TRANSLATE_NOOP("CNVRConfig", "Playback by Time Remotely") },
    { 3, 0x81, QT_TRANSLATE_NOOP("CNVRConfig", "PTZ Control Remotely") },
    { 3, 0x82, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Format HDD") },
    { 3, 0x83, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Shutdown") },
    { 3, 0x84, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Lock File") },
    { 3, 0x85, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Unlock File") },
    { 3, 0x86, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Export Config File") },
    { 3, 0x87, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Import Config File") },
    { 3, 0x88, QT_TRANSLATE_NOOP("CNVRConfig", "Export Recording Files Remotely") },
    { 3, 0x89, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Manual Alarm") },
    { 3, 0x8A, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Add IPC") },
    { 3, 0x8B, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Delete IPC") },
    { 3, 0x8C, QT_TRANSLATE_NOOP("CNVRConfig", "Remote Configure IPC") },
    { 3, 0x8D, QT_TRANSLATE_NOOP("CNVRConfig", "Intelligent LIB Restart") },
    { 3, 0x8E, QT_TRANSLATE_NOOP("CNVRConfig", "Add Net Disk Remotely") },
    { 3, 0x8F, QT_TRANSLATE_NOOP("CNVRConfig", "Delete Net Disk Remotely") },
    { 3, 0x90, QT_TRANSLATE_NOOP("CNVRConfig", "Configure Net Disk Remotely") },
    { 4, 0x00, QT_TRANSLATE_NOOP("CNVRConfig", "All") },
    { 4, 0xA1, QT_TRANSLATE_NOOP("CNVRConfig", "HDD Information") },
    { 4, 0xA2, QT_TRANSLATE_NOOP("CNVRConfig", "SMART Information") },
    { 4, 0xA3, QT_TRANSLATE_NOOP("CNVRConfig", "Start Recording") },
    { 4, 0xA4, QT_TRANSLATE_NOOP("CNVRConfig", "Stop Recording") },
    { 4, 0xA5, QT_TRANSLATE_NOOP("CNVRConfig", "Recording Timeout") },
    { 4, 0xA6, QT_TRANSLATE_NOOP("CNVRConfig", "Device Connect the front-end(IPC,etc.)") },
    { 4, 0xA7, QT_TRANSLATE_NOOP("CNVRConfig", "Device Disconnect the front-end(IPC,etc.)") },
    { 4, 0xA8, QT_TRANSLATE_NOOP("CNVRConfig", "Network HDD Information") },
    { 4, 0xA9, QT_TRANSLATE_NOOP("CNVRConfig", "Raid Information") },
};

}  // namespace

std::vector<CNVRLogPage::MinorType> CNVRLogPage::MinorTypes(int major)
{
    std::vector<MinorType> types;
    for (const MinorType& type : kMinorTypes) {
        if (type.major == major)
            types.push_back(type);
    }
    return types;
}

CNVRLogPage::CNVRLogPage(const Context& context) : CNVRConfigPage(context)
{
    CTableView* table = m_ui.m_pLogTreeView;
    table->SetHeaderLabels({ CNVRConfig::tr("ID"), CNVRConfig::tr("Operation time"), CNVRConfig::tr("Major Type"),
        CNVRConfig::tr("Minor Type"), CNVRConfig::tr("Remote Operator"), CNVRConfig::tr("Local Operator"),
        CNVRConfig::tr("Remote Host Address"), CNVRConfig::tr("Channel Name"), CNVRConfig::tr("Description") });
    // A column narrower than a time in the shown font widens to it.
    table->SetColumnWidths({ 80, 120, 80, 120, 80, 80, 80, 80, 480 }, { {}, QStringLiteral(" 0000-00-00 00:00:00 ") });
    // Rows with a type or name wider than any before widen its column; the
    // columns scroll sideways: asking the window for them widened it at every
    // search that brought a longer text, and it never narrowed.
    table->SetColumnsFollowRows(true);
    table->SetOpenMouseState(true);
    table->setUniformRowHeights(true);

    QComboBox* mode = m_ui.m_pQueryModecomboBox;
    for (const auto& item : { std::make_pair(CNVRConfig::tr("All"), 0), std::make_pair(CNVRConfig::tr("By Type"), 1),
                              std::make_pair(CNVRConfig::tr("By Time"), 2),
                              std::make_pair(CNVRConfig::tr("By Type and Time"), 3) })
        mode->addItem(QIcon(), item.first, item.second);
    m_ui.m_pMinorTypecomboBox->addItem(QIcon(), CNVRConfig::tr("All"), 0);
    m_ui.m_pMinorTypecomboBox->view()->setFixedWidth(260);
    m_ui.m_pMinorTypecomboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    InitMainLogType();
    const QDate today = QDate::currentDate();
    m_ui.m_pLogStartDateTimeEdit->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_ui.m_pLogStopDateTimeEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    QueryModeChange();

    connect(mode, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNVRLogPage::QueryModeChange);
    connect(m_ui.m_pMainTypecomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNVRLogPage::MainTypeChange);
    connect(m_ui.m_pLogSearchBtn, &QPushButton::clicked, this, &CNVRLogPage::QueryRemoteLog);
}

// The window stopped the search; the thread's destructor waits again.
CNVRLogPage::~CNVRLogPage() = default;

void CNVRLogPage::FirstSelection()
{
    // Now with the NVR's device type, which the window read on opening.
    InitMainLogType();
    MainTypeChange();
    m_searchThread.SetDeviceType(m_state.device.Edited().deviceType);
    connect(&m_searchThread, &RemoteLogSearchThread::SetLogInfoToView, this, &CNVRLogPage::OnLogRows,
            Qt::UniqueConnection);
    connect(&m_searchThread, &RemoteLogSearchThread::SetLogInfoNullToView, this,
            &CNVRLogPage::OnSetLogInfoNullToView, Qt::UniqueConnection);
}

void CNVRLogPage::Stop()
{
    EndSearch();
}

void CNVRLogPage::EndSearch()
{
    m_bAcceptRows = false;
    m_window.SearchRelay().SetWake(RemoteLogEvent::kType, nullptr);
    m_searchThread.StopAndWait();
}

void CNVRLogPage::InitMainLogType()
{
    const QSignalBlocker quiet(m_ui.m_pMainTypecomboBox);
    m_ui.m_pMainTypecomboBox->clear();
    m_ui.m_pMainTypecomboBox->addItem(QIcon(), CNVRConfig::tr("All"), 0);
    AddMainLogTypeItem(CNVRConfig::tr("Alarm"), 1);
    AddMainLogTypeItem(CNVRConfig::tr("Exception"), 2);
    AddMainLogTypeItem(CNVRConfig::tr("Operation"), 3);
    AddMainLogTypeItem(CNVRConfig::tr("Information"), 4);
}

void CNVRLogPage::AddMainLogTypeItem(const QString& text, int mainType)
{
    if (Zelvio::CDeviceAbilityMgr().IsSupportMainLogType(m_state.device.Edited().deviceType, mainType))
        m_ui.m_pMainTypecomboBox->addItem(QIcon(), text, mainType);
}

void CNVRLogPage::MainTypeChange()
{
    const int major = CurrentCode(m_ui.m_pMainTypecomboBox);
    if (major < 0 || major > 4)
        return;
    QComboBox* minor = m_ui.m_pMinorTypecomboBox;
    minor->clear();
    for (const MinorType& type : MinorTypes(major)) {
        const QString text = CNVRConfig::tr(type.text);
        minor->addItem(QIcon(), text, type.code);
        minor->setItemData(minor->count() - 1, text, Qt::ToolTipRole);
    }
}

void CNVRLogPage::QueryModeChange()
{
    EnableQueryControls(CurrentCode(m_ui.m_pQueryModecomboBox), m_ui.m_pMainTypecomboBox, m_ui.m_pMinorTypecomboBox,
                        m_ui.m_pLogStartDateTimeEdit, m_ui.m_pLogStopDateTimeEdit);
}

void CNVRLogPage::QueryRemoteLog()
{
    m_ui.m_pLogTreeView->Clear();
    const std::unique_ptr<CProgress> progress = SearchProgress(m_window, [this] { OnCancelFindLog(); });
    const int mode = CurrentCode(m_ui.m_pQueryModecomboBox);
    const int major = CurrentCode(m_ui.m_pMainTypecomboBox);
    const int minor = CurrentCode(m_ui.m_pMinorTypecomboBox);
    const QDateTime from = m_ui.m_pLogStartDateTimeEdit->dateTime();
    const QDateTime to = m_ui.m_pLogStopDateTimeEdit->dateTime();
    if ((mode == 2 || mode == 3) && to < from) {
        m_window.ShowToast(QObject::tr("The start time should be earlier than end time."));
        return;
    }
    CORLINK_TIME start = DeviceTime(from);
    CORLINK_TIME stop = DeviceTime(to);
    const int user = m_state.userId;
    const int mainHandle = CORLINK_FindDVRLog_V30(user, mode, uint32_t(major), uint32_t(minor), &start, &stop, 0);
    if (mainHandle < 0 && DeviceSdkError::IsRightRefused(CORLINK_GetLastError())) {
        CWarningDlg::ShowMessageInfo(CNVRConfig::tr("Information"), CNVRConfig::tr("No query log privilege."),
                                     &m_window, false);
        return;
    }
    const int smartHandle = CORLINK_FindDVRLog_V30(user, mode, uint32_t(major), uint32_t(minor), &start, &stop, 1);
    if (m_searchThread.isRunning()) {
        CloseLogSearch(mainHandle);
        CloseLogSearch(smartHandle);
        return;
    }
    // A handle that failed for another reason is skipped by the thread.
    m_searchThread.SetQueryInfo(user, mainHandle, smartHandle, mode, major, minor, &start, &stop);
    m_bAcceptRows = true;
    m_window.SearchRelay().SetWake(RemoteLogEvent::kType, [this] { m_searchThread.StartNow(); });
    if (m_searchThread.StartSearch())
        progress->exec();
}

void CNVRLogPage::OnCancelFindLog()
{
    EndSearch();
}

void CNVRLogPage::OnLogRows(QList<CTreeViewItem*> rows, int delivered, int total)
{
    if (TakePage(m_searchThread, rows, m_bAcceptRows))
        m_window.SearchRelay().Post(RemoteLogEvent::kType, rows, delivered, total);
}

void CNVRLogPage::OnSetLogInfoNullToView()
{
    if (!m_bAcceptRows)
        return;
    emit m_window.SetProgressChanged(ProgressInfo { 1, 1 });
    m_window.ShowToast(CNVRConfig::tr("No log found!"));
}

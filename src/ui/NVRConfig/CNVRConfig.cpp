#include "CNVRConfig.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/DeviceSdkError.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "Dialog/CWarningDlg.h"
#include "Form/Ui_NVRWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CComboBox.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CHandleException.h"
#include "Public/CIntValidator.h"
#include "Public/GuiHelper.h"
#include "Public/CValidateLineEdit.h"
#include "Event/RemoteSearchEvents.h"
#include "RemoteFiles/CSearchRowsRelay.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CPushButton.h"

#include <zorp/Zorp.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

#include <cstring>

namespace {

// The report's item texts, in the slots' order.
const char* const kSlotTexts[CNVRConfigState::kSlotCount] = {
    QT_TRANSLATE_NOOP("CNVRConfig", "General "),
    QT_TRANSLATE_NOOP("CNVRConfig", "Channels "),
    QT_TRANSLATE_NOOP("CNVRConfig", "Network "),
    QT_TRANSLATE_NOOP("CNVRConfig", "NTP "),
    QT_TRANSLATE_NOOP("CNVRConfig", "DDNS "),
    QT_TRANSLATE_NOOP("CNVRConfig", "User "),
    QT_TRANSLATE_NOOP("CNVRConfig", "Exception "),
    QT_TRANSLATE_NOOP("CNVRConfig", "Schedule"),
};

// Each page's banner: its first line and, where it has one, its second.
const char* const kBanners[CNVRConfig::kRowCount][2] = {
    { QT_TRANSLATE_NOOP("CNVRConfig", "View the device status."), nullptr },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Configure the general parameters of a device "),
        QT_TRANSLATE_NOOP("CNVRConfig", "(e.g., device name, device number, etc.).") },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Configure channel parameters of a device "),
        QT_TRANSLATE_NOOP("CNVRConfig", "(e.g., add/delete IP camera, etc.).") },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Configure record schedule."), nullptr },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Configure network parameters "),
        QT_TRANSLATE_NOOP("CNVRConfig", "(e.g., IP address, port, etc.).") },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Add, modify and delete the user."),
        QT_TRANSLATE_NOOP("CNVRConfig", "Assign operating permission to each user.") },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Configure HDD parameters."), nullptr },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Configure the device exception triggered actions for each exception type."),
        nullptr },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Search the record files of a device."), nullptr },
    { QT_TRANSLATE_NOOP("CNVRConfig", "Search and view logs."), nullptr },
};

// The right byte of "Remote Parameter Settings" in an account entry.
constexpr size_t kRemoteParameterRight = offsetof(CORLINK_USER_INFO_V30, remoteRight) + 3;

}  // namespace

CNVRConfig::CNVRConfig(QWidget* parent) : CNVRConfig(parent, NVRConfigPages()) {}

CNVRConfig::CNVRConfig(QWidget* parent, NVRConfigPageList pages)
    : CBaseDialog(parent, false, false, false, false, true), m_ui(std::make_unique<Ui_NVRWndConfig>()),
      m_state(std::make_unique<CNVRConfigState>()), m_pSearchRelay(std::make_unique<CSearchRowsRelay>(*this))
{
    m_ui->setupUi(GetSetUpUiWidget());
    CSearchRowsRelay::RegisterTypes();
    m_pSearchRelay->SetTable(RemoteFileEvent::kType, m_ui->m_pFileTableView);
    m_pSearchRelay->SetTable(RemoteLogEvent::kType, m_ui->m_pLogTreeView);
    SetLeastSize(QSize(868, 660));
    SetShowCloseBtn(true);
    SetCloseBtnBehavior(false);
    InitialControls();
    m_pages.Make(std::move(pages), CNVRConfigPage::Context { *this, *m_ui, *m_state });

    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CNVRConfig::OnClose);
    connect(m_ui->m_pSaveBtn, &QPushButton::clicked, this, &CNVRConfig::ClickSaveBtn);
    connect(m_ui->m_pRebootBtn, &QPushButton::clicked, this, &CNVRConfig::RebootDevice);
    connect(m_ui->m_pDefaultBtn, &QPushButton::clicked, this, &CNVRConfig::ResetDevice);
    connect(m_ui->m_pListWidget, &QListWidget::currentRowChanged, this, &CNVRConfig::ClickDeviceConfigSlot);
}

CNVRConfig::~CNVRConfig()
{
    m_pages.StopAll();
    // The list holds the NVR's passwords.
    m_state->users.Wipe();
}

void CNVRConfig::InitialControls()
{
    Ui_NVRWndConfig& ui = *m_ui;
    for (QLineEdit* shown : { ui.m_plineEdit_DeviceType, ui.m_plineEdit_ChannelNumber, ui.m_plineEdit_HDDNumber })
        shown->setEnabled(false);
    ui.m_plineEdit_DeviceName->setValidator(new CDeviceRegExpValidator(32, this));
    ui.m_plineEdit_DeviceNumber->setValidator(new CIntValidator(1, 255, this));
    ui.m_plineEdit_DeviceNumber->setToolTip(tr("Device No. ranges from 1 to 255."));
    ui.m_plineEdit_DeviceNumber->setEnabled(false);
    ui.m_pcomboBox_RecordReplace->addItem(tr("No"), 0);
    ui.m_pcomboBox_RecordReplace->addItem(tr("Yes"), 1);
    ui.m_pcomboBox_RecordReplace->hide();
    ui.label_3->hide();
    ui.m_pDigitalRemBtn->setEnabled(false);
    for (int row = 0; row < kRowCount; ++row) {
        QString text = tr(kBanners[row][0]);
        if (kBanners[row][1])
            text += QLatin1Char('\n') + tr(kBanners[row][1]);
        ui.Banner(row)->setText(text);
    }
}

// ------------------------------------------------------------------ opening

int CNVRConfig::GetDeviceConfigV40(CORLINK_DEVICECFG_V40* record) const
{
    Zelvio::CDeviceCfgBusiness business;
    if (business.GetDeviceV40Parameters(m_state->userId, record) == 0)
        return 0;
    CORLINK_DEVICECFG older {};
    if (business.GetDeviceParameters(m_state->userId, &older) != 0)
        return -1;
    // The older record is the newer one's first 132 bytes; the type moves to
    // its own field and the model name is unknown.
    record->device = older;
    record->device.size = sizeof(CORLINK_DEVICECFG_V40);
    RecordView view = RecordView::Of(*record);
    view.SetUInt(132, 4, 0);
    view.SetUInt(136, 2, 0);
    record->deviceType = older.legacyType;
    memset(record->typeName, 0, sizeof record->typeName);
    return 0;
}

int CNVRConfig::SetDeviceConfigV40(const CORLINK_DEVICECFG_V40& record) const
{
    Zelvio::CDeviceCfgBusiness business;
    if (business.SetDeviceV40Parameters(m_state->userId, &record) == 0)
        return 0;
    CORLINK_DEVICECFG older = record.device;
    older.size = sizeof older;
    return business.SetDeviceParameters(m_state->userId, &older);
}

bool CNVRConfig::GetFirstDeviceConfig()
{
    if (GetDeviceConfigV40(&m_state->device.Edited()) != 0)
        return false;
    m_state->ipParameters.Allocate();
    if (Zelvio::CDeviceCfgBusiness().GetIPParametersV40(m_state->userId, &m_state->ipParameters.Edited()) != 0)
        m_state->unread[CNVRConfigState::kIpParameters] = true;
    m_state->device.Commit();
    m_state->ipParameters.Commit();
    return true;
}

bool CNVRConfig::ShowDeviceInfo()
{
    if (!GetFirstDeviceConfig())
        return false;
    ShowDeviceInfo_Status();
    m_ui->m_pcheckBox_ObtainAuto->hide();
    return true;
}

void CNVRConfig::ShowDeviceInfo_Status()
{
    Ui_NVRWndConfig& ui = *m_ui;
    const CORLINK_DEVICECFG_V40& record = m_state->device.Edited();
    const RecordView view = RecordView::Of(record);
    ui.m_plineEdit_DeviceType->setText(
        view.Text(offsetof(CORLINK_DEVICECFG_V40, typeName), sizeof record.typeName));
    ui.m_plineEdit_ChannelNumber->setText(QString::number(record.device.channelCount));
    ui.m_plineEdit_HDDNumber->hide();
    ui.label_8->hide();
    ui.m_plineEdit_SerialNumber->setText(
        view.Text(offsetof(CORLINK_DEVICECFG_V40, device.serialNumber), sizeof record.device.serialNumber));
    const Zelvio::CDeviceCfgBusiness business;
    ui.m_plabel_Version->setText(QString::fromStdString(
        business.GetDeviceSoftwareVersion(record.device.softwareVersion, record.device.softwareBuildDate)));
    ui.m_plabel_EncodeVersion->setText(
        QString::fromStdString(business.GetDeviceDSPVersion(record.device.dspVersion, record.device.dspBuildDate)));
    ui.m_plabel_PanelVersion->setText(QString::asprintf("V%u", record.device.panelVersion));
    ui.m_plabel_HardwareVersion->setText(QString::asprintf("0x%x", record.device.hardwareVersion));
}

QString CNVRConfig::GetNVRName() const
{
    try {
        const Zelvio::CHandle<Zelvio::CNVR> nvr = Zelvio::CNVRMgr::Instance()->FindNVRByUserID(m_state->userId);
        if (nvr.Empty())
            return QString();
        auto object = nvr.CurrentLink();
        ZORP_Guard guard(object->m_mutex);
        return qZelvio::ConvertToUnicode(object->m_struNVR.Name, true);
    } catch (const Zelvio::CHandleException&) {
        return QString();
    }
}

// ------------------------------------------------------------ page protocol

void CNVRConfig::ClickDeviceConfigSlot(int iIndex)
{
    if (iIndex < 0 || iIndex >= kRowCount)
        return;
    if (m_ui->m_pStackedWidget->currentIndex() != iIndex)
        m_ui->m_pStackedWidget->setCurrentIndex(iIndex);
    m_pages.RunFirstSelection(iIndex);
}

void CNVRConfig::ShowBadField(int row, QWidget* field, const QString& message)
{
    field->setFocus(Qt::OtherFocusReason);
    CToolTip::showText(CToolTip::AtField(field), message, nullptr);
    m_ui->m_pListWidget->setCurrentRow(row);
    m_ui->m_pStackedWidget->setCurrentIndex(row);
}

// ------------------------------------------------------------------- saving

void CNVRConfig::ShowNVREvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(GetNVRName() + QLatin1Char(' ') + text, this, false);
}

void CNVRConfig::ShowToast(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

bool CNVRConfig::MayChange() const
{
    std::string login;
    try {
        const Zelvio::CHandle<Zelvio::CNVR> nvr = Zelvio::CNVRMgr::Instance()->FindNVRByUserID(m_state->userId);
        if (nvr.Empty())
            return true;
        auto object = nvr.CurrentLink();
        ZORP_Guard guard(object->m_mutex);
        const char* name = object->m_struNVR.UserName;
        login.assign(name, strnlen(name, sizeof object->m_struNVR.UserName));
    } catch (const Zelvio::CHandleException&) {
        return true;
    }
    for (const CORLINK_USER_INFO_V30& entry : m_state->users.Edited().user) {
        const std::string name(entry.userName, strnlen(entry.userName, sizeof entry.userName));
        if (name == login)
            return RecordView::Of(entry).UInt(kRemoteParameterRight, 1) == 1;
    }
    return true;
}

void CNVRConfig::AddItemLog(CNVRConfigState::Slot slot) const
{
    using Log = Zelvio::tagOperationLog;
    struct ItemLog {
        CNVRConfigState::Slot slot;
        Log::LogTypeEnum type;
        const char* text;
    };
    static const ItemLog kItemLogs[] = {
        { CNVRConfigState::kSlotGeneral, Log::GeneralParamConfig, QT_TRANSLATE_NOOP("QObject", "General Param Configuration") },
        { CNVRConfigState::kSlotChannels, Log::ChannelParamConfig, QT_TRANSLATE_NOOP("QObject", "Channel Param Configuration") },
        { CNVRConfigState::kSlotNetwork, Log::NetParamConfig, QT_TRANSLATE_NOOP("QObject", "Net Param Configuration") },
        { CNVRConfigState::kSlotNTP, Log::NTPParamConfig, QT_TRANSLATE_NOOP("QObject", "NTP Param Configuration") },
        { CNVRConfigState::kSlotDDNS, Log::DDNSParamConfig, QT_TRANSLATE_NOOP("QObject", "DDNS Param Configuration") },
        { CNVRConfigState::kSlotUser, Log::UserParamConfig, QT_TRANSLATE_NOOP("QObject", "User Param Configuration") },
        { CNVRConfigState::kSlotException, Log::ExceptionParamConfig,
            QT_TRANSLATE_NOOP("QObject", "Exception Param Configuration") },
    };
    for (const ItemLog& item : kItemLogs) {
        if (item.slot == slot)
            qZelvio::AddOperationLog(
                qZelvio::MakeOperationLog(item.type, QCoreApplication::translate("QObject", item.text)));
    }
}

void CNVRConfig::ClickSaveBtn()
{
    if (m_state->userId < 0)
        return;
    if (Zelvio::CNVRMgr::Instance()->FindNVRByUserID(m_state->userId).Empty()) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("Save failed, Reason:User ID is error."), this, false);
        return;
    }
    if (!MayChange()) {
        ShowNVREvent(tr("Save failed! Reason:No privilege."));
        return;
    }
    if (!CheckValueValid())
        return;
    SetDeviceInfo();
    SaveDeviceInfo();
    CheckSaveState();
}

bool CNVRConfig::CheckValueValid()
{
    return m_pages.ForRead({ kRowGeneral, kRowNetwork }, [](CNVRConfigPage& page) { return page.Check(); });
}

void CNVRConfig::SetDeviceInfo()
{
    m_pages.ForRead({ kRowGeneral, kRowNetwork, kRowException }, [](CNVRConfigPage& page) {
        page.Store();
        return true;
    });
}

void CNVRConfig::SaveDeviceInfo()
{
    try {
        m_pages.ForRead({ kRowGeneral, kRowChannels, kRowSchedule, kRowNetwork, kRowUser, kRowException },
                        [](CNVRConfigPage& page) {
                            page.Save();
                            return true;
                        });
    } catch (const Zelvio::CHandleException&) {
        // What was written stays written; the report covers the items so far.
    }
}

void CNVRConfig::RebootAndReport()
{
    if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_state->userId) > 0) {
        ShowToast(tr("Reboot successful."));
        return;
    }
    ShowNVREvent(DeviceSdkError::IsRightRefused(CORLINK_GetLastError()) ? tr("No privilege to reboot NVR.") : tr("Reboot failed!"));
}

void CNVRConfig::CheckSaveState()
{
    QString failed;
    for (int slot = 0; slot < CNVRConfigState::kSlotCount; ++slot) {
        if (m_state->saveResult[size_t(slot)] != 0) {
            failed += tr(kSlotTexts[slot]);
            if (slot == CNVRConfigState::kSlotSchedule)
                failed += QLatin1Char(' ');
        }
    }
    const QString question = tr("Save successful. The parameters will take effect after rebooting device, reboot now?");
    const bool needReboot = m_state->bNeedReboot;
    m_state->bNeedReboot = false;
    m_state->saveResult.fill(0);
    if (failed.isEmpty() && !needReboot) {
        ShowToast(tr("Save successful."));
        return;
    }
    if (!failed.isEmpty())
        ShowNVREvent(tr("Save failed! Error item:") + failed);
    if (needReboot && CWarningDlg::CheckMessageInfo(tr("Information"), question, this) == 1)
        RebootAndReport();
}

bool CNVRConfig::HasPendingChanges() const
{
    using State = CNVRConfigState;
    for (State::Record record : { State::kDevice, State::kIpParameters, State::kNetwork, State::kNTP, State::kDDNS,
             State::kUsers, State::kException, State::kSchedules }) {
        if (m_state->Differs(record))
            return true;
    }
    return false;
}

void CNVRConfig::OnClose()
{
    SetDeviceInfo();
    if (HasPendingChanges()
        && CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to save the modified settings?"), this)
            == 1) {
        // A field that fails its check keeps the window open on it.
        if (!CheckValueValid())
            return;
        SaveDeviceInfo();
        CheckSaveState();
    }
    m_pages.StopAll();
    close();
}

void CNVRConfig::customEvent(QEvent* event)
{
    if (const std::optional<ProgressInfo> progress = m_pSearchRelay->Show(event))
        emit SetProgressChanged(*progress);
}

void CNVRConfig::OnConfirmKey()
{
    ClickSaveBtn();
}

// ------------------------------------------------------------- maintenance

void CNVRConfig::RebootDevice()
{
    if (CWarningDlg::CheckMessageInfo(tr("Reboot"), tr("Are you sure you want to reboot NVR?"), this) != 1)
        return;
    RebootAndReport();
}

void CNVRConfig::ResetDevice()
{
    if (CWarningDlg::CheckMessageInfo(tr("Reset NVR"), tr("Are you sure you want to resume factory settings?"),
                                      this)
        != 1)
        return;
    if (Zelvio::CDeviceCfgBusiness().ResetDevice(m_state->userId) <= 0) {
        ShowNVREvent(DeviceSdkError::IsRightRefused(CORLINK_GetLastError()) ? tr("No privilege to resume factory settings!")
                                                         : tr("Resume factory default failed!"));
        return;
    }
    if (CWarningDlg::CheckMessageInfo(
            tr("Information"),
            tr("Resume factory default successful, reboot to make all changes take effect, reboot now?"), this)
        == 1)
        RebootAndReport();
}

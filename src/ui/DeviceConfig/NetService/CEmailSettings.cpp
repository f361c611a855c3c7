#include "CEmailSettings.h"

#include "ui_CEmailSettings.h"

#include "CBusinessInterfaceMgr.h"
#include "CEmailUserSettings.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

enum Mode { kDisable = 0, kEnable = 1, kDefault = 2 };
constexpr int kReceivers = 3;
constexpr int kAddressColumn = 2;
constexpr int kNameColumn = 1;
constexpr unsigned short kTypeWithoutInterval = 200;
constexpr unsigned short kTypeFixedInterval = 2301;

const char* const kModes[] = { QT_TRANSLATE_NOOP("CEmailSettings", "Disable"),
    QT_TRANSLATE_NOOP("CEmailSettings", "Enable"), QT_TRANSLATE_NOOP("CEmailSettings", "Default") };
const int kIntervals[] = { 1, 3, 5, 10, 15, 30 };
const char* const kRows[] = { QT_TRANSLATE_NOOP("CEmailSettings", "Sender"),
    QT_TRANSLATE_NOOP("CEmailSettings", "Receiver01"), QT_TRANSLATE_NOOP("CEmailSettings", "Receiver02"),
    QT_TRANSLATE_NOOP("CEmailSettings", "Receiver03") };

// The sender as a receiver pair, and back.
CORLINK_EMAIL_RECEIVER Sender(const CORLINK_EMAILCFG_V30& config)
{
    CORLINK_EMAIL_RECEIVER sender {};
    memcpy(sender.name, config.senderName, sizeof sender.name);
    memcpy(sender.address, config.senderAddress, sizeof sender.address);
    return sender;
}

void SetSender(CORLINK_EMAILCFG_V30& config, const CORLINK_EMAIL_RECEIVER& sender)
{
    memcpy(config.senderName, sender.name, sizeof sender.name);
    memcpy(config.senderAddress, sender.address, sizeof sender.address);
}

}  // namespace

CEmailSettings::CEmailSettings(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 665, 502);
    TakeOverConfirm(&CEmailSettings::SlotSettings);
    HoldSecret(m_EmailCfg);
    HoldSecret(m_SavedCfg);
    Ui::DlgEmailSettings& ui = *m_pUi;
    connect(ui.m_pModifyBtn, &QPushButton::clicked, this, &CEmailSettings::ModifyAccount);
    connect(ui.m_pTestBtn, &QPushButton::clicked, this, &CEmailSettings::TestEmail);
    for (int mode = 0; mode < int(std::size(kModes)); ++mode)
        ui.m_pcomboBox_Enable->addItem(tr(kModes[mode]), mode);
    connect(ui.m_pcomboBox_Enable, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CEmailSettings::ChangeEnableState);
    ui.m_pcomboBox_Enable->setCurrentIndex(kEnable);
    connect(ui.m_ptreeView_Address, &QAbstractItemView::doubleClicked, this, &CEmailSettings::ModifyAccount);
    for (int minutes : kIntervals)
        ui.m_pcomboBox_Interval->addItem(tr("%1min").arg(minutes), minutes);
    ui.m_plineEdit_Password->setMaxLength(int(sizeof m_EmailCfg.password));
    ui.m_plineEdit_SMTP->setValidator(new CDeviceRegExpValidator(int(sizeof m_EmailCfg.smtpServer), this));
    ui.m_plineEdit_Port->setValidator(new CIntValidator(1, 65535, this));
    ui.m_plineEdit_Port->setToolTip(tr("SMTP port ranges from 1 to 65535."));
    ui.m_ptreeView_Address->SetHeaderLabels({ tr("User Type"), tr("Name"), tr("Address") });
    ui.m_ptreeView_Address->SetColumnWidths({ 120, 120, 300 });
    ui.m_ptreeView_Address->setColumnHidden(kNameColumn, true);

    BindRecord(m_EmailCfg);
    SetFieldTable({
        { ui.m_pcomboBox_Enable, offsetof(CORLINK_EMAILCFG_V30, mode), FieldKind::ChoiceIndex, 1 },
        { ui.m_plineEdit_UserName, offsetof(CORLINK_EMAILCFG_V30, account), FieldKind::TrimmedText,
            sizeof m_EmailCfg.account },
        { ui.m_plineEdit_Password, offsetof(CORLINK_EMAILCFG_V30, password), FieldKind::TrimmedText,
            sizeof m_EmailCfg.password },
        { ui.m_pcheckBox_Attachment, offsetof(CORLINK_EMAILCFG_V30, attachment), FieldKind::Flag, 1 },
        { ui.m_pcomboBox_Interval, offsetof(CORLINK_EMAILCFG_V30, interval), FieldKind::Choice, 1 },
        { ui.m_plineEdit_SMTP, offsetof(CORLINK_EMAILCFG_V30, smtpServer), FieldKind::TrimmedText,
            sizeof m_EmailCfg.smtpServer },
        { ui.m_plineEdit_Port, offsetof(CORLINK_EMAILCFG_V30, smtpPort), FieldKind::UInt, 2 },
        { ui.m_pcheckBox_SSL, offsetof(CORLINK_EMAILCFG_V30, ssl), FieldKind::Flag, 1 },
    });
    SetCheckTable(Checks(true));
    m_pTestTimer = new QTimer(this);
    m_pTestTimer->setInterval(1000);
    connect(m_pTestTimer, &QTimer::timeout, this, &CEmailSettings::EmailTestOnTimer);
}

CEmailSettings::~CEmailSettings()
{
    // A dialog destroyed without closing still leaves the device as it was.
    if (IsTesting())
        EndTest();
}

SettingsCheckTable CEmailSettings::Checks(bool strict) const
{
    const Ui::DlgEmailSettings& ui = *m_pUi;
    const auto text = [](QLineEdit* field) { return [field]() { return field->text().trimmed(); }; };
    const auto account = text(ui.m_plineEdit_UserName);
    const auto password = text(ui.m_plineEdit_Password);
    const auto smtp = text(ui.m_plineEdit_SMTP);
    const auto port = text(ui.m_plineEdit_Port);
    const auto named = [strict](const QString& name) {
        return strict ? qZelvio::IsInputValid(name) : !name.contains(QLatin1Char('\''));
    };
    // The family flag is handed in after construction: read when checked.
    const auto family = [this]() { return m_bZK7700; };
    return {
        { [=]() { return named(account()); }, tr("User name cannot contain the following symbol (')."),
            ui.m_plineEdit_UserName },
        { [=]() { return !password().contains(QLatin1Char('\'')); },
            tr("Password cannot contain the following symbol (')."), ui.m_plineEdit_Password },
        { [=]() { return named(smtp()); }, tr("SMTP cannot contain the following symbol (')."), ui.m_plineEdit_SMTP },
        { [=]() { return !family() || !port().isEmpty(); }, tr("Range cannot be empty."),
            ui.m_plineEdit_Port },
        { [=]() { return !family() || TypedPort(port()) != 0; }, tr("Port range is 1-65535."),
            ui.m_plineEdit_Port },
    };
}

void CEmailSettings::ShowEmailInfo()
{
    Ui::DlgEmailSettings& ui = *m_pUi;
    const bool portShown = m_bZK7700 || m_wDeviceType == kTypeFixedInterval || m_wDeviceType == kTypeWithoutInterval;
    for (QWidget* widget :
         std::initializer_list<QWidget*> { ui.m_plabel_Port, ui.m_plineEdit_Port, ui.m_pcheckBox_SSL, ui.m_pTestBtn })
        widget->setVisible(portShown);
    if (m_wDeviceType == kTypeWithoutInterval) {
        ui.m_plabel_Interval->hide();
        ui.m_pcomboBox_Interval->hide();
    }
    // The mode first: its change fills texts that the record's then replace.
    FillFields();
    const bool on = m_EmailCfg.mode != kDisable;
    ui.m_plineEdit_UserName->setEnabled(on);
    ui.m_plineEdit_Password->setEnabled(on);
    CTableView* list = ui.m_ptreeView_Address;
    list->Clear();
    for (int row = 0; row <= kReceivers; ++row) {
        const CORLINK_EMAIL_RECEIVER entry = row == 0 ? Sender(m_EmailCfg) : m_EmailCfg.receiver[row - 1];
        const RecordView pair = RecordView::Of(entry);
        list->AddBottomLevelItem();
        list->SetText(row, 0, tr(kRows[row]));
        list->SetText(row, kNameColumn, pair.Text(offsetof(CORLINK_EMAIL_RECEIVER, name), sizeof entry.name));
        list->SetText(row, kAddressColumn,
                      pair.Text(offsetof(CORLINK_EMAIL_RECEIVER, address), sizeof entry.address));
    }
    list->setRowHidden(0, QModelIndex(), true);
    if (m_wDeviceType == kTypeFixedInterval)
        ui.m_pcomboBox_Interval->setEnabled(false);
    if (ui.m_pcomboBox_Interval->currentIndex() < 0)
        ui.m_pcomboBox_Interval->setCurrentIndex(0);
}

void CEmailSettings::ChangeEnableState(int index)
{
    if (index < kDisable || index > kDefault)
        return;
    Ui::DlgEmailSettings& ui = *m_pUi;
    const bool on = index != kDisable;
    const bool own = index == kEnable;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_plineEdit_UserName, ui.m_ptreeView_Address,
             ui.m_pcomboBox_Interval, ui.m_pcheckBox_Attachment, ui.m_pModifyBtn, ui.m_pTestBtn })
        widget->setEnabled(on);
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_plineEdit_Password, ui.m_plineEdit_SMTP,
             ui.m_plineEdit_Port, ui.m_pcheckBox_SSL })
        widget->setEnabled(own);
    if (index == kDisable)
        return;
    if (own) {
        ui.m_plineEdit_Port->setText(QStringLiteral("587"));
        ui.m_plineEdit_SMTP->clear();
    } else {
        ui.m_plineEdit_SMTP->setText(Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetEmailRelayServer());
        ui.m_plineEdit_Port->setText(QStringLiteral("2525"));
        ui.m_pcheckBox_SSL->setChecked(false);
        ui.m_plineEdit_Password->clear();
    }
    ui.m_plineEdit_UserName->clear();
    CTableView* list = ui.m_ptreeView_Address;
    for (int row = 1; row <= kReceivers && row < list->GetRowCount(); ++row)
        list->SetText(row, kAddressColumn, QString());
}

void CEmailSettings::SlotSettings()
{
    ConfirmFields();
}

void CEmailSettings::Store()
{
    // Written as the list's index: no entry gives 255.
    m_EmailCfg.mode = uint8_t(m_pUi->m_pcomboBox_Enable->currentIndex());
    // The device sends from the account.
    memcpy(m_EmailCfg.senderAddress, m_EmailCfg.account, sizeof m_EmailCfg.account);
    memset(m_EmailCfg.senderAddress + sizeof m_EmailCfg.account, 0,
           sizeof m_EmailCfg.senderAddress - sizeof m_EmailCfg.account);
}

void CEmailSettings::ChangeIntervalState()
{
    if (m_wDeviceType == kTypeFixedInterval)
        m_pUi->m_pcomboBox_Interval->setEnabled(false);
}

void CEmailSettings::ModifyAccount()
{
    CTableView* list = m_pUi->m_ptreeView_Address;
    const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
    if (row < 0 || row > kReceivers)
        return;
    CORLINK_EMAIL_RECEIVER pair {};
    if (row == 0) {
        pair = Sender(m_EmailCfg);
    } else {
        memcpy(pair.name, m_EmailCfg.receiver[row - 1].name, sizeof pair.name);
        // What the list shows: an address a mode change emptied opens empty.
        const QByteArray shown = list->GetText(row, kAddressColumn).toLatin1();
        memcpy(pair.address, shown.constData(), std::min(size_t(shown.size()), sizeof pair.address));
    }
    CEmailUserSettings dialog(this);
    if (!OpenSettingsDialog(dialog, tr("Email Settings"), pair, &CEmailUserSettings::m_Receiver,
            [](CEmailUserSettings& d) { d.ShowUserInfo(); }))
        return;
    if (row == 0)
        SetSender(m_EmailCfg, pair);
    else
        m_EmailCfg.receiver[row - 1] = pair;
    const RecordView view = RecordView::Of(pair);
    list->SetText(row, kNameColumn, view.Text(offsetof(CORLINK_EMAIL_RECEIVER, name), sizeof pair.name));
    list->SetText(row, kAddressColumn, view.Text(offsetof(CORLINK_EMAIL_RECEIVER, address), sizeof pair.address));
}

void CEmailSettings::ReportTestFailure()
{
    CBusinessInterfaceMgr::ToastAndEvent(
        tr("Email test failed! Please check the settings and network status."), this);
}

void CEmailSettings::TestEmail()
{
    if (IsTesting())
        return;
    m_SavedCfg = m_EmailCfg;
    // The test mail goes with the edit: the device holds it as a save would.
    if (!CheckFields(Checks(false)) || !CheckStorableTexts())
        return;
    WriteFields();
    Store();
    const Zelvio::CDeviceCfgBusiness business;
    if (business.SetEmailParameters(m_lUserID, &m_EmailCfg) < 0) {
        ReportTestFailure();
        return;
    }
    const int32_t handle = CORLINK_StartEmailTest(m_lUserID);
    if (handle == -1) {
        qDebug() << "CORLINK_StartEmailTest Failed.";
        CORLINK_EMAILCFG_V30 saved = m_SavedCfg;
        business.SetEmailParameters(m_lUserID, &saved);
        ReportTestFailure();
        return;
    }
    m_lTestHandle = handle;
    m_pUi->m_pTestBtn->setEnabled(false);
    m_pTestTimer->start();
}

bool CEmailSettings::EndTest()
{
    CORLINK_StopEmailTest(m_lTestHandle);
    m_lTestHandle = -1;
    m_pUi->m_pTestBtn->setEnabled(true);
    m_pTestTimer->stop();
    // The device gets back what it held; the dialog keeps the edit, so
    // receivers changed during the test stay.
    CORLINK_EMAILCFG_V30 saved = m_SavedCfg;
    return Zelvio::CDeviceCfgBusiness().SetEmailParameters(m_lUserID, &saved) >= 0;
}

void CEmailSettings::EmailTestOnTimer()
{
    if (!IsTesting())
        return;
    uint32_t state = 0;
    if (!CORLINK_GetEmailTestProgress(m_lTestHandle, &state)) {
        qDebug() << "------- CORLINK_GetEmailTestProgress Error";
        EndTest();
        ReportTestFailure();
        return;
    }
    switch (state) {
    case 0:
        qDebug() << "-------PROCESSING";
        return;
    case 100:
        qDebug() << "-------PROCESS_SUCCESS";
        if (!EndTest())
            ReportTestFailure();
        else
            Notify(QCoreApplication::translate("QObject", "Test Email successful."));
        return;
    case 400: {
        qDebug() << "-------PROCESS_EXCEPTION";
        const bool restored = EndTest();
        CBusinessInterfaceMgr::ToastAndEvent(tr("Network exception."), this);
        if (!restored)
            ReportTestFailure();
        return;
    }
    case 500:
        qDebug() << "-------PROCESS_FAILED";
        EndTest();
        ReportTestFailure();
        return;
    default:
        return;
    }
}

void CEmailSettings::done(int result)
{
    if (IsTesting() && !EndTest())
        ReportTestFailure();
    CSettingsDialog::done(result);
}

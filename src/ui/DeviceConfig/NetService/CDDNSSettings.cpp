/*
 * Edits a device's dynamic DNS record, which has one entry per service. Choosing a service points
 * the same five input fields at that service's entry and refills them, while the check box and the
 * service together decide which fields are enabled. m_iCurrentType carries the choice between
 * these steps and into Store. The opener must set the public members before ShowDDNSInfo, because
 * the service list, the status button and the fields are all derived from them there.
 */
#include "CDDNSSettings.h"

#include "ui_CDDNSSettings.h"

#include "CErrorInfoMgr.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CErrorMgr.h"
#include "Public/CSingleton.h"

#include <sodium.h>

#include <cstddef>

namespace {

constexpr int kPeanutHull = 2;
constexpr int kTypes = 4;
// The position here is also the combo item's data, the record's type value and the index of the
// service's entry, so the order must not change. The texts are only marked for translation; tr()
// looks them up on use.
const char* const kServiceNames[kTypes] = { QT_TRANSLATE_NOOP("CDDNSSettings", "MivanoDDNS"),
    QT_TRANSLATE_NOOP("CDDNSSettings", "Dyndns"), QT_TRANSLATE_NOOP("CDDNSSettings", "PeanutHull"),
    QT_TRANSLATE_NOOP("CDDNSSettings", "No-IP") };

// Byte offset of a service's entry from the start of the record: type 0 gives the first entry,
// type 2 lies two entry sizes further. The range is not checked here, so the caller does it.
size_t EntryOffset(int type)
{
    return offsetof(CORLINK_DDNSPARA_V30, entry) + sizeof(CORLINK_DDNS_ENTRY) * size_t(type);
}

// Types without the last service.
bool HasNoIp(unsigned short deviceType)
{
    return deviceType != 2301 && (deviceType < 200 || deviceType > 202);
}

}  // namespace

CDDNSSettings::CDDNSSettings(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 360, 340);
    TakeOverConfirm(&CDDNSSettings::SlotSettings);
    HoldSecret(m_DDNSPara);
    Ui::DlgDDNSSettings& ui = *m_pUi;
    ui.m_plineEdit_ServerName->setValidator(new CDeviceRegExpValidator(64, this));
    ui.m_plineEdit_UserName->setValidator(new CDeviceRegExpValidator(32, this));
    ui.m_plineEdit_Password->setMaxLength(16);
    ui.m_plineEdit_Domain->setValidator(new CDeviceRegExpValidator(64, this));
    ui.m_plabelPort->hide();
    ui.m_plineEdit_Port->hide();
    connect(ui.m_pcheckBox_EnableDDNS, &QCheckBox::stateChanged, this, &CDDNSSettings::SetAllState);
    connect(ui.m_pcomboBox_Protocol, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDDNSSettings::GetDDNSIndex);
    connect(ui.m_pBtnStatus, &QPushButton::clicked, this, &CDDNSSettings::ShowStatus);

    BindRecord(m_DDNSPara);
    // The address checks apply only while DDNS is on and the service is not PeanutHull, whose
    // server field is disabled. The table's lambdas copy these two helpers, so they stay valid
    // after the constructor returns.
    const auto checked = [this]() {
        return m_pUi->m_pcheckBox_EnableDDNS->isChecked() && m_pUi->m_pcomboBox_Protocol->currentData().toInt() != kPeanutHull;
    };
    const auto address = [this]() { return m_pUi->m_plineEdit_ServerName->text().trimmed(); };
    SetCheckTable({
        { [=]() { return !checked() || !address().isEmpty(); }, tr("Server address cannot be empty."),
            ui.m_plineEdit_ServerName },
        { [=]() { return !checked() || !address().contains(QLatin1Char('\'')); },
            tr("Server address cannot contain the following symbol (')."), ui.m_plineEdit_ServerName },
    });
}

CDDNSSettings::~CDDNSSettings() = default;

// Call before ShowDDNSInfo, which reads this list when m_bCapability is set.
void CDDNSSettings::GetDDNSTypeCapInfo(const std::vector<int32_t>& types)
{
    m_hostTypes = types;
}

void CDDNSSettings::ShowDDNSProtocol()
{
    CComboBox* list = m_pUi->m_pcomboBox_Protocol;
    list->clear();
    for (int32_t type : m_hostTypes) {
        // Types outside the name table are skipped: {0, 3, 7} lists MivanoDDNS and No-IP.
        if (type >= 0 && type < kTypes)
            list->addItem(tr(kServiceNames[type]), type);
    }
}

void CDDNSSettings::ShowDDNSInfo()
{
    Ui::DlgDDNSSettings& ui = *m_pUi;
    for (int type = 0; type <= kPeanutHull; ++type)
        ui.m_pcomboBox_Protocol->addItem(tr(kServiceNames[type]), type);
    if (HasNoIp(m_wDeviceType)) {
        ui.m_pcomboBox_Protocol->addItem(tr(kServiceNames[3]), 3);
        // The capability's list replaces the entries added above instead of extending them.
        if (m_bCapability)
            ShowDDNSProtocol();
    }
    ui.m_pBtnStatus->setVisible(m_lUserID >= 0);
    ui.m_pcheckBox_EnableDDNS->setChecked(m_DDNSPara.enabled != 0);
    const int stored = ui.m_pcomboBox_Protocol->findData(int(m_DDNSPara.type));
    ui.m_pcomboBox_Protocol->setCurrentIndex(stored);
    // The stored service is not on offer, so the box shows no choice and the fields show entry 0.
    if (stored < 0) {
        m_iCurrentType = 0;
        ShowDDNS(0);
    } else {
        // Called directly because setCurrentIndex sends no signal when the index was already
        // current, as it can be after filling the list.
        GetDDNSIndex(stored);
    }
    // Also done by hand, since setChecked is silent when the check box does not change.
    ShowAllState(m_DDNSPara.enabled != 0);
}

void CDDNSSettings::GetDDNSIndex(int index)
{
    const QVariant value = m_pUi->m_pcomboBox_Protocol->itemData(index);
    // An index of -1, as when the list is cleared, has no data and falls back to type 0.
    m_iCurrentType = value.isValid() ? value.toInt() : 0;
    ShowDDNS(m_iCurrentType);
}

// Field states follow m_iCurrentType, not the argument, so callers set that member to the same
// type first.
void CDDNSSettings::ShowDDNS(int type)
{
    if (type < 0 || type >= kTypes)
        return;
    Ui::DlgDDNSSettings& ui = *m_pUi;
    const size_t entry = EntryOffset(type);
    SetFieldTable({
        { ui.m_plineEdit_ServerName, entry + offsetof(CORLINK_DDNS_ENTRY, server), FieldKind::TrimmedText, 64 },
        { ui.m_plineEdit_UserName, entry + offsetof(CORLINK_DDNS_ENTRY, userName), FieldKind::TrimmedText, 32 },
        { ui.m_plineEdit_Password, entry + offsetof(CORLINK_DDNS_ENTRY, password), FieldKind::TrimmedText, 16 },
        { ui.m_plineEdit_Domain, entry + offsetof(CORLINK_DDNS_ENTRY, domain), FieldKind::TrimmedText, 64 },
        { ui.m_plineEdit_Port, entry + offsetof(CORLINK_DDNS_ENTRY, port), FieldKind::UInt, 2 },
    });
    FillFields();
    // ShowStatus reports on entry 0 alone, so the button belongs to the first service only.
    ui.m_pBtnStatus->setVisible(type == 0 && m_lUserID >= 0);
    SetControlState();
}

void CDDNSSettings::SetAllState()
{
    ShowAllState(m_pUi->m_pcheckBox_EnableDDNS->isChecked());
}

void CDDNSSettings::ShowAllState(bool enabled)
{
    Ui::DlgDDNSSettings& ui = *m_pUi;
    ui.m_pcomboBox_Protocol->setEnabled(enabled);
    // Enabling goes through SetControlState because PeanutHull keeps its server and domain fields
    // disabled.
    if (enabled) {
        SetControlState();
        return;
    }
    for (QWidget* field : std::initializer_list<QWidget*> { ui.m_plineEdit_ServerName, ui.m_plineEdit_Port,
             ui.m_plineEdit_UserName, ui.m_plineEdit_Password, ui.m_plineEdit_Domain })
        field->setEnabled(false);
}

void CDDNSSettings::SetControlState()
{
    // With DDNS off this changes nothing, so showing another service's entry does not re-enable
    // fields that ShowAllState disabled.
    if (m_iCurrentType < 0 || m_iCurrentType >= kTypes || !m_pUi->m_pcheckBox_EnableDDNS->isChecked())
        return;
    Ui::DlgDDNSSettings& ui = *m_pUi;
    const bool addressed = m_iCurrentType != kPeanutHull;
    ui.m_plineEdit_ServerName->setEnabled(addressed);
    ui.m_plineEdit_Port->setEnabled(false);
    ui.m_plineEdit_UserName->setEnabled(true);
    ui.m_plineEdit_Password->setEnabled(true);
    ui.m_plineEdit_Domain->setEnabled(addressed);
}

void CDDNSSettings::SlotSettings()
{
    // The service chosen is the one written; no choice writes the first.
    const QVariant chosen = m_pUi->m_pcomboBox_Protocol->currentData();
    // Set before ConfirmFields because Store takes the type from this member.
    m_iCurrentType = chosen.isValid() ? chosen.toInt() : 0;
    ConfirmFields();
}

void CDDNSSettings::Store()
{
    m_DDNSPara.enabled = m_pUi->m_pcheckBox_EnableDDNS->isChecked() ? 1 : 0;
    m_DDNSPara.type = uint8_t(m_iCurrentType);
}

void CDDNSSettings::ShowStatus()
{
    // The read goes into a separate copy so that it cannot overwrite the record being edited.
    CORLINK_DDNSPARA_V30 copy {};
    const int result = Zelvio::CDeviceCfgBusiness().GetDDNSParameters(m_lUserID, &copy);
    QString text;
    if (result != 0) {
        // A failed read says why, never the state of a zeroed copy.
        const uint32_t source = (uint32_t(Zelvio::CErrorMgr::MAIN_PTZ_AND_CONFIG) << 16)
            | Zelvio::CErrorMgr::SUB_DEVICE_SDK;
        text = Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(source, uint32_t(result));
    } else {
        text = copy.entry[0].status != 0 ? tr("DDNS is updating!") : tr("Update Success!");
    }
    // The copy has room for account passwords, so it is wiped before the message opens. Unlike a
    // plain memset at the end of a variable's use, sodium_memzero is not optimised away.
    sodium_memzero(&copy, sizeof copy);
    CWarningDlg::ShowMessageInfo(tr("MivanoDDNS"), text, nullptr, false);
}

#include "CNVRNetworkPage.h"

#include "DeviceConfig/NetService/CDDNSSettings.h"
#include "DeviceConfig/NetService/CNTPSettings.h"
#include "DeviceConfig/Pages/NetworkRecordText.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/CComboBox.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "Widget/CPushButton.h"
#include "Public/GuiHelper.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cstring>

namespace {

using Net = CORLINK_NETCFG_V30;
constexpr uint8_t kNoDhcp = 0xFF;
constexpr int kLowestPort = 2000;

}  // namespace

CNVRNetworkPage::CNVRNetworkPage(const Context& context)
    : CNVRRecordsPage(context, CNVRConfig::kRowNetwork,
          { ReadOf(CNVRConfigState::kNetwork, &CNVRConfigState::network, &Zelvio::CDeviceCfgBusiness::GetNetParameters),
              ReadOf(CNVRConfigState::kDDNS, &CNVRConfigState::ddns, &Zelvio::CDeviceCfgBusiness::GetDDNSParameters),
              ReadOf(CNVRConfigState::kNTP, &CNVRConfigState::ntp, &Zelvio::CDeviceCfgBusiness::GetNTPParameters) })
{
    Ui_NVRWndConfig& ui = m_ui;
    const std::pair<const char*, int> nicTypes[] = { { QT_TRANSLATE_NOOP("CNVRConfig", "10M Half-Dup"), 1 },
        { QT_TRANSLATE_NOOP("CNVRConfig", "10M Full-Dup"), 2 }, { QT_TRANSLATE_NOOP("CNVRConfig", "100M Half-Dup"), 3 },
        { QT_TRANSLATE_NOOP("CNVRConfig", "100M Full-Dup"), 4 },
        { QT_TRANSLATE_NOOP("CNVRConfig", "10M/100M/1000M Auto"), 5 },
        { QT_TRANSLATE_NOOP("CNVRConfig", "1000M Full-Dup"), 6 } };
    for (const auto& [text, data] : nicTypes)
        ui.m_pcomboBox_NICType->addItem(CNVRConfig::tr(text), data);
    ui.m_pcomboBox_NICType->setEnabled(false);
    ui.m_plineEdit_MAC->setEnabled(false);
    ui.m_plineEdit_DevicePort->setValidator(new CIntValidator(0, 65535, this));
    ui.m_plineEdit_DevicePort->setToolTip(CNVRConfig::tr("Device port ranges from 2000 to 65535."));
    for (QLineEdit* field : { ui.m_plineEdit_IPAddress, ui.m_plineEdit_Mask, ui.m_plineEdit_Gateway })
        field->setValidator(new CDeviceRegExpValidator(15, this));
    connect(ui.pNTPBtn, &QPushButton::clicked, this, &CNVRNetworkPage::ShowNTPSettingsDlg);
    connect(ui.pDDNSBtn, &QPushButton::clicked, this, &CNVRNetworkPage::ShowDDNSSettingsDlg);
    connect(ui.pAdvanceBtn, &QPushButton::clicked, this, &CNVRNetworkPage::ShowAdvanceSettingsDlg);

    // A NIC type no item shows stays as the NVR keeps it (a choice without
    // a current item is not written).
    m_fields = {
        { ui.m_pcomboBox_NICType, offsetof(Net, nicType), FieldKind::Choice, sizeof(uint32_t) },
        { ui.m_plineEdit_IPAddress, offsetof(Net, address.ipv4), FieldKind::TrimmedText, sizeof(CORLINK_NET_ADDRESS::ipv4),
            RecordCodec::Ascii },
        { ui.m_plineEdit_Mask, offsetof(Net, mask.ipv4), FieldKind::TrimmedText, sizeof(CORLINK_NET_ADDRESS::ipv4),
            RecordCodec::Ascii },
        { ui.m_plineEdit_Gateway, offsetof(Net, gateway.ipv4), FieldKind::TrimmedText, sizeof(CORLINK_NET_ADDRESS::ipv4),
            RecordCodec::Ascii },
        { ui.m_plineEdit_DevicePort, offsetof(Net, devicePort), FieldKind::UInt, sizeof(uint16_t) },
    };
    QLineEdit* address = ui.m_plineEdit_IPAddress;
    QLineEdit* port = ui.m_plineEdit_DevicePort;
    QLineEdit* mask = ui.m_plineEdit_Mask;
    QLineEdit* gateway = ui.m_plineEdit_Gateway;
    const auto anyOr = [](QLineEdit* field, auto rule) {
        return [field, rule] {
            return TypedText(field) == QLatin1String("0.0.0.0") || rule(TypedText(field));
        };
    };
    const auto filled = [](const QString& text) { return !text.isEmpty(); };
    m_checks = {
        { [address] { return !TypedText(address).isEmpty(); }, CNVRConfig::tr("IP Address cannot be empty."),
            address },
        { [address] { return qZelvio::IsAvailableIpv4(TypedText(address)); },
            CNVRConfig::tr("IP Address is not correct."), address },
        { [port] { return TypedPort(port) >= kLowestPort; },
            CNVRConfig::tr("Device Port range is 2000-65535."), port },
        { anyOr(mask, filled), CNVRConfig::tr("Subnet mask address cannot be empty."), mask },
        { anyOr(mask, qZelvio::IsNetMask), CNVRConfig::tr("Subnet mask address is not correct."), mask },
        { anyOr(gateway, filled), CNVRConfig::tr("Default gateway cannot be empty."), gateway },
        { anyOr(gateway, qZelvio::IsAvailableIpv4), CNVRConfig::tr("Default Gateway is not correct."), gateway },
    };
}

void CNVRNetworkPage::FirstSelection()
{
    if (!ReadRecords())
        return;
    m_advance = NetAdvanceRecord::Of(m_state.network.Edited());
    ShowDeviceInfo_Network();
}

void CNVRNetworkPage::ShowDeviceInfo_Network()
{
    const Net& net = m_state.network.Edited();
    FillSettingsFields(RecordView::Of(net), m_fields);
    m_ui.m_pcheckBox_ObtainAuto->setChecked(net.dhcp == 1);
    m_ui.m_plineEdit_MAC->setText(MacText(net.mac));
}

void CNVRNetworkPage::SetDeviceInfo_Network()
{
    Net& net = m_state.network.Edited();
    RecordView record = RecordView::Of(net);
    WriteSettingsFields(record, m_fields);
    // Only the two states the box shows are the box's; "none" and values
    // the client does not know stay as the NVR keeps them.
    if (net.dhcp == 0 || net.dhcp == 1)
        net.dhcp = m_ui.m_pcheckBox_ObtainAuto->isChecked() ? 1 : 0;
    m_advance.StoreIn(net);
}

void CNVRNetworkPage::Store()
{
    SetDeviceInfo_Network();
}

bool CNVRNetworkPage::Check()
{
    const SettingsCheck* failed = FirstFailingCheck(m_checks);
    if (!failed)
        return true;
    m_window.ShowBadField(CNVRConfig::kRowNetwork, failed->anchor, failed->message);
    return false;
}

bool CNVRNetworkPage::NeedsReboot() const
{
    const uint16_t type = m_state.device.Edited().deviceType;
    if (type == 200 || type == 201 || type == 202)
        return true;
    const Net& edited = m_state.network.Edited();
    const Net& loaded = m_state.network.Loaded();
    // The texts up to their terminator or the field's end.
    return edited.devicePort != loaded.devicePort || edited.pppoe.enabled != loaded.pppoe.enabled
        || strncmp(edited.pppoe.userName, loaded.pppoe.userName, sizeof edited.pppoe.userName) != 0
        || strncmp(edited.pppoe.password, loaded.pppoe.password, sizeof edited.pppoe.password) != 0;
}

void CNVRNetworkPage::Save()
{
    const int user = m_state.userId;
    const bool reboot = NeedsReboot();
    if (m_window.SaveItem(CNVRConfigState::kNetwork, m_state.network, CNVRConfigState::kSlotNetwork,
            [user](const Net& record) { return Zelvio::CDeviceCfgBusiness().SetNetParameters(user, &record); })
        && reboot)
        m_state.bNeedReboot = true;
    m_window.SaveItem(CNVRConfigState::kNTP, m_state.ntp, CNVRConfigState::kSlotNTP,
        [user](const CORLINK_NTPPARA& record) { return Zelvio::CDeviceCfgBusiness().SetNTPParameters(user, &record); });
    m_window.SaveItem(CNVRConfigState::kDDNS, m_state.ddns, CNVRConfigState::kSlotDDNS,
        [user](const CORLINK_DDNSPARA_V30& record) {
            return Zelvio::CDeviceCfgBusiness().SetDDNSParameters(user, &record);
        });
}

void CNVRNetworkPage::ShowNTPSettingsDlg()
{
    CNTPSettings dialog(&m_window);
    OpenSettingsDialog(dialog, CNVRConfig::tr("NTP Settings"), m_state.ntp.Edited(), &CNTPSettings::m_NTPPara,
        [](CNTPSettings& d) { d.ShowNTPInfo(); });
}

void CNVRNetworkPage::ShowDDNSSettingsDlg()
{
    CDDNSSettings dialog(&m_window);
    OpenSettingsDialog(
        dialog, CNVRConfig::tr("DDNS Settings"),
        [this](CDDNSSettings& d) {
            d.m_wDeviceType = m_state.device.Edited().deviceType;
            d.m_DDNSPara = m_state.ddns.Edited();
        },
        [](CDDNSSettings& d) { d.ShowDDNSInfo(); },
        [this](CDDNSSettings& d) { m_state.ddns.Edited() = d.m_DDNSPara; });
}

void CNVRNetworkPage::ShowAdvanceSettingsDlg()
{
    CNetAdvanceSettings dialog(true, &m_window);
    OpenSettingsDialog(dialog, CNVRConfig::tr("Advanced Settings"), m_advance, &CNetAdvanceSettings::m_AdvanceCfg,
        [](CNetAdvanceSettings& d) { d.ShowAdvanceInfo(); });
}

#include "CDeviceNetworkPage.h"

#include "NetworkRecordText.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <cstring>

namespace {

using Log = Zelvio::tagOperationLog;

// Result entries of the save report.
constexpr int kEntryNetwork = 3;
constexpr int kEntryNTP = 4;
constexpr int kEntryDST = 5;
constexpr int kEntryEmail = 6;
constexpr int kEntryRtsp = 7;
constexpr int kEntryBonding = 17;
constexpr int kEntryMultiNet = 18;
constexpr int kEntryPoe = 21;
constexpr int kEntryFTP = 24;
constexpr int kEntrySecondFTP = 25;
constexpr int kEntrySNMP = 26;
constexpr int kEntryUPnP = 27;
constexpr int kEntryDDNS = 28;
constexpr int kEntryWifi = 29;
constexpr int kEntryWPS = 30;

constexpr int kNotSupported = 23;
constexpr uint8_t kNoDhcp = 255;

bool SameText(const char* a, const char* b, size_t width)
{
    return strncmp(a, b, width) == 0;
}

bool SamePPPoE(const CORLINK_PPPOE_BLOCK& a, const CORLINK_PPPOE_BLOCK& b)
{
    return a.enabled == b.enabled && memcmp(a.userName, b.userName, sizeof a.userName) == 0
        && memcmp(a.password, b.password, sizeof a.password) == 0;
}

bool SameMulticast(const CORLINK_NET_ADDRESS& a, const CORLINK_NET_ADDRESS& b)
{
    return SameText(a.ipv4, b.ipv4, sizeof a.ipv4) && SameText(a.ipv6, b.ipv6, sizeof a.ipv6);
}

}  // namespace

CDeviceNetworkPage::CDeviceNetworkPage(const Context& context) : CDeviceConfigPage(context)
{
    connect(m_ui.m_pNetWorkModeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceNetworkPage::OnSlotNewWorkModeChanged);
    const std::pair<CPushButton*, void (CDeviceNetworkPage::*)()> openers[] = {
        { m_ui.pNTPBtn, &CDeviceNetworkPage::ShowNTPSettingsDlg },
        { m_ui.pEmailBtn, &CDeviceNetworkPage::ShowEmailSettingsDlg },
        { m_ui.pPPOEBtn, &CDeviceNetworkPage::ShowPPPOESettingsDlg },
        { m_ui.pDDNSBtn, &CDeviceNetworkPage::ShowDDNSSettingsDlg },
        { m_ui.m_pWifiBtn, &CDeviceNetworkPage::ShowWifiSettingsDlg },
        { m_ui.m_pFtpBtn, &CDeviceNetworkPage::OnShowFtpSettingsDlg },
        { m_ui.m_pSnmpBtn, &CDeviceNetworkPage::OnShowSnmpSettingsDlg },
        { m_ui.m_pUPnPBtn, &CDeviceNetworkPage::OnShowUPnPSettingsDlg },
        { m_ui.pAdvanceBtn, &CDeviceNetworkPage::ShowAdvanceSettingsDlg },
        { m_ui.m_pBtnDST, &CDeviceNetworkPage::ShowDSTSettingsDlg },
        { m_ui.m_pBtnHTTPS, &CDeviceNetworkPage::OnShowHTTPSDlg },
        { m_ui.m_pBtnSOCKS, &CDeviceNetworkPage::OnShowSocksDlg },
        { m_ui.m_pBtnQos, &CDeviceNetworkPage::OnShowQosDlg },
        { m_ui.m_pBtnBonjour, &CDeviceNetworkPage::OnShowBonjourDlg },
    };
    for (const auto& opener : openers)
        connect(opener.first, &QPushButton::clicked, this, opener.second);
}

CDeviceNetworkPage::~CDeviceNetworkPage()
{
    // PPPoE, e-mail, FTP, SNMP, DDNS, Wi-Fi and WPS hold passwords.
    m_netCfg.Wipe();
    m_pppoe.Wipe();
    m_email.Wipe();
    m_ftp.Wipe();
    m_secondFtp.Wipe();
    m_snmp.Wipe();
    m_ddns.Wipe();
    m_wifi.Wipe();
    m_wps.Wipe();
    sodium_memzero(&m_wpsConnect, sizeof m_wpsConnect);
    m_state.multiNet.Wipe();
}

void CDeviceNetworkPage::FirstSelection()
{
    GetDeviceConfig_Network();
    ShowDeviceInfo_Network();
}

bool CDeviceNetworkPage::SoftwareKnown() const
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    return basic.valid && basic.SoftwareCapability.valid;
}

bool CDeviceNetworkPage::IsMultiNic() const
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    return Zelvio::CDeviceAbilityMgr().IsSupportMulitNetworkSettings(m_state.DeviceType())
        || (basic.valid && basic.HardwareCapability.MultiNetworkCard);
}

void CDeviceNetworkPage::FillAdvanceFromNetCfg()
{
    m_advance.Edited() = NetAdvanceRecord::Of(m_netCfg.Edited());
}

bool CDeviceNetworkPage::GetDeviceConfig_Network()
{
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    auto& read = m_state.iNetReadResult;
    Zelvio::CCapabilityApp::GetNetworkSetting(m_networkSetting, m_networkSettingError, user);

    business.GetNetParameters(user, &m_netCfg.Edited());
    m_pppoe.Edited() = m_netCfg.Edited().pppoe;
    FillAdvanceFromNetCfg();
    m_netCfg.Commit();

    // Without a capability document every item is asked.
    const bool all = !basic.valid;
    const Zelvio::SoftwareCapability& software = basic.SoftwareCapability;
    const Zelvio::HardwareCapability& hardware = basic.HardwareCapability;
    if (all || hardware.BondingSupport)
        business.GetNetBondingParameters(user, &m_state.bonding.Edited());
    if (all || hardware.MultiNetworkCard)
        business.GetMutilNetParameters(user, &m_state.multiNet.Edited());
    if (all || software.DDNSSupport)
        read[CDeviceConfigState::kNetReadDDNS] = business.GetDDNSParameters(user, &m_ddns.Edited());
    if (all || software.NtpSupport)
        read[CDeviceConfigState::kNetReadNTP] = business.GetNTPParameters(user, &m_ntp.Edited());
    if (all || software.EmailSupport)
        read[CDeviceConfigState::kNetReadEmail] = business.GetEmailParameters(user, &m_email.Edited());
    if (all || software.RtspSupport)
        read[CDeviceConfigState::kNetReadRtsp] = business.GetRtspParameters(user, &m_rtsp.Edited());
    if (all || hardware.WiFiSupport) {
        read[CDeviceConfigState::kNetReadWifi] = business.GetWifiParameters(user, &m_wifi.Edited());
        read[CDeviceConfigState::kNetReadWifiWorkMode]
            = business.GetWifiWorkModeParameters(user, &m_wifiWorkMode.Edited());
    }
    const Zelvio::CDeviceAbilityMgr abilities;
    const unsigned short type = m_state.DeviceType();
    if (software.UploadFTP || abilities.IsSupportFtpSettings(type))
        read[CDeviceConfigState::kNetReadFTP] = business.GetFTPParameters(user, &m_ftp.Edited());
    if (abilities.IsSupportSecondFtpSettings(type))
        read[CDeviceConfigState::kNetReadSecondFTP] = business.GetSecondFTPParameters(user, &m_secondFtp.Edited());
    if (abilities.IsSupportSNMPSettings(type) || software.SNMPSupport)
        read[CDeviceConfigState::kNetReadSNMP] = business.GetSNMPParameters(user, &m_snmp.Edited());
    if (SoftwareKnown() && software.UPNPSupport) {
        m_state.bSupportUPnP = true;
        // Kept: the mapping is read with the command the business layer
        // reads it with.
        read[CDeviceConfigState::kNetReadUPnP] = business.GetUPnPParameters(user, &m_nat.Edited());
        read[CDeviceConfigState::kNetReadNatState] = business.GetNATStateParameters(user, &m_natState.Edited());
    }
    const bool zone = business.GetZoneAndDST(user, &m_state.zoneDst.Edited()) != kNotSupported;
    m_ui.m_pLabel_DST->setVisible(zone);
    m_ui.m_pBtnDST->setVisible(zone);
    if (zone)
        m_state.zoneDst.Commit();
    if (m_state.bNICSelect)
        business.GetPoeParameters(user, &m_poe.Edited());

    FillAdvanceFromNetCfg();
    m_state.bonding.Commit();
    m_state.multiNet.Commit();
    m_ddns.Commit();
    m_ntp.Commit();
    m_pppoe.Commit();
    m_email.Commit();
    m_rtsp.Commit();
    m_ftp.Commit();
    m_secondFtp.Commit();
    m_snmp.Commit();
    m_nat.Commit();
    m_natState.Commit();
    m_advance.Commit();
    m_wifi.Commit();
    m_wps.Commit();
    m_wifiWorkMode.Commit();
    m_poe.Commit();
    return true;
}

void CDeviceNetworkPage::ShowServiceRows()
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    const Zelvio::SoftwareCapability& software = basic.SoftwareCapability;
    const Zelvio::CDeviceAbilityMgr abilities;
    const unsigned short type = m_state.DeviceType();
    const bool known = SoftwareKnown();
    const auto row = [](QWidget* label, QWidget* button, bool shown) {
        label->setVisible(shown);
        button->setVisible(shown);
    };
    // Kept: these four rows stay hidden; their dialogs have no data.
    row(m_ui.m_pLabel_Bonjour, m_ui.m_pBtnBonjour, false);
    row(m_ui.m_pLabel_Socks, m_ui.m_pBtnSOCKS, false);
    row(m_ui.m_pLabel_Qos, m_ui.m_pBtnQos, false);
    row(m_ui.m_pLabel_HTTPS, m_ui.m_pBtnHTTPS, false);
    if (known)
        row(m_ui.label_14, m_ui.pEmailBtn, software.EmailSupport);
    if ((known && !software.PPPoEConfig) || type == CDeviceConfigState::kTypeWithoutNumber)
        row(m_ui.label_15, m_ui.pPPOEBtn, false);
    const bool oldFirmware = abilities.GetVersionNum(m_state.devCfgV40.Edited().device.softwareVersion) != 3;
    if (oldFirmware || abilities.IsIPDevice(type)) {
        m_ui.m_plineEdit_MTU->setEnabled(false);
        m_ui.m_plineEdit_MTU_6->setEnabled(false);
    }
    row(m_ui.m_pWifiLabel, m_ui.m_pWifiBtn,
        basic.valid && basic.HardwareCapability.valid ? basic.HardwareCapability.WiFiSupport
                                                      : abilities.IsIPDevice(type));
    row(m_ui.m_pFtpLabel, m_ui.m_pFtpBtn, known ? software.UploadFTP : abilities.IsSupportFtpSettings(type));
    const bool rtsp = m_state.iNetReadResult[CDeviceConfigState::kNetReadRtsp] != kNotSupported
        && (!known || software.RtspSupport);
    row(m_ui.label_21, m_ui.m_plineEdit_RtspPort, rtsp);
    row(m_ui.m_pSnmpLabel, m_ui.m_pSnmpBtn, known ? software.SNMPSupport : abilities.IsSupportSNMPSettings(type));
    row(m_ui.m_pUPnPLabel, m_ui.m_pUPnPBtn, m_state.bSupportUPnP);
}

void CDeviceNetworkPage::ShowDeviceInfo_Network()
{
    const CORLINK_NETCFG_V30& net = m_netCfg.Edited();
    const unsigned short type = m_state.DeviceType();
    ShowServiceRows();

    for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.m_pNetWorkModeLabel, m_ui.m_pNetWorkModeComboBox,
             m_ui.m_plabel_DefaultRoute, m_ui.m_pDefaultRouteComboBox, m_ui.m_plabel_MainNic,
             m_ui.m_pMainNicComboBox })
        widget->hide();
    SetCard2Hide(false);
    m_ui.label_234->hide();
    if (net.dhcp == kNoDhcp || type == CDeviceConfigState::kTypeSmallRecorder)
        m_ui.m_pcheckBox_ObtainAuto->hide();
    // A type the list lacks selects nothing.
    m_ui.m_pcomboBox_NICType->setCurrentIndex(m_ui.m_pcomboBox_NICType->findData(QVariant(uint(net.nicType))));

    const bool ipv6 = m_window.IsIpv6Login();
    m_ui.m_plineEdit_IPAddress->setText(AddressText(net.address, ipv6));
    m_ui.m_plineEdit_IPAddress->setReadOnly(ipv6);
    if (m_state.bNICSelect) {
        m_ui.m_pPoelineEdit->setText(AddressText(m_poe.Edited().address, ipv6));
    } else {
        m_ui.m_pPoe_label->hide();
        m_ui.m_pPoelineEdit->hide();
    }
    m_ui.m_pcheckBox_ObtainAuto->setChecked(net.dhcp == 1);
    m_ui.m_plineEdit_DevicePort->setText(QString::number(net.devicePort));
    m_ui.m_plineEdit_HttpPort->setText(QString::number(net.httpPort));
    m_ui.m_plineEdit_MTU->setText(QString::number(net.mtu));
    if (m_state.basicCapability.SoftwareCapability.RtspSupport)
        m_ui.m_plineEdit_RtspPort->setText(QString::number(m_rtsp.Edited().rtspPort));
    m_ui.m_plineEdit_Mask->setText(AddressText(net.mask, ipv6));
    m_ui.m_plineEdit_Gateway->setText(AddressText(net.gateway, ipv6));
    m_ui.m_plineEdit_Mask->setReadOnly(ipv6);
    m_ui.m_plineEdit_Gateway->setReadOnly(ipv6);
    m_ui.m_plineEdit_MAC->setText(MacText(net.mac));
    m_ui.m_plineEdit_Multicast->setText(MulticastText(net.multicast));
    if (net.pppoe.enabled == 1) {
        m_ui.m_pcheckBox_ObtainAuto->setChecked(false);
        m_ui.m_pcheckBox_ObtainAuto->setEnabled(false);
        m_ui.m_plineEdit_Gateway->setEnabled(false);
    }

    if (IsMultiNic()) {
        m_ui.m_pNetWorkModeLabel->show();
        m_ui.m_pNetWorkModeComboBox->show();
        m_ui.m_plineEdit_MAC_6->setEnabled(false);
        const CORLINK_NETWORK_BONDING& bonding = m_state.bonding.Edited();
        if (bonding.enabled != 0) {
            m_ui.m_pcomboBox_NICType->setEnabled(false);
            if (bonding.modeValid == 1) {
                const QSignalBlocker blocker(m_ui.m_pNetWorkModeComboBox);
                m_ui.m_pNetWorkModeComboBox->setCurrentIndex(bonding.workMode);
                OnSlotNewWorkModeChanged(bonding.workMode);
                m_iCurWorkMode = bonding.workMode;
            }
        } else {
            m_ui.m_pNetWorkModeComboBox->setCurrentIndex(kMultipleSettings);
            // the combo may stand there already
            OnSlotNewWorkModeChanged(kMultipleSettings);
            m_iCurWorkMode = kMultipleSettings;
        }
    }

    if (type == CDeviceConfigState::kTypeWithoutNumber) {
        for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.m_pNetWorkModeLabel,
                 m_ui.m_pNetWorkModeComboBox, m_ui.m_pcheckBox_ObtainAuto, m_ui.m_pMtuLabel, m_ui.m_plineEdit_MTU,
                 m_ui.label_164, m_ui.m_plineEdit_HttpPort, m_ui.m_plabel_DefaultRoute,
                 m_ui.m_pDefaultRouteComboBox, m_ui.label_21, m_ui.m_plineEdit_RtspPort })
            widget->hide();
        m_ui.m_pcomboBox_NICType->setEnabled(false);
    }
}

void CDeviceNetworkPage::Store()
{
    SetDeviceInfo_Network();
    SetDeviceInfo_Network91ST();
}

void CDeviceNetworkPage::SetDeviceInfo_Network()
{
    CORLINK_NETCFG_V30& net = m_netCfg.Edited();
    const bool ipv4 = !m_window.IsIpv6Login();
    net.nicType = m_ui.m_pcomboBox_NICType->currentData().toUInt();
    if (!IsMultiNic()) {
        if (ipv4)
            StoreCardIpv4(FirstCard(), net.address, net.mask, net.gateway);
        if (net.dhcp != kNoDhcp)
            net.dhcp = m_ui.m_pcheckBox_ObtainAuto->isChecked() ? 1 : 0;
    }
    net.devicePort = TypedPort(m_ui.m_plineEdit_DevicePort);
    StoreMulticast(net.multicast, TypedText(m_ui.m_plineEdit_Multicast));
    if (m_state.bNICSelect && ipv4)
        SetFieldText(m_poe.Edited().address.ipv4, TypedText(m_ui.m_pPoelineEdit));
    net.httpPort = TypedPort(m_ui.m_plineEdit_HttpPort);
    if (m_state.basicCapability.SoftwareCapability.RtspSupport)
        m_rtsp.Edited().rtspPort = TypedPort(m_ui.m_plineEdit_RtspPort);
    net.mtu = TypedPort(m_ui.m_plineEdit_MTU);
    StoreAdvance(net.dns1, net.dns2, net.alarmHost, net.alarmHostPort);
}

void CDeviceNetworkPage::StoreAdvance(CORLINK_NET_ADDRESS& dns1, CORLINK_NET_ADDRESS& dns2,
                                      CORLINK_NET_ADDRESS& alarmHost, uint16_t& alarmHostPort) const
{
    const NetAdvanceRecord& advance = m_advance.Edited();
    dns1 = advance.dns1;
    dns2 = advance.dns2;
    alarmHost = advance.alarmHost;
    alarmHostPort = advance.alarmHostPort;
}

bool CDeviceNetworkPage::HasPendingChanges() const
{
    const bool multi = IsMultiNic();
    return m_netCfg.Differs() || (m_state.bNICSelect && m_poe.Differs())
        || (multi && (m_state.bonding.Differs() || m_state.multiNet.Differs()))
        || (multi && m_ui.m_pNetWorkModeComboBox->currentIndex() != m_iCurWorkMode) || m_ntp.Differs()
        || m_email.Differs() || m_ftp.Differs() || m_secondFtp.Differs() || m_snmp.Differs() || m_nat.Differs()
        || m_ddns.Differs() || m_wps.Differs() || m_wifi.Differs() || m_wifiWorkMode.Differs()
        || m_rtsp.Differs() || m_state.zoneDst.Differs();
}

bool CDeviceNetworkPage::NetworkGroupNeedsReboot(int mode) const
{
    const CORLINK_NETCFG_V30& edited = m_netCfg.Edited();
    const CORLINK_NETCFG_V30& loaded = m_netCfg.Loaded();
    const unsigned short type = m_state.DeviceType();
    if (type == CDeviceConfigState::kTypeSmallRecorder || type == 201 || type == 202
        || type == CDeviceConfigState::kTypeWithoutNumber)
        return m_netCfg.Differs();
    bool reboot = false;
    if (!m_state.bZK7700) {
        reboot = edited.nicType != loaded.nicType || edited.httpPort != loaded.httpPort
            || !SameText(edited.address.ipv4, loaded.address.ipv4, sizeof edited.address.ipv4)
            || !SameText(edited.mask.ipv4, loaded.mask.ipv4, sizeof edited.mask.ipv4)
            || !SameText(edited.gateway.ipv4, loaded.gateway.ipv4, sizeof edited.gateway.ipv4)
            || !SameMulticast(edited.multicast, loaded.multicast)
            || !SameText(edited.text, loaded.text, sizeof edited.text);
    }
    const CORLINK_NETCFG_MULTI& multiEdited = m_state.multiNet.Edited();
    const CORLINK_NETCFG_MULTI& multiLoaded = m_state.multiNet.Loaded();
    reboot = reboot || edited.devicePort != loaded.devicePort || !SamePPPoE(edited.pppoe, loaded.pppoe)
        || !SamePPPoE(multiEdited.pppoe, multiLoaded.pppoe);
    if (IsMultiNic() && mode != m_iCurWorkMode)
        reboot = true;
    const Zelvio::NeedReboot& needs = m_state.basicCapability.SoftwareCapability.NeedReboot;
    if (needs.NetMultiCastIPChange
        && (!SameMulticast(edited.multicast, loaded.multicast)
            || !SameMulticast(multiEdited.multicast, multiLoaded.multicast)))
        reboot = true;
    // With several cards the ports travel in the cards' record, not in the
    // single card's one; and what the device says of itself holds.
    const bool devicePort = edited.devicePort != loaded.devicePort
        || (IsMultiNic() && multiEdited.devicePort != multiLoaded.devicePort);
    const bool httpPort = edited.httpPort != loaded.httpPort
        || (IsMultiNic() && multiEdited.httpPort != multiLoaded.httpPort);
    if (devicePort || (httpPort && (!m_state.bZK7700 || needs.HttpPortChange)))
        reboot = true;
    return reboot;
}

bool CDeviceNetworkPage::SaveNetworkGroup()
{
    const bool multi = IsMultiNic();
    if (!m_netCfg.Differs() && !multi)
        return false;
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    const int mode = m_ui.m_pNetWorkModeComboBox->currentIndex();
    int netResult = 0, bondingResult = 0, multiResult = 0;
    if (mode != kMultipleSettings && m_netCfg.Differs())
        netResult = business.SetNetParameters(user, &m_netCfg.Edited());
    if (multi) {
        if (m_state.bonding.Differs())
            bondingResult = business.SetNetBondingParameters(user, &m_state.bonding.Edited());
        if (mode == kMultipleSettings && m_state.multiNet.Differs())
            multiResult = business.SetMutilNetParameters(user, &m_state.multiNet.Edited());
    }
    m_state.saveResult[kEntryNetwork] = netResult;
    m_state.saveResult[kEntryBonding] = bondingResult;
    m_state.saveResult[kEntryMultiNet] = multiResult;
    if (netResult != 0 || bondingResult != 0 || multiResult != 0)
        return false;
    if (NetworkGroupNeedsReboot(mode))
        m_state.bNeedReboot = true;
    if (multi)
        m_iCurWorkMode = mode;
    m_netCfg.Commit();
    m_state.bonding.Commit();
    m_state.multiNet.Commit();
    m_window.AddItemLog(Log::NetParamConfig, QT_TRANSLATE_NOOP("QObject", "Net Param Configuration"));
    return true;
}

void CDeviceNetworkPage::SaveDeviceInfo_Network()
{
    if (Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_state.userId).Empty())
        return;
    const Zelvio::CDeviceCfgBusiness business;
    const Zelvio::CDeviceAbilityMgr abilities;
    const int user = m_state.userId;
    const unsigned short type = m_state.DeviceType();
    const Zelvio::SoftwareCapability& software = m_state.basicCapability.SoftwareCapability;
    const auto noLog = Log::NetParamConfig;

    if (m_state.bNICSelect) {
        m_window.SaveItem(m_poe, kEntryPoe,
            [&](const CORLINK_POE_CFG& record) { return business.SetPoeParameters(user, &record); }, noLog, nullptr);
    }
    SaveNetworkGroup();
    m_window.SaveItem(m_ntp, kEntryNTP,
        [&](const CORLINK_NTPPARA& record) { return business.SetNTPParameters(user, &record); },
        Log::NTPParamConfig, QT_TRANSLATE_NOOP("QObject", "NTP Param Configuration"));
    m_window.SaveItem(m_email, kEntryEmail,
        [&](CORLINK_EMAILCFG_V30& record) { return business.SetEmailParameters(user, &record); },
        Log::EmailParamConfig, QT_TRANSLATE_NOOP("QObject", "Email Param Configuration"));
    if (software.UploadFTP || abilities.IsSupportFtpSettings(type)) {
        m_window.SaveItem(m_ftp, kEntryFTP,
            [&](const CORLINK_FTPCFG& record) { return business.SetFTPParameters(user, &record); }, noLog, nullptr);
        if (abilities.IsSupportSecondFtpSettings(type)) {
            m_window.SaveItem(m_secondFtp, kEntrySecondFTP,
                [&](const CORLINK_FTPCFG& record) { return business.SetSecondFTPParameters(user, &record); }, noLog,
                nullptr);
        }
    }
    if (software.SNMPSupport || abilities.IsSupportSNMPSettings(type)) {
        if (m_window.SaveItem(m_snmp, kEntrySNMP,
                [&](const CORLINK_SNMPCFG_V30& record) { return business.SetSNMPParameters(user, &record); }, noLog,
                nullptr)
            && abilities.IsSupportSNMPV30(m_state.devCfgV40.Edited().supportFlags))
            m_state.bNeedReboot = true;
    }
    m_window.SaveItem(m_nat, kEntryUPnP,
        [&](const CORLINK_NAT_CFG& record) { return business.SetUPnPParameters(user, &record); }, noLog, nullptr);
    if (m_window.SaveItem(m_ddns, kEntryDDNS,
            [&](const CORLINK_DDNSPARA_V30& record) { return business.SetDDNSParameters(user, &record); },
            Log::DDNSParamConfig, QT_TRANSLATE_NOOP("QObject", "DDNS Param Configuration"))
        && abilities.IsNeedRebootAfterModifyDDNS(type))
        m_state.bNeedReboot = true;
    m_window.SaveItem(m_wps, kEntryWPS,
        [&](const CORLINK_WPS_PARAM& record) { return business.SetWPSEnableCfg(user, &record); }, noLog, nullptr);
    // Kept: while WPS is on, every save sends the connect record again.
    if (m_wps.Edited().enabled == 1)
        business.SetWPSConnectCfg(user, &m_wpsConnect);
    if (m_window.SaveItem(m_wifi, kEntryWifi,
            [&](CORLINK_WIFI_CFG& record) { return business.SetWifiParameters(user, &record); },
            Log::WIFIParamConfig, QT_TRANSLATE_NOOP("QObject", "WIFI Param Configuration")))
        m_state.bNeedReboot = true;
    if (m_window.SaveItem(m_wifiWorkMode, kEntryWifi,
            [&](CORLINK_WIFI_WORKMODE& record) { return business.SetWifiWorkModeParameters(user, &record); },
            Log::WIFIParamConfig, QT_TRANSLATE_NOOP("QObject", "WIFI Param Configuration")))
        m_state.bNeedReboot = true;
    if (software.RtspSupport
        && m_window.SaveItem(m_rtsp, kEntryRtsp,
            [&](const CORLINK_RTSPCFG& record) { return business.SetRtspPatameters(user, &record); },
            Log::NetParamConfig, QT_TRANSLATE_NOOP("QObject", "RTSP Param Configuration"))
        && (!m_state.bZK7700 || software.NeedReboot.RtspPortChange))
        m_state.bNeedReboot = true;
    m_window.SaveItem(m_state.zoneDst, kEntryDST,
        [&](const CORLINK_ZONEANDDST& record) { return business.SetZoneAndDST(user, &record); }, noLog, nullptr);
}

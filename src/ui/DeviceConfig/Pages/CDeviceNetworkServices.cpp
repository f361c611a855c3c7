// The Advance tab's openers: each dialog edits a copy of the page's records
// and hands it back only when accepted; the window's save writes it.
#include "CDeviceNetworkPage.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceConfig/NetService/CBonjourCfg.h"
#include "DeviceConfig/NetService/CDDNSSettings.h"
#include "DeviceConfig/NetService/CDSTSettings.h"
#include "DeviceConfig/NetService/CEmailSettings.h"
#include "DeviceConfig/NetService/CFTPSettings.h"
#include "DeviceConfig/NetService/CHTTPSCfg.h"
#include "DeviceConfig/NetService/CNTPSettings.h"
#include "DeviceConfig/NetService/CPPPOESettings.h"
#include "DeviceConfig/NetService/CQosCfg.h"
#include "DeviceConfig/NetService/CSNMPSettings.h"
#include "DeviceConfig/NetService/CSocksCfg.h"
#include "DeviceConfig/NetService/CWifiSettings.h"
#include "DeviceConfig/NetService/UPnPSettings.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CComboBox.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kNotSupported = 23;

template <class Dialog> void OpenForm(Dialog& dialog, const char* title)
{
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr(title), [](Dialog&) {}, [](Dialog&) {}, [](Dialog&) {});
}

}  // namespace

bool CDeviceNetworkPage::RefusedAsUnsupported(int readItem, const char* notice) const
{
    if (m_state.iNetReadResult[size_t(readItem)] != kNotSupported)
        return false;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(QCoreApplication::translate("QObject", notice), &m_window,
                                                      false);
    return true;
}

void CDeviceNetworkPage::ShowNTPSettingsDlg()
{
    if (RefusedAsUnsupported(CDeviceConfigState::kNetReadNTP, QT_TRANSLATE_NOOP("QObject", "Device not support NTP config.")))
        return;
    CNTPSettings dialog(&m_window);
    OpenSettingsDialog(dialog, CDeviceConfig::tr("NTP Settings"), m_ntp.Edited(), &CNTPSettings::m_NTPPara,
                       [](CNTPSettings& d) { d.ShowNTPInfo(); });
}

void CDeviceNetworkPage::ShowEmailSettingsDlg()
{
    if (RefusedAsUnsupported(CDeviceConfigState::kNetReadEmail,
                             QT_TRANSLATE_NOOP("QObject", "Device not support Email config.")))
        return;
    CEmailSettings dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Email Settings"),
        [&](CEmailSettings& d) {
            d.m_EmailCfg = m_email.Edited();
            d.m_wDeviceType = m_state.DeviceType();
            d.m_bZK7700 = m_state.bZK7700;
            d.m_lUserID = m_state.userId;
        },
        [](CEmailSettings& d) { d.ShowEmailInfo(); }, [&](CEmailSettings& d) { m_email.Edited() = d.m_EmailCfg; });
}

void CDeviceNetworkPage::ShowPPPOESettingsDlg()
{
    CPPPOESettings dialog(&m_window);
    const bool dhcp = m_ui.m_pcheckBox_ObtainAuto->isChecked() || m_ui.m_pcheckBox_ObtainAuto_6->isChecked();
    if (OpenSettingsDialog(dialog, CDeviceConfig::tr("PPPOE Settings"), m_pppoe.Edited(),
                           &CPPPOESettings::m_PPPOECfg, [dhcp](CPPPOESettings& d) { d.ShowPPPOEInfo(dhcp); }))
        ApplyPPPoE();
}

void CDeviceNetworkPage::ApplyPPPoE()
{
    const CORLINK_PPPOE_BLOCK& pppoe = m_pppoe.Edited();
    if (IsMultiNic() && m_ui.m_pNetWorkModeComboBox->currentIndex() == kMultipleSettings)
        m_state.multiNet.Edited().pppoe = pppoe;
    else
        m_netCfg.Edited().pppoe = pppoe;
    const bool dhcpAllowed = pppoe.enabled != 1;
    m_ui.m_pcheckBox_ObtainAuto->setEnabled(dhcpAllowed);
    m_ui.m_pcheckBox_ObtainAuto_6->setEnabled(dhcpAllowed);
}

void CDeviceNetworkPage::ShowDDNSSettingsDlg()
{
    if (RefusedAsUnsupported(CDeviceConfigState::kNetReadDDNS,
                             QT_TRANSLATE_NOOP("QObject", "Device not support DDNS config.")))
        return;
    CDDNSSettings dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("DDNS Settings"),
        [&](CDDNSSettings& d) {
            // An empty list of the capability would offer no service at all.
            const std::vector<int32_t>& types = m_state.basicCapability.SoftwareCapability.DDNSHostType;
            d.m_bCapability = SoftwareKnown() && !types.empty();
            if (d.m_bCapability)
                d.GetDDNSTypeCapInfo(types);
            d.m_wDeviceType = m_state.DeviceType();
            // The device's state, read again, while the page holds no edit
            // of it; an accepted edit not yet saved stays, or reopening the
            // dialog would lose it. A failed read keeps the page's copy.
            if (!m_ddns.Differs()
                && Zelvio::CDeviceCfgBusiness().GetDDNSParameters(m_state.userId, &m_ddns.Edited()) == 0)
                m_ddns.Commit();
            d.m_lUserID = m_state.userId;
            d.m_DDNSPara = m_ddns.Edited();
        },
        [](CDDNSSettings& d) { d.ShowDDNSInfo(); }, [&](CDDNSSettings& d) { m_ddns.Edited() = d.m_DDNSPara; });
}

void CDeviceNetworkPage::ShowWifiSettingsDlg()
{
    if (RefusedAsUnsupported(CDeviceConfigState::kNetReadWifi,
                             QT_TRANSLATE_NOOP("QObject", "Device not support Wifi config.")))
        return;
    const Zelvio::CDeviceCfgBusiness business;
    CORLINK_PIN_PARAM pin {};
    business.GetDevicePin(m_state.userId, &pin);
    // As for DDNS: the device's state, read again, only while the page holds
    // no edit of it, so that an accepted edit not yet saved stays.
    if (!m_wps.Differs() && business.GetWPSEnableCfg(m_state.userId, &m_wps.Edited()) == 0)
        m_wps.Commit();
    CWifiSettings dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Wi-Fi Settings"),
        [&](CWifiSettings& d) {
            d.m_lUserID = m_state.userId;
            d.m_iWorkModeResult = m_state.iNetReadResult[CDeviceConfigState::kNetReadWifiWorkMode];
            d.m_NetworkSetting = m_networkSetting;
            d.m_PinParam = pin;
            d.m_WPSParam = m_wps.Edited();
            d.m_WifiCfg = m_wifi.Edited();
            d.m_WifiWorkMode = m_wifiWorkMode.Edited();
        },
        [](CWifiSettings& d) { d.ShowWifiInfo(); },
        [&](CWifiSettings& d) {
            m_wps.Edited() = d.m_WPSParam;
            m_wpsConnect = d.m_WPSConnectParam;
            m_wifi.Edited() = d.m_WifiCfg;
            m_wifiWorkMode.Edited() = d.m_WifiWorkMode;
        });
}

void CDeviceNetworkPage::OnShowFtpSettingsDlg()
{
    if (RefusedAsUnsupported(CDeviceConfigState::kNetReadFTP,
                             QT_TRANSLATE_NOOP("QObject", "Device not support Ftp config.")))
        return;
    CFTPSettings dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Ftp Settings"),
        [&](CFTPSettings& d) {
            d.m_FTPCfg = m_ftp.Edited();
            d.m_SecondFTPCfg = m_secondFtp.Edited();
            d.m_bSecondFTP = Zelvio::CDeviceAbilityMgr().IsSupportSecondFtpSettings(m_state.DeviceType());
        },
        [](CFTPSettings& d) { d.ShowFTPInfo(); },
        [&](CFTPSettings& d) {
            m_ftp.Edited() = d.m_FTPCfg;
            m_secondFtp.Edited() = d.m_SecondFTPCfg;
        });
}

void CDeviceNetworkPage::OnShowSnmpSettingsDlg()
{
    if (RefusedAsUnsupported(CDeviceConfigState::kNetReadSNMP,
                             QT_TRANSLATE_NOOP("QObject", "Device not support SNMP config.")))
        return;
    const std::vector<int32_t>& versions = m_state.basicCapability.SoftwareCapability.SNMPVersion;
    const auto listed = [&versions](int32_t version) {
        return std::find(versions.begin(), versions.end(), version) != versions.end();
    };
    const bool version3
        = Zelvio::CDeviceAbilityMgr().IsSupportSNMPV30(m_state.devCfgV40.Edited().supportFlags) || listed(3);
    CSNMPSettings dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("SNMP Settings"),
        [&](CSNMPSettings& d) {
            d.InitialControls(listed(1), listed(2), version3);
            d.m_SNMPCfg = m_snmp.Edited();
        },
        [](CSNMPSettings& d) { d.ShowSNMPInfo(); }, [&](CSNMPSettings& d) { m_snmp.Edited() = d.m_SNMPCfg; });
}

void CDeviceNetworkPage::OnShowUPnPSettingsDlg()
{
    if (m_state.iNetReadResult[CDeviceConfigState::kNetReadUPnP] == kNotSupported) {
        CWarningDlg::ShowMessageInfo(CDeviceConfig::tr("Information"),
                                     QCoreApplication::translate("QObject", "Device not support UPnP config."),
                                     &m_window, false);
        return;
    }
    Zelvio::CDeviceCfgBusiness().GetNATStateParameters(m_state.userId, &m_natState.Edited());
    UPnPSettings dialog(&m_window);
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("UPnP Settings"),
        [&](UPnPSettings& d) {
            d.m_NatCfg = m_nat.Edited();
            d.m_NatState = m_natState.Edited();
        },
        [](UPnPSettings& d) { d.ShowUPnPInfo(); },
        [&](UPnPSettings& d) {
            m_nat.Edited() = d.m_NatCfg;
            m_natState.Edited() = d.m_NatState;
        });
}

void CDeviceNetworkPage::ShowAdvanceSettingsDlg()
{
    CNetAdvanceSettings dialog(!m_window.IsIpv6Login(), &m_window);
    OpenSettingsDialog(dialog, CDeviceConfig::tr("Advanced Settings"), m_advance.Edited(),
                       &CNetAdvanceSettings::m_AdvanceCfg, [](CNetAdvanceSettings& d) { d.ShowAdvanceInfo(); });
}

void CDeviceNetworkPage::ShowDSTSettingsDlg()
{
    CDSTSettings dialog(&m_window);
    OpenSettingsDialog(dialog, CDeviceConfig::tr("DST Settings"), m_state.zoneDst.Edited(),
                       &CDSTSettings::m_ZoneAndDST, [](CDSTSettings& d) { d.ShowDSTInfo(); });
}

void CDeviceNetworkPage::OnShowHTTPSDlg()
{
    CHTTPSCfg dialog(&m_window);
    OpenForm(dialog, QT_TRANSLATE_NOOP("CDeviceConfig", "HTTPS Settings"));
}

void CDeviceNetworkPage::OnShowSocksDlg()
{
    CSocksCfg dialog(&m_window);
    OpenForm(dialog, QT_TRANSLATE_NOOP("CDeviceConfig", "SOCKS Settings"));
}

void CDeviceNetworkPage::OnShowQosDlg()
{
    CQosCfg dialog(&m_window);
    OpenForm(dialog, QT_TRANSLATE_NOOP("CDeviceConfig", "Qos Settings"));
}

void CDeviceNetworkPage::OnShowBonjourDlg()
{
    CBonjourCfg dialog(&m_window);
    OpenForm(dialog, QT_TRANSLATE_NOOP("CDeviceConfig", "Bonjour Settings"));
}

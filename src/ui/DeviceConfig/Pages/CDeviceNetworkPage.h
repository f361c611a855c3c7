#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"
#include "DeviceConfig/NetService/CNetAdvanceSettings.h"
#include "InfoMgr/CapabilitySet/NetworkSetting.h"

struct CardFields;

#include <corlink/Corlink.h>

// The Network row: card 1's address, mask, gateway, type, MTU and DHCP, the
// device, HTTP and RTSP ports, multicast and the PoE address; on a two-card
// device the work mode and the second card; and the Advance tab's service
// dialogs, which edit copies of the page's records. Nothing reaches the
// device before the window saves.
class CDeviceNetworkPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    // Work modes of a two-card device, the items of m_pNetWorkModeComboBox.
    enum WorkMode { kFaultTolerant, kLoadBalancing, kMultipleSettings };

    explicit CDeviceNetworkPage(const Context& context);
    // The records hold the device's passwords.
    ~CDeviceNetworkPage() override;

    void FirstSelection() override;
    void Store() override;
    void Save() override { SaveDeviceInfo_Network(); }
    bool HasPendingChanges() const override;

    bool GetDeviceConfig_Network();
    void ShowDeviceInfo_Network();
    void SetDeviceInfo_Network();
    void SetDeviceInfo_Network91ST();
    void SaveDeviceInfo_Network();
    void SetCard2Hide(bool shown);
    // Whether the device has two cards to set (by type or capability).
    bool IsMultiNic() const;

    ConfigRecord<CORLINK_NETCFG_V30>& NetCfg() { return m_netCfg; }
    ConfigRecord<CORLINK_PPPOE_BLOCK>& PPPoE() { return m_pppoe; }
    ConfigRecord<NetAdvanceRecord>& Advance() { return m_advance; }
    ConfigRecord<CORLINK_DDNSPARA_V30>& DDNS() { return m_ddns; }
    ConfigRecord<CORLINK_NTPPARA>& NTP() { return m_ntp; }
    ConfigRecord<CORLINK_SNMPCFG_V30>& SNMP() { return m_snmp; }
    ConfigRecord<CORLINK_EMAILCFG_V30>& Email() { return m_email; }
    ConfigRecord<CORLINK_WIFI_CFG>& Wifi() { return m_wifi; }
    ConfigRecord<CORLINK_WPS_PARAM>& WPS() { return m_wps; }
    int WorkModeShown() const { return m_iCurWorkMode; }

public slots:
    void OnSlotNewWorkModeChanged(int mode);
    // The Advance tab's openers.
    void ShowNTPSettingsDlg();
    void ShowEmailSettingsDlg();
    void ShowPPPOESettingsDlg();
    void ShowDDNSSettingsDlg();
    void ShowWifiSettingsDlg();
    void OnShowFtpSettingsDlg();
    void OnShowSnmpSettingsDlg();
    void OnShowUPnPSettingsDlg();
    void ShowAdvanceSettingsDlg();
    void ShowDSTSettingsDlg();
    void OnShowHTTPSDlg();
    void OnShowSocksDlg();
    void OnShowQosDlg();
    void OnShowBonjourDlg();

private:
    bool SoftwareKnown() const;
    CardFields FirstCard() const;
    CardFields SecondCard() const;
    // The read of an item came back as "not supported": the item's notice,
    // and true.
    bool RefusedAsUnsupported(int readItem, const char* notice) const;
    void ShowServiceRows();
    void ShowBondedMode(int mode);
    void ShowMultipleSettings();
    void FillAdvanceFromNetCfg();
    // The advanced-settings record into the record a save writes.
    void StoreAdvance(CORLINK_NET_ADDRESS& dns1, CORLINK_NET_ADDRESS& dns2, CORLINK_NET_ADDRESS& alarmHost,
                      uint16_t& alarmHostPort) const;
    // The PPPoE record into the record the work mode writes, and the DHCP
    // boxes it allows.
    void ApplyPPPoE();
    bool SaveNetworkGroup();
    bool NetworkGroupNeedsReboot(int mode) const;

    ConfigRecord<CORLINK_NETCFG_V30> m_netCfg;
    ConfigRecord<CORLINK_POE_CFG> m_poe;
    ConfigRecord<CORLINK_DDNSPARA_V30> m_ddns;
    ConfigRecord<CORLINK_NTPPARA> m_ntp;
    ConfigRecord<CORLINK_EMAILCFG_V30> m_email;
    ConfigRecord<CORLINK_RTSPCFG> m_rtsp;
    ConfigRecord<CORLINK_WIFI_CFG> m_wifi;
    ConfigRecord<CORLINK_WIFI_WORKMODE> m_wifiWorkMode;
    ConfigRecord<CORLINK_FTPCFG> m_ftp;
    ConfigRecord<CORLINK_FTPCFG> m_secondFtp;
    ConfigRecord<CORLINK_SNMPCFG_V30> m_snmp;
    ConfigRecord<CORLINK_NAT_CFG> m_nat;
    ConfigRecord<CORLINK_UPNP_NAT_STATE> m_natState;
    ConfigRecord<CORLINK_WPS_PARAM> m_wps;
    CORLINK_WPS_CONNECT_PARAM m_wpsConnect {};
    ConfigRecord<CORLINK_PPPOE_BLOCK> m_pppoe;
    ConfigRecord<NetAdvanceRecord> m_advance;
    Zelvio::NetworkSetting m_networkSetting;
    uint32_t m_networkSettingError = 0;
    int m_iCurWorkMode = kFaultTolerant;
};

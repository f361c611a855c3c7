#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

class QLineEdit;
namespace Ui {
class DlgAdvanceSettings;
}

// What the advanced network settings edit: the two DNS servers and the
// alarm host with its port, as the network record holds them.
struct NetAdvanceRecord {
    CORLINK_NET_ADDRESS dns1;
    CORLINK_NET_ADDRESS dns2;
    CORLINK_NET_ADDRESS alarmHost;
    uint16_t alarmHostPort;

    // The fields as the network record holds them, and back.
    static NetAdvanceRecord Of(const CORLINK_NETCFG_V30& net)
    {
        return { net.dns1, net.dns2, net.alarmHost, net.alarmHostPort };
    }
    void StoreIn(CORLINK_NETCFG_V30& net) const
    {
        net.dns1 = dns1;
        net.dns2 = dns2;
        net.alarmHost = alarmHost;
        net.alarmHostPort = alarmHostPort;
    }
};
static_assert(sizeof(NetAdvanceRecord) == 434, "layout");

// The DNS servers and the alarm host of a device, each an IPv4 or an IPv6
// address. After an accepted run m_AdvanceCfg holds the edit: an IPv4
// address with IPv6 "::", an IPv6 one (or none) with IPv4 "0.0.0.0".
class CNetAdvanceSettings : public CSettingsDialog {
    Q_OBJECT
public:
    // ipv4: the window logged in at an IPv4 address.
    CNetAdvanceSettings(bool ipv4, QWidget* parent);
    ~CNetAdvanceSettings() override;

    void ShowAdvanceInfo();

    NetAdvanceRecord m_AdvanceCfg {};

public slots:
    void SlotSettings();

protected:
    void Store() override;

private:
    std::unique_ptr<Ui::DlgAdvanceSettings> m_pUi;
    // Kept: nothing depends on it.
    const bool m_bIpv4;
    QLineEdit* m_addressFields[3] {};
};

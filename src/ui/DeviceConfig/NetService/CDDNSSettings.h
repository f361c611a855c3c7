#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>
#include <vector>

namespace Ui {
class DlgDDNSSettings;
}

// The device's dynamic DNS: on or off, the service and that service's
// server, account and domain, one entry per service. The opener hands in the
// device type, the capability's service list, the user id and the record,
// then calls ShowDDNSInfo; after an accepted run m_DDNSPara holds the edit,
// in which only the chosen service's entry and the two leading bytes change.
// Without a user id there is no status to ask for.
class CDDNSSettings : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CDDNSSettings(QWidget* parent);
    ~CDDNSSettings() override;

    // The DDNS host types of the device's capability.
    void GetDDNSTypeCapInfo(const std::vector<int32_t>& types);
    void ShowDDNSInfo();
    void ShowDDNS(int type);
    void ShowDDNSProtocol();
    void ShowAllState(bool enabled);
    void SetControlState();

    bool m_bCapability = false;
    unsigned short m_wDeviceType = 0;
    int m_lUserID = -1;
    CORLINK_DDNSPARA_V30 m_DDNSPara {};

public slots:
    void SlotSettings();
    void GetDDNSIndex(int index);
    void SetAllState();
    void ShowStatus();

protected:
    void Store() override;

private:
    std::unique_ptr<Ui::DlgDDNSSettings> m_pUi;
    std::vector<int32_t> m_hostTypes;
    int m_iCurrentType = 0;
};

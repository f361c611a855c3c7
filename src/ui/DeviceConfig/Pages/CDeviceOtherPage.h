#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"
#include "DeviceConfig/Dialogs/SettingsTables.h"

#include <corlink/Corlink.h>

// The Other row: the device's serial ports, one port shown at a time, and
// the daylight-saving tab over the zone record the Network row reads; its
// "Update and Control" tab (firmware upgrade, remote controls) is the
// window's.
class CDeviceOtherPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    // The device type whose remote controls the page offers.
    static constexpr unsigned short kTypeRemoteControl = 31;
    static constexpr int kPorts = 8;
    // The work mode that takes the line settings out of the user's hands.
    static constexpr uint32_t kModePtz = 3;

    explicit CDeviceOtherPage(const Context& context);

    void FirstSelection() override;
    void Store() override;
    void Save() override;
    bool HasPendingChanges() const override;

    const ConfigRecord<CORLINK_RS232CFG_V30>& SerialPorts() const { return m_rs232; }
    int CurrentPort() const { return m_iCurPort; }

public slots:
    void COMChange();
    void COMWorkModeChange();
    // The daylight-saving controls follow the box (2: ticked).
    void OnEnableDSTChecked(int state);

private:
    void ShowDeviceInfo_Other();
    void ShowRS232Info(int port);
    // The six boxes into the port's entry.
    void StorePort(int port);
    void EnableLineFields(bool enabled);
    // Only a DST tab left on the page writes the zone record, and only
    // once the user changed it there.
    bool WritesDst() const;
    SettingsFieldTable PortFields() const;
    SettingsFieldTable DstFields() const;

    ConfigRecord<CORLINK_RS232CFG_V30> m_rs232;
    int m_iCurPort = 0;
    bool m_bShowingDst = false;
    bool m_bDstEdited = false;
};

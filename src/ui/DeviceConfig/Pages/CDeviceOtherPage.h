#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

// The Other row: the device's serial ports and, on its "Update and
// Control" tab, the firmware upgrade and the remote controls, which the
// window drives.
class CDeviceOtherPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    // The device type whose remote controls the page offers.
    static constexpr unsigned short kTypeRemoteControl = 31;

    explicit CDeviceOtherPage(const Context& context);

    void FirstSelection() override;

    const ConfigRecord<CORLINK_RS232CFG_V30>& SerialPorts() const { return m_rs232; }

private:
    void ShowDeviceInfo_Other();

    ConfigRecord<CORLINK_RS232CFG_V30> m_rs232;
};

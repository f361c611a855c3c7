#pragma once

// Three devices for the camera import page: "rec" with three disks and two
// interfaces, "bond" whose two interfaces are bonded, "cam" with neither
// flow tests nor disks; "Hall" and the super user come from the live view
// fixture. The picture timer ticks every 10 ms here.
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "Public/CTimeLimits.h"
#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"

#include <QString>

#include <memory>

namespace ZelvioTest {

class ImportViewTest : public LiveViewTest {
protected:
    static constexpr const char* kImportWorld = R"(<world domain="zelvio.sim">
  <device id="rec" type="186" profile="dvr" serial="ZV-I-REC" address="127.0.0.2" port="8000"
          password="Secret-1" analog="3" interfaces="2">
    <disk capacity="1500" free="1000"/><disk capacity="2500" free="100"/><disk capacity="47" free="47"/>
  </device>
  <device id="bond" type="186" profile="dvr" serial="ZV-I-BOND" address="127.0.0.3" port="8000"
          password="Secret-1" analog="2" interfaces="2" bonding="yes">
    <disk capacity="3000" free="1000"/><disk capacity="5000" free="2048"/>
  </device>
  <device id="cam" type="9" profile="dvr" serial="ZV-I-CAM" address="127.0.0.4" port="8000"
          password="Secret-1" analog="1"/>
</world>)";

    void SetUp() override
    {
        LiveViewTest::SetUp();
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PICTURE_REFRESH_TICK, 10);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PICTURE_LOAD_GRACE, 200);
        CorlinkSim_SetFlowTestPeriod(5);
    }
    void TearDown() override
    {
        m_devices.reset();
        QCoreApplication::processEvents();
        LiveViewTest::TearDown();
    }
    std::string World() const override { return kImportWorld; }

    // A stored device, logged in when asked.
    Zelvio::CHandle<Zelvio::CDevice> Stored(const std::string& name, const std::string& address, bool login = true)
    {
        Zelvio::CHandle<Zelvio::CDevice> device = Device(name, address);
        EXPECT_FALSE(device.Empty()) << name;
        if (login && !device.Empty()) {
            EXPECT_TRUE(device->Login()) << name;
        }
        return device;
    }
    // The device list of the stored devices as they are now.
    DeviceModel& Devices()
    {
        if (!m_devices)
            m_devices = std::make_unique<DeviceModel>();
        return *m_devices;
    }
    static QString ExamplePicture()
    {
        return qZelvio::GetTargetPathFile(QStringLiteral("ChannelPicture/example_pic.png"));
    }

    std::unique_ptr<DeviceModel> m_devices;
};

}  // namespace ZelvioTest

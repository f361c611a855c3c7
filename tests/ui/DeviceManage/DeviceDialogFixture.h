#pragma once

// A database, a small world of devices, a logged-in super administrator, the
// presenter with its event list and the shared device model, for the
// device dialogs.
#include "DBTestSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "ClientConfig/CTemporaryMgr.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CModelManager.h"
#include "Public/CPasswordHash.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Utility.h"
#include "ToolTip/CToolTip.h"

#include <vydr/VydrSim.h>
#include <tunnel/OsnClient.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QValidator>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZelvioTest {

inline const char* DialogWorld()
{
    return R"(<world domain="zelvio.sim">
  <resolveServer address="127.0.0.60" ports="80 7071" domain="ipserver.zelvio.sim"/>
  <device id="cam" name="Cam" type="9" profile="encoder" serial="ZV-D-CAM" address="127.0.0.21" port="8000"
          password="418305" analog="1">
    <discover mac="02:5a:56:00:00:21" mask="255.255.255.0" gateway="127.0.0.254" ipv6="fe80::21"
              startTime="2026-12-10 08:00:00" typeText="IPC-T" restoreCode="CODE-21"/>
  </device>
  <device id="dvr" name="Dvr" type="1" profile="dvr" serial="ZV-D-DVR" address="127.0.0.22" port="8000"
          domain="lobby.vqddns.zelvio.sim a.b" password="Secret-1" analog="2">
    <register server="127.0.0.60" name="dvr-name" serial="ZV-D-DVR"/>
  </device>
  <device id="dec" type="27" profile="encoder" serial="ZV-D-DEC" address="127.0.0.8" port="8000"
          password="Secret-1" analog="1"/>
  <device id="kiosk" type="9" profile="encoder" serial="ZV-D-KIOSK" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="yes"/>
</world>)";
}

class DeviceDialogTest : public UiDBTest {
protected:
    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        // No world text: the demo world.
        m_world = World() ? std::make_unique<SimWorld>(World(), false) : std::make_unique<SimWorld>();
        ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
        VydrSim_Reset();
        // Only the reports a test asks for, besides the first round.
        VydrSim_SetInterval(600000);
        Zelvio::CPasswordHash::SetLimits(0, 0);
        m_presenter.emplace(&m_events);
        Users()->InitUserMgr();
        ASSERT_NE(Users()->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
        ASSERT_TRUE(Users()->Login("root", "Root-Pass-1"));
        Devices()->InitDeviceMgr();
        Zelvio::CAlarmMgr::Instance()->InitAlarmMgr();
        Zelvio::CSingleton<CTemporaryMgr>::Instance()->SetOrganizationAppName(
            QStringLiteral("Temporary"), QStringLiteral("DeviceDialogTest"));
        CModelManager::Instance()->Clear();
        m_model = new DeviceModel;
        CModelManager::Instance()->AddModel(CModelManager::Device, m_model);
    }
    void TearDown() override
    {
        CToolTip::HideTipImmediately();
        QCoreApplication::processEvents();
        CModelManager::Instance()->Clear();
        Zelvio::CAlarmMgr::Instance()->UninitAlarmMgr();
        Zelvio::CSingleton<CTemporaryMgr>::Instance()->Clear();
        Users()->UninitUserMgr();
        ClearModel();
        m_presenter.reset();
        Zelvio::CPasswordHash::ResetLimits();
        VydrSim_Reset();
        fnOsnClient_shutdown();
        m_world.reset();
        UiDBTest::TearDown();
    }
    virtual const char* World() const { return DialogWorld(); }

    static Zelvio::CUserMgr* Users() { return Zelvio::CUserMgr::Instance(); }
    static Zelvio::CDeviceMgr* Devices() { return Zelvio::CDeviceMgr::Instance(); }
    static Zelvio::tagDeviceData Row(const Zelvio::CHandle<Zelvio::CDevice>& device)
    {
        Zelvio::tagDeviceData row;
        Zelvio::CDeviceDataProcess::SelectByLSH(row, device->m_struDevice.LSH);
        return row;
    }
    // The text of the client tip and the widget it was shown at, once up.
    static QString Tip() { return CToolTip::isVisible() ? CToolTip::text() : QString(); }
    static QLineEdit* Edit(QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(name); }

    std::unique_ptr<SimWorld> m_world;
    std::vector<QString> m_events;
    std::optional<Presenter> m_presenter;
    DeviceModel* m_model = nullptr;
};

}  // namespace ZelvioTest

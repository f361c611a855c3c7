#pragma once

#include "DBFileSupport.h"
#include "DBTestSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"
#include "UiTestSupport.h"

#include "Public/CModelManager.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Table/NVRModel.h"

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CBroadcastCtrl.h"
#include "Public/CPasswordHash.h"

#include <tunnel/OsnClient.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZelvioTest {

// The demo world's four recorders and cameras and its NVR, stored; the
// shared device and NVR lists registered; the super user logged in; notices
// land in m_events.
class TitleToolsTest : public UiDBTest {
protected:
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;

    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>();
        ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
        Zelvio::CPasswordHash::SetLimits(0, 0);
        m_presenter.emplace(&m_events);
        Zelvio::CSystemCfgMgr* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        ASSERT_TRUE(settings->GetSystemCfg()->SetCaptureFile(m_dir.Dir() + "Capture/"));
        Users()->InitUserMgr();
        ASSERT_NE(Users()->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
        for (const auto& [name, address, port] : kDevices) {
            HDevice device = Devices()->CreateDeviceByIP(name, address, port, "admin", "Demo12345", "");
            ASSERT_FALSE(device.Empty()) << name;
            m_devices.push_back(device);
        }
        m_nvr = Zelvio::CNVRMgr::Instance()->CreateNVRByIP("Central NVR", "127.0.0.10", 8000, "admin", "Demo12345");
        ASSERT_FALSE(m_nvr.Empty());
        Registry()->Clear();
    }
    void TearDown() override
    {
        // The broadcast model goes with the registry and takes its members out.
        Registry()->Clear();
        QCoreApplication::processEvents();
        Zelvio::CSingleton<Zelvio::CBroadcastCtrl>::Instance()->StopBroadcast();
        m_nvr = Zelvio::CHandle<Zelvio::CNVR>();
        m_devices.clear();
        Zelvio::CNVRMgr::Instance()->UninitNVRMgr();
        ClearModel();
        Users()->UninitUserMgr();
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->UninitSystemMgr();
        m_presenter.reset();
        Zelvio::CPasswordHash::ResetLimits();
        fnOsnClient_shutdown();
        m_world.reset();
        UiDBTest::TearDown();
    }

    // The shared lists, made now from the devices and NVRs there are.
    void RegisterLists()
    {
        Registry()->AddModel(CModelManager::Device, new DeviceModel);
        Registry()->AddModel(CModelManager::NVR, new NVRModel);
    }
    static CModelManager* Registry() { return CModelManager::Instance(); }
    static DeviceModel* DeviceList()
    {
        return qobject_cast<DeviceModel*>(Registry()->GetModel(CModelManager::Device));
    }
    static Zelvio::CUserMgr* Users() { return Zelvio::CUserMgr::Instance(); }
    static Zelvio::CDeviceMgr* Devices() { return Zelvio::CDeviceMgr::Instance(); }
    static unsigned int Id(const HDevice& device) { return device->m_struDevice.LSH; }

    // An operator allowed the broadcast on the devices given, logged in.
    void LogInOperatorFor(const std::vector<HDevice>& allowed)
    {
        ASSERT_NE(Users()->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
        std::vector<unsigned int> ids;
        for (const HDevice& device : allowed)
            ids.push_back(Id(device));
        ASSERT_EQ(Users()->FindUserByName("olga")->SetAssignedPermises(
                      {{Zelvio::tagPermissionData::VoiceBroadcast, ids}}),
                  0);
        ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    }

    std::string SQL(const std::string& sql) const { return ScalarSQL(m_dir.File("ZorIvo.db"), sql); }
    // "device id:content" of each operation log of the type, in order.
    std::string Logs(int type) const
    {
        return SQL("SELECT IFNULL(group_concat(DeviceLSH || ':' || Content, ','), '') FROM (SELECT * FROM "
                   "TLog_Operation WHERE LogType = " +
                   std::to_string(type) + " ORDER BY LSH)");
    }
    std::string Log(const HDevice& device, const char* content) const
    {
        return std::to_string(Id(device)) + ":" + content;
    }

    struct DemoDevice {
        const char* name;
        const char* address;
        unsigned short port;
    };
    static constexpr DemoDevice kDevices[] = {
        {"Lobby DVR", "127.0.0.2", 8000},
        {"Warehouse encoder", "127.0.0.3", 8000},
        {"Old dome", "127.0.0.4", 8000},
        {"Branch DVR", "127.0.0.5", 8010},
    };

    std::unique_ptr<SimWorld> m_world;
    std::vector<QString> m_events;
    std::optional<Presenter> m_presenter;
    std::vector<HDevice> m_devices;
    Zelvio::CHandle<Zelvio::CNVR> m_nvr;
};

}  // namespace ZelvioTest

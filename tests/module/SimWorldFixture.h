#pragma once

// A test's own application directory and database with a simulated world,
// the client settings loaded with record and picture folders of its own,
// and the tunnel kit started for the devices reached through a relay.
#include "InfoMgr/DataProcess/DBFixture.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CTimeLimits.h"
#include "Public/Utility.h"

#include "ModelSupport.h"
#include "RoomyDisk.h"
#include "SimWorld.h"

#include <tunnel/OsnClient.h>

#include <filesystem>
#include <memory>
#include <string>

namespace ZelvioTest {

class SimWorldTest : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        SimulateRoomyDisk(std::filesystem::temp_directory_path().string());
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>(World(), false);
        if (m_tunnel) {
            ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
        }
        Zelvio::CSystemCfgMgr* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        ASSERT_TRUE(settings->GetSystemCfg()->SetVideoFile(VideoFolder()));
        ASSERT_TRUE(settings->GetSystemCfg()->SetCaptureFile(m_dir.Dir() + "Capture/"));
    }
    // After the test's own handles are let go.
    void TearDown() override
    {
        ClearModel();
        ModelCleared();
        Zelvio::CTimeLimits::Restore();
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->UninitSystemMgr();
        if (m_tunnel)
            fnOsnClient_shutdown();
        m_world.reset();
        EndSimulatedDisk();
        DBTest::TearDown();
    }

protected:
    explicit SimWorldTest(bool tunnel = true) : m_tunnel(tunnel) {}

    virtual std::string World() const = 0;
    // Where local recordings go.
    virtual std::string VideoFolder() const { return m_dir.Dir() + "Video/"; }
    // What a test checks or puts back once the model is gone, while the
    // settings and the world still stand.
    virtual void ModelCleared() {}

    std::unique_ptr<SimWorld> m_world;

private:
    const bool m_tunnel;
};

}  // namespace ZelvioTest

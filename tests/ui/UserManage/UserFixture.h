/*
 * Gives each UI test its own database, a simulated recorder and freshly started managers, then
 * takes them down again in TearDown(). SetUp() leaves the user table empty; Seed() fills it, adds
 * the cameras and shared models and logs admin in, so tests of an empty system simply don't call
 * it. The managers and models are singletons that outlive a test, which is why whatever a test
 * changes in them has to be put back. The log helpers read the database file itself and so show
 * what was really written.
 */
#pragma once

// Local users over a fresh database: the super user "admin", the
// administrator "chief", the operators "op1" to "op3", a recorder of three
// cameras, the group "Lobby" of two of them and "Yard" of the third, and the
// shared group and user models the user pages read.
#include "DBFileSupport.h"
#include "DBTestSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"

#include "Frame/CViewStoregeManager.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/UserModel.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"

#include <tunnel/OsnClient.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZelvioTest {

class UserSeedTest : public UiDBTest {
protected:
    using P = Zelvio::tagPermissionData;

    void SetUp() override
    {
        // Comes first because the lines below use the directory m_dir that the base prepares.
        UiDBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>(R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-USR-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="3" firstChannel="1"/>
</world>)",
                                             false);
        // The client library starts after the simulated world exists and is shut down before the
        // world goes.
        ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
        // A setting of the whole process, so TearDown() has to reset it for the tests that follow.
        Zelvio::CPasswordHash::SetLimits(0, 0);
        m_presenter.emplace(&m_events);
        Zelvio::CSystemCfgMgr::Instance()->InitSystemMgr();
        Users()->InitUserMgr();
        // Models are kept in a singleton; this drops what an earlier test may have left before new
        // ones are added.
        CModelManager::Instance()->Clear();
    }
    void TearDown() override
    {
        CToolTip::HideTipImmediately();
        // A test may end with the client locked, as the unlocking test does, and the lock would
        // carry over into the next one.
        CKBCmdReceverMgr::Instance()->SetLock(false);
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
        CModelManager::Instance()->Clear();
        // Users go before the system configuration, the reverse of the order in SetUp().
        Users()->UninitUserMgr();
        Zelvio::CSystemCfgMgr::Instance()->UninitSystemMgr();
        ClearModel();
        m_presenter.reset();
        Zelvio::CPasswordHash::ResetLimits();
        fnOsnClient_shutdown();
        m_world.reset();
        UiDBTest::TearDown();
    }

    static Zelvio::CUserMgr* Users() { return Zelvio::CUserMgr::Instance(); }
    // Null when there is no such user. The manager owns the object, so don't keep the pointer
    // across UnregisterUser() or UninitUserMgr().
    static Zelvio::CUser* User(const char* name) { return Users()->FindUserByName(name); }
    // "op1" gives "op1-Pass-1". LoginAs() relies on this rule, so it works only for users
    // registered with such a password.
    static std::string Password(const std::string& name) { return name + "-Pass-1"; }
    static std::string Current()
    {
        Zelvio::tagUserData user;
        return Users()->GetCurrentUserData(user) ? user.Name : "<nobody>";
    }

    // The users, the cameras and the shared models; admin logged in last.
    // chief holds every right of his level but Preview, which he holds on
    // the first Lobby camera only.
    void Seed()
    {
        ASSERT_NE(Users()->RegisterSuperAdmin("admin", Password("admin")), nullptr);
        for (const char* name : {"chief"})
            ASSERT_NE(Users()->RegisterUser(name, Password(name), Zelvio::tagUserData::Admin), nullptr);
        for (const char* name : {"op1", "op2", "op3"})
            ASSERT_NE(Users()->RegisterUser(name, Password(name), Zelvio::tagUserData::Operator), nullptr);
        m_device = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Lobby DVR", "127.0.0.2", 8000, "admin",
                                                                    "Secret-1", "");
        ASSERT_TRUE(m_device->Login());
        m_lobby = Zelvio::CGroupMgr::Instance()->CreateGroup("Lobby");
        // Fixes the indexes for Cam(): 0 and 1 are the Lobby cameras, 2 is the one in Yard.
        m_cams.push_back(m_lobby->CreateStream(m_device->GetChannel(0), 0));
        m_cams.push_back(m_lobby->CreateStream(m_device->GetChannel(1), 1));
        Zelvio::CHandle<Zelvio::CGroup> yard = Zelvio::CGroupMgr::Instance()->CreateGroup("Yard");
        m_cams.push_back(yard->CreateStream(m_device->GetChannel(2), 2));
        // Done once the cameras exist, so that there are Preview rights on cameras 1 and 2 to take
        // away again.
        User("chief")->SetAllPermises();
        ASSERT_TRUE(User("chief")->DelPermis(P::Preview, Cam(1)));
        ASSERT_TRUE(User("chief")->DelPermis(P::Preview, Cam(2)));
        CModelManager::Instance()->AddModel(CModelManager::Group, new CGroupModel);
        CModelManager::Instance()->AddModel(CModelManager::User, new UserModel);
        // Last, so that the user model is already in place and gets reloaded for admin.
        LoginAs("admin");
    }
    void LoginAs(const std::string& name)
    {
        // A failed assertion leaves this function only; the calling test goes on.
        ASSERT_TRUE(Users()->Login(name, Password(name))) << name;
        // Without Seed() there is no shared model, the cast gives null and the reload is skipped.
        if (UserModel* users = SharedUsers())
            users->Reload();
    }
    static UserModel* SharedUsers()
    {
        return qobject_cast<UserModel*>(CModelManager::Instance()->GetModel(CModelManager::User));
    }
    unsigned int Cam(size_t i) const { return m_cams[i]->GetStreamData().LSH; }
    unsigned int DeviceKey() const { return m_device->m_struDevice.LSH; }

    // "type:content:user name" of each system log row, oldest first.
    std::string SystemLogs() const
    {
        // The left join keeps rows whose user has been deleted and shows the stored key in place
        // of the name. GROUP_CONCAT over no rows is NULL, which the outer IFNULL turns into an
        // empty string.
        return ScalarSQL(m_dir.File("ZorIvo.db"),
                         "SELECT IFNULL(GROUP_CONCAT(row, ','), '') FROM (SELECT l.LogType || ':' || l.Content || ':' || "
                         "IFNULL(u.Name, l.CurrentUserLSH) AS row FROM TLog_System l LEFT JOIN TInfo_User u ON "
                         "u.LSH = l.CurrentUserLSH ORDER BY l.LSH)");
    }
    // Rows look like "1901:Delete User"; the user is left out.
    std::string OperationLogs() const
    {
        return ScalarSQL(m_dir.File("ZorIvo.db"),
                         "SELECT IFNULL(GROUP_CONCAT(row, ','), '') FROM (SELECT LogType || ':' || Content AS row "
                         "FROM TLog_Operation ORDER BY LSH)");
    }

    std::unique_ptr<SimWorld> m_world;
    // Declared before the presenter, which holds its address, so it is destroyed after it.
    std::vector<QString> m_events;
    std::optional<Presenter> m_presenter;
    Zelvio::CHandle<Zelvio::CDevice> m_device;
    Zelvio::CHandle<Zelvio::CGroup> m_lobby;
    std::vector<Zelvio::CHandle<Zelvio::CStream>> m_cams;
};

}  // namespace ZelvioTest

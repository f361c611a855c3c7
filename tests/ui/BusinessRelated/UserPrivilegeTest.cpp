// The checks before a user action and the operation log after it, for the
// logged-in user of the user manager.
#include "DBFileSupport.h"
#include "DBTestSupport.h"
#include "ModelSupport.h"
#include "SimWorld.h"

#include "BusinessRelated/UserPrivilege.h"
#include "Toast/CInformationDlg.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"

#include <tunnel/OsnClient.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CUser;
using Zelvio::tagOperationLog;
using P = Zelvio::tagPermissionData;

namespace {

// One simulated recorder with three analog channels. Its address, port and password must match the
// ones SetUp passes to CreateDeviceByIP, or the device login fails.
const char* const kPrivilegeWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-U-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="3" firstChannel="1"/>
</world>)";

// Each test starts with a super admin "root", an operator "olga" and a group of three cameras on
// one device. Olga may preview cameras 0 and 2 and steer camera 0, which leaves camera 1 as the
// one she has no rights on.
class UserPrivilegeTest : public UiDBTest {
protected:
    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>(kPrivilegeWorld, false);
        ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
        // These limits are set on the class, not on an object, so they would outlast the test;
        // TearDown resets them.
        Zelvio::CPasswordHash::SetLimits(0, 0);
        // The presenter is given m_events, where the tests look for the messages shown to the
        // user.
        m_presenter.emplace(&m_events);

        Users()->InitUserMgr();
        ASSERT_NE(Users()->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
        ASSERT_NE(Users()->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
        m_device = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1",
                                                                    "");
        // Needs the simulated world and the client library started above.
        ASSERT_TRUE(m_device->Login());
        m_group = Zelvio::CGroupMgr::Instance()->CreateGroup("Hall");
        // Index i is channel i of the device. Names count from one, so m_cams[1] shows up in
        // messages as "Lobby_Camera02".
        for (unsigned long i = 0; i < 3; ++i)
            m_cams.push_back(m_group->CreateStream(m_device->GetChannel(i), i));
        // Permissions are keyed by camera LSH, not by channel or index, hence the lookup through
        // Lsh().
        ASSERT_EQ(Users()->FindUserByName("olga")->SetAssignedPermises(
                      {{P::Preview, {Lsh(0), Lsh(2)}}, {P::PTZControl, {Lsh(0)}}}),
                  0);
    }
    // Takes things down roughly in reverse: users and model first, then the client library, and
    // the simulated device only after the library that talks to it has shut down.
    void TearDown() override
    {
        Users()->UninitUserMgr();
        ClearModel();
        m_presenter.reset();
        Zelvio::CPasswordHash::ResetLimits();
        fnOsnClient_shutdown();
        m_world.reset();
        UiDBTest::TearDown();
    }

    static Zelvio::CUserMgr* Users() { return Zelvio::CUserMgr::Instance(); }
    unsigned int Lsh(size_t i) const { return m_cams[i]->GetStreamData().LSH; }
    // Restarting the user manager leaves no user logged in, while the cameras and the group of the
    // fixture stay usable.
    void Nobody()
    {
        Users()->UninitUserMgr();
        Users()->InitUserMgr();
    }
    // Joins the newest log row as type|text|device|group|camera|user. The highest LSH counts as
    // the newest, and -1 stands where a row has no such key.
    std::string LastLog() const
    {
        return ScalarSQL(m_dir.File("ZorIvo.db"),
                         "SELECT LogType || '|' || Content || '|' || DeviceLSH || '|' || GroupLSH || '|' || StreamLSH "
                         "|| '|' || CurrentUserLSH FROM TLog_Operation ORDER BY LSH DESC LIMIT 1");
    }
    std::string LogCount() const { return ScalarSQL(m_dir.File("ZorIvo.db"), "SELECT COUNT(*) FROM TLog_Operation"); }

    std::unique_ptr<SimWorld> m_world;
    std::vector<QString> m_events;
    std::optional<Presenter> m_presenter;
    CHandle<Zelvio::CDevice> m_device;
    CHandle<Zelvio::CGroup> m_group;
    std::vector<CHandle<Zelvio::CStream>> m_cams;
};

}  // namespace

// Covers both the silent checks and the ones that can show a message, for global rights, cameras
// and groups. All must refuse when there is no current user.
TEST_F(UserPrivilegeTest, WithNobodyLoggedInEveryCheckFails)
{
    Nobody();
    CHandle<Zelvio::CStream> cam = m_cams[0];
    // Each check is paired with a name, so that a failure in the loop tells which one let the call
    // through.
    const std::vector<std::pair<const char*, std::function<bool()>>> checks = {
        {"global", [] { return g_VerifyPrivilege_NoInfo(P::SendEmail); }},
        {"global shown", [] { return g_VerifyPrivilege(P::LocalParametersSettings, nullptr); }},
        {"camera", [&] { return g_VerifyPrivilege_NoInfo(P::Preview, cam); }},
        {"camera shown", [&] { return g_VerifyPrivilege(P::Snapshot, cam, nullptr, qZelvio::ShowNoPrivilegeWay(0)); }},
        {"stream preview", [&] { return g_VerifyPrivilege_StreamPreview(cam, nullptr); }},
        {"group preview", [&] { return g_VerifyPrivilege_GroupPreview(m_group, nullptr); }},
    };
    for (const auto& check : checks)
        EXPECT_FALSE(check.second()) << check.first;

    // Writing a log, unlike the checks, works without a user: the last field becomes -1. The
    // device field is -1 as well, even though the camera belongs to a device; only group and
    // camera are recorded.
    ASSERT_TRUE(g_WriteUserLog(tagOperationLog::StartPreview, cam));
    EXPECT_EQ(LastLog(), "200|Start Preview|-1|" + std::to_string(m_group->GetGroupData().LSH) + "|"
                             + std::to_string(Lsh(0)) + "|-1");
}

// Checks the result and the exact message together. The table only stores the calls; they run
// after the rights have been changed below, so its expectations refer to the later grant and not
// to the one from SetUp.
TEST_F(UserPrivilegeTest, RefusalsSayWhyWhereTheCallerAsks)
{
    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    CHandle<Zelvio::CStream> allowed = m_cams[0];
    CHandle<Zelvio::CStream> refused = m_cams[1];
    // Default-made handles stand for "no camera" and "no group". The checks must refuse them
    // without a message, even when the caller asks for one.
    CHandle<Zelvio::CStream> empty;
    CHandle<Zelvio::CGroup> noGroup;
    const auto way = qZelvio::NoPrivilegeShowAtRightBottom;

    struct Case {
        const char* name;
        std::function<bool()> check;
        bool passes;
        QString message;  // empty: nothing shown
    };
    // The last argument decides whether a refusal is shown: with way it is, with 0 the same
    // refusal stays silent. The shown text is the camera name, a space and the reason, so
    // CloseSoftware, which has no reason text, leaves just "Lobby_Camera02 " with its trailing
    // space. SendEmail passes for the refused camera although its grant lists no cameras, while
    // Preview depends on the list.
    const std::vector<Case> cases = {
        {"e-map configuration", [] { return g_VerifyPrivilege(P::EmapParameterConfiguration, nullptr); }, false,
         "No Emap config privilege."},
        {"other global", [] { return g_VerifyPrivilege(P::LocalParametersSettings, nullptr); }, false, ""},
        {"granted camera", [&] { return g_VerifyPrivilege_StreamPreview(allowed, nullptr); }, true, ""},
        {"refused camera", [&] { return g_VerifyPrivilege_StreamPreview(refused, nullptr); }, false,
         "Camera don't have preview privilege."},
        {"empty camera", [&] { return g_VerifyPrivilege_StreamPreview(empty, nullptr); }, false, ""},
        {"silent camera", [&] { return g_VerifyPrivilege_NoInfo(P::Preview, refused); }, false, ""},
        // Two of three refused: the walk stops at the first.
        {"group with refused cameras", [&] { return g_VerifyPrivilege_GroupPreview(m_group, nullptr); }, false,
         "Some camera don't have preview privilege."},
        {"empty group", [&] { return g_VerifyPrivilege_GroupPreview(noGroup, nullptr); }, false, ""},
        {"preview", [&] { return g_VerifyPrivilege(P::Preview, refused, nullptr, way); }, false,
         "Lobby_Camera02 No preview privilege."},
        {"ptz", [&] { return g_VerifyPrivilege(P::PTZControl, refused, nullptr, way); }, false,
         "Lobby_Camera02 No PTZ control privilege."},
        {"ptz granted", [&] { return g_VerifyPrivilege(P::PTZControl, allowed, nullptr, way); }, true, ""},
        {"remote record", [&] { return g_VerifyPrivilege(P::RemoteRecord, refused, nullptr, way); }, false,
         "Lobby_Camera02 No playback video file privilege."},
        {"broadcast", [&] { return g_VerifyPrivilege(P::VoiceBroadcast, refused, nullptr, way); }, false,
         "Lobby_Camera02 No audio broadcast privilege."},
        {"no text", [&] { return g_VerifyPrivilege(P::SendEmail, refused, nullptr, way); }, true, ""},
        {"no text refused", [&] { return g_VerifyPrivilege(P::CloseSoftware, refused, nullptr, way); }, false,
         "Lobby_Camera02 "},
        {"way 0", [&] { return g_VerifyPrivilege(P::Preview, refused, nullptr, qZelvio::ShowNoPrivilegeWay(0)); },
         false, ""},
        {"empty with way 2", [&] { return g_VerifyPrivilege(P::Preview, empty, nullptr, way); }, false, ""},
    };
    // Olga is the current user here, so the call has to fail with -1; the real change needs the
    // login as root that follows.
    ASSERT_EQ(Users()->FindUserByName("olga")->SetAssignedPermises({}), -1) << "an operator cannot grant himself";
    ASSERT_TRUE(Users()->Login("root", "Root-Pass-1"));
    // Preview now names camera 0 alone, where SetUp also named camera 2. SendEmail is granted with
    // an empty camera list, which the "no text" case relies on.
    ASSERT_EQ(Users()->FindUserByName("olga")->SetAssignedPermises(
                  {{P::Preview, {Lsh(0)}}, {P::PTZControl, {Lsh(0)}}, {P::SendEmail, {}}}),
              0);
    // The checks judge the current user, so olga has to be logged in again before the cases run.
    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, messages of an earlier case would count against the next one.
        m_events.clear();
        // The events are compared right after the call with no waiting, so the message has to be
        // reported before the check returns.
        EXPECT_EQ(c.check(), c.passes);
        if (c.message.isEmpty())
            EXPECT_TRUE(m_events.empty()) << m_events.front().toStdString();
        else
            EXPECT_EQ(m_events, std::vector<QString>{c.message});
    }
    // The toast shows the refusal too.
    WaitForUi([] { return CInformationDlg::Instance() != nullptr; }, 2000);
    // The wait above may also end without a toast, so the instance is checked on its own.
    ASSERT_NE(CInformationDlg::Instance(), nullptr);

    // The group passes once every camera does, and so does a group without any.
    ASSERT_TRUE(Users()->Login("root", "Root-Pass-1"));
    // Root passes for the whole group although this test assigned him no camera rights.
    EXPECT_TRUE(g_VerifyPrivilege_GroupPreview(m_group, nullptr));
    // A real group without cameras differs from the empty handle in the table: the walk finds
    // nothing to refuse, so olga passes here, while the empty handle fails.
    CHandle<Zelvio::CGroup> bare = Zelvio::CGroupMgr::Instance()->CreateGroup("Bare");
    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    EXPECT_TRUE(g_VerifyPrivilege_GroupPreview(bare, nullptr));
}

// Pins the type number, text and keys that each log function writes, and the calls that must write
// nothing.
TEST_F(UserPrivilegeTest, OperationLogsCarryTheirTypesAndTexts)
{
    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    const std::string user = std::to_string(Users()->FindUserByName("olga")->GetLSH());
    // Olga has no rights on this camera, yet her operations on it are logged: the log functions do
    // not check privileges.
    CHandle<Zelvio::CStream> cam = m_cams[1];
    CHandle<Zelvio::CStream> empty;
    CHandle<Zelvio::CGroup> noGroup;
    const std::string group = std::to_string(m_group->GetGroupData().LSH);
    // The group and camera fields as LastLog() joins them. With group 5 and camera 8 this is
    // "5|8", and stopping a preview gives "201|Stop Preview|-1|5|8" before the user is added.
    const std::string camKeys = group + "|" + std::to_string(Lsh(1));

    // The row leaves out the user, which the loop appends because it is the same for all cases.
    struct Case {
        const char* name;
        std::function<bool()> write;
        std::string row;  // empty: nothing written, false returned
    };
    // Some rows show rules that are easy to break. A type without a text is still written, with an
    // empty content field. Cruise, track, preset and control share type 300 and differ in text
    // only; the number passed to the first three does not appear. Control command 29 logs both
    // start and stop, but 21 logs the start alone and returns false for the stop. Map entries
    // carry a group and -1 for the camera, while hotspot entries carry both.
    const std::vector<Case> cases = {
        {"stop preview", [&] { return g_WriteUserLog(tagOperationLog::StopPreview, cam); },
         "201|Stop Preview|-1|" + camKeys},
        {"record", [&] { return g_WriteUserLog(tagOperationLog::StartPreviewRecord, cam); },
         "205|Start Preview Record|-1|" + camKeys},
        {"voice", [&] { return g_WriteUserLog(tagOperationLog::StopVoiceTalk, cam); },
         "401|Stop Voice Talk|-1|" + camKeys},
        {"download", [&] { return g_WriteUserLog(tagOperationLog::StopPlaybackDownload, cam); },
         "805|Stop Playback Download|-1|" + camKeys},
        {"no text", [&] { return g_WriteUserLog(tagOperationLog::LogTypeEnum(202), cam); }, "202||-1|" + camKeys},
        {"empty camera", [&] { return g_WriteUserLog(tagOperationLog::StartPreview, empty); }, ""},
        {"cruise", [&] { return g_WriteUserLog_PTZCruise(cam, 3); }, "300|PTZ Cruise Operation|-1|" + camKeys},
        {"track", [&] { return g_WriteUserLog_PTZTrack(cam, 1); }, "300|PTZ Track Operation|-1|" + camKeys},
        {"preset", [&] { return g_WriteUserLog_PTZPreset(cam, 9); }, "300|PTZ Preset Operation|-1|" + camKeys},
        {"auto pan on", [&] { return g_WriteUserLog_PTZControl(cam, 29, true); },
         "300|Start auto turn|-1|" + camKeys},
        {"auto pan off", [&] { return g_WriteUserLog_PTZControl(cam, 29, false); },
         "300|Stop auto turn|-1|" + camKeys},
        {"ptz start", [&] { return g_WriteUserLog_PTZControl(cam, 21, true); }, "300|PTZ Control|-1|" + camKeys},
        {"ptz stop", [&] { return g_WriteUserLog_PTZControl(cam, 21, false); }, ""},
        {"hotspot", [&] { return g_WriteUserLog_Emap(tagOperationLog::RemoveHotspot, cam); },
         "1505|Remove hotspot|-1|" + camKeys},
        {"hotspot other type", [&] { return g_WriteUserLog_Emap(tagOperationLog::AddMap, cam); },
         "1500||-1|" + camKeys},
        {"map", [&] { return g_WriteUserLog_Emap(tagOperationLog::ModifyMap, m_group); },
         "1501|Modify Map|-1|" + group + "|-1"},
        {"hot zone", [&] { return g_WriteUserLog_Emap(tagOperationLog::AddHotZone, m_group); },
         "1506|Add HotZone|-1|" + group + "|-1"},
        {"empty group", [&] { return g_WriteUserLog_Emap(tagOperationLog::AddMap, noGroup); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When nothing is written, LastLog() would still return the row of the previous case, so
        // only an unchanged count proves it.
        const std::string before = LogCount();
        // The return value has to agree with the table: true exactly when a row is expected.
        EXPECT_EQ(c.write(), !c.row.empty());
        if (c.row.empty())
            EXPECT_EQ(LogCount(), before);
        else
            EXPECT_EQ(LastLog(), c.row + "|" + user);
    }
}

// Local users: the permission walk, login and its bookkeeping, who may manage
// whom, the remembered login, and passwords that never stand readable in the
// database file.
#include "../DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "InfoMgr/DataProcess/CUserDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "InfoMgr/UserMgr/UserPermises.h"
#include "Public/CError.h"
#include "Public/CPasswordHash.h"
#include "Public/CPasswordStorageMgr.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <thread>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

using P = tagPermissionData;
// Stands in for the resource when a check names no camera or device. A camera right granted for
// listed cameras fails with it, while one granted with an empty list passes.
const unsigned int kNone = CUser::s_uNoneParam;

// The output of a program run with an argument list.
std::string RunProgram(const std::vector<std::string>& args)
{
    // The program is run without a shell, so an argument such as an SQL statement needs no
    // quoting. execv does not search PATH, so the first argument has to be a usable path.
    int fds[2];
    if (pipe(fds) != 0)
        return "<pipe>";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        // After dup2 the pipe's write end lives on in the child as its standard output only, so it
        // closes when the program ends.
        close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        // execv finds the end of the list by this null pointer. The other pointers refer to the
        // strings in args, which outlive the call.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the stream buffers copied from the test process.
        _exit(127);
    }
    // read reports the end of the data only once every write end is closed. With this one left
    // open, the loop below would wait forever after the child has gone.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0)
        out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    // The wait comes after the reading: a child with more output than the pipe holds blocks until
    // it is read, so waiting first could hang both. The exit status does not affect the result, so
    // a program that could not be started shows up as empty output.
    waitpid(pid, &status, 0);
    return out;
}

// Gives each test a freshly initialised user manager. The manager is a single shared instance, so
// TearDown has to empty it before the next test. Within a test, UninitUserMgr followed by
// InitUserMgr plays a program restart: users are read again from the database and nobody is logged
// in.
class UserMgrTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Has to precede the first registration, since passwords are hashed from then on. The
        // limits outlive the fixture, which is why TearDown resets them.
        CPasswordHash::SetLimits(0, 0);  // fast hashes
        m_users = CUserMgr::Instance();
        m_users->InitUserMgr();
    }
    void TearDown() override
    {
        // The users go first, then the device and group model, and the base fixture last, the
        // reverse of the order in which they were built.
        m_users->UninitUserMgr();
        ClearModel();
        CPasswordHash::ResetLimits();
        DeviceTest::TearDown();
    }

    // The super user "root" logged in, an administrator and an operator.
    void Staff()
    {
        // The super user must come first: he is logged in by this call, and RegisterUser refuses
        // while nobody is. The resulting list order, root, adam, olga, matters to tests about
        // equal login times and list positions. A failed ASSERT leaves only this helper, not the
        // calling test.
        ASSERT_NE(m_users->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
        ASSERT_NE(m_users->RegisterUser("adam", "Adam-Pass-1", tagUserData::Admin), nullptr);
        ASSERT_NE(m_users->RegisterUser("olga", "Olga-Pass-1", tagUserData::Operator), nullptr);
    }

    // A group "Hall" with two cameras of a logged-in recorder.
    void Cameras()
    {
        m_device = CDeviceMgr::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
        ASSERT_TRUE(m_device->Login());
        m_group = CGroupMgr::Instance()->CreateGroup("Hall");
        // Only the LSH numbers are kept, because permission rows and checks name a camera by that
        // number. Rights on a device use m_struDevice.LSH instead.
        m_cam1 = m_group->CreateStream(m_device->GetChannel(0), 0)->GetStreamData().LSH;
        m_cam2 = m_group->CreateStream(m_device->GetChannel(1), 1)->GetStreamData().LSH;
    }

    // Looks the user up anew at each call. Registering or removing users can move them in memory,
    // and a reload replaces them, so a pointer should not be kept across either.
    CUser* User(const char* name) { return m_users->FindUserByName(name); }
    std::string Current()
    {
        // GetCurrentUserData returns false when nobody is logged in. The marker then lets tests
        // compare both cases as plain text.
        tagUserData user;
        return m_users->GetCurrentUserData(user) ? user.Name : "<nobody>";
    }
    std::vector<int> Types(CUser* user)
    {
        // Reads the rows from the database instead of asking the user object, so it also shows
        // stored rights that the user's level does not let pass.
        std::vector<tagPermissionWrap> rows;
        CPermissionDataProcess::SelectByUserLSH(rows, user->GetLSH());
        std::vector<int> types;
        for (const tagPermissionWrap& row : rows)
            types.push_back(row.PermissionType);
        return types;
    }
    // Prints the whole database as SQL text, so a password stored readable in any table would
    // appear in it.
    std::string Dump() { return RunProgram({ZELVIO_SQLITE3_PROGRAM, DBPath(), ".dump"}); }

    CUserMgr* m_users = nullptr;
    CHandle<CDevice> m_device;
    CHandle<CGroup> m_group;
    unsigned int m_cam1 = 0;
    unsigned int m_cam2 = 0;
};

}  // namespace

TEST_F(UserMgrTest, PermissionChecksFollowLevelsAndResources)
{
    Staff();
    Cameras();
    CUser* root = User("root");
    CUser* adam = User("adam");
    CUser* olga = User("olga");
    // Rights such as DeviceParameterConfiguration and VoiceBroadcast are checked against this
    // number, not against a camera's.
    const unsigned int device = m_device->m_struDevice.LSH;
    // Each entry pairs a right with its resources. A right outside the user's level is left out
    // without failing the call, so the result is still 0.
    ASSERT_EQ(olga->SetAssignedPermises({{P::Preview, {m_cam1}},
                                         {P::PTZControl, {}},
                                         {P::DeviceParameterConfiguration, {device}},
                                         {P::SendEmail, {}},
                                         {P::DeviceManagement, {}}}),  // not an operator's: dropped
              0);
    ASSERT_EQ(adam->SetAssignedPermises({{P::DeviceManagement, {}}, {P::CloseSoftware, {}}}), 0);
    // Rows a level must never pass, as an older or edited file might hold.
    for (P::PermissionType type : {P::DeviceManagement, P::GroupManagement, P::CloseSoftware,
                                   P::LocalParametersSettings, P::EmapParameterConfiguration,
                                   P::ImportExportConfigurationFile, P::OperatorAllLogs, P::OperatorAllUsers})
        CPermissionDataProcess::InsertPermis(olga->GetLSH(), type);
    // The same for the administrator: the rows exist, yet the table below expects all four
    // refused. A check that looked only at rows would let them pass.
    for (P::PermissionType type : {P::OperatorAllLogs, P::OperatorAllUsers, P::StreamMediaServerManagement,
                                   P::NVRManagement})
        CPermissionDataProcess::InsertPermis(adam->GetLSH(), type);

    struct Case {
        CUser* user;
        P::PermissionType type;
        unsigned int resource;
        bool passes;
    };
    // Each row is one call of VerifyPermis. The refusals cover a missing row, a row for another
    // resource, and a row that the level overrules; device + 1 is simply a number olga was not
    // granted.
    const Case cases[] = {
        {olga, P::Preview, m_cam1, true},
        {olga, P::Preview, m_cam2, false},
        {olga, P::Preview, kNone, false},
        {olga, P::Snapshot, m_cam1, false},
        // A camera right granted without cameras stands for no camera.
        {olga, P::PTZControl, kNone, true},
        {olga, P::PTZControl, m_cam1, false},
        {olga, P::DeviceParameterConfiguration, device, true},
        {olga, P::DeviceParameterConfiguration, device + 1, false},
        // A global right ignores the resource.
        {olga, P::SendEmail, kNone, true},
        {olga, P::SendEmail, m_cam2, true},
        {olga, P::DeviceManagement, kNone, false},
        {olga, P::GroupManagement, kNone, false},
        {olga, P::CloseSoftware, kNone, false},
        {olga, P::LocalParametersSettings, kNone, false},
        {olga, P::EmapParameterConfiguration, kNone, false},
        {olga, P::ImportExportConfigurationFile, kNone, false},
        {olga, P::OperatorAllLogs, kNone, false},
        {olga, P::OperatorAllUsers, kNone, false},
        {olga, P::NoPermission, kNone, false},
        {adam, P::DeviceManagement, m_cam1, true},
        {adam, P::CloseSoftware, kNone, true},
        {adam, P::GroupManagement, kNone, false},
        {adam, P::OperatorAllLogs, kNone, false},
        {adam, P::OperatorAllUsers, kNone, false},
        {adam, P::StreamMediaServerManagement, kNone, false},
        {adam, P::NVRManagement, kNone, false},
        {adam, P::Preview, m_cam1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user->GetName() + " " + std::to_string(c.type) + " on " + std::to_string(c.resource));
        EXPECT_EQ(c.user->VerifyPermis(c.type, c.resource), c.passes);
    }

    // The super user passes everything without a row.
    std::vector<tagPermissionWrap> rows;
    // Both the table and GetAssignedPermises have to be empty, which shows that the passes below
    // come from the level alone.
    CPermissionDataProcess::SelectByUserLSH(rows, root->GetLSH());
    EXPECT_TRUE(rows.empty());
    root->GetAssignedPermises(rows);
    EXPECT_TRUE(rows.empty());
    // Sixteen rights on four resources give 64 checks, among them pairs that make little sense,
    // such as a camera right on a device number.
    for (int type : {1, 2, 5, 10, 14, 100, 101, 200, 300, 302, 303, 400, 402, 404, 500, 501})
        for (unsigned int resource : {m_cam1, m_cam2, device, kNone})
            EXPECT_TRUE(root->VerifyPermis(P::PermissionType(type), resource)) << type << " " << resource;

    // The current user's check is the logged-in user's.
    ASSERT_TRUE(m_users->Login("olga", "Olga-Pass-1"));
    EXPECT_TRUE(m_users->VerifyCurUserPermis(P::Preview, m_cam1));
    EXPECT_FALSE(m_users->VerifyCurUserPermis(P::Preview, m_cam2));
    EXPECT_FALSE(m_users->VerifyCurUserPermis(P::CloseSoftware, kNone));
    // The restart ends olga's login. SendEmail is a right she holds, so the refusal below can only
    // come from nobody being current.
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    EXPECT_FALSE(m_users->VerifyCurUserPermis(P::SendEmail, kNone)) << "nobody is logged in";
}

TEST_F(UserMgrTest, LevelListsAndAnUnknownLevel)
{
    const std::vector<P::PermissionType> operatorList = CUser::DefaultPermisTypes(tagUserData::Operator);
    // The 18 include the closing NoPermission entry, which the table in the test above shows to be
    // refused all the same. Adding a right to a level's list means changing these counts.
    ASSERT_EQ(operatorList.size(), 18u);
    EXPECT_EQ(operatorList.back(), P::NoPermission);
    EXPECT_EQ(CUser::DefaultPermisTypes(tagUserData::Admin).size(), 23u);
    EXPECT_EQ(CUser::DefaultPermisTypes(tagUserData::SuperAdmin).size(), 25u);
    EXPECT_TRUE(CUser::DefaultGivenPermisTypes(tagUserData::Operator).empty());

    // A level that is none of the three holds nothing.
    for (int level : { 7, -1, 3 }) {
        // The user is built straight from a record and never registered, so the outcome hangs on
        // the level in Type.
        tagUserData odd;
        odd.LSH = 40;
        odd.Type = tagUserData::UserLevel(level);
        CUser user(odd);
        EXPECT_FALSE(user.VerifyPermis(P::Preview, 1)) << level;
        EXPECT_FALSE(user.VerifyPermis(P::NoPermission, kNone)) << level;
        EXPECT_TRUE(CUser::DefaultPermisTypes(odd.Type).empty()) << level;
        EXPECT_TRUE(CUser::DefaultGivenPermisTypes(odd.Type).empty()) << level;
    }
}

// A stored user whose level is none of the three neither stops the start
// nor gains a right: it logs in with none, and is there to be removed or
// given a level.
TEST_F(UserMgrTest, AStoredUserOfAnUnknownLevelHasNoRightsAndCanBeChangedOrRemoved)
{
    Staff();
    Cameras();
    ASSERT_NE(m_users->RegisterUser("seven", "Seven-Pass-1", tagUserData::Operator), nullptr);
    ASSERT_NE(m_users->RegisterUser("minus", "Minus-Pass-1", tagUserData::Operator), nullptr);
    // Stores rows for the operator's default rights before the level is spoilt. The refusals
    // further down are then due to the level, not to missing rows.
    SetPermises(CUser::DefaultPermisTypes(tagUserData::Operator), User("seven")->GetLSH());
    // Written past the manager, which holds its users in memory and meets the odd level only at
    // the next InitUserMgr.
    Exec("UPDATE TInfo_User SET Type = 7 WHERE Name = 'seven'");
    Exec("UPDATE TInfo_User SET Type = -1 WHERE Name = 'minus'");
    m_users->UninitUserMgr();
    ASSERT_NO_THROW(m_users->InitUserMgr());
    std::vector<CUser*> all;
    m_users->GetAllUsers(all);
    // Root, adam, olga, seven and minus: the odd level does not drop a user from the list.
    EXPECT_EQ(all.size(), 5u);

    ASSERT_TRUE(m_users->Login("seven", "Seven-Pass-1"));
    // Uses the longest of the level lists, with a camera and without one, so that no right slips
    // through in either form.
    for (P::PermissionType type : CUser::DefaultPermisTypes(tagUserData::SuperAdmin)) {
        EXPECT_FALSE(m_users->VerifyCurUserPermis(type, m_cam1)) << type;
        EXPECT_FALSE(m_users->VerifyCurUserPermis(type, kNone)) << type;
    }
    // With an unknown level, seven may not create even an operator.
    EXPECT_EQ(m_users->RegisterUser("eight", "x", tagUserData::Operator), nullptr);

    // An administrator manages it as he would an operator.
    ASSERT_TRUE(m_users->Login("adam", "Adam-Pass-1"));
    EXPECT_TRUE(User("minus")->SetPassword("Minus-Pass-2"));
    ASSERT_TRUE(m_users->Login("root", "Root-Pass-1"));
    EXPECT_TRUE(User("seven")->SetUserLevel(tagUserData::Operator));
    EXPECT_TRUE(m_users->UnregisterUser("minus"));
    ASSERT_TRUE(m_users->Login("seven", "Seven-Pass-1"));
    // The rows stored at the beginning survived the odd level, so giving seven a proper level is
    // enough to bring his rights back.
    EXPECT_TRUE(m_users->VerifyCurUserPermis(P::Preview, m_cam1));
}

TEST_F(UserMgrTest, DemotionRemovesExactlyTheAdministratorsGlobalRights)
{
    Staff();
    Cameras();
    CUser* adam = User("adam");
    // Eight rights are granted: one on a camera, SendEmail, which an operator may hold as well,
    // and six global rights that an operator's check refuses.
    ASSERT_EQ(adam->SetAssignedPermises({{P::Preview, {m_cam1}},
                                         {P::SendEmail, {}},
                                         {P::DeviceManagement, {}},
                                         {P::GroupManagement, {}},
                                         {P::CloseSoftware, {}},
                                         {P::LocalParametersSettings, {}},
                                         {P::EmapParameterConfiguration, {}},
                                         {P::ImportExportConfigurationFile, {}}}),
              0);
    // Nobody can be raised to super user, even by root. The refusal leaves adam an administrator
    // for the next step.
    EXPECT_FALSE(adam->SetUserLevel(tagUserData::SuperAdmin));
    EXPECT_TRUE(adam->SetUserLevel(tagUserData::Operator));
    EXPECT_EQ(adam->GetLevel(), tagUserData::Operator);
    // Of the eight rows five are deleted and three stay. DeviceManagement stays too, so it is the
    // level check in VerifyPermis that keeps it from passing. The comparison also fixes the order
    // of the rows.
    EXPECT_EQ(Types(adam), (std::vector<int>{P::Preview, P::SendEmail, P::DeviceManagement}));
    EXPECT_FALSE(adam->VerifyPermis(P::DeviceManagement, kNone)) << "kept, but not an operator's";
    // The super user's level is fixed, even when he asks for the change himself.
    EXPECT_FALSE(User("root")->SetUserLevel(tagUserData::Admin));

    // The reload shows that the new level was written to the database and not only changed in
    // memory.
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    EXPECT_EQ(User("adam")->GetLevel(), tagUserData::Operator);
}

TEST_F(UserMgrTest, GrantsOnAllCamerasDoNotReachANewCamera)
{
    Staff();
    Cameras();
    CUser* olga = User("olga");
    // Writes rows for the cameras and devices that exist at this moment. A camera created later
    // has no row, so olga is refused on cam3 until she is granted it.
    olga->SetAllPermises();
    EXPECT_TRUE(olga->VerifyPermis(P::Preview, m_cam2));
    EXPECT_TRUE(olga->VerifyPermis(P::VoiceBroadcast, m_device->m_struDevice.LSH));
    const unsigned int cam3 = m_group->CreateStream(m_device->GetChannel(2), 2)->GetStreamData().LSH;
    EXPECT_FALSE(olga->VerifyPermis(P::Preview, cam3));
    // Root needs no row, so a new camera is open to him at once.
    EXPECT_TRUE(User("root")->VerifyPermis(P::Preview, cam3));

    CUser* adam = User("adam");
    // Called after cam3 was created, so the administrator's defaults include it.
    adam->SetDefaultPermises();
    EXPECT_TRUE(adam->VerifyPermis(P::CloseSoftware, kNone));
    EXPECT_TRUE(adam->VerifyPermis(P::Preview, cam3));
    // Replaces what is stored instead of adding to it: the rows from SetAllPermises are gone, and
    // an operator's defaults are empty.
    olga->SetDefaultPermises();
    EXPECT_TRUE(Types(olga).empty()) << "an operator is given nothing";
}

TEST_F(UserMgrTest, LoginRefusalsAndItsBookkeeping)
{
    Staff();
    // Names are matched on their first 64 characters. The last case logs in with these 64 plus
    // "tail", 68 in all, and still finds this user.
    const std::string longName(64, 'n');
    ASSERT_NE(m_users->RegisterUser(longName, "Long-Pass-1", tagUserData::Operator), nullptr);

    struct Case {
        std::string name;
        std::string password;
        bool logsIn;
    };
    const Case cases[] = {
        {"", "Olga-Pass-1", false},
        {"nobody", "Olga-Pass-1", false},
        {"olga", "olga-pass-1", false},
        {"olga", "Olga-Pass-1 ", false},
        {"olga", "", false},
        {"olga", "Olga-Pass-1", true},
        {longName + "tail", "Long-Pass-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.password);
        // Without the restart, a user logged in by an earlier case would remain current and blur
        // the check for nobody.
        m_users->UninitUserMgr();
        m_users->InitUserMgr();
        EXPECT_EQ(m_users->Login(c.name, c.password), c.logsIn);
        EXPECT_EQ(Current(), c.logsIn ? c.name.substr(0, 64) : "<nobody>");
    }

    // Logins count and stamp the time; a clock behind the last login
    // changes neither.
    const time_t before = time(nullptr);
    ASSERT_TRUE(m_users->Login("olga", "Olga-Pass-1"));
    tagUserData olga = User("olga")->GetUserData();
    // One login came from the table of cases and one from just above, which makes two. The refused
    // attempts did not count.
    EXPECT_EQ(olga.LoginTimes, 2u);
    // The clock is read in whole seconds, so the login may carry the same second as before; a
    // strict comparison would fail at times.
    EXPECT_GE(olga.LastLoginTime, before);
    EXPECT_EQ(olga.Password[0], '\0') << "records handed out carry no password";
    // The latest login wins; the first of equal ones.
    Exec("UPDATE TInfo_User SET LastLoginTime = '2001-01-01 00:00:00' WHERE Name = 'root'");
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    // Root stands first in the list and would win a tie, so his time was set far back. Olga and
    // the long name may share a second, and olga comes earlier in the list.
    EXPECT_EQ(m_users->FindLastLogin()->GetName(), "olga");
    Exec("UPDATE TInfo_User SET LastLoginTime = '2001-01-01 00:00:00'");
    // The manager works from its users in memory, so a change made directly in the table shows
    // only after a restart.
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    EXPECT_EQ(m_users->FindLastLogin()->GetName(), "root");

    // Puts the last login ahead of the clock. The login itself has to succeed, but neither the
    // count nor the time may change.
    Exec("UPDATE TInfo_User SET LastLoginTime = '2999-01-01 00:00:00' WHERE Name = 'olga'");
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    const tagUserData future = User("olga")->GetUserData();
    ASSERT_TRUE(m_users->Login("olga", "Olga-Pass-1"));
    EXPECT_EQ(Current(), "olga");
    const tagUserData after = User("olga")->GetUserData();
    EXPECT_EQ(after.LoginTimes, future.LoginTimes);
    EXPECT_EQ(after.LastLoginTime, future.LastLoginTime);
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    // Read again from the database, the count is still two, so the login in between did not write
    // it there either.
    EXPECT_EQ(User("olga")->GetUserData().LoginTimes, 2u);
}

TEST_F(UserMgrTest, PasswordsAreNeverReadableInTheDatabaseFile)
{
    Staff();
    ASSERT_TRUE(m_users->Login("olga", "Olga-Pass-1"));
    // The old password is replaced but still searched for in the dump below, since a leftover copy
    // of it would be just as readable.
    EXPECT_TRUE(m_users->SetCurUserPassword("Olga-New-Pass-2"));
    EXPECT_FALSE(m_users->SetCurUserPassword("Olga-New-Pass-2")) << "the same password is no change";
    EXPECT_TRUE(User("olga")->CheckPassword("Olga-New-Pass-2"));
    // A plain value of an older file: accepted once, then hashed.
    Exec("INSERT INTO TInfo_User (Name, Password, Type, LoginTimes, LastLoginTime) "
         "VALUES ('lena', 'Legacy-Pass-3', 2, 0, '1970-01-01 00:00:00')");
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    // The beginning of a stored plain value is not enough; the whole of it must match.
    EXPECT_FALSE(m_users->Login("lena", "Legacy-Pass"));
    // This login is what turns lena's plain value into a hash, so the dump has to be taken after
    // it.
    ASSERT_TRUE(m_users->Login("lena", "Legacy-Pass-3"));

    const std::string dump = Dump();
    // Guards the search below: if the program did not run, the empty output would contain no
    // password and the test would pass without showing anything.
    ASSERT_NE(dump.find("INSERT INTO TInfo_User"), std::string::npos) << dump;
    for (const char* secret : {"Root-Pass-1", "Adam-Pass-1", "Olga-Pass-1", "Olga-New-Pass-2", "Legacy-Pass-3"})
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
    const std::string hashes = RunProgram({ZELVIO_SQLITE3_PROGRAM, DBPath(), "SELECT Password FROM TInfo_User;"});
    size_t lines = 0;
    // Each hash begins with this mark. Stepping one character past a hit makes the next find go on
    // to the following hash instead of finding the same one again.
    for (size_t at = 0; (at = hashes.find("$argon2id$", at)) != std::string::npos; ++at)
        ++lines;
    // Root, adam, olga and lena, whose value was plain until she logged in.
    EXPECT_EQ(lines, 4u) << hashes;

    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    // Lena's unchanged password must still match now that a hash has taken the place of the plain
    // value.
    EXPECT_TRUE(m_users->Login("lena", "Legacy-Pass-3"));
    EXPECT_FALSE(m_users->Login("olga", "Olga-Pass-1"));
    EXPECT_TRUE(m_users->Login("olga", "Olga-New-Pass-2"));
}

TEST_F(UserMgrTest, AStoredHashOfAbsurdCostIsRefusedLikeAWrongPassword)
{
    Staff();
    const std::string hash = Scalar("SELECT Password FROM TInfo_User WHERE Name = 'olga'");
    // An encoded Argon2 hash carries its settings as text, with the number of passes after "t=".
    const size_t cost = hash.find("t=");
    ASSERT_NE(cost, std::string::npos) << hash;
    // Keeps everything before "t=" and everything from the next comma on. A part like "t=2,p=1"
    // becomes "t=4294967295,p=1", the largest value 32 bits can hold.
    const std::string doctored = hash.substr(0, cost) + "t=4294967295" + hash.substr(hash.find(',', cost));
    Exec("UPDATE TInfo_User SET Password = '" + doctored + "' WHERE Name = 'olga'");
    m_users->UninitUserMgr();
    m_users->InitUserMgr();

    // Hashing with that many passes would practically never end, so the refusal has to come from
    // the settings, before anything is computed.
    EXPECT_FALSE(m_users->Login("olga", "Olga-Pass-1"));
    // The stored text itself must not work as a password. The plain comparison kept for older
    // files may not apply to a value that is a hash, however unusable.
    EXPECT_FALSE(m_users->Login("olga", doctored));
    EXPECT_EQ(Current(), "<nobody>");
    // A refused login leaves the stored value as it was.
    EXPECT_EQ(Scalar("SELECT Password FROM TInfo_User WHERE Name = 'olga'"), doctored);
    EXPECT_TRUE(m_users->Login("adam", "Adam-Pass-1"));
}

TEST_F(UserMgrTest, OnlyThoseWhoMayManageAUserChangeIt)
{
    EXPECT_EQ(m_users->RegisterUser("early", "x", tagUserData::Admin), nullptr) << "nobody is logged in";
    Staff();
    EXPECT_EQ(m_users->RegisterSuperAdmin("second", "x"), nullptr);
    EXPECT_EQ(m_users->RegisterUser("zeus", "x", tagUserData::SuperAdmin), nullptr);
    EXPECT_EQ(m_users->RegisterUser("adam", "x", tagUserData::Operator), nullptr) << "name taken";
    // Only the super user can add another administrator. The list is now root, adam, olga, anna,
    // otto, which the positions at the end build on.
    ASSERT_NE(m_users->RegisterUser("anna", "Anna-Pass-1", tagUserData::Admin), nullptr);
    ASSERT_NE(m_users->RegisterUser("otto", "Otto-Pass-1", tagUserData::Operator), nullptr);
    EXPECT_FALSE(m_users->UnregisterUser("root")) << "himself";

    // Login switches straight from root to adam without a logout. From here on an administrator is
    // asking, and he may manage operators but no other administrator.
    ASSERT_TRUE(m_users->Login("adam", "Adam-Pass-1"));
    EXPECT_EQ(m_users->RegisterUser("alex", "x", tagUserData::Admin), nullptr);
    EXPECT_NE(m_users->RegisterUser("oleg", "Oleg-Pass-1", tagUserData::Operator), nullptr);
    EXPECT_EQ(User("otto")->SetAssignedPermises({{P::Preview, {}}}), 0);
    EXPECT_TRUE(User("otto")->SetPassword("Otto-Pass-2"));
    // The name is the key for lookups, so the following lines have to ask for "otto2".
    EXPECT_TRUE(User("otto")->SetName("otto2"));
    EXPECT_FALSE(User("otto2")->SetUserLevel(tagUserData::Admin));
    EXPECT_EQ(User("adam")->SetAssignedPermises({{P::DeviceManagement, {}}}), -1) << "his own rights";
    EXPECT_FALSE(User("adam")->SetUserLevel(tagUserData::Operator));
    EXPECT_FALSE(User("anna")->SetPassword("Taken-Over-1"));
    EXPECT_FALSE(m_users->UnregisterUser("anna"));
    // His own password is the one thing he may change about himself here; his rights and his level
    // were refused above.
    EXPECT_TRUE(User("adam")->SetPassword("Adam-Pass-2"));

    ASSERT_TRUE(m_users->Login("olga", "Olga-Pass-1"));
    EXPECT_EQ(m_users->RegisterUser("opal", "x", tagUserData::Operator), nullptr);
    EXPECT_FALSE(m_users->UnregisterUser("oleg"));
    EXPECT_FALSE(User("oleg")->SetPassword("Taken-Over-1"));
    // An operator may not change rights at all, not even her own.
    EXPECT_EQ(User("olga")->SetAssignedPermises({{P::Preview, {}}}), -1);
    // The old password still matching proves that the refused SetPassword changed nothing, beyond
    // returning false.
    EXPECT_TRUE(User("oleg")->CheckPassword("Oleg-Pass-1"));

    // Removing a user before the current one keeps the same person current.
    ASSERT_TRUE(m_users->Login("anna", "Anna-Pass-1"));
    EXPECT_FALSE(m_users->UnregisterUser("anna"));
    EXPECT_FALSE(m_users->UnregisterUser("ghost"));
    // Olga stands before anna in the list, so anna moves from index 3 to 2. If the current user
    // were remembered by position alone, it would now be the wrong person.
    EXPECT_TRUE(m_users->UnregisterUser("olga"));
    EXPECT_EQ(Current(), "anna");
    EXPECT_EQ(User("olga"), nullptr);
    std::vector<CUser*> all;
    m_users->GetAllUsers(all);
    // Root, adam, anna, otto2 and oleg remain.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[2]->GetName(), "anna");
    m_users->UninitUserMgr();
    m_users->InitUserMgr();
    // After a reload, both the removal and otto's new name have to come from the database.
    EXPECT_EQ(User("olga"), nullptr);
    EXPECT_NE(User("otto2"), nullptr);
}

TEST_F(UserMgrTest, TheRememberedUserLogsInOnlyWithAutomaticLogin)
{
    // LoginRememberedUser depends on the automatic login setting, so the settings are loaded
    // before it is called.
    CSystemCfgMgr::Instance()->InitSystemMgr();
    CSystemCfg* settings = CSystemCfgMgr::Instance()->GetSystemCfg();
    CPasswordStorageMgr* remembered = CSingleton<CPasswordStorageMgr>::Instance();
    EXPECT_FALSE(m_users->LoginRememberedUser()) << "no users";
    Staff();
    ASSERT_TRUE(m_users->Login("adam", "Adam-Pass-1"));
    // Root comes first in the list and would win if both logins fell in the same second, so his is
    // moved back to make adam clearly the latest.
    Exec("UPDATE TInfo_User SET LastLoginTime = '2001-01-01 00:00:00' WHERE Name = 'root'");
    m_users->UninitUserMgr();
    m_users->InitUserMgr();

    settings->SetIsAutoLogin(false);
    EXPECT_FALSE(m_users->LoginRememberedUser());
    EXPECT_EQ(Current(), "<nobody>");
    settings->SetIsAutoLogin(true);
    ASSERT_TRUE(m_users->LoginRememberedUser());
    EXPECT_EQ(Current(), "adam") << "the last to log in";
    // One login with the password and one automatic: the automatic one is counted like any other.
    EXPECT_EQ(User("adam")->GetUserData().LoginTimes, 2u);

    // A name in the password storage goes before the last login: adam logged in last, yet olga
    // becomes current.
    remembered->SetUserAndPassword("olga", "");
    EXPECT_TRUE(m_users->LoginRememberedUser());
    EXPECT_EQ(Current(), "olga");
    // The storage is shared by the whole process, so the name is cleared to keep it out of later
    // tests.
    remembered->SetUserAndPassword("", "");
    CSystemCfgMgr::Instance()->UninitSystemMgr();
}

TEST_F(UserMgrTest, AStoredListNotStartingWithTheSuperUserFailsTheStart)
{
    // SetUp has already initialised the manager on an empty table, which is accepted. The second
    // start finds a list whose first user is not a super user.
    Exec("INSERT INTO TInfo_User (Name, Password, Type, LoginTimes, LastLoginTime) "
         "VALUES ('olga', 'x', 2, 0, '1970-01-01 00:00:00')");
    // Caught by hand because the content of the error is checked as well as its type. ADD_FAILURE
    // is reached only if InitUserMgr returns normally.
    try {
        m_users->InitUserMgr();
        ADD_FAILURE() << "loaded";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 4);
        EXPECT_NE(error.GetMessage().find("enumLevel == USER_DATA::SuperAdmin"), std::string::npos);
    }
}

TEST_F(UserMgrTest, ChecksOnAWorkerThreadWhileUsersChange)
{
    Staff();
    Cameras();
    // Olga holds this right through a row and root through his level. Whichever of the two is
    // current, the worker's check should pass at every moment.
    ASSERT_EQ(User("olga")->SetAssignedPermises({{P::VoiceBroadcast, {m_device->m_struDevice.LSH}}}), 0);
    ASSERT_TRUE(m_users->Login("olga", "Olga-Pass-1"));
    // Copied before the thread starts, so that the worker shares only the manager and the two
    // atomics with this thread.
    const unsigned int device = m_device->m_struDevice.LSH;
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::thread worker([&] {
        while (!stop)
            if (!m_users->VerifyCurUserPermis(P::VoiceBroadcast, device))
                ++refused;
    });
    // Growing and shrinking the list moves the users in memory; whoever is
    // current holds the right.
    for (int i = 0; i < 3; ++i) {
        // Olga may not register users, so root takes over while the list grows from 3 to 11 users
        // and shrinks back.
        m_users->Login("root", "Root-Pass-1");
        for (int n = 0; n < 8; ++n)
            m_users->RegisterUser("temp" + std::to_string(n), "t", tagUserData::Operator);
        for (int n = 0; n < 8; ++n)
            m_users->UnregisterUser("temp" + std::to_string(n));
        m_users->Login("olga", "Olga-Pass-1");
    }
    // Must come before join, or the worker would never leave its loop. No ASSERT belongs between
    // starting and joining the thread: its early return would destroy a running std::thread, which
    // ends the process.
    stop = true;
    worker.join();
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(m_users->VerifyCurUserPermis(P::VoiceBroadcast, device));
}

TEST_F(UserMgrTest, AnAdministratorGrantsOnlyRightsHeHoldsAndRefusalsSayNoPrivilege)
{
    Staff();
    Cameras();
    // Root hands these out while still logged in. Adam and olga get different cameras, so the test
    // can tell a right he holds from one she already had.
    ASSERT_EQ(User("adam")->SetAssignedPermises({{P::Preview, {m_cam1}}}), 0);
    ASSERT_EQ(User("olga")->SetAssignedPermises({{P::Preview, {m_cam2}}}), 0);

    ASSERT_TRUE(m_users->Login("adam", "Adam-Pass-1"));
    // Good only while the user list stays as it is. Registering oleg below may move the users, and
    // the lines after it look names up again.
    CUser* olga = User("olga");
    // Adam does not hold Preview on m_cam2, but olga already does, so passing it along again does
    // not count as granting it.
    EXPECT_EQ(olga->SetAssignedPermises({{P::Preview, {m_cam2, m_cam1}}}), 0) << "hers kept, his granted";
    EXPECT_EQ(olga->GetLastErrorCode(), 0u);
    // One right he may not grant refuses the whole call. Had the list been applied in part, olga
    // would have lost m_cam2, which it leaves out.
    EXPECT_EQ(olga->SetAssignedPermises({{P::Preview, {m_cam1}}, {P::SendEmail, {}}}), -1) << "e-mail is not his";
    EXPECT_EQ(olga->GetLastErrorCode(), CUserMgr::NoPrivilegeError());
    EXPECT_TRUE(olga->VerifyPermis(P::Preview, m_cam2)) << "a refusal changes nothing";

    EXPECT_FALSE(User("root")->SetPassword("Taken-Over-1"));
    // A refusal on a user is recorded in that user, while registering and removing record theirs
    // in the manager.
    EXPECT_EQ(User("root")->GetLastErrorCode(), CUserMgr::NoPrivilegeError());
    EXPECT_EQ(m_users->RegisterUser("alex", "x", tagUserData::Admin), nullptr);
    EXPECT_EQ(m_users->GetLastErrorCode(), CUserMgr::NoPrivilegeError());
    EXPECT_NE(m_users->RegisterUser("oleg", "Oleg-Pass-1", tagUserData::Operator), nullptr);
    // A successful call sets the code back to 0, so the earlier refusal does not linger.
    EXPECT_EQ(m_users->GetLastErrorCode(), 0u);
    ASSERT_TRUE(m_users->Login("olga", "Olga-Pass-1"));
    EXPECT_FALSE(m_users->UnregisterUser("oleg"));
    EXPECT_EQ(m_users->GetLastErrorCode(), CUserMgr::NoPrivilegeError());
    EXPECT_NE(User("oleg"), nullptr);
}

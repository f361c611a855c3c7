// The user list by the level of who is logged in, and the registry of the
// shared models.
#include "UiTestSupport.h"
#include "DBTestSupport.h"

#include "AlarmEvent/CEventModel.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "MainView/DeviceBroadCastModel.h"
#include "Playback/CPlaybackGroupModel.h"
#include "Public/CModelManager.h"
#include "Public/CPasswordHash.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Table/EmapModel.h"
#include "Public/Table/NVRModel.h"
#include "Public/Table/UserModel.h"
#include "SMSMgr/SMSModel.h"

#include <string>
#include <thread>
#include <vector>

using namespace ZelvioTest;
using Zelvio::tagUserData;

namespace {

// The super user S, then administrators A1 and A2 and operator O1.
class UserModelTest : public UiDBTest {
protected:
    // The order of registration is the order in which the tests expect the rows. A failed
    // assertion here skips the test body, but TearDown() still runs.
    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::CPasswordHash::SetLimits(0, 0);
        Users()->InitUserMgr();
        ASSERT_NE(Users()->RegisterSuperAdmin("S", "Super-Pass-1"), nullptr);
        ASSERT_NE(Users()->RegisterUser("A1", "Admin-Pass-1", tagUserData::Admin), nullptr);
        ASSERT_NE(Users()->RegisterUser("A2", "Admin-Pass-2", tagUserData::Admin), nullptr);
        ASSERT_NE(Users()->RegisterUser("O1", "Oper-Pass-1", tagUserData::Operator), nullptr);
    }
    void TearDown() override
    {
        Users()->UninitUserMgr();
        // The limits are set through a static call and not on an object of this fixture, so they
        // are put back before the next test.
        Zelvio::CPasswordHash::ResetLimits();
        UiDBTest::TearDown();
    }
    static Zelvio::CUserMgr* Users() { return Zelvio::CUserMgr::Instance(); }
    // Restarting the user manager ends the previous login, while the registered users remain and
    // can log in again. A failed assertion leaves only this helper, and the calling test goes on.
    void LogInAs(const char* name, const char* password)
    {
        Users()->UninitUserMgr();
        Users()->InitUserMgr();
        ASSERT_TRUE(Users()->Login(name, password));
    }
    // Joins number, name and level with spaces. The row for all users has no level, so trimming
    // turns "0 All User " into "0 All User".
    static std::vector<std::string> Rows(const UserModel& model)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows.push_back((model.index(row, 0).data().toString() + " " + model.index(row, 1).data().toString()
                            + " " + model.index(row, 2).data().toString())
                               .trimmed()
                               .toStdString());
        return rows;
    }
};

}  // namespace

// Goes down through the levels: the super user sees everybody, an administrator himself and the
// operators, an operator only himself. The first two also get row 0, which stands for all users.
TEST_F(UserModelTest, ListsWhatTheLoggedInLevelMaySee)
{
    LogInAs("S", "Super-Pass-1");
    UserModel model;
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("User Name"));
    EXPECT_EQ(Rows(model), (std::vector<std::string>{"0 All User", "1 S Super User", "2 A1 Administrator",
                                                     "3 A2 Administrator", "4 O1 Operator"}));
    // Row 0 is no real user, so its key is -1.
    EXPECT_EQ(model.index(0, 1).data(UserModel::kKeyRole).toInt(), -1);
    Zelvio::CUser* added = Users()->RegisterUser("O2", "Oper-Pass-2", tagUserData::Operator);
    ASSERT_NE(added, nullptr);
    model.AddUser(added);
    // A user added to the model goes to the end and takes the next number, 5, without a reload.
    EXPECT_EQ(Rows(model).back(), "5 O2 Operator");
    // Removing leaves the numbers; the next reload renumbers.
    model.RemoveUser(2);
    EXPECT_EQ(Rows(model)[2], "3 A2 Administrator");
    // RemoveUser() took A1 out of the model only. He is still registered, so the reload brings him
    // back as number 2.
    model.Reload();
    EXPECT_EQ(Rows(model)[2], "2 A1 Administrator");

    LogInAs("A1", "Admin-Pass-1");
    model.Reload();
    EXPECT_EQ(Rows(model), (std::vector<std::string>{"0 All User", "1 A1 Administrator", "2 O1 Operator",
                                                     "3 O2 Operator"}));
    // Another administrator is not listed: modifying him changes nothing.
    const std::vector<std::string> shown = Rows(model);
    model.ModifyUser(Users()->FindUserByName("A2"));
    EXPECT_EQ(Rows(model), shown);
    // Looked up after the login, which restarted the user manager. The rename shows in the row
    // once ModifyUser() is called, and the row keeps its place and number.
    Zelvio::CUser* o1 = Users()->FindUserByName("O1");
    ASSERT_TRUE(o1->SetName("O1x"));
    model.ModifyUser(o1);
    EXPECT_EQ(Rows(model)[2], "2 O1x Operator");

    LogInAs("O2", "Oper-Pass-2");
    model.Reload();
    // Without the row for all users the list still starts at number 1.
    EXPECT_EQ(Rows(model), std::vector<std::string>{"1 O2 Operator"});

    // Nobody logged in: nobody listed.
    Users()->UninitUserMgr();
    Users()->InitUserMgr();
    model.Reload();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(UserModelTest, TheRegistryAnswersEachModelByItsNumber)
{
    // A registry of its own, so that clearing it leaves the shared instance alone.
    CModelManager registry;
    const std::vector<std::pair<int, const QMetaObject*>> models = {
        {0, &DeviceModel::staticMetaObject},         {1, &CGroupModel::staticMetaObject},
        {2, &CMainviewGroupModel::staticMetaObject}, {3, &EmapModel::staticMetaObject},
        {5, &UserModel::staticMetaObject},           {7, &NVRModel::staticMetaObject},
        {8, &SMSModel::staticMetaObject},            {9, &CEventModel::staticMetaObject},
        {11, &CPlaybackGroupModel::staticMetaObject},
    };
    for (const auto& [number, type] : models) {
        QAbstractItemModel* model = registry.GetModel(number);
        ASSERT_NE(model, nullptr) << number;
        // Compares the exact class: a CMainviewGroupModel under number 1 would fail, although it
        // is also a CGroupModel.
        EXPECT_EQ(model->metaObject(), type) << number;
    }
    // The gaps between the known numbers and the values just outside them answer null. Number 6
    // stays empty until a model is added below.
    for (int number : {4, 6, 10, -1, 12})
        EXPECT_EQ(registry.GetModel(number), nullptr) << number;

    // The broadcast widget's model: the first one registered stays.
    auto* broadcast = new DeviceBroadCastModel;
    registry.AddModel(6, broadcast);
    // Lives on the stack, so the registry must not keep it in place of the first one.
    DeviceBroadCastModel other;
    registry.AddModel(6, &other);
    EXPECT_EQ(registry.GetModel(6), broadcast);

    registry.Clear();
    // After Clear() the built-in numbers answer null as well; asking for one does not create its
    // model again.
    for (int number = -1; number <= 12; ++number)
        EXPECT_EQ(registry.GetModel(number), nullptr) << number;
    // Clearing an already empty registry has to be harmless.
    registry.Clear();
}

TEST_F(UserModelTest, EventsOfThePresenterLandInTheEventModel)
{
    Presenter presenter;
    CEventModel events;
    presenter.presenter.ShowInfoAtRightBottomANDAddEvent(QStringLiteral("Disk full"), nullptr, true);
    // The second event comes from another thread, and join() makes sure that call has returned
    // before the check. The first was added before the thread started, so the order of the two is
    // fixed.
    std::thread([&] {
        presenter.presenter.ShowInfoAtRightBottomANDAddEvent(QStringLiteral("From a worker"), nullptr, false);
    }).join();
    // The rows may arrive only once the event loop runs, so the test waits for both before reading
    // them.
    ASSERT_TRUE(WaitForUi([&] { return events.rowCount() == 2; }));
    // Newest on top, in the order they were added.
    EXPECT_EQ(events.index(0, 1).data().toString(), QStringLiteral("From a worker"));
    EXPECT_EQ(events.index(1, 1).data().toString(), QStringLiteral("Disk full"));
}

// The page table, the registry and the factory, and opening pages by type.
#include "UiTestSupport.h"

#include "ClientConfig/ClientRestoreMgr.h"
#include "ElectronicMap/CElectronicMap.h"
#include "Frame/CBaseFrame.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "Public/CModelManager.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZelvioTest;
using Type = qZelvio::struFrameTypeData;

namespace {

// A page frame as the registry sees it: it shows pages by type.
class FakePageFrame : public QWidget {
    Q_OBJECT
public:
    std::vector<int> shown;
    std::vector<int> options;
public slots:
    void ShowPageByType(int type) { shown.push_back(type); }
    void OnOpenSystem(int index) { options.push_back(index); }
};

class PageRegistryTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The main view pages come with the live view's container.
        CMainViewContainer::Teardown();
        Registry()->Clear();
        Layout()->Clear();
        // Pages made here fill the model registry; empty it while the
        // business modules it listens to still live.
        if (CModelManager::Exists())
            Zelvio::CSingleton<CModelManager>::Instance()->Clear();
    }
    static CViewStoregeManager* Registry() { return Zelvio::CSingleton<CViewStoregeManager>::Instance(); }
    static ClientRestoreMgr* Layout() { return ClientRestoreMgr::Instance(); }
    // A window with its frame and pages, recorded as the frames do.
    FakePageFrame* Window(int id, std::initializer_list<int> types)
    {
        auto* frame = new FakePageFrame;
        m_frames.emplace_back(frame);
        Layout()->RecordWnd(id, frame, frame);
        int index = 0;
        for (int type : types)
            Layout()->InsertValue(id, index++, CBaseFrame::FrameType(type));
        // Kept by the test, not by the record.
        frame->setParent(&m_owner);
        return frame;
    }

    QWidget m_owner;
    std::vector<FakePageFrame*> m_frames;
};

}  // namespace

TEST_F(PageRegistryTest, TableGivesNamesAndIconsOfEveryPageType)
{
    struct Row {
        int type;
        const char* tabName;
        const char* tabIcon;
        const char* icon;
    };
    const Row rows[] = {
        {1, "Control Panel", ":images/Tab/ico_Control-Panel.png", "Control-Panel.png"},
        {2, "Main View", ":images/Tab/ico_Main-View.png", "Main-View.png"},
        {16, "Main View(2)", ":images/Tab/ico_Main-View.png", "Main-View.png"},
        {18, "Main View(4)", ":images/Tab/ico_Main-View.png", "Main-View.png"},
        {5, "Playback", ":images/Tab/PlayBackTab.png", "PlayBack.png"},
        {9, "Device Management", ":images/Tab/ico_DVR-Management.png", "DVR-Management.png"},
        {14, "System Option", ":images/Tab/ico_System-Option.png", "System-Option.png"},
        {15, "Alarm Event", ":images/Tab/ico_AlarmEvent.png", "AlarmEvent.png"},
        // Not in the panel's table, yet named: a restored or shown tab has a title.
        {10, "NVR Management", ":images/Tab/ico_DVR-Management.png", "DVR-Management.png"},
        {11, "Stream Media Server", ":images/Tab/ico_DVR-Management.png", "DVR-Management.png"},
        // Types without a row.
        {12, "", "", ""},
        {-1, "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(CViewStoregeManager::GetTabNameByType(row.type), QString(row.tabName));
        EXPECT_EQ(CViewStoregeManager::GetTabIconByType(row.type), QString(row.tabIcon));
        EXPECT_EQ(CViewStoregeManager::GetItemIconByType(row.type), QString(row.icon));
    }
    EXPECT_EQ(CViewStoregeManager::GetItemHoverIconByType(1), QString());
    EXPECT_EQ(CViewStoregeManager::GetItemHoverIconByType(15), QString(26, ' '));
    EXPECT_EQ(CViewStoregeManager::GetItemHoverIconByType(5), QString("PlayBackHover.png"));

    const FieldInfo* table = CViewStoregeManager::GetFieldInfos(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CViewStoregeManager::GetFieldInfos(1), nullptr);
    EXPECT_EQ(table[9].qstrLabel, QString("Local\nLog Search"));
    EXPECT_EQ(table[15].iType, -1);
    EXPECT_TRUE(table[15].qstrTabName.isEmpty());
}

TEST_F(PageRegistryTest, PagesAreMadeOnceFoundAgainAndLeaveWhenDestroyed)
{
    CBaseFrame* map = Registry()->CreatViewByType(Type::EmapView);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetType(), Type::EmapView);
    // The map page itself, its form's frame named as the form.
    EXPECT_NE(qobject_cast<CElectronicMap*>(map), nullptr);
    EXPECT_EQ(map->objectName(), QString("CElectronicMapClass"));
    EXPECT_FALSE(map->GetVisible());
    EXPECT_EQ(Registry()->CreatViewByType(Type::EmapView), map);
    EXPECT_EQ(Registry()->GetViewByType(Type::EmapView), map);

    Registry()->StoreView(map);
    EXPECT_EQ(Registry()->RegisteredCount(), 1);

    // Types without a page, and the options row.
    EXPECT_EQ(Registry()->CreatViewByType(Type::SystemOption), nullptr);
    EXPECT_EQ(Registry()->CreatViewByType(12), nullptr);
    EXPECT_EQ(Registry()->CreatViewByType(99), nullptr);
    Registry()->InitAView(13);
    Registry()->InitAView(15);
    EXPECT_EQ(Registry()->RegisteredCount(), 1);

    delete map;
    EXPECT_EQ(Registry()->GetViewByType(Type::EmapView), nullptr);
    CBaseFrame* again = Registry()->CreatViewByType(Type::EmapView);
    EXPECT_NE(again, nullptr);

    // Pages made on request only: NVRs and stream-media servers.
    EXPECT_STREQ(Registry()->CreatViewByType(Type::NVRManagement)->metaObject()->className(), "CNVRManage");
    EXPECT_STREQ(Registry()->CreatViewByType(Type::SMSManagement)->metaObject()->className(), "CSMSManage");
}

TEST_F(PageRegistryTest, StartUpMakesThePagesOfTheTableAndClearDeletesThem)
{
    Registry()->InitViews();
    EXPECT_EQ(Registry()->RegisteredCount(), 11);
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 15})
        EXPECT_NE(Registry()->GetViewByType(type), nullptr) << type;
    // The live view's other pages, and the server pages, come when opened.
    for (int type : {10, 16, 17, 18})
        EXPECT_EQ(Registry()->GetViewByType(type), nullptr) << type;
    CBaseFrame* second = Registry()->CreatViewByType(16);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetType(), 16);
    EXPECT_EQ(Registry()->RegisteredCount(), 12);
    QPointer<CBaseFrame> control = Registry()->GetViewByType(1);
    Registry()->Clear();
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(Registry()->RegisteredCount(), 0);
}

TEST_F(PageRegistryTest, ShowViewOpensThePageInTheWindowThatHoldsIt)
{
    FakePageFrame* main = Window(0, {Type::ControlPanel});
    FakePageFrame* torn = Window(2, {Type::EventSearch, Type::EmapView});

    Registry()->ShowView(Type::EmapView);
    EXPECT_EQ(torn->shown, std::vector<int>{Type::EmapView});
    EXPECT_EQ(Layout()->GetCurrentValue(2), Type::EmapView);
    EXPECT_TRUE(main->shown.empty());
    EXPECT_EQ(Layout()->GetCurrentValue(0), Type::ControlPanel);
    EXPECT_NE(Registry()->GetViewByType(Type::EmapView), nullptr);

    // A type no window holds goes to the main window.
    Registry()->ShowView(Type::DeviceManagement);
    EXPECT_EQ(main->shown, std::vector<int>{Type::DeviceManagement});
    EXPECT_EQ(Layout()->GetCurrentValue(0), Type::DeviceManagement);

    Registry()->ShowSystemOptionWidget(3);
    EXPECT_EQ(main->options, std::vector<int>{3});
}

TEST_F(PageRegistryTest, RealMainViewIsTheFirstInTheMainWindowElseTheFirstUnused)
{
    struct Case {
        std::initializer_list<int> window0;
        std::initializer_list<int> window1;
        int expected;
    };
    const Case cases[] = {
        {{2, 16}, {17}, 2},
        {{16}, {2}, 16},
        {{1}, {2, 16, 17, 18}, 2},
        {{1}, {2, 16}, 17},
        {{}, {}, 2},
    };
    for (const Case& c : cases) {
        Window(0, c.window0);
        Window(1, c.window1);
        EXPECT_EQ(Registry()->GetRealMainViewType(), c.expected);
        Layout()->RemoveWnd(0);
        Layout()->RemoveWnd(1);
    }
}

#include "PageRegistryTest.moc"

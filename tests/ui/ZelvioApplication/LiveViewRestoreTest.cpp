// The live view saved at exit and brought back at the next start: the client
// runs twice in process on one application directory.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "MainWindow/CMainWindow.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "ZelvioApplication/CZelvioApplication.h"
#include "ZelvioApplication/ZelvioMain.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfg.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CPasswordHash.h"
#include "Public/CSingleton.h"

#include <corlink/CorlinkSim.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

using namespace ZelvioTest;
using Split = CInterfaceSplitManager::SplitType;

namespace {

Zelvio::CHandle<Zelvio::CGroup> GroupNamed(const std::string& name)
{
    return Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup(name);
}

Zelvio::CHandle<Zelvio::CStream> CameraOf(const std::string& group, size_t index)
{
    std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
    GroupNamed(group)->GetAllStreams(cameras);
    return index < cameras.size() ? cameras[index] : Zelvio::CHandle<Zelvio::CStream>();
}

unsigned int KeyOf(const Zelvio::CHandle<Zelvio::CStream>& camera)
{
    return camera.Empty() ? unsigned(-1) : camera->GetStreamData().LSH;
}

// What one window of a page shows.
struct Shown {
    unsigned int camera = unsigned(-1);
    bool previewing = false;
    bool cycling = false;
    int cycleGroup = -1;
    int cycleTime = 0;
};

Shown At(CMainViewMulit* page, int index)
{
    Shown shown;
    CPreviewPlayWnd* window = page->GetHeldPlayWnds()[index];
    shown.previewing = window->IsPreviewing();
    shown.camera = shown.previewing ? KeyOf(window->GetHStream()) : unsigned(-1);
    shown.cycling = window->IsSingalCyclePreview();
    shown.cycleGroup = window->GetCycleGroupLsh();
    shown.cycleTime = shown.cycling ? window->GetCycleTime() : 0;
    return shown;
}

// The business layer as shipped with, on the first start, the demo's lobby
// recorder stored and its cameras in the groups "Lobby" (the first four),
// "Pair" (two more), "Spare" (one more) and "Round" (all eight, more than a
// 2x2 page shows); the resume setting is the test's.
class RestoreBusiness : public SuperUserBusiness {
public:
    bool resumePreview = true;

    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg()->SetIsResumePreview(resumePreview);
        if (!NoGroupsYet())
            return;
        const auto lobby = StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 8);
        const auto fill = [&](const std::string& name, size_t first, size_t count) {
            StoreGroup(name, {lobby.begin() + long(std::min(first, lobby.size())),
                              lobby.begin() + long(std::min(first + count, lobby.size()))});
        };
        fill("Lobby", 0, 4);
        fill("Pair", 4, 2);
        fill("Spare", 6, 1);
        fill("Round", 0, 8);
    }
};

// One client run: setUp is called once the main window shows, then check on
// every pass until it answers true (or 40 s pass); then the client quits.
class RestoreRun {
public:
    std::function<void(CMainWindow&, CMainViewContainer&)> setUp;
    std::function<bool(CMainWindow&, CMainViewContainer&, bool late)> check;
    bool finished = false;
};

class LiveViewRestoreTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "native video windows need the X screen";
        ClientRunTest::SetUp();
    }

    int Run(RestoreRun& run) { return Run(run, m_business); }
    int Run(RestoreRun& run, CModuleShellBusiness& business)
    {
        enum Stage { Waiting, Checking, Done };
        Stage stage = Waiting;
        QElapsedTimer clock;
        const int result = RunClient(business, 20, [&]() {
            CMainWindow* window = ShownMainWindow();
            CMainViewContainer* container = CMainViewContainer::Get();
            if (!window || !container || stage == Done)
                return;
            if (stage == Waiting) {
                window->showMaximized();
                if (run.setUp)
                    run.setUp(*window, *container);
                clock.start();
                stage = Checking;
                return;
            }
            const bool late = clock.elapsed() > 40000;
            if (!run.check(*window, *container, late) && !late)
                return;
            run.finished = !late;
            stage = Done;
            window->close();
        });
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        return result;
    }

    std::string Db() const { return m_dir.File("ZorIvo.db"); }

    RestoreBusiness m_business;
    int m_waits = 0;
};

// The demo world as a user leaves it after the device page: the warehouse
// encoder's first camera in the group "Warehouse" (the first group, which
// every showing of the main view starts) and the lobby recorder's eight
// cameras in the group "Lobby DVR"; the stored devices log in in the
// background at every start, as shipped.
class DemoBusiness : public SuperUserBusiness {
public:
    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        if (!NoGroupsYet())
            return;
        StoreGroup("Warehouse", StoreRecorder("Warehouse encoder", "127.0.0.3", 8000, 1));
        StoreGroup("Lobby DVR", StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 8));
    }
};

// What the page's windows of the layout preview: window index to camera key.
std::map<int, unsigned int> Previews(CMainViewMulit* page)
{
    std::map<int, unsigned int> shown;
    const int count = CInterfaceSplitManager::GetWndCountByType(page->GetLayoutType());
    for (int i = 0; i < count && i < page->GetHeldPlayWnds().size(); ++i) {
        if (At(page, i).previewing)
            shown[i] = At(page, i).camera;
    }
    return shown;
}

// Whether every window of the list has shown pictures.
bool Playing(CMainViewMulit* page, const std::map<int, unsigned int>& windows)
{
    for (const auto& entry : windows) {
        if (page->GetHeldPlayWnds()[entry.first]->GetPreviewFrame()->PresentedCount() == 0)
            return false;
    }
    return true;
}

// Opens the pages of types 2 and 16, stops what their opening started and
// lays them out in 2x2 and 3x3.
void OpenTwoPages(CMainViewContainer& container)
{
    CViewStoregeManager* pages = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    pages->ShowView(2);
    pages->ShowView(16);
    for (int type : {2, 16}) {
        CMainViewMulit* page = container.GetMainView(type);
        page->StopAllPreview();
        page->StopCyclePreview();
    }
    container.GetMainView(2)->SetLayoutType(CInterfaceSplitManager::SPLIT_2X2_4);
    container.GetMainView(16)->SetLayoutType(CInterfaceSplitManager::SPLIT_3X3_9);
}

}  // namespace

TEST_F(LiveViewRestoreTest, PreviewsAndALoneCycleComeBackWhereTheyWere)
{
    m_business.resumePreview = true;
    unsigned int front = 0, hall = 0, gone = 0, spare = 0, pair = 0;
    RestoreRun first;
    first.setUp = [&](CMainWindow&, CMainViewContainer& container) {
        OpenTwoPages(container);
        CMainViewMulit* page0 = container.GetMainView(2);
        CMainViewMulit* page1 = container.GetMainView(16);
        page0->UiStartStreamPreview(CameraOf("Lobby", 0), page0->GetHeldPlayWnds()[1]);
        page0->UiStartStreamPreview(CameraOf("Lobby", 2), page0->GetHeldPlayWnds()[3]);
        page1->UiStartStreamPreview(CameraOf("Lobby", 1), page1->GetHeldPlayWnds()[2]);
        page1->GetHeldPlayWnds()[0]->StartGroupCyclePreview(GroupNamed("Pair"), 20);
        front = KeyOf(CameraOf("Lobby", 0));
        hall = KeyOf(CameraOf("Lobby", 1));
        gone = KeyOf(CameraOf("Lobby", 2));
        spare = KeyOf(CameraOf("Spare", 0));
        pair = GroupNamed("Pair")->GetGroupData().LSH;
    };
    first.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        CMainViewMulit* page0 = container.GetMainView(2);
        CMainViewMulit* page1 = container.GetMainView(16);
        return At(page0, 1).previewing && At(page0, 3).previewing && At(page1, 2).previewing
               && At(page1, 0).previewing;
    };
    ASSERT_EQ(Run(first), 0);
    ASSERT_TRUE(first.finished) << "the first run's previews never ran";
    EXPECT_EQ(ScalarSQL(Db(), "SELECT group_concat(StreamLSH || '@' || Param1, ' ') FROM TState_Stream"),
              std::to_string(front) + "@1 " + std::to_string(gone) + "@3 " + std::to_string(hall) + "@1002");
    EXPECT_EQ(ScalarSQL(Db(), "SELECT GroupLSH || ':' || Param2 FROM TState_Group"),
              std::to_string(pair) + ":20,1000");

    // Meanwhile a camera goes, and the record names a window page 1 no
    // longer has.
    ASSERT_EQ(ExecSQL(Db(), "DELETE FROM TInfo_Stream WHERE LSH = " + std::to_string(gone) + ";"
                            "INSERT INTO TState_Stream (StreamLSH, Param1, ModuleNo) VALUES ("
                                + std::to_string(spare) + ", 1040, 1);"),
              "");

    std::map<int, Shown> restored;
    QString layout0, layout1;
    RestoreRun second;
    second.check = [&](CMainWindow&, CMainViewContainer& container, bool late) {
        CMainViewMulit* page0 = container.GetMainView(2);
        CMainViewMulit* page1 = container.GetMainView(16);
        if (!page0->IsOpened() || !page1->IsOpened())
            return false;
        restored.clear();
        for (int i = 0; i < page0->GetHeldPlayWnds().size(); ++i)
            restored[i] = At(page0, i);
        for (int i = 0; i < page1->GetHeldPlayWnds().size(); ++i)
            restored[1000 + i] = At(page1, i);
        layout0 = QString::fromStdString(CInterfaceSplitManager::GetTypeNameBySplitType(page0->GetLayoutType()));
        layout1 = QString::fromStdString(CInterfaceSplitManager::GetTypeNameBySplitType(page1->GetLayoutType()));
        if (!restored[1].previewing || !restored[1002].previewing || !restored[1000].previewing)
            return false;
        // The screenshot waits a while for the pictures themselves.
        const bool pictures = page0->GetHeldPlayWnds()[1]->GetPreviewFrame()->PresentedCount() > 0
                              && page1->GetHeldPlayWnds()[2]->GetPreviewFrame()->PresentedCount() > 0
                              && page1->GetHeldPlayWnds()[0]->GetPreviewFrame()->PresentedCount() > 0;
        if (!pictures && !late && ++m_waits < 500)
            return false;
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            Keep(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), QStringLiteral("lv-restored-positions.png"));
        return true;
    };
    ASSERT_EQ(Run(second), 0);
    ASSERT_TRUE(second.finished) << "the second run did not bring the previews back";
    EXPECT_EQ(layout0, "2x2-4");
    EXPECT_EQ(layout1, "3x3-9");
    EXPECT_EQ(restored[1].camera, front);
    EXPECT_EQ(restored[1002].camera, hall);
    EXPECT_TRUE(restored[1000].cycling);
    EXPECT_EQ(restored[1000].cycleGroup, int(pair));
    EXPECT_EQ(restored[1000].cycleTime, 20);
    EXPECT_FALSE(restored[3].previewing) << "its camera was deleted";
    for (const auto& [position, shown] : restored) {
        EXPECT_NE(shown.camera, spare) << "shown at " << position;
        if (position != 1 && position != 1002 && position != 1000) {
            EXPECT_FALSE(shown.previewing || shown.cycling) << position;
        }
    }
}

// Showing the first page at start still starts the first group there, as
// every showing of that page does; what was saved does not come back.
TEST_F(LiveViewRestoreTest, WithResumeOffOnlyTheLayoutsComeBackAndTheEntriesGo)
{
    m_business.resumePreview = false;
    RestoreRun first;
    first.setUp = [&](CMainWindow&, CMainViewContainer& container) {
        OpenTwoPages(container);
        CMainViewMulit* page1 = container.GetMainView(16);
        page1->UiStartStreamPreview(CameraOf("Lobby", 1), page1->GetHeldPlayWnds()[2]);
    };
    first.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        return At(container.GetMainView(16), 2).previewing;
    };
    ASSERT_EQ(Run(first), 0);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(ScalarSQL(Db(), "SELECT COUNT(*) FROM TState_Stream"), "1");

    QString layout1;
    bool page1Working = true;
    size_t listedOnPage1 = 99;
    RestoreRun second;
    second.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        CMainViewMulit* page1 = container.GetMainView(16);
        if (!page1->IsOpened())
            return false;
        layout1 = QString::fromStdString(CInterfaceSplitManager::GetTypeNameBySplitType(page1->GetLayoutType()));
        page1Working = page1->IsAnyWindowWorking();
        listedOnPage1 = 0;
        for (const auto& entry :
             Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState.GetStreamStates()) {
            if (entry.window >= 1000)
                ++listedOnPage1;
        }
        return true;
    };
    ASSERT_EQ(Run(second), 0);
    ASSERT_TRUE(second.finished);
    EXPECT_EQ(layout1, "3x3-9");
    EXPECT_FALSE(page1Working);
    EXPECT_EQ(listedOnPage1, 0u);
    EXPECT_EQ(ScalarSQL(Db(), "SELECT COUNT(*) FROM TState_Stream WHERE Param1 >= 1000"), "0");
    EXPECT_EQ(ScalarSQL(Db(), "SELECT Param2 FROM TState_Module WHERE ModuleNo = 1"), "0-2_1-4_2-0_3-0_");
}

// The cycle runs in 2x2: a page cycle over one window is saved as [time,
// position] and comes back as that window's own cycle.
TEST_F(LiveViewRestoreTest, QuittingDuringAPageCycleSavesTheCycleAndNoneOfItsPreviews)
{
    m_business.resumePreview = true;
    unsigned int round = 0;
    RestoreRun first;
    first.setUp = [&](CMainWindow&, CMainViewContainer& container) {
        CViewStoregeManager* pages = Zelvio::CSingleton<CViewStoregeManager>::Instance();
        pages->ShowView(2);
        CMainViewMulit* page0 = container.GetMainView(2);
        page0->StopAllPreview();
        page0->SetLayoutType(CInterfaceSplitManager::SPLIT_2X2_4);
        page0->StartGroupCyclePreview(GroupNamed("Round"), 20, true);
        round = GroupNamed("Round")->GetGroupData().LSH;
    };
    first.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        CMainViewMulit* page0 = container.GetMainView(2);
        return page0->IsMultiCyclePreview() && At(page0, 0).previewing;
    };
    ASSERT_EQ(Run(first), 0);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(ScalarSQL(Db(), "SELECT COUNT(*) FROM TState_Stream"), "0");
    EXPECT_EQ(ScalarSQL(Db(), "SELECT GroupLSH || ':' || Param2 FROM TState_Group"),
              std::to_string(round) + ":20,0,1,2,3");

    bool cycling = false;
    RestoreRun second;
    second.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        cycling = container.GetMainView(2)->IsMultiCyclePreview();
        return cycling;
    };
    ASSERT_EQ(Run(second), 0);
    EXPECT_TRUE(second.finished && cycling) << "the page cycle did not come back";
}

// The user's road: the lobby recorder's group played on the main view, File
// -> Exit, a new start. Its windows play again in the same layout, also when
// the recorder logs in seconds after the restore began; while the restored
// client runs, the saved rows stay, so a hard stop then loses nothing.
TEST_F(LiveViewRestoreTest, TheLobbyRecorderPlaysAgainAfterARealRestartAlsoWhenItLogsInLate)
{
    DemoBusiness business;
    std::map<int, unsigned int> atExit;
    QString layoutAtExit;
    RestoreRun first;
    // The first showing of the main view starts the first group.
    first.setUp = [&](CMainWindow&, CMainViewContainer&) { ShowFirstPage(); };
    bool lobbyStarted = false;
    first.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        CMainViewMulit* page = container.GetMainView(2);
        CMainviewGroupModel* groups = GroupModel();
        if (!page || !page->IsOpened() || !groups)
            return false;
        if (!lobbyStarted) {
            for (int row = 0; row < groups->rowCount(); ++row) {
                if (groups->index(row, 0).data().toString() == QLatin1String("Lobby DVR")) {
                    PlayFromFirstWindow(page, groups->index(row, 0));
                    lobbyStarted = true;
                }
            }
            return false;
        }
        atExit = Previews(page);
        layoutAtExit =
            QString::fromStdString(CInterfaceSplitManager::GetTypeNameBySplitType(page->GetLayoutType()));
        // Six of its eight channels are on line.
        return atExit.size() >= 6 && Playing(page, atExit);
    };
    ASSERT_EQ(Run(first, business), 0);
    ASSERT_TRUE(first.finished) << "the lobby group never played";
    ASSERT_EQ(layoutAtExit, "4x4-8");
    const std::string saved = ScalarSQL(Db(), "SELECT COUNT(*) FROM TState_Stream");
    ASSERT_EQ(saved, std::to_string(atExit.size()));

    for (const unsigned int latency : {0u, 2000u}) {
        SCOPED_TRACE("login latency " + std::to_string(latency) + " ms");
        ASSERT_TRUE(CorlinkSim_SetLoginLatency("dvr", latency));
        ASSERT_TRUE(CorlinkSim_SetLoginLatency("encoder", latency));
        std::map<int, unsigned int> restored;
        QString layout;
        std::string rowsWhileRunning;
        RestoreRun again;
        again.check = [&](CMainWindow&, CMainViewContainer& container, bool late) {
            CMainViewMulit* page = container.GetMainView(2);
            if (!page || !page->IsOpened())
                return false;
            restored = Previews(page);
            layout = QString::fromStdString(CInterfaceSplitManager::GetTypeNameBySplitType(page->GetLayoutType()));
            if (restored != atExit || !Playing(page, restored))
                return false;
            // Read beside the client's own connection only once the devices
            // are in: a read while their logins write their rows made those
            // writes find the database locked.
            const std::string rows = ScalarSQL(Db(), "SELECT COUNT(*) FROM TState_Stream");
            if (rows != "<error>")
                rowsWhileRunning = rows;
            if (latency > 0) {
                // The pictures themselves, a moment after the first frames.
                if (++m_waits < 25 && !late)
                    return false;
                Keep(XScreen(), QStringLiteral("lv-restored.png"));
            }
            return true;
        };
        const int result = Run(again, business);
        CorlinkSim_SetLoginLatency("dvr", 0);
        CorlinkSim_SetLoginLatency("encoder", 0);
        ASSERT_EQ(result, 0);
        EXPECT_TRUE(again.finished) << "the lobby group did not play again";
        EXPECT_EQ(layout, "4x4-8");
        EXPECT_EQ(restored, atExit);
        EXPECT_EQ(rowsWhileRunning, saved) << "the saved view went before the client ended";
    }
}

namespace {

// Every log file of the application directory, one after the other.
std::string LogText(const std::filesystem::path& dir)
{
    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "Log", error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

}  // namespace

// A damaged record of 100,000 rows, most naming windows or cameras taken
// before, cameras that are gone or windows the layout does not show: the
// start restores one camera per window, each once, and says what it skipped.
TEST_F(LiveViewRestoreTest, AHundredThousandSavedRowsStartOnePreviewPerWindow)
{
    m_business.resumePreview = true;
    unsigned int lobby[4] = {};
    RestoreRun first;
    first.setUp = [&](CMainWindow&, CMainViewContainer& container) {
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(2);
        CMainViewMulit* page = container.GetMainView(2);
        page->StopAllPreview();
        page->SetLayoutType(CInterfaceSplitManager::SPLIT_2X2_4);
        page->UiStartStreamPreview(CameraOf("Lobby", 0), page->GetHeldPlayWnds()[0]);
        // The lobby's fourth channel is off line: the fourth camera here
        // is the recorder's first IP camera.
        for (size_t i = 0; i < 3; ++i)
            lobby[i] = KeyOf(CameraOf("Lobby", i));
        lobby[3] = KeyOf(CameraOf("Pair", 0));
    };
    first.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        return At(container.GetMainView(2), 0).previewing;
    };
    ASSERT_EQ(Run(first), 0);
    ASSERT_TRUE(first.finished);
    ASSERT_EQ(ScalarSQL(Db(), "SELECT StreamLSH || '@' || Param1 FROM TState_Stream"),
              std::to_string(lobby[0]) + "@0");
    // Behind the saved row: the second camera for window 0 (taken), the third
    // for window 1, a camera that is gone for window 2, the fourth for
    // window 3, and the same for windows 4 to 7, which 2x2 does not show;
    // 25,000 times over.
    ASSERT_EQ(ExecSQL(Db(), "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
                            " INSERT INTO TState_Stream (StreamLSH, Param1, ModuleNo) SELECT CASE i % 4"
                            " WHEN 0 THEN " + std::to_string(lobby[1]) + " WHEN 1 THEN " + std::to_string(lobby[2])
                                + " WHEN 2 THEN 900000 + i ELSE " + std::to_string(lobby[3])
                                + " END, i % 8, 1 FROM n;"),
              "");
    // The second run's log alone.
    std::filesystem::remove_all(m_dir.Path() / "Log");

    std::map<int, Shown> restored;
    RestoreRun second;
    second.check = [&](CMainWindow&, CMainViewContainer& container, bool) {
        CMainViewMulit* page = container.GetMainView(2);
        if (!page->IsOpened())
            return false;
        for (int i = 0; i < 4; ++i)
            restored[i] = At(page, i);
        return restored[0].previewing && restored[1].previewing && restored[3].previewing;
    };
    ASSERT_EQ(Run(second), 0);
    EXPECT_TRUE(second.finished) << "the saved previews did not come back";
    EXPECT_EQ(restored[0].camera, lobby[0]);
    EXPECT_EQ(restored[1].camera, lobby[2]);
    EXPECT_FALSE(restored[2].previewing);
    EXPECT_EQ(restored[3].camera, lobby[3]);
    const std::string log = LogText(m_dir.Path());
    EXPECT_EQ(Count(log, "[ovk][UiStartStreamPreview]"), 3u);
    EXPECT_NE(log.find("[ovk][CMainViewContainer][RestorePreviewState]Skipped 99998 of 100001 saved previews: "
                       "37498 repeat a window or camera, 12500 name missing cameras, 50000 lie outside the saved layout"),
              std::string::npos);
    // The clean exit replaced the record by what ran.
    EXPECT_EQ(ScalarSQL(Db(), "SELECT COUNT(*) FROM TState_Stream"), "3");
}

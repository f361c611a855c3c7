// The client started in process on a fresh application directory, from the
// log service to the end of shut-down.
#include "AppTestSupport.h"
#include "MadeFile.h"
#include "StuckFifo.h"
#include "UiTestSupport.h"
#include "UrlCatcher.h"
#include "UserFiles.h"

#include "ClientConfig/ClientRestoreMgr.h"
#include "ControlPanel/CControlPanelFrame.h"
#include "Frame/CBaseDragFrame.h"
#include "Frame/CBaseFrame.h"
#include "Frame/CViewStoregeManager.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CGroupComboBox.h"
#include "StreamConfig/CStreamConfig.h"
#include "StreamConfig/CStreamPreviewWnd.h"
#include "StreamConfig/Form/Ui_CStreamConfigClass.h"
#include "ZelvioApplication/CSingleInstance.h"
#include "ZelvioApplication/CZelvioApplication.h"
#include "ZelvioApplication/ZelvioMain.h"
#include "UserLogin/LoginFormSupport.h"
#include "Frame/CWindowTitle.h"
#include "MainView/DeviceBroadCastModel.h"
#include "Public/CModelManager.h"
#include "Public/CPathComboBox.h"
#include "Toast/CSnapshotInfoWnd.h"
#include "liveview/CBroadCastWidget.h"
#include "liveview/SnapShotDialog.h"
#include "PreviewEx/CBroadcastCtrl.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/EmapMgr/CEmap.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "Public/CError.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include <corlink/CorlinkSim.h>
#include <simstream/Encoder.h>

#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

using namespace ZelvioTest;

namespace {

class ClientStartTest : public testing::Test {
protected:
    void SetUp() override
    {
        UseOffscreenScreen(m_dir.Dir(), 1280, 1024);
        std::filesystem::create_directory(m_dir.Path() / "maintain");
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_dir.File("maintain/ZorIvo.db.benchmark"));
    }
    void TearDown() override { Zelvio::CBaseProcess::CloseSQLite3Conn(); }

    std::string Live() const { return m_dir.File("ZorIvo.db"); }

    // The database as a user left it: automatic login on and a group
    // holding one camera of a stored device.
    void SeedDatabase()
    {
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Live());
        WriteFile(m_dir.Path() / "Setup.xml",
                  "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup><LogLevel><Value>3</Value></LogLevel></Setup>\n");
        ASSERT_EQ(ExecSQL(Live(),
                          "UPDATE TCfg_SystemParam SET IsAutoLogin = 1;"
                          "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, Port, InputChanNum, RealChanNum,"
                          " DVRType) VALUES (1, 'Lobby', '127.0.0.2', 'admin', 8000, 1, 1, 1);"
                          "INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo)"
                          " VALUES (1, 'Lobby_Camera01', 1, 0, 1);"
                          "INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (1, 'Hall', 0);"
                          "INSERT INTO TInfo_Stream (LSH, Name, GroupLSH, ChannelLSH, Sequence)"
                          " VALUES (1, 'Lobby_Camera01', 1, 1, 0);"),
                  "");
        // What the module start loads and stops.
        m_business.onStart = []() {
            Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->InitDeviceMgr();
            Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->InitGroupMgr();
        };
        m_business.onStop = []() {
            Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->UninitGroupMgr();
            Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->UninitDeviceMgr();
        };
    }

    // Runs the client; answer decides each modal dialog, during is called
    // every few milliseconds on the GUI thread while it runs.
    int Run(std::function<bool(const ModalSeen&)> answer, std::function<void(CZelvioApplication&)> during = {})
    {
        ZelvioStartOptions options;
        options.appDir = QString::fromStdString(m_dir.Dir());
        options.business = &m_business;
        options.onApplication = [this, answer, during](CZelvioApplication& app) {
            m_app = &app;
            new ModalAnswerer(answer, m_seen, &app);
            if (during) {
                auto* timer = new QTimer(&app);
                timer->setInterval(5);
                QObject::connect(timer, &QTimer::timeout, &app, [&app, during]() { during(app); });
                timer->start();
            }
        };
        char name[] = "Zelvio";
        char* argv[] = {name, nullptr};
        CorlinkSim_ResetCallCounts();
        const int result = ZelvioMain(1, argv, options);
        m_app = nullptr;
        return result;
    }

    // A process starts the modules once: only a run that did so in this
    // process told the device SDK its log level (each case runs in a process
    // of its own under ctest).
    static bool ModulesStartedInRun()
    {
        const std::vector<std::string> calls = CorlinkSim_LibraryCalls();
        return std::find(calls.begin(), calls.end(), "CORLINK_SetLogToFile") != calls.end();
    }
    // The folder and level the device SDK was given for its own log files.
    static std::pair<std::string, int> SdkLog()
    {
        int level = -1;
        const std::string folder = CorlinkSim_LogDirectory(&level);
        return {folder, level};
    }

    // The one file of the client's log after a run, each line of it checked
    // for the time and level in front and the CR LF at its end.
    std::string ClientLog() const
    {
        const std::vector<std::string> files = FileNames(m_dir.Path() / "Log");
        if (files.size() != 1u || files[0].rfind("ClientLog_1", 0) != 0) {
            ADD_FAILURE() << "log files: " << ::testing::PrintToString(files);
            return std::string();
        }
        const std::string log = ReadFile(m_dir.Path() / "Log" / files[0]);
        const QRegularExpression form(
            QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\]\\[(ERR|DBG|INF)\\] .*\r$"));
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(form.match(QString::fromStdString(line)).hasMatch()) << line;
        EXPECT_TRUE(log.empty() || log.back() == '\n');
        return log;
    }

    // The stored database logs in by itself and the log takes every level.
    void AutoLoginWithFullLog()
    {
        WriteFile(m_dir.Path() / "Setup.xml",
                  "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup><LogLevel><Value>3</Value></LogLevel></Setup>\n");
        EXPECT_EQ(ExecSQL(Live(), "UPDATE TCfg_SystemParam SET IsAutoLogin = 1;"), "");
    }

    // Starts the client, calls shown once the main window is up, then closes
    // it as a user would, answering the quit question.
    int RunUntilShown(std::function<void(CMainWindow&)> shown)
    {
        bool closing = false;
        const int result = Run([](const ModalSeen& seen) { return seen.text == kQuitText; },
                               [&](CZelvioApplication&) {
                                   CMainWindow* window = ShownMainWindow();
                                   if (closing || !window)
                                       return;
                                   closing = true;
                                   shown(*window);
                                   window->close();
                               });
        EXPECT_TRUE(closing) << "the main window was never shown";
        return result;
    }

    // The keys of a table's rows, in order.
    std::string Keys(const std::string& table) const
    {
        return ScalarSQL(Live(), "SELECT group_concat(LSH) FROM (SELECT LSH FROM " + table + " ORDER BY LSH)");
    }

    // What a manager or model object lists by one of its GetAll calls.
    template <class Item, class Owner>
    static std::vector<Zelvio::CHandle<Item>> All(const Owner& owner,
                                                  void (Owner::*list)(std::vector<Zelvio::CHandle<Item>>&) const)
    {
        std::vector<Zelvio::CHandle<Item>> items;
        (owner.*list)(items);
        return items;
    }

    template <class Item>
    static std::vector<unsigned int> KeysOf(const std::vector<Zelvio::CHandle<Item>>& items,
                                            unsigned int (*key)(const Item&))
    {
        std::vector<unsigned int> keys;
        for (const auto& item : items)
            keys.push_back(key(*item.CurrentLink()));
        return keys;
    }

    std::string SystemLogs() const
    {
        return ScalarSQL(Live(), "SELECT group_concat(LogType || ':' || Content || ':' || CurrentUserLSH, ',')"
                                 " FROM (SELECT * FROM TLog_System ORDER BY LSH)");
    }

    PlatformRestore m_platform;
    TempDir m_dir;
    TestBusiness m_business;
    std::vector<ModalSeen> m_seen;
    CZelvioApplication* m_app = nullptr;
};

TEST_F(ClientStartTest, StartsOnTheControlPanelAndQuitsCleanlyAfterTheQuestion)
{
    SeedDatabase();
    bool closing = false;
    QImage screenshot;
    QPoint position;
    QList<CBaseFrame::FrameType> tabs;
    const int result = Run([](const ModalSeen& seen) { return seen.text == kQuitText; },
                           [&](CZelvioApplication&) {
                               CMainWindow* window = ShownMainWindow();
                               auto* panel = window ? window->findChild<CControlPanelFrame*>() : nullptr;
                               if (closing || !panel || !panel->isVisible())
                                   return;
                               closing = true;
                               position = window->pos();
                               tabs = ClientRestoreMgr::Instance()->Values(0);
                               screenshot = ZelvioTest::Grab(*window);
                               window->close();
                           });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(closing) << "the control panel was never shown";
    // Both databases were committed and closed on the way out.
    EXPECT_FALSE(Zelvio::CBaseProcess::IsOpen());
    for (const char* file : {"ZorIvo.db", "ResourceSys.db"})
        for (const char* journal : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(std::filesystem::exists(m_dir.File(std::string(file) + journal))) << file << journal;
    // A first start: 1024 by 768 in the middle of the 1280 by 1024 screen,
    // the control panel its only tab.
    EXPECT_EQ(position, QPoint(128, 128));
    EXPECT_EQ(tabs, QList<CBaseFrame::FrameType>{CBaseFrame::FrameType(1)});
    ASSERT_EQ(m_seen.size(), 1u) << Texts(m_seen).join("|").toStdString();
    EXPECT_EQ(m_seen[0].text, QString(kQuitText));
    EXPECT_EQ(m_seen[0].title, QString("Mivano Ovanta Cirrel Client"));
    EXPECT_EQ(m_business.deviceLoginStarts, 1);
    EXPECT_EQ(m_business.deviceLoginStops, 1);

    EXPECT_TRUE(std::filesystem::exists(m_dir.File("ClientRestore.xml")));
    EXPECT_EQ(SystemLogs(), "0:User Login:1,1:User Logout:1");
    // The log reached its file to the last line before the service stopped.
    const std::string log = ClientLog();
    EXPECT_NE(log.find("[INF] [ov][main]The client runs\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[INF] [ov][main]The client closes\r\n"), std::string::npos) << log;
    // "LogLevel" 3 of Setup.xml is the device SDK's, for its own folder.
    if (ModulesStartedInRun()) {
        EXPECT_EQ(SdkLog(), std::make_pair(m_dir.Dir() + "log/corlink/", 3));
    }

    ASSERT_FALSE(screenshot.isNull());
    Keep(screenshot, QStringLiteral("client-started.png"));
}

TEST_F(ClientStartTest, AFirstStartWithoutSetupXmlWritesTheClientLog)
{
    // No Setup.xml and no database yet: what a new user starts with.
    bool closing = false;
    testing::internal::CaptureStderr();
    const int result = Run(
        [](const ModalSeen& seen) {
            // A fresh folder: the first start registers the super user.
            if (auto* login = qobject_cast<CUserLoginDialog*>(seen.widget))
                FillLoginForm(login, QStringLiteral("admin"), QStringLiteral("Secret-1"))->click();
            return seen.text == kQuitText;
        },
        [&](CZelvioApplication&) {
            CMainWindow* window = ShownMainWindow();
            const bool guided = std::any_of(m_seen.begin(), m_seen.end(),
                                            [](const ModalSeen& seen) { return seen.title == "Guide"; });
            if (closing || !window || !guided || QApplication::activeModalWidget())
                return;
            closing = true;
            window->close();
        });
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("sqlite error"), std::string::npos) << console;
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(closing) << Texts(m_seen).join("|").toStdString();
    EXPECT_EQ(m_seen.back().text, QString(kQuitText));

    const std::string log = ClientLog();
    EXPECT_NE(log.find("[INF] [ov][main]The client runs\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[INF] [ov][main]The client closes\r\n"), std::string::npos) << log;
    if (ModulesStartedInRun()) {
        EXPECT_NE(log.find("[INF] [ov] sqlite3 lib version = "), std::string::npos) << log;
        // The missing setting gives the device SDK level 0, not the client.
        EXPECT_EQ(SdkLog(), std::make_pair(m_dir.Dir() + "log/corlink/", 0));
    }
}

TEST_F(ClientStartTest, DecliningTheQuitQuestionOrLackingTheRightKeepsItRunning)
{
    SeedDatabase();
    m_business.mayClose = false;
    int step = 0;
    const int result = Run([&](const ModalSeen&) { return step >= 3; },
                           [&](CZelvioApplication&) {
                               CMainWindow* window = ShownMainWindow();
                               if (!window)
                                   return;
                               if (step == 0) {
                                   // No right to close: nothing is asked.
                                   ++step;
                                   window->close();
                                   EXPECT_TRUE(window->isVisible());
                                   m_business.mayClose = true;
                               } else if (step == 1) {
                                   ++step;
                                   window->close();  // declined
                                   EXPECT_TRUE(window->isVisible());
                               } else if (step == 2) {
                                   ++step;
                                   window->close();  // accepted
                               }
                           });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Texts(m_seen), QStringList({kQuitText, kQuitText}));
}

// The title bar's broadcast window, arming dialog and snapshot viewer come
// from the application object, as does the answer that holds a user switch.
TEST_F(ClientStartTest, TheTitleBarToolsOpenThroughTheApplication)
{
    SeedDatabase();
    bool done = false;
    bool busy = false;
    QPointer<QWidget> broadcast;
    bool sameBroadcast = false;
    QString broadcastTitle;
    int broadcastRows = -1;
    int deviceRows = -2;
    QString viewerPath;
    QString captureFolder;
    bool viewerGone = false;
    bool newViewer = false;
    int toastViewers = 0;
    bool voiceRunning = false;
    bool idleVoice = true;
    int seenBeforeSwitch = -1;
    int seenAfterSwitch = -1;
    const int result = Run(
        [](const ModalSeen& seen) { return seen.text == kQuitText; },
        [&](CZelvioApplication& app) {
            CMainWindow* window = ShownMainWindow();
            auto* bar = window ? window->findChild<CWindowTitle*>() : nullptr;
            if (done || busy || !bar)
                return;
            busy = true;
            const auto viewers = [] {
                QList<SnapShotDialog*> found;
                for (QWidget* widget : QApplication::allWidgets())
                    if (auto* viewer = qobject_cast<SnapShotDialog*>(widget))
                        found << viewer;
                return found;
            };
            bar->RunCommand(CWindowTitle::Broadcast);
            broadcast = app.BroadcastWindow();
            bar->RunCommand(CWindowTitle::Broadcast);
            sameBroadcast = broadcast && broadcast == app.BroadcastWindow() && broadcast->isVisible();
            if (auto* widget = qobject_cast<CBroadCastWidget*>(broadcast.data())) {
                broadcastTitle = widget->GetTitle();
                broadcastRows = widget->Model()->rowCount();
                if (QAbstractItemModel* devices = CModelManager::Instance()->GetModel(CModelManager::Device))
                    deviceRows = devices->rowCount();
                widget->close();
            }

            bar->RunCommand(CWindowTitle::DeviceSetalarm);  // answered: cancelled

            bar->RunCommand(CWindowTitle::OpenSnapshotFile);
            QList<SnapShotDialog*> open = viewers();
            QPointer<SnapShotDialog> first = open.isEmpty() ? nullptr : open.first();
            if (Zelvio::CSystemCfg* config = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg())
                captureFolder = QString::fromLocal8Bit(config->GetSystemParamData().CaptureFile);
            if (first) {
                viewerPath = first->PathChooser()->currentText();
                first->close();
            }
            viewerGone = WaitForUi([&] { return first.isNull(); }, 5000);
            bar->RunCommand(CWindowTitle::OpenSnapshotFile);
            open = viewers();
            newViewer = open.size() == 1 && open.first() != first.data();
            for (SnapShotDialog* viewer : open)
                viewer->close();
            WaitForUi([&] { return viewers().isEmpty(); }, 5000);

            CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(QStringLiteral("/nowhere/shot.jpg"), window);
            if (CSnapshotInfoWnd* toast = CSnapshotInfoWnd::Instance())
                QTest::mouseDClick(toast, Qt::LeftButton);
            toastViewers = int(viewers().size());
            for (SnapShotDialog* viewer : viewers())
                viewer->close();

            idleVoice = app.IsVoiceRunning();
            Zelvio::CSingleton<Zelvio::CBroadcastCtrl>::Instance()->StartBroadcast();
            voiceRunning = app.IsVoiceRunning();
            seenBeforeSwitch = int(m_seen.size());
            bar->RunCommand(CWindowTitle::SwitchUser);  // refused, no login dialog
            seenAfterSwitch = int(m_seen.size());
            Zelvio::CSingleton<Zelvio::CBroadcastCtrl>::Instance()->StopBroadcast();
            done = true;
            window->close();
        });
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(sameBroadcast) << "one broadcast window, shown again";
    EXPECT_EQ(broadcastTitle, QStringLiteral("Broadcast"));
    EXPECT_GE(broadcastRows, 1);
    EXPECT_EQ(broadcastRows, deviceRows);
    EXPECT_FALSE(captureFolder.isEmpty());
    EXPECT_EQ(viewerPath, captureFolder);
    EXPECT_TRUE(viewerGone);
    EXPECT_TRUE(newViewer);
    EXPECT_EQ(toastViewers, 1);
    EXPECT_FALSE(idleVoice);
    EXPECT_TRUE(voiceRunning);
    EXPECT_EQ(seenAfterSwitch, seenBeforeSwitch);
    ASSERT_GE(m_seen.size(), 2u);
    EXPECT_EQ(m_seen[0].title, QStringLiteral("Device Setalarm"));
    EXPECT_EQ(Texts(m_seen).last(), QString(kQuitText));
}

TEST_F(ClientStartTest, HelpUserManualOpensTheManualTheBuildWroteBesideTheClient)
{
    SeedDatabase();
    // The application directory holds what the build puts beside the client.
    std::filesystem::copy_file(ZELVIO_MANUAL_PDF, m_dir.File("Zelvio User Manual.pdf"));
    UrlCatcher catcher(QStringLiteral("file"));
    bool done = false;
    QString toast = QStringLiteral("not asked");
    const int result = Run([](const ModalSeen& seen) { return seen.text == kQuitText; },
                           [&](CZelvioApplication&) {
                               CMainWindow* window = ShownMainWindow();
                               auto* bar = window ? window->findChild<CWindowTitle*>() : nullptr;
                               if (done || !bar)
                                   return;
                               done = true;
                               bar->RunCommand(CWindowTitle::UserManual);
                               toast = ZelvioTest::Toast();
                               window->close();
                           });
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(toast.isEmpty()) << toast.toStdString();
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), QString::fromStdString(m_dir.File("Zelvio User Manual.pdf")));
}

TEST_F(ClientStartTest, ASecondInstanceOnlySaysSo)
{
    QLockFile first(CSingleInstance(QStringLiteral("Zelvio Application")).LockFilePath());
    ASSERT_TRUE(first.tryLock(0));
    const int result = Run([](const ModalSeen&) { return true; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Texts(m_seen), QStringList({"Client is already running."}));
    EXPECT_FALSE(std::filesystem::exists(Live()));
}

TEST_F(ClientStartTest, ASmallDesktopAsksAndDecliningEndsTheStart)
{
    UseOffscreenScreen(m_dir.Dir(), 800, 600);
    const int result = Run([](const ModalSeen&) { return false; });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Texts(m_seen),
              QStringList({"Display resolution less than 1024*768,are you sure to start the program?"}));
    EXPECT_FALSE(std::filesystem::exists(Live()));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ClientRestore.xml")));
}

TEST_F(ClientStartTest, TwoFatalErrorsShowOneMessageAndCloseTheMainWindowInOrder)
{
    SeedDatabase();
    bool sent = false;
    const int result = Run([](const ModalSeen&) { return true; },
                           [&](CZelvioApplication& app) {
                               if (sent || !ShownMainWindow())
                                   return;
                               sent = true;
                               // Business threads report at the same time.
                               auto report = [&app]() {
                                   const Zelvio::CError error(7, "worker failed", 5);
                                   app.Receive(&error);
                               };
                               std::thread one(report);
                               std::thread two(report);
                               one.join();
                               two.join();
                           });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Texts(m_seen), QStringList({"Capture to an unknown error, please restart the program. The first "
                                          "level error code: 7. The second level error code: 5."}));
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("ClientRestore.xml")));
    EXPECT_EQ(SystemLogs(), "0:User Login:1,1:User Logout:1");
}

TEST_F(ClientStartTest, AnyOtherEscapingErrorIsLoggedShownAndEndsInOrder)
{
    struct Case {
        const char* label;
        std::function<void()> thrower;
        const char* line;
    };
    const Case cases[] = {
        {"standard", [] { throw std::runtime_error("no route to the recorder"); },
         "exception: no route to the recorder"},
        {"other", [] { throw 42; }, "unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(m_dir.Path() / "Log");
        std::filesystem::remove(Live());
        SeedDatabase();
        bool stopped = false;
        m_business.onStop = [&stopped] { stopped = true; };
        m_business.onDeviceLogins = c.thrower;
        m_seen.clear();
        int result = -1;
        EXPECT_NO_THROW(result = Run([](const ModalSeen&) { return true; }));
        m_business.onDeviceLogins = nullptr;
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(stopped) << "the modules stop";
        EXPECT_EQ(Texts(m_seen), QStringList({"Capture to an unknown error, please restart the program. The first "
                                              "level error code: 0. The second level error code: 0."}));
        EXPECT_NE(ReadFile(m_dir.Path() / "Log" / "Exception.log").find(c.line), std::string::npos);
        std::string log;
        for (const std::string& file : FileNames(m_dir.Path() / "Log")) {
            if (file.rfind("ClientLog_1", 0) == 0)
                log += ReadFile(m_dir.Path() / "Log" / file);
        }
        EXPECT_NE(log.find(std::string("[ERR] [ov][main]") + c.line), std::string::npos) << log;
        Zelvio::CBaseProcess::CloseSQLite3Conn();
    }
}

TEST_F(ClientStartTest, AMalformedDatabaseStartsTheRepair)
{
    ASSERT_EQ(MakeDamagedDatabase(ZELVIO_TEMPLATE_DB, Live()), "");
    m_business.onStart = []() {
        Zelvio::CBaseProcess::Query("SELECT Name FROM TInfo_Device", {}, [](const Zelvio::CSQLite3Recordset&) {});
    };
    const int result = Run([](const ModalSeen&) { return true; });
    m_business.onStart = nullptr;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Texts(m_seen),
              QStringList({"Database disk image is malformed, try to repair.", "Take effect after reboot."}));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ClientRestore.xml")));
}

TEST_F(ClientStartTest, AMalformedDatabaseFoundAfterTheGroupsStopsWhatStarted)
{
    // The users are read after the devices and groups have been built.
    ASSERT_EQ(MakeDamagedDatabase(ZELVIO_TEMPLATE_DB, Live(), "TInfo_User"), "");
    ASSERT_EQ(ExecSQL(Live(),
                      "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, Port) VALUES (1, 'Lobby', '127.0.0.2',"
                      " 'admin', 8000); INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (1, 'Hall', 0);"),
              "");
    const int result = Run([](const ModalSeen&) { return true; });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Texts(m_seen),
              QStringList({"Database disk image is malformed, try to repair.", "Take effect after reboot."}));
    // What the start had built is gone again (the leak check sees the rest).
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> groups;
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(groups);
    EXPECT_TRUE(groups.empty());
}

TEST_F(ClientStartTest, ADeviceRowClaimingImpossibleChannelCountsKeepsItsChannelsAndCameras)
{
    std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Live());
    std::string sql = "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, Port, InputChanNum, RealChanNum,"
                      " ZeroChanNum, DVRType) VALUES (1, 'Lobby', '127.0.0.2', 'admin', 8000, 2147483647,"
                      " 2147483647, 4294967295, 1);"
                      "INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (1, 'Hall', 0);";
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        sql += "INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo) VALUES (" + n
            + ", 'Lobby_Camera0" + n + "', 1, 0, " + n + ");"
            + "INSERT INTO TInfo_Stream (LSH, Name, GroupLSH, ChannelLSH, Sequence) VALUES (" + n
            + ", 'Lobby_Camera0" + n + "', 1, " + n + ", " + n + ");";
    }
    ASSERT_EQ(ExecSQL(Live(), sql), "");
    const std::string device = ScalarSQL(Live(), "SELECT InputChanNum || ',' || RealChanNum || ',' || ZeroChanNum"
                                                 " FROM TInfo_Device");

    size_t channels = 0, cameras = 0;
    AutoLoginWithFullLog();
    const int result = RunUntilShown([&](CMainWindow&) {
        using namespace Zelvio;
        const auto devices = All(*CSingleton<CDeviceMgr>::Instance(), &CDeviceMgr::GetAllDevices);
        ASSERT_EQ(devices.size(), 1u);
        channels = All(*devices[0].CurrentLink(), &CDevice::GetAllChannels).size();
        // Nothing the device could report: a login brings the real counts.
        EXPECT_LE(devices[0]->m_struDevice.InputChanNum, 255u);
        const auto groups = All(*CSingleton<CGroupMgr>::Instance(), &CGroupMgr::GetAllGroups);
        ASSERT_EQ(groups.size(), 1u);
        cameras = All(*groups[0].CurrentLink(), &CGroup::GetAllStreams).size();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Texts(m_seen), QStringList({kQuitText}));
    EXPECT_EQ(channels, 4u);
    EXPECT_EQ(cameras, 4u);
    EXPECT_EQ(Keys("TInfo_Channel"), "1,2,3,4");
    EXPECT_EQ(ScalarSQL(Live(), "SELECT InputChanNum || ',' || RealChanNum || ',' || ZeroChanNum FROM TInfo_Device"),
              device);
    EXPECT_NE(ClientLog().find("[ERR] [ov][Database]TInfo_Device row LSH = 1 is skipped"), std::string::npos);
}

TEST_F(ClientStartTest, RowsNamingMissingRowsAreLeftOutKeptAndLogged)
{
    std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Live());
    // Channel 3 names a missing NVR, 4 has no known type, 5 a missing
    // device, 6 the NVR of an unknown login type; cameras 3 to 6 name those,
    // 7 a missing channel, 8 a missing server, 9 a missing group; map 2 a
    // missing group, its
    // hotspot 2 the camera left out.
    ASSERT_EQ(ExecSQL(Live(),
                      "INSERT INTO TInfo_NVR (LSH, Name, Address, LoginType) VALUES (1, 'Vault', '127.0.0.10', 0),"
                      " (2, 'Odd', '127.0.0.11', 99);"
                      "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, Port, InputChanNum, RealChanNum,"
                      " DVRType) VALUES (1, 'Lobby', '127.0.0.2', 'admin', 8000, 4, 4, 1);"
                      "INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo, NVRLSH) VALUES"
                      " (1, 'C1', 1, 0, 1, -1), (2, 'C2', 1, 0, 2, 1), (3, 'C3', 1, 0, 3, 77), (4, 'C4', 1, 7, 4, -1),"
                      " (5, 'C5', 9, 0, 1, -1), (6, 'C6', 1, 0, 5, 2);"
                      "INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (1, 'Hall', 0);"
                      "INSERT INTO TInfo_Stream (LSH, Name, GroupLSH, ChannelLSH, SMSLSH, Sequence) VALUES"
                      " (1, 'S1', 1, 1, -1, 0), (2, 'S2', 1, 2, -1, 1), (3, 'S3', 1, 3, -1, 2), (4, 'S4', 1, 4, -1, 3),"
                      " (5, 'S5', 1, 5, -1, 4), (6, 'S6', 1, 6, -1, 5), (7, 'S7', 1, 99, -1, 6),"
                      " (8, 'S8', 1, 1, 55, 7), (9, 'S9', 42, 1, -1, 0);"
                      "INSERT INTO TInfo_Emap (LSH, Name, GroupLSH) VALUES (1, 'Hall', 1), (2, 'Gone', 42);"
                      "INSERT INTO TInfo_HotSpot (LSH, Name, EmapLSH, StreamLSH) VALUES (1, 'S1', 1, 1),"
                      " (2, 'S3', 1, 3);"),
              "");
    const char* const tables[] = {"TInfo_NVR", "TInfo_Device", "TInfo_Channel", "TInfo_Stream", "TInfo_Emap",
                                  "TInfo_HotSpot"};
    std::vector<std::string> before;
    for (const char* table : tables)
        before.push_back(Keys(table));

    std::vector<unsigned int> nvrs, channels, cameras, maps;
    size_t spots = 0;
    AutoLoginWithFullLog();
    const int result = RunUntilShown([&](CMainWindow&) {
        using namespace Zelvio;
        nvrs = KeysOf<CNVR>(All(*CSingleton<CNVRMgr>::Instance(), &CNVRMgr::GetAllNVRs),
                            [](const CNVR& n) { return n.m_struNVR.LSH; });
        const auto devices = All(*CSingleton<CDeviceMgr>::Instance(), &CDeviceMgr::GetAllDevices);
        ASSERT_EQ(devices.size(), 1u);
        channels = KeysOf<CChannel>(All(*devices[0].CurrentLink(), &CDevice::GetAllChannels),
                                    [](const CChannel& c) { return c.m_struChannel.LSH; });
        const auto groups = All(*CSingleton<CGroupMgr>::Instance(), &CGroupMgr::GetAllGroups);
        ASSERT_EQ(groups.size(), 1u);
        cameras = KeysOf<CStream>(All(*groups[0].CurrentLink(), &CGroup::GetAllStreams),
                                  [](const CStream& c) { return c.m_struStream.LSH; });
        const auto allMaps = All(*CSingleton<CEmapMgr>::Instance(), &CEmapMgr::GetAllEmaps);
        maps = KeysOf<CEmap>(allMaps, [](const CEmap& m) { return m.GetEmapData().LSH; });
        if (!allMaps.empty())
            spots = All(*allMaps[0].CurrentLink(), &CEmap::GetAllHotSpots).size();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Texts(m_seen), QStringList({kQuitText}));
    EXPECT_EQ(nvrs, std::vector<unsigned int>({1}));
    EXPECT_EQ(channels, std::vector<unsigned int>({1, 2}));
    EXPECT_EQ(cameras, std::vector<unsigned int>({1, 2}));
    EXPECT_EQ(maps, std::vector<unsigned int>({1}));
    EXPECT_EQ(spots, 1u);
    for (size_t i = 0; i < std::size(tables); ++i)
        EXPECT_EQ(Keys(tables[i]), before[i]) << tables[i];
    const std::string log = ClientLog();
    const std::pair<const char*, unsigned int> skipped[] = {
        {"TInfo_NVR", 2},     {"TInfo_Channel", 3}, {"TInfo_Channel", 4}, {"TInfo_Channel", 5},
        {"TInfo_Channel", 6}, {"TInfo_Stream", 3},  {"TInfo_Stream", 4},  {"TInfo_Stream", 5},
        {"TInfo_Stream", 6},  {"TInfo_Stream", 7},  {"TInfo_Stream", 8},  {"TInfo_Stream", 9},
        {"TInfo_Emap", 2},    {"TInfo_HotSpot", 2},
    };
    for (const auto& [table, key] : skipped) {
        const std::string line = "[ERR] [ov][Database]" + std::string(table) + " row LSH = " + std::to_string(key)
            + " is skipped";
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

// The Lobby DVR's first input as camera 7, "Door" of group "Hall": the
// camera the record files of the starts below belong to.
const char kHallDoorCamera[] =
    "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, Port, InputChanNum, RealChanNum,"
    " DVRType) VALUES (1, 'Lobby', '127.0.0.2', 'admin', 8000, 1, 1, 1);"
    "INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo)"
    " VALUES (1, 'Door', 1, 0, 1);"
    "INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (1, 'Hall', 0);"
    "INSERT INTO TInfo_Stream (LSH, Name, GroupLSH, ChannelLSH, Sequence)"
    " VALUES (7, 'Door', 1, 1, 0);";

// What kill -9 leaves while live video is recorded, a played-back clip is cut
// or a download is written: files that the client's journal names and no row
// does, rows naming what is not there. The files are begun through the
// journal as the client begins them, each named there before its first byte.
TEST_F(ClientStartTest, RecordFilesLeftByAHardStopAreRegisteredAtTheNextStart)
{
    std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Live());
    // The record folder of the default settings.
    const std::filesystem::path video = m_dir.Path() / "Share" / "video";
    ASSERT_EQ(ExecSQL(Live(), kHallDoorCamera), "");
    // Ten seconds of video cut inside its last frame.
    SimStream::Encoder::Source source;
    source.cameraName = "Door";
    source.info.channel = 1;
    source.start = LocalTime(2026, 6, 2, 8, 0, 0);
    SimStream::Encoder encoder(source);
    uint8_t header[SimStream::kHeaderSize];
    encoder.Header(header);
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<uint8_t> frame;
    for (int n = 0; n <= 250; ++n) {
        encoder.NextFrame(&frame);
        bytes.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    }
    bytes.resize(bytes.size() - frame.size() / 2);
    const std::string headerOnly(reinterpret_cast<const char*>(header), sizeof header);
    const std::string jpeg = "\xff\xd8\xff\xd9";

    const std::filesystem::path live = video / "127.0.0.2_8000_1_7_-1";
    const std::filesystem::path day = video / "20260602";
    std::filesystem::create_directories(live);
    std::filesystem::create_directories(day);
    Zelvio::g_struStrResource.strAppDir = m_dir.Dir();
    Zelvio::COwnFileJournal& journal = Zelvio::COwnFileJournal::Instance();
    using Kind = Zelvio::COwnFileJournal::Kind;
    // When the download began, a day after the recording it fetched.
    const time_t begun = LocalTime(2026, 6, 3, 9, 30, 0);
    // Made as the client's writers make them: the file, then its line in the
    // journal, then its bytes.
    const auto begin = [&](Kind kind, const std::filesystem::path& path, const std::string& content) {
        ASSERT_TRUE(journal.Begin(kind, path.string(), begun)) << path;
        std::ofstream(path, std::ios::binary | std::ios::app) << content;
    };
    begin(Kind::Recording, live / "127.0.0.2_8000_1_7_-1_20260602080000.mp4", bytes);
    begin(Kind::Download, day / "Hall_Door_4242", bytes);
    // Its cover from the stream, begun beside it and half written.
    begin(Kind::Cover, day / "Hall_Door_4242.jpg", jpeg.substr(0, 2));
    // No frame reached the disk: only the header, or it and a part of the
    // first frame, as a power cut leaves a download; both go, and the
    // empty cover begun beside the first.
    const std::filesystem::path frameless[] = {day / "Hall_Door_4343", day / "Hall_Door_4444"};
    begin(Kind::Download, frameless[0], headerOnly);
    begin(Kind::Cover, day / "Hall_Door_4343.jpg", "");
    begin(Kind::Clip, frameless[1], bytes.substr(0, headerOnly.size() + 10));
    // Frames that carry no time (a device whose clock was never set): kept
    // as they are, not taken for a file without a frame.
    SimStream::Encoder::Source untimed = source;
    untimed.start = 0;
    SimStream::Encoder noClock(untimed);
    std::string timeless = headerOnly;
    for (int n = 0; n < 50; ++n) {
        noClock.NextFrame(&frame);
        timeless.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    }
    begin(Kind::Download, day / "Hall_Door_4545", timeless);
    // Covers whose recordings went with the kill and that no row names.
    const std::filesystem::path orphans[] = {day / "Hall_Door_20260602090000_20260602090009_88.jpg",
                                             day / "Hall_Door_5151.jpg",
                                             live / "127.0.0.2_8000_1_7_-1_20260602070000.jpg"};
    for (const std::filesystem::path& orphan : orphans)
        begin(Kind::Cover, orphan, jpeg);
    // A download another process holds open and writes: left for a later
    // start with its cover.
    begin(Kind::Download, day / "Hall_Door_4646", bytes);
    begin(Kind::Cover, day / "Hall_Door_4646.jpg", jpeg);
    HeldOpenWriter writer(day / "Hall_Door_4646", "more");
    ASSERT_TRUE(writer.Started());
    // A file of the journal's that the user replaced by one of theirs under
    // the same name: not the client's any more. And one the client wrote
    // through a day folder that is a link to the user's own folder: still
    // the client's, finished there.
    begin(Kind::Download, day / "Hall_Door_4747", bytes);
    std::filesystem::remove(day / "Hall_Door_4747");
    WriteFile(day / "Hall_Door_4747", bytes);
    const std::filesystem::path linked = video / "20260603";
    std::filesystem::create_directories(m_dir.Path() / "home" / "Pictures");
    std::filesystem::create_directory_symlink(m_dir.Path() / "home" / "Pictures", linked);
    ASSERT_TRUE(AdoptNewFile(journal, Kind::Download, (linked / "Hall_Door_4848").string(), begun));
    std::ofstream(linked / "Hall_Door_4848", std::ios::binary | std::ios::app) << bytes;
    // Files of the user's, also under names like the client's working names
    // and beside covers of the client's naming: the journal names none.
    WriteFile(day / "notes.txt", "kept");
    WriteFile(day / "Hall_Door_4949", "kept");
    WriteFile(day / "notes_2026", "");
    WriteFile(day / "photo.jpg", jpeg);
    WriteFile(day / "Hall_Door_20260602100000_20260602100009_99.mp4", headerOnly);
    WriteFile(day / "Hall_Door_20260602100000_20260602100009_99.jpg", jpeg);
    const std::string resumed = (day / "Hall_Door_20260602080000_20260602080004_77.mp4").string();
    WriteFile(resumed, bytes);
    ASSERT_EQ(ExecSQL(Live(),
                      "INSERT INTO TInfo_ClipFile (LSH, ChannelLSH, StreamLSH, FileType, CreateTime, FileName,"
                      " Picture, FilePath, FileStartTime, FileStopTime, FileSize) VALUES"
                      " (1, 1, 7, 1, '2026-06-02 08:00:00', 'Hall_Door_20260602080000_20260602080004_77.mp4',"
                      " 'Hall_Door_20260602080000_20260602080004_77.jpg', '" + resumed + "', '2026-06-02 08:00:00',"
                      " '2026-06-02 08:00:04', 1000),"
                      " (2, 1, 7, 0, '2026-06-02 07:00:00', 'gone.mp4', '', '" + (live / "gone.mp4").string() + "',"
                      " '2026-06-02 07:00:00', '2026-06-02 07:00:10', 5000),"
                      " (3, 1, 7, 0, '2026-06-02 07:00:00', 'away.mp4', '', '" + (m_dir.Path() / "usb/away.mp4").string()
                          + "', '2026-06-02 07:00:00', '2026-06-02 07:00:10', 5000);"),
              "");

    AutoLoginWithFullLog();
    const int result = RunUntilShown([](CMainWindow&) {});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Texts(m_seen), QStringList({kQuitText}));
    const std::string size = std::to_string(bytes.size());
    const std::string finished = (day / "Hall_Door_20260602080000_20260602080009_4242.mp4").string();
    EXPECT_TRUE(std::filesystem::exists(finished));
    EXPECT_FALSE(std::filesystem::exists(day / "Hall_Door_4242"));
    EXPECT_FALSE(std::filesystem::exists(day / "Hall_Door_4242.jpg"));
    const std::string log = ClientLog();
    // Each mend is told once.
    const auto told = [&log](const std::string& line) {
        size_t count = 0;
        for (size_t at = log.find(line + "\r\n"); at != std::string::npos; at = log.find(line + "\r\n", at + 1))
            ++count;
        return count;
    };
    for (const std::filesystem::path& file : frameless) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(told("An unfinished clip without a frame is removed: " + file.string()), 1u) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(day / "Hall_Door_4343.jpg"));
    EXPECT_EQ(told("An unfinished clip the player cannot read is left as it is: " + (day / "Hall_Door_4545").string()),
              1u);
    EXPECT_EQ(ReadFile(day / "Hall_Door_4545"), timeless);
    EXPECT_EQ(told("A file of the client's is left for a later start, another process has it open: "
                   + (day / "Hall_Door_4646").string()),
              1u);
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(ReadFile(day / "Hall_Door_4646"), bytes + "more");
    EXPECT_EQ(ReadFile(day / "Hall_Door_4646.jpg"), jpeg);
    EXPECT_EQ(ReadFile(day / "Hall_Door_4747"), bytes);
    EXPECT_EQ(told("A file the client began is there no more, what is there is left as it is: "
                   + (day / "Hall_Door_4747").string()),
              1u);
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
    const std::string throughLink = (linked / "Hall_Door_20260602080000_20260602080009_4848.mp4").string();
    EXPECT_FALSE(std::filesystem::exists(linked / "Hall_Door_4848"));
    EXPECT_EQ(ReadFile(m_dir.Path() / "home" / "Pictures" / "Hall_Door_20260602080000_20260602080009_4848.mp4"),
              bytes);
    EXPECT_EQ(ReadFile(day / "notes.txt"), "kept");
    EXPECT_EQ(ReadFile(day / "Hall_Door_4949"), "kept");
    EXPECT_TRUE(std::filesystem::exists(day / "notes_2026"));
    const std::string rows = ScalarSQL(
        Live(), "SELECT group_concat(FileType || ' ' || StreamLSH || ' ' || ChannelLSH || ' ' || FileName || ' '"
                " || Picture || ' ' || FileStartTime || ' ' || FileStopTime || ' ' || FileSize, '|')"
                " FROM (SELECT * FROM TInfo_ClipFile ORDER BY FilePath)");
    // In the order of their paths: the folder that is not there comes last.
    const std::string expected
        = "0 7 1 127.0.0.2_8000_1_7_-1_20260602080000.mp4 127.0.0.2_8000_1_7_-1_20260602080000.jpg"
          " 2026-06-02 08:00:00 2026-06-02 08:00:09 " + size + "|"
          "1 7 1 Hall_Door_20260602080000_20260602080004_77.mp4 Hall_Door_20260602080000_20260602080004_77.jpg"
          " 2026-06-02 08:00:00 2026-06-02 08:00:09 " + size + "|"
          "1 7 1 Hall_Door_20260602080000_20260602080009_4242.mp4 Hall_Door_20260602080000_20260602080009_4242.jpg"
          " 2026-06-02 08:00:00 2026-06-02 08:00:09 " + size + "|"
          "1 7 1 Hall_Door_20260602080000_20260602080009_4848.mp4 Hall_Door_20260602080000_20260602080009_4848.jpg"
          " 2026-06-02 08:00:00 2026-06-02 08:00:09 " + size + "|"
          "0 7 1 away.mp4  2026-06-02 07:00:00 2026-06-02 07:00:10 5000";
    EXPECT_EQ(rows, expected);
    // The finished download is dated when it was begun, the recording by its
    // first frame.
    EXPECT_EQ(ScalarSQL(Live(), "SELECT group_concat(CreateTime, '|') FROM (SELECT * FROM TInfo_ClipFile"
                                " WHERE LSH > 3 ORDER BY FilePath)"),
              "2026-06-02 08:00:00|2026-06-03 09:30:00|2026-06-03 09:30:00");
    for (const std::string& registered :
         {(live / "127.0.0.2_8000_1_7_-1_20260602080000.mp4").string(), finished, throughLink}) {
        EXPECT_EQ(told("A record file left by a hard stop is registered as clip row LSH = "
                       + ScalarSQL(Live(), "SELECT LSH FROM TInfo_ClipFile WHERE FilePath = '" + registered + "'")
                       + ": " + registered),
                  1u) << registered;
    }
    for (const std::filesystem::path& picture :
         {live / "127.0.0.2_8000_1_7_-1_20260602080000.jpg", day / "Hall_Door_20260602080000_20260602080004_77.jpg",
          day / "Hall_Door_20260602080000_20260602080009_4242.jpg",
          linked / "Hall_Door_20260602080000_20260602080009_4848.jpg"})
        EXPECT_GT(std::filesystem::file_size(picture), 0u) << picture;
    for (const std::filesystem::path& orphan : orphans) {
        EXPECT_FALSE(std::filesystem::exists(orphan)) << orphan;
        EXPECT_EQ(told("A cover picture whose recording is gone and that no row names is removed: " + orphan.string()),
                  1u) << orphan;
    }
    EXPECT_EQ(ReadFile(day / "photo.jpg"), jpeg);
    EXPECT_EQ(ReadFile(day / "Hall_Door_20260602100000_20260602100009_99.mp4"), headerOnly);
    EXPECT_EQ(ReadFile(day / "Hall_Door_20260602100000_20260602100009_99.jpg"), jpeg);

    // What was left for a later start stays in the journal, and nothing else.
    std::vector<Zelvio::COwnFileJournal::Entry> open;
    ASSERT_TRUE(journal.Load(open));
    std::vector<std::string> paths;
    for (const Zelvio::COwnFileJournal::Entry& entry : open)
        paths.push_back(entry.path);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, std::vector<std::string>({(day / "Hall_Door_4646").string(), (day / "Hall_Door_4646.jpg").string()}));
}

// The record folder set to a folder of the user's own, with dated subfolders
// and the user's pictures, notes and videos in them: the start finds nothing
// of the client's there and leaves every file as it is, also one that
// another process still writes.
TEST_F(ClientStartTest, TheUsersOwnFilesInTheRecordFolderAreLeftAsTheyAreAtTheStart)
{
    std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Live());
    const std::filesystem::path videos = m_dir.Path() / "home" / "Videos";
    ASSERT_EQ(ExecSQL(Live(),
                      std::string(kHallDoorCamera) +
                      // As System Option > File keeps the user's choice.
                      "CREATE TEMP TABLE Chosen AS SELECT * FROM TCfg_SystemParam WHERE ConfigType = 0;"
                      "UPDATE Chosen SET ConfigType = 1, VideoFile = '" + videos.string() + "/';"
                      "INSERT INTO TCfg_SystemParam SELECT * FROM Chosen;"),
              "");
    UserFiles files(videos, m_dir.Path() / "home" / "elsewhere", "Hall_Door", "20261230");
    files.Place();
    HeldOpenWriter writer(files.Growing(), std::string(22 * 1024, 'w'));
    ASSERT_TRUE(writer.Started());

    AutoLoginWithFullLog();
    const int result = RunUntilShown([](CMainWindow&) {});
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(writer.Finish());
    files.Grown(writer.Bytes());
    EXPECT_EQ(files.Changed(), "");
    EXPECT_EQ(ScalarSQL(Live(), "SELECT count(*) FROM TInfo_ClipFile"), "0");
    EXPECT_EQ(ClientLog().find("[CClipFileReconciler]"), std::string::npos);
}

// The device SDK reads the world file once per process: this suite runs
// in a process of its own, where no start came before.
class ClientFirstStartTest : public ClientStartTest {};

TEST_F(ClientFirstStartTest, AFaultyWorldFileIsShownAndEndsTheStart)
{
    ASSERT_EQ(CorlinkSim_CallCount("CORLINK_Init"), 0) << "the device SDK started earlier in this process";
    const std::string world = m_dir.File("world.xml");
    WriteFile(world, "<world><device name=\"x\" address=\"127.0.0.2\" port=\"8000\"/></world>");
    setenv("ZELVIO_SIM", world.c_str(), 1);
    const int result = Run([](const ModalSeen&) { return true; });
    unsetenv("ZELVIO_SIM");
    EXPECT_EQ(result, -1);
    ASSERT_EQ(m_seen.size(), 1u) << Texts(m_seen).join("|").toStdString();
    EXPECT_EQ(m_seen[0].title, QString("Mivano Ovanta Cirrel Client"));
    EXPECT_TRUE(m_seen[0].text.startsWith("Inital netsdk failed!\n" + QString::fromStdString(world) + " line 1"))
        << m_seen[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ClientRestore.xml")));
}

TEST_F(ClientStartTest, AnUpgradeThatFailsAtOnceShowsItsMessageAndKeepsTheDatabase)
{
    ASSERT_EQ(MakeOlderDatabase(ZELVIO_TEMPLATE_DB, Live()), "");
    const std::string older = ReadFile(Live());
    // The tool's work file cannot be made: the upgrade ends before it begins.
    std::filesystem::create_directory(m_dir.Path() / "maintain" / "ZorIvo.db.work");
    const int result = Run([](const ModalSeen&) { return true; });
    EXPECT_EQ(result, -1);
    ASSERT_FALSE(m_seen.empty());
    EXPECT_EQ(m_seen.back().text, QString("Failed to upgrade database, unable to copy database."));
    EXPECT_TRUE(ReadFile(Live()) == older) << "ZorIvo.db was changed";
}

TEST_F(ClientStartTest, HostileSettingsFilesStillShowTheClient)
{
    SeedDatabase();
    std::string setup = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup>"
                        "<Translator><Value>-2147483648</Value></Translator>"
                        "<LogLevel><Value>2147483647</Value></LogLevel>"
                        "<VersionType><Value>99999999999999</Value></VersionType>";
    while (setup.size() < 200000)
        setup += "<X><Value>" + std::to_string(setup.size()) + "</Value></X>";
    WriteFile(m_dir.Path() / "Setup.xml", setup + "</Setup>\n");
    std::string layout = "<R><Views Screen=\"-2147483648\" ViewType=\"2147483647\" WindowFullScreen=\"0\""
                         " WindowMaximized=\"0\" X=\"2147483647\" Y=\"-2147483648\" Width=\"32767\""
                         " Height=\"2147483647\"><View>1</View><View>-2147483648</View></Views>";
    // Windows without a page, and one of a page that no longer exists.
    while (layout.size() < 200000)
        layout += "<Views Screen=\"2147483647\" X=\"-2147483648\" Width=\"2147483647\"/>";
    layout += "<Views X=\"10\" Width=\"32767\" Height=\"32767\"><View>12</View></Views></R>";
    WriteFile(m_dir.Path() / "ClientRestore.xml", layout);

    int windows = 0;
    const int result = RunUntilShown([&](CMainWindow& window) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            windows += widget->isVisible() && qobject_cast<CBaseDragFrame*>(widget) ? 1 : 0;
        EXPECT_LE(window.width(), 1280);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(windows, 0) << "page windows of no page were opened";
    EXPECT_EQ(Texts(m_seen), QStringList({kQuitText}));
}

TEST_F(ClientStartTest, PipesInPlaceOfTheFilesDoNotHoldTheStart)
{
    for (const char* name : {"Setup.xml", "ClientRestore.xml", "ZorIvo.db"})
        ASSERT_EQ(mkfifo(m_dir.File(name).c_str(), 0600), 0) << name;
    bool closing = false;
    const int result = Run([](const ModalSeen&) { return true; },
                           [&](CZelvioApplication&) {
                               if (closing || !ShownMainWindow())
                                   return;
                               closing = true;
                               // The new database has no automatic login and the
                               // login dialog was only accepted: the right to close
                               // needs a user.
                               m_business.Login("admin", "Secret-1");
                               ShownMainWindow()->close();
                           });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(closing) << "the main window was never shown";
    const std::vector<std::string> names = FileNames(m_dir.Path());
    const auto kept = std::find_if(names.begin(), names.end(),
                                   [](const std::string& name) { return name.rfind("ZorIvo.db.unreadable-", 0) == 0; });
    ASSERT_NE(kept, names.end());
    ASSERT_FALSE(m_seen.empty());
    EXPECT_EQ(m_seen[0].text,
              "The database could not be read and is kept as " + QString::fromStdString(m_dir.File(*kept)) + ".");
    EXPECT_EQ(VersionOf(Live()), "100020000");
}

TEST_F(ClientStartTest, WithoutAutomaticLoginTheLoginDialogDecides)
{
    m_business.autoLogin = false;
    // A user exists, so the dialog logs in rather than registers.
    m_business.onStart = [] { Zelvio::CUserMgr::Instance()->RegisterSuperAdmin("admin", "Secret-1"); };
    const int result = Run([](const ModalSeen&) { return false; });
    EXPECT_EQ(result, -1);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].title, QString("Login"));
    EXPECT_EQ(m_business.deviceLoginStarts, 0);
}

// A start builds the page of every row of the page table (the options row
// is a dialog, the live view's pages 2 to 4 wait) before the main window
// shows; the NVR and stream-media server pages and a second live-view page
// are built by their first opening, which shows each in a tab of the main
// window.
TEST_F(ClientStartTest, AStartBuildsThePageTablesPagesAndTheOthersAtTheirFirstOpening)
{
    SeedDatabase();
    using Type = qZelvio::struFrameTypeData;
    std::vector<int> atStart;
    std::vector<int> madeBefore;
    std::vector<std::string> opened;
    QList<CBaseFrame::FrameType> tabs;
    // The camera configuration, camera import, local log, playback, event
    // search, e-map, device management and user management pages are made at
    // start, their forms at their first showing; the camera
    // configuration page then names the first camera as it always did.
    std::vector<int> formsAtStart, formsShown;
    QString configCamera;
    const int result = RunUntilShown([&](CMainWindow&) {
        CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
        for (CBaseFrame* page : views->GetAllViews())
            atStart.push_back(int(page->GetType()));
        for (int type : {Type::CameraConfiguration, Type::CameraImport, Type::LocalLogSearch, Type::Playback,
                         Type::EventSearch, Type::EmapView, Type::DeviceManagement, Type::UserManagement}) {
            CBaseFrame* page = views->GetViewByType(type);
            ASSERT_NE(page, nullptr) << type;
            if (page->IsFormMade())
                formsAtStart.push_back(type);
            views->ShowView(type);
            QCoreApplication::sendPostedEvents();
            if (page->IsFormMade() && page->isVisible() && !page->findChildren<QWidget*>().isEmpty())
                formsShown.push_back(type);
        }
        auto* config = dynamic_cast<CStreamConfig*>(views->GetViewByType(Type::CameraConfiguration));
        ASSERT_NE(config, nullptr);
        configCamera = config->Form()->m_pGroupStreamCmb->currentText();
        for (int type : {Type::NVRManagement, Type::SMSManagement, Type::MainView2}) {
            if (views->GetViewByType(type))
                madeBefore.push_back(type);
            views->ShowView(type);
            CBaseFrame* page = views->GetViewByType(type);
            opened.push_back(page && page->GetVisible() ? page->metaObject()->className() : "not opened");
        }
        tabs = ClientRestoreMgr::Instance()->Values(0);
    });
    EXPECT_EQ(result, 0);
    std::sort(atStart.begin(), atStart.end());
    EXPECT_EQ(atStart, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 15}));
    EXPECT_TRUE(madeBefore.empty()) << testing::PrintToString(madeBefore);
    EXPECT_EQ(opened, (std::vector<std::string>{"CNVRManage", "CSMSManage", "CMainViewMulit"}));
    EXPECT_TRUE(formsAtStart.empty()) << testing::PrintToString(formsAtStart);
    EXPECT_EQ(formsShown, (std::vector<int>{Type::CameraConfiguration, Type::CameraImport, Type::LocalLogSearch,
                                            Type::Playback, Type::EventSearch, Type::EmapView,
                                            Type::DeviceManagement, Type::UserManagement}));
    EXPECT_EQ(configCamera, QStringLiteral("Lobby_Camera01"));
    for (int type : {Type::NVRManagement, Type::SMSManagement, Type::MainView2})
        EXPECT_TRUE(tabs.contains(CBaseFrame::FrameType(type))) << type << testing::PrintToString(tabs);
}

// The loop may end without the window's own close (a quit from elsewhere):
// the pages still close before the window goes. The camera configuration
// page's picture is a native window made under the main window, and went
// with the window's native windows into freed memory.
TEST_F(ClientStartTest, ALoopEndedWithoutTheWindowsCloseClosesThePagesBeforeTheWindowGoes)
{
    SeedDatabase();
    bool shown = false;
    bool previewMade = false;
    const int result = Run([](const ModalSeen&) { return false; },
                           [&](CZelvioApplication&) {
                               // Asked at every tick: the first may come in a loop of
                               // the start's own, whose end is not the client's.
                               if (shown) {
                                   QCoreApplication::exit(0);
                                   return;
                               }
                               CMainWindow* window = ShownMainWindow();
                               if (!window)
                                   return;
                               shown = true;
                               CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
                               views->ShowView(qZelvio::struFrameTypeData::CameraConfiguration);
                               QCoreApplication::sendPostedEvents();
                               auto* config = dynamic_cast<CStreamConfig*>(
                                   views->GetViewByType(qZelvio::struFrameTypeData::CameraConfiguration));
                               previewMade = config && config->GetSelectedPlayWnd()
                                             && config->GetSelectedPlayWnd()->internalWinId() != 0;
                           });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(previewMade) << "the picture's native window was never made";
}

// The storage library reads its index once per process, at the first
// recorder: this suite runs in a process of its own.
class ClientStorageIndexStartTest : public ClientStartTest {};

// A pipe at the name of the storage library's index in the record folder,
// which nothing writes to: the start never waits on it, the main window
// appears, and the pipe stays as it is. Should the start wait on it, the
// pipe's other end is opened after a generous limit, so the test fails
// rather than hangs.
TEST_F(ClientStorageIndexStartTest, APipeAtTheStorageIndexsNameLetsTheMainWindowAppear)
{
    std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Live());
    AutoLoginWithFullLog();
    // The record folder of the default settings.
    const std::filesystem::path index = m_dir.Path() / "Share" / "video" / ".storix" / "index";
    std::filesystem::create_directories(index.parent_path());
    ASSERT_EQ(mkfifo(index.c_str(), 0600), 0);

    int result = -1;
    bool shown = false;
    const bool alone = ReturnsAlone(index.string(), [&] {
        result = RunUntilShown([&](CMainWindow&) { shown = true; });
    }, std::chrono::seconds(90));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shown) << "the main window never appeared";
    EXPECT_TRUE(alone) << "the start waited on the pipe until its other end was opened";
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(index)));
}

}  // namespace

// The title bar of the page windows: sizes, dragging, the menu's commands,
// lock and user switch through the application object, the database export
// and import, the user manual and the About box.
#include "Frame/CWindowTitle.h"

#include "DBFilesTestSupport.h"
#include "UiTestSupport.h"
#include "UrlCatcher.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"
#include "CBusinessInterfaceMgr.h"
#include "Event/EventTypes.h"
#include "Widget/CLabel.h"
#include "Widget/CPushButton.h"

#include "Public/CSecretStore.h"
#include "Public/Utility.h"

#include <corlink/Corlink.h>

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace ZelvioTest;

// A top-level window with the bar on top, as a page window holds it.
class Window : public QWidget {
public:
    // The widget is already shown at 50,40 with 900 by 700 when the constructor returns, so tests
    // can read its geometry and click at once. The flag is handed on to the bar: with true it has
    // a menu bar and a toggling size button, with false a size button that opens a menu.
    explicit Window(bool isMain)
    {
        // Without a system frame pos() and geometry().topLeft() are the same point, which the
        // checks that a size change or a drag leaves the window in the right place rely on.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pTitle = new CWindowTitle(this, isMain);
        layout->addWidget(m_pTitle);
        layout->addStretch(1);
        setGeometry(50, 40, 900, 700);
        show();
    }
    // Owned by the window through Qt's parent link, so it goes when the window does.
    CWindowTitle* m_pTitle;
    // Types of the custom events sent to this window, in order of arrival.
    std::vector<int> m_events;

protected:
    bool event(QEvent* event) override
    {
        // Qt's own types lie below QEvent::User, so paint, move and show events are left out and a
        // test can compare the whole list with the one notice it expects.
        if (event->type() >= QEvent::User)
            m_events.push_back(event->type());
        return QWidget::event(event);
    }
};

// The application object as the bar sees it.
struct FakeHost : CWindowTitleHost {
    // Each SetClientLocked call in order, so a test sees the sequence and not just the last state.
    std::vector<bool> locks;
    std::vector<int> logins;
    bool accept = true;
    // Counts only while accept is false: the dialog then asks for the lock through the callback
    // before it reports the refusal, as a Cancel on a locked client does.
    bool cancelAsksLock = false;
    bool voice = false;
    std::vector<int> opened;

    void SetClientLocked(bool locked) override { locks.push_back(locked); }
    bool RunLoginDialog(LoginType type, QWidget*, const std::function<void(bool)>& lockRequest) override
    {
        logins.push_back(type);
        // The callback may be empty, so it is tested before the call. The host does not lock by
        // itself here; a true in locks after this came through the bar.
        if (!accept && cancelAsksLock && lockRequest)
            lockRequest(true);
        return accept;
    }
    bool IsVoiceRunning() override { return voice; }
    QWidget* CreateViewer(Viewer kind, QWidget* parent) override
    {
        opened.push_back(kind);
        // The bar becomes the parent, yet Qt::Window gives the viewer a window of its own. The
        // user switch test finds viewers by just this pair of traits. It is returned hidden, and
        // showing it is left to the bar.
        auto* viewer = new QWidget(parent, Qt::Window);
        viewer->resize(200, 100);
        return viewer;
    }
};

// The host is one pointer shared by all bars, while googletest builds a new fixture for each test.
// So each test starts with empty records and must take its own host out again.
class WindowTitleTest : public AppDirTest {
protected:
    void SetUp() override
    {
        AppDirTest::SetUp();
        CWindowTitle::SetHost(&m_host);
    }
    void TearDown() override
    {
        // m_host dies with the fixture, so the shared pointer is cleared first and no later bar
        // can call into a destroyed object.
        CWindowTitle::SetHost(nullptr);
        AppDirTest::TearDown();
    }
    FakeHost m_host;
    Presenter m_presenter;
};

}  // namespace

TEST_F(WindowTitleTest, FixedSizesMaximiseAndTheSizeButtonReturnToTheLastFixedSize)
{
    // A new window for each mode keeps the second round from starting at the size the first one
    // left.
    for (int mode : {int(CWindowTitle::Size1024), int(CWindowTitle::Size1280)}) {
        Window window(true);
        CWindowTitle* bar = window.m_pTitle;
        const QRect start = window.geometry();
        // The size entries double as command numbers: the same value runs the command, finds its
        // action and comes back from SizeMode().
        bar->RunCommand(mode);
        const QSize fixed = mode == CWindowTitle::Size1280 ? QSize(1280, 1024) : QSize(1024, 768);
        EXPECT_EQ(window.size(), fixed);
        EXPECT_EQ(bar->SizeMode(), mode);
        EXPECT_TRUE(bar->SizeAction(mode)->isChecked());
        EXPECT_EQ(window.pos(), start.topLeft()) << "a fixed size keeps the window's place";

        bar->SizeButton()->click();
        EXPECT_TRUE(bar->IsMaximized(&window));
        EXPECT_TRUE(bar->SizeAction(CWindowTitle::SizeMaximum)->isChecked());
        // The mode remembers the last fixed size, not the present one. The next click needs it to
        // know where to return.
        EXPECT_EQ(bar->SizeMode(), mode) << "maximising keeps the size mode";

        bar->SizeButton()->click();
        EXPECT_FALSE(bar->IsMaximized(&window));
        // Place and size both come back: from a start at 50,40 in the 1280 round this is 50,40
        // with 1280 by 1024.
        EXPECT_EQ(window.geometry(), QRect(start.topLeft(), fixed));
        EXPECT_EQ(bar->SizeButton()->objectName(), QStringLiteral("m_pFullSizeBtn"));
    }
}

TEST_F(WindowTitleTest, ShowSizeRequests)
{
    Window window(true);
    CWindowTitle* bar = window.m_pTitle;
    // A pair that equals a fixed size selects that entry, so the mode follows although no command
    // was run.
    bar->OnShowSize(1280, 1024);
    EXPECT_EQ(window.size(), QSize(1280, 1024));
    EXPECT_EQ(bar->SizeMode(), CWindowTitle::Size1280);

    // The pair -1,-1 is no size but the request to maximise.
    bar->OnShowSize(-1, -1);
    EXPECT_TRUE(bar->IsMaximized(&window));

    // Any other pair is taken as it is and counts as the maximum entry.
    bar->OnShowSize(800, 600);
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_TRUE(bar->SizeAction(CWindowTitle::SizeMaximum)->isChecked());
    // Neither the maximise request nor the free size of 800 by 600 touches the mode, so it still
    // holds the 1280 set by the first call.
    EXPECT_EQ(bar->SizeMode(), CWindowTitle::Size1280);
}

TEST_F(WindowTitleTest, TornOffBarsChooseTheSizeFromAMenu)
{
    // With false the bar belongs to a torn-off window, whose size button carries a menu in place
    // of the toggle.
    Window window(false);
    CWindowTitle* bar = window.m_pTitle;
    ASSERT_NE(bar->SizeButton()->menu(), nullptr);
    const QList<QAction*> sizes = bar->SizeButton()->menu()->actions();
    // The count is asserted before indexing. The entry at index 1 is the 1280 by 1024 one.
    ASSERT_EQ(sizes.size(), 3);
    sizes[1]->trigger();
    EXPECT_EQ(window.size(), QSize(1280, 1024));
    EXPECT_TRUE(sizes[1]->isChecked());
    // The View menu shows the same actions.
    EXPECT_EQ(bar->CommandAction(CWindowTitle::Size1280), sizes[1]);
}

TEST_F(WindowTitleTest, DraggingMovesTheWindowExceptInFullScreen)
{
    Window window(false);
    CWindowTitle* bar = window.m_pTitle;
    const QPoint start = window.pos();
    // A point on the bar itself, away from its left end. Pressed on a child control, the drag
    // would not reach the bar.
    const QPoint grip(300, 10);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    // Built by hand so that it carries both the held left button and the global position of the
    // target point. That position is worked out before the window moves, so the shift is exactly
    // 40,30: a window at 50,40 ends at 90,70.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(40, 30)), QPointF(bar->mapToGlobal(grip + QPoint(40, 30))),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 30));
    EXPECT_EQ(window.pos(), start + QPoint(40, 30));

    window.showFullScreen();
    // Read after the switch to full screen, since that itself may move the window. The same press
    // and move must then leave it where it is.
    const QPoint full = window.pos();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move2(QEvent::MouseMove, QPointF(grip + QPoint(40, 30)),
                      QPointF(bar->mapToGlobal(grip + QPoint(40, 30))), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move2);
    EXPECT_EQ(window.pos(), full);
}

TEST_F(WindowTitleTest, DoubleClickMinimisesAndTellsTheWindowFirst)
{
    Window window(true);
    QTest::mouseDClick(window.m_pTitle, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_TRUE(window.isMinimized());
    // A minimised window must not be reported as maximised.
    EXPECT_FALSE(window.m_pTitle->IsMaximized(&window));
    // Comparing the whole list asks for exactly one custom event; a repeated notice or a different
    // one fails as well.
    EXPECT_EQ(window.m_events, std::vector<int>{qZelvio::EventHideAlarmStrip});
}

TEST_F(WindowTitleTest, MenuCommandsOpenTheirPages)
{
    Window window(true);
    CWindowTitle* bar = window.m_pTitle;
    ASSERT_NE(bar->MenuBar(), nullptr);
    EXPECT_EQ(bar->MenuBar()->actions().size(), 5);
    QSignalSpy pages(bar, &CWindowTitle::ShowPage);
    // Each row gives a command, the page it must ask for, and whether the menus offer it. Commands
    // without an entry have no action and can be reached through RunCommand alone.
    const struct {
        int command;
        int page;
        bool inMenu;
    } cases[] = {
        {516, 1, true},  {517, 2, true},  {520, 3, true},  {518, 4, true},  {519, 5, true},   {778, 6, true},
        {774, 13, true}, {769, 8, true},  {770, 9, true},  {771, 11, false}, {772, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Cleared for each row, so that the count of one below belongs to this command.
        pages.clear();
        if (c.inMenu) {
            QAction* action = bar->CommandAction(c.command);
            ASSERT_NE(action, nullptr);
            action->trigger();
        } else {
            EXPECT_EQ(bar->CommandAction(c.command), nullptr);
            bar->RunCommand(c.command);
        }
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0][0].toInt(), c.page);
    }
    pages.clear();
    // Numbers that lead to no page must pass without a signal; all five run before the single
    // check for zero.
    for (int unknown : {0, 5, 258, 1026, 9999})
        bar->RunCommand(unknown);
    EXPECT_EQ(pages.size(), 0);
}

// The entries' pictures are read when their menu first opens, and every
// entry has one then.
TEST_F(WindowTitleTest, EachMenuEntryHasItsPictureWhenItsMenuOpens)
{
    Window window(true);
    CWindowTitle* bar = window.m_pTitle;
    ASSERT_NE(bar->MenuBar(), nullptr);
    int entries = 0;
    for (QAction* title : bar->MenuBar()->actions()) {
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        SCOPED_TRACE(title->text().toStdString());
        // Opening the menu is what loads the pictures, so the icons are looked at only after this.
        // popup() returns at once, where exec() would block the loop.
        menu->popup(QPoint(0, 0));
        for (QAction* action : menu->actions()) {
            // Separators and checkable entries, such as the sizes, are not required to have a
            // picture.
            if (action->isSeparator() || action->isCheckable())
                continue;
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
            ++entries;
        }
        menu->hide();
    }
    // Without a lower bound, menus that came up empty would pass, as the inner loop would check
    // nothing.
    EXPECT_GE(entries, 15);
}

// The About box names the build in full, in the client's fonts.
TEST_F(WindowTitleTest, TheAboutBoxShowsItsVersionWhole)
{
    Window window(true);
    QString version;
    // Set up before the command runs: the box is modal, so the handler has to close it from inside
    // or RunCommand would not come back.
    ZelvioTest::AnswerNextModal<QDialog>([&version](QDialog* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("label_8"));
        // A missing label gives an empty string, which fails the comparison below instead of
        // crashing inside the handler.
        version = label ? label->text() : QString();
        ZelvioTest::Keep(ZelvioTest::Grab(*box), QStringLiteral("about.png"));
        box->accept();
    });
    window.m_pTitle->RunCommand(CWindowTitle::About);
    EXPECT_EQ(version, QStringLiteral("v1.02.00.50 build20130826"));
}

TEST_F(WindowTitleTest, LockReachesTheClientAndACancelStaysLocked)
{
    Window window(true);
    CWindowTitle* bar = window.m_pTitle;
    // The first round plays a user who cancels the unlock dialog.
    m_host.accept = false;
    m_host.cancelAsksLock = true;
    bar->LockButton()->click();
    EXPECT_EQ(m_host.logins, std::vector<int>{CWindowTitleHost::Unlock});
    // Unlocked first so that the dialog gets the input, then locked by its Cancel.
    EXPECT_EQ(m_host.locks, (std::vector<bool>{false, true}));
    // The look follows the last lock request, not the mere end of the dialog.
    EXPECT_TRUE(bar->IsLockLook());

    m_host.accept = true;
    // Only the locks are cleared, so the second round shows a single false: the unlock before the
    // dialog, with no lock after it because the login was accepted.
    m_host.locks.clear();
    bar->CommandAction(CWindowTitle::Lock)->trigger();
    EXPECT_EQ(m_host.locks, std::vector<bool>{false});
    EXPECT_FALSE(bar->IsLockLook());
}

TEST_F(WindowTitleTest, UserSwitchWaitsForVoiceAndClosesTheViewers)
{
    Window window(true);
    CWindowTitle* bar = window.m_pTitle;
    // Each viewer is made by the host on first use, so the opened list records creations, not
    // commands: four commands leave three entries.
    for (int viewer : {CWindowTitle::OpenSnapshotFile, CWindowTitle::OpenVideoFile, CWindowTitle::OpenLogFile})
        bar->RunCommand(viewer);
    bar->RunCommand(CWindowTitle::OpenSnapshotFile);  // reused, not made again
    EXPECT_EQ(m_host.opened, (std::vector<int>{CWindowTitleHost::SnapshotViewer, CWindowTitleHost::VideoPlayer,
                                                CWindowTitleHost::LogViewer}));
    QList<QWidget*> viewers = bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The direct children include the bar's own controls, so those without a window of their own
    // are dropped, which leaves the three viewers.
    viewers.erase(std::remove_if(viewers.begin(), viewers.end(), [](QWidget* w) { return !w->isWindow(); }),
                  viewers.end());
    ASSERT_EQ(viewers.size(), 3);

    // Voice is asked about before the login dialog: the toast appears and logins stays empty.
    m_host.voice = true;
    bar->RunCommand(CWindowTitle::SwitchUser);
    EXPECT_TRUE(m_host.logins.empty());
    EXPECT_EQ(Toast(), QStringLiteral("Some device is proceeding voice talk broadcast or voice talk, please stop first."));
    for (QWidget* viewer : viewers)
        EXPECT_TRUE(viewer->isVisible());

    m_host.voice = false;
    // Now the dialog does run but is refused, and the viewers may close only after an accepted
    // login.
    m_host.accept = false;
    bar->RunCommand(CWindowTitle::SwitchUser);
    for (QWidget* viewer : viewers)
        EXPECT_TRUE(viewer->isVisible()) << "a refused switch leaves the viewers";

    m_host.accept = true;
    bar->RunCommand(CWindowTitle::SwitchUser);
    EXPECT_EQ(m_host.logins.back(), CWindowTitleHost::SwitchUser);
    // The pointers are still read here, so the switch has to hide the viewers and not delete them
    // on the spot.
    for (QWidget* viewer : viewers)
        EXPECT_FALSE(viewer->isVisible());
}

TEST(WindowTitleNames, ExportAppendsZipUnlessTheNameEndsWithIt)
{
    // Only a lower-case .zip at the very end counts. Hence backup.ZIP gets a second ending, and in
    // backup.zip.old the .zip in the middle does not help.
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/tmp/backup", "/tmp/backup.zip"},
        {"/tmp/backup.zip", "/tmp/backup.zip"},
        {"/tmp/backup.ZIP", "/tmp/backup.ZIP.zip"},
        {"/tmp/backup.zip.old", "/tmp/backup.zip.old.zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWindowTitle::ExportFileName(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.written));
}

namespace {

// A live client database in the application directory, a user allowed to
// export and import, and the maintenance tool faked.
class WindowTitleDBTest : public DBFilesTest {
protected:
    // The database copy and the key file are in place before the user manager starts. Root is
    // logged in last, so each test begins with a user who has both permissions.
    void SetUp() override
    {
        DBFilesTest::SetUp();
        InstallTemplate();
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, Live());
        ASSERT_TRUE(Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->SetKeyFile(m_dir.File("Zelvio.key")));
        // The super user may export and import; an operator may not.
        Zelvio::CPasswordHash::SetLimits(0, 0);
        Users()->InitUserMgr();
        Zelvio::CUser* root = Users()->RegisterSuperAdmin("root", "Root-Pass-1");
        ASSERT_NE(root, nullptr);
        // Kept because Logs() counts the entries of this user only.
        m_rootLSH = root->GetUserData().LSH;
        ASSERT_NE(Users()->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
        ASSERT_TRUE(Users()->Login("root", "Root-Pass-1"));
    }
    void TearDown() override
    {
        Users()->UninitUserMgr();
        // The limits are set on the class, not on an object, so they would otherwise carry over
        // into later tests.
        Zelvio::CPasswordHash::ResetLimits();
        DBFilesTest::TearDown();
    }

    static Zelvio::CUserMgr* Users() { return Zelvio::CUserMgr::Instance(); }
    // Makes the operator the current user, who lacks the export and import permissions. Root is
    // not logged out first.
    void Refuse() { ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1")); }

    int Logs(int type)
    {
        // The client's own connection is closed before the count is read straight from the live
        // file.
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        return std::stoi(ScalarSQL(Live(), "SELECT count(*) FROM TLog_Operation WHERE LogType = " +
                                               std::to_string(type) + " AND CurrentUserLSH = " +
                                               std::to_string(m_rootLSH)));
    }
    // Answers the next file dialog with the path, or cancels it.
    static void Choose(const QString& path)
    {
        // The path is captured by value, because the handler runs later, when the dialog opens,
        // and Choose() has returned by then. It must therefore be called before the command that
        // opens the dialog.
        AnswerNextModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // The directory goes first, since the bare file name chosen next is looked up in it.
            dialog->setDirectory(QFileInfo(path).path());
            dialog->selectFile(QFileInfo(path).fileName());
            // Never let a wrong answer write outside the test's folder.
            if (dialog->selectedFiles() != QStringList{path}) {
                ADD_FAILURE() << dialog->selectedFiles().join(',').toStdString();
                dialog->reject();
                return;
            }
            // QFileDialog makes accept() protected while QDialog has it public. The call through
            // the base is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    unsigned m_rootLSH = 0;
    Presenter m_presenter;
};

}  // namespace

TEST_F(WindowTitleDBTest, ExportWritesTheNameAndLogsSuccessAndFailureButNotACancel)
{
    Window window(true);
    const QString dir = QString::fromStdString(m_dir.Path().string());
    // The rows build on each other: the logs column is a running total, so the cancel leaves 0,
    // the success makes it 1 and the failure 2.
    const struct {
        const char* chosen;  // null: the dialog is cancelled
        int tool;            // 1 is the tool's success
        const char* target;
        const char* toast;  // the start of it
        int logs;           // export logs afterwards
    } cases[] = {
        {nullptr, 1, nullptr, nullptr, 0},
        {"backup", 1, "backup.zip", "Export databases successful.", 1},
        {"backup.ZIP", 0, "backup.ZIP.zip", "Failed to export the database, failed to compress", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "cancel");
        // The arguments recorded by the previous row are removed, or they could be taken for a run
        // of the tool in this one.
        std::filesystem::remove(m_dir.File("tool-args.txt"));
        FakeTool(c.tool);
        Choose(c.chosen ? dir + "/" + c.chosen : QString());
        window.m_pTitle->RunCommand(CWindowTitle::ExportConfig);
        if (c.target) {
            ASSERT_TRUE(ToolRan());
            const std::string args = ToolArgs();
            // The line break closes the argument, so backup.zip does not match a longer name such
            // as backup.zip.zip.
            EXPECT_NE(args.find(m_dir.File(c.target) + "\n"), std::string::npos) << args;
            EXPECT_TRUE(Toast().startsWith(QLatin1String(c.toast))) << Toast().toStdString();
        } else {
            EXPECT_FALSE(ToolRan());
        }
        EXPECT_EQ(Logs(1102), c.logs);
    }
}

TEST_F(WindowTitleDBTest, ImportRefusesTheDatabaseInUseHoweverItIsNamed)
{
    Window window(true);
    const QString dir = QString::fromStdString(m_dir.Path().string());
    // The next lines make further routes to the live file: a link to the file itself inside sub,
    // and a link to its whole directory. Comparing path strings alone would miss both.
    std::filesystem::create_directory(m_dir.Path() / "sub");
    std::filesystem::create_symlink(Live(), m_dir.File("sub/link.db"));
    std::filesystem::create_directory_symlink(m_dir.Path(), m_dir.Path() / "alias");
    // Another letter case is refused as well, though here it is another file.
    std::filesystem::copy_file(Live(), m_dir.File("zorivo.db"));
    // It is empty, so its refusal cannot come from its content.
    WriteFile(m_dir.File("RESOURCESYS.db"), "");
    std::vector<QString> events;
    // The sink writes to a local vector, so it has to be replaced before this test ends.
    CBusinessInterfaceMgr::SetEventSink([&](const QString& text, const QDateTime&, bool) { events.push_back(text); });
    for (const QString& live : {dir + "/ZorIvo.db", dir + "/alias/ZorIvo.db", dir + "/sub/link.db",
                                dir + "/zorivo.db", dir + "/RESOURCESYS.db"}) {
        SCOPED_TRACE(live.toStdString());
        events.clear();
        Choose(live);
        window.m_pTitle->RunCommand(CWindowTitle::ImportConfig);
        // One refusal gives exactly one event, and below nothing may have been staged.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(events[0].startsWith(QLatin1String("Filed to Import the database, not allowed to import this file. ")));
        EXPECT_FALSE(std::filesystem::exists(Staged()));
    }
    // Five refusals leave no import log; only the import that follows is counted.
    EXPECT_EQ(Logs(1103), 0);

    // Another database is staged for the next start, and logged.
    MakeMarked(m_dir.File("other.db"), "imported");
    Choose(dir + "/other.db");
    window.m_pTitle->RunCommand(CWindowTitle::ImportConfig);
    CBusinessInterfaceMgr::SetEventSink({});
    EXPECT_EQ(Toast(), QStringLiteral("Import databases successful. Please restart the software."));
    // The marker proves that the staged file holds the content of the chosen database, not that of
    // the live one.
    EXPECT_EQ(DeviceNames(Staged()), "imported");
    EXPECT_EQ(Logs(1103), 1);
}

TEST_F(WindowTitleDBTest, ExportAndImportNeedTheirPermission)
{
    Window window(true);
    // The window was made while root was logged in, so the permission has to be checked when a
    // command runs, not when the bar is built.
    Refuse();
    window.m_pTitle->RunCommand(CWindowTitle::ExportConfig);
    EXPECT_EQ(Toast(), QStringLiteral("No Export Configuration File privilege."));
    window.m_pTitle->RunCommand(CWindowTitle::ImportConfig);
    EXPECT_EQ(Toast(), QStringLiteral("No import Configuration File privilege."));
    // No Choose() was set up here, so a file dialog would have nobody to answer it; the refusal
    // must come before it opens.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Logs(1102) + Logs(1103), 0);
}

TEST_F(WindowTitleTest, F1OpensTheUserManualAsALocalFile)
{
    UrlCatcher catcher(QStringLiteral("file"));
    Window window(true);
    window.activateWindow();
    // Qt matches shortcuts against the active window, so the key press would be lost before
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    // As long as the file is missing, F1 gives the toast and opens nothing.
    EXPECT_TRUE(catcher.urls.empty());
    EXPECT_EQ(Toast(), QStringLiteral("Cannot find the user manual."));

    // The name with its spaces stays one local path.
    WriteFile(m_dir.Path() / "Zelvio User Manual.pdf", "%PDF");
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(catcher.urls.size(), 1u);
    // fromLocalFile() takes care of the spaces in the name, and toLocalFile() below must give the
    // plain path back.
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(CWindowTitle::UserManualPath()));
    EXPECT_EQ(catcher.urls[0].toLocalFile(), AppFile("Zelvio User Manual.pdf"));
}

TEST_F(WindowTitleTest, AboutBoxByEditionAndItsLogoSwitchesTheSdkLog)
{
    // The directory is global to the program, so it is put back at the end. Until then it points
    // at the test's folder, which is why the SDK log is found there.
    const std::string savedExeDir = Zelvio::GetCurExeDir();
    Zelvio::SetCurExeDir(m_dir.Dir());
    ASSERT_TRUE(CORLINK_Init());
    Window window(true);
    const struct {
        const char* setup;
        int height;
        bool rights;
    } cases[] = {
        {"<Setup><VersionType><Value>1</Value></VersionType></Setup>", 180, false},
        {"<Setup><VersionType><Value>2</Value></VersionType></Setup>", 200, true},
        {"<Setup/>", 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        // The third setup names no version type and must fall back to the look of type 2. Without
        // clearing, it could pass on the 2 left by the row before.
        Settings()->Clear();
        LoadSetup(c.setup);
        AnswerNextModal([&](QWidget* box) {
            // The name the style sheet draws the framed look by.
            EXPECT_EQ(box->objectName(), QStringLiteral("CBaseDialogClass1"));
            // 520 wide at least, wider where its captions and values need it.
            EXPECT_GE(box->width(), 520);
            // Width equal to the minimum means the box is no wider than it has to be.
            EXPECT_EQ(box->width(), box->minimumWidth());
            EXPECT_EQ(box->height(), c.height);
            // isVisibleTo() tells whether the label itself is hidden, whatever the state of the
            // box around it.
            EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("m_pRightsLabel"))->isVisibleTo(box), c.rights);
            EXPECT_TRUE(box->findChild<QLabel*>(QStringLiteral("label_8"))->text().endsWith(" build20130826"));
            CLabel* logo = box->findChild<CLabel*>(QStringLiteral("label"));
            const bool before = CWindowTitle::IsSdkLogOn();
            emit logo->SignalDoubleClicked();
            EXPECT_NE(CWindowTitle::IsSdkLogOn(), before);
            // The second double click puts the log switch back, so each row starts from the same
            // state.
            emit logo->SignalDoubleClicked();
            EXPECT_EQ(CWindowTitle::IsSdkLogOn(), before);
            // Closes the modal box; RunCommand returns only after this.
            box->findChild<QPushButton*>(QStringLiteral("m_pOkBtn"))->click();
        });
        window.m_pTitle->RunCommand(CWindowTitle::About);
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Path() / "log" / "corlink"));
    CORLINK_Cleanup();
    Zelvio::SetCurExeDir(savedExeDir);
}


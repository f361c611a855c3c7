// The client ended as a user ends it, through the X server, after windows
// that play into native windows were opened: an instant playback opened from
// a live window's menu (left open, or closed again), then the title bar's
// close or File > Exit and the Confirm of the exit question. Each case runs
// the client in a child process of this program, so that the exit's status
// and a crash at its very end are seen; the exit must end with status 0 and
// write the log's last line, which comes after every step of the exit.
#include "AppTestSupport.h"
#include "ChildProcess.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"
#include "XInput.h"

#include "Frame/CWindowTitle.h"
#include "MainView/CMainViewMulit.h"
#include "MainWindow/CMainWindow.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace ZelvioTest;

namespace {

// The application directory the parent made, for the child's client.
const char* const kAppDirVariable = "ZELVIO_EXIT_APP_DIR";

// The line the exit writes last, once the database and the models are unloaded.
const char* const kLastLine = "[INF] [ov][main]The client has ended\r\n";

enum class Before { InstantPlayback, InstantPlaybackClosed };
enum class Way { TitleBarClose, FileExit };

struct ExitCase {
    const char* name;
    Before before;
    Way way;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& exitCase) { return out << exitCase.name; }

// The entry of the menu with this text, else null.
QAction* Entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && action->text() == text)
            return action;
    }
    return nullptr;
}

// The pop-up menu open now, once it shows.
QMenu* OpenMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}

std::string LastLines(const std::string& log, int count)
{
    size_t at = log.size();
    for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i)
        at = log.rfind('\n', at - 1);
    return at == std::string::npos ? log : log.substr(at + 1);
}

class ExitClientTest : public XScreenClientTest, public testing::WithParamInterface<ExitCase> {
protected:
    // The session, in the child, on the parent's application directory.
    void RunSession(const std::string& appDir)
    {
        enum Stage { Waiting, Live, LiveMenu, Playing, PlaybackMenu, BackToLive, Quit, FileMenu, Question, Done };
        ClientStages<Stage> stages(Waiting);
        XInput input;
        ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
        const ExitCase& exitCase = GetParam();
        const QString name = QString::fromLatin1(exitCase.name);
        CMainViewMulit* page = nullptr;
        CPreviewPlayWnd* played = nullptr;
        bool givenUp = false;
        bool confirmed = false;
        const auto isQuestion = [](QWidget* modal) { return Describe(modal).text == kQuitText; };

        const int result = RunClientIn(
            appDir, m_business, 20,
            [&]() {
                CMainWindow* window = ShownMainWindow();
                if (!window || stages.At(Done) || confirmed)
                    return;
                if (!stages.At(Waiting) && stages.Stood(40000)) {
                    // Given up: the question is answered for the test.
                    givenUp = true;
                    stages.Finish(Done, window);
                    return;
                }
                QWidget* modal = QApplication::activeModalWidget();
                switch (stages.Current()) {
                case Waiting:
                    window->showMaximized();
                    page = ShowFirstPage();
                    if (page)
                        stages.Next(Live);
                    return;
                case Live:
                    // The Lobby group's second camera records around the clock.
                    if (page->GetHeldPlayWnds().size() < 2)
                        return;
                    played = page->GetHeldPlayWnds()[1];
                    if (!played->IsPreviewing() || !stages.Stood(500))
                        return;
                    input.Click(played, 3);
                    stages.Next(LiveMenu);
                    return;
                case LiveMenu: {
                    QMenu* menu = OpenMenu();
                    QAction* playback = menu ? Entry(menu, QStringLiteral("Playback")) : nullptr;
                    if (!playback || !stages.Stood(200))
                        return;
                    input.Click(menu, menu->actionGeometry(playback).center());
                    stages.Next(Playing);
                    return;
                }
                case Playing:
                    if (OpenMenu() || !played->GetWndState() || !played->IsPlaybacking()
                        || played->GetPlaybackFrame()->PresentedCount() < 5)
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-playing.png").arg(name));
                    if (exitCase.before == Before::InstantPlaybackClosed) {
                        input.Click(played, 3);
                        stages.Next(PlaybackMenu);
                    } else {
                        stages.Next(Quit);
                    }
                    return;
                case PlaybackMenu: {
                    QMenu* menu = OpenMenu();
                    QAction* preview = menu ? Entry(menu, QStringLiteral("Preview")) : nullptr;
                    if (!preview || !stages.Stood(200))
                        return;
                    input.Click(menu, menu->actionGeometry(preview).center());
                    stages.Next(BackToLive);
                    return;
                }
                case BackToLive:
                    if (OpenMenu() || played->GetWndState() || !played->IsPreviewing() || !stages.Stood(500))
                        return;
                    stages.Next(Quit);
                    return;
                case Quit: {
                    if (OpenMenu() || modal)
                        return;
                    auto* bar = window->findChild<CWindowTitle*>();
                    if (exitCase.way == Way::TitleBarClose) {
                        input.Click(bar->findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")));
                        stages.Next(Question);
                    } else {
                        QMenuBar* menus = bar->MenuBar();
                        input.Click(menus, menus->actionGeometry(menus->actions().value(0)).center());
                        stages.Next(FileMenu);
                    }
                    return;
                }
                case FileMenu: {
                    QMenu* menu = OpenMenu();
                    QAction* exit = menu ? Entry(menu, QStringLiteral("Exit")) : nullptr;
                    if (!exit || !stages.Stood(200))
                        return;
                    input.Click(menu, menu->actionGeometry(exit).center());
                    stages.Next(Question);
                    return;
                }
                case Question:
                    if (!modal || !isQuestion(modal) || !modal->isVisible() || !stages.Stood(200))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-question.png").arg(name));
                    confirmed = true;
                    input.Click(modal->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")));
                    return;
                case Done:
                    return;
                }
            },
            {}, [&](QWidget* modal) { return isQuestion(modal) && !givenUp; });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(confirmed) << "stood at stage " << stages.Current();
    }

    SeededBusiness m_business;
};

}  // namespace

TEST_P(ExitClientTest, EndsWithStatusZeroAfterEveryStepOfTheExit)
{
    if (IsChild()) {
        const char* appDir = getenv(kAppDirVariable);
        ASSERT_TRUE(appDir);
        RunSession(appDir);
        return;
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = std::string(test->test_suite_name()) + "." + test->name();
    const ChildRun run = RunChild(self, std::chrono::seconds(240), WriteChildLeakSuppressions(m_dir),
                                  {{kAppDirVariable, m_dir.Dir()}});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_TRUE(run.ExitedWith(0)) << run.How() << "\n" << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    for (const char* report : kSanitizerReports)
        EXPECT_EQ(run.output.find(report), std::string::npos) << report << "\n" << run.output;
    // One log of the one run, whose last line is the exit's last.
    const std::vector<std::string> files = FileNames(m_dir.Path() / "Log");
    ASSERT_EQ(files.size(), 1u) << testing::PrintToString(files);
    const std::string log = ReadFile(m_dir.Path() / "Log" / files[0]);
    const std::string last = kLastLine;
    EXPECT_TRUE(log.size() >= last.size() && log.compare(log.size() - last.size(), last.size(), last) == 0)
        << "the log ends with:\n" << LastLines(log, 8);
}

namespace {

const ExitCase kCases[] = {
    {"InstantPlaybackTitleBar", Before::InstantPlayback, Way::TitleBarClose},
    {"InstantPlaybackFileExit", Before::InstantPlayback, Way::FileExit},
    {"InstantPlaybackClosedTitleBar", Before::InstantPlaybackClosed, Way::TitleBarClose},
    {"InstantPlaybackClosedFileExit", Before::InstantPlaybackClosed, Way::FileExit},
};

INSTANTIATE_TEST_SUITE_P(Ways, ExitClientTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace

// The client ended as a user ends it, through the X server, after windows
// that play into native windows were opened: an instant playback opened from
// a live window's menu (left open, closed again, with a clip running, with a
// clip refused), the playback page playing, the e-map's pop-up preview, the
// alarm preview and the camera configuration page's preview; then the title
// bar's close or File > Exit and the Confirm of the exit question. Each case
// runs the client in a child process of this program, so that the exit's
// status and a crash at its very end are seen; the exit must end with status
// 0 and write the log's last line, which comes after every step of the exit.
#include "AppTestSupport.h"
#include "ChildProcess.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"
#include "XInput.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "AlarmEvent/CAlarmModel.h"
#include "AlarmEvent/CAlarmPreview.h"
#include "Dialog/CProgress.h"
#include "Dialog/ChaseDialog.h"
#include "EMap/CCameraNode.h"
#include "ElectronicMap/CEMapPreviewMgr.h"
#include "ElectronicMap/CEMapPreviewPlayDlg.h"
#include "ElectronicMap/CElectronicMap.h"
#include "Frame/CWindowTitle.h"
#include "Frame/FrameType.h"
#include "MainView/CMainViewMulit.h"
#include "MainWindow/CMainWindow.h"
#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackGroupModel.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "StreamConfig/CStreamConfig.h"
#include "StreamConfig/CStreamPreviewWnd.h"
#include "Toast/CInformationDlg.h"
#include "Widget/CPushButton.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "PreviewEx/CPreviewStream.h"

#include <corlink/CorlinkSim.h>
#include <utilo/UtiloSim.h>

#include <QAction>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>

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

// What is open when the exit begins.
enum class Before {
    InstantPlayback,
    InstantPlaybackClosed,
    InstantPlaybackClip,
    InstantPlaybackClipRefused,
    PlaybackPage,
    EMapPopUp,
    AlarmPreview,
    CameraConfigPreview,
};
// Every starting state but two is ended both ways. The case with a clip running uses the title bar
// alone, and the one with a clip refused uses File > Exit alone.
enum class Way { TitleBarClose, FileExit };

// One run of the test. The name serves three ends, as part of the test's name, as what a failure
// prints, and as the middle of the picture file names, so it has to be unique among the cases and
// made of letters, digits and underscores, as GoogleTest asks of parameter names.
struct ExitCase {
    const char* name;
    Before before;
    Way way;
};

// GoogleTest picks this up when it prints a parameter, so a failing case shows its name and not
// the bytes of the struct. It has to stay in the same namespace as ExitCase to be found.
std::ostream& operator<<(std::ostream& out, const ExitCase& exitCase) { return out << exitCase.name; }

// The entry of the menu with this text, else null.
QAction* Entry(QMenu* menu, const QString& text)
{
    // The text has to match exactly, and hidden entries are passed over. A disabled entry is still
    // returned, so a caller that needs a usable one checks isEnabled() itself, as the ClipMenu
    // stage does. Entries of submenus are not searched.
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && action->text() == text)
            return action;
    }
    return nullptr;
}

// The pop-up menu open now, once it shows.
QMenu* OpenMenu()
{
    // The active popup can also be something other than a menu, such as the list of a combo box,
    // and the cast turns that into null. The stages use the result in two ways, to wait for a menu
    // to appear and to wait until it is gone.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}

// Gives the last count lines of a log that ends with a line feed, for the message of a failed
// check.
std::string LastLines(const std::string& log, int count)
{
    // The search runs backwards from the end. Its first step finds just the line feed that closes
    // the log, which is why the loop makes count + 1 steps. With "a\nb\nc\n" and a count of 2 it
    // stops at positions 5, 3 and 1, and the text from position 2 on is "b\nc\n".
    size_t at = log.size();
    for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i)
        at = log.rfind('\n', at - 1);
    // npos means that the log has fewer lines than asked for, and then the whole log is returned.
    return at == std::string::npos ? log : log.substr(at + 1);
}

// The demo's seeding and, on the first start, a map of the "Lobby" group
// with its first camera on it.
class ExitBusiness : public SeededBusiness {
public:
    // The EMapPopUp cases depend on this map, since their MapPage stage waits for a hot spot to
    // double click. The other cases run with the map present but do not open it.
    void SeedMore() override
    {
        const auto lobby = Zelvio::CGroupMgr::Instance()->FindGroup(std::string("Lobby"));
        // The file name is appended without a separator, so appDir has to end with one.
        const std::string plan = appDir + "lobby-plan.png";
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(QColor(236, 232, 222));
        // The picture is written to disk before the map is created, because CreateEmap is given
        // its path and not the image.
        picture.save(QString::fromStdString(plan));
        const auto map = Zelvio::CEmapMgr::Instance()->CreateEmap(lobby, plan);
        map->SetName("Lobby floor");
        const auto cameras = GroupCameras("Lobby");
        // Without a camera the map stays without a hot spot. An e-map case would then stand at
        // MapPage until the session gives up.
        if (cameras.empty())
            return;
        auto spot = map->CreateHotSpot(cameras.front());
        spot->SetName("Entrance");
        spot->SetPosition(400, 300);
    }
    // Has to be set before the client starts, as SeedMore builds the plan's path from it.
    // RunSession does this ahead of RunClientIn.
    std::string appDir;
};

// The dialogs that close by themselves when their work is done.
bool ProgressOrWait(QWidget* modal)
{
    // These dialogs can come up at any stage and need no answer, so the session lets them pass
    // while it waits.
    return qobject_cast<CProgress*>(modal) || qobject_cast<ChaseDialog*>(modal);
}

// The fixture serves both processes. The parent uses its directory, starts the child and judges
// the outcome, while the child calls RunSession to drive the client.
class ExitClientTest : public XScreenClientTest, public testing::WithParamInterface<ExitCase> {
protected:
    // Each case walks one of the groups below and then the exit group. A session starts at
    // Waiting, which picks the group, and the groups meet again at Quit, which picks the way out.
    enum Stage {
        Waiting,
        // An instant playback from a live window's menu.
        Live, LiveMenu, Playing, PlaybackMenu, BackToLive, ClipMenu, Clipping, Refused,
        // The playback page.
        PlaybackPanel, PlaybackPage, PlaybackSearch, PlaybackPlaying,
        // The e-map's pop-up.
        MapPanel, MapPage, MapPopUp,
        // The alarm preview.
        Arming, Alarming, AlarmPreviewing,
        // The camera configuration page.
        ConfigPanel, ConfigPage,
        // The exit.
        Quit, FileMenu, Question, Done
    };

    // The stage after the window's playback played a while.
    Stage AfterPlaying(Before before)
    {
        // Only instant playback cases reach the Playing stage, so the default stands for the plain
        // InstantPlayback, which leaves the playback open and goes straight to the exit. Playing
        // calls this twice, once to learn whether a menu has to be opened and once for the stage
        // itself.
        switch (before) {
        case Before::InstantPlaybackClosed:
            return PlaybackMenu;
        case Before::InstantPlaybackClip:
        case Before::InstantPlaybackClipRefused:
            return ClipMenu;
        default:
            return Quit;
        }
    }

    // The session, in the child, on the parent's application directory.
    void RunSession(const std::string& appDir)
    {
        // The client runs inside RunClientIn, and the step function given to it captures these
        // locals by reference. They carry what one stage found over to the later ones, for
        // instance the playing window from Live to Clipping.
        ClientStages<Stage> stages(Waiting);
        XInput input;
        // A failure here returns before the client is started, since without the X connection no
        // click of the session could arrive.
        ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
        const ExitCase& exitCase = GetParam();
        const QString name = QString::fromLatin1(exitCase.name);
        m_business.appDir = appDir;
        CMainViewMulit* page = nullptr;
        CPreviewPlayWnd* played = nullptr;
        CPlayBackWidget* playbackPage = nullptr;
        CElectronicMap* mapPage = nullptr;
        CStreamConfig* configPage = nullptr;
        // Tells a session that was broken off from one that went through. Once it is set, the quit
        // question no longer counts as expected in the function at the end of the RunClientIn
        // call.
        bool givenUp = false;
        // Set when the test itself presses Confirm. It stops further steps while the client goes
        // down, and at the end it shows that the exit was reached by the planned way.
        bool confirmed = false;
        // The question is recognised by its text, so another message box in the same dialog class
        // is not taken for it. The function expects a modal widget that is not null.
        const auto isQuestion = [](QWidget* modal) { return Describe(modal).text == kQuitText; };
        const auto clickCell = [&](QAbstractItemView* view, const QModelIndex& index) {
            // The row may lie outside the visible part of the list. Scrolling comes first because
            // visualRect gives the place after the scroll, and the click needs a point that is on
            // the screen.
            view->scrollTo(index);
            input.Click(view->viewport(), view->visualRect(index).center());
        };

        // The step function is called again and again while the client runs. A call does at most
        // one step and returns, and when a condition is not met yet it returns without changing
        // the stage, so the next call asks again. It must not block, or the client could not get
        // to the state being waited for.
        const int result = RunClientIn(
            appDir, m_business, 20,
            [&]() {
                CMainWindow* window = ShownMainWindow();
                if (!window || stages.At(Done) || confirmed)
                    return;
                // The limit counts for a single stage and not for the session. Waiting is left
                // out, so a slow start of the client is not cut off here but only by the time
                // limit the parent sets for the child.
                if (!stages.At(Waiting) && stages.Stood(40000)) {
                    // Given up: the question is answered for the test.
                    givenUp = true;
                    stages.Finish(Done, window);
                    return;
                }
                // Fetched anew on each call, because dialogs come and go between the steps and a
                // kept pointer could outlive its dialog.
                QWidget* modal = QApplication::activeModalWidget();
                auto* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
                switch (stages.Current()) {
                case Waiting:
                    window->showMaximized();
                    // The playback page, the e-map and the camera configuration are reached
                    // through tiles of the control panel, so those cases open it first. The other
                    // cases start from the first live page.
                    switch (exitCase.before) {
                    case Before::PlaybackPage:
                        views->ShowView(qZelvio::struFrameTypeData::ControlPanel);
                        stages.Next(PlaybackPanel);
                        return;
                    case Before::EMapPopUp:
                        views->ShowView(qZelvio::struFrameTypeData::ControlPanel);
                        stages.Next(MapPanel);
                        return;
                    case Before::CameraConfigPreview:
                        views->ShowView(qZelvio::struFrameTypeData::ControlPanel);
                        stages.Next(ConfigPanel);
                        return;
                    default:
                        // While there is no page yet the stage stays at Waiting and the next call
                        // tries again. The Live stage uses the pointer without a check and relies
                        // on this.
                        page = ShowFirstPage();
                        if (page)
                            stages.Next(exitCase.before == Before::AlarmPreview ? Arming : Live);
                        return;
                    }

                // ---- the instant playback
                case Live:
                    // The Lobby group's second camera records around the clock.
                    if (page->GetHeldPlayWnds().size() < 2)
                        return;
                    played = page->GetHeldPlayWnds()[1];
                    // The window has to show live pictures before its menu is asked for, since the
                    // instant playback is meant to replace a running preview.
                    if (!played->IsPreviewing() || !stages.Stood(500))
                        return;
                    // Button 3 is the right button in X, so this click opens the window's menu for
                    // the LiveMenu stage.
                    input.Click(played, 3);
                    stages.Next(LiveMenu);
                    return;
                case LiveMenu: {
                    QMenu* menu = OpenMenu();
                    QAction* playback = menu ? Entry(menu, QStringLiteral("Playback")) : nullptr;
                    if (!playback || !stages.Stood(200))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-menu.png").arg(name));
                    // The entry is clicked at its place on the screen and not triggered in code,
                    // so the event takes the route through the X server that a user's click takes.
                    input.Click(menu, menu->actionGeometry(playback).center());
                    stages.Next(Playing);
                    return;
                }
                // A playback counts as running only when the menu is gone, the window has changed
                // its state and five pictures have been presented. Fewer pictures would let the
                // exit begin while the playback is still starting.
                case Playing:
                    if (OpenMenu() || !played->GetWndState() || !played->IsPlaybacking()
                        || played->GetPlaybackFrame()->PresentedCount() < 5)
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-playing.png").arg(name));
                    if (exitCase.before == Before::InstantPlaybackClipRefused) {
                        // Too little room left in the record folder for a clip.
                        const std::string folder = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()
                                                       ->GetSystemCfg()
                                                       ->GetSystemParamData()
                                                       .VideoFile;
                        // 1ull << 20 is 1048576 bytes, that is 1 MiB. It is set before the menu
                        // with Start Recording is opened, so the shortage is in place when the
                        // clip is asked for.
                        UtiloSim_SetFreeSpace(folder.c_str(), 1ull << 20);
                    }
                    // The closed and both clip cases go on through the window's menu, so it is
                    // opened here. The plain case must not open it, as Quit waits until no menu is
                    // open.
                    if (AfterPlaying(exitCase.before) != Quit)
                        input.Click(played, 3);
                    stages.Next(AfterPlaying(exitCase.before));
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
                // The reverse of the check in Playing. The window state has to be back to false
                // and the live preview has to run again, so that the exit meets a window whose
                // playback was really closed.
                case BackToLive:
                    if (OpenMenu() || played->GetWndState() || !played->IsPreviewing() || !stages.Stood(500))
                        return;
                    stages.Next(Quit);
                    return;
                case ClipMenu: {
                    QMenu* menu = OpenMenu();
                    QAction* record = menu ? Entry(menu, QStringLiteral("Start Recording")) : nullptr;
                    // The entry can be there but still disabled, and a click on it would do
                    // nothing and leave the session waiting in the next stage.
                    if (!record || !record->isEnabled() || !stages.Stood(200))
                        return;
                    input.Click(menu, menu->actionGeometry(record).center());
                    // The click is the same in both cases. Whether a clip runs or a notice appears
                    // depends on the free space set in the Playing stage.
                    stages.Next(exitCase.before == Before::InstantPlaybackClip ? Clipping : Refused);
                    return;
                }
                // The recording is not stopped here, so the exit begins with the clip still being
                // written.
                case Clipping:
                    if (OpenMenu() || !played->IsPlaybackRecord() || !stages.Stood(1000))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-clip.png").arg(name));
                    stages.Next(Quit);
                    return;
                // The whole frame of the notice has to lie inside the primary screen, which is not
                // so while it is still sliding in. The checks that follow do not end the session
                // when they fail, so the client is still closed in the normal way.
                case Refused: {
                    CInformationDlg* toast = CInformationDlg::Instance();
                    // The notice slides in at the screen's corner.
                    if (OpenMenu() || !toast || !toast->isVisible()
                        || !QGuiApplication::primaryScreen()->geometry().contains(toast->frameGeometry())
                        || !stages.Stood(500))
                        return;
                    EXPECT_FALSE(played->IsPlaybackRecord());
                    EXPECT_TRUE(toast->FieldPlainText().contains(QStringLiteral("not enough")))
                        << toast->FieldPlainText().toStdString();
                    Keep(XScreen(), QStringLiteral("exit-%1-refused.png").arg(name));
                    stages.Next(Quit);
                    return;
                }

                // ---- the playback page
                case PlaybackPanel:
                    if (stages.Stood(500) && ClickTile(window, qZelvio::struFrameTypeData::Playback))
                        stages.Next(PlaybackPage);
                    return;
                case PlaybackPage: {
                    playbackPage = window->findChild<CPlayBackWidget*>();
                    if (!playbackPage || !playbackPage->isVisible() || !playbackPage->GroupModel()
                        || playbackPage->GroupModel()->rowCount() == 0 || !stages.Stood(500))
                        return;
                    // The Lobby group's second camera ticked and searched.
                    CPlaybackGroupModel* model = playbackPage->GroupModel();
                    // The index is the second child of the first top row, as rows count from 0.
                    // The tick is set through the model, and the search button is then clicked
                    // with the pointer.
                    model->setData(model->index(1, 0, model->index(0, 0)), Qt::Checked, Qt::CheckStateRole);
                    input.Click(playbackPage->Form()->m_pSearchBtn);
                    stages.Next(PlaybackSearch);
                    return;
                }
                case PlaybackSearch: {
                    // Key 0 is the same window number that the seek and the PlaybackPlaying stage
                    // use. value() gives an empty list while the search has no result for it, so
                    // the check for an empty list covers both cases. A modal dialog means that the
                    // search is still at work.
                    const QList<CDateTimePair> periods = playbackPage->State()->m_mapRecordPeriods.value(0);
                    if (modal || periods.isEmpty() || !stages.Stood(500))
                        return;
                    // The hour before the last file's start: the live hour is short.
                    emit playbackPage->Form()->m_pMultiTimeSlider->MouseClick(
                        0, time_t(periods.back().m_begin.toSecsSinceEpoch()) - 3600);
                    stages.Next(PlaybackPlaying);
                    return;
                }
                case PlaybackPlaying: {
                    // The engine can be null until the playback for window 0 has been opened, so
                    // it is tested before its player is asked.
                    Zelvio::CPlaybackRemote* engine = playbackPage->State()->GetPlaybackRemote(0);
                    if (!engine || !engine->GetPlayer().IsPlayback() || !stages.Stood(2000))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-playing.png").arg(name));
                    stages.Next(Quit);
                    return;
                }

                // ---- the e-map's pop-up
                case MapPanel:
                    if (stages.Stood(500) && ClickTile(window, qZelvio::struFrameTypeData::EmapView))
                        stages.Next(MapPage);
                    return;
                case MapPage: {
                    mapPage = window->findChild<CElectronicMap*>();
                    // The node list is read at index 0 below, so at least one hot spot has to be
                    // on the map first.
                    if (!mapPage || !mapPage->isVisible() || mapPage->GetHotspotCount() < 1 || !stages.Stood(1000))
                        return;
                    auto* view = mapPage->findChild<QGraphicsView*>(QStringLiteral("m_pViewMap"));
                    CCameraNode* spot = mapPage->GetCameraNodes()[0];
                    // The centre of the node goes from its own coordinates to the scene, then to
                    // the viewport and then to the screen. The steps through the scene and the
                    // view take in the node's position and any zoom or scroll of the view.
                    const QPoint at = view->viewport()->mapToGlobal(
                        view->mapFromScene(spot->mapToScene(spot->boundingRect().center())));
                    // A double click.
                    input.Click(at);
                    input.Click(at);
                    stages.Next(MapPopUp);
                    return;
                }
                case MapPopUp: {
                    CEMapPreviewMgr* popups = mapPage->GetPreviewMgr();
                    // Both lists have to be filled before first() is called on the pool, because
                    // first() on an empty Qt list is not allowed.
                    if (popups->PlayingOrder().isEmpty() || popups->Pool().isEmpty())
                        return;
                    CEMapPreviewPlayDlg* popup = popups->Pool().first();
                    if (!popup->IsPreviewing() || !popup->isVisible() || !stages.Stood(1500))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-popup.png").arg(name));
                    stages.Next(Quit);
                    return;
                }

                // ---- the alarm preview
                case Arming: {
                    auto* panel = window->findChild<CAlarmEvent*>();
                    Zelvio::CHandle<Zelvio::CDevice> dvr =
                        Zelvio::CDeviceMgr::Instance()->FindDevice(std::string("Lobby DVR"));
                    // The panel and the device are both needed below, so the stage waits for the
                    // two of them before it puts the device on guard.
                    if (!panel || dvr.Empty() || !stages.Stood(500))
                        return;
                    panel->SetRaise(true);
                    Zelvio::CAlarmMgr::Instance()->OnGuard(dvr);
                    stages.Next(Alarming);
                    return;
                }
                case Alarming: {
                    auto* panel = window->findChild<CAlarmEvent*>();
                    // Nothing is sent until the simulator reports one open alarm channel for the
                    // device. OnGuard in the previous stage is what asks for it.
                    if (CorlinkSim_AlarmChannelCount("dvr") != 1)
                        return;
                    auto* view = panel->findChild<QAbstractItemView*>(QStringLiteral("pAlarmView"));
                    QAbstractItemModel* rows = view->model();
                    // The list is searched before an alarm is sent. The first call finds no
                    // matching row and falls through to the burst, and a later call finds the row
                    // that came of it. If the row takes longer to appear, further calls send
                    // further alarms, and the first matching row is the one clicked.
                    for (int row = 0; row < rows->rowCount(); ++row) {
                        if (rows->index(row, CAlarmModel::ColContent).data().toString()
                            != QStringLiteral("Motion Detection Alarm Start"))
                            continue;
                        clickCell(view, rows->index(row, CAlarmModel::ColPreview));
                        stages.Next(AlarmPreviewing);
                        return;
                    }
                    // The entrance's motion, once the alarm channel is open.
                    CorlinkSim_Alarm motion;
                    motion.type = 3;
                    motion.channels = {1};
                    CorlinkSim_AlarmBurst("dvr", motion, 1);
                    CorlinkSim_FlushAlarms();
                    return;
                }
                case AlarmPreviewing: {
                    CAlarmPreview* preview = window->findChild<CAlarmEvent*>()->FindPreview();
                    // The dialog is looked up on each call and may not exist yet, so the null
                    // check stands first. A running preview is not enough, as a picture must also
                    // have arrived.
                    if (!preview || !preview->isVisible() || !preview->GetPreview()->IsPreviewing()
                        || !preview->HasPicture() || !stages.Stood(1000))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-preview.png").arg(name));
                    stages.Next(Quit);
                    return;
                }

                // ---- the camera configuration page
                case ConfigPanel:
                    if (stages.Stood(500) && ClickTile(window, qZelvio::struFrameTypeData::CameraConfiguration))
                        stages.Next(ConfigPage);
                    return;
                case ConfigPage: {
                    configPage = window->findChild<CStreamConfig*>();
                    const auto cameras = GroupCameras("Lobby");
                    if (!configPage || !configPage->isVisible() || cameras.empty())
                        return;
                    // The change of camera is asked for in one call and checked in the next. Only
                    // when the page names the Lobby's first camera as its current one is the
                    // preview looked at, so a preview of another camera does not count.
                    if (configPage->GetCurrentStream() != cameras.front()) {
                        configPage->ChangeToStream(cameras.front());
                        return;
                    }
                    if (!configPage->GetSelectedPlayWnd()->IsPreviewing() || !stages.Stood(1500))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-preview.png").arg(name));
                    stages.Next(Quit);
                    return;
                }

                // ---- the exit
                case Quit: {
                    // An open menu would take the next click to close itself, and a modal dialog
                    // would block the title bar, so both have to be gone before the exit is
                    // started.
                    if (OpenMenu() || modal)
                        return;
                    auto* bar = window->findChild<CWindowTitle*>();
                    if (exitCase.way == Way::TitleBarClose) {
                        input.Click(bar->findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")));
                        stages.Next(Question);
                    } else {
                        QMenuBar* menus = bar->MenuBar();
                        // File is the first entry of the menu bar, and it is found by its place
                        // and not by its text.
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
                    Keep(XScreen(), QStringLiteral("exit-%1-file-menu.png").arg(name));
                    input.Click(menu, menu->actionGeometry(exit).center());
                    stages.Next(Question);
                    return;
                }
                case Question:
                    // Progress and wait dialogs are modal too, so the dialog has to be the quit
                    // question itself before its button is looked up.
                    if (!modal || !isQuestion(modal) || !modal->isVisible() || !stages.Stood(200))
                        return;
                    Keep(XScreen(), QStringLiteral("exit-%1-question.png").arg(name));
                    // Set before the click, so that no later call of the step function touches
                    // windows that the exit is taking down.
                    confirmed = true;
                    input.Click(modal->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")));
                    return;
                case Done:
                    return;
                }
            },
            {}, [&](QWidget* modal) { return ProgressOrWait(modal) || (isQuestion(modal) && !givenUp); });
        // The client's own result comes first. It alone would not be enough, since a session that
        // gave up might also end with 0, and the check of confirmed tells the two apart.
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(confirmed) << "stood at stage " << stages.Current();
    }

    // A member of the fixture, so it outlives the client that RunSession starts with it.
    ExitBusiness m_business;
};

}  // namespace

TEST_P(ExitClientTest, EndsWithStatusZeroAfterEveryStepOfTheExit)
{
    // The same test body runs in both processes. The child finds the directory in its environment,
    // plays the session and returns here, so the checks below belong to the parent alone.
    if (IsChild()) {
        const char* appDir = getenv(kAppDirVariable);
        ASSERT_TRUE(appDir);
        RunSession(appDir);
        return;
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The full name selects just this case in the child, for instance
    // "Ways/ExitClientTest.EndsWithStatusZeroAfterEveryStepOfTheExit/EMapPopUpFileExit".
    const std::string self = std::string(test->test_suite_name()) + "." + test->name();
    const ChildRun run = RunChild(self, std::chrono::seconds(240), WriteChildLeakSuppressions(m_dir),
                                  {{kAppDirVariable, m_dir.Dir()}});
    // A child that ran out of time has no exit status worth judging, so the test stops here and
    // shows what it printed.
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_TRUE(run.ExitedWith(0)) << run.How() << "\n" << run.output;
    // Status 0 would also come from a run in which the name matched no test. The summary line
    // proves that one test ran and passed.
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    // The output is searched for sanitizer reports as well, so that a report fails the test
    // whatever the child's exit status was.
    for (const char* report : kSanitizerReports)
        EXPECT_EQ(run.output.find(report), std::string::npos) << report << "\n" << run.output;
    // One log of the one run, whose last line is the exit's last.
    const std::vector<std::string> files = FileNames(m_dir.Path() / "Log");
    // This has to be fatal, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u) << testing::PrintToString(files);
    const std::string log = ReadFile(m_dir.Path() / "Log" / files[0]);
    const std::string last = kLastLine;
    // The length is compared first, as the subtraction on unsigned sizes would wrap around for a
    // log shorter than the line. The compared text includes the closing carriage return and line
    // feed, so a line cut short fails, and so does anything written after it.
    EXPECT_TRUE(log.size() >= last.size() && log.compare(log.size() - last.size(), last.size(), last) == 0)
        << "the log ends with:\n" << LastLines(log, 8);
}

namespace {

// The starting state chooses the stages up to Quit and the way chooses those after it, so a new
// pair of existing values needs only a row here. A new starting state also needs its branch in the
// Waiting stage.
const ExitCase kCases[] = {
    {"InstantPlaybackTitleBar", Before::InstantPlayback, Way::TitleBarClose},
    {"InstantPlaybackFileExit", Before::InstantPlayback, Way::FileExit},
    {"InstantPlaybackClosedTitleBar", Before::InstantPlaybackClosed, Way::TitleBarClose},
    {"InstantPlaybackClosedFileExit", Before::InstantPlaybackClosed, Way::FileExit},
    {"InstantPlaybackClipTitleBar", Before::InstantPlaybackClip, Way::TitleBarClose},
    {"InstantPlaybackClipRefusedFileExit", Before::InstantPlaybackClipRefused, Way::FileExit},
    {"PlaybackPageTitleBar", Before::PlaybackPage, Way::TitleBarClose},
    {"PlaybackPageFileExit", Before::PlaybackPage, Way::FileExit},
    {"EMapPopUpTitleBar", Before::EMapPopUp, Way::TitleBarClose},
    {"EMapPopUpFileExit", Before::EMapPopUp, Way::FileExit},
    {"AlarmPreviewTitleBar", Before::AlarmPreview, Way::TitleBarClose},
    {"AlarmPreviewFileExit", Before::AlarmPreview, Way::FileExit},
    {"CameraConfigPreviewTitleBar", Before::CameraConfigPreview, Way::TitleBarClose},
    {"CameraConfigPreviewFileExit", Before::CameraConfigPreview, Way::FileExit},
};

// The last argument makes the case's name the end of the test's name. Without it GoogleTest would
// number the cases, and the numbers would shift whenever a row is inserted.
INSTANTIATE_TEST_SUITE_P(Ways, ExitClientTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace

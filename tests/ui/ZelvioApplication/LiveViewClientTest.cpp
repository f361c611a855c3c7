// Live view in the client started in process on the demo world: the main
// view opens on the first group in a fitted layout, a double click on a
// bigger group refits it, the pictures reach the screen, and a single start
// writes its log and marks the tree; the guide's Cancel and the PTZ panel
// leave the page as the user had it.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "Frame/CViewStoregeManager.h"
#include "Guide/CGuideDialog.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "MainWindow/CMainWindow.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "SystemOption/CSystemOptionWidget.h"
#include "Toast/CInformationDlg.h"
#include "Toast/CSnapshotInfoWnd.h"
#include "XInput.h"
#include "Frame/CWindowTitle.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Widget/CTabScene.h"
#include "ZelvioApplication/CModuleShellBusiness.h"
#include "ZelvioApplication/CZelvioApplication.h"
#include "ZelvioApplication/ZelvioMain.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CRecord.h"
#include "Public/CPasswordHash.h"
#include "Public/CSingleton.h"

#include <storix/StorixSim.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStandardItem>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace ZelvioTest;

namespace {

// The windows of the page's layout that have shown pictures, and whether
// each of them shows something other than an empty window on the screen.
struct ScreenCheck {
    int withPictures = 0;
    QStringList empty;
};

ScreenCheck CheckScreen(CMainViewMulit* page, int shown, const QString& file)
{
    ScreenCheck check;
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    QImage screen;
    if (onX) {
        screen = XScreen();
        Keep(screen, file);
    }
    for (int i = 0; i < shown; ++i) {
        CPreviewPlayWnd* window = page->GetHeldPlayWnds()[i];
        if (window->GetPreviewFrame()->PresentedCount() == 0)
            continue;
        ++check.withPictures;
        if (!onX)
            continue;
        if (!ShowsPicture(screen, window))
            check.empty << QString::number(i);
    }
    return check;
}

// Width over height of the picture the window shows on the grabbed screen:
// the rows at the top and bottom of its middle column painted in the colour
// of its top row are bands, not picture.
double ShownPictureRatio(const QImage& screen, CPreviewPlayWnd* window)
{
    const QRect video = window->GetVideoRect().translated(window->mapToGlobal(QPoint(0, 0)));
    const int x = video.center().x();
    const QColor band = screen.pixelColor(x, video.top());
    int top = video.top();
    while (top < video.bottom() && screen.pixelColor(x, top) == band)
        ++top;
    int bottom = video.bottom();
    while (bottom > top && screen.pixelColor(x, bottom) == band)
        --bottom;
    return bottom > top ? double(video.width()) / double(bottom - top + 1) : 0.0;
}

// The median, over a grid of blocks, of how far the mean colours of two
// pictures of one size lie apart: texts that change between two grabs move
// only a few blocks.
int MedianBlockDistance(const QImage& a, const QImage& b)
{
    const QImage small_a = a.scaled(16, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage small_b = b.scaled(16, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<int> distances;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor p = small_a.pixelColor(x, y), q = small_b.pixelColor(x, y);
            distances.push_back(std::abs(p.red() - q.red()) + std::abs(p.green() - q.green())
                                + std::abs(p.blue() - q.blue()));
        }
    }
    std::nth_element(distances.begin(), distances.begin() + long(distances.size() / 2), distances.end());
    return distances[distances.size() / 2];
}

// The page's own button of that name, not one of its windows' strips, once
// the page's first window shows pictures and is the one selected and the
// button can be pressed; else null.
QAbstractButton* ReadyPageButton(CMainViewMulit* page, QWidget* window, const QString& name)
{
    CPreviewPlayWnd* first = page->GetHeldPlayWnds()[0];
    if (!first->IsPreviewing() || first->GetPreviewFrame()->PresentedCount() == 0 || page->GetSelectedPlayWnd() != first)
        return nullptr;
    for (auto* found : page->findChildren<QAbstractButton*>(name)) {
        if (found->isVisible() && found->window() == window && found->isEnabled())
            return found;
    }
    return nullptr;
}

// The text of the notice at the screen's corner once it shows on the
// screen; empty before.
QString ShownNotice()
{
    CInformationDlg* toast = CInformationDlg::Instance();
    if (!toast || !toast->isVisible() || !QTest::qWaitForWindowExposed(toast))
        return QString();
    QCoreApplication::processEvents();
    return toast->FieldPlainText();
}

class LiveViewClientTest : public XScreenClientTest {
protected:
    SeededBusiness m_business;
};

// In a process of its own: the storage library takes the record folder of
// the first start of its process.
class LiveRecordRefusedClientTest : public LiveViewClientTest {};
// The same, for a record folder short of the room the library keeps.
class LiveRecordDiskFullClientTest : public LiveViewClientTest {};
// The same, for an application folder whose journal of the client's files
// cannot be written: a folder stands at its name, as a full disk or a
// folder made read-only keeps the client from writing it.
class LiveJournalRefusedClientTest : public LiveViewClientTest {
protected:
    void SetUp() override
    {
        LiveViewClientTest::SetUp();
        std::filesystem::create_directory(m_dir.Path() / "OwnFiles.journal");
    }
};

}  // namespace

TEST_F(LiveViewClientTest, TheMainViewShowsTheFirstGroupThenAllInFittedLayouts)
{
    enum Stage { Waiting, Lobby, All, Single, Done };
    ClientStages<Stage> stages(Waiting);
    QString lobbyLayout;
    QString allLayout;
    ScreenCheck lobbyScreen;
    ScreenCheck allScreen;
    QString icon;
    bool singlePreviewing = false;
    CMainViewMulit* page = nullptr;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (stages.Idle(window, Waiting, Done, 40000))
            return;
        CMainviewGroupModel* model = GroupModel();
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            page = ShowFirstPage();
            stages.Next(Lobby);
            return;
        case Lobby:
            // Three of the four cameras are online; wait for their pictures.
            if (!stages.Stood(3000) || !page)
                return;
            lobbyLayout = QString::fromStdString(
                CInterfaceSplitManager::GetTypeNameBySplitType(page->GetLayoutType()));
            lobbyScreen = CheckScreen(page, 4, QStringLiteral("lv-2x2.png"));
            // A picture counted may not be painted yet when the screen is grabbed.
            if ((lobbyScreen.withPictures < 3 || !lobbyScreen.empty.isEmpty()) && !stages.Stood(15000))
                return;
            page->OnGroupDoubleClicked(model->index(1, 0));
            stages.Next(All);
            return;
        case All:
            if (!stages.Stood(3000))
                return;
            allLayout = QString::fromStdString(
                CInterfaceSplitManager::GetTypeNameBySplitType(page->GetLayoutType()));
            allScreen = CheckScreen(page, 16, QStringLiteral("lv-4x4.png"));
            if ((allScreen.withPictures < 14 || !allScreen.empty.isEmpty()) && !stages.Stood(15000))
                return;
            PlayFromFirstWindow(page, model->index(0, 0, model->index(0, 0)));
            stages.Next(Single);
            return;
        case Single:
            singlePreviewing = page->GetHeldPlayWnds()[0]->IsPreviewing();
            icon = model->itemFromIndex(model->index(0, 0, model->index(0, 0)))
                       ->data(Qt::UserRole + 77)
                       .toString();
            if (!icon.endsWith(QLatin1String("camera_playing.png")) && !stages.Stood(10000))
                return;
            // The log writer passes once a second.
            if (!stages.Stood(2500))
                return;
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }), 0);

    ASSERT_EQ(stages.Current(), Done);
    EXPECT_EQ(lobbyLayout, QStringLiteral("2x2-4"));
    EXPECT_EQ(lobbyScreen.withPictures, 3);
    EXPECT_TRUE(lobbyScreen.empty.isEmpty()) << lobbyScreen.empty.join(' ').toStdString();
    EXPECT_EQ(allLayout, QStringLiteral("4x4-16"));
    EXPECT_EQ(allScreen.withPictures, 14) << "two of the sixteen cameras are offline";
    EXPECT_TRUE(allScreen.empty.isEmpty()) << allScreen.empty.join(' ').toStdString();
    EXPECT_TRUE(singlePreviewing);
    EXPECT_EQ(icon, QStringLiteral(":/images/public/TreeView/camera_playing.png"));
    EXPECT_EQ(ScalarSQL(m_dir.File("ZorIvo.db"), "SELECT COUNT(*) FROM TLog_Operation WHERE LogType = 200"), "1")
        << "group starts write none, the single start one";
    EXPECT_EQ(CMainViewContainer::Get(), nullptr) << "gone with the main window";
}

namespace {

// What the page's layout shows: its name, then each window's camera key or
// "-" for an empty one.
QString PageShows(CMainViewMulit* page)
{
    QStringList shown{QString::fromStdString(CInterfaceSplitManager::GetTypeNameBySplitType(page->GetLayoutType()))};
    const int count = CInterfaceSplitManager::GetWndCountByType(page->GetLayoutType());
    for (int i = 0; i < count && i < page->GetHeldPlayWnds().size(); ++i) {
        CPreviewPlayWnd* window = page->GetHeldPlayWnds()[i];
        const auto camera = window->GetHStream();
        shown << (window->IsPreviewing() && !camera.Empty() ? QString::number(camera->GetStreamData().LSH)
                                                            : QStringLiteral("-"));
    }
    return shown.join(QLatin1Char(' '));
}

QAction* MenuEntry(QWidget* window, const QString& text)
{
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

}  // namespace

// Help -> Open Guide -> Cancel while a group plays: the main view comes to
// the front as it was, layout and previews untouched.
// A name stored for the entrance camera while it plays (what the camera
// page's Display page sends) is burnt into its live picture at once, where
// the record places it; nothing has to be restarted.
TEST_F(LiveViewClientTest, ANameStoredWhileTheCameraPlaysIsBurntIntoItsPictureAtOnce)
{
    enum Stage { Waiting, Lobby, Renamed, Done };
    ClientStages<Stage> stages(Waiting);
    CMainViewMulit* page = nullptr;
    QImage before, after;
    QRect nameBox;
    bool stored = false;
    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            page = ShowFirstPage();
            stages.Next(Lobby);
            return;
        case Lobby: {
            if (!page || !stages.Stood(3000))
                return;
            CPreviewPlayWnd* entrance = page->GetHeldPlayWnds()[0];
            if (entrance->GetPreviewFrame()->PresentedCount() < 10)
                return;
            // In the device's 704 x 576 grid: right of the middle, between
            // the camera's label and the time band.
            const QRect video = entrance->GetVideoRect().translated(entrance->mapToGlobal(QPoint(0, 0)));
            nameBox = QRect(video.left() + video.width() * 52 / 100, video.top() + video.height() * 44 / 100,
                            video.width() * 40 / 100, video.height() * 5 / 100);
            before = XScreen();
            const auto recorder = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Lobby DVR");
            const int userId = recorder.Empty() ? -1 : recorder->m_lUserID.load();
            Zelvio::_tagOSDParameters osd {};
            if (Zelvio::CStreamCfgBusiness().GetOSDParameters(userId, 1, &osd) != 0)
                return;
            osd.showName = 1;
            osd.nameX = 352;
            osd.nameY = 250;
            std::memset(osd.channelName, 0, sizeof osd.channelName);
            std::strncpy(osd.channelName, "Front hall", sizeof osd.channelName - 1);
            stored = Zelvio::CStreamCfgBusiness().SetOSDParameters(userId, 1, &osd, false) == 0;
            stages.Next(Renamed);
            return;
        }
        case Renamed:
            if (!stages.Stood(2000))
                return;
            after = XScreen();
            Keep(after, QStringLiteral("lv-osd-renamed.png"));
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }),
              0);
    ASSERT_TRUE(stored) << "stood at stage " << stages.Current();
    ASSERT_FALSE(after.isNull());
    // The box shows the name now: dark behind light letters, unlike before.
    long long difference = 0;
    for (int y = nameBox.top(); y <= nameBox.bottom(); ++y) {
        for (int x = nameBox.left(); x <= nameBox.right(); ++x) {
            const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    }
    EXPECT_GT(double(difference) / (3.0 * nameBox.width() * nameBox.height()), 10.0);
}

TEST_F(LiveViewClientTest, TheGuidesCancelLeavesTheLiveViewAsItWas)
{
    enum Stage { Waiting, All, Guide, Cancelled, Done };
    ClientStages<Stage> stages(Waiting);
    CMainViewMulit* page = nullptr;
    QString before;
    QString after;
    bool guideSeen = false;
    bool pageInFront = false;

    EXPECT_EQ(RunClient(
                  m_business, 20,
                  [&]() {
                      CMainWindow* window = ShownMainWindow();
                      if (!window || stages.At(Done))
                          return;
                      if (!stages.At(Waiting) && stages.Stood(40000)) {
                          if (QWidget* modal = QApplication::activeModalWidget())
                              qobject_cast<QDialog*>(modal)->reject();
                          stages.Finish(Done, window);
                          return;
                      }
                      switch (stages.Current()) {
                      case Waiting:
                          window->showMaximized();
                          page = ShowFirstPage();
                          // The group of sixteen, as a double click on it.
                          PlayFromFirstWindow(page, GroupModel()->index(1, 0));
                          stages.Next(All);
                          return;
                      case All:
                          before = PageShows(page);
                          if (before.count(QLatin1Char('-')) > 2 && !stages.Stood(15000))
                              return;
                          QMetaObject::invokeMethod(MenuEntry(window, QStringLiteral("Open Guide")), &QAction::trigger,
                                                    Qt::QueuedConnection);
                          stages.Next(Guide);
                          return;
                      case Guide: {
                          auto* guide = qobject_cast<CGuideDialog*>(QApplication::activeModalWidget());
                          if (!guide || !guide->isVisible())
                              return;
                          guideSeen = true;
                          ClickSoon(guide->findChild<QPushButton*>(QStringLiteral("m_pCancelBtn")));
                          stages.Next(Cancelled);
                          return;
                      }
                      case Cancelled:
                          if (QApplication::activeModalWidget() || !stages.Stood(1000))
                              return;
                          after = PageShows(page);
                          pageInFront = page->isVisible();
                          stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  {}, [](QWidget* modal) { return qobject_cast<CGuideDialog*>(modal) != nullptr; }),
              0);

    ASSERT_EQ(stages.Current(), Done);
    EXPECT_TRUE(guideSeen);
    EXPECT_TRUE(before.startsWith(QLatin1String("4x4-16 "))) << before.toStdString();
    EXPECT_EQ(after.toStdString(), before.toStdString());
    EXPECT_TRUE(pageInFront) << "the main view is in front again";
}

// The PTZ panel opened on the main view belongs to that page: it goes when
// another page's tab comes to the front and comes back where it was with
// the main view.
TEST_F(LiveViewClientTest, ThePtzPanelHidesAndShowsWithItsPage)
{
    enum Stage { Waiting, Live, Panel, OtherPage, Back, Done };
    ClientStages<Stage> stages(Waiting);
    CMainViewMulit* page = nullptr;
    CPTZControlWnd* panel = nullptr;
    bool shownOnItsPage = false;
    bool shownOverOtherPage = true;
    bool shownAgain = false;
    QPoint placed;
    QPoint placedAgain;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            page = ShowFirstPage();
            stages.Next(Live);
            return;
        case Live:
            if (!page->GetHeldPlayWnds()[0]->IsPreviewing())
                return;
            page->GetHeldPlayWnds()[0]->ShowPTZ();
            panel = CMainViewContainer::Get()->GetPTZWnd();
            stages.Next(Panel);
            return;
        case Panel:
            if (!stages.Stood(300))
                return;
            shownOnItsPage = panel->isVisible();
            placed = panel->pos();
            // The device page, from the control panel.
            Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(9);
            stages.Next(OtherPage);
            return;
        case OtherPage:
            if (!stages.Stood(300))
                return;
            shownOverOtherPage = panel->isVisible();
            Keep(XScreen(), QStringLiteral("lv-ptz-other-page.png"));
            // Its tab, as a click on it.
            for (CTabScene* tabs : window->findChildren<CTabScene*>()) {
                for (int i = 0; i < tabs->Count(); ++i) {
                    if (tabs->TabData(i).toInt() == 2)
                        tabs->SetCurrentIndex(i);
                }
            }
            stages.Next(Back);
            return;
        case Back:
            if (!stages.Stood(300))
                return;
            shownAgain = panel->isVisible();
            placedAgain = panel->pos();
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }), 0);

    ASSERT_EQ(stages.Current(), Done);
    EXPECT_TRUE(shownOnItsPage);
    EXPECT_FALSE(shownOverOtherPage) << "the panel floats over the device page";
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(placedAgain, placed);
}

// The display scale chosen in System Option reaches the playing windows on
// Save, not before: the picture of the first window turns 16:9 with bands
// above and below.
TEST_F(LiveViewClientTest, ASixteenToNineScaleSavedInSystemOptionShowsInThePlayingWindows)
{
    enum Stage { Waiting, Playing, Settings, Chosen, Saved, Done };
    ClientStages<Stage> stages(Waiting);
    CMainViewMulit* page = nullptr;
    double full = 0, chosen = 0, saved = 0;
    auto leave = [](QWidget* modal) { return qobject_cast<CSystemOptionWidget*>(modal) != nullptr; };

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            if (QWidget* modal = QApplication::activeModalWidget())
                qobject_cast<QDialog*>(modal)->reject();
            stages.Finish(Done, window);
            return;
        }
        auto* settings = qobject_cast<CSystemOptionWidget*>(QApplication::activeModalWidget());
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            page = ShowFirstPage();
            stages.Next(Playing);
            return;
        case Playing: {
            if (!page || !stages.Stood(2000))
                return;
            CPreviewPlayWnd* first = page->GetHeldPlayWnds()[0];
            const QImage screen = XScreen();
            if ((first->GetPreviewFrame()->PresentedCount() == 0 || !ShowsPicture(screen, first)) && !stages.Stood(15000))
                return;
            full = ShownPictureRatio(screen, first);
            QTimer::singleShot(0, window, [window]() {
                if (auto* title = window->findChild<CWindowTitle*>())
                    title->OnOpenSystemOption(0);
            });
            stages.Next(Settings);
            return;
        }
        case Settings:
            if (!settings || !stages.Stood(500))
                return;
            settings->findChild<QComboBox*>(QStringLiteral("m_pCmbDisplayScale"))->setCurrentIndex(2);
            stages.Next(Chosen);
            return;
        case Chosen:
            if (!settings || !stages.Stood(600))
                return;
            chosen = ShownPictureRatio(XScreen(), page->GetHeldPlayWnds()[0]);
            settings->findChild<QPushButton*>(QStringLiteral("m_pSaveBtn"))->click();
            settings->OnClose();
            stages.Next(Saved);
            return;
        case Saved: {
            if (QApplication::activeModalWidget() || !stages.Stood(1000))
                return;
            const QImage screen = XScreen();
            saved = ShownPictureRatio(screen, page->GetHeldPlayWnds()[0]);
            Keep(screen, QStringLiteral("lv-scale-16x9.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}, leave), 0);

    ASSERT_EQ(stages.Current(), Done);
    const double wide = 16.0 / 9.0;
    EXPECT_LT(full, 1.5) << "the whole window at first";
    EXPECT_LT(chosen, 1.5) << "not before Save";
    EXPECT_NEAR(saved, wide, 0.05);
}

// Digital zoom on a playing window: a drag over the picture's upper-left
// quarter shows that quarter over the whole window.
TEST_F(LiveViewClientTest, AZoomDragOverTheUpperLeftQuarterShowsItEnlarged)
{
    enum Stage { Waiting, Playing, Zoomed, Done };
    ClientStages<Stage> stages(Waiting);
    CMainViewMulit* page = nullptr;
    QImage whole, zoomed;
    QRect area;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            page = ShowFirstPage();
            stages.Next(Playing);
            return;
        case Playing: {
            if (!page || !stages.Stood(2000))
                return;
            CPreviewPlayWnd* first = page->GetHeldPlayWnds()[0];
            const QImage screen = XScreen();
            if ((first->GetPreviewFrame()->PresentedCount() == 0 || !ShowsPicture(screen, first)) && !stages.Stood(15000))
                return;
            QWidget* frame = first->GetPreviewFrame();
            area = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
            whole = screen.copy(area);
            first->EZoom();
            const int w = frame->width(), h = frame->height();
            const auto mouse = [frame](QEvent::Type type, QPoint at) {
                const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
                QMouseEvent event(type, QPointF(at), QPointF(frame->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
                QApplication::sendEvent(frame, &event);
            };
            mouse(QEvent::MouseButtonPress, QPoint(0, 0));
            mouse(QEvent::MouseMove, QPoint(w / 2, h / 2));
            mouse(QEvent::MouseButtonRelease, QPoint(w / 2, h / 2));
            stages.Next(Zoomed);
            return;
        }
        case Zoomed: {
            if (!stages.Stood(1500))
                return;
            const QImage screen = XScreen();
            zoomed = screen.copy(area);
            Keep(screen, QStringLiteral("lv-zoom.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}), 0);

    ASSERT_EQ(stages.Current(), Done);
    ASSERT_FALSE(whole.isNull());
    ASSERT_FALSE(zoomed.isNull());
    const QImage quarter = whole.copy(0, 0, whole.width() / 2, whole.height() / 2).scaled(whole.size());
    const int toQuarter = MedianBlockDistance(zoomed, quarter);
    const int toWhole = MedianBlockDistance(zoomed, whole);
    EXPECT_LT(toQuarter, 24) << "the quarter enlarged";
    EXPECT_GT(toWhole, 2 * toQuarter + 8) << "not the whole picture";
}

// A click on the page's snapshot button, through the X server as a user
// clicks: the notice at the screen's corner shows the picture and the whole
// path it was saved under, in lines broken after its slashes, as the notice
// of a recording does.
TEST_F(LiveViewClientTest, TheSnapshotButtonsNoticeShowsTheWholePathOfThePicture)
{
    enum Stage { Waiting, Playing, Clicked, Done };
    ClientStages<Stage> stages(Waiting);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    CMainViewMulit* page = nullptr;
    QString path;
    QString shown;
    QStringList cut;
    bool inTheCorner = false;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (stages.Idle(window, Waiting, Done, 30000))
            return;
        switch (stages.Current()) {
        case Waiting:
            page = ShowFirstPage();
            if (page)
                stages.Next(Playing);
            return;
        case Playing: {
            QAbstractButton* snapshot = ReadyPageButton(page, window, QStringLiteral("m_pBtnSnapshot"));
            if (!snapshot)
                return;
            input.Click(snapshot);
            stages.Next(Clicked);
            return;
        }
        case Clicked: {
            CSnapshotInfoWnd* toast = CSnapshotInfoWnd::Instance();
            if (!toast || !toast->isVisible() || !QTest::qWaitForWindowExposed(toast))
                return;
            QCoreApplication::processEvents();
            path = toast->FilePath();
            shown = toast->FieldPlainText();
            cut = CutTexts(*toast);
            const QRect area = toast->screen()->availableGeometry();
            inTheCorner = area.contains(toast->frameGeometry()) && toast->frameGeometry().bottomRight()
                                                                     == area.bottomRight() - QPoint(1, 1);
            Keep(XScreen(), QStringLiteral("lv-snapshot-notice.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}), 0);

    ASSERT_EQ(stages.Current(), Done);
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QLatin1String(".jpg"))) << path.toStdString();
    EXPECT_EQ(shown, path);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    EXPECT_TRUE(inTheCorner);
}

// A file of the user's under the name of the recordings' own folder in the
// record folder, and a click on the page's record button through the X
// server as a user clicks: the notice says that the recording failed, names
// that file and what to do, and the file stays as it is, with nothing made
// beside it.
TEST_F(LiveRecordRefusedClientTest, ARefusedRecordingNamesTheFileInTheWayAndLeavesIt)
{
    enum Stage { Waiting, Playing, Clicked, Done };
    ClientStages<Stage> stages(Waiting);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    CMainViewMulit* page = nullptr;
    std::filesystem::path folder;
    const std::string notes = "the user's own notes, not a folder";
    QString shown;
    bool recording = true;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (stages.Idle(window, Waiting, Done, 30000))
            return;
        switch (stages.Current()) {
        case Waiting:
            page = ShowFirstPage();
            if (page)
                stages.Next(Playing);
            return;
        case Playing: {
            QAbstractButton* record = ReadyPageButton(page, window, QStringLiteral("m_pBtnLocalRecord"));
            if (!record)
                return;
            // The record folder the client records into, as the user set it.
            folder = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg()->GetSystemParamData().VideoFile;
            std::filesystem::create_directories(folder);
            WriteFile(folder / ".storix", notes);
            input.Click(record);
            stages.Next(Clicked);
            return;
        }
        case Clicked: {
            shown = ShownNotice();
            if (shown.isEmpty())
                return;
            recording = page->GetHeldPlayWnds()[0]->IsLocalRecord();
            Keep(XScreen(), QStringLiteral("lv-record-refused-notice.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}), 0);

    ASSERT_EQ(stages.Current(), Done);
    const QString text = shown.simplified();
    const QString named = QString::fromStdString((folder / ".storix").string());
    EXPECT_TRUE(text.contains(QLatin1String("start recording failed. Error code is 9.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("%1 is in the way of the recordings' own index: move or rename it, then "
                                             "start recording again.").arg(named)))
        << text.toStdString();
    EXPECT_FALSE(recording);
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / ".storix")));
    EXPECT_EQ(ReadFile(folder / ".storix"), notes);
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{".storix"});
}

// The record folder short of the free space the storage library keeps, and
// a click on the page's record button through the X server: the notice the
// user reads says that the recording failed because the disk is full, and
// which folder must keep how much free. With room again the recording
// starts; when the disk runs short while it runs, the recording ends with
// the disk-full notice, and the file it ended is listed (its clip row and
// cover there) while the client runs, not only at the next start.
TEST_F(LiveRecordDiskFullClientTest, ARecordingOnAFullDiskSaysSoAndTheOneItEndsIsListedAtOnce)
{
    enum Stage { Waiting, Playing, Refused, Recording, Ended, Done };
    ClientStages<Stage> stages(Waiting);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    CMainViewMulit* page = nullptr;
    QAbstractButton* record = nullptr;
    std::string folder;
    QString refusal, ended;
    bool recordingAfterRefusal = true;
    bool recordingAfterEnd = true;
    std::string clips;
    std::string file;
    const int64_t shortOfReserve = int64_t(Zelvio::CRecord::kReserveMegabytes - 1) * 1048576;
    StorixSim_Reset();

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (stages.Idle(window, Waiting, Done, 30000))
            return;
        switch (stages.Current()) {
        case Waiting:
            page = ShowFirstPage();
            if (page)
                stages.Next(Playing);
            return;
        case Playing:
            record = ReadyPageButton(page, window, QStringLiteral("m_pBtnLocalRecord"));
            if (!record)
                return;
            folder = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()
                         ->GetSystemCfg()
                         ->GetSystemParamData()
                         .VideoFile;
            StorixSim_SetFreeSpace(shortOfReserve);
            input.Click(record);
            stages.Next(Refused);
            return;
        case Refused: {
            refusal = ShownNotice();
            if (refusal.isEmpty())
                return;
            recordingAfterRefusal = page->GetHeldPlayWnds()[0]->IsLocalRecord();
            Keep(XScreen(), QStringLiteral("lv-record-disk-full-notice.png"));
            // Room again: the user starts it once more.
            StorixSim_SetFreeSpace(int64_t(1) << 40);
            CInformationDlg::Instance()->hide();
            input.Click(record);
            stages.Next(Recording);
            return;
        }
        case Recording:
            if (!page->GetHeldPlayWnds()[0]->IsLocalRecord() || !stages.Stood(2000))
                return;
            // The disk runs short while it records.
            StorixSim_SetFreeSpace(shortOfReserve);
            stages.Next(Ended);
            return;
        case Ended: {
            CInformationDlg* toast = CInformationDlg::Instance();
            if (!toast || !toast->isVisible() || !toast->FieldPlainText().contains(QLatin1String("not enough")))
                return;
            QCoreApplication::processEvents();
            ended = toast->FieldPlainText();
            recordingAfterEnd = page->GetHeldPlayWnds()[0]->IsLocalRecord();
            // While the client runs, as Local Clips lists it.
            clips = ScalarSQL(m_dir.File("ZorIvo.db"), "SELECT COUNT(*) FROM TInfo_ClipFile WHERE FileType = 0");
            file = ScalarSQL(m_dir.File("ZorIvo.db"), "SELECT FilePath FROM TInfo_ClipFile WHERE FileType = 0");
            Keep(XScreen(), QStringLiteral("lv-record-disk-full-while-recording.png"));
            StorixSim_SetFreeSpace(int64_t(1) << 40);
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}), 0);
    StorixSim_Reset();

    ASSERT_EQ(stages.Current(), Done);
    const QString text = refusal.simplified();
    EXPECT_TRUE(text.contains(QLatin1String("start recording failed."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("The disk is full."))) << text.toStdString();
    const QString room = QStringLiteral("Recording keeps 1024 MB free on the disk of the record folder %1.")
                             .arg(QString::fromStdString(folder));
    EXPECT_TRUE(text.contains(room)) << text.toStdString();
    EXPECT_FALSE(recordingAfterRefusal);
    EXPECT_EQ(ended.simplified(), QStringLiteral("The disk free space is not enough for recording."));
    EXPECT_FALSE(recordingAfterEnd);
    EXPECT_EQ(clips, "1") << "the recording the full disk ended is listed while the client runs";
    EXPECT_EQ(file.rfind(folder, 0), 0u) << file;
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(file).replace_extension(".jpg"))) << file;
}

// With the journal of the client's files not to be written, a click on the
// page's snapshot button and then on its record button, through the X
// server as a user clicks: each notice says that it failed because the
// application folder cannot be written (never that the disk is short of
// room, whatever room it has), no file is left in the snapshot or the record
// folder, and the window does not record.
TEST_F(LiveJournalRefusedClientTest, ASnapshotAndARecordingRefusedForTheJournalSaySoAndNameTheApplicationFolder)
{
    enum Stage { Waiting, Playing, SnapshotClicked, RecordClicked, Done };
    ClientStages<Stage> stages(Waiting);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    CMainViewMulit* page = nullptr;
    QString snapshotText, recordText;
    std::filesystem::path snapshots, records;
    bool recording = true;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (stages.Idle(window, Waiting, Done, 30000))
            return;
        const QString notice = ShownNotice();
        switch (stages.Current()) {
        case Waiting:
            page = ShowFirstPage();
            if (page)
                stages.Next(Playing);
            return;
        case Playing: {
            QAbstractButton* snapshot = ReadyPageButton(page, window, QStringLiteral("m_pBtnSnapshot"));
            if (!snapshot)
                return;
            const Zelvio::tagSystemParamData& settings
                = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg()->GetSystemParamData();
            snapshots = settings.CaptureFile;
            records = settings.VideoFile;
            input.Click(snapshot);
            stages.Next(SnapshotClicked);
            return;
        }
        case SnapshotClicked: {
            if (notice.isEmpty())
                return;
            snapshotText = notice;
            Keep(XScreen(), QStringLiteral("lv-snapshot-refused-journal.png"));
            QAbstractButton* record = ReadyPageButton(page, window, QStringLiteral("m_pBtnLocalRecord"));
            if (!record)
                return;
            input.Click(record);
            stages.Next(RecordClicked);
            return;
        }
        case RecordClicked: {
            // The recording is refused once the library has made its file.
            if (notice.isEmpty() || notice == snapshotText)
                return;
            recordText = notice;
            recording = page->GetHeldPlayWnds()[0]->IsLocalRecord();
            Keep(XScreen(), QStringLiteral("lv-record-refused-journal.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}), 0);

    ASSERT_EQ(stages.Current(), Done);
    const QString folder = QDir::toNativeSeparators(QString::fromStdString(m_dir.Dir()));
    const QString why = QStringLiteral("The application folder %1 cannot be written").arg(folder);
    EXPECT_TRUE(snapshotText.simplified().contains(QLatin1String("Snapshot failed."))) << snapshotText.toStdString();
    EXPECT_TRUE(snapshotText.simplified().contains(why)) << snapshotText.toStdString();
    EXPECT_TRUE(recordText.simplified().contains(QLatin1String("start recording failed."))) << recordText.toStdString();
    EXPECT_TRUE(recordText.simplified().contains(why)) << recordText.toStdString();
    EXPECT_FALSE(recordText.contains(QLatin1String("The disk free space is not enough"))) << recordText.toStdString();
    EXPECT_FALSE(recording);
    const auto files = [](const std::filesystem::path& folder) {
        std::vector<std::string> found;
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            if (entry->is_regular_file(error) && entry->path().parent_path().filename() != ".storix")
                found.push_back(entry->path().string());
        }
        return found;
    };
    EXPECT_EQ(files(snapshots), std::vector<std::string>()) << "a picture left in the snapshot folder";
    EXPECT_EQ(files(records), std::vector<std::string>()) << "a file left in the record folder";
}

// The live view's one PTZ panel on a real page: placed and bound by the
// selected play window, in step with digital zoom, closed by the last stop,
// steered by the control keyboard through the container; and a picture of it
// over a live window, from the X screen.
#include "MainViewPageFixture.h"
#include "XInput.h"

#include "Dialog/CInputInfoDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/CTableView.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "SerialKB/CSerialKB.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CStreamStateWnd.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using ZelvioTest::PtzCalls;
using ZelvioTest::WaitForUi;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

using Calls = std::vector<std::string>;

class MainViewPTZTest : public ZelvioTest::MainViewPageTest {
protected:
    bool Flag3D() const { return m_camera->m_hChannel->m_b3DPosition.load(); }
    // One key of the control keyboard, handled before this returns.
    static void Press(unsigned action, unsigned number)
    {
        ASSERT_TRUE(CorlinkSim_SendKeyboardMessage(1324, action, number, 0, "code", "param"));
        CorlinkSim_FlushKeyboard();
        QCoreApplication::sendPostedEvents(CSerialKB::Instance()->Receiver());
    }
    int32_t User() const { return m_dvr->m_lUserID.load(); }
};

class MainViewPTZScreenshotTest : public MainViewPTZTest {};

// No panel asked for before the test: as after a start.
class MainViewPTZFirstUseTest : public MainViewPTZTest {
protected:
    bool PanelAtHand() const override { return false; }
    template <class Window>
    static int Made()
    {
        int made = 0;
        for (QWidget* widget : QApplication::allWidgets())
            made += qobject_cast<Window*>(widget) ? 1 : 0;
        return made;
    }
};

}  // namespace

TEST_F(MainViewPTZTest, ThePanelOpensOverTheSelectedLiveWindowAndFollowsTheSelection)
{
    EXPECT_EQ(m_panel->size(), QSize(205, 390));
    EXPECT_EQ(m_panel->parentWidget(), m_page->GetPlayArea());
    EXPECT_FALSE(m_panel->isVisible());

    m_window->ShowPTZ();
    ASSERT_TRUE(m_panel->isVisible());
    EXPECT_EQ(m_panel->pos(), m_page->GetPTZPos());
    EXPECT_EQ(m_container->GetShowPtzMainView(), m_page);
    EXPECT_TRUE(m_panel->GetStream() == m_camera);
    EXPECT_TRUE(m_panel->IsEnableControl());
    QTest::mousePress(Button("m_pBtnRight"), Qt::LeftButton);
    QTest::mouseRelease(Button("m_pBtnRight"), Qt::LeftButton);
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"control 24 start 4", "control 24 stop 4"}));
    // Opened again, it stays where the operator moved it.
    const QPoint moved = m_panel->pos() + QPoint(40, -10);
    m_panel->move(moved);
    m_window->ShowPTZ();
    EXPECT_EQ(m_panel->pos(), moved);

    // 3D positioning and digital zoom exclude each other.
    m_window->EZoom();
    ASSERT_TRUE(m_window->IsEZoomOpen());
    QTest::mouseClick(Button("m_pBtn3D"), Qt::LeftButton);
    EXPECT_TRUE(Flag3D());
    EXPECT_FALSE(m_window->IsEZoomOpen()) << "3D on closes the zoom";
    m_window->EZoom();
    EXPECT_TRUE(m_window->IsEZoomOpen());
    EXPECT_FALSE(Flag3D()) << "zoom on ends 3D positioning";

    // Selecting a window without a camera lets the panel go; coming back binds it again.
    m_page->GetHeldPlayWnds()[1]->SingleClick();
    EXPECT_TRUE(m_panel->GetStream().Empty());
    EXPECT_FALSE(m_panel->IsEnableControl());
    m_window->SingleClick();
    EXPECT_TRUE(m_panel->GetStream() == m_camera);
    EXPECT_TRUE(m_panel->IsEnableControl());

    // The last preview to stop closes the panel.
    QSignalSpy stopped(m_window, &CPreviewPlayWnd::PreviewStopSig);
    m_window->StopPreview();
    ASSERT_TRUE(WaitForUi([&] { return stopped.count() > 0; }));
    EXPECT_FALSE(m_panel->isVisible());
    EXPECT_TRUE(m_panel->GetStream().Empty());

    // Another page's windows have the same panel, placed for that page.
    CMainViewMulit* other = m_container->OpenMainView(16);
    other->setGeometry(0, 0, 900, 700);
    other->show();
    ASSERT_TRUE(WaitForUi([&] { return other->isVisible(); }));
    other->GetHeldPlayWnds()[0]->ShowPTZ();
    EXPECT_TRUE(m_panel->isVisible());
    EXPECT_EQ(m_container->GetShowPtzMainView(), other);
    EXPECT_EQ(m_panel->pos(), other->GetPTZPos());
}

TEST_F(MainViewPTZTest, ControlKeyboardKeysReachTheSelectedWindowsCameraOnlyWithThePTZRight)
{
    // The camera knows preset 7.
    ASSERT_EQ(CORLINK_PTZPreset_Other(User(), 1, CORLINK_PTZ_PRESET_SET, 7), 1);
    PtzCalls("dvr", 1);
    ASSERT_TRUE(CSerialKB::Instance()->OpenSerialKB(-1));
    m_window->SingleClick();
    ASSERT_EQ(CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex(), int(m_window->GetWndNOInMaiview()));

    if (CSerialKB::Instance()->Receiver()->IsWindowMode())
        Press(3044, 0);
    Press(9999, 1);  // no such key: nothing, and nothing to stop after it
    Press(3041, 2);
    Press(5000, 7);  // call preset 7
    Press(3021, 4);  // tilt up at speed 4
    Press(3041, 4);
    Press(4023, 0);  // pan left at the panel's speed
    Press(3041, 0);
    Press(3052, 1);  // automatic pan, a toggle
    EXPECT_TRUE(m_camera->m_hChannel->m_bAutoTurn.load());
    Press(3012, 3);  // zoom out at 3: the camera leaves automatic pan for it
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"preset 39 7", "control 21 start 4", "control 21 stop 4",
                                         "control 23 start 4", "control 23 stop 4", "control 29 start 4",
                                         "control 12 start 3"}));
    EXPECT_FALSE(m_camera->m_hChannel->m_bAutoTurn.load());
    EXPECT_TRUE(m_panel->GetStream() == m_camera) << "the keys bound the panel to the window";

    // An operator who may only watch the camera moves nothing.
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    using P = Zelvio::tagPermissionData;
    ASSERT_EQ(users->FindUserByName("olga")->SetAssignedPermises({{P::Preview, {Key(m_camera)}}}), 0);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    m_events.clear();
    Press(3021, 4);
    Press(3041, 4);
    Press(5000, 2);
    EXPECT_EQ(PtzCalls("dvr", 1), Calls());
    EXPECT_FALSE(m_panel->IsEnableControl());
    ASSERT_EQ(m_events.size(), 1u) << "the start says why, the stop and the preset are silent";
    EXPECT_TRUE(m_events[0].endsWith("No PTZ control privilege.")) << m_events[0].toStdString();
}

// The panel and the camera state window are made when first needed; a key
// of the control keyboard is such a need, and the panel it makes is bound
// to the selected window as if it had been there all along.
TEST_F(MainViewPTZFirstUseTest, TheFirstKeyOrOpeningMakesTheWindowsItNeeds)
{
    EXPECT_EQ(Made<CPTZControlWnd>(), 0);
    EXPECT_EQ(Made<CStreamStateWnd>(), 0);
    ASSERT_TRUE(CSerialKB::Instance()->OpenSerialKB(-1));
    m_window->SingleClick();
    if (CSerialKB::Instance()->Receiver()->IsWindowMode())
        Press(3044, 0);
    Press(3021, 4);  // tilt up at speed 4
    Press(3041, 4);
    EXPECT_EQ(PtzCalls("dvr", 1), (Calls{"control 21 start 4", "control 21 stop 4"}));
    ASSERT_EQ(Made<CPTZControlWnd>(), 1);
    CPTZControlWnd* panel = m_container->GetPTZWnd();
    EXPECT_TRUE(panel->GetStream() == m_camera);
    EXPECT_FALSE(panel->isVisible());
    // Every page has it, and the windows they hold.
    m_page->GetHeldPlayWnds()[1]->ShowPTZ();
    EXPECT_EQ(Made<CPTZControlWnd>(), 1);
    EXPECT_TRUE(panel->isVisible());
    m_window->ShowPTZ();
    EXPECT_TRUE(panel->GetStream() == m_camera);
    EXPECT_EQ(panel->pos(), m_page->GetPTZPos());

    m_page->ShowStreamState(m_camera);
    ASSERT_EQ(Made<CStreamStateWnd>(), 1);
    EXPECT_TRUE(m_container->GetStreamStateWnd()->isVisible());
}

TEST_F(MainViewPTZScreenshotTest, ThePanelOverALiveWindowFromTheXScreen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen";
    for (uint8_t point = 1; point <= 4; ++point)
        ASSERT_EQ(CORLINK_PTZCruise_Other(User(), 1, CORLINK_PTZ_CRUISE_POINT, 1, point, point * 2), 1);
    ASSERT_TRUE(m_camera->m_hChannel->SetPresetName("Gate", 4));
    // One window filling the play area, the panel at its lower left.
    m_page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_1X1_1);
    const quint64 before = m_window->GetPreviewFrame()->PresentedCount();
    ASSERT_TRUE(WaitForUi([&] {
        CorlinkSim_AdvanceStreamTime("dvr", 40);
        return m_window->GetPreviewFrame()->PresentedCount() >= before + 5;
    }));

    m_window->ShowPTZ();
    QTest::mouseClick(Button("m_pBtnLight"), Qt::LeftButton);
    QTest::mouseClick(Button("m_pBtn3D"), Qt::LeftButton);
    m_panel->findChild<QTabWidget*>("m_pTabWidget")->setCurrentWidget(m_panel->findChild<QWidget*>("m_pTabCruise"));
    // Let the server without window manager map and paint everything.
    WaitForUi([] { return false; }, 500);
    for (int i = 0; i < 5; ++i) {
        CorlinkSim_AdvanceStreamTime("dvr", 40);
        WaitForUi([] { return false; }, 40);
    }
    // Taken just after the light turned lit in its 500 ms blinking.
    QPushButton* light = Button("m_pBtnLight");
    ASSERT_TRUE(WaitForUi([&] { return !light->isCheckable(); }, 3000));
    ASSERT_TRUE(WaitForUi([&] { return light->isCheckable(); }, 3000));
    WaitForUi([] { return false; }, 60);

    const QRect video = m_window->GetVideoRect().translated(m_window->mapTo(m_page, QPoint(0, 0)));
    const QPoint inVideo = m_page->geometry().topLeft() + video.topRight() + QPoint(-20, 20);
    const QImage shot = ZelvioTest::GrabScreenUntil([&](const QImage& screen) {
                            return screen.pixelColor(inVideo) != QColor(77, 82, 86);
                        }).copy(m_page->geometry());
    ZelvioTest::Keep(shot, "lv-ptz.png");
    // The panel stands on the page's state strip, at its left edge.
    EXPECT_EQ(m_panel->pos(), m_page->GetPTZPos());
    EXPECT_NE(shot.pixelColor(video.topRight() + QPoint(-20, 20)), QColor(77, 82, 86)) << "the live picture shows";
    EXPECT_TRUE(m_panel->isVisible());
    EXPECT_TRUE(Flag3D());
    EXPECT_TRUE(m_panel->findChild<QTimer*>("m_pLightTimer")->isActive());
    EXPECT_EQ(m_panel->findChild<CTableView*>("m_pTreeViewPatrol")->GetRowCount(), 5);
}

namespace {

// Where the head of the dvr's first camera points, as the device holds it.
CorlinkSimPtzState Head()
{
    CorlinkSimPtzState state;
    EXPECT_TRUE(CorlinkSim_GetPtzState("dvr", 1, &state));
    return state;
}

}  // namespace

// A user sets preset 2, turns the camera away with the arrow held and calls
// the preset, all by mouse through the X server: the picture goes back to
// where the preset was set, moving on its way.
TEST_F(MainViewPTZScreenshotTest, APresetCalledByMouseTakesThePictureBackWhereItWasSet)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen";
    ZelvioTest::XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    m_page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_1X1_1);
    m_window->ShowPTZ();
    m_panel->findChild<QTabWidget*>("m_pTabWidget")->setCurrentWidget(m_panel->findChild<QWidget*>("m_pTabPreset"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel->window()));
    // The frames of now, and the play window's picture once they showed.
    const auto picture = [&](const QString& name) {
        const quint64 before = m_window->GetPreviewFrame()->PresentedCount();
        EXPECT_TRUE(WaitForUi([&] {
            CorlinkSim_AdvanceStreamTime("dvr", 40);
            return m_window->GetPreviewFrame()->PresentedCount() >= before + 3;
        }));
        WaitForUi([] { return false; }, 60);
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ZelvioTest::Keep(shot.copy(m_page->geometry()), name);
        const QRect video(m_window->mapToGlobal(m_window->GetVideoRect().topLeft()), m_window->GetVideoRect().size());
        // The strip where the scene's marks stand, below the names and above the time.
        return shot.copy(video.adjusted(0, video.height() * 38 / 100, 0, -video.height() * 47 / 100));
    };
    // Holds a pad button through the X server until the head got there.
    const auto hold = [&](const char* button, const std::function<bool(const CorlinkSimPtzPosition&)>& there) {
        input.Press(Button(button)->mapToGlobal(Button(button)->rect().center()));
        EXPECT_TRUE(WaitForUi([&] { return there(Head().position); }, 10000)) << button;
        input.Release();
        EXPECT_TRUE(WaitForUi([] { return Head().move == 0; }, 5000)) << button << " let go";
    };
    hold("m_pBtnRight", [](const CorlinkSimPtzPosition& at) { return at.pan >= 15 && at.pan < 180; });

    // Preset 2, set with its name.
    CTableView* presets = m_panel->findChild<CTableView*>("m_pTreeViewPreset");
    const QRect row = presets->visualRect(presets->model()->index(1, 1));
    input.Click(presets->viewport()->mapToGlobal(row.center()));
    ASSERT_TRUE(WaitForUi([&] { return presets->currentIndex().row() == 1; }, 5000));
    bool named = false;
    ZelvioTest::AnswerNextModal<CInputInfoDlg>([&](CInputInfoDlg* dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("m_pEditName"));
        input.Click(field);
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000));
        field->clear();
        input.Type(QStringLiteral("Gate"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QLatin1String("Gate"); }, 5000));
        input.Click(dialog->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")));
        named = true;
    });
    input.Click(m_panel->findChild<QToolButton*>("m_pBtnPresetEdit"));
    ASSERT_TRUE(WaitForUi([&] { return named && !QApplication::activeModalWidget(); }, 10000));
    ASSERT_TRUE(WaitForUi([] { return Head().presets == std::vector<uint32_t> { 2 }; }, 5000));
    const CorlinkSimPtzPosition set = Head().position;
    EXPECT_EQ(presets->GetText(1, 1), "Gate");
    const QImage atPreset = picture(QStringLiteral("lv-ptz-preset-set.png"));

    // Away: up and to the left, a second's way back at the fastest.
    hold("m_pBtnLeftUp", [](const CorlinkSimPtzPosition& at) { return at.tilt >= 20; });
    const QImage away = picture(QStringLiteral("lv-ptz-preset-away.png"));
    EXPECT_NE(away, atPreset) << "the picture turned with the camera";

    // The call, from the panel's button: on the way the banner shows the move.
    input.Click(presets->viewport()->mapToGlobal(row.center()));
    input.Click(m_panel->findChild<QToolButton*>("m_pBtnPresetRun"));
    std::vector<std::string> lines;
    const auto standsThere = [&] {
        const CorlinkSimPtzState head = Head();
        if (lines.empty() || lines.back() != head.line)
            lines.push_back(head.line);
        return head.preset == 2;
    };
    ASSERT_TRUE(WaitForUi([&] { return standsThere() || Head().travelTo == 2; }, 5000));
    picture(QStringLiteral("lv-ptz-preset-going.png"));
    ASSERT_TRUE(WaitForUi(standsThere, 10000));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PTZ DOWN-RIGHT 7"), lines.end()) << "the way back showed";
    EXPECT_EQ(Head().line, "PRESET 2");
    EXPECT_DOUBLE_EQ(Head().position.pan, set.pan);
    EXPECT_DOUBLE_EQ(Head().position.tilt, set.tilt);
    const QImage back = picture(QStringLiteral("lv-ptz-preset-back.png"));
    EXPECT_EQ(back, atPreset) << "the picture stands where the preset was set";
}

// The container's four pages sharing the 64 play windows, the pages'
// layouts and selection, and live view of groups and cameras.
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "MainView/CMainviewGroupView.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "Public/Calendar/CCalendarLabel.h"
#include "liveview/CCyclePreviewParams.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "liveview/CMainviewStartButton.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CSelectCutNum.h"
#include "liveview/CStreamStateWnd.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CPreviewStreamCycle.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"

#include "Alarm/Core/CAlarmMgr.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStandardItem>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>

using ZelvioTest::WaitForUi;
using Split = CInterfaceSplitManager::SplitType;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// Container, page registry and model manager are process-wide singletons, so each test begins and
// ends by rebuilding them in a set order. The base fixture supplies the simulated devices, the
// camera group, the event list and the log query that the tests use.
class MainViewContainerTest : public ZelvioTest::LiveViewTest {
protected:
    // The recorder offers 20 channels because the cycling test needs more cameras than the 16
    // windows a page holds when all four pages are open.
    static constexpr const char* kWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-L-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="20" firstChannel="1"/>
  <device id="door" type="1" profile="dvr" serial="ZV-L-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
</world>)";
    std::string World() const override { return kWorld; }

    void SetUp() override
    {
        // The shared models reach the alarm manager when they go at exit:
        // it is made first, so it goes after them.
        Zelvio::CAlarmMgr::Instance();
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        // A fatal failure here leaves SetUp early and gtest skips the test body, but TearDown
        // still runs, so it has to cope with members that were never filled.
        ASSERT_TRUE(m_dvr->Login());
        // The shared tree model is made over the groups as they are now.
        CModelManager::Instance()->Clear();
        CModelManager::Instance()->Refill();
        // The new event list took the notices: they come here again.
        m_presenter.reset();
        m_presenter.emplace(&m_events);
        m_model = dynamic_cast<CMainviewGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::MainviewGroup));
        ASSERT_NE(m_model, nullptr);
        m_container = CMainViewContainer::Instance();
    }
    // The order matters: the container goes first, while pages, models and cameras still exist,
    // then the registry's pages, then the models, and only then the handles that keep the cameras
    // and the recorder. The clock override is lifted after the container has gone.
    void TearDown() override
    {
        CMainViewContainer::Teardown();
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
        CModelManager::Instance()->Clear();
        m_cameras.clear();
        m_dvr = CHandle<Zelvio::CDevice>();
        Zelvio::CClock::SetNow(nullptr);
        LiveViewTest::TearDown();
        CModelManager::Instance()->Refill();
    }

    // n cameras of the recorder in "Hall", shown in the tree.
    void Cameras(int n)
    {
        // Starting at the current size makes the call cumulative: Cameras(5) after Cameras(1)
        // would add channels 1 to 4 only. The tree fills through the event loop, hence the wait
        // until the group at row 0 counts exactly n.
        for (int channel = int(m_cameras.size()); channel < n; ++channel)
            m_cameras.push_back(Camera(m_dvr, unsigned(channel)));
        ASSERT_TRUE(WaitForUi([&] { return m_model->GetStreamCount(0) == n; }));
    }
    // The type must be one the container knows (2, 16, 17 or 18), since OpenMainView returns null
    // for others and the result is used at once. The page is really shown because isVisible() in
    // Qt is false for children of a hidden parent.
    CMainViewMulit* Open(int type)
    {
        CMainViewMulit* page = m_container->OpenMainView(type);
        page->resize(900, 700);
        page->show();
        return page;
    }
    // The start button's tip: "Start Playing" or "Stop Playing".
    static QString StartTip(const CMainViewMulit* page)
    {
        const auto* button = page->findChild<CMainviewStartButton*>(QStringLiteral("m_pBtnStartPreview"));
        // A missing button gives an empty tip, which matches neither text, so the comparison fails
        // instead of crashing.
        return button ? button->toolTip() : QString();
    }
    QModelIndex GroupIndex() const { return m_model->index(0, 0); }
    // Cameras are children of the group's row, in the order Cameras() added them, so row k stands
    // for m_cameras[k].
    QModelIndex CameraIndex(int row) const { return m_model->index(row, 0, GroupIndex()); }
    // The ids keep the page's own window order, so comparing with a Range checks the order as well
    // as the membership.
    static QList<int> Ids(const CMainViewMulit* page)
    {
        QList<int> ids;
        for (CPreviewPlayWnd* window : page->GetHeldPlayWnds())
            ids << int(window->GetWndNOInMaiview());
        return ids;
    }
    // Both ends are included: Range(0, 15) gives 16 ids. A last below first gives an empty list.
    static QList<int> Range(int first, int last)
    {
        QList<int> ids;
        for (int id = first; id <= last; ++id)
            ids << id;
        return ids;
    }
    // The cameras the first n windows show, by index into m_cameras (-1 none).
    QList<int> Shown(const CMainViewMulit* page, int n) const
    {
        // n must not exceed the number of windows the page holds, because the list is indexed
        // without a check.
        QList<int> shown;
        for (int i = 0; i < n; ++i) {
            const CHandle<CStream> camera = page->GetHeldPlayWnds()[i]->GetPreviewStream();
            int index = -1;
            // The scan leaves index at -1 when no camera matches, which is how an idle window
            // shows up: five cameras in six windows read 0, 1, 2, 3, 4, -1.
            for (size_t k = 0; k < m_cameras.size(); ++k)
                index = m_cameras[k] == camera ? int(k) : index;
            shown << index;
        }
        return shown;
    }
    

    CHandle<Zelvio::CDevice> m_dvr;
    std::vector<CHandle<CStream>> m_cameras;
    // Borrowed from CModelManager, which may drop it on Clear(), so it is looked up anew in each
    // SetUp.
    CMainviewGroupModel* m_model = nullptr;
    // Borrowed too: it dangles after CMainViewContainer::Teardown() until Instance() is asked
    // again.
    CMainViewContainer* m_container = nullptr;
};

}  // namespace

// With all four pages open each holds 64 / 4 = 16 windows. The blocks do not follow the type
// numbers: 17 sits between 2 and 16, as if each newcomer took the upper half of an earlier page's
// share.
TEST_F(MainViewContainerTest, OpenPagesShareTheWindowsAndClosedOnesGiveThemBack)
{
    for (int type : {2, 16, 17, 18})
        ASSERT_NE(m_container->OpenMainView(type), nullptr);
    EXPECT_EQ(m_container->OpenMainView(5), nullptr);
    EXPECT_EQ(Ids(m_container->GetMainView(2)), Range(0, 15));
    EXPECT_EQ(Ids(m_container->GetMainView(16)), Range(32, 47));
    EXPECT_EQ(Ids(m_container->GetMainView(17)), Range(16, 31));
    EXPECT_EQ(Ids(m_container->GetMainView(18)), Range(48, 63));
    // A position is the page's place times 1000 plus the index in that page's list. Type 17 is at
    // place 2 and begins at window 16, so 2005 is 16 + 5 = 21, and the reverse call must agree.
    EXPECT_EQ(m_container->PlayWndPosIndexToID(2005), 21);
    EXPECT_EQ(m_container->PlayWndIDToPosIndex(21), 2005);

    m_container->CloseMainView(2);
    // Returned windows are appended behind those the page already has, not sorted in. Window 0
    // therefore lands at index 16 of the page at place 1, which makes its position 1016.
    EXPECT_EQ(Ids(m_container->GetMainView(16)), Range(32, 47) + Range(0, 15));
    EXPECT_TRUE(m_container->GetMainView(2)->GetHeldPlayWnds().isEmpty());
    EXPECT_EQ(m_container->PlayWndIDToPosIndex(0), 1016);
    m_container->CloseMainView(17);
    // Four ways to miss: a closed page, a negative number, a place beyond the last page, and an
    // index past the end. Page 16 still holds 32 windows, so its last position is 1031.
    for (int position : {2005, -5, 4000, 1032})
        EXPECT_EQ(m_container->PlayWndPosIndexToID(position), -1) << position;
    for (int type : {16, 18})
        m_container->CloseMainView(type);
    EXPECT_EQ(m_container->GetOpenedMainViewCount(), 0);
    EXPECT_EQ(m_container->PlayWndIDToPosIndex(3), -1);
    // A page opened when none is open gets all windows in id order again; the mixed order from the
    // earlier moves is not carried over.
    EXPECT_EQ(Ids(m_container->OpenMainView(17)), Range(0, 63));
}

// Only the first page comes with the container; each other one is made at
// its first asking, told what the pages before it were told, and only once.
TEST_F(MainViewContainerTest, TheOtherPagesAreMadeWhenFirstAskedForAndKnowWhatTheFirstWasTold)
{
    Cameras(1);
    CViewStoregeManager* registry = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    // Counts live page objects, hidden ones included, so a page made too early shows up even if
    // nobody displays it.
    const auto made = [] {
        int pages = 0;
        for (QWidget* widget : QApplication::allWidgets())
            pages += qobject_cast<CMainViewMulit*>(widget) ? 1 : 0;
        return pages;
    };
    ASSERT_EQ(made(), 1);
    EXPECT_NE(registry->GetViewByType(2), nullptr);
    for (int type : {16, 17, 18})
        EXPECT_EQ(registry->GetViewByType(type), nullptr) << type;
    // Starts as true so that the check for false proves the call writes its output argument.
    bool cycling = true;
    EXPECT_TRUE(m_container->CanOpenMainView(17, cycling));
    EXPECT_FALSE(cycling);
    EXPECT_EQ(m_container->GetOpenedMainViewCount(), 0);
    EXPECT_EQ(made(), 1) << "asking whether a page may open makes none";

    const QDate date(2026, 3, 14);
    // Date and talk state are set while only the page of type 2 exists. Pages made later can know
    // them only if the container remembers the values and hands them on.
    m_container->SetCurrentDate(date);
    const unsigned int camera = m_cameras[0]->GetStreamData().LSH;
    m_container->SetStreamTalkState(true, camera);
    CPTZControlWnd* panel = m_container->GetPTZWnd();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(m_container->GetStreamStateWnd(), nullptr);

    // Asked for by the page registry, as a tab does.
    CMainViewMulit* second = m_container->GetMainView(16);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(made(), 2);
    EXPECT_EQ(registry->GetViewByType(16), second);
    // The registry's create call must return the page already there, or two pages would carry the
    // same type.
    EXPECT_EQ(registry->CreatViewByType(16), second);
    // Asking for a page makes it without opening it, so it takes no windows yet. That is why page
    // 17 gets all 64 further down.
    EXPECT_FALSE(second->IsOpened());
    EXPECT_EQ(second->findChild<CCalendarLabel*>(QStringLiteral("m_pDate"))->getDate(), date);
    EXPECT_EQ(second->findChild<CMainviewGroupView*>()->TalkingStream(), camera);

    // Opened, it takes the windows and hands them the one panel.
    CMainViewMulit* third = Open(17);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(made(), 3);
    EXPECT_EQ(Ids(third), Range(0, 63));
    third->GetHeldPlayWnds()[0]->ShowPTZ();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(m_container->GetShowPtzMainView(), third);
    third->ShowStreamState(m_cameras[0]);
    EXPECT_TRUE(m_container->GetStreamStateWnd()->isVisible());
    EXPECT_EQ(m_container->GetStreamStateWnd()->parentWidget(), m_container->GetMainView(2));
    EXPECT_EQ(third->findChild<CMainviewGroupView*>()->TalkingStream(), camera);
    m_container->SetStreamTalkState(false, camera);
    // This call also makes page 18, after the talk has ended. The value unsigned(-1) stands for no
    // talking camera, so a new page must not be told the old state.
    EXPECT_EQ(m_container->GetMainView(18)->findChild<CMainviewGroupView*>()->TalkingStream(), unsigned(-1));

    // A page the registry deleted is not made again.
    delete second;
    EXPECT_EQ(m_container->GetMainView(16), nullptr);
    EXPECT_EQ(m_container->OpenMainView(16), nullptr);
    // Four pages had been made by now (2, 16, 17 and 18); one was deleted, and the two refused
    // requests added none.
    EXPECT_EQ(made(), 3);
}

TEST_F(MainViewContainerTest, APageKeepsItsLayoutUnlessItsShareShrinksBelowIt)
{
    CMainViewMulit* page = Open(2);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_8X8_64);
    m_container->OpenMainView(16);
    // Page 2 drops from 64 windows to 32, fewer than the 8 by 8 grid needs, so it falls back to
    // four windows rather than to the largest grid that would fit.
    EXPECT_EQ(page->GetLayoutType(), CInterfaceSplitManager::SPLIT_2X2_4) << "64 shown, 32 held";

    CMainViewMulit* other = m_container->GetMainView(16);
    m_container->OpenMainView(17);
    m_container->OpenMainView(18);
    // Page 16 holds exactly 16 windows at this point, so the grid just fits. Growing back to 32
    // must not alter it.
    other->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_4X4_16);
    m_container->CloseMainView(17);
    m_container->CloseMainView(18);
    EXPECT_EQ(other->GetHeldPlayWnds().size(), 32);
    EXPECT_EQ(other->GetLayoutType(), CInterfaceSplitManager::SPLIT_4X4_16);

    // An empty list keeps the type; the next list is measured against it.
    m_container->CloseMainView(16);
    EXPECT_EQ(other->GetLayoutType(), CInterfaceSplitManager::SPLIT_4X4_16);
    // The shown count comes from the layout type and not from the list, so it stays 16 while the
    // closed page holds no window.
    EXPECT_EQ(other->GetShowPlayWndCount(), 16);

    // A window that stayed through the moves reaches the page once: a second
    // connection would maximise and restore it in one double click.
    Cameras(1);
    CPreviewPlayWnd* kept = page->GetHeldPlayWnds()[0];
    ASSERT_TRUE(page->UiStartStreamPreview(m_cameras[0], kept));
    QApplication::processEvents();
    emit kept->DoubleClickedSignal();
    EXPECT_TRUE(WaitForUi([&] { return kept->width() == page->GetPlayArea()->width(); }));
}

// The picker is built when it first opens: it must offer the layouts that
// fit the windows the page holds by then, and follow later shares.
TEST_F(MainViewContainerTest, TheLayoutPickerOffersWhatFitsThePagesShare)
{
    CMainViewMulit* page = Open(2);
    auto* opener = page->findChild<QToolButton*>(QStringLiteral("m_pBtnCutMore"));
    ASSERT_NE(opener, nullptr);
    auto offersOnlyWhatFits = [&](CSelectCutNum* picker) {
        const int held = int(page->GetHeldPlayWnds().size());
        int offered = 0;
        for (int number = 1; number <= CSelectCutNum::kLayoutCount; ++number) {
            QToolButton* layout = picker->GetButton(number);
            // Each button's text is its window count. isHidden() is used because it reports the
            // button's own flag, whereas isVisible() would be false for every button while the
            // picker itself is closed, as it is in the second round.
            EXPECT_EQ(!layout->isHidden(), layout->text().toInt() <= held) << number << " with " << held;
            offered += layout->isHidden() ? 0 : 1;
        }
        return offered;
    };
    for (int type : {16, 17, 18})
        m_container->OpenMainView(type);
    ASSERT_EQ(page->GetHeldPlayWnds().size(), 16);
    opener->click();
    auto* picker = opener->findChild<CSelectCutNum*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    const int quarter = offersOnlyWhatFits(picker);
    // With 16 windows held the larger layouts have to be hidden, so fewer than the full number are
    // on offer.
    EXPECT_LT(quarter, CSelectCutNum::kLayoutCount);
    opener->click();
    EXPECT_FALSE(picker->isVisible());

    for (int type : {16, 17, 18})
        m_container->CloseMainView(type);
    ASSERT_EQ(page->GetHeldPlayWnds().size(), 64);
    EXPECT_EQ(opener->findChild<CSelectCutNum*>(), picker) << "built once";
    // The share grew from 16 to 64 while the picker was closed; the existing picker has to follow
    // without being opened again.
    EXPECT_GT(offersOnlyWhatFits(picker), quarter);
}

TEST_F(MainViewContainerTest, ASmallerLayoutKeepsASelectionItStillShows)
{
    CMainViewMulit* page = Open(2);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_4X4_16);
    const QVector<CPreviewPlayWnd*> held = page->GetHeldPlayWnds();
    page->SetSelectedPlayWnd(held[9], false);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_2X2_4);
    // A 2 by 2 layout shows indexes 0 to 3. Index 9 is no longer visible, so the selection falls
    // back to the first window; index 2, tried next, survives.
    EXPECT_EQ(page->GetSelectedPlayWnd(), held[0]);
    EXPECT_TRUE(held[0]->IsSelected());
    EXPECT_FALSE(held[9]->IsSelected());
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_4X4_16);
    page->SetSelectedPlayWnd(held[2], false);
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_2X2_4);
    EXPECT_EQ(page->GetSelectedPlayWnd(), held[2]);
    // The keyboard receiver keeps its own current index, which has to follow the page's selection.
    EXPECT_EQ(CKBCmdReceverMgr::Instance()->GetCurPreviewWndIndex(), 2);

    // The keyboard moves within the page and wraps at the end of a row.
    EXPECT_EQ(m_container->MoveSelectPlayWndToNext(3, CMainViewContainer::MoveRight), 0);
    EXPECT_EQ(m_container->MoveSelectPlayWndToNext(63, CMainViewContainer::MoveRight), 0) << "hidden: the first";
    // Ids run from 0 to 63, so 64 is refused with -1, while the hidden but existing 63 above gets
    // the first window.
    EXPECT_EQ(m_container->MoveSelectPlayWndToNext(64, CMainViewContainer::MoveRight), -1);

    // The picker opens and closes on its button; the tree folds away.
    page->findChild<QToolButton*>("m_pBtnCutMore")->click();
    EXPECT_TRUE(page->findChild<QToolButton*>("m_pBtnCutMore")->findChild<QFrame*>()->isVisible());
    page->findChild<QToolButton*>("m_pBtnCutMore")->click();
    EXPECT_FALSE(page->findChild<QToolButton*>("m_pBtnCutMore")->findChild<QFrame*>()->isVisible());
    page->findChild<QToolButton*>("m_pBtnShrink")->click();
    EXPECT_FALSE(page->findChild<QFrame*>("m_pFrameGroup")->isVisible());
    page->findChild<QToolButton*>("m_pBtnShrink")->click();
    EXPECT_TRUE(page->findChild<QFrame*>("m_pFrameGroup")->isVisible());
}

TEST_F(MainViewContainerTest, AGroupFillsAFittedLayoutAndTheWindowsKeepTheirVideoIds)
{
    Cameras(5);
    CMainViewMulit* page = Open(2);
    // Taken before any preview, while the page holds all windows in id order, so ids[k] belongs to
    // window k in the comparison after the moves.
    std::vector<void*> ids;
    for (CPreviewPlayWnd* window : page->GetHeldPlayWnds())
        ids.push_back(window->GetPreviewWindowHandle());
    page->OnGroupDoubleClicked(GroupIndex());
    // Four windows would be too few for five cameras, so the group gets the six-window layout and
    // the sixth window stays idle.
    EXPECT_EQ(page->GetLayoutType(), CInterfaceSplitManager::SPLIT_3X3_6);
    const QVector<CPreviewPlayWnd*> held = page->GetHeldPlayWnds();
    ASSERT_TRUE(WaitForUi([&] { return held[4]->IsPreviewing(); }));
    EXPECT_EQ(Shown(page, 6), (QList<int>{0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(StartTip(page), QStringLiteral("Stop Playing"));
    EXPECT_EQ(Logs(200), "0") << "a group start writes no start log";

    // Hidden by a smaller layout, a window goes on previewing.
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_2X2_4);
    EXPECT_TRUE(held[4]->isHidden());
    EXPECT_TRUE(held[4]->IsPreviewing());

    // A double click maximises a previewing window once; again brings the grid back.
    page->LayoutPlayWnd(CInterfaceSplitManager::SPLIT_3X3_6);
    QApplication::processEvents();
    emit held[1]->DoubleClickedSignal();
    ASSERT_TRUE(WaitForUi([&] { return held[1]->width() == page->GetPlayArea()->width(); }));
    EXPECT_TRUE(held[0]->isHidden());
    emit held[1]->DoubleClickedSignal();
    ASSERT_TRUE(WaitForUi([&] { return held[0]->isVisible(); }));
    emit held[5]->DoubleClickedSignal();  // idle: nothing
    QApplication::processEvents();
    EXPECT_TRUE(held[0]->isVisible());

    // Moved to a page of its own, through full screen and back: the ids the
    // player was given stay, and its pictures still reach the windows, though
    // the native windows under them may have been made anew.
    Open(16);
    CMainViewMulit* other = m_container->GetMainView(16);
    other->FullScreenCtrl();
    other->FullScreenCtrl();
    m_container->CloseMainView(2);
    EXPECT_EQ(other->GetHeldPlayWnds().size(), 64);
    // Closing page 2 handed its windows to page 16, which is why that page has all 64 again after
    // its trip through full screen.
    for (int id = 0; id < 64; ++id)
        EXPECT_EQ(m_container->GetPlayWnd(id)->GetPreviewWindowHandle(), ids[size_t(id)]) << id;
    for (int i = 0; i < 5; ++i) {
        // held is a copy of the list taken on page 2, so it still names the same windows now that
        // page 16 has them. Each check moves the simulated stream time on by 40, and at least
        // three new pictures must arrive.
        const quint64 before = held[i]->GetPreviewFrame()->PresentedCount();
        EXPECT_TRUE(held[i]->IsPreviewing());
        EXPECT_TRUE(WaitForUi([&] {
            CorlinkSim_AdvanceStreamTime("", 40);
            return held[i]->GetPreviewFrame()->PresentedCount() > before + 2;
        })) << i;
    }

    // Closing a working page asks; Cancel keeps the video, OK stops it.
    ZelvioTest::AnswerNextModal<CWarningDlg>([](CWarningDlg* dialog) { dialog->reject(); });
    EXPECT_FALSE(other->IsClose());
    EXPECT_TRUE(held[0]->IsPreviewing());
    ZelvioTest::AnswerNextModal<CWarningDlg>([](CWarningDlg* dialog) { dialog->accept(); });
    EXPECT_TRUE(other->IsClose());
    EXPECT_FALSE(other->IsAnyWindowWorking());
    // No answer is prepared here, so a dialog that did appear would not be dismissed by the test.
    EXPECT_TRUE(other->IsClose()) << "asks nothing when nothing works";
}

TEST_F(MainViewContainerTest, MoreCamerasThanWindowsCycleInPagesOfTheShownWindows)
{
    // The clock outlives the body: stream threads read it until the teardown.
    static std::atomic<time_t> now;
    now = 1700000000;
    Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PREVIEW_CYCLE_PASS, 1);
    Zelvio::CClock::SetNow([] { return now.load(); });
    Cameras(20);
    // Opening all four pages brings page 2 down to 16 windows, fewer than the 20 cameras, and that
    // is what makes the group cycle.
    for (int type : {2, 16, 17, 18})
        Open(type);
    CMainViewMulit* page = m_container->GetMainView(2);
    page->GetCycleParams()->SetCycleTime(20);
    page->OnGroupDoubleClicked(GroupIndex());
    EXPECT_EQ(page->GetLayoutType(), CInterfaceSplitManager::SPLIT_4X4_16);
    EXPECT_TRUE(page->IsMultiCyclePreview());
    QList<int> first = Range(0, 15);
    ASSERT_TRUE(WaitForUi([&] { return Shown(page, 16) == first; })) << ::testing::PrintToString(Shown(page, 16));
    // One second more than the cycle time of 20, so exactly one change falls due.
    now += 21;
    // The next page starts at camera 16 and wraps: 16 to 19 fill four windows, then 0 to 11 fill
    // the other twelve. Camera 19 is thus in window 3, which the two checks below rely on.
    const QList<int> second = Range(16, 19) + Range(0, 11);
    ASSERT_TRUE(WaitForUi([&] { return Shown(page, 16) == second; })) << ::testing::PrintToString(Shown(page, 16));
    EXPECT_TRUE(m_container->IsStreamCyclePreview(m_cameras[19]));
    EXPECT_TRUE(m_container->IsPlayWndInCyclePreview(int(page->GetHeldPlayWnds()[3]->GetWndNOInMaiview())));

    // Opening the group again on another page asks first; Cancel changes nothing.
    CMainViewMulit* other = m_container->GetMainView(16);
    ZelvioTest::AnswerNextModal<CWarningDlg>([](CWarningDlg* dialog) { dialog->reject(); });
    CHandle<Zelvio::CGroup> group = m_group;
    EXPECT_FALSE(other->UiStartGroupPreview(group, true));
    EXPECT_TRUE(page->IsMultiCyclePreview());
    EXPECT_FALSE(other->IsAnyWindowWorking());

    // Showing another main view while a page cycles asks too.
    CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    // Closing the page does not end its cycle: the container still reports it afterwards, and so
    // reopening the page is refused.
    m_container->CloseMainView(2);
    ZelvioTest::AnswerNextModal<CWarningDlg>([](CWarningDlg* dialog) { dialog->reject(); });
    // Starts as false, the opposite of the expected result, so that the check proves the call set
    // it.
    bool cycling = false;
    EXPECT_FALSE(m_container->CanOpenMainView(2, cycling));
    EXPECT_TRUE(cycling);
    views->ShowPickedView(2, other, "CBaseDragFrame");
    EXPECT_TRUE(m_container->IsCyclePreview());
}

TEST_F(MainViewContainerTest, ACameraStartsInOneWindowOfAllPagesAndStopsAgain)
{
    Cameras(3);
    CMainViewMulit* pageA = Open(2);
    CMainViewMulit* pageB = Open(16);
    CPreviewPlayWnd* windowA = pageA->GetHeldPlayWnds()[1];
    pageA->SetSelectedPlayWnd(windowA, false);
    // A double click on a camera uses the page's selected window, hence the selection just before
    // it.
    pageA->OnGroupDoubleClicked(CameraIndex(0));
    ASSERT_TRUE(windowA->IsPreviewing());
    EXPECT_EQ(Logs(200), "1");

    // The camera moves to page B's selected window.
    CPreviewPlayWnd* windowB = pageB->GetSelectedPlayWnd();
    ASSERT_NE(windowB, nullptr);
    pageB->OnGroupDoubleClicked(CameraIndex(0));
    // A camera plays in one window across all pages, so starting it on page B must end it on page
    // A.
    EXPECT_FALSE(windowA->IsPreviewing());
    ASSERT_TRUE(windowB->IsPreviewing());
    EXPECT_EQ(windowB->GetPreviewStream(), m_cameras[0]);
    ASSERT_TRUE(WaitForUi([&] {
        return m_model->itemFromIndex(CameraIndex(0))->data(Qt::UserRole + 77).toString()
               == ":/images/public/TreeView/camera_playing.png";
    }));

    // A second double click stops it.
    pageB->OnGroupDoubleClicked(CameraIndex(0));
    EXPECT_FALSE(windowB->IsPreviewing());
    ASSERT_TRUE(WaitForUi([&] { return StartTip(pageB) == QStringLiteral("Start Playing"); }));

    // Exchanging a recording window with an idle one moves camera and recording.
    ASSERT_TRUE(pageA->UiStartStreamPreview(m_cameras[1], windowA));
    ASSERT_TRUE(windowA->UiStartLocalRecord(m_cameras[1]));
    ASSERT_TRUE(windowA->IsLocalRecord());
    CPreviewPlayWnd* idle = pageB->GetHeldPlayWnds()[5];
    // The call returns false although the exchange takes place, so the result cannot be read as
    // success. The states of the two windows are what show it.
    EXPECT_FALSE(m_container->ExchangePreview(int(windowA->GetWndNOInMaiview()), int(idle->GetWndNOInMaiview())));
    EXPECT_FALSE(windowA->IsPreviewing());
    EXPECT_EQ(idle->GetPreviewStream(), m_cameras[1]);
    EXPECT_TRUE(idle->IsLocalRecord());
    // Id 64 is one past the last window; false is returned for it as well.
    EXPECT_FALSE(m_container->ExchangePreview(0, 64));
}

TEST_F(MainViewContainerTest, ARefusedCameraStartsNothingAndARemovedOneStops)
{
    Cameras(4);
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    // Preview is granted for three of the four cameras. One missing right holds back the whole
    // group, so even the three permitted cameras must not start.
    ASSERT_EQ(users->FindUserByName("olga")->SetAssignedPermises(
                  {{Zelvio::tagPermissionData::Preview, {Key(m_cameras[0]), Key(m_cameras[1]), Key(m_cameras[2])}}}),
              0);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    CMainViewMulit* page = Open(2);
    page->OnGroupDoubleClicked(GroupIndex());
    EXPECT_FALSE(page->IsAnyWindowWorking());
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), QStringLiteral("Some camera don't have preview privilege."));

    ASSERT_TRUE(users->Login("root", "Root-Pass-1"));
    // The same double click now works because root is logged in, which ties the earlier refusal to
    // the user and not to the group.
    page->OnGroupDoubleClicked(GroupIndex());
    const QVector<CPreviewPlayWnd*> held = page->GetHeldPlayWnds();
    ASSERT_TRUE(WaitForUi([&] { return held[3]->IsPreviewing(); }));
    // Taking a camera out of the group stops its window.
    m_group->Delete(m_cameras[2]);
    ASSERT_TRUE(WaitForUi([&] { return !held[2]->IsPreviewing(); }));
    // Only the window of the removed camera stops; its neighbour must go on, and the tree must
    // still have the group selected.
    EXPECT_TRUE(held[1]->IsPreviewing());
    EXPECT_EQ(page->findChild<CMainviewGroupView*>("m_pGroupTree")->currentIndex(), GroupIndex());
}

TEST_F(MainViewContainerTest, TheTeardownTakesEveryWindowAndANewContainerComesBack)
{
    Cameras(1);
    CMainViewMulit* page = Open(2);
    ASSERT_TRUE(page->UiStartStreamPreview(m_cameras[0], page->GetHeldPlayWnds()[0]));
    // A QPointer turns null when its object is destroyed, so the window and the page can be tested
    // after the teardown without touching freed memory.
    QPointer<CPreviewPlayWnd> window = page->GetHeldPlayWnds()[0];
    QPointer<CMainViewMulit> kept = page;
    CMainViewContainer::Teardown();
    // Get() only looks, whereas Instance() would make a new container and hide the result of the
    // teardown.
    EXPECT_EQ(CMainViewContainer::Get(), nullptr);
    EXPECT_TRUE(window.isNull());
    ASSERT_FALSE(kept.isNull()) << "the page is the registry's";
    EXPECT_TRUE(kept->GetHeldPlayWnds().isEmpty());
    EXPECT_EQ(CMainViewContainerHost::Instance(), nullptr);
    // The old page outlived its container, so it is deleted by hand before the new container
    // brings its own first page.
    delete kept.data();
    // The member still points at the destroyed container and must be replaced before Open() uses
    // it.
    m_container = CMainViewContainer::Instance();
    EXPECT_EQ(Ids(Open(2)), Range(0, 63));
}

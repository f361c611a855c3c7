// The page windows: opening, selecting, moving and closing pages, every
// change mirrored in the window layout records, and closing windows.
#include "Frame/CBaseDragFrame.h"

#include "UiTestSupport.h"

#include "ClientConfig/ClientRestoreMgr.h"
#include "Event/CCustomEvent.h"
#include "Event/EventTypes.h"
#include "Frame/CBaseFrame.h"
#include "Frame/CViewStoregeManager.h"
#include "Frame/CWindowTitle.h"
#include "Frame/StatusWidget.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "Public/Calendar/CCalendarLabel.h"
#include "Widget/CTabScene.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ZelvioTest;
using Type = qZelvio::struFrameTypeData;

namespace {

// A page that may refuse to close.
class Page : public CBaseFrame {
    Q_OBJECT
public:
    // The arguments are stored only after the base constructor has run, and a virtual call made
    // inside that constructor would not reach GetType here. A page can be asked for its type only
    // once it is fully built.
    Page(FrameType type, bool closes) : m_type(type), m_closes(closes) {}
    FrameType GetType() override { return m_type; }
    // A fixed false makes the frame keep this page's tab, both when the tab is closed and when the
    // whole window is closed.
    bool IsClose() override { return m_closes; }
    FrameType m_type;
    bool m_closes;
};

// The main window as the frame of window 0 sees it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The frame gets this window as its parent, which the tests then find as the parent window
    // recorded for id 0 and as the window its title bar acts on.
    MainWindow()
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(this);
        // Without margins the frame starts at the window's top left corner, so the title bar
        // covers the first pixel rows that the Screenshot test samples.
        layout->setContentsMargins(0, 0, 0, 0);
        m_pFrame = new CBaseDragFrame(this);
        layout->addWidget(m_pFrame);
        resize(1024, 768);
    }
    CBaseDragFrame* m_pFrame;
    int m_alarmBack = 0;
public slots:
    void OnCloseAlarmFromTab() { ++m_alarmBack; }
};

class BaseDragFrameTest : public testing::Test {
protected:
    // The window count is reset before the main window is built, because its frame must get id 0.
    // Torn-off frames made later in a test then count from 1.
    void SetUp() override
    {
        Registry()->ResetWndCount();
        m_main = std::make_unique<MainWindow>();
        Registry()->SetMainWindow(m_main.get());
        m_main->show();
    }
    // Frame0 goes through m_main, so the frame is closed before m_main is reset. The registry and
    // the layout records are singletons that outlive the test; clearing them last keeps pages and
    // records of one test out of the next.
    void TearDown() override
    {
        Frame0()->CloseDragFrame();
        CMainViewContainer::Teardown();
        m_main.reset();
        Registry()->SetMainWindow(nullptr);
        Registry()->Clear();
        Layout()->Clear();
    }
    static CViewStoregeManager* Registry() { return Zelvio::CSingleton<CViewStoregeManager>::Instance(); }
    static ClientRestoreMgr* Layout() { return ClientRestoreMgr::Instance(); }
    CBaseDragFrame* Frame0() const { return m_main->m_pFrame; }

    // The page types of the frame's tabs, in tab order.
    static QList<CBaseFrame::FrameType> Tabs(CBaseDragFrame* frame)
    {
        // Each tab carries its page type as an int in its data, so this list is read from the tab
        // bar itself and not from the records it is compared with.
        QList<CBaseFrame::FrameType> types;
        for (int i = 0; i < frame->GetTabScene()->Count(); ++i)
            types << CBaseFrame::FrameType(frame->GetTabScene()->TabData(i).toInt());
        return types;
    }
    // The layout records say what the tab bar shows.
    static void ExpectRecorded(CBaseDragFrame* frame)
    {
        // The list comparison covers order as well as content, so a tab moved without its record
        // fails here. With no current tab the index is negative and only the lists are compared.
        EXPECT_EQ(Layout()->Values(frame->GetWndId()), Tabs(frame));
        const int current = frame->GetTabScene()->CurrentIndex();
        if (current >= 0) {
            EXPECT_EQ(int(Layout()->GetCurrentValue(frame->GetWndId())),
                      frame->GetTabScene()->TabData(current).toInt());
        }
    }
    static QWidget* Shown(CBaseDragFrame* frame) { return frame->GetPageArea()->currentWidget(); }
    // Without a parent the frame is a window of its own. The flags are set before show, since
    // changing them hides a widget that is already visible. The caller must see to the end of the
    // frame: by delete, by a close that succeeds, or by a unique_ptr.
    static CBaseDragFrame* TornOff()
    {
        auto* frame = new CBaseDragFrame(nullptr);
        frame->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        frame->show();
        return frame;
    }
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack and the tabs can be checked right after the call.
    static void SendOpen(CBaseDragFrame* frame, int type)
    {
        qZelvio::CCustomEvent open(qZelvio::EventOpenPage);
        open.SetData(type, qZelvio::KeyPageType);
        QCoreApplication::sendEvent(frame, &open);
    }

    std::unique_ptr<MainWindow> m_main;
};

}  // namespace

TEST_F(BaseDragFrameTest, OpeningSelectingAndMovingAreRecorded)
{
    CBaseDragFrame* frame = Frame0();
    EXPECT_EQ(frame->GetWndId(), 0);
    EXPECT_EQ(Layout()->GetWndById(0), frame);
    EXPECT_EQ(Layout()->GetParentWndById(0), m_main.get());
    EXPECT_EQ(frame->GetTitle()->Window(), m_main.get());

    // The tabs grow from [EmapView] to [ControlPanel, EmapView] to [ControlPanel, EventSearch,
    // EmapView]: a new page takes the place right behind the control panel, not the end of the
    // bar.
    frame->ShowPageByType(Type::EmapView);
    frame->ShowPageByType(Type::ControlPanel);
    frame->ShowPageByType(Type::EventSearch);
    // The control panel goes in front and stays there; new pages come after it.
    EXPECT_EQ(Tabs(frame), (QList<CBaseFrame::FrameType>{Type::ControlPanel, Type::EventSearch, Type::EmapView}));
    EXPECT_EQ(Shown(frame), Registry()->GetViewByType(Type::EventSearch));
    ExpectRecorded(frame);

    frame->ShowPageByType(Type::EmapView);  // already in a tab: selected
    EXPECT_EQ(Tabs(frame).size(), 3);
    EXPECT_EQ(Shown(frame), Registry()->GetViewByType(Type::EmapView));
    ExpectRecorded(frame);

    // The signal is emitted by hand instead of dragging a tab, so the expected order is written
    // out and not read from the tab bar. Moving index 1 to 2 turns [ControlPanel, EventSearch,
    // EmapView] into [ControlPanel, EmapView, EventSearch].
    emit frame->GetTabScene()->SignalTabMoved(1, 2);
    EXPECT_EQ(Layout()->Values(0),
              (QList<CBaseFrame::FrameType>{Type::ControlPanel, Type::EmapView, Type::EventSearch}));

    // Types without a page, and the options dialog, open no tab.
    QSignalSpy options(frame, &CBaseDragFrame::SignalOpenSystem);
    frame->ShowPageByType(12);
    frame->ShowPageByType(Type::SystemOption);
    // Asking for the options page only emits SignalOpenSystem, with index 0. The assert must stop
    // the test on an empty spy, because the next line reads its first entry.
    ASSERT_EQ(options.size(), 1);
    EXPECT_EQ(options[0][0].toInt(), 0);
    EXPECT_EQ(frame->GetTabScene()->Count(), 3);
}

TEST_F(BaseDragFrameTest, TheMainWindowsLastTabClosesTheWindowInstead)
{
    CBaseDragFrame* frame = Frame0();
    frame->ShowPageByType(Type::ControlPanel);
    frame->ShowPageByType(Type::EmapView);
    QSignalSpy closeWindow(frame, &CBaseDragFrame::SignalCloseWindow);

    // EmapView is at index 1 because the control panel holds index 0.
    emit frame->GetTabScene()->SignalTabAboutToClose(1);
    EXPECT_EQ(Tabs(frame), QList<CBaseFrame::FrameType>{Type::ControlPanel});
    // Closing a tab does not delete its page: the registry still finds it, merely no longer marked
    // visible, so it can be opened again.
    EXPECT_FALSE(Registry()->GetViewByType(Type::EmapView)->GetVisible());
    ExpectRecorded(frame);
    EXPECT_EQ(closeWindow.size(), 0);

    // With one tab left in window 0, the same signal takes another path: SignalCloseWindow is
    // emitted once and neither the tab nor its page is removed.
    emit frame->GetTabScene()->SignalTabAboutToClose(0);
    EXPECT_EQ(closeWindow.size(), 1);
    EXPECT_EQ(Tabs(frame), QList<CBaseFrame::FrameType>{Type::ControlPanel}) << "the tab stays";
    // The title bar closes the main window on it.
    EXPECT_FALSE(m_main->isVisible());
}

TEST_F(BaseDragFrameTest, APageThatRefusesKeepsItsTabAndItsWindow)
{
    // The pointer is not kept, since the page is found by its type from here on. It has to exist
    // before the open event, so that the Playback tab gets this refusing page and not a newly made
    // one.
    new Page(Type::Playback, false);
    CBaseDragFrame* frame = TornOff();
    // The guard turns null if the frame is deleted, so the test can ask whether the window
    // survived close() without touching a dangling pointer.
    QPointer<CBaseDragFrame> guard(frame);
    SendOpen(frame, Type::Playback);
    SendOpen(frame, Type::EventSearch);
    // EventSearch was opened last and yet comes first: with no control panel in the window, a new
    // page goes to index 0.
    ASSERT_EQ(Tabs(frame), (QList<CBaseFrame::FrameType>{Type::EventSearch, Type::Playback}));
    EXPECT_EQ(Layout()->GetWndById(frame->GetWndId()), frame);

    emit frame->GetTabScene()->SignalTabAboutToClose(1);
    EXPECT_EQ(frame->GetTabScene()->Count(), 2);
    EXPECT_TRUE(Registry()->GetViewByType(Type::Playback)->GetVisible());
    ExpectRecorded(frame);

    // Closing the window closes what allows it and keeps the window for the rest.
    EXPECT_FALSE(frame->close());
    QCoreApplication::processEvents();
    // An assert and not an expectation, because the lines below use the raw frame pointer.
    ASSERT_TRUE(guard);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Tabs(frame), QList<CBaseFrame::FrameType>{Type::Playback});
    EXPECT_EQ(Shown(frame), Registry()->GetViewByType(Type::Playback));
    ExpectRecorded(frame);
    // The refused close left the window alive, so the test deletes it. The destructor also has to
    // drop the window's layout record. Id 1 is written out below because the frame can no longer
    // be asked; it was the first torn-off window after the reset in SetUp.
    delete frame;
    EXPECT_EQ(Layout()->GetWndById(1), nullptr);
}

TEST_F(BaseDragFrameTest, ClosingATornOffWindowKeepsItsPagesForWindowZero)
{
    CBaseDragFrame* frame = TornOff();
    // The id is read now because the frame no longer exists when its record is looked up after the
    // close.
    const int id = frame->GetWndId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(frame->GetTitle()->Window(), frame);
    SendOpen(frame, Type::EventSearch);
    SendOpen(frame, Type::EmapView);
    // These pointers watch the pages themselves, to prove that they outlive the window that showed
    // them.
    QPointer<CBaseFrame> search = Registry()->GetViewByType(Type::EventSearch);
    QPointer<CBaseFrame> emap = Registry()->GetViewByType(Type::EmapView);
    ExpectRecorded(frame);

    QPointer<CBaseDragFrame> guard(frame);
    EXPECT_TRUE(frame->close());
    // An accepted close may delete the window only later, from the event loop, so the test waits
    // for the guard to turn null before it looks at what is left.
    ASSERT_TRUE(WaitForUi([&] { return guard.isNull(); }));
    EXPECT_EQ(Layout()->GetWndById(id), nullptr);
    ASSERT_TRUE(search && emap);
    // The pages must be detached before the frame dies, since a QObject deletes its children along
    // with itself.
    EXPECT_EQ(search->parent(), nullptr);
    EXPECT_FALSE(search->GetVisible());

    // Opened again, they go to the main window.
    Registry()->ShowView(Type::EventSearch);
    EXPECT_EQ(Tabs(Frame0()), QList<CBaseFrame::FrameType>{Type::EventSearch});
    EXPECT_EQ(Shown(Frame0()), search.data());
}

TEST_F(BaseDragFrameTest, OpenAndSelectEvents)
{
    CBaseDragFrame* frame = Frame0();
    QSignalSpy maxAlarm(frame, &CBaseDragFrame::SignalShowMaxAlarm);
    // Opening the alarm page also announces itself through SignalShowMaxAlarm, once, besides
    // adding an ordinary tab.
    SendOpen(frame, Type::AlarmEvent);
    EXPECT_EQ(maxAlarm.size(), 1);
    EXPECT_EQ(Tabs(frame), QList<CBaseFrame::FrameType>{Type::AlarmEvent});

    // Enough pages to push some into the overflow.
    for (int type : {1, 3, 4, 5, 6, 7, 8, 9, 13})
        frame->ShowPageByType(type);
    CTabScene* scene = frame->GetTabScene();
    ASSERT_LT(scene->m_iShowCount, scene->Count()) << "some tabs must overflow";
    // Tabs from index m_iShowCount on are in the overflow, so the last tab is hidden and the one
    // at m_iShowCount - 1 is the last on the bar. If 7 of the 10 tabs fitted, these would be
    // indexes 9 and 6.
    const int hiddenType = scene->TabData(scene->Count() - 1).toInt();
    const int shownType = scene->TabData(scene->m_iShowCount - 1).toInt();

    // postEvent takes ownership, so this event must come from the heap, unlike the one in
    // SendOpen. sendPostedEvents, limited to this receiver and type, then delivers it at once
    // without running other pending work.
    auto select = [&](int type) {
        auto* event = new qZelvio::CCustomEvent(qZelvio::EventSelectPage);
        event->SetData(type, qZelvio::KeyPageType);
        QCoreApplication::postEvent(frame, event);
        QCoreApplication::sendPostedEvents(frame, qZelvio::EventSelectPage);
    };
    select(hiddenType);
    EXPECT_NE(scene->TabData(scene->CurrentIndex()).toInt(), hiddenType) << "a hidden tab is not selected";
    select(shownType);
    EXPECT_EQ(scene->TabData(scene->CurrentIndex()).toInt(), shownType);
    ExpectRecorded(frame);

    // Closing the alarm panel's tab gives the panel back to the main window.
    QSignalSpy alarmBack(frame, &CBaseDragFrame::SignalCloseAlarmFromTab);
    // The index is looked up by type, because the pages opened since have pushed the alarm tab
    // away from index 0.
    emit scene->SignalTabAboutToClose(Tabs(frame).indexOf(Type::AlarmEvent));
    EXPECT_EQ(alarmBack.size(), 1);
    ExpectRecorded(frame);
}

TEST_F(BaseDragFrameTest, MainViewsGoThroughTheirContainer)
{
    CBaseDragFrame* frame = Frame0();
    frame->ShowPageByType(Type::ControlPanel);
    frame->OnShowPage(Type::MainView);
    frame->ShowPageByType(Type::MainView);  // opened again on every call, one tab
    EXPECT_EQ(Tabs(frame), (QList<CBaseFrame::FrameType>{Type::ControlPanel, Type::MainView}));
    // The container comes into being with the first main view, so it is fetched only after one was
    // opened.
    CMainViewContainer* container = CMainViewContainer::Get();
    ASSERT_NE(container, nullptr);
    CMainViewMulit* page = container->GetMainView(Type::MainView);
    EXPECT_TRUE(page->IsOpened());
    EXPECT_EQ(page->GetHeldPlayWnds().size(), 64);

    // Closing the tab keeps the page in its container but must release all 64 play windows that it
    // took on opening.
    emit frame->GetTabScene()->SignalTabAboutToClose(1);
    EXPECT_FALSE(page->IsOpened());
    EXPECT_TRUE(page->GetHeldPlayWnds().isEmpty());

    // The main window's status bar is hidden and still watches date and memory.
    ASSERT_NE(frame->GetStatus(), nullptr);
    // isVisibleTo tests whether the panel itself is hidden, whatever the state of the windows
    // around the frame.
    EXPECT_FALSE(frame->GetStatus()->isVisibleTo(frame));
    // The signal is emitted by hand to test the connection alone. The date must reach the pages of
    // all four main view types, though only one of them was opened here.
    emit frame->GetStatus()->SignalCurrentDateChange(QDate(2026, 3, 1));
    emit frame->GetStatus()->SignalMemNotEnough();
    for (int type : {2, 16, 17, 18})
        EXPECT_EQ(container->GetMainView(type)->findChild<CCalendarLabel*>("m_pDate")->getDate(), QDate(2026, 3, 1));
    // Only the frame of window 0 has a status panel, so code that handles any frame must expect a
    // null from GetStatus.
    std::unique_ptr<CBaseDragFrame> tornOff(TornOff());
    EXPECT_EQ(tornOff->GetStatus(), nullptr);
}

// A picture of the main window's frame with an overflowing tab bar and the
// title bar with its menu, and of the open View menu, for a person to look at.
TEST_F(BaseDragFrameTest, Screenshot)
{
    CBaseDragFrame* frame = Frame0();
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13})
        frame->ShowPageByType(type);
    CTabScene* scene = frame->GetTabScene();
    ASSERT_LT(scene->m_iShowCount, scene->Count());
    frame->ShowPageByType(Type::EmapView);
    // Pending layout and paint work has to finish before the grab, or the picture could show a
    // half-arranged window.
    QCoreApplication::processEvents();
    const QImage window = ZelvioTest::Grab(*m_main);

    QMenuBar* bar = frame->GetTitle()->MenuBar();
    ASSERT_NE(bar, nullptr);
    // The View menu is found by its place in the bar, so a menu inserted before it shifts this
    // index.
    QMenu* view = bar->actions().at(2)->menu();
    // popup returns at once, where exec would block the test until the menu closes.
    view->popup(m_main->mapToGlobal(QPoint(60, 30)));
    QCoreApplication::processEvents();
    const QImage menu = ZelvioTest::Grab(*view);
    view->hide();

    // The title bar is painted dark and its menu texts light.
    const QImage title = window.copy(0, 0, window.width(), 30);
    // Each pixel with a grey value above 200 adds one. The sample is 300 by 30, or 9000 pixels,
    // and more than 50 must be light; the window must stay at least 300 pixels wide for the reads
    // to lie within the image.
    int light = 0;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < 300; ++x)
            light += qGray(title.pixel(x, y)) > 200;
    EXPECT_GT(light, 50) << "menu titles in the title bar";

    Keep(window, QStringLiteral("page-window.png"));
    Keep(menu, QStringLiteral("page-window-view-menu.png"));
}

// A page made with FormLater makes its form once, before its widgets first
// show: shown by itself, shown with its parent, or asked for. A page made
// whole makes nothing later.
class LaterPage : public CBaseFrame {
public:
    // The FormLater tag tells the base constructor to leave the form out. That constructor could
    // not reach the MakeForm below anyway, as virtual calls made there stay in the base class.
    LaterPage() : CBaseFrame(nullptr, FormLater()) {}
    FrameType GetType() override { return FrameType(14); }
    using CBaseFrame::EnsureForm;
    // Null until MakeForm has run, which lets the tests see whether the form is really there and
    // not just reported by IsFormMade.
    QLabel* Label() const { return findChild<QLabel*>(); }
    int made = 0;

protected:
    // Counts its calls, so that a form built twice shows up as made == 2.
    void MakeForm() override
    {
        ++made;
        (new QVBoxLayout(this))->addWidget(new QLabel(QStringLiteral("form"), this));
    }
};

TEST(PageFormTest, APageMadeWithFormLaterMakesItsFormOnceBeforeItsWidgetsShow)
{
    {
        // Shown by itself: the first show builds the form in time for the label to be visible, and
        // hiding and showing again does not build a second one.
        LaterPage page;
        EXPECT_FALSE(page.IsFormMade());
        EXPECT_EQ(page.Label(), nullptr);
        page.show();
        EXPECT_TRUE(page.IsFormMade());
        ASSERT_NE(page.Label(), nullptr);
        EXPECT_TRUE(page.Label()->isVisible());
        page.hide();
        page.show();
        EXPECT_EQ(page.made, 1);
    }
    {
        // Shown with its parent: show is never called on the page, so the form has to be made when
        // the parent's show reaches it. The parent owns the page and deletes it at the end of the
        // block.
        QWidget parent;
        auto* page = new LaterPage;
        page->setParent(&parent);
        EXPECT_FALSE(page->IsFormMade());
        parent.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->IsFormMade());
        ASSERT_NE(page->Label(), nullptr);
        EXPECT_TRUE(page->Label()->isVisible()) << "the form shows with the page it came with";
        EXPECT_EQ(page->made, 1);
    }
    {
        // Asked for directly: EnsureForm builds the form while the page is still hidden, and the
        // later show must find it done.
        LaterPage page;
        page.EnsureForm();
        EXPECT_TRUE(page.IsFormMade());
        page.show();
        EXPECT_EQ(page.made, 1);
    }
    // Page passes no tag to its base, so its form counts as made from construction on.
    Page whole(CBaseFrame::FrameType(14), true);
    EXPECT_TRUE(whole.IsFormMade());
}

#include "BaseDragFrameTest.moc"

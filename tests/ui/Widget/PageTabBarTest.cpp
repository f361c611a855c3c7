// The page tab bar driven as a person would: clicks, drags and the wheel on
// its view, the overflow menu, and drags of tabs over it.
#include "BusinessRelated/DragPayload.h"
#include "Widget/CTabItem.h"
#include "Widget/CTabScene.h"
#include "Widget/CTabView.h"

#include "UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZelvioTest::WaitForUi;

namespace {

// Drives a real scene and view pair with synthetic events and compares what the bar reports with
// what it shows. The fixture turns three scene signals into lines of one text log, which a test
// empties before the action it wants to judge and reads after it. Input goes to the view's
// viewport, while checks read the scene and its tab items directly. A test sizes the bar first,
// because the width decides which tabs are laid out and which are left to the overflow menu.
// Expected widths come from the tab class's own measurement, so they follow the font in use.
constexpr int kHeight = 43;
// Layout budget: the scene width less the arrow and margins.
constexpr int kReserve = 32;

// Each test gets a fresh scene, view and log, so no tab, selection or fixed count carries over
// from one test to the next.
class PageTabBarTest : public testing::Test {
protected:
    PageTabBarTest() : m_view(&m_scene)
    {
        // All three signals write into the same log, so a test checks their order relative to each
        // other as well as their arguments: "moved 2 1" followed by "current 1" is a different
        // result from the reverse.
        QObject::connect(&m_scene, &CTabScene::SignalCurrentChanged,
                         [this](int i) { m_events.push_back("current " + std::to_string(i)); });
        QObject::connect(&m_scene, &CTabScene::SignalTabMoved, [this](int from, int to) {
            m_events.push_back("moved " + std::to_string(from) + " " + std::to_string(to));
        });
        QObject::connect(&m_scene, &CTabScene::SignalTabAboutToClose,
                         [this](int i) { m_events.push_back("close " + std::to_string(i)); });
    }

    // A bar whose tabs of the given texts need exactly this many units.
    static int Need(const std::vector<QString>& texts)
    {
        // Widths are summed as fractions and cut to a whole number once, at the end; one unit per
        // text is then added on top. Two texts of 80.5 and 60.25 would give 140 + 32 + 2 = 174.
        qreal total = 0;
        for (const QString& text : texts)
            total += CTabItem::TabWidth(text);
        return int(total) + kReserve + texts.size();
    }

    // Returns only when the scene has taken over the new width, since the layout depends on it and
    // the checks that follow read the layout. A time-out marks the test as failed but leaves only
    // this helper, not the calling test.
    void Show(int width)
    {
        m_view.resize(width, kHeight);
        m_view.show();
        ASSERT_TRUE(WaitForUi([&] { return int(m_scene.sceneRect().width()) == width; }));
    }

    // Appends the texts in order. The data value is worked out from the count before each
    // insertion, so on an empty bar the tabs get 2, 3, 4 and so on.
    void Add(const std::vector<QString>& texts)
    {
        for (const QString& text : texts)
            m_scene.InsertTab(-1, QIcon(), text, QVariant(int(m_scene.Count()) + 2));
    }

    // Reads the order from the scene's list, so tabs that are hidden for lack of room are
    // included.
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < m_scene.Count(); ++i)
            texts.push_back(m_scene.TabText(i));
        return texts;
    }

    // Swapping leaves the member log empty, so the next call returns just what was reported in
    // between. Calling it without using the result discards the noise of the set-up steps.
    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> events;
        events.swap(m_events);
        return events;
    }

    // Gives a point 10 units left of the tab's middle, in viewport coordinates as the event
    // helpers expect. The index must name an existing tab, because the item is used without a null
    // check.
    QPoint Centre(int index) const
    {
        const QRectF r = m_scene.TabItem(index)->sceneBoundingRect();
        return m_view.mapFromScene(r.center() + QPointF(-10, 0));
    }

    // The buttons argument is the state after the event and button is the one that changed: a
    // press passes left for both, a move passes no changed button, a release passes no held
    // buttons. The event is sent, not posted, so directly connected signals are already in the log
    // on return.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent event(type, QPointF(at), QPointF(m_view.viewport()->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &event);
    }

    // Presses on the tab, moves the pointer by dx in steps of 5 and lets go.
    void Drag(int index, int dx)
    {
        QPoint at = Centre(index);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // The step carries the sign of dx, so both quotients in the loop condition count upwards
        // in either direction. With dx = -60 the loop runs while 0 to 11 is below 12, giving
        // twelve moves of -5. A remainder is dropped: 43 gives eight moves, 40 units in all.
        const int step = dx < 0 ? -5 : 5;
        for (int moved = 0; moved / step < dx / step; moved += step) {
            at += QPoint(step, 0);
            Mouse(QEvent::MouseMove, at, Qt::LeftButton);
        }
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
    }

    // The pointer rests on tab 0, so the bar needs at least one tab. One notch is 120; in these
    // tests a negative delta steps to the next tab and a positive one to the previous.
    void Wheel(int delta)
    {
        const QPoint at = Centre(0);
        QWheelEvent event(QPointF(at), QPointF(m_view.viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view.viewport(), &event);
    }

    // One step of a drag over the bar; true when the bar takes it.
    // The view keeps the data of a drag until it ends, as a real drag does.
    bool DragOver(QEvent::Type type, QPoint at, bool withPayload)
    {
        QMimeData& data = withPayload ? m_payload : m_otherPayload;
        // Each data object is filled on first use and then reused for every later step. Both hold
        // the same bytes and differ only in the format name, so a different answer from the bar
        // can come only from the format.
        if (data.formats().isEmpty()) {
            QByteArray payload;
            ConvertIntToArray(1, 0, payload);
            data.setData(withPayload ? QStringLiteral("TabItemData") : QStringLiteral("Group/Stream"), payload);
        }
        // Enter, move and drop need their own event classes, and the result is read from the event
        // after the synchronous send. Any type other than drop and enter is sent as a move.
        if (type == QEvent::Drop) {
            QDropEvent event(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_view.viewport(), &event);
            return event.isAccepted();
        }
        if (type == QEvent::DragEnter) {
            QDragEnterEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_view.viewport(), &event);
            return event.isAccepted();
        }
        QDragMoveEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &event);
        return event.isAccepted();
    }

    // A leave event carries neither position nor data; it tells the bar that the drag has gone, so
    // that it can clear its mark.
    void LeaveBar()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(m_view.viewport(), &event);
    }

    // Declared before the scene and the view, so both data objects are destroyed after them and
    // outlive any pointer that the view still holds to a drag's data.
    QMimeData m_payload;
    QMimeData m_otherPayload;
    // The scene must stay declared ahead of the view: the constructor hands its address to the
    // view, and in reverse order the view would also outlive the scene it shows.
    CTabScene m_scene;
    CTabView m_view;
    std::vector<std::string> m_events;
};

using Events = std::vector<std::string>;

}  // namespace

// The selection is held as a number, not as a tab, so each insertion or removal in front of it
// changes which tab the number means. The test follows one bar through these changes and ends with
// calls outside the range.
TEST_F(PageTabBarTest, SelectionFollowsTheIndexNumberThroughInsertAndRemove)
{
    Show(1000);
    EXPECT_EQ(m_scene.InsertTab(-1, QIcon(), QStringLiteral("Main View"), QVariant(2)), 0);
    // The first tab of an empty bar does not become current by itself; the index stays -1 and
    // nothing is reported until the owner selects it.
    EXPECT_EQ(m_scene.CurrentIndex(), -1);
    EXPECT_EQ(TakeEvents(), Events());
    m_scene.SetCurrentIndex(0);
    EXPECT_EQ(TakeEvents(), Events({ "current 0" }));
    EXPECT_TRUE(m_scene.TabItem(0)->IsSelected());
    EXPECT_EQ(m_scene.TabData(0), QVariant(2));

    // A tab put before the current one takes over its number.
    EXPECT_EQ(m_scene.InsertTab(0, QIcon(), QStringLiteral("E-map"), QVariant(3)), 0);
    EXPECT_EQ(TakeEvents(), Events({ "current 0" }));
    EXPECT_TRUE(m_scene.TabItem(0)->IsSelected());
    EXPECT_FALSE(m_scene.TabItem(1)->IsSelected());

    // The list is now E-map, Main View, Playback, Log, and index 2 selects Playback.
    Add({ QStringLiteral("Playback"), QStringLiteral("Log") });
    m_scene.SetCurrentIndex(2);
    TakeEvents();
    // Removing before the current tab: first the old number, then the mend.
    m_scene.RemoveTab(0);
    // With E-map gone the list is Main View, Playback, Log. Number 2 now means Log, and the second
    // report brings the selection back to Playback at 1. A listener therefore has to cope with
    // both reports and take the last one as final.
    EXPECT_EQ(TakeEvents(), Events({ "current 2", "current 1" }));
    EXPECT_EQ(m_scene.TabText(m_scene.CurrentIndex()), QStringLiteral("Playback"));
    // The current tab's removal selects the one before it, or the first.
    m_scene.RemoveTab(1);
    EXPECT_EQ(m_scene.TabText(m_scene.CurrentIndex()), QStringLiteral("Main View"));
    // Removing the current tab at index 0 leaves the number at 0, which now means Log, the one tab
    // remaining.
    m_scene.RemoveTab(0);
    EXPECT_EQ(m_scene.CurrentIndex(), 0);
    EXPECT_EQ(m_scene.TabText(0), QStringLiteral("Log"));
    EXPECT_TRUE(m_scene.TabItem(0)->IsSelected());

    TakeEvents();
    // One tab is left, so 5, -1 and 3 are all out of range. Such calls change nothing and report
    // nothing, and reads return an empty text or an invalid variant.
    m_scene.RemoveTab(5);
    m_scene.SetCurrentIndex(-1);
    m_scene.SetTabData(3, QVariant(9));
    EXPECT_EQ(TakeEvents(), Events());
    EXPECT_EQ(m_scene.TabText(3), QString());
    EXPECT_FALSE(m_scene.TabData(3).isValid());
}

// A width of 20 is below the 32 units the layout sets aside, so no tab can be placed. The show
// count is then -1, which differs from the 0 of a bar that was laid out but had no room for its
// first tab.
TEST_F(PageTabBarTest, ABarTooNarrowToLayOutKeepsItsTabsUntilWidened)
{
    Show(20);
    Add({ QStringLiteral("Main View"), QStringLiteral("Playback") });
    EXPECT_EQ(m_scene.m_iShowCount, -1);
    EXPECT_FALSE(m_scene.TabItem(0)->isVisible());
    // Selecting works and is reported even without a layout; the mark on the tab item is checked
    // once the bar has been widened.
    m_scene.SetCurrentIndex(1);
    EXPECT_EQ(TakeEvents(), Events({ "current 1" }));

    Show(1000);
    EXPECT_EQ(m_scene.m_iShowCount, 2);
    EXPECT_TRUE(m_scene.TabItem(1)->IsSelected());
    EXPECT_FALSE(m_scene.IsArrowShown());
}

// The layout goes from left to right and stops at the first tab that does not fit, so a narrow tab
// behind a wide one is hidden too. The test then brings hidden tabs forward in both possible ways,
// through the menu and by number.
TEST_F(PageTabBarTest, TabsThatDoNotFitGoIntoTheMenu)
{
    const QString a = QStringLiteral("Main View");
    const QString wide = QStringLiteral("Remote playback of all recorders");
    const QString c = QStringLiteral("Log");
    // Room for the first and the last tab, not for the wide one between.
    Show(Need({ a, c }));
    Add({ a, wide, c });
    m_scene.SetCurrentIndex(0);
    EXPECT_EQ(m_scene.m_iShowCount, 1);
    EXPECT_TRUE(m_scene.TabItem(0)->isVisible());
    EXPECT_FALSE(m_scene.TabItem(1)->isVisible());
    EXPECT_FALSE(m_scene.TabItem(2)->isVisible()) << "hidden behind the first tab that did not fit";
    ASSERT_TRUE(m_scene.IsArrowShown());

    // The arrow opens the menu of every tab; choosing a hidden one brings it
    // forward behind the fixed tab.
    m_scene.FixTab(0, true);
    TakeEvents();
    // The arrow is drawn by the scene and has no widget of its own, so the click is aimed at a
    // point 14 units from the right end of the scene.
    const QPoint arrow = m_view.mapFromScene(m_view.sceneRect().width() - 14, 20);
    Mouse(QEvent::MouseButtonPress, arrow, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, arrow, Qt::NoButton, Qt::LeftButton);
    // The menu may open after the release has been handled, so the test waits for it before
    // touching its entries.
    ASSERT_TRUE(WaitForUi([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    std::vector<QString> entries;
    for (QAction* action : menu->actions())
        entries.push_back(action->text());
    EXPECT_EQ(entries, std::vector<QString>({ a, wide, c }));
    // Entry 2 is the last text, which is hidden although it would fit. With one fixed tab it moves
    // from 2 to 1, and the two narrow tabs are then both shown.
    QAction* hidden = menu->actions().at(2);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(hidden).center());
    ASSERT_TRUE(WaitForUi([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(TakeEvents(), Events({ "moved 2 1", "current 1" }));
    EXPECT_EQ(Texts(), std::vector<QString>({ a, c, wide }));
    EXPECT_EQ(m_scene.m_iShowCount, 2);
    EXPECT_TRUE(m_scene.TabItem(1)->IsSelected());

    // A hidden tab asked for by number comes forward the same way.
    m_scene.FixTab(0, false);
    // Index 2 is now the wide tab. As no tab is fixed any more it goes to the very front, and the
    // selection is reported under its new number 0, not the 2 that was asked for.
    m_scene.SetCurrentIndex(2);
    EXPECT_EQ(TakeEvents(), Events({ "moved 2 0", "current 0" }));
    EXPECT_EQ(Texts(), std::vector<QString>({ wide, a, c }));
}

// A menu can close by Escape or by a choice, and after either one a single click on the arrow has
// to open it again. The test goes through both, one after the other, on the same bar.
TEST_F(PageTabBarTest, TheArrowOpensTheMenuAgainHoweverTheMenuClosed)
{
    const QString a = QStringLiteral("Main View");
    const QString wide = QStringLiteral("Remote playback of all recorders");
    Show(Need({ a }));
    Add({ a, wide });
    ASSERT_TRUE(m_scene.IsArrowShown());
    const QPoint arrow = m_view.mapFromScene(m_view.sceneRect().width() - 14, 20);
    // Returns null when no menu appears in time. The fatal assertions of the test library need a
    // function returning void, so the callers make the check themselves.
    const auto openMenu = [&]() -> QMenu* {
        Mouse(QEvent::MouseButtonPress, arrow, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, arrow, Qt::NoButton, Qt::LeftButton);
        if (!WaitForUi([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };

    // Escape, then the next click on the arrow.
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(WaitForUi([] { return QApplication::activePopupWidget() == nullptr; }));
    menu = openMenu();
    ASSERT_NE(menu, nullptr) << "the first click after Escape opened nothing";

    // A chosen entry, then Escape, then the arrow once more.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());
    ASSERT_TRUE(WaitForUi([] { return QApplication::activePopupWidget() == nullptr; }));
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(WaitForUi([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_NE(openMenu(), nullptr);
    // The popup is application-wide state: left open, it would be found as the active popup by a
    // later test in the same process.
    if (QApplication::activePopupWidget())
        QApplication::activePopupWidget()->close();
}

// Current and selected are two things here: the scene accepts and reports index 0, while the item,
// which has no place in the bar, does not carry the selected mark.
TEST_F(PageTabBarTest, ASingleTabWiderThanTheBarIsCurrentWithoutBeingShown)
{
    Show(Need({ QStringLiteral("Log") }));
    Add({ QStringLiteral("Remote playback of all recorders") });
    EXPECT_EQ(m_scene.m_iShowCount, 0);
    EXPECT_TRUE(m_scene.IsArrowShown());
    m_scene.SetCurrentIndex(0);
    EXPECT_EQ(TakeEvents(), Events({ "current 0" }));
    EXPECT_FALSE(m_scene.TabItem(0)->IsSelected());
}

// The two ends behave differently. At the first tab a step back reports nothing, while at the last
// tab a step forward reports the last index once more, which is why "current 2" appears twice.
TEST_F(PageTabBarTest, TheWheelStepsThroughTheShownTabsOnly)
{
    Show(1000);
    Add({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    m_scene.SetCurrentIndex(0);
    TakeEvents();
    Wheel(120);
    EXPECT_EQ(TakeEvents(), Events()) << "nothing before the first tab";
    Wheel(-120);
    Wheel(-120);
    Wheel(-120);
    EXPECT_EQ(TakeEvents(), Events({ "current 1", "current 2", "current 2" }));
    Wheel(120);
    EXPECT_EQ(TakeEvents(), Events({ "current 1" }));
}

TEST_F(PageTabBarTest, DraggingATabAlongTheBarReordersTheList)
{
    const std::vector<QString> texts = { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                         QStringLiteral("D") };
    // The spare 100 units leave room to pull a tab past the last slot.
    Show(Need(texts) + 100);
    Add(texts);
    m_scene.SetCurrentIndex(1);
    TakeEvents();

    // Tab 1 to the last slot: one list move per step of the commit.
    Drag(1, int(2 * CTabItem::TabWidth(QStringLiteral("C")) + 40));
    EXPECT_EQ(TakeEvents(), Events({ "moved 2 1", "moved 3 2", "current 3" }));
    EXPECT_EQ(Texts(), std::vector<QString>({ texts[0], texts[2], texts[3], texts[1] }));
    EXPECT_EQ(m_scene.CurrentIndex(), 3);
    // Every tab snaps back into its slot.
    EXPECT_EQ(m_scene.TabItem(3)->pos().x(), m_scene.TabItem(2)->pos().x() + int(m_scene.TabItem(2)->Width()));

    // A drag that swaps nothing still lays out and reports, but moves nothing.
    Drag(3, 5);
    EXPECT_EQ(TakeEvents(), Events({ "current 3" }));
}

// Fixed tabs form a block at the front of the list. Fixing a tab adds it to the end of that block,
// and neither dragging a fixed tab nor dragging another against the block changes the order.
TEST_F(PageTabBarTest, FixedTabsStayInFront)
{
    const std::vector<QString> texts = { QStringLiteral("Control"), QStringLiteral("B"), QStringLiteral("C") };
    Show(Need(texts) + 100);
    Add(texts);
    m_scene.SetCurrentIndex(0);
    TakeEvents();

    // Fixing a tab that stands right behind the fixed ones moves nothing.
    m_scene.FixTab(0, true);
    EXPECT_EQ(TakeEvents(), Events());
    // Fixing another brings it right behind them.
    m_scene.FixTab(2, true);
    EXPECT_EQ(TakeEvents(), Events({ "moved 2 1", "current 0" }));
    EXPECT_EQ(m_scene.FixedCount(), 2);
    EXPECT_EQ(Texts(), std::vector<QString>({ texts[0], texts[2], texts[1] }));

    // A fixed tab does not follow the pointer; a movable one stops at them.
    const qreal fixedX = m_scene.TabItem(0)->pos().x();
    Drag(0, 60);
    EXPECT_EQ(m_scene.TabItem(0)->pos().x(), fixedX);
    // The tab at 2 is the only movable one and stands directly behind two fixed ones, so it has
    // nowhere to go. The log is discarded because a drag reports the selection even when nothing
    // moved.
    Drag(2, -60);
    TakeEvents();
    EXPECT_EQ(Texts(), std::vector<QString>({ texts[0], texts[2], texts[1] }));

    // Unfixing never moves a tab.
    m_scene.FixTab(0, false);
    EXPECT_EQ(TakeEvents(), Events());
    EXPECT_EQ(m_scene.FixedCount(), 1);
}

// A hundred moves of 5 units push the pointer 500 units to the right, well beyond the 200 spare
// units, so the tab must meet its limit on the way.
TEST_F(PageTabBarTest, ADraggedTabStopsShortOfTheRightEdge)
{
    const std::vector<QString> texts = { QStringLiteral("A"), QStringLiteral("B") };
    const int width = Need(texts) + 200;
    Show(width);
    Add(texts);
    m_scene.SetCurrentIndex(1);
    QPoint at = Centre(1);
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    for (int i = 0; i < 100; ++i) {
        at += QPoint(5, 0);
        Mouse(QEvent::MouseMove, at, Qt::LeftButton);
    }
    const CTabItem* tab = m_scene.TabItem(1);
    // The limit for the tab's right edge is 22 units inside the bar. As the pointer moves 5 units
    // at a time, the edge may end up to just under 5 short of it: in a bar 322 wide, above 295 and
    // at most 300.
    EXPECT_LE(tab->pos().x() + tab->Width(), width - 22);
    EXPECT_GT(tab->pos().x() + tab->Width(), width - 22 - 5);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
}

// The close spot only emits a signal carrying the index. Removing the tab is up to the owner, who
// may do so later or within the signal handler, while the bar is still handling the mouse event.
TEST_F(PageTabBarTest, CloseButtonOnlyAsksAndTheOwnerMayRemoveAtOnce)
{
    Show(1000);
    Add({ QStringLiteral("Main View"), QStringLiteral("Playback"), QStringLiteral("Log") });
    m_scene.SetCurrentIndex(0);
    TakeEvents();

    // Any tab's close spot closes it, drawn or not; the bar keeps the tab.
    auto closeSpot = [this](int index) {
        const CTabItem* tab = m_scene.TabItem(index);
        return m_view.mapFromScene(tab->mapToScene(tab->CloseRect().center()));
    };
    Mouse(QEvent::MouseButtonPress, closeSpot(2), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, closeSpot(2), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(TakeEvents(), Events({ "close 2" }));
    EXPECT_EQ(m_scene.Count(), 3);

    // An owner that removes the tab from the signal itself.
    QObject::connect(&m_scene, &CTabScene::SignalTabAboutToClose, &m_scene, &CTabScene::RemoveTab);
    Mouse(QEvent::MouseButtonPress, closeSpot(1), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, closeSpot(1), Qt::NoButton, Qt::LeftButton);
    // Deferred deletions normally wait for the event loop, which does not run here. Delivering
    // them now makes sure that the following click meets a bar whose removed items are really
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Texts(), std::vector<QString>({ QStringLiteral("Main View"), QStringLiteral("Log") }));
    Mouse(QEvent::MouseButtonPress, Centre(1), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, Centre(1), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m_scene.CurrentIndex(), 1);
}

// Enter is accepted for any data; the answer to each move tells whether a drop is possible there.
// The quarter points of a tab stand for its halves: the left half marks the place in front of it,
// the right half the place behind.
TEST_F(PageTabBarTest, ATabDraggedOverTheBarShowsWhereItWouldGo)
{
    const std::vector<QString> texts = { QStringLiteral("Control"), QStringLiteral("Main View") };
    Show(Need(texts) + 200);
    Add(texts);
    m_scene.FixTab(0, true);
    m_scene.SetCurrentIndex(1);
    TakeEvents();
    const CTabItem* fixed = m_scene.TabItem(0);
    const CTabItem* last = m_scene.TabItem(1);
    auto at = [this](const CTabItem* tab, qreal share) {
        return m_view.mapFromScene(tab->pos() + QPointF(tab->Width() * share, 20));
    };

    // Drags without the tab format are refused everywhere.
    EXPECT_TRUE(DragOver(QEvent::DragEnter, at(last, 0.25), false));
    EXPECT_FALSE(DragOver(QEvent::DragMove, at(last, 0.25), false));
    EXPECT_FALSE(last->IsDragOver());

    DragOver(QEvent::DragEnter, at(last, 0.25), true);
    EXPECT_TRUE(DragOver(QEvent::DragMove, at(last, 0.25), true));
    EXPECT_TRUE(last->IsDragOver());
    EXPECT_TRUE(last->IsPutFront());
    DragOver(QEvent::DragMove, at(last, 0.75), true);
    EXPECT_FALSE(last->IsPutFront());
    // Nothing goes before a fixed tab.
    DragOver(QEvent::DragMove, at(fixed, 0.25), true);
    EXPECT_TRUE(fixed->IsDragOver());
    EXPECT_FALSE(fixed->IsPutFront());
    EXPECT_FALSE(last->IsDragOver());

    // The empty part of the bar marks the end of the last tab; its first
    // 20 units are dead.
    const QPoint empty = m_view.mapFromScene(last->pos() + QPointF(last->Width() + 60, 20));
    EXPECT_TRUE(DragOver(QEvent::DragMove, empty, true));
    EXPECT_TRUE(last->IsDragOver());
    EXPECT_FALSE(last->IsPutFront());
    LeaveBar();
    EXPECT_FALSE(last->IsDragOver());
    // At x = 2 the pointer is within the dead strip, so even a valid payload leaves the last tab
    // unmarked.
    DragOver(QEvent::DragEnter, QPoint(2, 20), true);
    DragOver(QEvent::DragMove, QPoint(2, 20), true);
    EXPECT_FALSE(last->IsDragOver());
    DragOver(QEvent::Drop, QPoint(2, 20), true);

    // Nothing left this bar, so a drop inserts nothing and keeps the selection.
    DragOver(QEvent::DragEnter, empty, true);
    EXPECT_TRUE(DragOver(QEvent::DragMove, empty, true));
    EXPECT_TRUE(last->IsDragOver());
    EXPECT_TRUE(DragOver(QEvent::Drop, empty, true));
    DragOver(QEvent::DragEnter, at(fixed, 0.75), true);
    DragOver(QEvent::DragMove, at(fixed, 0.75), true);
    // A drop over a tab is accepted and clears the mark, yet the count and the log stay as they
    // were.
    EXPECT_TRUE(DragOver(QEvent::Drop, at(fixed, 0.75), true));
    EXPECT_FALSE(fixed->IsDragOver());
    EXPECT_EQ(m_scene.Count(), 2);
    EXPECT_EQ(TakeEvents(), Events());
    m_scene.SetCurrentIndex(0);
    EXPECT_EQ(TakeEvents(), Events({ "current 0" }));
}

TEST_F(PageTabBarTest, PictureOfABarWithAnOverflowingTab)
{
    const std::vector<QString> texts = { QStringLiteral("Control Panel"), QStringLiteral("Main View"),
                                         QStringLiteral("Playback"), QStringLiteral("Event Search") };
    // The spare 40 units are meant to be too few for the fourth tab. The two assertions below
    // confirm this before any pixel is looked at.
    Show(Need({ texts[0], texts[1], texts[2] }) + 40);
    const QIcon icons[] = { QApplication::style()->standardIcon(QStyle::SP_ComputerIcon),
                            QApplication::style()->standardIcon(QStyle::SP_DesktopIcon),
                            QApplication::style()->standardIcon(QStyle::SP_MediaPlay),
                            QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView) };
    for (size_t i = 0; i < texts.size(); ++i)
        m_scene.InsertTab(-1, icons[i], texts[i], QVariant(int(i) + 1));
    m_scene.FixTab(0, true);
    m_scene.SetCurrentIndex(1);
    ASSERT_EQ(m_scene.m_iShowCount, 3);
    ASSERT_TRUE(m_scene.IsArrowShown());

    const QImage image = ZelvioTest::Grab(m_view);
    ZelvioTest::Keep(image, QStringLiteral("tab-bar.png"));

    // White text on every shown tab, and the selected tab in its own colour.
    auto whitePixels = [&](const QRectF& area) {
        int count = 0;
        for (int y = int(area.top()); y < int(area.bottom()); ++y)
            for (int x = int(area.left()); x < int(area.right()); ++x)
                count += qGray(image.pixel(x, y)) > 230;
        return count;
    };
    // Cutting 45 units from the left and 30 from the right of each tab keeps bright pixels near
    // its ends from counting as text.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(whitePixels(m_scene.TabItem(i)->sceneBoundingRect().adjusted(45, 5, -30, -5)), 20) << i;
    // Both points have the same offset within their tab, low down near the edge, so they compare
    // the background of the selected tab with that of an unselected one.
    const QPointF inSelected = m_scene.TabItem(1)->pos() + QPointF(40, 36);
    const QPointF inOther = m_scene.TabItem(2)->pos() + QPointF(40, 36);
    EXPECT_NE(image.pixel(inSelected.toPoint()), image.pixel(inOther.toPoint()));
}

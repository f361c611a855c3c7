// The status panel: its load bars and its date and memory watchdogs.
#include "UiTestSupport.h"

#include "InfoMgr/DataProcess/CUserDataProcess.h"
#include "Frame/StatusMoreWidget.h"
#include "Frame/StatusWidget.h"

#include "Public/Utility.h"

#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace ZelvioTest;

namespace {

class StatusWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_panel = std::make_unique<StatusWidget>();
        // The figures come from the test from here on.
        m_panel->StopGetStatus();
        // The lambda reads m_now on each call, so a test moves the panel's time simply by
        // assigning to m_now.
        m_panel->SetClock([this] { return m_now; });
    }
    // The panel's clock refers to m_now, which is declared after m_panel and would be destroyed
    // before it. Resetting the panel here ends it while the whole fixture is still alive.
    void TearDown() override
    {
        m_panel.reset();
    }
    // ShowStatus is called by name through the meta-object; the call runs directly in this thread,
    // so its results can be checked on return. If the name no longer matches, invokeMethod returns
    // false and the assert reports it.
    void Refresh() { ASSERT_TRUE(QMetaObject::invokeMethod(m_panel.get(), "ShowStatus")); }

    // Must stay declared before m_presenter, which holds its address: members are destroyed in
    // reverse order, so the list outlives its user.
    std::vector<QString> m_events;
    Presenter m_presenter{&m_events};
    std::unique_ptr<StatusWidget> m_panel;
    // Two seconds before midnight, so that two steps of one second roll the date over.
    QDateTime m_now{QDate(2026, 12, 16), QTime(23, 59, 58)};
};

}  // namespace

TEST(StatusLevelTest, LoadsMapToTenSegmentLevels)
{
    // Loads are rounded up to the next ten: 10 gives 1 and 11 gives 2. The level stops at 9, so
    // 81, 100 and 250 are equal, and negative loads give 0.
    const std::pair<int, int> cases[] = {
        {0, 0}, {1, 1}, {10, 1}, {11, 2}, {50, 5}, {80, 8}, {81, 9}, {100, 9}, {250, 9}, {-5, 0}, {-30, 0},
    };
    for (const auto& [load, level] : cases)
        EXPECT_EQ(StatusWidget::LevelOf(load), level) << "load " << load;
}

TEST_F(StatusWidgetTest, BarsShowTheWatcherLoadsInTheirColours)
{
    m_panel->setFixedSize(186, 36);
    m_panel->show();
    // Once laid out, the network bar lies below the processor bar.
    ASSERT_TRUE(WaitForUi([&] { return m_panel->NetBar().top() > m_panel->CpuBar().top(); }));
    // The colour samples below rely on this width: 41 / 10 gives segments of 4 whole pixels.
    EXPECT_EQ(m_panel->CpuBar().width(), 41);
    SystemStatusOpr& watcher = m_panel->Watcher();
    // 35 rounds up to level 4. For the network the highest adapter counts, here 12, which gives
    // level 2; the negative entry must not disturb that.
    watcher.cpuUsage = 35;
    watcher.netUsage[0] = -5;
    watcher.netUsage[3] = 12;
    watcher.netUsage[5] = 7;
    Refresh();
    EXPECT_EQ(m_panel->CpuLevel(), 4);
    EXPECT_EQ(m_panel->NetLevel(), 2);  // the busiest adapter
    EXPECT_EQ(m_panel->TimeText(), QString("23:59:58"));
    EXPECT_EQ(m_panel->DateText(), QString("2026-12-16"));

    const QImage picture = m_panel->grab().toImage();
    const QColor high(248, 8, 9), low(134, 183, 66);
    // Samples the middle of segment k. With 4 pixel segments that is 4k + 2 from the bar's left
    // edge, so 2 for the first and 38 for the last.
    auto segmentColour = [&](const QRect& bar, int k) {
        const int segment = bar.width() / 10;
        return QColor(picture.pixel(bar.left() + k * segment + segment / 2, bar.center().y()));
    };
    // Segments below the level have the first colour, the others the second: four and six on the
    // processor bar, two and eight on the network bar.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(segmentColour(m_panel->CpuBar(), k), k < 4 ? high : low);
        EXPECT_EQ(segmentColour(m_panel->NetBar(), k), k < 2 ? high : low);
    }
    // Even the highest load leaves the last segment in the second colours.
    watcher.cpuUsage = 100;
    Refresh();
    // Offset 38 is the middle of segment 9. Load 100 gives level 9, which fills only segments 0 to
    // 8.
    EXPECT_EQ(QColor(m_panel->grab().toImage().pixel(m_panel->CpuBar().left() + 38, m_panel->CpuBar().center().y())),
              low);
}

TEST_F(StatusWidgetTest, ReportsTheDateOnceAndAgainWhenItRollsOver)
{
    QSignalSpy dates(m_panel.get(), &StatusWidget::SignalCurrentDateChange);
    // The first refresh reports the date even though nothing has changed yet; the one a second
    // later, on the same day, must stay silent.
    Refresh();
    m_now = m_now.addSecs(1);
    Refresh();
    ASSERT_EQ(dates.count(), 1);
    EXPECT_EQ(dates.at(0).at(0).toDate(), QDate(2026, 12, 16));
    m_now = m_now.addSecs(1);  // midnight
    Refresh();
    Refresh();
    ASSERT_EQ(dates.count(), 2);
    EXPECT_EQ(dates.at(1).at(0).toDate(), QDate(2026, 12, 17));
    // A clock set back is a change too.
    m_now = QDateTime(QDate(2026, 1, 2), QTime(8, 0));
    Refresh();
    ASSERT_EQ(dates.count(), 3);
    EXPECT_EQ(dates.at(2).at(0).toDate(), QDate(2026, 1, 2));
}

TEST_F(StatusWidgetTest, MemoryAtTheLimitStopsThePreviewsOnEveryRefresh)
{
    QSignalSpy shortage(m_panel.get(), &StatusWidget::SignalMemNotEnough);
    // The limit itself already counts as a shortage, so one below it is the highest value that
    // raises nothing.
    m_panel->Watcher().memUsage = StatusWidget::kMemoryLimit - 1;
    Refresh();
    EXPECT_EQ(shortage.count(), 0);
    EXPECT_TRUE(m_events.empty());
    m_panel->Watcher().memUsage = StatusWidget::kMemoryLimit;
    Refresh();
    // The shortage is not remembered between refreshes: two refreshes at the limit give two
    // signals and two messages.
    Refresh();
    EXPECT_EQ(shortage.count(), 2);
    ASSERT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[0], QString("System resource not enough, all preview will stopped."));
    // It works while the panel is hidden, as the page window keeps it.
    EXPECT_TRUE(m_panel->isHidden());
}

TEST_F(StatusWidgetTest, PopupShowsTheUserUnlessTheMainWindowIsMinimised)
{
    Zelvio::tagUserData user;
    Zelvio::CopyText(user.Name, "operator1");
    user.Type = Zelvio::tagUserData::Admin;
    // The time is built as local time and stored as seconds since the epoch. The popup converts it
    // back to local time, so the expected 09:05 holds in any time zone.
    user.LastLoginTime = QDateTime(QDate(2026, 12, 16), QTime(9, 5)).toSecsSinceEpoch();
    // The user is captured by value, so the source stays valid however long the popup keeps it.
    m_panel->Popup()->SetUserSource([user](Zelvio::tagUserData& row) {
        row = user;
        return true;
    });
    QWidget mainWindow;
    m_panel->SetMainWindow(&mainWindow);
    m_panel->setFixedSize(186, 36);
    m_panel->move(400, 300);
    m_panel->show();
    StatusMoreWidget* popup = m_panel->Popup();

    mainWindow.showMinimized();
    // The positions are local, window and global: (5, 5) in a panel moved to (400, 300) is (405,
    // 305) on screen. sendEvent does not consume the event, so it is sent again below.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(405, 305));
    QApplication::sendEvent(m_panel.get(), &enter);
    EXPECT_TRUE(popup->isHidden());

    mainWindow.showNormal();
    QApplication::sendEvent(m_panel.get(), &enter);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->UserName(), QString("operator1"));
    EXPECT_EQ(popup->UserLevel(), QString("Administrator"));
    EXPECT_EQ(popup->LoginTime(), QString("09:05 2026-12-16"));
    // Right-aligned just below the panel.
    const QPoint panel = m_panel->mapToGlobal(QPoint(0, 0));
    // With the panel at (400, 300), its last column is 585 and its last row 335; a popup 200 wide
    // would then start at (385, 335). The origin is taken from mapToGlobal because the window
    // system may place the panel elsewhere.
    EXPECT_EQ(popup->pos(), QPoint(panel.x() + 186 - 1 - popup->width(), panel.y() + 36 - 1));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_panel.get(), &leave);
    EXPECT_TRUE(popup->isHidden());
}

TEST_F(StatusWidgetTest, PopupClosesOnItsKeysAndOnAPressOutside)
{
    StatusMoreWidget* popup = m_panel->Popup();
    const Qt::Key closing[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F4};
    for (Qt::Key key : closing) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(QMetaObject::invokeMethod(m_panel.get(), "OnBtnDetailClick"));
        ASSERT_TRUE(popup->isVisible());
        // The popup reacts to ShortcutOverride, which Qt sends ahead of the key press itself, so
        // no KeyPress is needed here.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
        QApplication::sendEvent(popup, &override);
        EXPECT_TRUE(popup->isHidden());
    }

    ASSERT_TRUE(QMetaObject::invokeMethod(m_panel.get(), "OnBtnDetailClick"));
    // Any other key must leave the popup open, and the press checks below need it open.
    QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(popup, &other);
    EXPECT_TRUE(popup->isVisible());

    // Inside: stays; outside: closes and the press is not replayed.
    const QPoint inside = popup->geometry().center();
    QMouseEvent pressIn(QEvent::MouseButtonPress, popup->mapFromGlobal(inside), inside, Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &pressIn);
    EXPECT_TRUE(popup->isVisible());
    // 50 pixels beyond the bottom right corner. The event goes to the popup all the same, since an
    // open popup receives presses made outside it.
    const QPoint outside = popup->geometry().bottomRight() + QPoint(50, 50);
    QMouseEvent pressOut(QEvent::MouseButtonPress, popup->mapFromGlobal(outside), outside, Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &pressOut);
    EXPECT_TRUE(popup->isHidden());
    // An event sent by hand cannot show whether Qt would replay the press to the widget beneath,
    // so the attribute that prevents it is checked instead.
    EXPECT_TRUE(popup->testAttribute(Qt::WA_NoMouseReplay));

    // A click on the detail control toggles it.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_panel.get(), "OnBtnDetailClick"));
    // The outside press left the popup closed, so the first click opened it and this second one
    // has to close it.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_panel.get(), "OnBtnDetailClick"));
    EXPECT_TRUE(popup->isHidden());
}

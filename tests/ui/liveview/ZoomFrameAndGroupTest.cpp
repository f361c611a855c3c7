// The zoom rectangle of a recorded-video frame and the focus of the event
// search page's play windows.
#include "UiTestSupport.h"

#include "EventSearch/CEventPlaybackPlayWnd.h"
#include "liveview/CPlayWndFrame.h"
#include "liveview/CPlayWndGroup.h"

#include <QAction>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

void Mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    // A move carries no button of its own, only those held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const Qt::MouseButton own = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, at, target->mapToGlobal(at), own, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

struct Ratios {
    double startX, startY, endX, endY;
};

Ratios Of(const CPlayWndFrame& frame)
{
    return {frame.StartX(), frame.StartY(), frame.EndX(), frame.EndY()};
}

}  // namespace

TEST(ZoomFrameTest, DragKeepsRatiosClampsTheEndAndDrawsInsideTheFrame)
{
    CPlayWndFrame frame;
    frame.resize(200, 100);
    frame.show();
    QPoint start, end;
    // Before any drag the rectangle is the degenerate one at the origin.
    ASSERT_TRUE(frame.GetRectCorners(start, end));
    EXPECT_EQ(start, QPoint(0, 0));
    EXPECT_EQ(end, QPoint(0, 0));

    struct Case {
        QPointF from, to;
        Ratios expected;
        QPoint drawnStart, drawnEnd;
    };
    const Case cases[] = {
        {{10, 20}, {300, 500}, {0.05, 0.2, 1.0, 1.0}, {10, 20}, {199, 99}},
        {{50, 50}, {-40, -10}, {0.25, 0.5, 0.0, 0.0}, {50, 50}, {0, 0}},
        {{100, 25}, {150, 75}, {0.5, 0.25, 0.75, 0.75}, {100, 25}, {150, 75}},
    };
    for (const Case& c : cases) {
        Mouse(&frame, QEvent::MouseButtonPress, c.from, Qt::LeftButton);
        Mouse(&frame, QEvent::MouseMove, c.to, Qt::LeftButton);
        const Ratios got = Of(frame);
        EXPECT_DOUBLE_EQ(got.startX, c.expected.startX);
        EXPECT_DOUBLE_EQ(got.startY, c.expected.startY);
        EXPECT_DOUBLE_EQ(got.endX, c.expected.endX);
        EXPECT_DOUBLE_EQ(got.endY, c.expected.endY);
        ASSERT_TRUE(frame.GetRectCorners(start, end));
        EXPECT_EQ(start, c.drawnStart);
        EXPECT_EQ(end, c.drawnEnd);
        // The release takes the rectangle away.
        Mouse(&frame, QEvent::MouseButtonRelease, c.to, Qt::LeftButton);
        EXPECT_FALSE(frame.GetRectCorners(start, end));
        EXPECT_DOUBLE_EQ(frame.StartX(), -1.0);
    }
    // Without an OpenGL context the drawing itself is harmless.
    frame.DrawRectWithOpenGL();
}

TEST(ZoomFrameTest, RightButtonStartsNoDragButItsReleaseClears)
{
    CPlayWndFrame frame;
    frame.resize(200, 100);
    Mouse(&frame, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    Mouse(&frame, QEvent::MouseMove, {100, 50}, Qt::RightButton);
    EXPECT_DOUBLE_EQ(frame.EndX(), 0.0);  // nothing moved

    Mouse(&frame, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    Mouse(&frame, QEvent::MouseMove, {100, 50}, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(frame.EndX(), 0.5);
    Mouse(&frame, QEvent::MouseButtonRelease, {100, 50}, Qt::RightButton);
    QPoint start, end;
    EXPECT_FALSE(frame.GetRectCorners(start, end));
    // A move after the release drags nothing.
    Mouse(&frame, QEvent::MouseMove, {150, 60}, Qt::NoButton);
    EXPECT_FALSE(frame.GetRectCorners(start, end));
}

TEST(ZoomFrameTest, AFrameWithoutAreaKeepsTheRatios)
{
    CPlayWndFrame frame;
    frame.resize(200, 100);
    Mouse(&frame, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
    Mouse(&frame, QEvent::MouseMove, {100, 50}, Qt::LeftButton);
    for (QSize empty : {QSize(0, 100), QSize(200, 0)}) {
        frame.resize(empty);
        Mouse(&frame, QEvent::MouseMove, {150, 80}, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(frame.StartX(), 0.1);
        EXPECT_DOUBLE_EQ(frame.EndX(), 0.5);
        EXPECT_DOUBLE_EQ(frame.EndY(), 0.5);
    }
    EXPECT_EQ(frame.ZoomAction()->text(), QStringLiteral("Digital Zoom"));
}

TEST(PlayWndGroupTest, FocusMovesWithOneSignalThatStillSeesThePreviousFocus)
{
    CPlayWndGroup group;
    std::vector<std::unique_ptr<CEventPlaybackPlayWnd>> owned;
    std::vector<CEventPlaybackPlayWnd*> windows;
    for (int i = 0; i < 4; ++i) {
        owned.push_back(std::make_unique<CEventPlaybackPlayWnd>());
        owned.back()->setObjectName(QStringLiteral("window%1").arg(i));
        windows.push_back(owned.back().get());
    }
    CEventPlaybackPlayWnd outsider;
    group.AddPlay(windows);
    EXPECT_EQ(group.GetFocusId(), -1);
    EXPECT_EQ(group.GetId(windows[3]), 3);
    EXPECT_EQ(windows[2]->GetGroup(), &group);
    EXPECT_EQ(windows[0]->GetTitle(), QStringLiteral(" Window01:"));
    EXPECT_EQ(windows[3]->GetTitle(), QStringLiteral(" Window04:"));

    std::vector<std::pair<int, int>> seen;  // (id, focus while the slot ran)
    QObject::connect(&group, &CPlayWndGroup::Clicked,
                     [&](int id) { seen.emplace_back(id, group.GetFocusId()); });
    group.NextSelectState(windows[1]);
    group.NextSelectState(windows[1]);  // the focus window again: nothing
    group.NextSelectState(windows[2]);
    group.NextSelectState(nullptr);
    group.NextSelectState(&outsider);
    const std::vector<std::pair<int, int>> expected{{1, -1}, {2, 1}, {-1, 2}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(outsider.IsSelected());
    EXPECT_FALSE(windows[2]->IsSelected());
    EXPECT_FALSE(windows[1]->IsSelected());

    // A window that goes leaves the group and the focus with it.
    group.NextSelectState(windows[3]);
    owned[3].reset();
    EXPECT_EQ(group.GetFocusId(), -1);
    group.Clear();
    EXPECT_EQ(windows[0]->GetGroup(), nullptr);
    EXPECT_EQ(group.GetId(windows[0]), -1);
}

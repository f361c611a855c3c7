// The play frames: the floating strip of a player frame, the selection
// border, and what a preview frame reports of its camera and recordings.
#include "liveview/CPlayWndBottom.h"
#include "liveview/CPlayerFrame.h"

#include "UiTestSupport.h"

#include <QCursor>
#include <QEnterEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

TEST(PlayerFrameTest, TheStripFollowsTheFrameAndStaysOffWhileSwitchedOff)
{
    CPlayerFrame frame;
    frame.setGeometry(200, 200, 320, 240);
    frame.show();
    ASSERT_TRUE(WaitForUi([&] { return frame.isVisible(); }));
    CPlayWndBottom* bar = frame.GetPlayBottom();
    frame.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->size(), QSize(298, 28));
    EXPECT_EQ(bar->minimumSize(), bar->maximumSize());
    EXPECT_EQ(bar->pos(), frame.mapToGlobal(QPoint(1, 200 - 1 - 28)));

    // The play windows' tool bars are switched off in this client.
    ASSERT_FALSE(frame.IsShowBottom());
    QSignalSpy shown(&frame, &CPlayerFrame::SignalShow);
    QSignalSpy hidden(&frame, &CPlayerFrame::SignalHide);
    QCursor::setPos(frame.mapToGlobal(QPoint(150, 100)));
    QEnterEvent enter(QPointF(150, 100), QPointF(150, 100), QPointF(frame.mapToGlobal(QPoint(150, 100))));
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(shown.count(), 0);

    // Leaving over the inner area keeps things; over the edge pixel hides.
    hidden.clear();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(hidden.count(), 0);
    QCursor::setPos(frame.mapToGlobal(QPoint(0, 100)));
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(hidden.count(), 1);
    QCursor::setPos(frame.mapToGlobal(QPoint(150, 199)));
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(hidden.count(), 2);
    EXPECT_EQ(shown.count(), 0);
    QCursor::setPos(1279, 1023);
}

TEST(BasePlayFrameTest, BorderRuleFollowsTheSelection)
{
    const struct {
        int color;
        bool selected;
        const char* colour;
    } cases[] = {{1, true, "yellow"}, {0, false, "black"}, {2, false, "black"}, {-1, false, "black"}};
    CPlayerFrame frame;
    frame.setObjectName("m_pPlayWnd3");
    for (const auto& c : cases) {
        frame.SetBorderColor(c.color);
        EXPECT_EQ(frame.IsSelected(), c.selected) << c.color;
        EXPECT_EQ(frame.styleSheet(), QStringLiteral("QFrame#m_pPlayWnd3{border: 1px solid %1; "
                                                     "background-color: rgb(77,82 ,86);}")
                                          .arg(c.colour))
            << c.color;
    }
}

// The movable text box, the speed label and the wheel-guarded tab bar.
#include "Widget/CSpeedLabel.h"
#include "Widget/CTabBar.h"
#include "Widget/CTextFrame.h"

#include "UiTestSupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Drags a box by its grip point with explicit global positions, so the test
// does not depend on where the platform put the window.
class TextFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_box.SetBorder(QPoint(100, 100), QPoint(500, 400));
        m_box.resize(50, 20);
        m_box.move(200, 200);
    }

    void Send(QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
    {
        const QPoint local = global - m_box.pos();
        QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&m_box, &event);
    }

    // Presses at the grip, moves the pointer by each step in turn, releases.
    void Drag(const QPoint& grip, const QList<QPoint>& steps)
    {
        QPoint pointer = m_box.pos() + grip;
        Send(QEvent::MouseButtonPress, pointer, Qt::LeftButton);
        for (const QPoint& step : steps) {
            pointer += step;
            Send(QEvent::MouseMove, pointer, Qt::LeftButton);
        }
        Send(QEvent::MouseButtonRelease, pointer, Qt::NoButton);
    }

    CTextFrame m_box;
};

}  // namespace

TEST_F(TextFrameTest, ReleaseBringsTheBoxBackInsideItsBorder)
{
    struct Case {
        QPoint start;
        QList<QPoint> steps;
        QPoint expected;
    };
    const Case cases[] = {
        // Inside: stays where it was dragged.
        {{200, 200}, {{30, 40}}, {230, 240}},
        // Past the left edge: one pixel inside it.
        {{110, 200}, {{-15, 0}}, {101, 200}},
        // Past the left and the top edge: only the left is corrected.
        {{110, 110}, {{-15, -15}}, {101, 95}},
        // Past the right edge: the right edge 2 pixels inside.
        {{440, 200}, {{20, 0}}, {449, 200}},
        // Past the bottom edge.
        {{200, 375}, {{0, 10}}, {200, 379}},
        // Once outside, further moves leave the box where it is.
        {{110, 200}, {{-15, 0}, {5, 0}}, {101, 200}},
    };
    m_box.SetNumber(4);
    for (const Case& c : cases) {
        m_box.move(c.start);
        QSignalSpy released(&m_box, &CTextFrame::SignalMouseRelease);
        Drag(QPoint(5, 5), c.steps);
        EXPECT_EQ(m_box.pos(), c.expected) << c.start.x() << "," << c.start.y();
        ASSERT_EQ(released.count(), 1);
        EXPECT_EQ(released.at(0).at(0).toInt(), 4);
        EXPECT_EQ(released.at(0).at(1).toPoint(), c.expected);
    }
}

TEST_F(TextFrameTest, PointerOutsideTheBorderMovesNothing)
{
    QSignalSpy pressed(&m_box, &CTextFrame::SignalMousePressed);
    QSignalSpy released(&m_box, &CTextFrame::SignalMouseRelease);
    Send(QEvent::MouseButtonPress, QPoint(205, 205), Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(m_box.TextLabel()->styleSheet().contains(QStringLiteral("0, 0, 255")));
    Send(QEvent::MouseMove, QPoint(90, 205), Qt::LeftButton);
    EXPECT_EQ(m_box.pos(), QPoint(200, 200));
    Send(QEvent::MouseButtonRelease, QPoint(90, 205), Qt::NoButton);
    EXPECT_TRUE(m_box.TextLabel()->styleSheet().contains(QStringLiteral("255, 255, 255")));
    ASSERT_EQ(released.count(), 1);
    // Never given a number.
    EXPECT_EQ(released.at(0).at(0).toInt(), -1);
}

TEST_F(TextFrameTest, TextAndLabelPlace)
{
    m_box.SetShowText(QStringLiteral("Entrance"));
    EXPECT_EQ(m_box.TextLabel()->text(), QStringLiteral("Entrance"));
    EXPECT_EQ(m_box.TextLabel()->font().pointSize(), 12);
    // The same text again leaves the label alone.
    m_box.TextLabel()->setText(QStringLiteral("changed elsewhere"));
    m_box.SetShowText(QStringLiteral("Entrance"));
    EXPECT_EQ(m_box.TextLabel()->text(), QStringLiteral("changed elsewhere"));
    m_box.show();
    EXPECT_EQ(m_box.TextLabel()->geometry(), QRect(2, 2, 46, 16));
    EXPECT_TRUE(m_box.windowFlags() & Qt::ToolTip);
}

TEST(SpeedLabelTest, StartsEmptyAndShowsTheSpeed)
{
    CSpeedLabel label;
    EXPECT_EQ(label.objectName(), QStringLiteral("CSpeedLabelUi"));
    EXPECT_EQ(label.size(), QSize(108, 44));
    EXPECT_TRUE(label.text().isEmpty());
    label.setText(QStringLiteral("1/2x"));
    label.setAlignment(Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(label.text(), QStringLiteral("1/2x"));
    EXPECT_EQ(label.alignment(), Qt::AlignRight | Qt::AlignTop);
}

TEST(TabBarTest, WheelSwitchesTabsOnlyOverTheBar)
{
    QWidget parent;
    ZelvioTest::EventCount counter(QEvent::Wheel);
    parent.installEventFilter(&counter);
    auto* bar = new CTabBar(&parent);
    bar->addTab(QStringLiteral("One"));
    bar->addTab(QStringLiteral("Two"));
    bar->resize(200, 24);
    parent.show();
    bar->setCurrentIndex(0);

    auto wheel = [&](const QPoint& at) {
        QWheelEvent event(QPointF(at), QPointF(bar->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };
    wheel(QPoint(300, 10));
    wheel(QPoint(10, 24));
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(counter.count, 0);
    wheel(QPoint(199, 23));
    EXPECT_EQ(bar->currentIndex(), 1);
}

// The client's tooltip: lifetime by length, placement, updates in place.
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

class ToolTipTest : public testing::Test {
protected:
    void TearDown() override { delete CToolLabel::Current(); }
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

}  // namespace

TEST_F(ToolTipTest, LifetimeGrowsWithTheText)
{
    EXPECT_EQ(CToolLabel::ExpireIntervalFor(QString(100, 'a')), 8000);
    EXPECT_EQ(CToolLabel::ExpireIntervalFor(QString(150, 'a')), 10000);
    EXPECT_EQ(CToolLabel::ExpireIntervalFor(QString()), 8000);
    CToolTip::showText(QPoint(100, 100), QString(150, 'a'));
    ASSERT_NE(CToolLabel::Current(), nullptr);
    EXPECT_TRUE(CToolLabel::Current()->IsExpireTimerActive());
    EXPECT_EQ(CToolLabel::Current()->ExpireInterval(), 10000);
}

TEST_F(ToolTipTest, StaysInsideTheAvailableAreaAtEveryEdge)
{
    const QRect area = Area();
    const QString text = QStringLiteral("The name may not contain any of \\ / : * ? \" < > |");
    const QPoint points[] = {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(),
                             QPoint(area.center().x(), area.bottom()), QPoint(area.right(), area.center().y()),
                             area.topLeft() - QPoint(50, 50), area.bottomRight() + QPoint(50, 50)};
    for (const QPoint& point : points) {
        CToolTip::showText(point, text);
        CToolLabel* tip = CToolLabel::Current();
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(area.contains(tip->geometry())) << point.x() << "," << point.y() << " " << tip->x() << "," << tip->y() << " " << tip->width() << "x" << tip->height() << " in " << area.width() << "x" << area.height() << " " << tip->geometry().x() << "," << tip->geometry().y();
        CToolTip::HideTipImmediately();
    }
    // Near the right edge left of the point, near the bottom above it.
    CToolTip::showText(QPoint(area.right() - 5, 300), text);
    CToolLabel* tip = CToolLabel::Current();
    EXPECT_EQ(tip->x(), area.right() - 5 + 2 - 4 - tip->width());
    CToolTip::HideTipImmediately();
    CToolTip::showText(QPoint(300, area.bottom() - 5), text);
    tip = CToolLabel::Current();
    EXPECT_EQ(tip->y(), area.bottom() - 5 + 16 - 24 - tip->height());
    // In the open: 2 right and 16 below the point.
    CToolTip::HideTipImmediately();
    CToolTip::showText(QPoint(300, 300), text);
    EXPECT_EQ(CToolLabel::Current()->pos(), QPoint(302, 316));
}

TEST_F(ToolTipTest, UpdatesInPlaceAndClosesOnEmptyText)
{
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    const QRect rect(0, 0, 100, 50);
    CToolTip::showText(owner.mapToGlobal(QPoint(10, 10)), QStringLiteral("first"), &owner, rect);
    CToolLabel* tip = CToolLabel::Current();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->objectName(), "ctooltip_label");
    const QPoint placed = tip->pos();

    // Same text, owner and a position inside the rectangle: nothing changes.
    CToolTip::showText(owner.mapToGlobal(QPoint(20, 20)), QStringLiteral("first"), &owner, rect);
    EXPECT_EQ(CToolLabel::Current(), tip);
    EXPECT_EQ(tip->pos(), placed);
    // Outside the rectangle: placed again.
    CToolTip::showText(owner.mapToGlobal(QPoint(150, 80)), QStringLiteral("first"), &owner, rect);
    EXPECT_NE(tip->pos(), placed);
    // A new text updates the visible tip without closing it.
    CToolTip::showText(owner.mapToGlobal(QPoint(20, 20)), QStringLiteral("second"), &owner, rect);
    EXPECT_EQ(CToolLabel::Current(), tip);
    EXPECT_TRUE(CToolTip::isVisible());
    EXPECT_EQ(CToolTip::text(), "second");

    CToolTip::showText(QPoint(20, 20), QString(), &owner);
    EXPECT_TRUE(tip->IsHideTimerActive());
    EXPECT_TRUE(CToolTip::isVisible()) << "closes 300 ms later";
    ASSERT_TRUE(WaitForUi([] { return CToolLabel::Current() == nullptr; }, 3000));
}

TEST_F(ToolTipTest, NullOwnerIsRefusedWhileARectangleIsStored)
{
    QWidget owner;
    CToolTip::ShowTextUpdatabel(QPoint(100, 100), QStringLiteral("tip"), &owner);
    CToolLabel* tip = CToolLabel::Current();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->objectName(), "CTooltipLabel");
    tip->setTipRect(&owner, QRect(0, 0, 10, 10));
    tip->setTipRect(nullptr, QRect(0, 0, 20, 20));
    EXPECT_EQ(tip->Owner(), &owner);
    EXPECT_EQ(tip->TipRect(), QRect(0, 0, 10, 10));
}

TEST_F(ToolTipTest, WindowActivationClosesTheTip)
{
    CToolTip::showText(QPoint(100, 100), QStringLiteral("tip"));
    ASSERT_TRUE(CToolTip::isVisible());
    QWidget other;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&other, &activate);
    EXPECT_FALSE(CToolTip::isVisible());
    ASSERT_TRUE(WaitForUi([] { return CToolLabel::Current() == nullptr; }, 3000));
    // After hiding, the next tip is a new window.
    CToolTip::showText(QPoint(100, 100), QStringLiteral("again"));
    EXPECT_TRUE(CToolTip::isVisible());
}

// A tip shown over the pointer, as a refusal at a field just above the button
// that was clicked: the button's Leave is the pointer entering the tip, which
// stays until the pointer leaves the tip itself.
TEST_F(ToolTipTest, APointerThatPassesIntoTheTipKeepsIt)
{
    QWidget button;
    CToolTip::showText(QPoint(100, 100), QStringLiteral("The password you typed do not match."));
    CToolLabel* tip = CToolLabel::Current();
    ASSERT_NE(tip, nullptr);
    QCursor::setPos(tip->geometry().center());
    ASSERT_EQ(QCursor::pos(), tip->geometry().center());
    QEvent leaveButton(QEvent::Leave);
    QApplication::sendEvent(&button, &leaveButton);
    EXPECT_FALSE(tip->IsHideTimerActive());

    QCursor::setPos(tip->geometry().bottomRight() + QPoint(20, 20));
    QEvent leaveTip(QEvent::Leave);
    QApplication::sendEvent(tip, &leaveTip);
    EXPECT_TRUE(tip->IsHideTimerActive());
}

// A refusal shown at a field after a click: the pointer leaving the button
// (or any widget the tip does not tell about) keeps it; leaving the tip's own
// widget or the tip ends it.
TEST_F(ToolTipTest, OnlyLeavingTheTipOrItsOwnWidgetEndsIt)
{
    struct Case {
        const char* what;
        bool owned;    // the tip tells about the field
        int left;      // 0 the clicked button, 1 the field, 2 the tip
        bool hides;
    } const cases[] = {
        { "a refusal, the button left", false, 0, false },
        { "a refusal at its field, the button left", true, 0, false },
        { "a tip of the field, the field left", true, 1, true },
        { "a refusal, the field left", false, 1, false },
        { "a refusal, the tip left", false, 2, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete CToolLabel::Current();
        QWidget button, field;
        CToolTip::showText(QPoint(100, 100), QStringLiteral("Device name cannot be empty."),
                           c.owned ? &field : nullptr);
        CToolLabel* tip = CToolLabel::Current();
        ASSERT_NE(tip, nullptr);
        QCursor::setPos(tip->geometry().bottomRight() + QPoint(40, 40));
        QEvent leave(QEvent::Leave);
        QObject* const left[] = { &button, &field, tip };
        QApplication::sendEvent(left[c.left], &leave);
        EXPECT_EQ(tip->IsHideTimerActive(), c.hides);
        EXPECT_TRUE(CToolTip::isVisible());
    }
}

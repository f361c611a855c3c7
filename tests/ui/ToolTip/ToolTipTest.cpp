// The client's tooltip: lifetime by length, placement, updates in place.
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

class ToolTipTest : public testing::Test {
protected:
    void TearDown() override { delete CToolLabel::Current(); }
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// A form of two fields, one under the other, and a refusal told at the
// first: the tip stands over the second.
struct RefusedForm {
    QWidget form;
    QLineEdit* name = new QLineEdit(&form);
    QLineEdit* verify = new QLineEdit(&form);
    CToolLabel* tip = nullptr;
    QPoint inTip;  // global, over the second field

    RefusedForm()
    {
        auto* layout = new QVBoxLayout(&form);
        layout->setSpacing(0);
        layout->addWidget(name);
        layout->addWidget(verify);
        form.move(Area().topLeft() + QPoint(100, 100));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        CToolTip::ShowAtField(name, QStringLiteral("Input cannot contain any of the following characters:"));
        tip = CToolLabel::Current();
        if (!tip)
            return;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tip));
        const QRect over = tip->geometry() & QRect(verify->mapToGlobal(QPoint(0, 0)), verify->size());
        EXPECT_FALSE(over.isEmpty()) << "the tip stands over the second field";
        inTip = over.center();
    }
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// A click into the field the tip covers reaches the field and closes the
// tip: the user is at work on the form again.
class ToolTipClickTest : public ToolTipTest {};
// The same on an X screen, where the window system tells which window takes
// a click at a point.
class ToolTipXScreenTest : public ToolTipTest {};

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

// A refusal at a field outlives its own window coming to the front late, as a
// busy screen activates a dialog after the click that was refused; another
// window coming to the front, or its own going to the back, ends it. The
// same for a tip given at the field's place without naming the field.
TEST_F(ToolTipTest, OnlyItsOwnWindowComingToTheFrontKeepsARefusal)
{
    struct Case {
        const char* what;
        QEvent::Type type;
        QWidget* (*target)(RefusedForm&, QWidget& other);
        bool stays;
    };
    const Case cases[] = {
        {"its window activated", QEvent::WindowActivate, [](RefusedForm& f, QWidget&) { return &f.form; }, true},
        {"a field of its window activated", QEvent::WindowActivate,
         [](RefusedForm& f, QWidget&) -> QWidget* { return f.verify; }, true},
        {"another window activated", QEvent::WindowActivate, [](RefusedForm&, QWidget& other) { return &other; }, false},
        {"its window deactivated", QEvent::WindowDeactivate, [](RefusedForm& f, QWidget&) { return &f.form; }, false},
    };
    for (const bool named : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", the field named" : ", at the field's place"));
            RefusedForm form;
            ASSERT_NE(form.tip, nullptr);
            if (!named) {
                delete CToolLabel::Current();
                CToolTip::showText(CToolTip::AtField(form.name), QStringLiteral("Device name cannot be empty."));
                ASSERT_TRUE(CToolTip::isVisible());
            }
            QWidget other;
            QEvent event(c.type);
            QApplication::sendEvent(c.target(form, other), &event);
            EXPECT_EQ(CToolTip::isVisible(), c.stays);
            delete CToolLabel::Current();
        }
    }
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

TEST_F(ToolTipClickTest, APressOnTheFormClosesTheTip)
{
    RefusedForm refused;
    ASSERT_NE(refused.tip, nullptr);
    QTest::mouseClick(refused.form.windowHandle(), Qt::LeftButton, {}, refused.form.mapFromGlobal(refused.inTip));
    EXPECT_FALSE(CToolTip::isVisible());
    EXPECT_EQ(refused.form.focusWidget(), refused.verify);
}

// A widget that tells a tip as it is pressed, as a slider tells its value,
// keeps it, also when the press goes on to its parent.
TEST_F(ToolTipClickTest, ATipThePressItselfBringsStays)
{
    RefusedForm refused;
    ASSERT_NE(refused.tip, nullptr);
    struct TellsOnPress : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                CToolTip::showText(QCursor::pos(), QStringLiteral("The value: 40"));
            return false;
        }
    } tells;
    // A plain widget leaves the press to its parent.
    auto* slider = new QWidget(&refused.form);
    slider->setGeometry(0, 0, 20, 20);
    slider->show();
    slider->installEventFilter(&tells);
    QTest::mouseClick(refused.form.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(CToolTip::isVisible());
    EXPECT_EQ(CToolTip::text(), QStringLiteral("The value: 40"));
}

TEST_F(ToolTipXScreenTest, TheWindowSystemGivesAClickWhereTheTipStandsToTheFieldUnderIt)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the window system's answer needs the X screen";
    RefusedForm refused;
    ASSERT_NE(refused.tip, nullptr);
    ASSERT_TRUE(refused.tip->isVisible());
    EXPECT_EQ(QApplication::widgetAt(refused.inTip), refused.verify);
}

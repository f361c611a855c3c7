// The kit's buttons: hit area, delayed release, click interval, icon painting.
#include "Widget/CDelayButton.h"
#include "Widget/CIconButton.h"
#include "Widget/CPushButton.h"
#include "Widget/CToolButton.h"
#include "Widget/CUserToolButton.h"

#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

TEST(ButtonTest, PushButtonCountsItsCornersAndReportsThePointer)
{
    CPushButton button(QStringLiteral("Corner"));
    button.resize(100, 30);
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(0, 0));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(99, 29));
    EXPECT_EQ(clicked.count(), 2);

    QSignalSpy entered(&button, &CPushButton::SignalMouseEnter);
    QSignalSpy left(&button, &CPushButton::SignalMouseLeave);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

TEST(ButtonTest, DelayButtonReportsOnceTwoSecondsAfterTheLastRelease)
{
    CDelayButton button(QStringLiteral("Delay"));
    button.resize(80, 24);
    button.show();
    QSignalSpy delayed(&button, &CDelayButton::SignalDelayRelease);
    QElapsedTimer clock;
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    clock.start();
    // A second release restarts the wait.
    ASSERT_TRUE(WaitForUi([&] { return clock.elapsed() >= 500; }));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    clock.restart();
    ASSERT_TRUE(WaitForUi([&] { return delayed.count() == 1; }, 4000));
    // Coarse timers may fire 5 % early; from the first release it would be 1500 ms.
    EXPECT_GE(clock.elapsed(), CDelayButton::kDelayMs * 9 / 10);
    ASSERT_TRUE(WaitForUi([&] { return clock.elapsed() >= 2600; }));
    EXPECT_EQ(delayed.count(), 1);
}

TEST(ButtonTest, CheckedDelayButtonWaitsUntilUnchecked)
{
    CDelayButton button(QStringLiteral("Delay"));
    button.setCheckable(true);
    button.resize(80, 24);
    button.show();
    QSignalSpy delayed(&button, &CDelayButton::SignalDelayRelease);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(button.isChecked());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitForUi([&] { return clock.elapsed() >= 2300; }));
    EXPECT_EQ(delayed.count(), 0);
    button.setChecked(false);
    ASSERT_TRUE(WaitForUi([&] { return delayed.count() == 1; }, 3000));
    EXPECT_GE(clock.elapsed(), 2 * CDelayButton::kDelayMs * 9 / 10);
}

TEST(ButtonTest, ToolButtonSwallowsClicksWithinTheInterval)
{
    CToolButton button;
    button.resize(40, 24);
    button.show();
    QSignalSpy clicked(&button, &QToolButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 2) << "without the check every click counts";

    button.SetClickIntervalEnable(true);
    button.SetClickInterval(300);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 3);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitForUi([&] { return clock.elapsed() >= 400; }));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 4);
}

TEST(ButtonTest, IconButtonIgnoresOpacityUnlessItAutoHides)
{
    CIconButton button;
    button.resize(20, 20);
    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    button.SetPixmap(picture);
    button.SetIconOpacity(0.0f);
    const QImage opaque = button.grab().toImage();
    // Centred on ((width - 1) / 2, (height - 1) / 2): 4 left of it to 5 right.
    const QPoint centre((button.width() - 1) / 2, (button.height() - 1) / 2);
    EXPECT_EQ(opaque.pixelColor(centre - QPoint(4, 4)), QColor(Qt::red));
    EXPECT_EQ(opaque.pixelColor(centre + QPoint(5, 5)), QColor(Qt::red));
    EXPECT_NE(opaque.pixelColor(centre - QPoint(5, 5)), QColor(Qt::red));
    button.SetAutoHide(true);
    EXPECT_NE(button.grab().toImage().pixelColor(centre), QColor(Qt::red));
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);

    button.AnimateShow(true);
    ASSERT_TRUE(WaitForUi([&] { return button.GetIconOpacity() == 1.0f; }, 2000));
}

TEST(ButtonTest, UserToolButtonKeepsItsValue)
{
    CUserToolButton button;
    EXPECT_FALSE(button.GetData().isValid());
    button.SetData(42);
    EXPECT_EQ(button.GetData().toInt(), 42);
}

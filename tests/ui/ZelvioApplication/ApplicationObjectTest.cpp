// The application object's own behaviour: the input lock, the last catch of
// exceptions, the fatal texts and the desktop check.
#include "AppTestSupport.h"

#include "ZelvioApplication/CZelvioApplication.h"

#include "Public/StringResource.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace ZelvioTest;

namespace {

// The text is chosen by the first code, and what the second does depends on it: under 6 the value
// 1 gives a text and 2 gives none, under 3 it is quoted as the error code, and under 7 both codes
// are quoted.
TEST(FatalErrorTextTest, TextsFollowTheTwoCodes)
{
    const struct {
        int level1;
        int level2;
        const char* text;
    } cases[] = {
        {6, 1, "Failed to allocate memory, please restart the program."},
        {6, 2, ""},
        {3, 11, "Capture a database exception, please restart the program. Error code: 11."},
        {7, 5,
         "Capture to an unknown error, please restart the program. The first level error code: 7. The second "
         "level error code: 5."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZelvioApplication::FatalErrorText(c.level1, c.level2), QString(c.text)) << c.level1;
}

// No application object is needed: the check takes the screens as plain rectangles, in desktop
// coordinates.
TEST(AvailableDesktopTest, EachDimensionNeedsSomeScreenLargeEnough)
{
    // QRect's right and bottom are one less than position plus size, so 1024x768 at the origin
    // ends at 1023 and 767 and just passes, while 1023 wide ends at 1022 and fails. In the
    // two-screen case that passes, the second screen is only 480 high; it counts through its
    // bottom edge, 600 + 480 - 1 = 1079.
    const struct {
        QList<QRect> screens;
        bool available;
    } cases[] = {
        {{QRect(0, 0, 1024, 768)}, true},
        {{QRect(0, 0, 1366, 700)}, false},
        {{QRect(0, 0, 1023, 768)}, false},
        // Wide enough at the right, but no bottom edge below 767.
        {{QRect(0, 0, 800, 600), QRect(800, 0, 1280, 600)}, false},
        // Width from one screen, height from another.
        {{QRect(0, 0, 1280, 600), QRect(0, 600, 640, 480)}, true},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZelvioApplication::IsAvailableDesktop(c.screens), c.available) << c.screens.size();
}

// A receiver whose handler throws, as a slot may.
class Thrower : public QObject {
public:
    int handled = 0;
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            // Counted before the throw, so the test can tell that the handler was reached although
            // it never returns.
            ++handled;
            throw std::runtime_error("handler failed");
        }
        return QObject::event(event);
    }
};

class ApplicationObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt picks its platform while the application object is constructed, so the screen has to
        // be set up before that.
        UseOffscreenScreen(m_dir.Dir(), 1280, 1024);
        Zelvio::g_struStrResource.strAppDir = m_dir.Dir();
        m_app = std::make_unique<CZelvioApplication>(QStringLiteral("Zelvio Application"), m_argc, m_argv,
                                                     m_business);
    }
    void TearDown() override
    {
        // The application goes first, while the business object and the argument array it was
        // given still exist.
        m_app.reset();
        Zelvio::g_struStrResource.strAppDir.clear();
    }

    PlatformRestore m_platform;
    TempDir m_dir;
    TestBusiness m_business;
    // Qt needs argc and argv to stay valid as long as the application object lives, so they are
    // members and not locals of SetUp.
    int m_argc = 1;
    char m_name[8] = "Zelvio";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<CZelvioApplication> m_app;
};

TEST_F(ApplicationObjectTest, ALockedClientTakesInputOnlyAtTheLockButtons)
{
    // The widgets are locals of the test, so they are destroyed before TearDown destroys the
    // application.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QPushButton(QStringLiteral("Other"), &window);
    auto* lock = new QPushButton(QStringLiteral("Lock"), &window);
    lock->setObjectName(QStringLiteral("m_pLockBtn"));
    auto* edit = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(lock);
    layout->addWidget(edit);
    // The lock button of a torn-off page window.
    QWidget torn;
    auto* tornLock = new QPushButton(QStringLiteral("Lock"), &torn);
    tornLock->setObjectName(QStringLiteral("m_pLockBtn"));
    // A page's own button of that name, such as the alarm strip's pin, on
    // another kind of parent: locked like any other.
    auto* strip = new QFrame(&window);
    auto* pin = new QPushButton(QStringLiteral("Pin"), strip);
    pin->setObjectName(QStringLiteral("m_pLockBtn"));
    layout->addWidget(strip);
    window.show();
    torn.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Only this one button is registered; the torn-off window's button has to be let through
    // without being named here.
    m_app->SetLockObj(lock);

    QSignalSpy otherClicks(other, &QPushButton::clicked);
    QSignalSpy lockClicks(lock, &QPushButton::clicked);
    QSignalSpy tornClicks(tornLock, &QPushButton::clicked);
    QSignalSpy pinClicks(pin, &QPushButton::clicked);
    m_app->SetIsLock(true);
    QTest::mouseClick(other, Qt::LeftButton);
    // The click does not lift the lock: the pin, clicked later, still counts 0.
    QTest::mouseClick(lock, Qt::LeftButton);
    QTest::mouseClick(tornLock, Qt::LeftButton);
    QTest::mouseClick(pin, Qt::LeftButton);
    edit->setFocus();
    // The same keys are typed again after the unlock, which shows that the field stays empty here
    // because of the lock.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(QApplication::sendEvent(edit, &wheel));
    // Moves still reach the widgets (hover looks).
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), other->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(other, &move);
    EXPECT_TRUE(move.isAccepted());
    // The window system's close control does nothing.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    EXPECT_EQ(otherClicks.count(), 0);
    EXPECT_EQ(lockClicks.count(), 1);
    EXPECT_EQ(tornClicks.count(), 1);
    EXPECT_EQ(pinClicks.count(), 0);
    EXPECT_EQ(edit->text(), QString());

    m_app->SetIsLock(false);
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(otherClicks.count(), 1);
    EXPECT_EQ(edit->text(), QString("abc"));
    // The same window closes now, so the refusal above came from the lock and not from the window.
    EXPECT_TRUE(window.close());
}

TEST_F(ApplicationObjectTest, AnExceptionFromAHandlerEndsOnlyThatEvent)
{
    Thrower thrower;
    // The second round shows that delivery to the same object still works after an exception:
    // handled goes from 1 to 2.
    for (int round = 1; round <= 2; ++round) {
        QEvent event(QEvent::User);
        EXPECT_FALSE(m_app->notify(&thrower, &event));
        EXPECT_EQ(thrower.handled, round);
    }
}

TEST_F(ApplicationObjectTest, TheApplicationIsSetUpAsTheClientLooks)
{
    EXPECT_EQ(QApplication::font().family(), QString("Arial"));
    EXPECT_EQ(QApplication::font().pointSize(), 12);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    EXPECT_TRUE(m_app->styleSheet().endsWith(QStringLiteral("CPushButton \n{ \noutline:none;\n}")));
    // The closing rule checked above is 31 characters long, so at least 70 more must stand before
    // it.
    EXPECT_GT(m_app->styleSheet().size(), 100);
}

}  // namespace

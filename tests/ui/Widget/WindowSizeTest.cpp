// Maximising a frameless window to the available area and back, and the
// container that fills the screen and comes back on Escape.
#include "Widget/CFullScreenWidget.h"
#include "Widget/CWidgetSizeFactory.h"

#include "UiTestSupport.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class WidgetSizeFactoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_window.setGeometry(m_start);
        m_window.show();
        m_available = CWidgetSizeFactory::AvailableGeometry(&m_window);
        // A fatal failure in SetUp() makes the framework skip the test body, so no test compares
        // against an invalid area.
        ASSERT_TRUE(m_available.isValid());
    }

    QWidget m_window;
    // New for each test, so it starts with no saved geometry; the restore test without one depends
    // on that.
    CWidgetSizeFactory m_size;
    const QRect m_start{100, 80, 640, 480};
    QRect m_available;
};

}  // namespace

TEST_F(WidgetSizeFactoryTest, MaximiseAndFullScreenReturnToTheSavedGeometry)
{
    m_size.ShowMaximized(&m_window);
    EXPECT_EQ(m_window.geometry(), m_available);
    EXPECT_TRUE(m_size.IsMaximized(&m_window));
    // Maximising saved the geometry the window had before, which the restore below goes back to.
    EXPECT_EQ(m_size.NormalGeometry(), m_start);

    m_size.ShowNormal(&m_window);
    EXPECT_EQ(m_window.geometry(), m_start);
    EXPECT_FALSE(m_size.IsMaximized(&m_window));

    m_size.ShowFullScreen(&m_window);
    EXPECT_TRUE(m_size.IsFullScreen(&m_window));
    m_size.ShowNormal(&m_window);
    EXPECT_FALSE(m_window.isFullScreen()) << "a restore leaves the full-screen state";
    EXPECT_EQ(m_window.geometry(), m_start);

    // The saved geometry stays: a second restore goes to the same place.
    m_size.ShowMaximized(&m_window);
    m_size.ShowNormal(&m_window);
    EXPECT_EQ(m_window.geometry(), m_start);
}

TEST_F(WidgetSizeFactoryTest, MaximiseOfAWindowCoveringTheAreaKeepsTheSavedGeometry)
{
    m_size.ShowMaximized(&m_window);
    // The window already covers the area at this call. Saving its geometry again would replace
    // m_start by m_available, and a later restore would have nowhere to return to.
    m_size.ShowMaximized(&m_window);
    EXPECT_EQ(m_size.NormalGeometry(), m_start) << "the maximised geometry must not become the normal one";
}

TEST_F(WidgetSizeFactoryTest, RestoreWithoutSavedGeometryIsTheToolkitsOwn)
{
    EXPECT_TRUE(m_size.NormalGeometry().isNull());
    // Maximised through Qt and not through m_size, so nothing was saved. The restore must still
    // end the maximised state; the geometry it leads to is left unchecked.
    m_window.showMaximized();
    m_size.ShowNormal(&m_window);
    EXPECT_FALSE(m_window.isMaximized());
}

TEST_F(WidgetSizeFactoryTest, AWindowMovedAfterMaximisingIsNotMaximisedAndStaysPut)
{
    m_size.ShowMaximized(&m_window);
    // One pixel to the right is enough to stop counting as maximised. ShowNormal() then leaves the
    // window where it was moved, although m_start is still saved.
    const QRect moved = m_available.translated(1, 0);
    m_window.setGeometry(moved);
    EXPECT_FALSE(m_size.IsMaximized(&m_window));
    m_size.ShowNormal(&m_window);
    EXPECT_EQ(m_window.geometry(), moved);
}

TEST(FullScreenWidgetTest, FillsTheScreenAndComesBackIntoItsPage)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* area = new CFullScreenWidget(&page);
    layout->addWidget(area);
    page.show();
    ASSERT_FALSE(area->isWindow());

    area->EnterFullScreen();
    EXPECT_TRUE(area->isWindow());
    EXPECT_TRUE(area->isFullScreen());
    area->EnterFullScreen();  // asks for the state it has: nothing changes
    EXPECT_TRUE(area->isFullScreen());

    // Escape with a modifier is an ordinary key.
    QTest::keyClick(area, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(area->isFullScreen());
    QTest::keyClick(area, Qt::Key_Escape);
    EXPECT_FALSE(area->isFullScreen());
    EXPECT_FALSE(area->isWindow());
    // Qt hides a widget when its parent or window flags are changed, so the way back has to show
    // it again as well as put it under the page.
    EXPECT_EQ(area->parentWidget(), &page);
    EXPECT_TRUE(area->isVisible());

    // The same call toggles: from the page to the full screen, then back.
    area->OnChangeScreen();
    EXPECT_TRUE(area->isFullScreen());
    area->OnChangeScreen();
    EXPECT_FALSE(area->isWindow());
}

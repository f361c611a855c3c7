// The volume pop-up: who signals what, where it opens, and that the click
// closing it does not open it again.
#include "Widget/CVolumeButton.h"
#include "Widget/CVolumeWidget.h"

#include "UiTestSupport.h"

#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

class VolumeButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        CVolumeButton::SetVolumeReader([this] { return m_playerVolume; });
        m_window.setGeometry(400, 400, 200, 60);
        m_button = new CVolumeButton(&m_window);
        m_button->setGeometry(80, 20, 24, 24);
        m_window.show();
    }
    void TearDown() override
    {
        CVolumeButton::SetVolumeReader(nullptr);
        if (m_button->VolumeWidget()->isVisible())
            m_button->VolumeWidget()->hide();
    }

    int m_playerVolume = 30000;
    QWidget m_window;
    CVolumeButton* m_button = nullptr;
};

}  // namespace

TEST_F(VolumeButtonTest, OnlyTheUsersSliderMoveIsReported)
{
    QSignalSpy volume(m_button, &CVolumeButton::SignalVolumeValueChanged);
    m_button->SetVolumeValue(1000);
    EXPECT_EQ(m_button->GetVolumeValue(), 1000);
    m_button->ShowVolumeWidget();
    // Opening reads the player's volume without reporting it.
    EXPECT_EQ(m_button->GetVolumeValue(), 30000);
    EXPECT_EQ(volume.count(), 0);

    m_button->SetVoiceOpened(true);
    QSlider* slider = m_button->VolumeWidget()->VolumeSlider();
    ASSERT_TRUE(slider->isEnabled());
    slider->setValue(40000);
    ASSERT_EQ(volume.count(), 1);
    EXPECT_EQ(volume.at(0).at(0).toInt(), 40000);
}

TEST_F(VolumeButtonTest, SoundButtonAsksForTheOppositeState)
{
    QSignalSpy voice(m_button, &CVolumeButton::SignalVoiceOpened);
    EXPECT_FALSE(m_button->VoiceIsOpened());
    EXPECT_FALSE(m_button->VolumeWidget()->VolumeSlider()->isEnabled());
    m_button->ShowVolumeWidget();
    QTest::mouseClick(m_button->VolumeWidget()->VolumeButton(), Qt::LeftButton);
    ASSERT_EQ(voice.count(), 1);
    EXPECT_TRUE(voice.at(0).at(0).toBool());
    // Nothing changes until the owner confirms.
    EXPECT_FALSE(m_button->VoiceIsOpened());
    m_button->SetVoiceOpened(true);
    m_button->OnVolumnBtnClicked();
    EXPECT_FALSE(voice.at(1).at(0).toBool());
    m_button->SetVoiceOpened(false);
    EXPECT_FALSE(m_button->VolumeWidget()->VolumeSlider()->isEnabled());
}

TEST_F(VolumeButtonTest, OpensAboveTheButtonAndInsideTheScreen)
{
    CVolumeWidget* popup = m_button->VolumeWidget();
    ASSERT_EQ(popup->size(), QSize(27, 128));
    m_button->ShowVolumeWidget();
    const QPoint buttonTop = m_button->mapToGlobal(QPoint(0, 0));
    const QPoint wanted(buttonTop.x() + (24 - 27) / 2, buttonTop.y() - 128);
    // The offscreen platform puts a 2-pixel frame round every window.
    EXPECT_LE((popup->pos() - wanted).manhattanLength(), 4) << popup->pos().x() << "," << popup->pos().y();
    popup->hide();

    // At the very top of the screen it stays inside the available area.
    const QRect area = m_window.screen()->availableGeometry();
    m_window.move(area.right() - 100, area.top());
    ASSERT_TRUE(WaitForUi([&] { return m_window.pos() == QPoint(area.right() - 100, area.top()); }));
    m_button->move(90, 0);
    m_button->ShowVolumeWidget();
    EXPECT_TRUE(area.contains(QRect(popup->pos(), popup->size()))) << popup->pos().x() << "," << popup->pos().y();
}

TEST_F(VolumeButtonTest, PressOnTheButtonClosesAnOpenPopup)
{
    // Through the window, as the platform delivers it, so the open pop-up
    // takes the press.
    QWindow* window = m_window.windowHandle();
    const QPoint onButton = m_button->mapTo(&m_window, QPoint(5, 5));
    QTest::mouseClick(window, Qt::LeftButton, {}, onButton);
    ASSERT_TRUE(WaitForUi([&] { return m_button->VolumeWidget()->isVisible(); }));
    QTest::mousePress(window, Qt::LeftButton, {}, onButton);
    QTest::mouseRelease(window, Qt::LeftButton, {}, onButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_button->VolumeWidget()->isVisible());
    // Hiding the button hides its pop-up.
    m_button->ShowVolumeWidget();
    m_button->hide();
    EXPECT_FALSE(m_button->VolumeWidget()->isVisible());
}

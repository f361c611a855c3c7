// A picture of the live window's tool strip with its pop-up open, the
// playback set, the layout picker and the cycle settings, each over a grey
// play area, kept for a person to look at.
#include "liveview/CCyclePreviewParams.h"
#include "liveview/CPreviewPlayBottom.h"
#include "liveview/CSelectCutNum.h"

#include "UiTestSupport.h"

#include <QCursor>
#include <QFile>
#include <QPainter>
#include <QToolButton>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

// Light pixels on the picker's black: drawings and counts.
int Light(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) > 150;
    return count;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(LiveBarsScreenshotTest, ToolStripsPickerAndCycleSettings)
{
    QCursor::setPos(1279, 1023);
    const QColor grey(77, 82, 86);
    QImage canvas(980, 470, QImage::Format_RGB32);
    canvas.fill(QColor(40, 42, 44));
    QPainter painter(&canvas);
    const auto playArea = [&](const QRect& area) {
        painter.fillRect(area, grey);
        painter.setPen(Qt::black);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    };

    // A narrow live window: most buttons wait in the pop-up.
    CPreviewPlayBottom live;
    live.move(100, 100);
    live.setFixedSize(170, 28);
    live.show();
    ASSERT_TRUE(WaitForUi([&] { return live.isVisible(); }));
    Settle();
    live.ShowExtendWnd();
    QWidget* popup = live.GetExtendWnd();
    ASSERT_TRUE(WaitForUi([&] { return popup->isVisible(); }));
    Settle();
    // The hover picture behind the first button of the row.
    live.m_pBtnSnapshot->setAttribute(Qt::WA_UnderMouse, true);
    live.m_pBtnSnapshot->update();
    Settle();
    playArea(QRect(20, 20, 300, 200));
    painter.drawImage(QPoint(20 + 65, 20 + 200 - 1 - 28 - 60), ZelvioTest::Grab(live));
    painter.drawImage(QPoint(20 + 65, 20 + 200 - 1 - 28 - 60) + (popup->pos() - live.pos()), ZelvioTest::Grab(*popup));

    // Instant playback with the tag buttons, wide enough for all of them.
    CPreviewPlayBottom playback;
    playback.SetPlayState(CPreviewPlayBottom::Playback, true);
    playback.m_pBtnQuickAddTag->setEnabled(true);
    playback.move(100, 400);
    playback.setFixedSize(420, 28);
    playback.show();
    ASSERT_TRUE(WaitForUi([&] { return playback.isVisible(); }));
    Settle();
    playback.m_pBtnPlay->setAttribute(Qt::WA_UnderMouse, true);
    playback.m_pBtnPlay->update();
    Settle();
    playArea(QRect(20, 240, 460, 210));
    painter.drawImage(QPoint(40, 240 + 210 - 1 - 28), ZelvioTest::Grab(playback));

    CSelectCutNum picker;
    picker.SetMaxWndNum(64);
    picker.show();
    ASSERT_TRUE(WaitForUi([&] { return picker.isVisible(); }));
    Settle();
    const QImage pickerImage = ZelvioTest::Grab(picker);
    playArea(QRect(500, 20, 460, 230));
    painter.drawImage(QPoint(510, 30), pickerImage);

    CCyclePreviewParams cycle;
    cycle.SetCycleTime(60);
    cycle.show();
    ASSERT_TRUE(WaitForUi([&] { return cycle.isVisible(); }));
    Settle();
    const QImage cycleImage = ZelvioTest::Grab(cycle);
    playArea(QRect(500, 260, 460, 190));
    painter.drawImage(QPoint(510, 264), cycleImage);
    painter.end();
    ZelvioTest::Keep(canvas, QStringLiteral("lv-bars.png"));

    // Every layout button is up with its drawing and count; the pop-up
    // holds what the row has no room for.
    EXPECT_GT(pickerImage.width(), 6 * 40);
    EXPECT_GT(Light(pickerImage), 17 * 40);
    EXPECT_EQ(popup->size().height(), 31);
    EXPECT_FALSE(live.m_pBtnSound->isHidden());
    EXPECT_EQ(live.m_pBtnSound->window(), popup);
}

TEST(LiveBarsScreenshotTest, EveryPictureIsCompiledIn)
{
    CPreviewPlayBottom bar;
    CSelectCutNum picker;
    QList<QToolButton*> buttons = bar.findChildren<QToolButton*>() + picker.findChildren<QToolButton*>();
    buttons.removeOne(bar.findChild<QToolButton*>("m_pBtnExtend"));
    EXPECT_EQ(buttons.size(), 20 + 17);
    for (QToolButton* button : buttons)
        EXPECT_FALSE(button->icon().pixmap(16).isNull()) << button->toolTip().toStdString() << button->text().toStdString();
    for (const char* picture :
         {"MainView/Preview/hover.png", "MainView/Preview/bottom_background.png", "MainView/PlayBack/playbar_normal.png",
          "MainView/PlayBack/playbar_hover.png", "MainView/ButtonIcon/cycle_ctrl.png",
          "MainView/ButtonIcon/StartViewing.png", "MainView/ButtonIcon/StopViewing.png",
          "MainView/PlayArea_Background.png"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/") + picture)) << picture;
}

// The play-window tool strip: which widgets stay in its row and which go
// into its pop-up, where the pop-up opens, one visible strip at a time, the
// live window's two button sets and the click-to-jump slider.
#include "liveview/CMainviewPreviewWndTop.h"
#include "liveview/CPlaySlider.h"
#include "liveview/CPlayToolBarMgr.h"
#include "liveview/CPlayWndBottom.h"
#include "liveview/CPreviewPlayBottom.h"
#include "Widget/CPushButton.h"

#include "UiTestSupport.h"

#include <QBoxLayout>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ZelvioTest::WaitForUi;

namespace {

// The names of the widgets shown in a row of the strip, in row order; the
// extension button is "+".
QStringList Row(const CPlayWndBottom& bar, const char* frameName)
{
    QStringList names;
    auto* frame = bar.findChild<QFrame*>(frameName);
    if (!frame)
        return {"no frame"};
    QBoxLayout* row = frame == bar.findChild<QFrame*>("m_pFrameToolBtns")
                          ? bar.findChild<QHBoxLayout*>("hlayoutToolBtns")
                          : qobject_cast<QBoxLayout*>(frame->layout());
    for (int i = 0; i < row->count(); ++i) {
        QWidget* widget = row->itemAt(i)->widget();
        if (!widget) {
            if (row->itemAt(i)->spacerItem() && frameName == QLatin1String("m_pFrameToolBtns"))
                names << "|";
            continue;
        }
        if (widget->isHidden())
            continue;
        names << (widget->objectName() == "m_pBtnExtend" ? QStringLiteral("+") : widget->toolTip());
    }
    return names;
}

// Lets the layouts place what was moved.
void SettleLayouts()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QStringList MainRow(const CPlayWndBottom& bar)
{
    QStringList row = Row(bar, "m_pFrameToolBtns");
    // The spacer only matters between shown widgets.
    while (!row.isEmpty() && row.first() == "|")
        row.removeFirst();
    while (!row.isEmpty() && row.last() == "|")
        row.removeLast();
    return row;
}

// A strip with leading buttons "L0".. and trailing buttons "T0".., 25 pixels
// wide each, as the live window's.
struct Strip {
    Strip(int leading, int trailing)
    {
        for (int i = 0; i < leading; ++i)
            leadingButtons << Button(QStringLiteral("L%1").arg(i));
        for (int i = 0; i < trailing; ++i)
            trailingButtons << Button(QStringLiteral("T%1").arg(i));
        bar.AddButtons(leadingButtons, trailingButtons);
    }
    QAbstractButton* Button(const QString& name)
    {
        // Hidden until the strip shows it, as the owners make them.
        auto* button = new QToolButton(&bar);
        button->hide();
        button->setFixedSize(25, 25);
        button->setToolTip(name);
        return button;
    }
    void LayOut(int width)
    {
        bar.resize(width, 28);
        bar.LayoutAll();
    }
    QStringList Top() const { return Row(bar, "m_pFrameExtendTop"); }
    QStringList Bottom() const { return Row(bar, "m_pFrameExtendBottom"); }
    QSize PopupSize() const { return bar.GetExtendWnd()->size(); }

    CPlayWndBottom bar;
    QList<QAbstractButton*> leadingButtons;
    QList<QAbstractButton*> trailingButtons;
};

}  // namespace

// 18 pixels stay free; each 25-pixel button needs 26. A leading widget
// overflows at need == available, a trailing one only past it, and a group
// steps back one widget when the extension button would not fit.
TEST(PlayWndBottomTest, RowAndPopupOverBarWidths)
{
    struct Case {
        int leading, trailing, width;
        QStringList row, top, bottom;
        QSize popup;
    } const cases[] = {
        // L1 needs 52 of 52: it and the rest go to the bottom row, the
        // trailing group (none) to the top row.
        {3, 0, 70, {"L0", "+"}, {}, {"L1", "L2"}, {70, 57}},
        // T1 needs 52 of 52 and stays.
        {0, 2, 70, {"T0", "T1"}, {}, {}, {}},
        // T2 needs 78; T1 steps back, since 52 + 10 + 1 > 52.
        {0, 3, 70, {"T0", "+"}, {"T1", "T2"}, {}, {70, 31}},
        // Narrower than the first button: only the extension button is left.
        {2, 2, 40, {"+"}, {"T0", "T1"}, {"L0", "L1"}, {70, 57}},
        {2, 2, 300, {"L0", "L1", "|", "T0", "T1"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leading << " leading, " << c.trailing << " trailing, width " << c.width);
        Strip strip(c.leading, c.trailing);
        const QSize before = strip.PopupSize();
        strip.LayOut(c.width);
        EXPECT_EQ(MainRow(strip.bar), c.row);
        EXPECT_EQ(strip.Top(), c.top);
        EXPECT_EQ(strip.Bottom(), c.bottom);
        EXPECT_EQ(strip.PopupSize(), c.popup.isEmpty() ? before : c.popup);
        if (!c.popup.isEmpty()) {
            EXPECT_EQ(strip.bar.findChild<QFrame*>("m_pFrameExtendBottom")->isHidden(), c.bottom.isEmpty());
        }
        EXPECT_EQ(strip.bar.minimumHeight(), 28);
    }
}

TEST(PlayWndBottomTest, WideningBringsTheOverflowBackAndATwelfthWidgetStaysOut)
{
    Strip strip(12, 2);
    strip.LayOut(100);
    // L3 needs 104 of 82 and L2 steps back, since 78 + 10 > 82.
    EXPECT_EQ(MainRow(strip.bar), (QStringList{"L0", "L1", "+"}));
    strip.LayOut(600);
    QStringList all;
    for (int i = 0; i < 11; ++i)
        all << QStringLiteral("L%1").arg(i);
    all << "|" << "T0" << "T1";
    EXPECT_EQ(MainRow(strip.bar), all);
    EXPECT_TRUE(strip.Top().isEmpty());
    EXPECT_TRUE(strip.Bottom().isEmpty());
    // The twelfth: never shown, never moved into a row.
    EXPECT_TRUE(strip.leadingButtons[11]->isHidden());
    EXPECT_EQ(strip.leadingButtons[11]->parentWidget(), &strip.bar);
}

// A button its owner hides (a pause while nothing plays) stays hidden
// through the layouts that show the others, in the row and in the pop-up.
TEST(PlayWndBottomTest, AWidgetItsOwnerKeepsHiddenStaysHiddenThroughTheLayouts)
{
    Strip strip(4, 1);
    QAbstractButton* kept = strip.leadingButtons[1];
    strip.bar.KeepHidden(kept, true);
    strip.LayOut(300);
    EXPECT_EQ(MainRow(strip.bar), (QStringList{"L0", "L2", "L3", "|", "T0"}));
    strip.LayOut(70);
    EXPECT_TRUE(kept->isHidden());
    EXPECT_FALSE(strip.Bottom().contains("L1"));
    strip.LayOut(300);
    EXPECT_TRUE(kept->isHidden());

    strip.bar.KeepHidden(kept, false);
    strip.LayOut(301);
    EXPECT_EQ(MainRow(strip.bar), (QStringList{"L0", "L1", "L2", "L3", "|", "T0"}));
    // A widget gone leaves nothing behind.
    strip.bar.KeepHidden(strip.leadingButtons[2], true);
    delete strip.leadingButtons[2];
    strip.LayOut(302);
    EXPECT_EQ(MainRow(strip.bar), (QStringList{"L0", "L1", "L3", "|", "T0"}));
}

TEST(PlayWndBottomTest, OnlyAWidthChangeLaysOut)
{
    Strip strip(0, 3);
    strip.bar.setGeometry(100, 100, 70, 28);
    strip.bar.show();
    ASSERT_TRUE(WaitForUi([&] { return strip.bar.isVisible(); }));
    strip.bar.LayoutAll();
    ASSERT_EQ(MainRow(strip.bar), (QStringList{"T0", "+"}));

    // New groups wait for the owner's layout, or a new width.
    QList<QAbstractButton*> none;
    QList<QAbstractButton*> fresh{strip.Button("N0")};
    strip.bar.AddButtons(none, fresh);
    strip.bar.resize(70, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(fresh[0]->parentWidget(), &strip.bar);
    EXPECT_EQ(strip.Top(), QStringList{});
    strip.bar.resize(71, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(MainRow(strip.bar), QStringList{"N0"});
}

TEST(PlayWndBottomTest, APopupThatWouldLeaveTheScreenOpensAboveTheBar)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1280, 1024));
    QCursor::setPos(1279, 1023);
    Strip strip(0, 3);
    auto* extend = strip.bar.findChild<QToolButton*>("m_pBtnExtend");
    QWidget* popup = strip.bar.GetExtendWnd();

    // Room below: the pop-up's right edge under the button's, its top on the
    // button's bottom row.
    strip.bar.setGeometry(400, 300, 70, 28);
    strip.bar.show();
    ASSERT_TRUE(WaitForUi([&] { return strip.bar.isVisible() && extend->isVisible(); }));
    SettleLayouts();
    const QPoint corner = extend->mapToGlobal(QPoint(extend->width() - 1, extend->height() - 1));
    strip.bar.ShowExtendWnd();
    ASSERT_TRUE(WaitForUi([&] { return popup->isVisible(); }));
    EXPECT_EQ(popup->size(), QSize(70, 31));
    EXPECT_EQ(popup->pos(), QPoint(corner.x() - 70, corner.y()));
    popup->hide();

    // At the bottom of the screen: clamped to the last row, moved up by its
    // height, then by the bar's height.
    strip.bar.move(400, 1000);
    ASSERT_TRUE(WaitForUi([&] { return strip.bar.pos() == QPoint(400, 1000); }));
    SettleLayouts();
    const int right = extend->mapToGlobal(QPoint(extend->width() - 1, 0)).x();
    strip.bar.ShowExtendWnd();
    ASSERT_TRUE(WaitForUi([&] { return popup->isVisible(); }));
    EXPECT_EQ(popup->pos(), QPoint(right - 70, 1023 - 31 - 28));
}

// The pop-up's frame is not shown apart from its window: it and its rows
// take their style when their strip shows, not in every strip made.
TEST(PlayWndBottomTest, ThePopupsRowsTakeTheirStyleWithTheStripAndShowWithThePopup)
{
    QCursor::setPos(1279, 1023);
    Strip strip(0, 3);
    auto* frame = strip.bar.findChild<QFrame*>("m_pFrameExtend");
    auto* top = strip.bar.findChild<QFrame*>("m_pFrameExtendTop");
    ASSERT_TRUE(frame && top);
    EXPECT_FALSE(frame->testAttribute(Qt::WA_WState_Polished));
    EXPECT_FALSE(top->testAttribute(Qt::WA_WState_Polished));

    strip.bar.setGeometry(400, 300, 70, 28);
    strip.bar.show();
    ASSERT_TRUE(WaitForUi([&] { return strip.bar.isVisible(); }));
    SettleLayouts();
    strip.bar.ShowExtendWnd();
    ASSERT_TRUE(WaitForUi([&] { return strip.bar.GetExtendWnd()->isVisible(); }));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_EQ(strip.Top(), QStringList({"T1", "T2"}));
    for (QAbstractButton* button : {strip.trailingButtons[1], strip.trailingButtons[2]})
        EXPECT_TRUE(button->isVisible()) << button->toolTip().toStdString();
}

TEST(PlayWndBottomTest, LeavingThePopupHidesItAndOutsideTheBarTheBarToo)
{
    Strip strip(0, 3);
    strip.bar.setGeometry(400, 300, 70, 28);
    strip.bar.show();
    ASSERT_TRUE(WaitForUi([&] { return strip.bar.isVisible(); }));
    QWidget* popup = strip.bar.GetExtendWnd();
    const auto leave = [&](QPoint cursor) {
        strip.bar.ShowExtendWnd();
        EXPECT_TRUE(WaitForUi([&] { return popup->isVisible(); }));
        QCursor::setPos(cursor);
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(popup, &event);
    };
    leave(strip.bar.mapToGlobal(QPoint(5, 5)));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(strip.bar.isVisible());
    leave(QPoint(5, 5));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(strip.bar.isVisible());

    // Losing the focus hides it too.
    strip.bar.show();
    strip.bar.ShowExtendWnd();
    ASSERT_TRUE(WaitForUi([&] { return popup->isVisible(); }));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(popup, &focusOut);
    EXPECT_FALSE(popup->isVisible());
    QCursor::setPos(1279, 1023);
}

TEST(PlayToolBarMgrTest, OneVisibleBarAndNoneLeftBehind)
{
    CPlayToolBarMgr& registry = CPlayToolBarMgr::s_instance;
    auto a = std::make_unique<CPlayWndBottom>();
    auto b = std::make_unique<CPlayWndBottom>();
    registry.AddPlayToolBar(a.get());
    EXPECT_EQ(registry.GetToolBars().count(a.get()), 1);

    a->show();
    ASSERT_TRUE(WaitForUi([&] { return a->isVisible(); }));
    b->show();
    ASSERT_TRUE(WaitForUi([&] { return b->isVisible(); }));
    EXPECT_FALSE(a->isVisible());
    // Asking for a visible bar hides the other visible ones and keeps it.
    registry.RemovePlayToolBar(a.get());
    a->show();
    b->show();
    ASSERT_TRUE(a->isVisible() && b->isVisible());
    registry.AddPlayToolBar(a.get());
    registry.ShowToolBar(b.get());
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());

    // A bar that goes while another is shown leaves the registry.
    CPlayWndBottom* gone = b.get();
    b.reset();
    EXPECT_EQ(registry.GetToolBars().count(gone), 0);
    auto c = std::make_unique<CPlayWndBottom>();
    c->show();
    a->show();
    ASSERT_TRUE(WaitForUi([&] { return a->isVisible(); }));
    EXPECT_FALSE(c->isVisible());
}

TEST(PreviewPlayBottomTest, LiveAndPlaybackSets)
{
    CPreviewPlayBottom bar;
    bar.resize(600, 28);
    bar.LayoutAll();
    const QStringList live{"Snapshot",         "Start Recording", "Digital Zoom", "PTZ",       "Camera State",
                           "Camera Configure", "Stop Preview",    "Switch",       "Open Sound"};
    const QStringList play{"Play", "Stop", "Slow", "Fast", "Single Frame", "|"};
    const QStringList rest{"Snapshot", "Start Recording", "Switch", "Open Voice"};
    const QStringList tags{"Quick Add Tag", "Custom Add Tag", "DownLoad Tag"};
    const auto shown = [&] {
        int count = 0;
        for (QToolButton* button : bar.findChildren<QToolButton*>())
            count += button->objectName() != "m_pBtnExtend" && !button->isHidden();
        return count;
    };

    EXPECT_EQ(bar.GetState(), CPreviewPlayBottom::Live);
    EXPECT_EQ(MainRow(bar), live);
    EXPECT_EQ(shown(), 9);
    EXPECT_FALSE(bar.m_pBtnQuickAddTag->isEnabled());
    EXPECT_FALSE(bar.m_pBtnCustomAddTag->isEnabled());
    EXPECT_TRUE(bar.m_pBtnDownLoadTag->isEnabled());

    bar.SetPlayState(CPreviewPlayBottom::Playback, false);
    EXPECT_EQ(MainRow(bar), play + rest);
    EXPECT_EQ(shown(), 9);
    bar.SetPlayState(CPreviewPlayBottom::Playback, true);
    EXPECT_EQ(MainRow(bar), play + tags + rest);
    EXPECT_EQ(shown(), 12);
    // The snapshot and recording buttons of playback are not the live ones.
    EXPECT_TRUE(bar.m_pBtnSnapshot->isHidden());
    EXPECT_TRUE(bar.m_pBtnRecord->isHidden());

    bar.SetPlayState(CPreviewPlayBottom::Live, false);
    EXPECT_EQ(MainRow(bar), live);
    EXPECT_EQ(shown(), 9);

    bar.SetPlayState(CPreviewPlayBottom::State(2), false);
    EXPECT_EQ(bar.GetState(), 2);
    EXPECT_EQ(MainRow(bar), play + rest);
}

// A strip that is a window of its own keeps the width it is given, so what
// does not fit moves into the pop-up instead of widening the strip.
TEST(PreviewPlayBottomTest, ANarrowStripWindowOverflowsInsteadOfGrowing)
{
    CPreviewPlayBottom bar;
    bar.setGeometry(300, 300, 170, 28);
    bar.show();
    ASSERT_TRUE(WaitForUi([&] { return bar.isVisible(); }));
    SettleLayouts();
    EXPECT_EQ(bar.width(), 170);
    // 152 available: five of the nine live buttons, then the extension.
    EXPECT_EQ(MainRow(bar), (QStringList{"Snapshot", "Start Recording", "Digital Zoom", "PTZ", "Camera State", "+"}));
    EXPECT_EQ(Row(bar, "m_pFrameExtendTop"),
              (QStringList{"Camera Configure", "Stop Preview", "Switch", "Open Sound"}));
}

TEST(PreviewPlayBottomTest, IndicatorStripShowsOneMark)
{
    CMainviewPreviewWndTop strip;
    EXPECT_EQ(strip.size(), QSize(44, 28));
    EXPECT_FALSE(strip.m_pBtnRecord->isHidden());
    EXPECT_TRUE(strip.m_pBtnRecord->isDown());
    EXPECT_TRUE(strip.m_pBtnSpeed->isHidden());
    strip.SetPlayState(CPreviewPlayBottom::Playback);
    EXPECT_EQ(strip.GetState(), CPreviewPlayBottom::Playback);
    EXPECT_TRUE(strip.m_pBtnRecord->isHidden());
    EXPECT_FALSE(strip.m_pBtnSpeed->isHidden());
    EXPECT_TRUE(strip.m_pBtnSpeed->isDown());
    EXPECT_EQ(strip.m_pBtnSpeed->text(), "1x");
    EXPECT_EQ(strip.m_pBtnSpeed->parentWidget(), strip.findChild<QFrame*>("m_pFrameToolBtns"));
}

TEST(PlaySliderTest, PressJumpsReleaseOnlyReports)
{
    CPlaySlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 20);
    QSignalSpy pressed(&slider, &CPlaySlider::SliderMousePress);
    QSignalSpy released(&slider, &CPlaySlider::SliderMouseRelease);
    const auto send = [&](QEvent::Type type, int x) {
        QMouseEvent event(type, QPointF(x, 10), QPointF(x, 10), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &event);
    };
    send(QEvent::MouseButtonPress, 50);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 25);
    EXPECT_EQ(slider.value(), 25);
    // Released left of the slider: below the minimum, and the value stays.
    send(QEvent::MouseButtonRelease, -20);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toInt(), -10);
    EXPECT_EQ(slider.value(), 25);

    // Without a width there is nothing to divide by.
    slider.setRange(10, 100);
    slider.resize(0, 20);
    send(QEvent::MouseButtonPress, 0);
    EXPECT_EQ(pressed.last()[0].toInt(), 10);
}

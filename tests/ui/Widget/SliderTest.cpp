// Level snapping of the kit's slider, the mouse-deaf video slider and the
// seven playback speeds.
#include "Widget/CIntervalLabel.h"
#include "Widget/CIntervalSlider.h"
#include "Widget/CSlider.h"
#include "Widget/CVideoSlider.h"

#include "UiTestSupport.h"

#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exposes the style geometry so a test can aim at the pixel of a value.
class ProbeSlider : public CSlider {
public:
    using CSlider::CSlider;

    QRect Handle() const { return SubRect(QStyle::SC_SliderHandle); }
    QRect Groove() const { return SubRect(QStyle::SC_SliderGroove); }

    // The point of the groove a click at which lands on the value.
    QPoint GroovePointFor(int v) const
    {
        const QRect groove = Groove();
        const QRect handle = Handle();
        // QRect::right() is the last pixel inside the groove, so the + 1 makes span the handle's
        // travel: groove width less handle width. With a groove of 400 pixels from x = 0 and a
        // handle 14 wide it is 399 - 14 + 1 - 0 = 386. The position found from it is the handle's
        // left edge; half a handle more gives its middle.
        const int span = groove.right() - handle.width() + 1 - groove.x();
        const int x = groove.x() + QStyle::sliderPositionFromValue(minimum(), maximum(), v, span) + handle.width() / 2;
        return QPoint(x, groove.center().y());
    }

private:
    // The option is filled anew on each call, so the rectangles follow the slider's present size,
    // range and value. One fetched before a setValue() or resize() is stale.
    QRect SubRect(QStyle::SubControl control) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, control, this);
    }
};

class ThreeLevelSlider : public testing::Test {
protected:
    void SetUp() override
    {
        // Three texts over 0 to 100 put the levels at 0, 50 and 100, numbered 0, 1 and 2. The
        // expected values in the tests of this fixture rest on these numbers.
        m_slider.setRange(0, 100);
        m_slider.SetTickStrings({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        m_slider.resize(400, 30);
        m_slider.show();
    }

    // A groove point clear of the handle, which stands at the other end.
    void ClickGrooveAt(int v)
    {
        const QPoint point = m_slider.GroovePointFor(v);
        // A press on the handle begins a drag instead of a jump, so the point must miss it. A
        // failed ASSERT leaves this helper without sending the click, but the calling test goes
        // on.
        ASSERT_FALSE(m_slider.Handle().contains(point));
        // Checks that the pixel maps back to exactly v. The cases on either side of a tie, 24 and
        // 25, would mean nothing if rounding moved the click by one value.
        ASSERT_EQ(m_slider.PixelPosToRangeValue(point.x() - m_slider.Handle().width() / 2), v);
        QTest::mouseClick(&m_slider, Qt::LeftButton, {}, point);
    }

    ProbeSlider m_slider{Qt::Horizontal};
};

}  // namespace

TEST_F(ThreeLevelSlider, NearestLevelAndLevelNumbers)
{
    // 24 is 24 away from 0 and 26 from 50, so it goes to 0. 25 and 75 lie exactly between two
    // levels and take the upper one.
    struct Case {
        int value;
        int near;
    };
    // Ties go up; past the last level the last two are compared.
    const Case cases[] = {{0, 0}, {24, 0}, {25, 50}, {30, 50}, {50, 50}, {74, 50}, {75, 100}, {100, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(m_slider.GetNearValue(c.value), c.near) << c.value;
    EXPECT_EQ(m_slider.GetLevelByValue(50), 1);
    // A level number comes back for an exact level value alone; one step beside it gives -1. The
    // opposite lookup clamps instead, so -1 and 7 yield the first and the last value.
    EXPECT_EQ(m_slider.GetLevelByValue(49), -1);
    EXPECT_EQ(m_slider.GetValueByLevel(-1), 0);
    EXPECT_EQ(m_slider.GetValueByLevel(2), 100);
    EXPECT_EQ(m_slider.GetValueByLevel(7), 100);
    // The tip shows the text of the nearest level, not the number: 30 is nearest to 50, which is
    // level 1, whose text is "2".
    EXPECT_EQ(m_slider.TipText(30), QStringLiteral("2"));
}

TEST_F(ThreeLevelSlider, GrooveClickSnapsToTheNearestLevel)
{
    struct Case {
        int start;
        int clicked;
        int expected;
        int level;  // -1: no level signal
    };
    // Each start puts the handle at an end away from the click, as ClickGrooveAt() requires.
    const Case cases[] = {{100, 30, 50, 1}, {100, 24, 0, 0}, {100, 25, 50, 1}, {0, 74, 50, 1}};
    for (const Case& c : cases) {
        m_slider.setValue(c.start);
        // Made after setValue() and anew for each case, so the count covers the click and not the
        // move to the start.
        QSignalSpy levels(&m_slider, &CSlider::SignalLevelChanged);
        ClickGrooveAt(c.clicked);
        EXPECT_EQ(m_slider.value(), c.expected) << c.clicked;
        ASSERT_EQ(levels.count(), 1) << c.clicked;
        EXPECT_EQ(levels.at(0).at(0).toInt(), c.level);
    }
}

TEST_F(ThreeLevelSlider, ClickNearTheCurrentLevelSignalsNothing)
{
    // A wider groove puts more pixels between 30 and the handle standing at 50, so the click
    // misses the handle.
    m_slider.resize(800, 30);
    m_slider.setValue(50);
    QSignalSpy levels(&m_slider, &CSlider::SignalLevelChanged);
    QSignalSpy released(&m_slider, &CSlider::SignalSliderChangedReleased);
    // Left of the handle, still nearer to 50 than to 0.
    ClickGrooveAt(30);
    // 30 snaps to 50, where the slider already stands, so neither the level nor the release signal
    // is due.
    EXPECT_EQ(m_slider.value(), 50);
    EXPECT_EQ(levels.count(), 0);
    EXPECT_EQ(released.count(), 0);
}

TEST_F(ThreeLevelSlider, DraggedHandleMovesFreelyAndSnapsOnRelease)
{
    m_slider.setValue(0);
    QSignalSpy levels(&m_slider, &CSlider::SignalLevelChanged);
    QSignalSpy released(&m_slider, &CSlider::SignalSliderChangedReleased);
    const QPoint grip = m_slider.Handle().center();
    QTest::mousePress(&m_slider, Qt::LeftButton, {}, grip);
    // A distance, not a position: the half handle in both points cancels out, and adding the
    // difference to the grip moves the handle by 65 values' worth of pixels.
    const int target = m_slider.GroovePointFor(65).x() - m_slider.GroovePointFor(0).x();
    QTest::mouseMove(&m_slider, grip + QPoint(target, 0));
    const int dragged = m_slider.value();
    // The bounds leave room for pixel rounding, yet hold the value off the level at 50 and under
    // 75, from where the release would snap to 100.
    EXPECT_GT(dragged, 55);
    EXPECT_LT(dragged, 75);
    EXPECT_EQ(m_slider.GetLevelByValue(dragged), -1);
    QTest::mouseRelease(&m_slider, Qt::LeftButton, {}, grip + QPoint(target, 0));
    EXPECT_EQ(m_slider.value(), 50);
    ASSERT_EQ(released.count(), 1);
    // The release signal carries the value where the handle was let go, not the 50 it snapped to.
    // The level signal carries the level reached.
    EXPECT_EQ(released.at(0).at(0).toInt(), dragged);
    ASSERT_EQ(levels.count(), 1);
    EXPECT_EQ(levels.at(0).at(0).toInt(), 1);

    // A drag that ends back at the level it started from signals no level.
    const QPoint back = m_slider.Handle().center();
    QTest::mousePress(&m_slider, Qt::LeftButton, {}, back);
    // Three pixels of a groove nearly 400 wide are about one value, so the nearest level is still
    // 50. The level spy is the one from the first drag, hence its count staying at 1.
    QTest::mouseMove(&m_slider, back + QPoint(3, 0));
    QTest::mouseRelease(&m_slider, Qt::LeftButton, {}, back + QPoint(3, 0));
    EXPECT_EQ(m_slider.value(), 50);
    EXPECT_EQ(levels.count(), 1);
}

TEST_F(ThreeLevelSlider, SetLevelClampsAndSignalsOnlyChanges)
{
    struct Case {
        int level;
        int expected;
        bool signalled;
    };
    // Level 5 is clamped to the value 100, but the signal repeats the number asked for, 5 and not
    // 2; likewise -1. Level 1 is where the slider already stands, so it is silent.
    const Case cases[] = {{5, 100, true}, {-1, 0, true}, {1, 50, false}};
    for (const Case& c : cases) {
        m_slider.setValue(50);
        QSignalSpy levels(&m_slider, &CSlider::SignalLevelChanged);
        m_slider.OnSetLevel(c.level);
        EXPECT_EQ(m_slider.value(), c.expected) << c.level;
        ASSERT_EQ(levels.count(), c.signalled ? 1 : 0) << c.level;
        if (c.signalled) {
            EXPECT_EQ(levels.at(0).at(0).toInt(), c.level);
        }
    }
}

TEST(SliderTest, WithoutLevelsTheValueIsPlainAndEqualRangeRefusesPresses)
{
    ProbeSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    // Two texts make no levels here: OnSetLevel() leaves the value alone, a click at 70 stays at
    // 70 and the tip is the plain number.
    slider.SetTickStrings({QStringLiteral("a"), QStringLiteral("b")});
    slider.resize(400, 30);
    slider.show();
    slider.setValue(0);
    QSignalSpy levels(&slider, &CSlider::SignalLevelChanged);
    slider.OnSetLevel(1);
    EXPECT_EQ(slider.value(), 0);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, slider.GroovePointFor(70));
    EXPECT_EQ(slider.value(), 70);
    EXPECT_EQ(slider.TipText(70), QStringLiteral("70"));
    EXPECT_EQ(levels.count(), 0);

    slider.setRange(5, 5);
    // Built by hand because QTest::mouseClick() does not hand back its event. It is accepted
    // before sending, so a cleared flag afterwards comes from the delivery.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 15), QPointF(200, 15), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.accept();
    QApplication::sendEvent(&slider, &press);
    EXPECT_FALSE(press.isAccepted());
}

TEST(SliderTest, VideoSliderIgnoresTheMouseWhenToldTo)
{
    CVideoSlider slider;
    slider.setRange(0, 100);
    slider.resize(300, 20);
    slider.show();
    QSignalSpy released(&slider, &CVideoSlider::SliderRelease);
    slider.setMouseRespond(false);
    // The press lies far right of the handle at 0 and the move goes further, so a slider that did
    // respond would have reason to change its value.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(250, 10));
    QTest::mouseMove(&slider, QPoint(280, 10));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(280, 10));
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(released.count(), 0);

    slider.setMouseRespond(true);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(250, 10));
    EXPECT_EQ(released.count(), 1);
}

TEST(SliderTest, SpeedSelectorSnapsOnReleaseToTheSevenSpeeds)
{
    CIntervalSlider speeds;
    speeds.resize(300, 46);
    speeds.show();
    CVideoSlider* slider = speeds.Slider();
    EXPECT_EQ(speeds.Label()->TickLabels(),
              QStringList({"1/8x", "1/4x", "1/2x", "1x", "2x", "4x", "8x"}));
    struct Case {
        int released;
        int value;
        int level;
    };
    // The marks stand 16 apart from 0 to 96, and the level is the snapped value / 16. 40 is 8 away
    // from both 32 and 48 and goes up to 48, level 3; 39 goes down to 32, level 2.
    const Case cases[] = {{40, 48, 3}, {39, 32, 2}, {96, 96, 6}, {0, 0, 0}, {8, 16, 1}, {7, 0, 0}, {88, 96, 6}, {64, 64, 4}};
    for (const Case& c : cases) {
        slider->setValue(c.released);
        QSignalSpy multiple(&speeds, &CIntervalSlider::SetMultiple);
        // A release outside the groove's reach leaves the value to the snapping.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), slider->mapToGlobal(QPointF(1, 1)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &release);
        EXPECT_EQ(slider->value(), c.value) << c.released;
        // A release on a mark, as at 96, 0 and 64, is reported too, once. This differs from
        // CSlider, which is silent when the level stays the same.
        ASSERT_EQ(multiple.count(), 1) << c.released;
        EXPECT_EQ(multiple.at(0).at(0).toInt(), c.level);
    }

    // Keys leave the value between levels and say nothing.
    QSignalSpy multiple(&speeds, &CIntervalSlider::SetMultiple);
    slider->setValue(48);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 49);
    EXPECT_EQ(multiple.count(), 0);
    // Reset() goes back to 48, the mark of "1x", from the 49 the key left.
    speeds.Reset();
    EXPECT_EQ(slider->value(), 48);
}

TEST(SliderTest, IntervalLabelKeepsItsTextsWhenGivenTooFew)
{
    CIntervalLabel label;
    label.SetTickLabel({QStringLiteral("a"), QStringLiteral("b")});
    // A single text is refused as a whole: both the count and the first text remain those of the
    // earlier call.
    label.SetTickLabel({QStringLiteral("c")});
    EXPECT_EQ(label.GetTickCount(), 2);
    EXPECT_EQ(label.TickLabels().front(), QStringLiteral("a"));
}

// At the narrowest the layout may give it, the speed marks stand apart: seven
// words with at least a few clear columns between each two.
TEST(SliderTest, TheSpeedMarksNeverRunIntoEachOther)
{
    CIntervalLabel label;
    const QStringList marks = {QStringLiteral("1/8x"), QStringLiteral("1/4x"), QStringLiteral("1/2x"),
                               QStringLiteral("1x"),   QStringLiteral("2x"),   QStringLiteral("4x"),
                               QStringLiteral("8x")};
    label.SetTickLabel(marks);
    label.resize(label.minimumSizeHint().width(), 24);
    const QImage picture = label.grab().toImage();
    // Letters of one word stand closer than a space.
    const int space = QFontMetrics(label.font()).horizontalAdvance(QLatin1Char(' '));
    int words = 0;
    // Starts large so that the first inked column counts as a word even when it is at the left
    // edge.
    int blank = 100;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y)
            ink = qGray(picture.pixel(x, y)) < 128;
        // Ink after a gap of at least a space begins a new word; a smaller gap lies within one.
        // With a space of 4 columns, a gap of 1 continues the word and one of 6 starts the next.
        // Two marks closer than a space would merge and leave the count at 6.
        if (ink && blank >= space)
            ++words;
        blank = ink ? 0 : blank + 1;
    }
    EXPECT_EQ(words, int(marks.size())) << "at " << label.width() << " px";
}

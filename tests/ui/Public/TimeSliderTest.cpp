/*
 * Drives the time slider widgets, single-camera, tagged and multi-camera, with synthetic events
 * and checks the axis window, the signals and the rendered pixels. The helpers give times as
 * seconds from a day's local midnight, the unit the axes use, so positions can be worked out by
 * hand. Renders are posted as custom events, so a test acts, calls Flush() and only then reads the
 * buffer, the drawn boxes or the redraw count. Timers, worker threads and pop-up activation need a
 * turning event loop, for which the tests use WaitForUi. Menus and modal dialogs block their
 * caller, so their answers are queued before the call that opens them.
 */
#include "Dialog/CWarningDlg.h"
#include "Event/CDateTimePair.h"
#include "Public/TimeSlider/CAxisSeries.h"
#include "Public/TimeSlider/CBackGroundSeries.h"
#include "Public/TimeSlider/CChartView.h"
#include "Public/TimeSlider/CLineEditDialog.h"
#include "Public/TimeSlider/CMouseTextSeries.h"
#include "Public/TimeSlider/CMultiChartView.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Public/TimeSlider/CTagSeries.h"
#include "Public/TimeSlider/CTagTimeSlider.h"
#include "Public/TimeSlider/CTimeRectSeries.h"
#include "Public/TimeSlider/CTimeSlider.h"
#include "Public/TimeSlider/CTimeSliderFilterPopup.h"
#include "ToolTip/CToolTip.h"

#include "UiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <ctime>

using ZelvioTest::AnswerNextModal;
using ZelvioTest::AnswerNextPopup;
using ZelvioTest::WaitForUi;

namespace {

const QDate kDay(2024, 5, 14);

// Adds elapsed seconds to local midnight, so a negative count reaches the day before: -7200 is
// 22:00. Across a clock change the result differs from the wall-clock sum: 39600 on a day that
// loses an hour after midnight reads 12:00, not 11:00.
QDateTime At(const QDate& day, int secs)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime).addSecs(secs);
}

// The same moment as epoch seconds, the form in which the click signals report times.
qint64 Secs(const QDate& day, int secs)
{
    return At(day, secs).toSecsSinceEpoch();
}

// The level is set in each case, but the brush role stays unset without a valid colour, which lets
// the tests see the colour a series falls back to.
CDateTimePair Pair(const QDateTime& begin, const QDateTime& end, int level = 0, const QColor& colour = QColor())
{
    CDateTimePair pair(begin, end);
    pair.SetData(level, CDateTimePair::kLevelRole);
    if (colour.isValid())
        pair.SetData(QBrush(colour), CDateTimePair::kBrushRole);
    return pair;
}

// The end lies one second after the begin because the tag series drops a tag whose end is invalid.
CDateTimePair Tag(const QDateTime& begin, const QString& name)
{
    CDateTimePair tag(begin, begin.addSecs(1));
    tag.SetData(name, CDateTimePair::kTagNameRole);
    return tag;
}

// Sends the event synchronously, so its effects can be checked on return. The held buttons follow
// Qt's rule of describing the state after the event: a press includes its button, a release does
// not. A move carries no button at all and so is a hover; a drag has to be built by hand.
void Mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press and release at one point with no move between them, so the bar has no distance to drag.
void Click(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(target, QEvent::MouseButtonPress, pos, button);
    Mouse(target, QEvent::MouseButtonRelease, pos, button);
}

// For enter and leave events, delivered at once and without a turn of the event loop, so no timer
// can fire between two calls.
void Send(QWidget* target, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(target, &event);
}

// Renders whatever repaints were posted.
void Flush()
{
    // Delivers the posted events without running an event loop: timers do not fire here, so a
    // pending delayed leave stays pending.
    QCoreApplication::sendPostedEvents();
}

// Counts the repaint requests that reach a view.
struct RedrawCounter : QObject {
    // The filter sees events before the view does. Declare the counter after the slider it
    // watches, so that it is destroyed first.
    explicit RedrawCounter(QObject* view) { view->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // 1000 is QEvent::User, the first type Qt leaves to applications. Custom events of other
        // types also render a view but are not counted here.
        if (event->type() == QEvent::Type(1000))
            ++redraws;
        // Passing the event on lets the view still render; returning true would count the request
        // and swallow it.
        return false;
    }
    int redraws = 0;
};

// The visible span in seconds: 86400 for a one-day window.
double Width(const CChartAxis& axis)
{
    return axis.Maximum() - axis.Minimum();
}

// The second under the fixed cursor line. Playback moves the window rather than the cursor, so
// this is how the tests read the play position.
double Centre(const CChartAxis& axis)
{
    return (axis.Minimum() + axis.Maximum()) / 2;
}

// A one-camera slider on screen at a width whose 864-pixel plot (normal
// size) makes 100 seconds a pixel of a one-day window.
template <class Slider>
struct ShownSlider {
    // The size is settled before the widget is shown and the day is set after it. The last Flush()
    // empties the queue, so a RedrawCounter installed afterwards starts with no leftover request.
    // The window then runs from 0 to 86400 with noon in the centre.
    ShownSlider()
    {
        slider.resize(896, 60);
        slider.ShowNormalSize();
        // Away from the pointer, so that only the test's own enter and leave
        // events reach the bar.
        slider.move(200, 600);
        slider.show();
        Flush();
        slider.OnSetCurTime(kDay);
        Flush();
    }
    // A reference to the live axis, so a read after an action gives the new window.
    CChartAxis& X() { return slider.ChartView()->XAxis(); }
    Slider slider;
};

}  // namespace

TEST(TimePairs, CopiesAreIndependentAndListsTravelQueued)
{
    CDateTimePair pair(At(kDay, 0), At(kDay, 60));
    pair.SetData(3, CDateTimePair::kLevelRole);
    // Writing to the copy must not reach the source, which still reads 3. Writing an invalid
    // QVariant to a role makes it read as unset again, the same as a role that was never written.
    CDateTimePair copy = pair;
    copy.SetData(5, CDateTimePair::kLevelRole);
    copy.SetData(QVariant(), CDateTimePair::kLevelRole);
    EXPECT_EQ(pair.GetData(CDateTimePair::kLevelRole).toInt(), 3);
    EXPECT_FALSE(copy.GetData(CDateTimePair::kLevelRole).isValid());
    EXPECT_FALSE(pair.GetData(CDateTimePair::kBrushRole).isValid());

    // QMetaType::fromName finds a type only once it is registered under that name, so this call
    // comes before the lookups.
    CDateTimePair::RegisterMetaType();
    EXPECT_TRUE(QMetaType::fromName("QList<CDateTimePair>").isValid());
    EXPECT_TRUE(QMetaType::fromName("QList<CUserDataInterface>").isValid());

    // A search thread hands its results over by a queued signal.
    QObject receiver;
    QList<CDateTimePair> received;
    QThread thread;
    QObject sender;
    sender.moveToThread(&thread);
    thread.start();
    // The sender lives in the worker thread, so this lambda is queued to run there. The inner one
    // captures the list by value because it runs later, on the receiver's thread, when the
    // worker's local is gone. It writes to the test's variable from the main thread, so no lock is
    // needed.
    QMetaObject::invokeMethod(&sender, [&]() {
        QList<CDateTimePair> found{ pair };
        QMetaObject::invokeMethod(&receiver, [&received, found]() { received = found; }, Qt::QueuedConnection);
    });
    // The queued call arrives only while the main event loop turns.
    EXPECT_TRUE(WaitForUi([&]() { return received.size() == 1; }));
    // The thread must have finished before the sender and the QThread leave scope, since
    // destroying a running QThread aborts the program.
    thread.quit();
    thread.wait();
    EXPECT_EQ(received.first().m_end, At(kDay, 60));
}

TEST(ChartViews, CursorPlotAndScrolling)
{
    CChartView view;
    view.resize(600, 40);
    // The view is not shown yet, so the render that settles its layout is asked for directly.
    view.RepaintPixmap();
    EXPECT_EQ(view.CursorX(), 307);
    view.ShowMaxsize();
    EXPECT_EQ(view.CursorX(), 261);
    view.ShowNormalSize();

    CMultiChartView multi;
    multi.YAxis().SetInverted(false);  // as the multi-camera slider sets it
    multi.resize(800, 124);
    multi.RepaintPixmap();
    // QRect's right edge is inclusive: 112 to 698 makes 587 pixels, and the cursor stands at the
    // middle, (112 + 698) / 2 = 405.
    EXPECT_EQ(multi.GetPlotRect().left(), 112);
    EXPECT_EQ(multi.GetPlotRect().right(), 698);
    EXPECT_EQ(multi.CursorX(), 405);

    // A child reports isVisible() only when its parents are shown, so the scroll bar checks need
    // the view on screen.
    multi.show();
    multi.SetChartCount(4);
    EXPECT_FALSE(multi.ScrollBar()->isVisible());
    multi.SetChartCount(16);
    EXPECT_TRUE(multi.ScrollBar()->isVisible());
    EXPECT_EQ(multi.ScrollBar()->minimum(), 0);
    // Rows are 24 pixels high and four fit at this height, so twelve of the sixteen lie out of
    // sight: 12 * 24 = 288.
    EXPECT_EQ(multi.ScrollBar()->maximum(), 288);
    multi.ScrollBar()->setValue(48);
    // With the content scrolled up by 48, the value 76 lands at pixel 76 - 48 = 28. 76 is also the
    // top of row 2, as 28 + 2 * 24.
    EXPECT_EQ(multi.YAxis().CalcPosValue(76), 28) << "the row at 76 right under the header band";

    multi.resize(800, 409);
    EXPECT_TRUE(multi.ScrollBar()->isVisible());
    // Sixteen rows take 384 pixels and the remaining 26 are needed beside them, so 410 is the
    // first height without a scroll bar and 409 is one short.
    multi.resize(800, 410);
    EXPECT_FALSE(multi.ScrollBar()->isVisible());
    // A taller bar shows more rows, each still 24 pixels high.
    multi.ScrollBar()->setValue(0);
    multi.RepaintPixmap();
    // Unscrolled, values and pixels agree. 388 is the top of the last row, 28 + 15 * 24.
    EXPECT_EQ(multi.YAxis().CalcPosValue(388), 388);
}

TEST(ChartViews, OnlyCustomEventsRender)
{
    CChartView view;
    view.resize(300, 40);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // QPixmap changes its cache key when its content is altered or replaced, so an equal key shows
    // that nothing was rendered in between.
    const qint64 first = view.Buffer().cacheKey();
    view.SetMidText("2024-05-14 12:00:00");
    // repaint() paints at once and does not deliver posted events, so a render still in the queue
    // has not run when the keys are compared.
    view.repaint();
    EXPECT_EQ(view.Buffer().cacheKey(), first) << "a paint copies the picture";
    // postEvent takes ownership of the heap event. The type is well away from the one
    // RedrawCounter looks for, to show that the view does not insist on a single number.
    QCoreApplication::postEvent(&view, new QEvent(QEvent::Type(4321)));
    Flush();
    EXPECT_NE(view.Buffer().cacheKey(), first) << "any custom event renders";

    CMultiChartView multi;
    multi.resize(300, 124);
    multi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&multi));
    const qint64 before = multi.Buffer().cacheKey();
    multi.repaint();
    EXPECT_EQ(multi.Buffer().cacheKey(), before);
    QCoreApplication::postEvent(&multi, new QEvent(QEvent::Type(3000)));
    Flush();
    EXPECT_NE(multi.Buffer().cacheKey(), before);

    CChartView empty;
    empty.resize(0, 40);
    empty.RepaintPixmap();
    EXPECT_TRUE(empty.Buffer().isNull()) << "no size, nothing rendered";
}

TEST(TimeSlider, RangeLimitsAndPlayTime)
{
    CTimeSlider slider;
    CChartAxis& x = slider.ChartView()->XAxis();
    slider.SetTimeRange(kDay, kDay.addDays(2));
    EXPECT_EQ(slider.Window().MinLimit(), -43200);
    // The end day is included, so the range is three days, 259200 seconds. Half a day more on each
    // side lets the first and the last second still reach the cursor in the middle of a one-day
    // window: 259200 + 43200 = 302400.
    EXPECT_EQ(slider.Window().MaxLimit(), 302400);
    EXPECT_EQ(slider.ChartView()->MidText(), "2024-05-14 12:00:00");
    EXPECT_DOUBLE_EQ(Centre(x), 43200);

    // The same days again leave the cursor where playback put it.
    slider.OnSetCurTime(kDay);
    slider.OnPlayTime(At(kDay, 3600));
    slider.OnSetCurTime(kDay);
    EXPECT_DOUBLE_EQ(Centre(x), 3600);

    // Before the range: the caption shows the time given, the window the begin.
    slider.OnPlayTime(At(kDay, -7200));
    EXPECT_EQ(slider.ChartView()->MidText(), "2024-05-13 22:00:00");
    EXPECT_DOUBLE_EQ(Centre(x), 0);
    // Seconds after the range: both show the range end.
    slider.OnPlayTime(unsigned(Secs(kDay, 90000)));
    EXPECT_EQ(slider.ChartView()->MidText(), "2024-05-15 00:00:00");
    EXPECT_DOUBLE_EQ(Centre(x), 86400);
    slider.OnPlayTime(QDateTime());
    EXPECT_DOUBLE_EQ(Centre(x), 86400) << "an invalid time is ignored";
}

TEST(TimeSlider, ZoomSteps)
{
    CTimeSlider slider;
    CChartAxis& x = slider.ChartView()->XAxis();
    // Fetches the axis series at each call, so the label spacing read is the current one.
    auto interval = [&]() { return slider.ChartView()->GetSeries(CChartSeries::Axis)->GetInterval(); };

    // Zoom types rise as the window narrows: 9 shows a day, 11 six hours and 13 one hour.
    // OnSlotZoomOut raises the type and stops at 13; OnSlotZoomIn lowers it and stops at 9.
    slider.SetZoomType(13);
    slider.ShowZoomByType(13);
    slider.OnSlotZoomOut();
    EXPECT_EQ(slider.ZoomType(), 13);
    EXPECT_DOUBLE_EQ(Width(x), 3600);
    slider.SetZoomType(9);
    slider.ShowZoomByType(9);
    slider.OnSlotZoomIn();
    EXPECT_EQ(slider.ZoomType(), 9);
    EXPECT_DOUBLE_EQ(Width(x), 86400);

    slider.OnSlotZoomOut();
    slider.OnSlotZoomOut();
    EXPECT_EQ(slider.ZoomType(), 11);
    // The normal size shows the whole day whatever the zoom type is. The type survives, so
    // ShowMaxsize brings back the six hours of type 11 with their finer labels.
    slider.ShowNormalSize();
    EXPECT_DOUBLE_EQ(Width(x), 86400);
    EXPECT_EQ(interval(), 43200);
    slider.ShowMaxsize();
    EXPECT_DOUBLE_EQ(Width(x), 21600);
    EXPECT_EQ(interval(), 1800);
    EXPECT_DOUBLE_EQ(Centre(x), 43200) << "zooming keeps the centre";

    // Stepping stops at the limits.
    slider.SetZoomType(7);
    slider.ShowZoomByType(7);
    // More steps than the way needs, so that the last ones press against the lower limit, half a
    // day before midnight.
    for (int i = 0; i < 5; ++i)
        slider.MoveLeft();
    EXPECT_DOUBLE_EQ(x.Minimum(), -43200);
    // A step leaves the slider in its moving state until the release slot is called, so the host
    // has to pair the two.
    EXPECT_TRUE(slider.IsMoving());
    slider.OnSlotReleaseMove();
    EXPECT_FALSE(slider.IsMoving());
}

TEST(TimeSlider, ClicksAndDrags)
{
    ShownSlider<CTimeSlider> shown;
    CTimeSlider& slider = shown.slider;
    // MouseClick is overloaded, so qOverload has to pick each form. One click emits both: the
    // first with the time clicked, the second with that time and the time one pixel further on,
    // here 100 seconds later.
    QSignalSpy clicks(&slider, qOverload<time_t>(&CTimeSlider::MouseClick));
    QSignalSpy spans(&slider, qOverload<time_t, time_t>(&CTimeSlider::MouseClick));

    // 100 s a pixel from the plot's left edge at 24; the window is 0..86400.
    for (int y : { 29, 39 })
        Click(&slider, QPoint(24 + 432, y));
    EXPECT_EQ(clicks.count(), 0);
    Click(&slider, QPoint(24 + 432, 30));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<time_t>(), Secs(kDay, 43200));
    ASSERT_EQ(spans.count(), 1);
    EXPECT_EQ(spans.at(0).at(1).value<time_t>(), Secs(kDay, 43300));

    // A held button keeps play times from moving the bar.
    Mouse(&slider, QEvent::MouseButtonPress, QPoint(100, 20));
    slider.OnPlayTime(At(kDay, 3600));
    EXPECT_DOUBLE_EQ(Centre(shown.X()), 43200);
    Mouse(&slider, QEvent::MouseButtonRelease, QPoint(100, 20));
    slider.OnPlayTime(At(kDay, 3600));
    EXPECT_DOUBLE_EQ(Centre(shown.X()), 3600);

    // A release with no press on the bar reports nothing.
    clicks.clear();
    Mouse(&slider, QEvent::MouseButtonRelease, QPoint(400, 30));
    EXPECT_EQ(clicks.count(), 0);

    // Dragging right as far as it goes stops at 12:00 of the day before, and
    // the release reports the time under the cursor.
    slider.ChartView()->setAttribute(Qt::WA_UnderMouse);
    // Puts the window back to 0..86400 so the drag starts from a known place.
    slider.OnPlayTime(At(kDay, 43200));
    Mouse(&slider, QEvent::MouseButtonPress, QPoint(200, 20));
    EXPECT_EQ(slider.ChartView()->cursor().shape(), Qt::OpenHandCursor);
    // Mouse() sends moves with no button held, which would be a hover, so the drag is built here.
    // 600 pixels to the right ask for 60000 seconds back, but the window stops at its limit of
    // -43200.
    QMouseEvent drag(QEvent::MouseMove, QPointF(800, 20), slider.mapToGlobal(QPointF(800, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &drag);
    EXPECT_DOUBLE_EQ(shown.X().Minimum(), -43200);
    // The window now runs from -43200 to 43200, which puts midnight under the cursor.
    EXPECT_EQ(slider.ChartView()->MidText(), "2024-05-14 00:00:00");
    Mouse(&slider, QEvent::MouseButtonRelease, QPoint(800, 20));
    ASSERT_EQ(clicks.count(), 1);
    // After a drag the time reported is the one at the cursor line, not the one below the mouse at
    // x = 800.
    EXPECT_EQ(clicks.at(0).at(0).value<time_t>(), Secs(kDay, 0));
    EXPECT_NE(slider.ChartView()->cursor().shape(), Qt::OpenHandCursor);
}

TEST(TimeSlider, PeriodsAreClippedToTheShownDay)
{
    ShownSlider<CTimeSlider> shown;
    CTimeSlider& slider = shown.slider;
    RedrawCounter counter(slider.ChartView());
    QList<CDateTimePair> none;
    slider.AddTime(none);
    // Two of the four are kept: the first is cut to 0..7200 and the second lies inside the day.
    // The third ends before the day starts and the last has no valid end.
    QList<CDateTimePair> periods{
        Pair(At(kDay, -7200), At(kDay, 7200), 1),                     // 22:00 the day before to 02:00
        Pair(At(kDay, 36000), At(kDay, 39600), 2, QColor(200, 0, 0)),
        Pair(At(kDay, -86400), At(kDay, -3600), 1),                   // the day before only
        Pair(At(kDay, 50000), QDateTime(), 1),
    };
    slider.AddTime(periods);
    Flush();
    // Both AddTime calls come before this flush, and together they cost a single redraw.
    EXPECT_EQ(counter.redraws, 1);
    const QImage image = slider.ChartView()->Buffer().toImage();
    EXPECT_EQ(image.pixelColor(24 + 10, 32), QColor(131, 131, 131)) << "without a brush, grey";
    // 7200 seconds are 72 pixels, so pixel 71 still belongs to the clipped period and pixel 73
    // does not.
    EXPECT_EQ(image.pixelColor(24 + 71, 32), QColor(131, 131, 131));
    EXPECT_NE(image.pixelColor(24 + 73, 32), QColor(131, 131, 131)) << "02:00 ends it";
    EXPECT_EQ(image.pixelColor(24 + 370, 32), QColor(200, 0, 0));
    // Series are looked up by number and the cast is unchecked, so the number has to name the
    // period series.
    auto* series = static_cast<CTimeRectSeries*>(slider.ChartView()->GetSeries(1));
    EXPECT_EQ(series->PeriodCount(), 2);
    slider.Reset();
    EXPECT_EQ(series->PeriodCount(), 0);
}

TEST(TimeSlider, LeavingAndComingBack)
{
    ShownSlider<CTimeSlider> shown;
    CTimeSlider& slider = shown.slider;
    slider.SetLeaveDelay(20);
    QSignalSpy enters(&slider, &CTimeSlider::MouseEnter);
    QSignalSpy leaves(&slider, &CTimeSlider::MouseLeave);
    Send(slider.ChartView(), QEvent::Enter);
    EXPECT_EQ(enters.count(), 1);
    Send(slider.ChartView(), QEvent::Leave);
    // A leave is not reported at once but waits for the delay, so crossing the edge and returning
    // does not make the bar flicker away.
    EXPECT_TRUE(slider.IsLeavePending());
    Send(slider.ChartView(), QEvent::Enter);
    EXPECT_FALSE(slider.IsLeavePending()) << "the return cancels the leave";
    // To the host the mouse never left, so the return is no second enter.
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(leaves.count(), 0);
    Send(slider.ChartView(), QEvent::Leave);
    EXPECT_TRUE(WaitForUi([&]() { return leaves.count() == 1; }));
    EXPECT_FALSE(slider.IsLeavePending());
}

TEST(TimeSlider, MouseTextOnADaylightSavingDay)
{
    // A POSIX time zone rule: one hour ahead of UTC, forward on the last Sunday of March at 02:00,
    // back on the last Sunday of October at 03:00. It is declared before the slider so that it
    // outlives it.
    ZelvioTest::TimeZoneRule zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const QDate change(2024, 3, 31);  // 02:00 becomes 03:00
    ShownSlider<CTimeSlider> shown;
    CTimeSlider& slider = shown.slider;
    slider.OnSetCurTime(change);
    slider.OnPlayTime(At(change, 43200));
    Flush();
    ASSERT_DOUBLE_EQ(shown.X().Minimum(), 0);
    // The range limit follows the real length of the day, 82800 seconds plus the half-day margin,
    // while the window itself stays 86400 wide.
    EXPECT_EQ(slider.Window().MaxLimit(), 82800 + 43200) << "the day has 23 hours";

    auto* text = static_cast<CMouseTextSeries*>(slider.ChartView()->GetSeries(CChartSeries::MouseText));
    Mouse(&slider, QEvent::MouseMove, QPoint(24 + 396, 20));  // 11 h into the day
    EXPECT_EQ(text->Text(), "12:00:00");
    // Positions count elapsed seconds and only the text is turned into clock time: 39600 is eleven
    // hours in, which the clock shows as 12:00.
    EXPECT_DOUBLE_EQ(text->Position(), 39600);
    Mouse(&slider, QEvent::MouseMove, QPoint(24 + 10, 20));
    // Ten pixels are 1000 seconds, 16 minutes and 40 seconds after midnight.
    EXPECT_EQ(text->Text(), "00:16:40") << "before the change the clock is as counted";

    auto* axis = static_cast<CAxisSeries*>(slider.ChartView()->GetSeries(CChartSeries::Axis));
    axis->SetInterval(21600);
    EXPECT_EQ(axis->TickText(43200), "13:00");
    // This day's axis reaches the next midnight at 82800, so the tick reads 00:00 and not 23:00.
    EXPECT_EQ(axis->TickText(82800), "00:00");
    // A click reports real seconds, so it agrees with the labels.
    QSignalSpy clicks(&slider, qOverload<time_t>(&CTimeSlider::MouseClick));
    Click(&slider, QPoint(24 + 396, 32));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(clicks.at(0).at(0).value<time_t>()).time(), QTime(12, 0));
}

TEST(TagDialog, ConfirmingAndCancelling)
{
    CLineEditDialog dialog;
    QSignalSpy saved(&dialog, &CLineEditDialog::SignalSaveInput);
    QSignalSpy closed(&dialog, &CLineEditDialog::SignalClosed);
    // The name set here is also the one a later confirmation is compared with, so only a different
    // name is reported.
    dialog.SetTagTime("2024-05-14 10:00:00");
    dialog.SetInputText("Gate");
    EXPECT_TRUE(dialog.TimeEdit()->isReadOnly());
    EXPECT_EQ(dialog.size(), QSize(280, 210));

    dialog.show();
    dialog.NameEdit()->setText("   ");
    // done() is the common way out for both answers, so the checks on the name sit there, and a
    // refusal leaves the dialog open with its text.
    dialog.done(QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible()) << "a blank name is refused in place";
    EXPECT_EQ(CToolTip::text(), "Tag name cannot be empty.");
    EXPECT_EQ(closed.count(), 0);

    dialog.NameEdit()->setText("  Gate ");
    dialog.done(QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(saved.count(), 0) << "the old name is no change";
    EXPECT_EQ(closed.count(), 1);

    dialog.show();
    dialog.NameEdit()->setText(" Back door ");
    // Rejecting keeps the typed text in the edit. The next confirmation therefore finds it without
    // typing and reports it trimmed.
    dialog.done(QDialog::Rejected);
    EXPECT_EQ(saved.count(), 0);
    dialog.show();
    dialog.done(QDialog::Accepted);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), "Back door");
    // The unchanged confirmation, the rejection and the save each closed the dialog; the refused
    // blank name did not.
    EXPECT_EQ(closed.count(), 3);

    // Forty bytes at most.
    dialog.show();
    dialog.NameEdit()->clear();
    // Typed key by key, so the limit is checked where the user meets it. Each x is a single byte,
    // so 40 of the 45 stay.
    QTest::keyClicks(dialog.NameEdit(), QString(45, QLatin1Char('x')));
    EXPECT_EQ(dialog.NameEdit()->text().size(), 40);
    dialog.done(QDialog::Rejected);
    // The tip is reached through static calls, not through the dialog, so it is taken down here
    // rather than left for a later test.
    CToolTip::HideTipImmediately();
}

namespace {

// A tag slider showing one day with two tags, their icons drawn.
struct TagBar : ShownSlider<CTagTimeSlider> {
    TagBar()
    {
        // "Close by" starts 500 seconds after "Door", five pixels to the right, where the icons
        // would overlap. It gets no icon but still counts as a tag, so this makes three tags and
        // two icons.
        QList<CDateTimePair> tags{ Tag(At(kDay, 36000), "Door"), Tag(At(kDay, 36500), "Close by"),
                                   Tag(At(kDay, 60000), "Gate") };
        slider.AddTagTime(tags);
        Flush();
    }
    // A point on the icon of the tag that starts at the second.
    QPoint Icon(int secs) const { return QPoint(24 + secs / 100 + 5, 15); }
};

// Goes through the key handling of the open menu, so it closes and returns its choice as it does
// for a user. In the tag menu, index 0 renames and index 1 deletes.
void Choose(QMenu* menu, int index)
{
    menu->setActiveAction(menu->actions().at(index));
    QTest::keyClick(menu, Qt::Key_Return);
}

}  // namespace

TEST(TagTimeSlider, IconsSeekAndDoNotDrag)
{
    TagBar bar;
    CTagTimeSlider& slider = bar.slider;
    EXPECT_EQ(bar.slider.TagSeries()->IconRects().keys(), (QList<int>{ 36000, 60000 }));
    EXPECT_EQ(slider.ChartView()->GetSeries(3), slider.TagSeries());
    QSignalSpy clicks(&slider, qOverload<time_t>(&CTimeSlider::MouseClick));
    Click(&slider, bar.Icon(60000));
    ASSERT_EQ(clicks.count(), 1);
    // The icon reports the exact start of its tag. The pixel clicked stands for 60500, so the time
    // does not come from the mouse position.
    EXPECT_EQ(clicks.at(0).at(0).value<time_t>(), Secs(kDay, 60000));
    EXPECT_FALSE(slider.IsMoving());
    Click(&slider, bar.Icon(60000), Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1) << "the right button reports nothing";

    // A drag that ends off the bar leaves play times working and reports nothing later.
    Mouse(&slider, QEvent::MouseButtonPress, QPoint(500, 20));
    // y = 100 is below the 60-pixel bar. The release still ends the drag, or the next play time
    // would be held back.
    Mouse(&slider, QEvent::MouseButtonRelease, QPoint(500, 100));
    slider.OnPlayTime(At(kDay, 3600));
    EXPECT_DOUBLE_EQ(Centre(bar.X()), 3600);
    Mouse(&slider, QEvent::MouseButtonRelease, QPoint(500, 30));
    EXPECT_EQ(clicks.count(), 1);
    // Back to noon, since the pixel positions used below need the window at 0..86400.
    slider.OnPlayTime(At(kDay, 43200));

    // A right click beside the icons opens nothing.
    slider.RightMouseResponse(QPoint(24 + 500, 15));
    EXPECT_FALSE(slider.IsMenuOpen());
    slider.Reset();
    EXPECT_EQ(slider.TagSeries()->TagCount(), 0);

    // A tag from the day before is drawn from 00:00 and reports 00:00.
    QList<CDateTimePair> early{ Tag(At(kDay, -600), "Night"), CDateTimePair(At(kDay, 100), QDateTime()) };
    // Tag() would end this one at -599, before the day. The new end at 200 makes it reach into the
    // day, so it is clipped at midnight instead of dropped.
    early[0].m_end = At(kDay, 200);
    slider.AddTagTime(early);
    Flush();
    EXPECT_EQ(slider.TagSeries()->TagCount(), 1) << "a tag without an end is dropped";
    Click(&slider, QPoint(24 + 2, 15));
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(1).at(0).value<time_t>(), Secs(kDay, 0));
    // The clipped start, 0, is also the key by which the tag is found.
    EXPECT_EQ(slider.TagSeries()->GetTagName(0), "Night");
}

TEST(TagTimeSlider, DeletingAsksFirst)
{
    TagBar bar;
    CTagTimeSlider& slider = bar.slider;
    QSignalSpy deleted(&slider, &CTagTimeSlider::SignalDelTag);
    QString question;
    // Both answers are queued first because RightMouseResponse does not return until the menu and
    // the question are closed. The menu comes up first and its choice opens the box.
    AnswerNextPopup<QMenu>([](QMenu* menu) { Choose(menu, 1); });
    AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
        // If the label is not found the text stays empty and the comparison below fails.
        if (auto* info = box->findChild<QLabel*>("m_pInfoLabel"))
            question = info->text();
        box->OnCancleBtnClicked();
    });
    slider.RightMouseResponse(bar.Icon(60000));
    EXPECT_EQ(question, "Are you sure you want to delete the tag?");
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(slider.TagSeries()->TagCount(), 3);

    AnswerNextPopup<QMenu>([](QMenu* menu) { Choose(menu, 1); });
    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->OnConfirmBtnClicked(); });
    slider.RightMouseResponse(bar.Icon(60000));
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).value<time_t>(), Secs(kDay, 60000));
    // A confirmed deletion removes the tag from the series at once, without waiting for the host
    // to reload.
    EXPECT_EQ(slider.TagSeries()->GetTagName(60000), QString());
    EXPECT_FALSE(slider.IsMenuOpen());
}

TEST(TagTimeSlider, RenamingReportsTheNewName)
{
    TagBar bar;
    CTagTimeSlider& slider = bar.slider;
    QSignalSpy renamed(&slider, &CTagTimeSlider::SignalSetTagLable);
    QSignalSpy began(&slider, &CTagTimeSlider::SignalBeginEditTag);
    QSignalSpy ended(&slider, &CTagTimeSlider::SignalEndEditTag);
    QString shownTime;
    QString shownName;
    // The dialog opens with the tag's start and its present name, both read inside the callback
    // because the dialog is gone once the call returns.
    AnswerNextPopup<QMenu>([](QMenu* menu) { Choose(menu, 0); });
    AnswerNextModal<CLineEditDialog>([&](CLineEditDialog* dialog) {
        shownTime = dialog->TimeEdit()->text();
        shownName = dialog->NameEdit()->text();
        dialog->NameEdit()->setText("Front door");
        dialog->OnConfirmBtnClicked();
    });
    slider.RightMouseResponse(bar.Icon(36000));
    EXPECT_EQ(shownTime, "2024-05-14 10:00:00");
    EXPECT_EQ(shownName, "Door");
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(0).toString(), "Front door");
    EXPECT_EQ(renamed.at(0).at(1).value<time_t>(), Secs(kDay, 36000));
    // One begin and one end enclose the edit, so a host that reacts to both comes out balanced.
    EXPECT_EQ(began.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(slider.TagSeries()->GetTagName(36000), "Door") << "the host reloads the tags";
}

TEST(TagTimeSlider, TheOpenMenuHoldsPlayTimeAndTheLeave)
{
    TagBar bar;
    CTagTimeSlider& slider = bar.slider;
    slider.SetLeaveDelay(10);
    QSignalSpy leaves(&slider, &CTimeSlider::MouseLeave);
    // The -1 values are ones the callback would not produce, so the checks below also fail if the
    // menu never opened.
    double centreWhileOpen = -1;
    int leavesWhileOpen = -1;
    AnswerNextPopup<QMenu>([&](QMenu* menu) {
        // Runs while the menu is open. The play time given here is dropped, not kept for later:
        // the window is still at noon when read.
        slider.OnPlayTime(At(kDay, 3600));
        centreWhileOpen = Centre(bar.X());
        Send(slider.ChartView(), QEvent::Leave);
        QElapsedTimer clock;
        clock.start();
        // 80 ms against a delay of 10 ms, so a leave that ignored the menu would have been
        // reported by now.
        WaitForUi([&]() { return clock.elapsed() > 80; });  // several turns of the leave timer
        leavesWhileOpen = int(leaves.count());
        // Closing the menu lets RightMouseResponse return.
        menu->close();
    });
    slider.RightMouseResponse(bar.Icon(36000));
    EXPECT_DOUBLE_EQ(centreWhileOpen, 43200);
    EXPECT_EQ(leavesWhileOpen, 0);
    EXPECT_TRUE(WaitForUi([&]() { return leaves.count() == 1; })) << "the leave follows the menu";
    slider.OnPlayTime(At(kDay, 3600));
    EXPECT_DOUBLE_EQ(Centre(bar.X()), 3600);
}

namespace {

// A multi-camera bar 800 by 124 showing one day, 587 plot pixels wide.
struct MultiBar {
    // The rows are created before the day is set, and the closing Flush() leaves no render
    // pending. At the default height the view shows four of the sixteen rows; 410 shows them all
    // without scrolling.
    explicit MultiBar(int height = 124)
    {
        slider.resize(800, height);
        slider.SetTimeSliderCount(16);
        slider.show();
        Flush();
        slider.SetTimeRange(kDay, kDay);
        Flush();
    }
    CMultiTimeSlider slider;
};

}  // namespace

TEST(MultiTimeSlider, RowsTakeTheirPeriods)
{
    MultiBar bar;
    CMultiTimeSlider& slider = bar.slider;
    RedrawCounter counter(slider.ChartView());
    QMap<unsigned int, QList<CDateTimePair>> found;
    found[0] = { Pair(At(kDay, 21600), At(kDay, 64800), 1) };
    found[2] = { Pair(At(kDay, 0), At(kDay, 86400), 2, QColor(0, 200, 0)) };
    // The whole map is taken in one go, so two filled rows cost one redraw.
    slider.AddTime(found);
    Flush();
    EXPECT_EQ(counter.redraws, 1);
    EXPECT_EQ(slider.RowSeries(0)->PeriodCount(), 1);
    EXPECT_EQ(slider.RowSeries(1)->PeriodCount(), 0);
    EXPECT_EQ(slider.RowSeries(2)->PeriodCount(), 1);
    const QImage image = slider.ChartView()->Buffer().toImage();
    // x = 405 is noon and row r has its middle at y = 40 + 24 * r, so row 0 is read at 40 and row
    // 2 at 88. A period without a brush gets this blue here, where the single bar uses grey.
    EXPECT_EQ(image.pixelColor(405, 40), QColor(113, 160, 250)) << "the default brush";
    EXPECT_EQ(image.pixelColor(405, 88), QColor(0, 200, 0));

    // Rows outside 0 to 15 are ignored; a key of 16 ends the work unpainted.
    QList<CDateTimePair> more{ Pair(At(kDay, 0), At(kDay, 600)) };
    slider.AddTime(more, 16);
    slider.AddTime(more, -1);
    slider.ClearTime(-1);
    slider.ClearTime(16);
    QMap<unsigned int, QList<CDateTimePair>> tooFar;
    // QMap iterates in key order, so row 1 is filled before the key 16 is met. That is why its
    // period is there although no redraw was asked for.
    tooFar[1] = more;
    tooFar[16] = more;
    // Nothing has been flushed since the calls with rows 16 and -1, so a redraw posted by one of
    // them would be counted as well.
    counter.redraws = 0;
    slider.AddTime(tooFar);
    Flush();
    EXPECT_EQ(counter.redraws, 0);
    EXPECT_EQ(slider.RowSeries(1)->PeriodCount(), 1);

    // A click on row 2 reports the row and the time; between rows nothing.
    QSignalSpy clicks(&slider, &CMultiTimeSlider::MouseClick);
    // Row 2 begins at y = 76, and its first pixels belong to the gap between the rows.
    Click(&slider, QPoint(405, 78));
    EXPECT_EQ(clicks.count(), 0);
    Click(&slider, QPoint(405, 88));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    // One pixel stands for 86400 / 587, about 147 seconds, so the time can only be right to within
    // a pixel.
    EXPECT_NEAR(double(clicks.at(0).at(1).value<time_t>()), double(Secs(kDay, 43200)), 150);

    // The level comes first and the row second. Row 2 held a single period, of level 2, so nothing
    // is left.
    slider.RemoveTimeByTimeLevel(qZelvio::TimeLevel(2), 2);
    EXPECT_EQ(slider.RowSeries(2)->PeriodCount(), 0);
    slider.OnPlayTime(unsigned(Secs(kDay, 100000)));
    EXPECT_EQ(slider.ChartView()->MidText(), "2024-05-15 00:00:00");
    QSignalSpy leaves(&slider, &CMultiTimeSlider::MouseLeave);
    // This bar has no leave delay, and the event goes to the slider itself, not to its chart view.
    Send(&slider, QEvent::Leave);
    EXPECT_EQ(leaves.count(), 1) << "at once";
    slider.Reset();
    EXPECT_EQ(slider.ZoomType(), 9);
    EXPECT_EQ(slider.RowSeries(0)->PeriodCount(), 0);
}

TEST(MultiTimeSlider, MenuIconsOpenTheRowFilter)
{
    MultiBar bar;
    CMultiTimeSlider& slider = bar.slider;
    QList<CDateTimePair> periods{ Pair(At(kDay, 0), At(kDay, 30000), 1), Pair(At(kDay, 40000), At(kDay, 80000), 2) };
    slider.AddTime(periods, 0);
    slider.AddTime(periods, 1);
    slider.AddTimeLevel(0, QIcon(), "Schedule", 1);
    slider.AddTimeLevel(0, QIcon(), "Motion", 2);
    // A row beyond the sixteen is ignored, as it is for periods.
    slider.AddTimeLevel(99, QIcon(), "Nowhere", 2);
    Flush();

    // Row 1 has periods but no levels were added for it, and a pop-up without levels is not
    // opened.
    Click(&slider, QPoint(85, 65));  // row 1's icon: its pop-up is empty
    EXPECT_FALSE(slider.FilterPopup(1)->isVisible());
    Click(&slider, QPoint(85, 40));
    CTimeSliderFilterPopup* popup = slider.FilterPopup(0);
    ASSERT_TRUE(popup->isVisible());
    const QPoint mouse = slider.mapToGlobal(QPoint(85, 40));
    // The rectangle allows an offset of 0 to 5 pixels each way, so the test does not depend on the
    // exact gap.
    EXPECT_TRUE(QRect(mouse, QSize(6, 6)).contains(popup->pos())) << "beside the mouse";

    popup->BoxOf(2)->setChecked(false);
    popup->OnClickOkBtn();
    Flush();
    EXPECT_EQ(slider.RowSeries(0)->ShowLevel(), QList<int>{ 1 });
    // A list holding just -1 stands for no filter; once confirmed, the list names the levels to
    // draw.
    EXPECT_EQ(slider.RowSeries(1)->ShowLevel(), QList<int>{ -1 }) << "the other rows keep every level";
    const QImage image = slider.ChartView()->Buffer().toImage();
    // 60000 * 587 stays well within an int, and the division gives 407, so x = 519. That second
    // lies in the level 2 period, now hidden in row 0 and still drawn in row 1.
    const int at60000 = 112 + 60000 * 587 / 86400;
    EXPECT_NE(image.pixelColor(at60000, 40), QColor(113, 160, 250));
    EXPECT_EQ(image.pixelColor(at60000, 64), QColor(113, 160, 250));
}

// A search's levels get their boxes once the row's pop-up opens, all
// checked, and the pop-up is placed at the size they take.
TEST(MultiTimeSlider, SearchLevelsShowWhenTheRowFilterOpens)
{
    MultiBar bar;
    CMultiTimeSlider& slider = bar.slider;
    QList<CDateTimePair> periods{ Pair(At(kDay, 0), At(kDay, 30000), 1) };
    slider.AddTime(periods, 0);
    slider.SetTimeLevels(0, { { QIcon(), "Schedule", 1 }, { QIcon(), "Motion", 2 }, { QIcon(), "Alarm", 3 } });
    Flush();

    Click(&slider, QPoint(85, 40));
    CTimeSliderFilterPopup* popup = slider.FilterPopup(0);
    ASSERT_TRUE(popup->isVisible());
    // The boxes are made at opening, so the pop-up must have been resized after that to hold them.
    EXPECT_GE(popup->height(), popup->layout()->totalMinimumSize().height());
    const QList<QCheckBox*> boxes = popup->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 4) << "\"All\" and the three levels";
    for (QCheckBox* box : boxes)
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    popup->BoxOf(3)->setChecked(false);
    popup->OnClickOkBtn();
    Flush();
    QList<int> shown = slider.RowSeries(0)->ShowLevel();
    // Sorted because the test does not rely on the order in which the levels are listed.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QList<int>{ 1, 2 }));
}

TEST(FilterPopup, LevelsAllAndConfirmation)
{
    CTimeSliderFilterPopup popup;
    EXPECT_TRUE(popup.IsEmpty());
    popup.AddFilter(QIcon(), "Schedule", 1);
    EXPECT_FALSE(popup.IsEmpty());
    popup.AddFilter(QIcon(), "Motion & Alarm", 2);
    popup.AddFilter(QIcon(), "Alarm", 3);

    QFormLayout* form = popup.FormLayout();
    // Row 0 of the form holds "All". The levels follow two to a row, label side first, so the
    // third one starts row 2.
    EXPECT_EQ(form->itemAt(1, QFormLayout::LabelRole)->widget(), popup.BoxOf(1));
    EXPECT_EQ(form->itemAt(1, QFormLayout::FieldRole)->widget(), popup.BoxOf(2));
    EXPECT_EQ(form->itemAt(2, QFormLayout::LabelRole)->widget(), popup.BoxOf(3));
    // Qt reads a single ampersand in a button text as a shortcut mark and hides it, so the pop-up
    // doubles it. Level lookups go by number and are not affected.
    EXPECT_EQ(popup.BoxOf(2)->text(), "Motion && Alarm") << "the ampersand shows";
    EXPECT_EQ(popup.AllBox()->checkState(), Qt::Checked);

    popup.BoxOf(2)->setChecked(false);
    // "All" follows the boxes: checked with all of them on, partly checked with some. In turn it
    // sets them all when it is changed itself.
    EXPECT_EQ(popup.AllBox()->checkState(), Qt::PartiallyChecked);
    popup.AllBox()->click();  // a partly checked "All" checks everything
    EXPECT_EQ(popup.AllBox()->checkState(), Qt::Checked);
    EXPECT_TRUE(popup.BoxOf(2)->isChecked());
    popup.AllBox()->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(popup.BoxOf(1)->isChecked());
    EXPECT_FALSE(popup.BoxOf(3)->isChecked());

    QSignalSpy filters(&popup, &CTimeSliderFilterPopup::SignalFilter);
    // After "All" cleared everything, 1 and 3 are checked by hand, so the confirmation reports
    // these two without 2.
    popup.BoxOf(1)->setChecked(true);
    popup.BoxOf(3)->setChecked(true);
    popup.OnClickOkBtn();
    ASSERT_EQ(filters.count(), 1);
    QList<int> levels = filters.at(0).at(0).value<QList<int>>();
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (QList<int>{ 1, 3 }));

    // Cancel checks the confirmed levels again and leaves the others.
    popup.BoxOf(1)->setChecked(false);
    popup.BoxOf(2)->setChecked(true);
    popup.OnClickCancelBtn();
    EXPECT_TRUE(popup.BoxOf(1)->isChecked());
    EXPECT_TRUE(popup.BoxOf(2)->isChecked());
    // A cancel sends no signal, so the host keeps the filter confirmed before.
    EXPECT_EQ(filters.count(), 1);
    levels = popup.ConfirmedLevels();
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (QList<int>{ 1, 3 }));

    popup.ClearFilter();
    EXPECT_TRUE(popup.IsEmpty());
    popup.AddFilter(QIcon(), "Tag", 101);
    // After clearing, placement starts again at row 1. The box is found by its level, 101, not by
    // its place.
    EXPECT_EQ(form->itemAt(1, QFormLayout::LabelRole)->widget(), popup.BoxOf(101));
}

// A search sets every row's levels again: the same levels keep their boxes,
// checked again as new ones would be; other levels make the boxes anew.
TEST(FilterPopup, SetFiltersKeepsTheBoxesOfTheSameLevels)
{
    // One icon object is reused throughout because QIcon copies share their cache key, and the key
    // is what the loop below compares.
    const QIcon motion(QStringLiteral(":images/public/Timeslider/IconSmart.png"));
    const QList<CTimeSliderFilterPopup::Filter> levels{ { QIcon(), "Schedule", 1 },
                                                        { motion, "Motion & Alarm", 2 },
                                                        { QIcon(), "Alarm", 3 } };
    CTimeSliderFilterPopup popup;
    popup.AllBox()->setCheckState(Qt::Unchecked);
    popup.SetFilters({});
    EXPECT_TRUE(popup.IsEmpty());
    EXPECT_EQ(popup.AllBox()->checkState(), Qt::Unchecked) << "no levels leave \"All\" as it was";

    popup.SetFilters(levels);
    QFormLayout* form = popup.FormLayout();
    EXPECT_EQ(form->itemAt(1, QFormLayout::LabelRole)->widget(), popup.BoxOf(1));
    EXPECT_EQ(form->itemAt(1, QFormLayout::FieldRole)->widget(), popup.BoxOf(2));
    EXPECT_EQ(form->itemAt(2, QFormLayout::LabelRole)->widget(), popup.BoxOf(3));
    EXPECT_EQ(popup.BoxOf(2)->text(), "Motion && Alarm");
    EXPECT_EQ(popup.AllBox()->checkState(), Qt::Checked);
    // Kept to compare addresses later: equal pointers show that the box was reused and not
    // replaced by one that looks alike.
    QCheckBox* const schedule = popup.BoxOf(1);
    QCheckBox* const alarm = popup.BoxOf(3);

    // The user keeps only the schedule, then the next search comes.
    popup.BoxOf(2)->setChecked(false);
    alarm->setChecked(false);
    popup.OnClickOkBtn();
    ASSERT_EQ(popup.ConfirmedLevels(), QList<int>{ 1 });
    popup.SetFilters(levels);
    EXPECT_EQ(popup.BoxOf(1), schedule) << "the same box";
    EXPECT_EQ(popup.BoxOf(3), alarm);
    EXPECT_TRUE(popup.BoxOf(2)->isChecked());
    EXPECT_TRUE(alarm->isChecked());
    EXPECT_EQ(popup.AllBox()->checkState(), Qt::Checked);
    // Resetting the levels also confirms them all, so the earlier choice of level 1 alone does not
    // carry over. No sort is needed here, as the order is part of the check.
    EXPECT_EQ(popup.ConfirmedLevels(), (QList<int>{ 1, 2, 3 })) << "in the order offered";
    EXPECT_EQ(form->itemAt(2, QFormLayout::LabelRole)->widget(), alarm);

    // Another text, icon or set of levels is another row of boxes.
    const std::vector<QList<CTimeSliderFilterPopup::Filter>> others{
        { { QIcon(), "Schedule", 1 }, { motion, "Motion & Alarm", 2 } },
        { { QIcon(), "Schedule", 1 }, { QIcon(), "Motion & Alarm", 2 }, { QIcon(), "Alarm", 3 } },
        { { QIcon(), "Schedule", 1 }, { motion, "Motion & Alarm", 2 }, { QIcon(), "Tag", 101 } },
    };
    for (const QList<CTimeSliderFilterPopup::Filter>& other : others) {
        // Restores the full set first, so each variant is a change from the same start and not
        // from the variant before it.
        popup.SetFilters(levels);
        popup.SetFilters(other);
        // One item for "All" and one for each level, which also shows that no old box was left in
        // the form.
        ASSERT_EQ(form->count(), 1 + other.size());
        for (qsizetype i = 0; i < other.size(); ++i) {
            const auto* box = qobject_cast<QCheckBox*>(
                form->itemAt(int(i + 2) / 2, i % 2 == 0 ? QFormLayout::LabelRole : QFormLayout::FieldRole)->widget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box, popup.BoxOf(other.at(i).level));
            // The box has the shared icon exactly when the offered level does, so a box kept with
            // its old icon would show up here.
            EXPECT_EQ(box->icon().cacheKey() == motion.cacheKey(), other.at(i).icon.cacheKey() == motion.cacheKey());
            EXPECT_TRUE(box->isChecked());
        }
        // Only the second variant still offers level 3. The size is tested first because the first
        // variant has no third entry, and BoxOf gives null for a level that is not offered.
        EXPECT_EQ(popup.BoxOf(3) != nullptr, other.size() == 3 && other.at(2).level == 3);
        EXPECT_EQ(popup.AllBox()->checkState(), Qt::Checked);
    }
}

TEST(FilterPopup, AClickOutsideClosesItAndGoesNoFurther)
{
    QWidget window;
    window.resize(400, 300);
    auto* below = new QPushButton("below", &window);
    below->setGeometry(250, 200, 100, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(below, &QPushButton::clicked);

    CTimeSliderFilterPopup popup(&window);
    popup.AddFilter(QIcon(), "Schedule", 1);
    popup.move(window.mapToGlobal(QPoint(10, 10)));
    popup.show();
    // The click must not be sent before the pop-up is the active one, or it would go straight to
    // the window and press the button.
    ASSERT_TRUE(WaitForUi([&]() { return QApplication::activePopupWidget() == &popup; }));
    // Changed but not confirmed, so a cancel has something to undo. The level counts as confirmed
    // from the moment it was added.
    popup.BoxOf(1)->setChecked(false);

    // Through the window, as a real click comes, so that the pop-up takes it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, below->geometry().center());
    EXPECT_TRUE(WaitForUi([&]() { return !popup.isVisible(); }));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(popup.BoxOf(1)->isChecked()) << "closing outside is a cancel";
}

// The texts a bar paints itself: whole in the bar, none over another, each
// at least 3:1 on its ground, wherever the mouse points.
TEST(TimeBarTexts, StandApartWholeAndReadable)
{
    const auto readable = [](const QImage& picture, const QRect& box, const QString& what) {
        QRgb ground = 0;
        QRgb ink = 0;
        // The measured colours come back through the pointers and serve just the failure message.
        const double ratio = ZelvioTest::Contrast::TextContrast(picture, box, &ground, &ink);
        EXPECT_GE(ratio, 3.0) << what.toStdString() << ": " << QColor(ink).name().toStdString() << " on "
                              << QColor(ground).name().toStdString();
    };
    // QRect finds no overlap with a null rectangle, so a text that was not drawn passes.
    const auto apart = [](const QRect& text, const QVector<QRect>& labels, const QString& what) {
        for (const QRect& label : labels)
            EXPECT_FALSE(text.intersects(label)) << what.toStdString() << " over the hour label at " << label.x();
    };

    TagBar top;
    CTagTimeSlider& one = top.slider;
    one.SetCameraName("Gate 1");
    one.resize(900, 60);
    one.ShowMaxsize();
    one.OnPlayTime(At(kDay, 43200));
    Flush();
    CChartView* view = one.ChartView();
    auto* topAxis = static_cast<CAxisSeries*>(view->GetSeries(CChartSeries::Axis));
    auto* topMouse = static_cast<CMouseTextSeries*>(view->GetSeries(CChartSeries::MouseText));

    // 410 is the height at which all sixteen rows fit, so the names can be read without scrolling.
    MultiBar multi(410);
    CMultiTimeSlider& rows = multi.slider;
    rows.resize(900, 410);
    QStringList names;
    for (int r = 0; r < 16; ++r)
        names << QStringLiteral("Camera %1").arg(r + 1, 2, 10, QLatin1Char('0'));
    rows.SetChartNames(names);
    rows.OnPlayTime(At(kDay, 43200));
    Flush();
    CMultiChartView* rowView = rows.ChartView();
    auto* rowAxis = static_cast<CAxisSeries*>(rowView->GetSeries(CChartSeries::Axis));
    auto* rowMouse = static_cast<CMouseTextSeries*>(rowView->GetSeries(CChartSeries::MouseText));
    auto* background = static_cast<CBackGroundSeries*>(rowView->GetSeries(CChartSeries::BackGround));

    // Sweeps 22 positions, from 30 to 765, so the mouse's text passes the hour labels and the
    // centred time on its way across both bars.
    for (int x = 30; x < 800; x += 35) {
        SCOPED_TRACE(x);
        Mouse(&one, QEvent::MouseMove, QPoint(x, 20));
        Mouse(&rows, QEvent::MouseMove, QPoint(x, 20));
        // The drawn boxes describe the last render, so it has to run before they are read and the
        // picture is grabbed.
        Flush();

        const QImage topPicture = view->grab().toImage();
        // Without labels the overlap and contrast loops would have nothing to compare and would
        // pass.
        ASSERT_FALSE(topAxis->DrawnLabels().isEmpty());
        EXPECT_TRUE(view->rect().contains(view->MidTextBox())) << "the centred time is cut at the bar's edge";
        EXPECT_TRUE(view->rect().contains(view->TitleBox())) << "the camera name is cut at the bar's edge";
        apart(view->MidTextBox(), topAxis->DrawnLabels(), "the centred time");
        apart(topMouse->DrawnBox(), topAxis->DrawnLabels(), "the time under the mouse");
        EXPECT_FALSE(topMouse->DrawnBox().intersects(view->MidTextBox())) << "the mouse's time over the centred time";
        readable(topPicture, view->TitleBox(), "the camera name");
        for (const QRect& label : topAxis->DrawnLabels())
            readable(topPicture, label, QStringLiteral("the top bar's hour label at %1").arg(label.x()));

        const QImage rowPicture = rowView->grab().toImage();
        ASSERT_FALSE(rowAxis->DrawnLabels().isEmpty());
        EXPECT_TRUE(rowView->rect().contains(rowView->MidTextBox())) << "the centred time is cut at the bar's edge";
        apart(rowView->MidTextBox(), rowAxis->DrawnLabels(), "the centred time");
        apart(rowMouse->DrawnBox(), rowAxis->DrawnLabels(), "the time under the mouse");
        EXPECT_FALSE(rowMouse->DrawnBox().intersects(rowView->MidTextBox())) << "the mouse's time over the centred time";
        for (const QRect& label : rowAxis->DrawnLabels())
            readable(rowPicture, label, QStringLiteral("the rows' hour label at %1").arg(label.x()));
    }
    // The row names stay left of the column's divider and are read whole.
    ASSERT_EQ(background->DrawnNames().size(), 16);
    const QImage rowPicture = rowView->grab().toImage();
    for (int r = 0; r < 16; ++r) {
        const QRect name = background->DrawnNames().at(r);
        EXPECT_LT(name.right(), 72) << names.at(r).toStdString() << " crosses the divider";
        // A name reaching below the grabbed picture has no pixels to measure there, so its
        // contrast is skipped.
        if (name.bottom() < rowView->height())
            readable(rowPicture, name, names.at(r));
    }
}

// Builds a picture of both bars in a busy state and hands it to Keep. Colours and layout are left
// to the eye; the one check is on the filter of row 3.
TEST(TimeBarsScreenshot, KeptForALook)
{
    TagBar bar;
    CTagTimeSlider& one = bar.slider;
    one.SetCameraName("Gate 1");
    one.resize(900, 60);
    one.ShowMaxsize();
    QList<CDateTimePair> periods{ Pair(At(kDay, 0), At(kDay, 25000)), Pair(At(kDay, 30000), At(kDay, 52000)),
                                  Pair(At(kDay, 61000), At(kDay, 86400), 2, QColor(230, 120, 40)) };
    one.AddTime(periods);
    Flush();
    one.OnPlayTime(At(kDay, 43200));
    Mouse(&one, QEvent::MouseMove, QPoint(600, 20));
    Flush();

    MultiBar multi(410);
    CMultiTimeSlider& rows = multi.slider;
    rows.resize(900, 410);
    QStringList names;
    QMap<unsigned int, QList<CDateTimePair>> found;
    const QColor schedule(113, 160, 250);
    const QColor motion(240, 180, 40);
    const QColor alarm(220, 60, 60);
    for (int r = 0; r < 16; ++r) {
        names << QStringLiteral("Camera %1").arg(r + 1, 2, 10, QLatin1Char('0'));
        // Each row starts half an hour after the one above, which gives a staircase. The last
        // shift is 27000, so its alarm ends at 79000 and still lies within the day.
        const int shift = r * 1800;
        found[unsigned(r)] = { Pair(At(kDay, shift), At(kDay, shift + 30000), 1, schedule),
                               Pair(At(kDay, shift + 32000), At(kDay, shift + 40000), 2, motion),
                               Pair(At(kDay, shift + 45000), At(kDay, shift + 52000), 3, alarm) };
        rows.AddTimeLevel(r, QIcon(), "Schedule", 1);
        rows.AddTimeLevel(r, QIcon(), "Motion", 2);
        rows.AddTimeLevel(r, QIcon(), "Alarm", 3);
    }
    rows.SetChartNames(names);
    rows.AddTime(found);
    rows.OnPlayTime(At(kDay, 43200));
    // Hides the motion periods of one row, so the picture has a filtered row among unfiltered
    // ones. The box can be reached without opening the pop-up.
    rows.FilterPopup(3)->BoxOf(2)->setChecked(false);
    rows.FilterPopup(3)->OnClickOkBtn();
    Mouse(&rows, QEvent::MouseMove, QPoint(500, 20));
    Flush();

    // The 60-pixel bar, a gap of 8 and the 410-pixel bar, so the second one is drawn at y = 68.
    QImage picture(900, 60 + 8 + 410, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 60));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, one.grab());
    painter.drawPixmap(0, 68, rows.grab());
    // Ends painting on the image before it is passed on.
    painter.end();
    ZelvioTest::Keep(picture, "time-bars.png");

    QList<int> shown = rows.RowSeries(3)->ShowLevel();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QList<int>{ 1, 3 }));
}

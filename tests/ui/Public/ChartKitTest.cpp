/*
 * Checks the time slider's chart classes by what they compute and by the pixels they paint. A test
 * puts series into a CAxisPanel, gives its axes a range and a plot rectangle, draws into a QImage,
 * then reads back colours, hit tests and lists. Ranges and sizes are chosen so that values turn
 * into round pixel numbers. Where a result depends on the drawn layout, the panel is drawn again
 * after a change and before the check.
 */
#include "Public/TimeSlider/CAxisPanel.h"
#include "Public/TimeSlider/CAxisSeries.h"
#include "Public/TimeSlider/CBackGroundSeries.h"
#include "Public/TimeSlider/CGrooveSeries.h"
#include "Public/TimeSlider/CImageSeries.h"
#include "Public/TimeSlider/CMouseTextSeries.h"
#include "Public/TimeSlider/CTagSeries.h"
#include "Public/TimeSlider/CTimeRectSeries.h"
#include "Public/TimeSlider/RoundHalfUp.h"

#include "UiTestSupport.h"

#include <QImage>
#include <QPainter>

namespace {

// A panel 100 pixels wide and high at the origin whose X axis shows one day.
struct DayPanel {
    // The width sets the scale: 864 pixels make 100 s per pixel, so 43200 lies at pixel 432.
    DayPanel(int width = 100, int height = 100)
    {
        panel.SetPlotRect(QRect(0, 0, width, height));
        panel.XAxis().SetMinMax(0, 86400);
    }
    void Draw(QImage& image)
    {
        // Clears what an earlier draw left, so the same image can serve several steps of a test.
        image.fill(Qt::white);
        QPainter painter(&image);
        panel.Draw(&painter);
    }
    CAxisPanel panel;
};

QStringList Texts(const QVector<CAxisSeries::Tick>& ticks)
{
    QStringList texts;
    for (const CAxisSeries::Tick& tick : ticks)
        texts << tick.text;
    return texts;
}

// The columns of a row of the picture in the colour.
QList<int> Columns(const QImage& image, int y, QColor colour)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        // Only an exact match counts; a blended edge pixel is left out.
        if (image.pixelColor(x, y) == colour)
            columns << x;
    }
    return columns;
}

}  // namespace

TEST(ChartKit, HalvesRoundUpwards)
{
    struct Case {
        double value;
        int expected;
    };
    // Negative halves tell this from std::round, which goes away from zero: -2.5 gives floor(-2.5
    // + 0.5) = -2, not -3, while -2.6 gives floor(-2.1) = -3.
    for (const Case& c : { Case{ -2.5, -2 }, Case{ 2.5, 3 }, Case{ -0.5, 0 }, Case{ 0.5, 1 }, Case{ -2.6, -3 },
                           Case{ -2.4, -2 }, Case{ 0.0, 0 }, Case{ 7.49, 7 } })
        EXPECT_EQ(qZelvio::RoundHalfUp(c.value), c.expected) << c.value;
}

TEST(ChartKit, AxesMapValuesToPixels)
{
    CAxisPanel panel;
    panel.SetPlotRect(QRect(20, 0, 200, 100));
    QImage image(240, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    panel.Draw(&painter);

    // The default Y axis is inverted: its maximum lies on pixel 0.
    EXPECT_EQ(panel.YAxis().CalcPosValue(100), 0);
    EXPECT_EQ(panel.YAxis().CalcPosValue(0), 100);
    EXPECT_DOUBLE_EQ(panel.YAxis().CalcPosPoint(25), 75);
    // The X axis adds its start pixel; halves of a pixel round upwards.
    EXPECT_EQ(panel.XAxis().CalcPosValue(0), 20);
    EXPECT_EQ(panel.XAxis().CalcPosValue(50), 120);
    // 200 pixels for 100 units is 2 per unit. The offset -2.5 rounds to -2, and 20 - 2 = 18;
    // rounding it away from zero would give 17.
    EXPECT_EQ(panel.XAxis().CalcPosValue(-1.25), 18);  // -2.5 px
    EXPECT_DOUBLE_EQ(panel.XAxis().CalcPosPoint(120), 50);

    // A range of nothing maps every value to the start pixel and reads back as it.
    panel.XAxis().SetMinMax(40, 40);
    panel.Draw(&painter);
    for (double v : { 0.0, 40.0, 1e6 })
        EXPECT_EQ(panel.XAxis().CalcPosValue(v), 20) << v;
    EXPECT_DOUBLE_EQ(panel.XAxis().CalcPosPoint(150), 40);
    // An axis of no pixels answers without dividing by them.
    panel.SetPlotRect(QRect(20, 0, 0, 0));
    panel.Draw(&painter);
    // The range is still 40 to 40, so the minimum comes back.
    EXPECT_DOUBLE_EQ(panel.XAxis().CalcPosPoint(150), 40);
}

TEST(ChartKit, PanelKeepsItsSeriesInOrder)
{
    CAxisPanel panel;
    auto* rows = new CTimeRectSeries;
    auto* groove = new CGrooveSeries;
    auto* moreRows = new CTimeRectSeries;
    panel.AddSeries(rows);
    panel.AddSeries(groove);
    panel.InsertSeries(99, moreRows);  // clamped to the end
    EXPECT_EQ(panel.GetSeries(2), moreRows);
    EXPECT_EQ(rows->XAxis(), &panel.XAxis());
    EXPECT_EQ(moreRows->Panel(), &panel);

    // A lookup by type gives the first match in panel order, and null when no series has that
    // type.
    EXPECT_EQ(panel.GetSeries(CChartSeries::NoType), groove);
    EXPECT_EQ(panel.GetSeries(CChartSeries::Axis), nullptr);
    EXPECT_EQ(panel.GetSeries(-1), nullptr);
    EXPECT_EQ(panel.GetSeries(3), nullptr);

    // The list starts with an entry to show that GetSeries appends to it and does not clear it.
    QVector<CChartSeries*> out{ groove };
    panel.GetSeries(CChartSeries::TimeRect, out);
    EXPECT_EQ(out, (QVector<CChartSeries*>{ groove, rows, moreRows }));

    // With three series the valid indexes are 0 to 2; removing any other changes nothing.
    panel.RemoveSeries(3);
    panel.RemoveSeries(-1);
    EXPECT_EQ(panel.SeriesCount(), 3);
    panel.RemoveSeries(0);
    EXPECT_EQ(panel.GetSeries(0), groove);

    // Points: Add numbers them, SetXY ignores what is not there.
    groove->AddXY(5, 1);
    groove->AddXY(6, 2);
    groove->AddXY(7, 3);
    groove->Add(9);
    // Add takes the count before it as X: three points were there, so X is 3, even though the last
    // X was 7.
    EXPECT_EQ(groove->XValue(3), 3);
    groove->SetXY(4, 0, 0);
    groove->SetXY(-1, 0, 0);
    EXPECT_EQ(groove->Count(), 4);
    EXPECT_EQ(groove->MaxYValue(), 9);
    // A series without points answers 0.
    EXPECT_EQ(CTimeRectSeries().MinXValue(), 0);
}

TEST(ChartKit, TicksAndTheirLabels)
{
    DayPanel day(864);
    auto* axis = new CAxisSeries;
    day.panel.AddSeries(axis);
    QImage image(864, 100, QImage::Format_RGB32);
    EXPECT_TRUE(axis->CalcTicks().isEmpty()) << "no interval, no ticks";

    axis->SetInterval(43200);
    day.Draw(image);
    const QVector<CAxisSeries::Tick> half = axis->CalcTicks();
    // Fatal, because the checks below index up to half[2].
    ASSERT_EQ(half.size(), 3);
    // At half a day the labels are bare hours and the end of the day reads 24; at six hours,
    // below, they are hh:mm and the end reads 00:00.
    EXPECT_EQ(Texts(half), (QStringList{ "0", "12", "24" }));
    EXPECT_EQ(half[0].x, 1);  // one pixel right of the minimum
    EXPECT_EQ(half[1].x, 432);
    EXPECT_EQ(half[2].x, 863);  // one pixel left of the maximum

    axis->SetInterval(21600);
    EXPECT_EQ(Texts(axis->CalcTicks()), (QStringList{ "00:00", "06:00", "12:00", "18:00", "00:00" }));

    day.panel.XAxis().SetMinMax(-43200, 129600);
    day.Draw(image);
    const QVector<CAxisSeries::Tick> wide = axis->CalcTicks();
    ASSERT_FALSE(wide.isEmpty());
    EXPECT_EQ(wide.first().value, -43200);
    EXPECT_EQ(wide.first().text, "12:00");
    // Ticks are 21600 apart from -43200, so index 2 is 0 and index 6 is -43200 + 129600 = 86400.
    // Labels wrap by day: -43200 reads 12:00.
    EXPECT_EQ(wide[2].text, "00:00");
    EXPECT_EQ(wide[6].value, 86400);
    EXPECT_EQ(wide[6].text, "00:00");

    // A window between ticks starts at the next whole one.
    day.panel.XAxis().SetMinMax(-5000, 20000);
    // Rounding down would give -21600 here. Cutting towards zero would pass here but give 0 for
    // the 5000 below, where 21600 is due.
    EXPECT_EQ(axis->CalcTicks().first().value, 0);
    day.panel.XAxis().SetMinMax(5000, 30000);
    EXPECT_EQ(axis->CalcTicks().first().value, 21600);
}

TEST(ChartKit, PeriodsOnTheBar)
{
    DayPanel day(864, 40);
    auto* periods = new CTimeRectSeries;
    day.panel.AddSeries(periods);
    QImage image(864, 40, QImage::Format_RGB32);

    day.Draw(image);
    for (int y : { 0, 10, 39 })
        EXPECT_FALSE(periods->IsClickSeries(QPoint(10, y))) << "nothing drawn, nothing hit";

    const QColor red(200, 0, 0);
    const QColor blue(0, 0, 200);
    // X holds the start and end in seconds, Y the top and bottom in pixels; the last argument is
    // the level.
    periods->AddPoint(QPoint(30000, 10), QPoint(30000, 20), red, 1);     // no time at all
    periods->AddPoint(QPoint(-3600, 10), QPoint(1000, 20), blue, 2);     // begins before the window
    periods->AddPoint(QPoint(43200, 10), QPoint(43800, 20), blue, 5);
    day.Draw(image);
    EXPECT_EQ(Columns(image, 15, red), QList<int>{ 300 }) << "a period of no time is one pixel wide";
    EXPECT_EQ(Columns(image, 15, blue).first(), 0) << "drawn from the plot's left edge";
    // Ten columns for 0 to 1000 s, the part inside the window, and six for the 600 s from 43200.
    EXPECT_EQ(Columns(image, 15, blue).size(), 10 + 6);
    EXPECT_EQ(Columns(image, 9, blue).size(), 0);
    EXPECT_EQ(Columns(image, 20, blue).size(), 0) << "the height is end y - start y";
    // No period lies at x 500, so the hit test goes by the height of the band alone. It also takes
    // row 20, one below the last painted row.
    EXPECT_TRUE(periods->IsClickSeries(QPoint(500, 20)));
    EXPECT_FALSE(periods->IsClickSeries(QPoint(500, 21)));

    periods->SetShowLevel({ 1, 5 });
    day.Draw(image);
    EXPECT_EQ(Columns(image, 15, red), QList<int>{ 300 });
    // Level 2 is now hidden, which leaves the six columns of level 5.
    EXPECT_EQ(Columns(image, 15, blue).size(), 6);
    periods->RemoveByTimeLevel(5);
    periods->RemoveByTimeLevel(77);
    // The hidden period of level 2 still counts; level 77 matched nothing.
    EXPECT_EQ(periods->PeriodCount(), 2);
    periods->Clear();
    // Clear replaces the level list as well as dropping the periods.
    EXPECT_EQ(periods->ShowLevel(), QList<int>{ -1 });
    EXPECT_EQ(periods->PeriodCount(), 0);
}

TEST(ChartKit, TagsKeepTheirIconsApart)
{
    DayPanel day(864, 60);
    QPixmap icon(18, 18);
    icon.fill(Qt::green);
    auto* tags = new CTagSeries(icon);
    day.panel.AddSeries(tags);
    QImage image(864, 60, QImage::Format_RGB32);

    // 1000 s are 10 pixels here.
    tags->AddPoint(QPoint(-7200, 40), QPoint(100, 47), "early");
    tags->AddPoint(QPoint(20000, 40), QPoint(20001, 47), "first");
    tags->AddPoint(QPoint(21000, 40), QPoint(21001, 47), "second");
    day.Draw(image);
    const QColor grey(131, 131, 131);
    EXPECT_EQ(Columns(image, 44, grey), (QList<int>{ 0, 200, 210 })) << "every bar is drawn";
    // The icons are 18 pixels wide and the bars at 200 and 210 only 10 apart, so the second icon
    // would overlap the first.
    EXPECT_EQ(tags->IconRects().keys(), (QList<int>{ -7200, 20000 })) << "only the first of two close icons";

    int start = 0;
    EXPECT_TRUE(tags->IsClickTag(QPoint(205, 25), start));
    EXPECT_EQ(start, 20000);
    // The icon begins at the bar's x of 200, so its last column is 200 + 17 = 217.
    EXPECT_TRUE(tags->IsClickTag(QPoint(217, 37), start)) << "edges included";
    EXPECT_TRUE(tags->IsClickTag(QPoint(3, 25), start));
    EXPECT_EQ(start, -7200) << "a tag left of the window answers with its own start";
    EXPECT_EQ(tags->GetTagName(start), "early");
    // A value no tag has, to show that a miss leaves the argument alone. The point lies between
    // the icon and the top of the bar at 40.
    start = 5;
    EXPECT_FALSE(tags->IsClickTag(QPoint(212, 39), start));
    EXPECT_EQ(start, 5);

    tags->DelTag(12345);
    EXPECT_EQ(tags->TagCount(), 3);
    tags->DelTag(20000);
    // The icon places are worked out anew by drawing; with 20000 gone, nothing crowds the tag at
    // 21000.
    day.Draw(image);
    EXPECT_EQ(tags->IconRects().keys(), (QList<int>{ -7200, 21000 })) << "the next tag gets its icon";
    EXPECT_EQ(tags->GetTagName(20000), QString());
}

TEST(ChartKit, ImagesMouseTextAndRowLines)
{
    CAxisPanel panel;
    panel.SetPlotRect(QRect(0, 0, 200, 124));
    panel.XAxis().SetMinMax(0, 86400);
    panel.YAxis().SetInverted(false);
    // 124 units on 124 pixels, not inverted: a value Y lies at pixel Y - 48, so the line at 100 is
    // at 52.
    panel.YAxis().SetMinMax(48, 172);
    auto* background = new CBackGroundSeries;
    for (int y = 28; y <= 412; y += 24)
        background->AddXY(0, y);
    background->SetChartNames({ "a", "b", "c", "d", "e" });
    auto* images = new CImageSeries;
    QPixmap menu(12, 12);
    menu.fill(Qt::green);
    // X is a pixel column, not a time: 80 s on this axis would fall at pixel 0. Y is an axis value
    // and scrolls.
    images->AddPixmap(80, 35, menu);
    images->AddPixmap(80, 83, menu);
    panel.AddSeries(background);
    panel.AddSeries(images);
    QImage image(200, 124, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    panel.Draw(&painter);

    // Scrolled by 48: the row at 76 lies right under the header band.
    EXPECT_EQ(image.pixelColor(150, 52), QColor(Qt::black)) << "the line at Y 100";
    EXPECT_EQ(image.pixelColor(150, 53), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(85, 40), QColor(Qt::green)) << "the icon at Y 83";
    EXPECT_NE(image.pixelColor(85, 5), QColor(Qt::green)) << "the icon at Y 35 is under the band";
    int index = -1;
    // Y 35 puts this icon on rows -13 to -2, above the picture. The index is the order of
    // AddPixmap.
    EXPECT_TRUE(images->IsPointAt(QPoint(85, -10), index)) << "hidden icons still answer";
    EXPECT_EQ(index, 0);
    // The second icon covers columns 80 to 91 and rows 35 to 46, so this is its last pixel.
    EXPECT_TRUE(images->IsPointAt(QPoint(91, 46), index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(images->IsPointAt(QPoint(92, 46), index));

}

TEST(ChartKit, MouseTextShowsOnlyInsideTheWindow)
{
    DayPanel day(200, 40);
    auto* text = new CMouseTextSeries;
    text->SetTextColor(Qt::red);
    day.panel.AddSeries(text);
    QImage image(200, 40, QImage::Format_RGB32);
    // Counts the pixels that are not white, so the test needs no knowledge of the font's shapes.
    auto inked = [&image]() {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.width() - int(Columns(image, y, Qt::white).size());
        return count;
    };
    // A pixel is 432 s here, so -1 would round to pixel 0; the text has to be held back by its
    // time, not by its pixel.
    text->SetText("12:00:00", -1);
    day.Draw(image);
    EXPECT_EQ(inked(), 0) << "one second before the window";
    text->SetText("12:00:00", 43200);
    day.Draw(image);
    EXPECT_GT(inked(), 0);
    text->Clear();
    // The cleared text is one space, not an empty string.
    EXPECT_EQ(text->Text(), " ");
}

// Segments of a schedule day row, the row and its view: times of columns,
// moving and resizing within the neighbours, drawing, the maximum, the lock.
#include "ScheduleRowTest.h"

#include "UiTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using ZelvioTest::ScheduleRow;

namespace {

// Plays mouse presses, moves and releases on a day row of 576 columns and checks what the segments
// and the scene make of them. ScheduleRow sends the events to the view's viewport, and the results
// are read from the segments' positions and widths, the signals and the modified flag. A column is
// 150 seconds, so 24 columns make an hour. Several tests go on with the same segments from step to
// step, so the order of their steps matters.
QString Text(const QTime& time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

TEST(ScheduleTimeItemTest, ColumnsGiveWholeMinutesAndTheEndOfTheDay)
{
    ScheduleRow row;
    ASSERT_EQ(row.view.mapToScene(QPoint(100, 7)), QPointF(100, 7)) << "view pixels are the row's columns";
    ScheduleTimeItem item(&row.scene);
    // A column's time is its number times 150 seconds, cut to whole minutes. Column 1 gives
    // 00:02:30 and so 00:02, column 575 gives 23:57:30 and so 23:57. Column 576 would be 24:00,
    // which becomes 23:59:59.
    const struct {
        int column;
        const char* time;
    } columns[] = {{0, "00:00:00"}, {1, "00:02:00"}, {2, "00:05:00"}, {575, "23:57:00"}, {576, "23:59:59"}};
    for (const auto& c : columns)
        EXPECT_EQ(Text(item.PosToTime(c.column)), c.time) << c.column;

    const struct {
        int x;
        int width;
        const char* start;
        const char* end;
    } spans[] = {{240, 60, "10:00:00", "12:30:00"}, {0, 576, "00:00:00", "23:59:59"}};
    // Column 240 is 36000 seconds, or 10:00, and the end at column 300 is 45000 seconds, or 12:30.
    for (const auto& s : spans) {
        ScheduleTimeItem* segment = row.Add(s.x, s.width);
        ASSERT_NE(segment, nullptr);
        QTime start, end;
        segment->GetGeometry(start, end);
        EXPECT_EQ(Text(start), s.start);
        EXPECT_EQ(Text(end), s.end);
        // Deletes the segment, so the next span finds an empty row; the pointer must not be used
        // after this.
        row.scene.clear();
    }
}

// Moves and edge drags by the mouse stop at the neighbours, inside the row,
// and at a width of one pixel.
TEST(ScheduleTimeItemTest, MovesAndResizesStopAtNeighboursEndsAndOnePixel)
{
    ScheduleRow row;
    ScheduleTimeItem* left = row.Add(100, 20);
    ScheduleTimeItem* middle = row.Add(200, 30);
    ScheduleTimeItem* right = row.Add(300, 10);
    ASSERT_TRUE(left && middle && right);

    // Columns to press and release at, then the position and width expected afterwards.
    struct Step {
        const char* name;
        ScheduleTimeItem* item;
        int from;
        int to;
        int x;
        int width;
    };
    // Each step starts from where the one before left the segments. The middle one stops at 120
    // because the left one ends there, then at 270 because 270 + 30 is the right one's start. Once
    // the right one sits at 566, the right edge can grow to a width of 566 - 270 = 296. The left
    // edge then stops at 565, one pixel short, and at last at 20, the end of the left one, which
    // gives 566 - 20 = 546.
    const Step steps[] = {
        {"move left onto the previous", middle, 215, 0, 120, 30},
        {"move right onto the next", middle, 135, 575, 270, 30},
        {"move the first out of the row", left, 110, -300, 0, 20},
        {"move the last out of the row", right, 305, 900, 566, 10},
        {"the right edge past the left", middle, 299, 100, 270, 1},
        {"the right edge onto the next", middle, 271, 575, 270, 296},
        {"the left edge past the right", middle, 271, 575, 565, 1},
        {"the left edge onto the previous", middle, 565, 0, 20, 546},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        row.Drag(s.from, s.to);
        EXPECT_EQ(ScheduleRow::X(s.item), s.x);
        EXPECT_EQ(s.item->GetWidth(), s.width);
    }
    // The neighbours did not move.
    EXPECT_EQ(ScheduleRow::X(left), 0);
    EXPECT_EQ(ScheduleRow::X(right), 566);
}

// A press one pixel inside an end grips that edge; a press in the middle
// moves. A one-pixel segment at either end of the row has only its inner grip.
TEST(ScheduleTimeItemTest, GripsOfWideAndOnePixelSegments)
{
    ScheduleRow row;
    ScheduleTimeItem* wide = row.Add(100, 10);
    ScheduleTimeItem* last = row.Add(575, 1);
    ScheduleTimeItem* first = row.Add(0, 1);
    ScheduleTimeItem* inner = row.Add(300, 1);
    ASSERT_TRUE(wide && last && first && inner);

    // The positions are in the segment's own coordinates, from 0 at its left end. The side is -1
    // for the left edge, 1 for the right and 0 for neither.
    const struct {
        const char* name;
        ScheduleTimeItem* item;
        double x;
        Qt::CursorShape cursor;
        int side;
    } cases[] = {
        {"one pixel inside the left end", wide, 1, Qt::SizeHorCursor, -1},
        {"one pixel inside the right end", wide, 9, Qt::SizeHorCursor, 1},
        {"the middle", wide, 5, Qt::OpenHandCursor, 0},
        {"a pixel at 575", last, 0.5, Qt::SizeHorCursor, -1},
        {"a pixel at 575, its right side", last, 1, Qt::SizeHorCursor, -1},
        {"a pixel at 0", first, 0.5, Qt::SizeHorCursor, 1},
        {"a pixel at 0, its left side", first, 0, Qt::SizeHorCursor, 1},
        {"a pixel inside the row", inner, 0.5, Qt::SizeHorCursor, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item->GetMouseType(QPointF(c.x, 7)), c.cursor);
        // The side is read after GetMouseType has looked at the same point, and only where a
        // resize cursor is expected. A one-pixel segment inside the row has that cursor with side
        // 0, so the position alone picks no edge.
        if (c.cursor == Qt::SizeHorCursor) {
            EXPECT_EQ(c.item->GetResizeSide(), c.side);
        }
    }

    // Dragging from one pixel inside the left end moves the left edge only;
    // from the middle the whole segment.
    row.Drag(101, 96);
    EXPECT_EQ(ScheduleRow::X(wide), 95);
    EXPECT_EQ(wide->GetWidth(), 15);
    // Column 102 is now seven pixels inside a segment that starts at 95, so the press moves it by
    // ten and the width stays.
    row.Drag(102, 112);
    EXPECT_EQ(ScheduleRow::X(wide), 105);
    EXPECT_EQ(wide->GetWidth(), 15);
    // The pixel at 575 grows only to the left; the one at 0 only to the right.
    row.Drag(575, 570);
    EXPECT_EQ(ScheduleRow::X(last), 570);
    EXPECT_EQ(last->GetWidth(), 6);
    // The right edge follows the mouse by four columns, from a width of 1 to 5.
    row.Drag(0, 4);
    EXPECT_EQ(ScheduleRow::X(first), 0);
    EXPECT_EQ(first->GetWidth(), 5);
}

TEST(ScheduleTimeItemTest, OnlyChangesOfWholePixelsAreReported)
{
    ScheduleRow row;
    ScheduleTimeItem* segment = row.Add(240, 60);
    QSignalSpy changes(segment, &ScheduleTimeItem::TimeItemChange);
    QSignalSpy modified(segment, &ScheduleTimeItem::TimeItemModify);
    row.Press(270);
    ASSERT_EQ(changes.count(), 1) << "a press reports the times";
    EXPECT_EQ(changes[0][0].toTime(), QTime(10, 0));
    EXPECT_EQ(changes[0][1].toTime(), QTime(12, 30));
    // A move to the column of the press changes nothing and must stay silent.
    row.Move(270);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(modified.count(), 0);
    // Four columns are ten minutes, so the start goes from 10:00 to 10:10. The release at the same
    // place adds no further report.
    row.Move(274);
    row.Release(274);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(changes[1][0].toTime(), QTime(10, 10));
    EXPECT_TRUE(row.scene.HasModify());
}

TEST(ScheduleTimeItemTest, WithEditingOffAPressStillSelectsAndReports)
{
    ScheduleRow row;
    ScheduleTimeItem* segment = row.Add(240, 60);
    row.scene.SetEnableEdit(false);
    EXPECT_EQ(segment->GetMouseType(QPointF(1, 7)), Qt::ArrowCursor);
    // Spied on the scene this time, which passes the segment's report on.
    QSignalSpy changes(&row.scene, &ScheduleDayScene::TimeItemChange);
    // Column 241 is the grip of the left edge, so with editing on this drag would resize the
    // segment. Here only the press is reported.
    row.Drag(241, 300);
    EXPECT_TRUE(segment->isSelected());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(ScheduleRow::X(segment), 240);
    EXPECT_EQ(segment->GetWidth(), 60);
    EXPECT_FALSE(row.scene.HasModify());
}

TEST(ScheduleDaySceneTest, DrawingStartsAtThePressAndStopsAtNeighboursAndEnds)
{
    ScheduleRow row;
    QSignalSpy saveEnabled(&row.scene, &ScheduleDayScene::SetSaveBtnEnable);
    row.Press(100);
    row.Release(100);
    EXPECT_TRUE(row.scene.TimeItems().isEmpty()) << "a click draws nothing";
    EXPECT_FALSE(row.scene.HasModify());
    EXPECT_EQ(saveEnabled.count(), 0);

    ScheduleTimeItem* neighbour = row.Add(300, 20);
    // The drawn segments stay in the row, so the columns are chosen not to overlap. With the
    // neighbour at 300 to 320, a drawing from 200 stops at 300 and one from 340 to the left stops
    // at 320. One from 500 is cut at 576, which leaves 76.
    const struct {
        const char* name;
        int from;
        int to;
        int x;
        int width;
    } draws[] = {
        {"to the right", 100, 150, 100, 50},
        {"to the left", 90, 60, 60, 30},
        {"onto the next", 200, 400, 200, 100},
        {"onto the previous", 340, 310, 320, 20},
        {"past the right end", 500, 900, 500, 76},
        {"past the left end", 40, -80, 0, 40},
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(d.name);
        row.scene.clearSelection();
        row.Drag(d.from, d.to);
        // A new segment goes to the end of the list. If the first drag drew nothing, the neighbour
        // would still be last.
        ScheduleTimeItem* drawn = row.scene.TimeItems().last();
        ASSERT_NE(drawn, neighbour);
        EXPECT_EQ(ScheduleRow::X(drawn), d.x);
        EXPECT_EQ(drawn->GetWidth(), d.width);
    }
    EXPECT_TRUE(row.scene.HasModify());
    EXPECT_EQ(saveEnabled.count(), 1) << "the change of the flag is reported once";
}

TEST(ScheduleDaySceneTest, TheMaximumStopsDrawingAndTakesOnlyZeroToEight)
{
    ScheduleRow row;
    EXPECT_EQ(row.scene.GetMaxItemNum(), 8);
    // A number outside the range is ignored and the old maximum stays; it is not cut to the
    // nearest limit.
    for (int n : {9, -1})
        row.scene.SetMaxItemNum(n);
    EXPECT_EQ(row.scene.GetMaxItemNum(), 8);
    row.scene.SetMaxItemNum(0);
    EXPECT_EQ(row.scene.GetMaxItemNum(), 0);
    row.scene.SetMaxItemNum(4);
    // Four segments at 0, 50, 100 and 150 use up the maximum.
    for (int i = 0; i < 4; ++i)
        row.Add(i * 50, 10);
    row.scene.clearSelection();
    // Columns 400 to 450 are empty, so only the maximum can stop this drawing.
    row.Drag(400, 450);
    EXPECT_EQ(row.scene.TimeItems().size(), 4);
    EXPECT_FALSE(row.scene.HasModify());
}

TEST(ScheduleDaySceneTest, TimesMapToColumnsAndShortSegmentsAreDropped)
{
    ScheduleDayScene scene(0, 0, 576, 14);
    // The last minute counts as the end of the day. By the plain division 1439 minutes would fall
    // in column 575, and a segment up to 23:59 would leave a gap at the right.
    EXPECT_EQ(scene.TimeToPos(QTime(23, 59)), 576);
    EXPECT_EQ(scene.TimeToPos(QTime(12, 0)), 288);
    // Columns are rounded down: 10:01:59 lies at about 240.8 and still gives 240.
    EXPECT_EQ(scene.TimeToPos(QTime(10, 1, 59)), 240);
    // Both ends fall on column 240, so the width would be 0 and no segment is made. With a stop of
    // 10:03 the end falls on 241, which is just enough.
    scene.AddTimeItem(QTime(10, 0), QTime(10, 1), ScheduleTimeItem::Event);
    EXPECT_TRUE(scene.TimeItems().isEmpty());
    scene.AddTimeItem(QTime(10, 0), QTime(10, 3), ScheduleTimeItem::Event);
    ASSERT_EQ(scene.TimeItems().size(), 1);
    EXPECT_EQ(scene.TimeItems()[0]->GetWidth(), 1);
    EXPECT_EQ(scene.TimeItems()[0]->GetItemType(), ScheduleTimeItem::Event);
    // Segments placed by code do not count as a change by the user.
    EXPECT_FALSE(scene.HasModify());
}

TEST(ScheduleDaySceneTest, ALockedViewPassesNoMovesButAClickSelects)
{
    ScheduleRow row;
    ScheduleTimeItem* segment = row.Add(240, 60);
    row.view.m_bLocked = true;
    row.Drag(100, 200);
    EXPECT_EQ(row.scene.TimeItems().size(), 1) << "no drawing";
    EXPECT_NE(row.view.cursor().shape(), Qt::BitmapCursor) << "no drawing cursor";
    // Starts inside the segment, which covers 240 to 300; the press gets through, the move does
    // not.
    row.Drag(250, 350);
    EXPECT_TRUE(segment->isSelected());
    EXPECT_EQ(ScheduleRow::X(segment), 240) << "no dragging";
    EXPECT_FALSE(row.scene.HasModify());

    row.view.m_bLocked = false;
    row.scene.clearSelection();
    row.Move(100);
    EXPECT_EQ(row.view.cursor().shape(), Qt::BitmapCursor) << "the drawing cursor over empty space";
}

// Only the selected day loses its selected segments; a change of the
// selected flag is announced while the old value still holds.
TEST(ScheduleDaySceneTest, DeletingAndSelectingTheDay)
{
    ScheduleRow row;
    ScheduleTimeItem* segment = row.Add(240, 60);
    segment->setSelected(true);
    QSignalSpy deleted(&row.scene, &ScheduleDayScene::TimeItemDeleteSelect);
    // The segment is selected but its day is not, so nothing is deleted or reported.
    row.scene.DeleteSelectItem();
    EXPECT_EQ(row.scene.TimeItems().size(), 1);
    EXPECT_EQ(deleted.count(), 0);

    // Starts as true, so the check below passes only if the handler ran and still saw the old
    // value.
    bool seenBefore = true;
    int announced = 0;
    QObject::connect(&row.scene, &ScheduleDayScene::SceneSelectChaned, [&] {
        seenBefore = row.scene.IsSelected();
        ++announced;
    });
    // Setting the value the flag already has announces nothing.
    row.scene.SetSelected(false);
    EXPECT_EQ(announced, 0);
    row.scene.SetSelected(true);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(seenBefore);
    row.scene.DeleteSelectItem();
    EXPECT_TRUE(row.scene.TimeItems().isEmpty());
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_TRUE(row.scene.HasModify());
}

}  // namespace

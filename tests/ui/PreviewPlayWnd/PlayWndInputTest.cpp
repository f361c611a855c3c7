// The pieces of the play window's input that need no window: the mouse-PTZ
// grid and its cursors, the rectangle's zoom region and 3D values, and the
// overlay drawn through a painter as this platform's player hands one.
#include "PreviewPlayWnd/CPtzMouseGrid.h"
#include "PreviewPlayWnd/CRectSelection.h"
#include "Widget/CDrawWithOpenGL.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(PtzMouseGridTest, PointsFallIntoTheirCellWithTheLinesInTheMiddle)
{
    // 300 by 150 at (10, 20): lines at x 110 and 210, y 70 and 120.
    const QRect video(10, 20, 300, 150);
    struct Case {
        QPoint point;
        int command;
    };
    // The cells are 100 by 50. A point on a line belongs to the middle: (110, 70) gives 29, while
    // (109, 69), one pixel up and left, gives 25. Points outside the picture fall to the nearest
    // outer cell, so (-5, 90) counts as left, 23.
    const Case cases[] = {
        {{11, 21}, 25},   {{150, 21}, 21},  {{300, 21}, 26},  {{11, 90}, 23},   {{150, 90}, 29},
        {{300, 90}, 24},  {{11, 160}, 27},  {{150, 160}, 22}, {{300, 160}, 28}, {{110, 70}, 29},
        {{210, 120}, 29}, {{109, 69}, 25},  {{211, 121}, 28}, {{150, 0}, 21},   {{150, 400}, 22},
        {{-5, 90}, 23},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPtzMouseGrid::Command(video, c.point), c.command) << c.point.x() << "," << c.point.y();
}

TEST(PtzMouseGridTest, AToolBarOverThePictureShrinksTheGridOnlyWhenItCoversIt)
{
    const QRect video(0, 0, 400, 300);
    EXPECT_EQ(CPtzMouseGrid::GridArea(video, false, 40, 300), video);
    // 150 > 150 - 40: the height becomes 300 - 40 - 150 + 150.
    EXPECT_EQ(CPtzMouseGrid::GridArea(video, true, 40, 300).height(), 260);
    // Here half the picture is 50, which is not more than 150 - 20, so the bar does not reach it
    // and the height stays 100.
    EXPECT_EQ(CPtzMouseGrid::GridArea(QRect(0, 100, 400, 100), true, 20, 300).height(), 100);
}

TEST(PtzMouseGridTest, CursorsGoByModeThenCommand)
{
    struct Case {
        int command;
        bool position3D;
        bool zoom;
        const char* image;
        QPoint hotSpot;
    };
    // The 3D mode wins over zoom and zoom wins over the command, as the first three rows show with
    // the same command 22. A hot spot of (-1, -1) is Qt's way to ask for the centre of the image.
    // Command 0 still gets a cursor, and -1 gets none.
    const Case cases[] = {
        {22, true, true, "3DPosition.png", {14, 14}}, {22, false, true, "EZoom.png", {11, 11}},
        {22, false, false, "Ptz_Down.png", {-1, -1}}, {23, false, false, "Ptz_Left.png", {-1, -1}},
        {24, false, false, "Ptz_Right.png", {-1, -1}}, {25, false, false, "Ptz_UpLeft.png", {-1, -1}},
        {26, false, false, "Ptz_UpRight.png", {-1, -1}}, {27, false, false, "Ptz_DownLeft.png", {-1, -1}},
        {0, false, false, "Ptz_UpLeft.png", {-1, -1}},  {-1, false, false, "", {-1, -1}},
    };
    for (const Case& c : cases) {
        const CPtzMouseGrid::Shape shape = CPtzMouseGrid::CursorShape(c.command, c.position3D, c.zoom);
        const QString expected = *c.image ? QStringLiteral(":/images/cursor/") + c.image : QString();
        EXPECT_EQ(shape.image, expected) << c.command;
        EXPECT_EQ(shape.hotSpot, c.hotSpot) << c.command;
    }
}

TEST(RectSelectionTest, ZoomRegionsAndPointFramesAreClampedAndNeedASurface)
{
    float region[4] = {};
    // An equal x is enough to count as a click, even though y runs from 10 to 90.
    ASSERT_TRUE(CRectSelection::ZoomRegion(QPoint(50, 10), QPoint(50, 90), 200, 100, region));
    EXPECT_EQ(std::vector<float>(region, region + 4), (std::vector<float>{1, 1, 0, 0})) << "a click";
    ASSERT_TRUE(CRectSelection::ZoomRegion(QPoint(150, 75), QPoint(50, 25), 200, 100, region));
    EXPECT_EQ(std::vector<float>(region, region + 4), (std::vector<float>{0.75f, 0.75f, 0.25f, 0.25f}))
        << "kept as dragged, not ordered";
    // Each corner is limited to the surface before it is divided: -20 becomes 0, 10/100 gives 0.1,
    // and 260 and 130 both end at 1.
    ASSERT_TRUE(CRectSelection::ZoomRegion(QPoint(-20, 10), QPoint(260, 130), 200, 100, region));
    EXPECT_EQ(std::vector<float>(region, region + 4), (std::vector<float>{0, 0.1f, 1, 1}));

    CORLINK_POINT_FRAME frame{};
    // Set to a value other than zero to show that PointFrame clears the counter itself.
    frame.counter = 9;
    // The second point lies outside on both axes and is held to the ends of the range: 900 gives
    // 255 and -40 gives 0.
    ASSERT_TRUE(CRectSelection::PointFrame(QPoint(51, 26), QPoint(900, -40), 200, 100, frame));
    EXPECT_EQ(frame.xTop, 63);
    EXPECT_EQ(frame.yTop, 63);
    EXPECT_EQ(frame.xBottom, 255);
    EXPECT_EQ(frame.yBottom, 0);
    EXPECT_EQ(frame.counter, 0);

    // One empty side is enough for a refusal, since the positions are divided by both width and
    // height.
    for (const QSize size : {QSize(0, 100), QSize(200, 0)}) {
        EXPECT_FALSE(CRectSelection::ZoomRegion(QPoint(1, 1), QPoint(5, 5), size.width(), size.height(), region));
        EXPECT_FALSE(CRectSelection::PointFrame(QPoint(1, 1), QPoint(5, 5), size.width(), size.height(), frame));
    }
}

TEST(RectSelectionTest, TheOverlayLandsOnThePaintersPictureAtItsScale)
{
    // The surface is 100 by 50; the player's picture twice that.
    CRectSelection rect;
    rect.SetSurfaceSize(QSize(100, 50));
    rect.Press(QPoint(10, 10));
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        // The inner block ends the painter before the picture is compared; an image should not be
        // read while a painter is still active on it.
        QPainter painter(&picture);
        rect.Draw(&painter);
    }
    EXPECT_EQ(picture, [] {
        QImage black(200, 100, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }()) << "nothing while the points are equal";

    rect.Move(QPoint(60, 40));
    {
        QPainter painter(&picture);
        rect.Draw(&painter);
    }
    // The rectangle from (10, 10) to (60, 40) is doubled to (20, 20) to (120, 80), so each point
    // checked lies halfway along one edge. Left and top share one colour, bottom and right
    // another.
    EXPECT_EQ(picture.pixelColor(20, 50), QColor(172, 168, 168)) << "left";
    EXPECT_EQ(picture.pixelColor(70, 20), QColor(172, 168, 168)) << "top";
    EXPECT_EQ(picture.pixelColor(70, 80), QColor(169, 172, 172)) << "bottom";
    EXPECT_EQ(picture.pixelColor(120, 50), QColor(169, 172, 172)) << "right";
    // The middle stays black: only the outline is drawn, without a filling.
    EXPECT_EQ(picture.pixelColor(70, 50), QColor(Qt::black));

    // No surface size yet, no painter: nothing, and no fault.
    CRectSelection unsized;
    unsized.Press(QPoint(1, 1));
    unsized.Move(QPoint(5, 5));
    unsized.Draw(nullptr);
    CDrawWithOpenGL draw(nullptr);
    // A drawer made without a painter must accept the call and do nothing.
    draw.DrawLine(QPoint(0, 0), QPoint(5, 5), 10, 10);
}

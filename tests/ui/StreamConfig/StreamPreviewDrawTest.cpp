// The shapes over the configuration preview: the motion grid's cells, the
// tampering area and the privacy zones edited with the mouse, their cursors,
// and the pixels they leave on a painted frame.
#include "UiTestSupport.h"

#include "StreamConfig/CMotionAreaHandler.h"
#include "StreamConfig/CStreamPreviewWnd.h"
#include "Widget/CTextFrame.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

using namespace ZelvioTest;

namespace {

// Drives the shape editing of the stream preview with synthetic mouse input and reads back areas,
// cursors and painted pixels. The fixture shows a real window; Mode picks the shapes and permits
// editing, Drag chains press, move and release on that window, and Painted draws the current
// shapes over a black image. The motion grid test works on the grid handler alone, without a
// window. Cell numbers run row by row with 22 columns, so row 3, column 5 is entry 71.
int Cell(int row, int column)
{
    return row * 22 + column;
}

// Gives the centre of a 16-pixel cell. The row comes first in the arguments, but it ends up in y:
// In(2, 3) is x 56, y 40.
QPoint In(int row, int column)
{
    return QPoint(column * 16 + 8, row * 16 + 8);
}

// Both corners belong to the rectangle, so its width is right minus left plus one: Coords(32, 16,
// 96, 80) is 65 wide.
QRect Coords(int left, int top, int right, int bottom)
{
    QRect area;
    area.setCoords(left, top, right, bottom);
    return area;
}

class StreamPreviewDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<CStreamPreviewWnd>(nullptr);
        m_window->show();
        QCoreApplication::processEvents();
    }
    void Mode(CStreamPreviewWnd::DrawModeType mode)
    {
        m_window->SetRegisterDrawFun(mode);
        m_window->SetEditAllowed(true);
    }
    void Press(QPoint at) { QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, at); }
    // The event is built by hand so that it reports the left button as held, and sendEvent
    // delivers it before returning, so a check on the next line sees its effect. The hover checks
    // use it too, without a press before it.
    void Move(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, m_window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &move);
    }
    void Release(QPoint at) { QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, at); }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        Move(to);
        Release(to);
    }
    QImage Painted()
    {
        QImage frame(352, m_window->ReferenceHeight(), QImage::Format_RGB32);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        m_window->DrawRectWithOpenGL(&painter);
        // The painter has to finish before the image it paints on is handed back.
        painter.end();
        return frame;
    }
    std::unique_ptr<CStreamPreviewWnd> m_window;
};

}  // namespace

TEST(MotionAreaHandler, ClicksAndDragsSwitchBlocksOfCellsInsideTheGrid)
{
    CMotionAreaHandler grid;
    // Built from two inclusive corners, the rectangle is 352 by 288, which 18 rows and 22 columns
    // divide into cells of 16 by 16.
    grid.SetGridInfo(QRect(QPoint(0, 0), QPoint(351, 287)), 18, 22);
    QVector<bool> cells;
    auto click = [&](QPoint at) {
        grid.DragBegin(at);
        grid.DragEnd(at);
    };
    click(In(4, 4));
    grid.GetCellInfo(cells);
    EXPECT_TRUE(cells[Cell(4, 4)]);
    click(In(4, 4));
    grid.GetCellInfo(cells);
    EXPECT_FALSE(cells[Cell(4, 4)]);

    // From an active cell the whole block goes off, whatever it held.
    grid.SetAllCellEnable(true);
    grid.DragBegin(In(2, 3));
    // The drag runs down and to the left, so the block's corners must be put in order: rows 2 to 5
    // and columns 1 to 3, twelve cells.
    grid.DragMove(In(5, 1));
    grid.DragEnd(In(5, 1));
    grid.GetCellInfo(cells);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 22; ++column)
            EXPECT_EQ(cells[Cell(row, column)], !(row >= 2 && row <= 5 && column >= 1 && column <= 3))
                << row << "," << column;
    }

    // A drag leaving the picture ends at the border cell.
    grid.SetAllCellEnable(false);
    grid.DragBegin(In(16, 20));
    grid.DragEnd(QPoint(900, 900));
    grid.GetCellInfo(cells);
    EXPECT_TRUE(cells[Cell(17, 21)] && cells[Cell(16, 20)]);
    // The start cell was off, so the block goes on: rows 16 and 17 by columns 20 and 21. No
    // DragMove came in between, so DragEnd alone has to take the last position.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), true), 4);

    // A press outside every cell starts nothing.
    grid.DragBegin(QPoint(-5, 10));
    EXPECT_FALSE(grid.IsDragging());

    grid.SetGridInfo(QRect(QPoint(0, 0), QPoint(351, 239)), 15, 22);
    grid.GetCellInfo(cells);
    EXPECT_EQ(cells.size(), 15 * 22);
    // A new grid size starts empty: the four cells switched on above must not carry over.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), true), 0);
    // With 15 rows the picture ends at y 239, so y 240 is the first line outside and has no cell.
    EXPECT_EQ(grid.GetCellPosition(QPoint(100, 240)), -1);
    EXPECT_EQ(grid.CellRect(Cell(14, 21)), QRect(336, 224, 16, 16));
}

TEST_F(StreamPreviewDrawTest, TheTamperingAreaSnapsToSixteenStaysOneAndKeepsItsSizeAtTheBorder)
{
    Mode(CStreamPreviewWnd::DrawTamper);
    Drag(QPoint(37, 21), QPoint(110, 90));
    // Corners are rounded down to multiples of 16: 37 to 32, 21 to 16, 110 to 96 and 90 to 80.
    EXPECT_EQ(m_window->Area(0), Coords(32, 16, 96, 80));
    EXPECT_EQ(m_window->SelectedArea(), 0);

    // A second area is refused.
    Drag(QPoint(200, 150), QPoint(300, 250));
    EXPECT_EQ(m_window->GetValidRectCount(), 1);

    // Moved past the border: it stops there with its size, on the lattice.
    Press(QPoint(50, 40));
    EXPECT_EQ(m_window->cursor().shape(), Qt::ClosedHandCursor);
    Move(QPoint(500, 40));
    Release(QPoint(500, 40));
    const QRect moved = m_window->Area(0);
    // 96 - 32 + 1. With that width and a left edge on a multiple of 16, the area can start at 288
    // at most, since 288 + 64 is 352.
    EXPECT_EQ(moved.width(), 65);
    EXPECT_EQ(moved.left() % 16, 0);
    EXPECT_LE(moved.right(), 352);
    EXPECT_EQ(m_window->cursor().shape(), Qt::OpenHandCursor);

    // Deleted, a new one may be drawn.
    m_window->SetArea(0, Coords(0, 0, 0, 0));
    Drag(QPoint(200, 150), QPoint(300, 250));
    EXPECT_EQ(m_window->Area(0), Coords(192, 144, 288, 240));
}

TEST_F(StreamPreviewDrawTest, PrivacyZonesStopAtFourAndAResizedZoneIsStoredNormalised)
{
    Mode(CStreamPreviewWnd::DrawPrivacy);
    for (int zone = 0; zone < 5; ++zone)
        Drag(QPoint(10 + zone * 60, 10), QPoint(50 + zone * 60, 60));
    // The fifth drag, from x 250 to 290, finds four zones and adds none. Privacy zones are not
    // rounded, so zone 3 keeps 190 and 230 as drawn.
    EXPECT_EQ(m_window->GetValidRectCount(), 4);
    EXPECT_EQ(m_window->Area(3), Coords(190, 10, 230, 60));

    // Select zone 0 and drag its left handle past its right edge.
    Press(QPoint(30, 30));
    Release(QPoint(30, 30));
    Move(QPoint(8, 35));
    EXPECT_EQ(m_window->cursor().shape(), Qt::SizeHorCursor);
    Press(QPoint(8, 35));
    Move(QPoint(80, 35));
    Release(QPoint(80, 35));
    // The handle moves 72 pixels, taking the left edge from 10 to 82, past the right edge at 50.
    // The edges are swapped before storing. The result overlaps zone 1, which starts at 70, and is
    // accepted.
    EXPECT_EQ(m_window->Area(0), Coords(50, 10, 82, 60));
    EXPECT_EQ(m_window->GetValidRectCount(), 4);

    // Cursors: 1 to 4 pixels outside the left edge, halfway up; inside.
    struct Case {
        QPoint at;
        Qt::CursorShape cursor;
    };
    // Zone 0 now spans x 50 to 82 and y 10 to 60. At x 45 the pointer is five pixels out and
    // misses the handle; (83, 61) is one pixel past the bottom right corner.
    for (const Case& c : { Case { QPoint(49, 35), Qt::SizeHorCursor }, Case { QPoint(46, 35), Qt::SizeHorCursor },
                           Case { QPoint(45, 35), Qt::ArrowCursor }, Case { QPoint(83, 61), Qt::SizeFDiagCursor },
                           Case { QPoint(65, 20), Qt::OpenHandCursor } }) {
        Move(c.at);
        EXPECT_EQ(m_window->cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
    }

    // Editing not allowed: only the arrow.
    m_window->SetEditAllowed(false);
    Drag(QPoint(300, 200), QPoint(340, 240));
    EXPECT_EQ(m_window->GetValidRectCount(), 4);
    EXPECT_EQ(m_window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(StreamPreviewDrawTest, ThePaintedFrameCarriesGridLinesHandlesAndGreyZones)
{
    Mode(CStreamPreviewWnd::DrawTamper);
    m_window->SetArea(0, Coords(64, 64, 160, 128));
    QImage frame = Painted();
    const QColor red(255, 0, 0);
    for (int x : { 64, 80, 96, 112, 128, 144 })
        EXPECT_EQ(frame.pixelColor(x, 100), red) << x;
    // Column 72 lies between two grid lines and row 100 between those at 96 and 112, so the frame
    // shows through.
    EXPECT_NE(frame.pixelColor(72, 100), red);
    EXPECT_NE(frame.pixelColor(100, 30), QColor(0, 0, 255));

    // Selected: eight blue handles just outside it.
    m_window->SetSelectedArea(0);
    frame = Painted();
    const QColor blue(0, 0, 255);
    // The handles sit two pixels outside the area: x 62, 112 and 162, y 62, 96 and 130.
    for (QPoint handle : { QPoint(62, 62), QPoint(62, 130), QPoint(162, 62), QPoint(162, 130), QPoint(62, 96),
                           QPoint(112, 62), QPoint(162, 96), QPoint(112, 130) })
        EXPECT_EQ(frame.pixelColor(handle), blue) << handle.x() << "," << handle.y();

    Mode(CStreamPreviewWnd::DrawPrivacy);
    m_window->ClearAreas();
    m_window->SetArea(1, Coords(200, 200, 260, 250));
    frame = Painted();
    EXPECT_EQ(frame.pixelColor(230, 225), QColor(130, 130, 130));
    // This pixel lay inside the tampering area painted before, so a shape left over from that mode
    // would show here.
    EXPECT_EQ(frame.pixelColor(100, 100), QColor(Qt::black));

    Mode(CStreamPreviewWnd::DrawMotion);
    QVector<bool> cells(18 * 22, false);
    cells[Cell(3, 5)] = true;
    m_window->SetMotionCellInfo(cells);
    frame = Painted();
    EXPECT_EQ(frame.pixelColor(80, 48), red);
    // The cell covers x 80 to 95 and y 48 to 63. Its outline is red, but its centre stays
    // unpainted.
    EXPECT_EQ(frame.pixelColor(88, 56), QColor(Qt::black));
}

// The OSD boxes are windows of their own: these run on the X screen only.
TEST_F(StreamPreviewDrawTest, OSDBoxesShowTheirTextsFollowTheClockAndKeepWhereTheyWereDropped)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "the boxes are windows of their own";
    m_window->SetOSDText(8, QByteArrayLiteral("Lobby door"));
    m_window->SetRectDisplay(8, true);
    m_window->SetOSDPosition(8, QPoint(20, 30));
    m_window->SetOSDText(9, QByteArrayLiteral("x"));
    m_window->SetRectDisplay(9, true);
    m_window->SetRegisterDrawFun(CStreamPreviewWnd::DrawOSD);
    QCoreApplication::processEvents();
    CTextFrame* name = m_window->OSDFrame(8);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    // As windows of their own the boxes are placed in screen coordinates, while SetOSDPosition
    // takes preview coordinates.
    EXPECT_EQ(name->pos(), m_window->mapToGlobal(QPoint(20, 30)));
    EXPECT_FALSE(m_window->OSDFrame(0)->isVisible());

    // Each drawn picture writes the local time into the time box.
    Painted();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(m_window->OSDText(9))
                    .hasMatch())
        << m_window->OSDText(9).toStdString();
    // The label follows the stored text later, through the event loop, so both are read again on
    // each try.
    ASSERT_TRUE(WaitForUi([&] { return m_window->OSDFrame(9)->TextLabel()->text() == m_window->OSDText(9); }));

    // Pressed, the boxes freeze; dropped, the box keeps its new corner.
    emit name->SignalMousePressed();
    EXPECT_EQ(m_window->cursor().shape(), Qt::ClosedHandCursor);
    emit name->SignalMouseRelease(8, m_window->mapToGlobal(QPoint(100, 120)));
    EXPECT_EQ(m_window->OSDPosition(8), QPoint(100, 120));
    emit name->SignalMouseRelease(12, m_window->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(m_window->OSDPosition(8), QPoint(100, 120));

    // Another mode hides them.
    m_window->SetRegisterDrawFun(CStreamPreviewWnd::DrawPrivacy);
    // The box is hidden, not destroyed, so the pointer taken above still holds.
    EXPECT_FALSE(name->isVisible());
}

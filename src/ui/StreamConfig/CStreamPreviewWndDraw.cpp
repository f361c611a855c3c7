// The shapes over the configuration preview: drawing them in the player's
// callback and editing them with the mouse.
#include "CStreamPreviewWnd.h"

#include "Widget/CDrawWithOpenGL.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

// Puts the edges in ascending order without changing their values: left 100 and right 40 become 40
// and 100.
QRect Normalised(const QRect& area)
{
    QRect normal;
    normal.setCoords(std::min(area.left(), area.right()), std::min(area.top(), area.bottom()),
                     std::max(area.left(), area.right()), std::max(area.top(), area.bottom()));
    return normal;
}

// Stricter than Qt's own idea of an empty rectangle: equal corners, one pixel to Qt, count as no
// area here. An area held the wrong way round fails as well, so callers that accept one normalise
// it first.
bool IsValidArea(const QRect& area)
{
    return area.left() < area.right() && area.top() < area.bottom();
}

// Edges contain their points, whichever way round the area is held.
bool Contains(const QRect& area, const QPoint& point)
{
    const QRect normal = Normalised(area);
    return point.x() >= normal.left() && point.x() <= normal.right() && point.y() >= normal.top()
        && point.y() <= normal.bottom();
}

// Integer division drops the remainder: 47 becomes 32, while 352, 288 and 240 are multiples of 16
// and stay.
int SnapDown(int value)
{
    return value / 16 * 16;
}

// Each edge snaps by itself, so the size may change: 10 to 30 becomes 0 to 16, and 3 to 14
// collapses to 0 to 0, which is no longer a valid area.
QRect Snapped(const QRect& area)
{
    QRect snapped;
    snapped.setCoords(SnapDown(area.left()), SnapDown(area.top()), SnapDown(area.right()), SnapDown(area.bottom()));
    return snapped;
}

}  // namespace

// ---- the area list

QRect CStreamPreviewWnd::Area(int index) const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    // An index out of range gives a null rectangle, which isn't valid either; ReadyForZoom relies
    // on this when it asks for area -1.
    return index >= 0 && index < kAreaCount ? m_shapes.areas[size_t(index)] : QRect();
}

void CStreamPreviewWnd::SetArea(int index, const QRect& area)
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    if (index >= 0 && index < kAreaCount)
        m_shapes.areas[size_t(index)] = area;
}

void CStreamPreviewWnd::ClearAreas()
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    // Equal corners mark a free entry for IsValidArea and GetEmptyRect.
    m_shapes.areas.fill(QRect(QPoint(0, 0), QPoint(0, 0)));
    m_shapes.selected = -1;
}

int CStreamPreviewWnd::SelectedArea() const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return m_shapes.selected;
}

void CStreamPreviewWnd::SetSelectedArea(int index)
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    // The index is stored unchecked, -1 for none; Area and the drawing cope with values outside
    // the list.
    m_shapes.selected = index;
}

int CStreamPreviewWnd::GetValidRectCount() const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return int(std::count_if(m_shapes.areas.begin(), m_shapes.areas.end(), IsValidArea));
}

int CStreamPreviewWnd::GetEmptyRect() const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    // Privacy zones may use the first four entries only; the other modes search the whole list. -1
    // means there is no free entry.
    const int last = m_shapes.mode == DrawPrivacy ? kPrivacyZones : kAreaCount;
    for (int index = 0; index < last; ++index) {
        if (!IsValidArea(m_shapes.areas[size_t(index)]))
            return index;
    }
    return -1;
}

int CStreamPreviewWnd::FirstAreaAt(const QPoint& point) const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    for (int index = 0; index < kAreaCount; ++index) {
        const QRect& area = m_shapes.areas[size_t(index)];
        // Normalised first, so an area held the wrong way round can be hit too. Where areas
        // overlap, the lowest index wins.
        if (IsValidArea(Normalised(area)) && Contains(area, point))
            return index;
    }
    return -1;
}

void CStreamPreviewWnd::SetMotionCellInfo(const QVector<bool>& cells)
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    // The grid has no lock of its own in these calls: the draw callback copies its shape under
    // m_drawLock, so each access here takes that lock.
    m_pGrid->SetCellInfo(cells);
}

void CStreamPreviewWnd::GetMotionCellInfo(QVector<bool>& cells) const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    m_pGrid->GetCellInfo(cells);
}

void CStreamPreviewWnd::SetAllMotionCellEnable(bool enable)
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    m_pGrid->SetAllCellEnable(enable);
}

int CStreamPreviewWnd::MotionRows() const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return m_pGrid->Rows();
}

QPoint CStreamPreviewWnd::Clamped(const QPoint& point) const
{
    // The limits are the picture's size, not its last pixel. A right edge of 352 stays 352 when
    // snapped, while 351 would fall back to 336 and lose the last 16 pixels.
    return QPoint(std::clamp(point.x(), 0, kWidth), std::clamp(point.y(), 0, m_iHeight));
}

// ---- drawing, on the player's thread

void CStreamPreviewWnd::DrawRectWithOpenGL(QPainter* painter)
{
    // Drawing works on a copy, so the lock is held just for the copying and the mouse handlers
    // don't wait for the painting.
    Shapes shapes;
    {
        std::lock_guard<std::mutex> lock(m_drawLock);
        shapes = m_shapes;
        // The grid lives in its own handler and m_shapes.grid isn't kept up to date, so its shape
        // is fetched here, when the motion mode needs it.
        if (shapes.mode == DrawMotion)
            shapes.grid = m_pGrid->Shape();
    }
    // The OSD boxes are windows of their own, so nothing is painted; the callback just refreshes
    // the time text, after the lock above is released.
    if (shapes.mode == DrawOSD) {
        WriteTimeBox();
        return;
    }
    CDrawWithOpenGL draw(painter);
    DrawShapes(shapes, draw);
}

void CStreamPreviewWnd::DrawEightRects(CDrawWithOpenGL& draw, const QRect& area, int height)
{
    const int l = area.left();
    const int t = area.top();
    const int r = area.right();
    const int b = area.bottom();
    // Outwards, whichever way round the area is held.
    const int dx = l <= r ? 4 : -4;
    // With left 100 and right 40 the horizontal step is -4: the handles of the left edge reach
    // from 100 to 104 and those of the right edge from 40 down to 36.
    const int dy = t <= b ? 4 : -4;
    const int mx = (l + r) / 2;
    const int my = (t + b) / 2;
    // Top left, bottom left, top right, bottom right, then the middles of left, top, right and
    // bottom. ReadyForZoom numbers its zones the same way; change both together.
    const QRect handles[8] = {
        QRect(QPoint(l - dx, t - dy), QPoint(l, t)),      QRect(QPoint(l - dx, b), QPoint(l, b + dy)),
        QRect(QPoint(r, t - dy), QPoint(r + dx, t)),      QRect(QPoint(r, b), QPoint(r + dx, b + dy)),
        QRect(QPoint(l - dx, my - 2), QPoint(l, my + 2)), QRect(QPoint(mx - 2, t - dy), QPoint(mx + 2, t)),
        QRect(QPoint(r, my - 2), QPoint(r + dx, my + 2)), QRect(QPoint(mx - 2, b), QPoint(mx + 2, b + dy)),
    };
    draw.SetColor(0, 0, 255);
    for (const QRect& handle : handles)
        draw.DrawSolidRect(handle.topLeft(), handle.bottomRight(), kWidth, height);
}

// Works from the copy alone, so it needs no lock; it must not reach for the window's members,
// which the GUI thread may be changing.
void CStreamPreviewWnd::DrawShapes(const Shapes& shapes, CDrawWithOpenGL& draw)
{
    const int h = shapes.height;
    switch (shapes.mode) {
    case DrawMotion:
        CMotionAreaHandler::DrawRectWithOpenGL(shapes.grid, draw, kWidth, h);
        return;
    case DrawTamper:
        for (int index = 0; index < kAreaCount; ++index) {
            const QRect area = Normalised(shapes.areas[size_t(index)]);
            if (!IsValidArea(area))
                continue;
            const int w = area.right() - area.left() + 1;
            const int height = area.bottom() - area.top() + 1;
            int lineWidth = 1;
            if (index == shapes.selected) {
                if (w < 2 || height < 2)
                    continue;
                DrawEightRects(draw, area, h);
                // No colour is set between the handles and this frame, so the frame follows their
                // colour; the red is set afterwards.
                draw.SetLineWidth(1);
                draw.DrawRect(QPoint(area.left() - 2, area.top() - 2), QPoint(area.right() + 1, area.bottom() + 1),
                              kWidth, h);
                lineWidth = 2;
            }
            draw.SetColor(255, 0, 0);
            draw.SetLineWidth(lineWidth);
            // An area from 32 to 64 is 33 wide and gets two upright lines, at 32 and 48; the
            // border drawn last closes it at 64. Below 16 pixels there is just the border.
            if (w >= 16) {
                for (int k = 0; k < w / 16; ++k) {
                    const int x = area.left() + 16 * k;
                    draw.DrawLine(QPoint(x, area.top()), QPoint(x, area.bottom() - 1), kWidth, h);
                }
            }
            if (height >= 16) {
                for (int k = 0; k < height / 16; ++k) {
                    const int y = area.top() + 16 * k;
                    draw.DrawLine(QPoint(area.left(), y), QPoint(area.right() - 1, y), kWidth, h);
                }
            }
            draw.SetLineWidth(1);
            draw.DrawRect(area.topLeft(), area.bottomRight(), kWidth, h);
        }
        return;
    case DrawPrivacy: {
        // Measures the raw edges so that a zone still being dragged backwards is drawn too. The +1
        // makes the two directions differ: 10 to 11 counts 2 and is drawn, 12 to 10 counts 1 and
        // isn't, 13 to 10 counts 2 again.
        auto drawn = [](const QRect& area) {
            return std::abs(area.right() - area.left() + 1) >= 2 && std::abs(area.bottom() - area.top() + 1) >= 2;
        };
        const int selected = shapes.selected;
        if (selected >= 0 && selected < kPrivacyZones && drawn(shapes.areas[size_t(selected)])) {
            const QRect& area = shapes.areas[size_t(selected)];
            DrawEightRects(draw, area, h);
            const QRect normal = Normalised(area);
            draw.SetLineWidth(1);
            draw.DrawRect(QPoint(normal.left() - 1, normal.top() - 1),
                          QPoint(normal.right() + 1, normal.bottom() + 1), kWidth, h);
        }
        // The zones are filled after the selection's frame and handles, so a neighbouring zone
        // that overlaps them covers them.
        draw.SetColor(130, 130, 130);
        for (int index = 0; index < kPrivacyZones; ++index) {
            const QRect& area = shapes.areas[size_t(index)];
            if (drawn(area))
                draw.DrawSolidRect(area.topLeft(), area.bottomRight(), kWidth, h);
        }
        return;
    }
    case DrawNothing:
    case DrawOSD:
        return;
    }
}

// ---- editing, on the GUI thread

bool CStreamPreviewWnd::EditsAreas(DrawModeType mode, const QPoint& point,
                                   void (CMotionAreaHandler::*gridStep)(const QPoint&))
{
    // The common gate of the three mouse handlers, each passing its own grid step. False means the
    // event is finished: editing is off, the grid has taken it, or the mode has no areas to edit.
    if (!m_bEditAllowed || mode == DrawNothing) {
        setCursor(Qt::ArrowCursor);
        return false;
    }
    if (mode == DrawMotion) {
        std::lock_guard<std::mutex> lock(m_drawLock);
        (m_pGrid->*gridStep)(point);
        return false;
    }
    // The OSD boxes are windows of their own; the picture ignores the mouse.
    return mode != DrawOSD;
}

// Prepares a resize while the mouse merely hovers: it records the handle under the pointer and the
// area it belongs to. The press handler checks no handle positions itself; it trusts m_iResizeArea
// as left here.
void CStreamPreviewWnd::ReadyForZoom(const QPoint& point)
{
    const QRect area = Area(SelectedArea());
    // Forgetting the handle matters as much as the cursor: a leftover m_iResizeArea would turn the
    // next press into a resize.
    auto idle = [this] {
        m_iResizeArea = -1;
        m_iHandle = -1;
        setCursor(m_bHover ? Qt::OpenHandCursor : Qt::ArrowCursor);
    };
    if (SelectedArea() < 0) {
        idle();
        return;
    }
    // An area too thin to draw loses its selection, so no invisible handles can be grabbed.
    if (std::abs(area.right() - area.left() + 1) < 2 || std::abs(area.bottom() - area.top() + 1) < 2) {
        setCursor(Qt::ArrowCursor);
        SetSelectedArea(-1);
        return;
    }
    const int l = area.left();
    const int t = area.top();
    const int r = area.right();
    const int b = area.bottom();
    const int mx = (l + r) / 2;
    const int my = (t + b) / 2;
    struct Zone {
        int x0, x1, y0, y1;
        Qt::CursorShape cursor;
    };
    // The position in this table is the handle number that mouseMoveEvent turns into edges. For
    // left 100 and right 200 the pointer must be at 96 to 99 or at 200 to 203. On a tiny area a
    // corner and a middle zone can overlap; the corners come first and win.
    const Zone zones[8] = {
        { l - 4, l - 1, t - 4, t - 1, Qt::SizeFDiagCursor },   { l - 4, l - 1, b, b + 3, Qt::SizeBDiagCursor },
        { r, r + 3, t - 4, t - 1, Qt::SizeBDiagCursor },       { r, r + 3, b, b + 3, Qt::SizeFDiagCursor },
        { l - 4, l - 1, my - 2, my + 1, Qt::SizeHorCursor },   { mx - 2, mx + 1, t - 4, t - 1, Qt::SizeVerCursor },
        { r, r + 3, my - 2, my + 1, Qt::SizeHorCursor },       { mx - 2, mx + 1, b, b + 3, Qt::SizeVerCursor },
    };
    for (int handle = 0; handle < 8; ++handle) {
        const Zone& zone = zones[handle];
        if (point.x() >= zone.x0 && point.x() <= zone.x1 && point.y() >= zone.y0 && point.y() <= zone.y1) {
            setCursor(zone.cursor);
            m_iHandle = handle;
            m_iResizeArea = SelectedArea();
            return;
        }
    }
    idle();
}

void CStreamPreviewWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const DrawModeType mode = DrawMode();
    if (!EditsAreas(mode, point, &CMotionAreaHandler::DragBegin))
        return;
    // Tested before the hit on an area: the right and bottom handles include the edge pixel, which
    // also belongs to the area and would otherwise start a move.
    if (m_iResizeArea >= 0) {
        m_bResizing = true;
        m_lastResize = point;
        return;
    }
    const int hit = FirstAreaAt(point);
    if (hit >= 0) {
        m_iMovingArea = hit;
        SetSelectedArea(hit);
        m_lastMove = point;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    // A press beside the areas drops the selection even when no new area may be started.
    SetSelectedArea(-1);
    const int empty = GetEmptyRect();
    if (empty < 0)
        return;
    // One tampering area, four privacy zones.
    const int valid = GetValidRectCount();
    // With no valid area in the tampering mode the free entry found above is 0, the one that mode
    // uses.
    if ((mode == DrawTamper && valid > 0) || (mode == DrawPrivacy && valid > kPrivacyZones - 1))
        return;
    m_iNewArea = empty;
    m_bDrawing = true;
    m_drawStart = mode == DrawTamper ? QPoint(SnapDown(point.x()), SnapDown(point.y())) : point;
    m_drawEnd = m_drawStart;
    // Equal corners keep the entry invalid until the mouse moves; m_iNewArea remembers it
    // meanwhile. Selecting it lets the handles show during the drag.
    SetArea(empty, QRect(m_drawStart, m_drawStart));
    SetSelectedArea(empty);
}

void CStreamPreviewWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const DrawModeType mode = DrawMode();
    if (!EditsAreas(mode, point, &CMotionAreaHandler::DragMove))
        return;
    // Kept for ReadyForZoom, which picks the open hand or the arrow from it.
    m_bHover = FirstAreaAt(point) >= 0;
    if (m_bDrawing) {
        // Qt keeps sending moves to the pressed widget when the pointer leaves it, so the point
        // may lie outside the picture.
        const QPoint end = Clamped(point);
        m_drawEnd = mode == DrawTamper ? QPoint(SnapDown(end.x()), SnapDown(end.y())) : end;
        QRect area;
        // The corners are stored as dragged and may be the wrong way round; mouseReleaseEvent puts
        // them in order.
        area.setCoords(m_drawStart.x(), m_drawStart.y(), m_drawEnd.x(), m_drawEnd.y());
        SetArea(m_iNewArea, area);
        return;
    }
    if (m_iMovingArea >= 0) {
        const QRect area = Area(m_iMovingArea);
        const int width = area.right() - area.left() + 1;
        const int height = area.bottom() - area.top() + 1;
        // The area keeps its size at the picture's border.
        int left = area.left() + point.x() - m_lastMove.x();
        if (left <= 0)
            left = 0;
        // The right edge may reach 352, as in Clamped: an area 33 wide stops at left 320, and 320
        // + 33 - 1 is 352.
        if (left + width > kWidth + 1)
            left = kWidth + 1 - width;
        int top = area.top() + point.y() - m_lastMove.y();
        if (top <= 0)
            top = 0;
        if (top + height > m_iHeight + 1)
            top = m_iHeight + 1 - height;
        QRect moved;
        moved.setCoords(left, top, left + width - 1, top + height - 1);
        SetArea(m_iMovingArea, moved);
        // Updated even when the border held the area back, so the area follows at once when the
        // pointer turns round.
        m_lastMove = point;
        return;
    }
    // Both are needed: hovering alone already sets m_iResizeArea, and the press sets m_bResizing.
    if (m_iResizeArea >= 0 && m_bResizing) {
        QRect area = Area(m_iResizeArea);
        const int dx = point.x() - m_lastResize.x();
        const int dy = point.y() - m_lastResize.y();
        int l = area.left(), t = area.top(), r = area.right(), b = area.bottom();
        // Handles 0 to 3 are corners and move two edges, 4 to 7 are middles and move one. Handle
        // 3, the bottom right, changes right and bottom.
        const bool movesLeft = m_iHandle == 0 || m_iHandle == 1 || m_iHandle == 4;
        const bool movesRight = m_iHandle == 2 || m_iHandle == 3 || m_iHandle == 6;
        const bool movesTop = m_iHandle == 0 || m_iHandle == 2 || m_iHandle == 5;
        const bool movesBottom = m_iHandle == 1 || m_iHandle == 3 || m_iHandle == 7;
        if (movesLeft)
            l += dx;
        if (movesRight)
            r += dx;
        if (movesTop)
            t += dy;
        if (movesBottom)
            b += dy;
        // Each edge is limited by itself and may cross the opposite one; the area is then held
        // reversed until the release.
        area.setCoords(std::clamp(l, 0, kWidth), std::clamp(t, 0, m_iHeight), std::clamp(r, 0, kWidth),
                       std::clamp(b, 0, m_iHeight));
        SetArea(m_iResizeArea, area);
        m_lastResize = point;
        return;
    }
    // Reached only when no drag is under way, so a running drag can't change its handle.
    ReadyForZoom(point);
}

void CStreamPreviewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const DrawModeType mode = DrawMode();
    if (!EditsAreas(mode, point, &CMotionAreaHandler::DragEnd))
        return;
    if (m_iResizeArea >= 0 && m_bResizing) {
        QRect area = Area(m_iResizeArea);
        if (mode == DrawTamper)
            area = Snapped(area);
        // Stored in order again, since GetValidRectCount and GetEmptyRect treat a reversed area as
        // free.
        SetArea(m_iResizeArea, Normalised(area));
        m_iResizeArea = -1;
        m_bResizing = false;
        m_iHandle = -1;
        return;
    }
    if (m_iMovingArea >= 0) {
        // An area already on the 16-pixel steps keeps its size: 32 to 64 moved by 5 is 37 to 69,
        // and both edges snap back to 32 and 64.
        if (mode == DrawTamper)
            SetArea(m_iMovingArea, Snapped(Area(m_iMovingArea)));
        m_iMovingArea = -1;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    if (!m_bDrawing)
        return;
    QPoint end = Clamped(point);
    if (mode == DrawTamper)
        end = QPoint(SnapDown(end.x()), SnapDown(end.y()));
    QRect drawn;
    // Built from the release point rather than the last move, so the final position counts even if
    // no move event reported it.
    drawn.setCoords(m_drawStart.x(), m_drawStart.y(), end.x(), end.y());
    drawn = Normalised(drawn);
    if (IsValidArea(drawn)) {
        SetArea(m_iNewArea, drawn);
    } else {
        // A plain click, or a tampering drag that ends in the same 16-pixel step in either
        // direction, encloses nothing. The entry is emptied again so that GetEmptyRect can hand it
        // out.
        SetSelectedArea(-1);
        SetArea(m_iNewArea, QRect(QPoint(0, 0), QPoint(0, 0)));
    }
    m_bDrawing = false;
    m_iNewArea = -1;
}

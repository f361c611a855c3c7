/*
 * Keeps a dragged rectangle and turns it into a zoom region, a positioning frame or four drawn
 * edges. Press starts a drag, Move carries its free corner, and Draw reads both along with the
 * surface size. The two conversions are static and work only on the values passed in.
 */
#include "CRectSelection.h"

#include "Widget/CDrawWithOpenGL.h"

#include <QPainter>

#include <algorithm>

void CRectSelection::Press(const QPoint& point)
{
    m_iPressX = point.x();
    m_iPressY = point.y();
    // Without this the rectangle would stretch from the new press to the last drag's end.
    Move(point);
}

void CRectSelection::Move(const QPoint& point)
{
    m_iCurX = point.x();
    m_iCurY = point.y();
}

void CRectSelection::SetSurfaceSize(const QSize& size)
{
    m_iWidth = size.width();
    m_iHeight = size.height();
}

bool CRectSelection::ZoomRegion(const QPoint& press, const QPoint& current, int w, int h, float region[4])
{
    if (w <= 0 || h <= 0)
        return false;
    // Only x is compared, so a straight vertical drag also gives the whole picture.
    if (current.x() == press.x()) {
        region[0] = 1;
        region[1] = 1;
        region[2] = 0;
        region[3] = 0;
        return true;
    }
    auto fraction = [](int c, int size) { return std::clamp(float(c) / float(size), 0.0f, 1.0f); };
    // Corners are not sorted: on a width of 200, dragging from 150 to 50 gives 0.75 and then 0.25.
    region[0] = fraction(press.x(), w);
    region[1] = fraction(press.y(), h);
    region[2] = fraction(current.x(), w);
    region[3] = fraction(current.y(), h);
    return true;
}

bool CRectSelection::PointFrame(const QPoint& press, const QPoint& current, int w, int h, CORLINK_POINT_FRAME& frame)
{
    if (w <= 0 || h <= 0)
        return false;
    // With size 200, 101 gives 127 and 200 gives 253; 0 gives -1, clamped to 0.
    auto scaled = [](int c, int size) { return std::clamp((c - 1) * 255 / size, 0, 255); };
    frame = CORLINK_POINT_FRAME{};
    frame.xTop = scaled(press.x(), w);
    frame.yTop = scaled(press.y(), h);
    frame.xBottom = scaled(current.x(), w);
    frame.yBottom = scaled(current.y(), h);
    frame.counter = 0;
    return true;
}

void CRectSelection::Draw(void* context) const
{
    const QPoint press = PressPoint();
    const QPoint current = CurrentPoint();
    // Loaded once, so the check and all four lines use the same size.
    const int w = m_iWidth.load();
    const int h = m_iHeight.load();
    if (press == current || w <= 0 || h <= 0)
        return;
    CDrawWithOpenGL draw(static_cast<QPainter*>(context));
    draw.SetColor(172, 168, 168);
    draw.DrawLine(press, QPoint(press.x(), current.y()), w, h);
    draw.DrawLine(press, QPoint(current.x(), press.y()), w, h);
    draw.SetColor(169, 172, 172);
    draw.SetLineWidth(2);
    draw.DrawLine(current, QPoint(press.x(), current.y()), w, h);
    draw.DrawLine(current, QPoint(current.x(), press.y()), w, h);
}

#pragma once

#include <corlink/Corlink.h>

#include <QPoint>
#include <QSize>

#include <atomic>

// A rectangle dragged over a live picture for digital zoom or 3D positioning,
// in the video surface's pixels. The GUI thread writes the points and the
// surface size; the player's draw callback reads them on its own thread, so
// each value is an atomic that is never read torn.
class CRectSelection {
public:
    // Both points become the press point.
    void Press(const QPoint& point);
    void Move(const QPoint& point);
    QPoint PressPoint() const { return QPoint(m_iPressX.load(), m_iPressY.load()); }
    QPoint CurrentPoint() const { return QPoint(m_iCurX.load(), m_iCurY.load()); }
    void SetSurfaceSize(const QSize& size);
    QSize SurfaceSize() const { return QSize(m_iWidth.load(), m_iHeight.load()); }

    // The digital-zoom region as fractions of a surface of w by h: a click
    // (same x) gives (1, 1, 0, 0), the whole picture; otherwise press and
    // current point as they are, each clamped to 0-1. False for an empty
    // surface, which has no region.
    static bool ZoomRegion(const QPoint& press, const QPoint& current, int w, int h, float region[4]);
    // The 3D-positioning rectangle: (c - 1) * 255 / size for each coordinate,
    // clamped to 0-255, counter 0. False for an empty surface.
    static bool PointFrame(const QPoint& press, const QPoint& current, int w, int h, CORLINK_POINT_FRAME& frame);

    // The four edges over the surface's size, into the player's context: a
    // QPainter, or the OpenGL context current on the calling thread. Nothing
    // while the two points are equal.
    void Draw(void* context) const;

private:
    std::atomic<int> m_iPressX{0};
    std::atomic<int> m_iPressY{0};
    std::atomic<int> m_iCurX{0};
    std::atomic<int> m_iCurY{0};
    std::atomic<int> m_iWidth{0};
    std::atomic<int> m_iHeight{0};
};

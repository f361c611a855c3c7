#pragma once

#include <QPoint>
#include <QPointF>

class QPainter;

// Draws outlines over decoded video in window pixel coordinates, inside the
// player's draw callback while the video surface's OpenGL context is current.
// It keeps no OpenGL objects; without a current compatibility context it
// draws nothing, unless it was given the painter of a player that hands its
// callback one: then its lines land at the same device coordinates on the
// painter's picture, whatever that picture's size.
class CDrawWithOpenGL {
public:
    CDrawWithOpenGL() = default;
    explicit CDrawWithOpenGL(QPainter* painter) : m_pPainter(painter) {}

    // (0, 0) is (-1, 1) and (w, h) is (1, -1); single precision, as drawn.
    static QPointF PixelToDevice(const QPoint& pixel, int w, int h);
    // Computed in double precision, then rounded to single precision.
    static QPointF PixelToDevice(const QPointF& pixel, float w, float h);

    void SetColor(int red, int green, int blue);
    void SetLineWidth(int width);
    void DrawLine(QPoint from, QPoint to, int w, int h);
    void DrawRect(QPoint topLeft, QPoint bottomRight, int w, int h);
    void DrawSolidRect(QPoint topLeft, QPoint bottomRight, int w, int h);
    void DrawRectF(QPointF topLeft, QPointF bottomRight, float w, float h);
    // Both points already in normalised device coordinates.
    void DrawLine(QPointF from, QPointF to);

private:
    void PrepareOutline();
    // The four edges with the painter.
    void PaintOutline(const QPointF& a, const QPointF& b);
    // The painter, when no OpenGL context is current to draw into.
    QPainter* Painter() const;
    QPointF DeviceToPainter(const QPointF& device) const;

    QPainter* m_pPainter = nullptr;
    int m_iRed = 255;
    int m_iGreen = 255;
    int m_iBlue = 255;
    int m_iLineWidth = 1;
    bool m_bLineWidthSet = false;
};

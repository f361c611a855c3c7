/*
 * Draws lines and outlined or filled rectangles with immediate-mode OpenGL or, when no context is
 * current, with a QPainter. Both ways go through normalised device coordinates: PixelToDevice
 * makes them from pixels, OpenGL takes them as they are, and DeviceToPainter turns them into
 * pixels of the painter's picture. Colour and line width are kept in members for the painter and
 * sent to the current context at once, so for OpenGL they must be set while the context to be
 * drawn into is current.
 */
#include "CDrawWithOpenGL.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

// The immediate-mode entry points of the current context; null when there is
// no context or it has no compatibility profile.
QOpenGLFunctions_1_1* Gl()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return nullptr;
    return QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context);
}

}  // namespace

// The y axis is turned over, as pixels count downwards and device coordinates upwards: in a window
// of 200 by 100, pixel (50, 25) gives (-0.5, 0.5). Neither w nor h may be zero, since both are
// divisors.
QPointF CDrawWithOpenGL::PixelToDevice(const QPoint& pixel, int w, int h)
{
    const float x = static_cast<float>(pixel.x()) / static_cast<float>(w) * 2.0f - 1.0f;
    const float y = 1.0f - static_cast<float>(pixel.y()) / static_cast<float>(h) * 2.0f;
    return QPointF(x, y);
}

QPointF CDrawWithOpenGL::PixelToDevice(const QPointF& pixel, float w, float h)
{
    const float x = static_cast<float>(pixel.x() / w * 2.0 - 1.0);
    const float y = static_cast<float>(1.0 - pixel.y() / h * 2.0);
    return QPointF(x, y);
}

// Chooses the way for each draw call anew; null sends the caller to its OpenGL branch.
QPainter* CDrawWithOpenGL::Painter() const
{
    // A current context wins: the pointer is then not known to be a painter.
    if (!m_pPainter || QOpenGLContext::currentContext() || !m_pPainter->isActive())
        return nullptr;
    return m_pPainter;
}

// Undoes PixelToDevice on the painter's own size: (-0.5, 0.5) on a picture of 400 by 200 becomes
// (100, 50). It uses m_pPainter unchecked, so call it only after Painter() has returned a painter.
// Without a paint device the size counts as 0 and every point falls on the origin.
QPointF CDrawWithOpenGL::DeviceToPainter(const QPointF& device) const
{
    const QPaintDevice* target = m_pPainter->device();
    const double w = target ? target->width() : 0;
    const double h = target ? target->height() : 0;
    return QPointF((device.x() + 1.0) / 2.0 * w, (1.0 - device.y()) / 2.0 * h);
}

void CDrawWithOpenGL::SetColor(int red, int green, int blue)
{
    m_iRed = red;
    m_iGreen = green;
    m_iBlue = blue;
    // The draw methods do not send the colour again, so OpenGL draws with whatever colour the
    // context holds at that time.
    if (QOpenGLFunctions_1_1* gl = Gl())
        gl->glColor3f(red / 255.0f, green / 255.0f, blue / 255.0f);
}

void CDrawWithOpenGL::SetLineWidth(int width)
{
    m_iLineWidth = width;
    if (QOpenGLFunctions_1_1* gl = Gl())
        gl->glLineWidth(static_cast<GLfloat>(width));
    // Set even without a context, because the painter's pen reads it too; from then on
    // PrepareOutline leaves the context's width alone.
    m_bLineWidthSet = true;
}

void CDrawWithOpenGL::PrepareOutline()
{
    // A width left in the context by an earlier object does not carry over.
    if (!m_bLineWidthSet) {
        if (QOpenGLFunctions_1_1* gl = Gl())
            gl->glLineWidth(1.0f);
    }
}

void CDrawWithOpenGL::DrawLine(QPoint from, QPoint to, int w, int h)
{
    DrawLine(PixelToDevice(from, w, h), PixelToDevice(to, w, h));
}

void CDrawWithOpenGL::DrawLine(QPointF from, QPointF to)
{
    if (QPainter* painter = Painter()) {
        // The painter belongs to the caller, so its pen is put back after the line.
        painter->save();
        QPen pen(QColor(m_iRed, m_iGreen, m_iBlue));
        pen.setWidth(m_bLineWidthSet ? m_iLineWidth : 1);
        painter->setPen(pen);
        // Rounded: single precision leaves 20 as 19.99, a pixel off.
        painter->drawLine(DeviceToPainter(from).toPoint(), DeviceToPainter(to).toPoint());
        painter->restore();
        return;
    }
    // Has to come before glBegin, as OpenGL does not accept a width change between glBegin and
    // glEnd.
    PrepareOutline();
    QOpenGLFunctions_1_1* gl = Gl();
    if (!gl)
        return;
    gl->glBegin(GL_LINES);
    gl->glVertex2f(static_cast<GLfloat>(from.x()), static_cast<GLfloat>(from.y()));
    gl->glVertex2f(static_cast<GLfloat>(to.x()), static_cast<GLfloat>(to.y()));
    gl->glEnd();
}

namespace {

// Takes any two opposite corners, since their order only changes the direction of the loop;
// GL_LINE_LOOP adds the fourth edge itself.
void LineLoop(QOpenGLFunctions_1_1* gl, const QPointF& a, const QPointF& b)
{
    const auto x1 = static_cast<GLfloat>(a.x());
    const auto y1 = static_cast<GLfloat>(a.y());
    const auto x2 = static_cast<GLfloat>(b.x());
    const auto y2 = static_cast<GLfloat>(b.y());
    gl->glBegin(GL_LINE_LOOP);
    gl->glVertex2f(x1, y1);
    gl->glVertex2f(x2, y1);
    gl->glVertex2f(x2, y2);
    gl->glVertex2f(x1, y2);
    gl->glEnd();
}

}  // namespace

// Call it only when Painter() is not null, as it does not check again. The corners go into a
// QRectF, where x from 20 to 60 is 40 wide and the edges run through both points; an integer QRect
// from the same points would be 41 wide.
void CDrawWithOpenGL::PaintOutline(const QPointF& a, const QPointF& b)
{
    QPainter* painter = Painter();
    painter->save();
    QPen pen(QColor(m_iRed, m_iGreen, m_iBlue));
    pen.setWidth(m_bLineWidthSet ? m_iLineWidth : 1);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // One path through the four corners, each on a whole pixel as a line's ends are.
    painter->drawRect(QRectF(DeviceToPainter(a).toPoint(), DeviceToPainter(b).toPoint()).normalized());
    painter->restore();
}

void CDrawWithOpenGL::DrawRect(QPoint topLeft, QPoint bottomRight, int w, int h)
{
    if (Painter()) {
        PaintOutline(PixelToDevice(topLeft, w, h), PixelToDevice(bottomRight, w, h));
        return;
    }
    PrepareOutline();
    if (QOpenGLFunctions_1_1* gl = Gl())
        LineLoop(gl, PixelToDevice(topLeft, w, h), PixelToDevice(bottomRight, w, h));
}

void CDrawWithOpenGL::DrawRectF(QPointF topLeft, QPointF bottomRight, float w, float h)
{
    if (Painter()) {
        PaintOutline(PixelToDevice(topLeft, w, h), PixelToDevice(bottomRight, w, h));
        return;
    }
    PrepareOutline();
    if (QOpenGLFunctions_1_1* gl = Gl())
        LineLoop(gl, PixelToDevice(topLeft, w, h), PixelToDevice(bottomRight, w, h));
}

void CDrawWithOpenGL::DrawSolidRect(QPoint topLeft, QPoint bottomRight, int w, int h)
{
    if (QPainter* painter = Painter()) {
        // Both corners are inside, as the filled OpenGL rectangle covers them.
        const QPoint a = DeviceToPainter(PixelToDevice(topLeft, w, h)).toPoint();
        const QPoint b = DeviceToPainter(PixelToDevice(bottomRight, w, h)).toPoint();
        painter->fillRect(QRect(a, b).normalized(), QColor(m_iRed, m_iGreen, m_iBlue));
        return;
    }
    // PrepareOutline is not needed here, because the line width has no effect on a filled
    // rectangle.
    QOpenGLFunctions_1_1* gl = Gl();
    if (!gl)
        return;
    const QPointF a = PixelToDevice(topLeft, w, h);
    const QPointF b = PixelToDevice(bottomRight, w, h);
    gl->glRectf(static_cast<GLfloat>(a.x()), static_cast<GLfloat>(a.y()), static_cast<GLfloat>(b.x()),
                static_cast<GLfloat>(b.y()));
}

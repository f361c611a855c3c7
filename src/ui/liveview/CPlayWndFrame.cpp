/*
 * Tracks a left-button drag over the frame and draws the rectangle it spans. The event filter,
 * installed on the frame itself, turns the drag into corners stored as fractions of the frame's
 * size and asks the parent to repaint. DrawRectWithOpenGL, run on the player's thread, gets them
 * back in pixels through GetRectCorners and draws nothing while no drag is under way.
 */
#include "CPlayWndFrame.h"

#include "Public/GuiHelper.h"
#include "Widget/CDrawWithOpenGL.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>

CPlayWndFrame::CPlayWndFrame(QWidget* parent) : QFrame(parent)
{
    installEventFilter(this);
    m_pZoomAction = new QAction(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/eZoom.png")), QCoreApplication::translate("CPlayWndFrame", "Digital Zoom"), this);
    m_pZoomAction->setEnabled(true);
}

CPlayWndFrame::~CPlayWndFrame()
{
    removeEventFilter(this);
}

void CPlayWndFrame::SetZoomCursor(bool on)
{
    if (on)
        setCursor(QCursor(QPixmap(QStringLiteral(":/images/cursor/EZoom.png")), 11, 11));
    else
        setCursor(Qt::ArrowCursor);
}

bool CPlayWndFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::Resize: {
            // The player's thread draws with the size the GUI thread last saw.
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            m_width = size.width();
            m_height = size.height();
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Only the pixel position is kept here; the corners are set by the first move, so
                // a plain click draws no rectangle.
                m_pressX = mouse->position().x();
                m_pressY = mouse->position().y();
                m_bDragging = true;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const double w = width();
            const double h = height();
            // A frame without area would turn the ratios into infinities.
            if (m_bDragging && w > 0 && h > 0) {
                m_width = int(w);
                m_height = int(h);
                // A press at x 160 in a frame 640 wide gives 0.25, which stays right if the size
                // changes before drawing.
                m_startX = m_pressX / w;
                m_startY = m_pressY / h;
                // The mouse stays grabbed during a drag and may report points outside the frame;
                // these stop at its edge.
                m_endX = std::clamp(mouse->position().x() / w, 0.0, 1.0);
                m_endY = std::clamp(mouse->position().y() / h, 0.0, 1.0);
                if (parentWidget())
                    parentWidget()->update();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_bDragging = false;
            // -1 marks a missing corner. Moves yield end fractions from 0 to 1, so they cannot
            // produce it there.
            m_startX = -1.0;
            m_startY = -1.0;
            m_endX = -1.0;
            m_endY = -1.0;
            if (parentWidget())
                parentWidget()->update();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool CPlayWndFrame::GetRectCorners(QPoint& start, QPoint& end) const
{
    // Each field is read once into a local, so a release on the GUI thread cannot change a value
    // between the test and its use.
    const double startX = m_startX, startY = m_startY, endX = m_endX, endY = m_endY;
    if ((startX == -1.0 && startY == -1.0) || (endX == -1.0 && endY == -1.0))
        return false;
    const int w = m_width, h = m_height;
    start = QPoint(int(startX * w), int(startY * h));
    // A fraction of 1.0 at width 640 would give 640, one past the last column, so it is held to
    // 639. The end may lie left of or above the start; the corners are not sorted.
    end = QPoint(int(std::min(endX * w, double(w - 1))), int(std::min(endY * h, double(h - 1))));
    return true;
}

void CPlayWndFrame::DrawRectWithOpenGL()
{
    QPoint p0, p1;
    if (!GetRectCorners(p0, p1))
        return;
    const int w = m_width, h = m_height;
    CDrawWithOpenGL draw;
    draw.SetColor(172, 168, 168);
    draw.SetLineWidth(2);
    // Two sides start from each of the opposite corners, which closes the rectangle whichever way
    // the mouse was dragged.
    draw.DrawLine(p0, QPoint(p0.x(), p1.y()), w, h);
    draw.DrawLine(p0, QPoint(p1.x(), p0.y()), w, h);
    draw.DrawLine(p1, QPoint(p0.x(), p1.y()), w, h);
    draw.DrawLine(p1, QPoint(p1.x(), p0.y()), w, h);
}

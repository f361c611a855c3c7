/*
 * Shows a text in a bordered box that the mouse can drag, and reports where it is let go. The
 * press stores the grip point, each move shifts the box by the pointer's distance from it, and the
 * release brings a box that went past a side back inside before its position is sent. The border
 * has to be set first: an empty one contains no point, so the box would not move.
 */
#include "CTextFrame.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const char kIdleText[] = "QLabel#m_pTextLabel{color: rgb(255, 255, 255);}";
const char kHeldText[] = "QLabel#m_pTextLabel{color: rgb(0, 0, 255);}";

}  // namespace

CTextFrame::CTextFrame(QWidget* parent) : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CTextFrame"));
    // The selector names the object because a QLabel is a QFrame too, and would get the border as
    // well.
    setStyleSheet(QStringLiteral(
        "QFrame#CTextFrame{border: 2px solid rgb(255, 0, 0); background-color: rgb(255, 255, 255);}"));
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("m_pTextLabel"));
    m_pTextLabel->setAlignment(Qt::AlignCenter);
    m_pTextLabel->setStyleSheet(QLatin1String(kIdleText));
    m_pTextLabel->show();
}

QFont CTextFrame::GetTextFont() const
{
    return QFont(QStringLiteral("Arial"), 12);
}

void CTextFrame::SetShowText(const QString& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    m_pTextLabel->setFont(GetTextFont());
    m_pTextLabel->setText(text);
}

void CTextFrame::mousePressEvent(QMouseEvent* event)
{
    m_bDragging = true;
    // Relative to the box. Gripped at (10, 5) with the pointer now at (14, 5), the box moves 4 to
    // the right, which puts the pointer back over (10, 5).
    m_pressPoint = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
    emit SignalMousePressed();
    m_pTextLabel->setStyleSheet(QLatin1String(kHeldText));
    QFrame::mousePressEvent(event);
}

void CTextFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging) {
        if (!m_border.contains(event->globalPosition().toPoint()))
            return;
        // Measured before the move, so one move may carry the box past the
        // border; the release puts it back inside.
        if (m_border.contains(QRect(pos(), QSize(width() + 1, height() + 1))))
            move(pos() + (event->position().toPoint() - m_pressPoint));
    }
    QFrame::mouseMoveEvent(event);
}

void CTextFrame::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragging = false;
    m_pTextLabel->setStyleSheet(QLatin1String(kIdleText));
    const int x = this->x();
    const int y = this->y();
    const int w = width();
    const int h = height();
    // Put back one pixel inside, so that the test in mouseMoveEvent allows the next drag. With the
    // right border at 639, a box 100 wide at x 560 goes to 638 - 100 = 538.
    if (x < m_border.left())
        move(m_border.left() + 1, y);
    else if (y < m_border.top())
        move(x, m_border.top() + 1);
    else if (m_border.right() < x + w)
        move(m_border.right() - w - 1, y);
    else if (m_border.bottom() < y + h)
        move(x, m_border.bottom() - h - 1);
    setCursor(Qt::ArrowCursor);
    // Sent after the correction, so the receiver gets the final position.
    emit SignalMouseRelease(m_iNumber, pos());
    QFrame::mouseReleaseEvent(event);
}

void CTextFrame::enterEvent(QEnterEvent* event)
{
    setCursor(Qt::OpenHandCursor);
    QFrame::enterEvent(event);
}

void CTextFrame::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QFrame::leaveEvent(event);
}

void CTextFrame::resizeEvent(QResizeEvent* event)
{
    // Inside the 2-pixel border.
    m_pTextLabel->setGeometry(QRect(QPoint(2, 2), QPoint(width() - 3, height() - 3)));
    QFrame::resizeEvent(event);
}

/*
 * Paints one centred pixmap and nothing of the usual button look, since paintEvent never calls
 * QPushButton's own.
 */
#include "CIconButton.h"

#include <QPainter>
#include <QPropertyAnimation>

CIconButton::CIconButton(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void CIconButton::SetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void CIconButton::SetIconOpacity(float opacity)
{
    m_fIconOpacity = opacity;
    update();
}

void CIconButton::AnimateShow(bool visible)
{
    // The name must match the Q_PROPERTY, through which the animation calls SetIconOpacity for
    // each step. With no start value set, the fade begins at the current opacity.
    auto* animation = new QPropertyAnimation(this, "m_fIconOpacity");
    animation->setDuration(160);
    animation->setEndValue(visible ? 1.0f : 0.0f);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect target(QPoint(0, 0), m_pixmap.size());
    target.moveCenter(QPoint((width() - 1) / 2, (height() - 1) / 2));
    if (m_bAutoHide)
        painter.setOpacity(m_fIconOpacity);
    painter.drawPixmap(target, m_pixmap);
}

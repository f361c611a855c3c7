#include "CFancyLineEditButton.h"

#include <QPainter>
#include <QPropertyAnimation>

CFancyLineEditButton::CFancyLineEditButton(QWidget* parent)
    : QPushButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void CFancyLineEditButton::SetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void CFancyLineEditButton::SetIconOpacity(float opacity)
{
    m_fIconOpacity = opacity;
    update();
}

void CFancyLineEditButton::AnimateShow(bool visible)
{
    auto* animation = new QPropertyAnimation(this, "m_fIconOpacity");
    animation->setDuration(160);
    animation->setEndValue(visible ? 1.0f : 0.0f);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CFancyLineEditButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect target(QPoint(0, 0), m_pixmap.deviceIndependentSize().toSize());
    target.moveCenter(QPoint((width() - 1) / 2, (height() - 1) / 2));
    if (m_bAutoHide)
        painter.setOpacity(m_fIconOpacity);
    painter.drawPixmap(target, m_pixmap);
}

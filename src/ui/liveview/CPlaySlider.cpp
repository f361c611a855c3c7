#include "CPlaySlider.h"

#include <QMouseEvent>

CPlaySlider::CPlaySlider(QWidget* parent) : QSlider(parent) {}

int CPlaySlider::ValueAt(int x) const
{
    if (width() <= 0)
        return minimum();
    // A release outside the slider may lie outside the range; the players
    // clamp it themselves.
    return static_cast<int>(minimum() + double(maximum() - minimum()) * x / width());
}

void CPlaySlider::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    const int value = ValueAt(event->position().toPoint().x());
    emit SliderMousePress(value);
    setValue(value);
}

void CPlaySlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit SliderMouseRelease(ValueAt(event->position().toPoint().x()));
}

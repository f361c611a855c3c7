#pragma once

#include "Style/CZelvioStyle.h"

// The list widget's style: a hovered or selected item gets its icon area
// filled with the item's own background brush in place of the selection
// panel; an item without a brush gets no highlight. With no panel under it, a
// selected item's text keeps the ordinary text colour.
class CListWidgetStyle : public CZelvioStyle {
    Q_OBJECT
public:
    CListWidgetStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

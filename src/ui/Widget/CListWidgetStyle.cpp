#include "CListWidgetStyle.h"

#include <QPainter>

void CListWidgetStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (element != PE_PanelItemViewItem) {
        CZelvioStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Every item-view option carries the icon rectangle and the item's brush.
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (!item)
        return;
    if (item->state & (State_Selected | State_MouseOver)) {
        const QRect decoration = subElementRect(SE_ItemViewItemDecoration, item, widget);
        painter->fillRect(decoration, item->backgroundBrush);
    }
}

void CListWidgetStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (element != CE_ItemViewItem || !item) {
        CZelvioStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The highlighted text colour is meant for the selection panel this style
    // does not paint: white on the list's light grey could not be read.
    QStyleOptionViewItem shown(*item);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        shown.palette.setColor(group, QPalette::HighlightedText, shown.palette.color(group, QPalette::Text));
    CZelvioStyle::drawControl(element, &shown, painter, widget);
}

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

/*
 * Widens a combo box's list window as it is shown, when its entries need more width than it has.
 * ListEvent reacts to the Show event and still lets the window have it, Fit decides whether and
 * where the window grows, and ListWidth does the measuring.
 */
#include "CComboListWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>

#include <algorithm>

CComboListWidth::CComboListWidth(QObject* parent) : CComboListWatch(parent) {}

bool CComboListWidth::ListEvent(QComboBox* combo, QWidget*, QEvent* event)
{
    if (event->type() == QEvent::Show)
        Fit(combo);
    return false;
}

void CComboListWidth::Fit(QComboBox* combo)
{
    QWidget* list = combo->view()->window();
    if (!list->isVisible())
        return;
    // Only a list of menu entries keeps the extra room; an editable box's
    // list draws its items as the field does.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    if (!combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo))
        return;
    const int needed = ListWidth(combo);
    if (list->width() >= needed)
        return;
    QRect geometry = list->geometry();
    geometry.setWidth(needed);
    // The right edge is corrected first and the left one last, so the start of the texts wins. On
    // a screen from 0 to 1919, a list at 1800 that needs 200 moves to 1720; one that needs 2500
    // moves to 0 and is cut to 1920.
    const QRect room = combo->screen()->availableGeometry();
    if (geometry.right() > room.right())
        geometry.moveRight(room.right());
    if (geometry.left() < room.left())
        geometry.moveLeft(room.left());
    list->setGeometry(geometry.intersected(room));
}

int CComboListWidth::ListWidth(const QComboBox* combo)
{
    const QAbstractItemView* list = combo->view();
    // Measured as the list's menu delegate draws an item: the style sizes a
    // menu entry from its text's width.
    QStyleOptionMenuItem item;
    item.initFrom(list);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.checkType = QStyleOptionMenuItem::NonExclusive;
    item.font = list->font();
    item.fontMetrics = QFontMetrics(item.font);
    int widest = 0;
    for (int row = 0; row < combo->count(); ++row) {
        item.text = combo->itemText(row);
        item.icon = combo->itemIcon(row);
        item.maxIconWidth = item.icon.isNull() ? 0 : combo->iconSize().width() + 4;
        const QSize text(item.fontMetrics.horizontalAdvance(item.text) + item.maxIconWidth, item.fontMetrics.height());
        widest = std::max(widest, combo->style()->sizeFromContents(QStyle::CT_MenuItem, &item, text, combo).width());
    }
    // Adds what the window spends around the viewport: with a widest item of 150, a window of 120
    // and a viewport of 104 the result is 166. For a box without items only that difference is
    // left, and Fit changes nothing.
    return widest + list->window()->width() - list->viewport()->width();
}

#include "CComboListWidth.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// The box's list window, made when the list is first asked for: the box's
// one child that is a window.
bool IsListWindow(const QObject* child)
{
    return child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow();
}

}  // namespace

CComboListWidth::CComboListWidth(QObject* parent) : QObject(parent) {}

void CComboListWidth::Watch(QComboBox* combo)
{
    combo->installEventFilter(this);
    for (QObject* child : combo->children()) {
        if (IsListWindow(child))
            child->installEventFilter(this);
    }
}

void CComboListWidth::Unwatch(QComboBox* combo)
{
    combo->removeEventFilter(this);
    for (QObject* child : combo->children()) {
        if (IsListWindow(child))
            child->removeEventFilter(this);
    }
}

bool CComboListWidth::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildPolished: {
        // Only now is the list window whole, and it has not shown yet.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (qobject_cast<QComboBox*>(object) && IsListWindow(child))
            child->installEventFilter(this);
        break;
    }
    case QEvent::Show:
        if (auto* combo = qobject_cast<QComboBox*>(object->parent()); combo && IsListWindow(object))
            Fit(combo);
        break;
    default:
        break;
    }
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
    return widest + list->window()->width() - list->viewport()->width();
}

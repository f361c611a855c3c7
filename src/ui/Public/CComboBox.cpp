#include "CComboBox.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>

#include <algorithm>

CComboBox::CComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::editTextChanged, this, &CComboBox::OnTextChanged);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { OnTextChanged(itemText(index)); });
}

void CComboBox::OnTextChanged(const QString& text)
{
    setToolTip(text);
}

void CComboBox::AddItem(const QString& text, const QString& toolTip, const QVariant& userData)
{
    addItem(text, userData);
    setItemData(count() - 1, toolTip, Qt::ToolTipRole);
}

void CComboBox::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    const QPoint pos = event->position().toPoint();
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this);
    if (isEditable() && hit != QStyle::SC_ComboBoxArrow) {
        event->ignore();
        return;
    }
    if (!isEditable() && !rect().contains(pos)) {
        event->ignore();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void CComboBox::showPopup()
{
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    const int needed = ListWidth();
    if (!popup->isVisible() || popup->width() >= needed)
        return;
    QRect geometry = popup->geometry();
    geometry.setWidth(needed);
    const QRect room = screen()->availableGeometry();
    if (geometry.right() > room.right())
        geometry.moveRight(room.right());
    if (geometry.left() < room.left())
        geometry.moveLeft(room.left());
    popup->setGeometry(geometry.intersected(room));
}

int CComboBox::ListWidth() const
{
    const QAbstractItemView* list = view();
    // Measured as the list's menu delegate draws an item: the style sizes a
    // menu entry from its text's width.
    QStyleOptionMenuItem item;
    item.initFrom(list);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.checkType = QStyleOptionMenuItem::NonExclusive;
    item.font = list->font();
    item.fontMetrics = QFontMetrics(item.font);
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        item.text = itemText(row);
        const QIcon icon = itemIcon(row);
        item.icon = icon;
        item.maxIconWidth = icon.isNull() ? 0 : iconSize().width() + 4;
        const QSize text(item.fontMetrics.horizontalAdvance(item.text) + item.maxIconWidth,
                         item.fontMetrics.height());
        widest = std::max(widest, style()->sizeFromContents(QStyle::CT_MenuItem, &item, text, this).width());
    }
    const QWidget* popup = list->window();
    return widest + popup->width() - list->viewport()->width();
}

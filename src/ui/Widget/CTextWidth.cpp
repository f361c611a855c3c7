#include "CTextWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

CTextWidth::CTextWidth(QWidget* widget) : CTextWidth(widget, false) {}

CTextWidth::CTextWidth(QWidget* widget, bool followItems) : QObject(widget), m_followItems(followItems)
{
    widget->installEventFilter(this);
}

bool CTextWidth::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_pList) {
        if (event->type() == QEvent::Show)
            FitList(static_cast<QComboBox*>(parent()));
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        if (m_followItems) {
            // Also measures again the items that came after a layout last
            // asked the hidden box for its size.
            auto* combo = static_cast<QComboBox*>(object);
            if (combo->sizeAdjustPolicy() != QComboBox::AdjustToContents)
                combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            WatchList(combo);
        }
        Fit(static_cast<QWidget*>(object));
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
        Fit(static_cast<QWidget*>(object));
        break;
    default:
        break;
    }
    return false;
}

int CTextWidth::TextHint(const QWidget* widget)
{
    // A label's size hint never falls under its minimum width: measured from
    // it, the gap would be added again at every show and the label grow each
    // time.
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label)
        return widget->sizeHint().width();
    if (label->text().isEmpty())
        return 0;  // a picture or nothing: its fixed size stands
    int text = 0;
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        text = int(std::ceil(document.idealWidth()));
    } else {
        text = label->fontMetrics().boundingRect(QRect(0, 0, 4000, 4000), int(label->alignment()), label->text()).width();
    }
    const QMargins margins = label->contentsMargins();
    return text + margins.left() + margins.right() + std::max(label->indent(), 0);
}

void CTextWidth::Fit(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
        return;  // a wrapped text takes the lines it needs instead
    // A combo box draws its text a pixel in from each side of its field,
    // and its drop-down's border over the field's last pixels.
    // A caption keeps a small gap before the value beside it.
    const int extra = qobject_cast<QComboBox*>(widget) ? 4 : qobject_cast<QLabel*>(widget) ? 6 : 0;
    const int needed = TextHint(widget) + extra;
    if (widget->maximumWidth() < needed)
        widget->setMaximumWidth(needed);
    if (widget->minimumWidth() < needed)
        widget->setMinimumWidth(needed);
}

void CTextWidth::FollowItems(QComboBox* combo)
{
    // The policy makes the box's pop-up at once, a list view and its frame,
    // which the boxes of the pages a start builds and does not show never
    // open: a box takes it when it first shows.
    auto* holder = new CTextWidth(combo, true);
    if (combo->isVisible()) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        holder->WatchList(combo);
    }
    QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted, combo, [combo] {
        if (combo->sizeAdjustPolicy() == QComboBox::AdjustToContents)
            Fit(combo);
    });
}

void CTextWidth::WatchList(QComboBox* combo)
{
    // The policy has made the list's window by now.
    if (m_pList)
        return;
    m_pList = combo->view()->window();
    m_pList->installEventFilter(this);
}

void CTextWidth::FitList(QComboBox* combo)
{
    QWidget* list = combo->view()->window();
    if (!list->isVisible())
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

int CTextWidth::ListWidth(const QComboBox* combo)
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

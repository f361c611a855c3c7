#include "CTextWidth.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QWidget>

CTextWidth::CTextWidth(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

bool CTextWidth::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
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

void CTextWidth::Fit(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
        return;  // a wrapped text takes the lines it needs instead
    // A combo box draws its text a pixel in from each side of its field,
    // and its drop-down's border over the field's last pixels.
    // A caption keeps a small gap before the value beside it.
    const int extra = qobject_cast<QComboBox*>(widget) ? 4 : qobject_cast<QLabel*>(widget) ? 6 : 0;
    const int needed = widget->sizeHint().width() + extra;
    if (widget->maximumWidth() < needed)
        widget->setMaximumWidth(needed);
    if (widget->minimumWidth() < needed)
        widget->setMinimumWidth(needed);
}

#include "PagePopup.h"

#include <QCursor>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstring>

namespace qZelvio {

bool HidePagePopupOnDeactivation(QWidget* popup, QEvent* event)
{
    if (event->type() != QEvent::ActivationChange)
        return false;
    if (popup->isActiveWindow())
        return true;
    QWidget* opener = popup->parentWidget();
    if (!opener || opener->rect().contains(opener->mapFromGlobal(QCursor::pos())))
        return true;
    for (QWidget* widget = opener; widget; widget = widget->parentWidget()) {
        // Only the page itself, not a class derived from it.
        if (std::strcmp(widget->metaObject()->className(), "CMainViewMulit") == 0) {
            QMetaObject::invokeMethod(widget, "PopWndHided", Qt::DirectConnection);
            break;
        }
    }
    popup->hide();
    return true;
}

}  // namespace qZelvio

#include "PagePopup.h"

#include "Public/PopupPlacement.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>

#include <cstring>

namespace qZelvio {

namespace {

// The page forgets its open pop-up, so that the next click on the button
// opens it again.
void HidePagePopup(QWidget* popup)
{
    for (QWidget* widget = popup->parentWidget(); widget; widget = widget->parentWidget()) {
        // Only the page itself, not a class derived from it.
        if (std::strcmp(widget->metaObject()->className(), "CMainViewMulit") == 0) {
            QMetaObject::invokeMethod(widget, "PopWndHided", Qt::DirectConnection);
            break;
        }
    }
    popup->hide();
}

}  // namespace

bool HandlePagePopupEvent(QWidget* popup, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        HidePagePopup(popup);
        return true;
    }
    if (event->type() != QEvent::ActivationChange)
        return false;
    if (popup->isActiveWindow())
        return true;
    QWidget* opener = popup->parentWidget();
    if (!opener || opener->rect().contains(opener->mapFromGlobal(QCursor::pos())))
        return true;
    HidePagePopup(popup);
    return true;
}

void PlacePagePopup(QWidget* popup, const QPoint& topLeft)
{
    // The size must be current before it is measured.
    if (QLayout* layout = popup->layout())
        layout->activate();
    QScreen* screen = nullptr;
    if (const QWidget* opener = popup->parentWidget()) {
        screen = QGuiApplication::screenAt(opener->mapToGlobal(opener->rect().center()));
        if (!screen)
            screen = opener->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        popup->move(topLeft);
        return;
    }
    popup->move(KeepInside(QRect(topLeft, popup->size()), screen->availableGeometry()));
}

void ShowPagePopup(QWidget* popup)
{
    popup->show();
    popup->raise();
    popup->activateWindow();
}

}  // namespace qZelvio

/*
 * Passes a press that reaches an already closed combo box list, and the release after it, on to
 * the box's window. The press stores its target in m_pressedIn; the release takes it from there
 * and clears it, so a release without such a press stays with the list.
 */
#include "CComboListClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

CComboListClicks::CComboListClicks(QObject* parent) : CComboListWatch(parent) {}

bool CComboListClicks::ListEvent(QComboBox* combo, QWidget* list, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!press && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    QWindow* target = nullptr;
    if (press) {
        m_pressedIn = nullptr;
        // Only the box's own window, and only where it is the window under
        // the pointer: another one may stand behind a modal dialog.
        QWidget* window = combo->window();
        if (!list->isVisible() && QApplication::topLevelAt(mouse->globalPosition().toPoint()) == window)
            target = m_pressedIn = window->windowHandle();
    } else {
        target = m_pressedIn;
        m_pressedIn = nullptr;
    }
    if (!target)
        return false;
    // The local position is mapped anew because the original one counts from the list window, not
    // from the target.
    QMouseEvent passed(event->type(), target->mapFromGlobal(mouse->globalPosition()), mouse->globalPosition(),
                       mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    QCoreApplication::sendEvent(target, &passed);
    return true;
}

/*
 * Installs itself as event filter on combo boxes and their list windows, and routes the events of
 * the list windows to ListEvent, which the derived class supplies. Events of the box itself are
 * only looked at for a newly polished list and always go on to the box.
 */
#include "CComboListWatch.h"

#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

// The box's list window: the box's one child that is a window.
bool IsListWindow(const QObject* child)
{
    return child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow();
}

}  // namespace

CComboListWatch::CComboListWatch(QObject* parent) : QObject(parent) {}

void CComboListWatch::Watch(QComboBox* combo)
{
    combo->installEventFilter(this);
    // A list window that already exists may have been polished before this call, so waiting for
    // ChildPolished alone would miss it.
    for (QObject* child : combo->children()) {
        if (IsListWindow(child))
            child->installEventFilter(this);
    }
}

void CComboListWatch::Unwatch(QComboBox* combo)
{
    combo->removeEventFilter(this);
    for (QObject* child : combo->children()) {
        if (IsListWindow(child))
            child->removeEventFilter(this);
    }
}

bool CComboListWatch::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // A repeated install does no harm: Qt keeps one entry for the same filter and only moves
        // it to the front.
        if (qobject_cast<QComboBox*>(object) && IsListWindow(child))
            child->installEventFilter(this);
        return false;
    }
    if (auto* combo = qobject_cast<QComboBox*>(object->parent()); combo && IsListWindow(object))
        return ListEvent(combo, static_cast<QWidget*>(object), event);
    return false;
}

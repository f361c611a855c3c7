/*
 * Turns child widgets into pages, skipping windows of their own and pages the stack already has.
 */
#include "CPageStack.h"

CPageStack::CPageStack(QWidget* parent) : QStackedWidget(parent) {}

void CPageStack::AdoptPages()
{
    // A copy, because adding pages may change the child list.
    const QObjectList made = children();
    for (QObject* child : made) {
        auto* page = qobject_cast<QWidget*>(child);
        if (page && !page->isWindow() && indexOf(page) < 0)
            addWidget(page);
    }
}

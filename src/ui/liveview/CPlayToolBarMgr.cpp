/*
 * Holds the registered bars in one shared list and, when one is to be shown, hides the others that
 * are visible.
 */
#include "CPlayToolBarMgr.h"

#include <QWidget>

CPlayToolBarMgr CPlayToolBarMgr::s_instance;

void CPlayToolBarMgr::AddPlayToolBar(QWidget* bar)
{
    // Without duplicates, the single removal in RemovePlayToolBar is enough.
    if (bar && !m_toolBars.contains(bar))
        m_toolBars.append(bar);
}

void CPlayToolBarMgr::RemovePlayToolBar(QWidget* bar)
{
    m_toolBars.removeOne(bar);
}

void CPlayToolBarMgr::ShowToolBar(QWidget* bar)
{
    // Showing a bar comes back here from its show event; walk a copy.
    const QVector<QWidget*> bars = m_toolBars;
    for (QWidget* other : bars) {
        // The nested call finds bar no longer hidden, so it does not show it again and the
        // recursion ends.
        if (other == bar) {
            if (other->testAttribute(Qt::WA_WState_Hidden))
                other->show();
        } else if (other->testAttribute(Qt::WA_WState_Visible)) {
            other->hide();
        }
    }
}

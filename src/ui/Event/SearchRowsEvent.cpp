/*
 * Owns the rows from construction until TakeItems moves them out.
 */
#include "SearchRowsEvent.h"

#include "Public/Table/CTreeViewItem.h"

SearchRowsEvent::SearchRowsEvent(int type, const QList<CTreeViewItem*>& items, int delivered, int total)
    : QEvent(QEvent::Type(type)), m_items(items), m_iDelivered(delivered), m_iTotal(total)
{
}

SearchRowsEvent::~SearchRowsEvent()
{
    qDeleteAll(m_items);
}

QList<CTreeViewItem*> SearchRowsEvent::TakeItems()
{
    QList<CTreeViewItem*> items;
    // The emptied member leaves the destructor nothing to delete twice.
    items.swap(m_items);
    return items;
}

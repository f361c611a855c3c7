#include "LocalLogEvent.h"

#include "Public/Table/CTreeViewItem.h"

LocalLogEvent::LocalLogEvent(const QList<CTreeViewItem*>& items, int delivered, int total)
    : QEvent(QEvent::Type(kType)), m_items(items), m_iDelivered(delivered), m_iTotal(total)
{
}

LocalLogEvent::~LocalLogEvent()
{
    qDeleteAll(m_items);
}

QList<CTreeViewItem*> LocalLogEvent::TakeItems()
{
    QList<CTreeViewItem*> items;
    items.swap(m_items);
    return items;
}

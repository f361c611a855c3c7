#pragma once

#include <QEvent>
#include <QList>

class CTreeViewItem;

// A batch of result rows posted by a search page to itself; the receiver
// takes the rows over. Rows nobody took go with the event.
class LocalLogEvent : public QEvent {
public:
    static constexpr int kType = 1000;

    LocalLogEvent(const QList<CTreeViewItem*>& items, int delivered, int total);
    ~LocalLogEvent() override;

    // The rows, now the caller's.
    QList<CTreeViewItem*> TakeItems();
    const QList<CTreeViewItem*>& Items() const { return m_items; }
    int Delivered() const { return m_iDelivered; }
    int Total() const { return m_iTotal; }

private:
    QList<CTreeViewItem*> m_items;
    int m_iDelivered;
    int m_iTotal;
};

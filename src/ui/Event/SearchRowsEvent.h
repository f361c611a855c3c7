#pragma once

#include <QEvent>
#include <QList>

class CTreeViewItem;

// A page of result rows a search posts to the widget that shows them, with
// the count delivered so far (this page included) and the total. The
// receiver takes the rows over; rows nobody took go with the event, so an
// event dropped with its receiver or its search leaks nothing.
class SearchRowsEvent : public QEvent {
public:
    SearchRowsEvent(int type, const QList<CTreeViewItem*>& items, int delivered, int total);
    ~SearchRowsEvent() override;
    SearchRowsEvent(const SearchRowsEvent&) = delete;
    SearchRowsEvent& operator=(const SearchRowsEvent&) = delete;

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

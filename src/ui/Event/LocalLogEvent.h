#pragma once

#include "SearchRowsEvent.h"

// A batch of result rows posted by a search page to itself.
class LocalLogEvent : public SearchRowsEvent {
public:
    static constexpr int kType = 1000;

    LocalLogEvent(const QList<CTreeViewItem*>& items, int delivered, int total)
        : SearchRowsEvent(kType, items, delivered, total)
    {
    }
};

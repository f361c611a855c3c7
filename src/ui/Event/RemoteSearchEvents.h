#pragma once

#include "SearchRowsEvent.h"
#include "Public/Table/CTreeViewItem.h"

#include <QList>

// Pages of the configuration window's remote searches: device logs, record
// files and snapshots, each posted by the window's slot to itself.
class RemoteLogEvent : public SearchRowsEvent {
public:
    static constexpr int kType = 1001;
    RemoteLogEvent(const QList<CTreeViewItem*>& items, int delivered, int total)
        : SearchRowsEvent(kType, items, delivered, total)
    {
    }
};

class RemoteFileEvent : public SearchRowsEvent {
public:
    static constexpr int kType = 1002;
    RemoteFileEvent(const QList<CTreeViewItem*>& items, int delivered, int total)
        : SearchRowsEvent(kType, items, delivered, total)
    {
    }
};

class RemoteSnapshotEvent : public SearchRowsEvent {
public:
    static constexpr int kType = 1003;
    RemoteSnapshotEvent(const QList<CTreeViewItem*>& items, int delivered, int total)
        : SearchRowsEvent(kType, items, delivered, total)
    {
    }
};

#pragma once

#include "InfoMgr/GroupMgr/CGroup.h"
#include "Public/CHandle.h"

#include <QStandardItem>

// The row of one group in the group trees.
class CGroupItem : public QStandardItem {
public:
    explicit CGroupItem(const Zelvio::CHandle<Zelvio::CGroup>& group);

    Zelvio::CHandle<Zelvio::CGroup> m_hGroup;
    // Rows under the group before its first camera (the e-map row).
    int32_t iStreamOffset = 0;
};

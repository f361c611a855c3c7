#pragma once

#include "CGroupModel.h"

#include <zorp/Zorp.h>

// The live view's group tree: every group ends with a "Local Clips" and a
// "SnapShots" row, below its cameras.
class CMainviewGroupModel : public CGroupModel {
    Q_OBJECT
public:
    explicit CMainviewGroupModel(QTreeView* parent = nullptr, const CGroupModel* like = nullptr);

    bool addGroup(const HGroup& group) override;
    QModelIndex GetIndexFromItem(QStandardItem* item);

private:
    void AppendLocalRows(int groupRow);

    ZORP_Mutex m_mutex;
};

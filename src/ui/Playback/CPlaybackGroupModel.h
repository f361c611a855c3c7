#pragma once

#include "Public/Table/CGroupModel.h"

// The playback page's camera tree: the group tree with a check box on every
// group and camera row.
class CPlaybackGroupModel : public CGroupModel {
    Q_OBJECT
public:
    explicit CPlaybackGroupModel(QTreeView* parent = nullptr);

    bool addGroup(const HGroup& group) override;
    CStreamItem* InsertStreamItem(const HStream& stream, int pos, const QModelIndex& groupIndex) override;

private:
    static void MakeCheckable(QStandardItem* item);
};

#include "CPlaybackGroupModel.h"

#include "Public/Table/CStreamItem.h"

CPlaybackGroupModel::CPlaybackGroupModel(QTreeView* parent) : CGroupModel(parent)
{
    // The base built its rows with its own operations.
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* group = item(row);
        MakeCheckable(group);
        for (int child = 0; child < group->rowCount(); ++child)
            MakeCheckable(group->child(child));
    }
}

void CPlaybackGroupModel::MakeCheckable(QStandardItem* item)
{
    if (!item)
        return;
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
}

bool CPlaybackGroupModel::addGroup(const HGroup& group)
{
    if (!CGroupModel::addGroup(group))
        return false;
    MakeCheckable(item(rowCount() - 1));
    return true;
}

CStreamItem* CPlaybackGroupModel::InsertStreamItem(const HStream& stream, int pos, const QModelIndex& groupIndex)
{
    CStreamItem* camera = CGroupModel::InsertStreamItem(stream, pos, groupIndex);
    MakeCheckable(camera);
    return camera;
}

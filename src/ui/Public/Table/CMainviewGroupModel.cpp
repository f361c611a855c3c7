#include "CMainviewGroupModel.h"

#include "ClipsItem.h"
#include "SnapShotsItem.h"

CMainviewGroupModel::CMainviewGroupModel(QTreeView* parent, const CGroupModel* like) : CGroupModel(parent, like)
{
    for (int row = 0; row < rowCount(); ++row)
        AppendLocalRows(row);
}

void CMainviewGroupModel::AppendLocalRows(int groupRow)
{
    QStandardItem* group = item(groupRow);
    if (!group)
        return;
    group->appendRow(new ClipsItem);
    group->appendRow(new SnapShotsItem);
}

bool CMainviewGroupModel::addGroup(const HGroup& group)
{
    if (!CGroupModel::addGroup(group))
        return false;
    AppendLocalRows(rowCount() - 1);
    return true;
}

QModelIndex CMainviewGroupModel::GetIndexFromItem(QStandardItem* item)
{
    if (!item)
        return QModelIndex();
    ZORP_Guard guard(m_mutex);
    return indexFromItem(item);
}

#include "CPlaybackGroupModel.h"

#include "Public/Table/CStreamItem.h"

#include "BusinessRelated/CameraLookup.h"

namespace {

constexpr int kChecked = Qt::Checked;

bool IsChecked(const QModelIndex& index)
{
    return index.data(Qt::CheckStateRole).toUInt() == uint(kChecked);
}

}  // namespace

CPlaybackGroupModel::CPlaybackGroupModel(QTreeView* parent) : CGroupModel(parent)
{
    // The base built its rows with its own operations.
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* group = item(row);
        for (int child = 0; group && child < group->rowCount(); ++child)
            MakeUncheckedBox(group->child(child));
    }
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&) { OnCheckBoxChanged(topLeft); });
}

void CPlaybackGroupModel::MakeUncheckedBox(QStandardItem* item)
{
    if (!item)
        return;
    item->setCheckable(false);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
}

CStreamItem* CPlaybackGroupModel::InsertStreamItem(const HStream& stream, int pos, const QModelIndex& groupIndex)
{
    CStreamItem* camera = CGroupModel::InsertStreamItem(stream, pos, groupIndex);
    MakeUncheckedBox(camera);
    return camera;
}

std::vector<QModelIndex> CPlaybackGroupModel::CheckedCameras() const
{
    std::vector<QModelIndex> checked;
    ForEachChecked([&](QStandardItem* camera) {
        checked.push_back(camera->index());
        return true;
    });
    return checked;
}

void CPlaybackGroupModel::ForEachChecked(const std::function<bool(QStandardItem*)>& visit) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem* group = item(row);
        const int cameras = group ? group->rowCount() : 0;
        for (int child = 0; child < cameras; ++child) {
            QStandardItem* camera = group->child(child);
            if (camera && camera->data(Qt::CheckStateRole).toUInt() == uint(kChecked) && !visit(camera))
                return;
        }
    }
}

void CPlaybackGroupModel::OnCheckBoxChanged(const QModelIndex& index)
{
    if (!IsChecked(index))
        return;
    // The only zero channel that can be checked is the one just checked.
    bool undo = StreamIsZeroChannel(GetHStreamByIndex(index));
    int count = 0;
    ForEachChecked([&](QStandardItem*) {
        undo = undo || ++count > kMaxChecked;
        return !undo;
    });
    if (undo)
        setData(index, Qt::Unchecked, Qt::CheckStateRole);
}

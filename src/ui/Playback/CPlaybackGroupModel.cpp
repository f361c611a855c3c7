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
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex group = index(row, 0);
        const int cameras = rowCount(group);
        for (int child = 0; child < cameras; ++child) {
            const QModelIndex camera = index(child, 0, group);
            if (IsChecked(camera))
                checked.push_back(camera);
        }
    }
    return checked;
}

void CPlaybackGroupModel::OnCheckBoxChanged(const QModelIndex& index)
{
    if (!IsChecked(index))
        return;
    // The only zero channel the count can meet is the one just checked, and
    // the only camera past the limit is that one too.
    int count = 0;
    for (const QModelIndex& camera : CheckedCameras()) {
        ++count;
        if (count > kMaxChecked || StreamIsZeroChannel(GetHStreamByIndex(camera))) {
            setData(index, Qt::Unchecked, Qt::CheckStateRole);
            return;
        }
    }
}

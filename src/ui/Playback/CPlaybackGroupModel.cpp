#include "CPlaybackGroupModel.h"

#include "Public/Table/CStreamItem.h"

#include "BusinessRelated/CameraLookup.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kChecked = Qt::Checked;

bool IsChecked(const QModelIndex& index)
{
    return index.data(Qt::CheckStateRole).toUInt() == uint(kChecked);
}

// The cameras are the groups' rows.
bool IsCameraRow(const QModelIndex& index)
{
    return index.isValid() && index.parent().isValid();
}

}  // namespace

CPlaybackGroupModel::CPlaybackGroupModel(QTreeView* parent, const CGroupModel* like)
    : CGroupModel(parent, like)
{
    connect(this, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex&) {
        NoteCheck(topLeft);
        OnCheckBoxChanged(topLeft);
    });
    m_rowWatches.push_back(connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        NoteRows(parent, first, last, true);
    }));
    m_rowWatches.push_back(connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                   [this](const QModelIndex& parent, int first, int last) {
                                       NoteRows(parent, first, last, false);
                                   }));
    m_rowWatches.push_back(connect(this, &QAbstractItemModel::modelReset, this, [this] {
        m_checked.clear();
        ForEachChecked([this](QStandardItem* camera) {
            m_checked.insert(camera);
            return true;
        });
    }));
}

CPlaybackGroupModel::~CPlaybackGroupModel()
{
    for (const QMetaObject::Connection& watch : m_rowWatches)
        disconnect(watch);
}

void CPlaybackGroupModel::NoteCheck(const QModelIndex& index)
{
    const QStandardItem* camera = index.isValid() && index.parent().isValid() ? itemFromIndex(index) : nullptr;
    if (!camera)
        return;
    if (IsChecked(index))
        m_checked.insert(camera);
    else
        m_checked.erase(camera);
}

void CPlaybackGroupModel::NoteRows(const QModelIndex& parent, int first, int last, bool coming)
{
    const auto note = [&](const QStandardItem* camera) {
        if (!camera)
            return;
        if (coming && camera->data(Qt::CheckStateRole).toUInt() == uint(kChecked))
            m_checked.insert(camera);
        else if (!coming)
            m_checked.erase(camera);
    };
    for (int row = first; row <= last; ++row) {
        const QStandardItem* item = itemFromIndex(index(row, 0, parent));
        if (!item)
            continue;
        if (parent.isValid()) {
            note(item);
            continue;
        }
        // A group row comes or goes with its cameras.
        for (int child = 0; child < item->rowCount(); ++child)
            note(item->child(child));
    }
}

// Writing a box into every row of thousands at start would give each row a
// role list of its own instead of sharing the group tree's, so a camera row
// holds one only once it is written.
QVariant CPlaybackGroupModel::data(const QModelIndex& index, int role) const
{
    QVariant value = CGroupModel::data(index, role);
    if (role == Qt::CheckStateRole && !value.isValid() && IsCameraRow(index))
        return QVariant(int(Qt::Unchecked));
    return value;
}

QMap<int, QVariant> CPlaybackGroupModel::itemData(const QModelIndex& index) const
{
    // What a drag or a copy of the row reads agrees with data().
    QMap<int, QVariant> roles = CGroupModel::itemData(index);
    if (IsCameraRow(index) && !roles.contains(Qt::CheckStateRole))
        roles.insert(Qt::CheckStateRole, int(Qt::Unchecked));
    return roles;
}

std::vector<QModelIndex> CPlaybackGroupModel::CheckedCameras() const
{
    std::vector<QModelIndex> checked;
    checked.reserve(m_checked.size());
    for (const QStandardItem* camera : m_checked)
        checked.push_back(camera->index());
    std::sort(checked.begin(), checked.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return std::make_pair(a.parent().row(), a.row()) < std::make_pair(b.parent().row(), b.row());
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
    const bool undo = CheckedCount() > kMaxChecked || StreamIsZeroChannel(GetHStreamByIndex(index));
    if (undo)
        setData(index, Qt::Unchecked, Qt::CheckStateRole);
}

#include "StreamComboModel.h"

#include "CGroupModel.h"
#include "ItemType.h"

#include "Public/CHandleException.h"

StreamComboModel::StreamComboModel(bool withAll) : m_bWithAll(withAll), m_nOffset(withAll ? 1 : 0)
{
    if (m_bWithAll) {
        auto* all = new QStandardItem(tr("All Camera"));
        all->setData(-1, Qt::UserRole);
        all->setToolTip(tr("All Camera"));
        appendRow(all);
    }
}

bool StreamComboModel::LoadStreamInfo(QAbstractItemModel* source, int groupRow)
{
    if (!source)
        return false;
    QModelIndex group;
    if (groupRow >= 0) {
        group = source->index(groupRow, 0);
        if (!group.isValid())
            return false;
    }
    if (m_pSource)
        disconnect(m_pSource, nullptr, this, nullptr);
    m_pSource = source;
    m_groupIndex = group;
    m_nGroupRow = groupRow >= 0 ? groupRow : -1;
    if (rowCount() > m_nOffset)
        removeRows(m_nOffset, rowCount() - m_nOffset);
    if (groupRow < 0)
        return true;
    auto* groups = qobject_cast<CGroupModel*>(source);
    int count = 0;
    for (int child = 0; groups && child < source->rowCount(group); ++child) {
        if (groups->GetStream(groupRow, child).Empty())
            continue;
        InsertCameraRow(count + m_nOffset, source->index(child, 0, group), child);
        ++count;
    }
    connect(source, &QAbstractItemModel::dataChanged, this, &StreamComboModel::dataChanged);
    connect(source, &QAbstractItemModel::rowsInserted, this, &StreamComboModel::rowsInserted);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &StreamComboModel::rowsRemoved);
    return true;
}

void StreamComboModel::InsertCameraRow(int at, const QModelIndex& sourceIndex, int childRow)
{
    auto* groups = qobject_cast<CGroupModel*>(m_pSource.data());
    unsigned int key = 0;
    if (groups) {
        try {
            const CGroupModel::HStream camera = groups->GetStream(m_groupIndex.row(), childRow);
            if (!camera.Empty())
                key = camera->GetStreamData().LSH;
        } catch (const Zelvio::CHandleException&) {
        }
    }
    const QString text = sourceIndex.data(Qt::DisplayRole).toString();
    auto* item = new QStandardItem(text);
    item->setData(key, Qt::UserRole);
    item->setToolTip(text);
    insertRow(qBound(m_nOffset, at, rowCount()), item);
}

bool StreamComboModel::IsShownGroup(const QModelIndex& index) const
{
    return m_groupIndex.isValid() && index.isValid() && index == QModelIndex(m_groupIndex);
}

void StreamComboModel::rowsInserted(const QModelIndex& indexParent, int iStart, int iEnd)
{
    if (!m_pSource || !IsShownGroup(indexParent))
        return;
    for (int row = iStart; row <= iEnd; ++row) {
        const QModelIndex index = m_pSource->index(row, 0, indexParent);
        if (index.isValid() && index.data(qZelvio::kItemTypeRole).toInt() == qZelvio::ItemStream)
            InsertCameraRow(row + m_nOffset, index, row);
    }
}

void StreamComboModel::rowsRemoved(const QModelIndex& indexParent, int iStart, int iEnd)
{
    if (!indexParent.isValid()) {
        // The shown group went: the persistent index is invalid now.
        if (!m_groupIndex.isValid()) {
            m_nGroupRow = -1;
            m_groupIndex = QPersistentModelIndex();
        }
        return;
    }
    if (!IsShownGroup(indexParent))
        return;
    const int first = iStart + m_nOffset;
    const int count = qMin(iEnd + m_nOffset, rowCount() - 1) - first + 1;
    if (first >= m_nOffset && count > 0)
        removeRows(first, count);
}

void StreamComboModel::dataChanged(const QModelIndex& indexTopLeft, const QModelIndex&)
{
    if (indexTopLeft.column() != 0 || !IsShownGroup(indexTopLeft.parent())
        || indexTopLeft.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemStream)
        return;
    QStandardItem* row = item(indexTopLeft.row() + m_nOffset);
    if (!row)
        return;
    const QString text = indexTopLeft.data(Qt::DisplayRole).toString();
    row->setText(text);
    row->setToolTip(text);
}

/*
 * Mirrors the top-level rows of a group model into a flat list for a combo box. LoadGroupModel
 * copies the groups, then connects to the source so that later insertions, removals and renames
 * are repeated here. Source row r is held at row r + m_nOffset, and each handler relies on that
 * match.
 */
#include "GroupComboModel.h"

#include "CGroupModel.h"
#include "ItemType.h"

#include "Public/CHandleException.h"
#include "Public/GuiHelper.h"

GroupComboModel::GroupComboModel(bool withAll) : m_bWithAll(withAll), m_nOffset(withAll ? 1 : 0)
{
    if (m_bWithAll) {
        auto* all = new QStandardItem(tr("All Group"));
        // The other rows hold their group's key in this role; -1 marks the entry for all groups.
        all->setData(-1, Qt::UserRole);
        appendRow(all);
    }
}

bool GroupComboModel::LoadGroupModel(QAbstractItemModel* source)
{
    if (!source)
        return false;
    // Without this, loading the same source twice would handle each of its signals twice and
    // double the inserted rows.
    if (m_pSource)
        disconnect(m_pSource, nullptr, this, nullptr);
    m_pSource = source;
    if (rowCount() > m_nOffset)
        removeRows(m_nOffset, rowCount() - m_nOffset);
    for (int row = 0; row < source->rowCount(); ++row)
        InsertGroupRow(row);
    connect(source, &QAbstractItemModel::dataChanged, this, &GroupComboModel::dataChanged);
    connect(source, &QAbstractItemModel::rowsInserted, this, &GroupComboModel::rowsInserted);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &GroupComboModel::rowsRemoved);
    return true;
}

void GroupComboModel::InsertGroupRow(int sourceRow)
{
    auto* groups = qobject_cast<CGroupModel*>(m_pSource.data());
    if (!groups)
        return;
    const CGroupModel::HGroup group = groups->GetGroup(sourceRow);
    QString name;
    unsigned int key = 0;
    try {
        const Zelvio::tagGroupData data = group->GetGroupData();
        name = qZelvio::ConvertToUnicode(data.Name, false);
        key = data.LSH;
    } catch (const Zelvio::CHandleException&) {
        // A group deleted meanwhile: its row is about to go from the source.
    }
    // Added even when the data could not be read, with an empty name and key 0, so that the later
    // rows still line up with the source.
    auto* item = new QStandardItem(name);
    item->setData(key, Qt::UserRole);
    item->setToolTip(name);
    insertRow(qMin(sourceRow + m_nOffset, rowCount()), item);
}

void GroupComboModel::rowsInserted(const QModelIndex& indexParent, int iStart, int iEnd)
{
    if (!m_pSource)
        return;
    for (int row = iStart; row <= iEnd; ++row) {
        const QModelIndex index = m_pSource->index(row, 0, indexParent);
        if (index.isValid() && index.data(qZelvio::kItemTypeRole).toInt() == qZelvio::ItemGroup
            && !indexParent.isValid())
            InsertGroupRow(row);
    }
}

void GroupComboModel::rowsRemoved(const QModelIndex& indexParent, int iStart, int iEnd)
{
    if (indexParent.isValid())
        return;
    const int first = iStart + m_nOffset;
    // The end is cut to the last row here. With offset 1 and 6 rows, removing source rows 2 to 3
    // gives first = 3 and count = 2.
    const int count = qMin(iEnd + m_nOffset, rowCount() - 1) - first + 1;
    if (first >= m_nOffset && count > 0)
        removeRows(first, count);
}

void GroupComboModel::dataChanged(const QModelIndex& indexTopLeft, const QModelIndex&)
{
    if (!m_pSource || indexTopLeft.column() != 0 || indexTopLeft.parent().isValid()
        || indexTopLeft.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemGroup)
        return;
    QStandardItem* row = item(indexTopLeft.row() + m_nOffset);
    if (!row)
        return;
    const QString text = indexTopLeft.data(Qt::DisplayRole).toString();
    row->setText(text);
    row->setToolTip(text);
}

#include "CTreeViewModel.h"

#include "CAppendedRowsLayout.h"
#include "CRowRelease.h"
#include "CTreeViewItem.h"

#include "Public/HeapGiveBack.h"

#include <QTreeView>

CTreeViewModel::CTreeViewModel(QTreeView* view)
    : QAbstractItemModel(view)
    , m_pRoot(new CTreeViewItem)
    , m_pView(view)
    , m_pRelease(new CRowRelease(this))
{
}

CTreeViewModel::~CTreeViewModel()
{
    const int rows = m_pRoot->ChildCount();
    delete m_pRoot;
    if (rows >= qZelvio::kGiveBackItems)
        qZelvio::GiveBackFreeHeap();
}

CTreeViewItem* CTreeViewModel::GetItem(const QModelIndex& index) const
{
    if (index.isValid()) {
        if (auto* item = static_cast<CTreeViewItem*>(index.internalPointer()))
            return item;
    }
    return m_pRoot;
}

QModelIndex CTreeViewModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return QModelIndex();
    CTreeViewItem* child = GetItem(parent)->Child(row);
    if (!child)
        return QModelIndex();
    return createIndex(row, column, child);
}

QModelIndex CTreeViewModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    CTreeViewItem* parentItem = GetItem(index)->parent();
    if (!parentItem || parentItem == m_pRoot)
        return QModelIndex();
    return createIndex(parentItem->ChildNumber(), 0, parentItem);
}

int CTreeViewModel::rowCount(const QModelIndex& parent) const
{
    return GetItem(parent)->ChildCount();
}

bool CTreeViewModel::hasChildren(const QModelIndex& parent) const
{
    return GetItem(parent)->ChildCount() > 0 && m_pRoot->ColumnCount() > 0;
}

int CTreeViewModel::columnCount(const QModelIndex&) const
{
    return m_pRoot->ColumnCount();
}

QVariant CTreeViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    return GetItem(index)->data(index.column(), role);
}

bool CTreeViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    GetItem(index)->SetData(index.column(), role, value);
    // Also for an unchanged value: listeners such as the check propagation
    // rely on hearing every write.
    emit dataChanged(index, index);
    return true;
}

QVariant CTreeViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation == Qt::Horizontal)
        return m_pRoot->HeaderData(section, role);
    return QVariant();
}

bool CTreeViewModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (!m_pRoot->SetHeaderData(section, role, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

// A position the row store would refuse is refused here before any
// notification: a view told of rows that never came would index past the end.
bool CTreeViewModel::insertRows(int row, int count, const QModelIndex& parent)
{
    CTreeViewItem* parentItem = GetItem(parent);
    if (row < 0 || row > parentItem->ChildCount() || count <= 0)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    const bool inserted = parentItem->InsertChildren(row, count, m_pRoot->ColumnCount());
    endInsertRows();
    ExpandFirst(row, parent);
    return inserted;
}

bool CTreeViewModel::insertRow(CTreeViewItem* item, int row, const QModelIndex& parent)
{
    CTreeViewItem* parentItem = GetItem(parent);
    if (!item || row < 0 || row > parentItem->ChildCount())
        return false;
    beginInsertRows(parent, row, row);
    item->SetParent(parentItem);
    const bool inserted = parentItem->InsertChild(row, item);
    endInsertRows();
    ExpandFirst(row, parent);
    return inserted;
}

bool CTreeViewModel::insertRows(int row, const QList<CTreeViewItem*>& items, const QModelIndex& parent)
{
    CTreeViewItem* parentItem = GetItem(parent);
    if (items.isEmpty() || row < 0 || row > parentItem->ChildCount())
        return false;
    beginInsertRows(parent, row, row + int(items.size()) - 1);
    const bool inserted = parentItem->InsertChilds(row, items);
    endInsertRows();
    return inserted;
}

bool CTreeViewModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    if (column < 0 || column > m_pRoot->ColumnCount() || count <= 0)
        return false;
    beginInsertColumns(parent, column, column + count - 1);
    const bool inserted = m_pRoot->InsertColumns(column, count);
    endInsertColumns();
    return inserted;
}

bool CTreeViewModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || count <= 0 || row + count > rowCount(parent))
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    const QList<CTreeViewItem*> removed = GetItem(parent)->TakeChildren(row, count);
    endRemoveRows();
    m_pRelease->Release(removed);
    return !removed.isEmpty();
}

bool CTreeViewModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    if (column < 0 || count <= 0 || column + count > m_pRoot->ColumnCount())
        return false;
    beginRemoveColumns(parent, column, column + count - 1);
    const bool removed = m_pRoot->RemoveColumns(column, count);
    endRemoveColumns();
    if (m_pRoot->ColumnCount() == 0)
        removeRows(0, rowCount(QModelIndex()), QModelIndex());
    return removed;
}

Qt::ItemFlags CTreeViewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemFlags(m_pRoot->GetFlags(-1));
    return Qt::ItemFlags(GetItem(index)->GetFlags(index.column()));
}

void CTreeViewModel::Clear()
{
    removeRows(0, m_pRoot->ChildCount(), QModelIndex());
    beginResetModel();
    endResetModel();
    // The view keeps room for the lines of every row it had.
    if (m_pView)
        CAppendedRowsLayout::ReleaseLines(*m_pView);
}

// Children added to a new row later are then visible at once.
void CTreeViewModel::ExpandFirst(int row, const QModelIndex& parent)
{
    if (m_pView)
        m_pView->expand(index(row, 0, parent));
}

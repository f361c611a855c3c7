#include "CTreeViewItem.h"

#include <utility>

namespace {

constexpr int kDefaultFlags = Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable
                              | Qt::ItemIsEnabled;

// Edit and display are one value.
int StoredRole(int role)
{
    return role == Qt::EditRole ? Qt::DisplayRole : role;
}

}  // namespace

CTreeViewItem::CTreeViewItem(CTreeViewItem* parent)
    : m_pParent(parent)
{
}

CTreeViewItem::~CTreeViewItem()
{
    qDeleteAll(m_children);
}

CTreeViewItem* CTreeViewItem::Child(int i) const
{
    if (i < 0 || i >= ChildCount())
        return nullptr;
    return m_children.at(i);
}

int CTreeViewItem::ChildNumber() const
{
    if (!m_pParent)
        return 0;
    return int(m_pParent->m_children.indexOf(const_cast<CTreeViewItem*>(this)));
}

QVariant CTreeViewItem::data(int column, int role) const
{
    if (column < 0 || column >= m_cells.size())
        return QVariant();
    role = StoredRole(role);
    for (const auto& pair : m_cells.at(column)) {
        if (pair.first == role)
            return pair.second;
    }
    return QVariant();
}

bool CTreeViewItem::SetData(int column, int role, const QVariant& value)
{
    if (column < 0)
        return true;  // no caller passes one; nothing to store
    role = StoredRole(role);
    if (column >= m_cells.size())
        m_cells.resize(column + 1);
    Cell& cell = m_cells[column];
    for (auto& pair : cell) {
        if (pair.first != role)
            continue;
        if (!(pair.second == value))
            pair.second = value;
        return true;
    }
    cell.append(qMakePair(role, value));
    return true;
}

QVariant CTreeViewItem::HeaderData(int column, int role) const
{
    if (column < 0 || column >= ColumnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_headerTexts.at(column);
    if (role == Qt::CheckStateRole)
        return m_headerCheckStates.at(column);
    return QVariant();
}

bool CTreeViewItem::SetHeaderData(int column, int role, const QVariant& value)
{
    if (column < 0 || column >= ColumnCount())
        return false;
    if (role == Qt::CheckStateRole)
        m_headerCheckStates[column] = value;
    else
        m_headerTexts[column] = value;
    return true;
}

int CTreeViewItem::GetFlags(int column) const
{
    // Read from the store itself: a view asks every row's flags at each
    // layout, and a table of a million rows is laid out at each append.
    if (column < 0 || column >= m_cells.size())
        return kDefaultFlags;
    for (const auto& pair : m_cells.at(column)) {
        if (pair.first == kFlagsRole)
            return pair.second.isValid() ? pair.second.toInt() : kDefaultFlags;
    }
    return kDefaultFlags;
}

void CTreeViewItem::SetFlags(int column, Qt::ItemFlags flags)
{
    SetData(column, kFlagsRole, int(flags));
}

void CTreeViewItem::ChangeFlags(int column, bool on, Qt::ItemFlags flags)
{
    int current = GetFlags(column);
    if (on)
        current |= int(flags);
    else
        current &= ~int(flags);
    SetData(column, kFlagsRole, current);
}

void CTreeViewItem::SetEnabled(int column, bool enabled)
{
    ChangeFlags(column, enabled, Qt::ItemIsEnabled);
}

bool CTreeViewItem::InsertChildren(int position, int count, int /*columns*/)
{
    if (position < 0 || position > ChildCount())
        return false;
    if (count <= 0)
        return true;
    m_children.insert(position, count, nullptr);
    for (int i = 0; i < count; ++i)
        m_children[position + i] = new CTreeViewItem(this);
    return true;
}

bool CTreeViewItem::InsertChild(int position, CTreeViewItem* row)
{
    if (position < 0 || position > ChildCount())
        return false;
    m_children.insert(position, row);
    return true;
}

bool CTreeViewItem::InsertChilds(int position, const QList<CTreeViewItem*>& rows)
{
    if (position < 0 || position > ChildCount())
        return false;
    // One move of the tail instead of one per row: batches of search results
    // are large. No reserve of the exact size: the list would then be copied
    // whole at each batch instead of growing by its own steps.
    m_children.insert(position, rows.size(), nullptr);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows.at(i)->SetParent(this);
        m_children[position + i] = rows.at(i);
    }
    return true;
}

bool CTreeViewItem::RemoveChildren(int position, int count)
{
    if (count <= 0)
        return true;
    if (position < 0 || position + count > ChildCount())
        return false;
    for (int i = 0; i < count; ++i)
        delete m_children.at(position + i);
    m_children.remove(position, count);
    return true;
}

QList<CTreeViewItem*> CTreeViewItem::TakeChildren(int position, int count)
{
    if (count <= 0 || position < 0 || position + count > ChildCount())
        return QList<CTreeViewItem*>();
    QList<CTreeViewItem*> taken;
    if (count == ChildCount()) {
        // The list goes with its room, which a search may have grown to a
        // million rows.
        taken = std::exchange(m_children, QList<CTreeViewItem*>());
    } else {
        taken = m_children.mid(position, count);
        m_children.remove(position, count);
    }
    for (CTreeViewItem* row : taken)
        row->SetParent(nullptr);
    return taken;
}

bool CTreeViewItem::InsertColumns(int position, int count)
{
    if (position < 0 || position > ColumnCount())
        return false;
    for (int i = 0; i < count; ++i) {
        m_headerTexts.insert(position, QVariant());
        m_headerCheckStates.insert(position, QVariant());
    }
    for (CTreeViewItem* child : qAsConst(m_children))
        child->InsertColumns(position, count);
    return true;
}

bool CTreeViewItem::RemoveColumns(int position, int count)
{
    if (position < 0 || position + count > ColumnCount())
        return false;
    m_headerTexts.remove(position, count);
    m_headerCheckStates.remove(position, count);
    for (CTreeViewItem* child : qAsConst(m_children))
        child->RemoveColumns(position, count);
    return true;
}

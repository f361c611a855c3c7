#include "CListPageTable.h"

#include "CTableView.h"

#include "Public/GuiHelper.h"

#include <QSortFilterProxyModel>

#include <algorithm>

CListPageTable::CListPageTable(CTableView* table, QAbstractItemModel* source, int addressSortRole, QObject* page)
    : QObject(page), m_pTable(table), m_pProxy(new QSortFilterProxyModel(page)), m_nAddressSortRole(addressSortRole)
{
    table->setSortingEnabled(true);
    m_pProxy->setSourceModel(source);
    m_pProxy->setFilterKeyColumn(0);
    m_pProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    table->setModel(m_pProxy);
    table->setColumnWidth(0, 120);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void CListPageTable::Filter(const QString& text)
{
    m_pProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pProxy->setFilterFixedString(text.trimmed());
    SetCurrentRow(0);
}

void CListPageTable::SortBy(int column)
{
    m_pProxy->setSortRole(column == kAddressColumn ? m_nAddressSortRole : int(Qt::DisplayRole));
}

void CListPageTable::SetCurrentRow(int row)
{
    m_pTable->setCurrentIndex(m_pProxy->index(row, 0));
}

void CListPageTable::SelectNewestRow()
{
    qZelvio::SelectNewestRow(m_pTable, m_pProxy);
}

int CListPageTable::SelectedCount() const
{
    return m_pTable->selectionModel() ? int(m_pTable->selectionModel()->selectedRows().size()) : 0;
}

int CListPageTable::SourceRow(int row) const
{
    const QModelIndex source = m_pProxy->mapToSource(m_pProxy->index(row, 0));
    return source.isValid() ? source.row() : -1;
}

int CListPageTable::CurrentSourceRow() const
{
    const QModelIndex current = m_pTable->currentIndex();
    return current.isValid() ? SourceRow(current.row()) : -1;
}

std::vector<int> CListPageTable::SelectedRows() const
{
    std::vector<int> rows;
    if (!m_pTable->selectionModel())
        return rows;
    QModelIndexList selected = m_pTable->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(), qZelvio::SortIndexByRow);
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    return rows;
}

void CListPageTable::SetCurrentAfterRemoval(const std::vector<int>& removed)
{
    SetCurrentRow(removed.size() == 1 && removed.front() > 0 ? removed.front() - 1 : 0);
}

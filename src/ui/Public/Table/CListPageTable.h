#pragma once

#include <QModelIndex>
#include <QObject>

#include <vector>

class CTableView;
class QAbstractItemModel;
class QSortFilterProxyModel;

// The table of a list page over a shared list model: a sorting, filtering
// proxy of the page's own, the nick-name search, the address column sorted
// by its sort role, and the page's rows mapped to the model's. GUI thread.
class CListPageTable : public QObject {
    Q_OBJECT
public:
    // The proxy is a child of the page; the source is not owned.
    CListPageTable(CTableView* table, QAbstractItemModel* source, int addressSortRole, QObject* page);

    QSortFilterProxyModel* Proxy() const { return m_pProxy; }

    // Nick names holding the trimmed text, literally, in any case; then the
    // first row is current.
    void Filter(const QString& text);
    // The sort role for a clicked header: the address column by its form.
    void SortBy(int column);
    void SetCurrentRow(int row);
    // The row just added current and the only one selected, wherever the
    // sort puts it, so that the buttons for one row work on it at once.
    void SelectNewestRow();
    int SelectedCount() const;
    // The model row of the current row; -1 when there is none.
    int CurrentSourceRow() const;
    // The selected rows of the table, lowest first.
    std::vector<int> SelectedRows() const;
    // The model row that a table row shows now.
    int SourceRow(int row) const;
    // Afterwards a removal leaves the row above a single removed one
    // current, else the first.
    void SetCurrentAfterRemoval(const std::vector<int>& removed);

    static constexpr int kAddressColumn = 1;

private:
    CTableView* m_pTable;
    QSortFilterProxyModel* m_pProxy;
    int m_nAddressSortRole;
};

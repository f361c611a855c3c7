#pragma once

#include <QList>
#include <QPair>
#include <QVariant>

// One row of the table kit's row store: per column a short list of
// (role, value) pairs, plus, on the root, the horizontal header. A row owns
// its children. A detached row (no parent, in no model) may be built on a
// worker thread and handed to the GUI thread in one piece.
class CTreeViewItem {
public:
    // An empty row whose parent pointer is set; the parent does not list it.
    explicit CTreeViewItem(CTreeViewItem* parent = nullptr);
    virtual ~CTreeViewItem();
    CTreeViewItem(const CTreeViewItem&) = delete;
    CTreeViewItem& operator=(const CTreeViewItem&) = delete;

    // A cell's item flags, as SetFlags stores them for the table to read.
    static constexpr int kFlagsRole = 31;

    CTreeViewItem* parent() const { return m_pParent; }
    void SetParent(CTreeViewItem* parent) { m_pParent = parent; }

    int ChildCount() const { return int(m_children.size()); }
    int ColumnCount() const { return int(m_headerTexts.size()); }
    CTreeViewItem* Child(int i) const;
    // 0 without a parent, -1 when the parent does not list this row.
    int ChildNumber() const;

    // A row of its own kind may answer some cells itself.
    virtual QVariant data(int column, int role) const;
    virtual bool SetData(int column, int role, const QVariant& value);

    QVariant HeaderData(int column, int role) const;
    bool SetHeaderData(int column, int role, const QVariant& value);

    // The cell's flags: role 31 as stored, or selectable, checkable,
    // drop-enabled and enabled (57) when none were stored.
    int GetFlags(int column) const;
    void SetFlags(int column, Qt::ItemFlags flags);
    void ChangeFlags(int column, bool on, Qt::ItemFlags flags);
    void SetEnabled(int column, bool enabled);

    bool InsertChildren(int position, int count, int columns);
    bool InsertChild(int position, CTreeViewItem* row);
    bool InsertChilds(int position, const QList<CTreeViewItem*>& rows);
    bool RemoveChildren(int position, int count);
    // Unlists the rows and hands them to the caller, who then owns them;
    // empty when the range is not this row's.
    QList<CTreeViewItem*> TakeChildren(int position, int count);
    // Shift the header entries of this row and every row below it; cell data
    // stay under the column number they were written for.
    bool InsertColumns(int position, int count);
    bool RemoveColumns(int position, int count);

private:
    using Cell = QList<QPair<int, QVariant>>;

    QList<CTreeViewItem*> m_children;
    QList<QVariant> m_headerTexts;
    QList<QVariant> m_headerCheckStates;
    CTreeViewItem* m_pParent;
    QList<Cell> m_cells;
};

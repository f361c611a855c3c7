#pragma once

#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTreeView>

#include "CTreeViewModel.h"

class CHeaderView;
class CTreeViewItem;

// The client's table: a flat QTreeView over its own row store, with a
// check-box header, editors chosen per cell by role, clickable button cells
// (kButtonRole), light grid lines and an open-mouse mode in which clickable cells
// show a pointing hand and open on a single press. Cells are addressed by
// (row, column) of the top-level rows. Rows carry values and keys only.
class CTableView : public QTreeView {
    Q_OBJECT
public:
    explicit CTableView(QWidget* parent = nullptr);
    ~CTableView() override;

    // A cell whose value under this role is true is a button: a click on it
    // emits ClickedBtn. The kit's own number, not an offset of Qt::UserRole.
    static constexpr int kButtonRole = 134;

    // Deletes the own row store; the kit's store-only operations must not be
    // used afterwards. The new model's top-level rows and every row with
    // children are expanded.
    void setModel(QAbstractItemModel* model) override;

    void ShowGridLine(bool on) { m_bGridLine = on; }
    bool GridLine() const { return m_bGridLine; }
    void SetOpenMouseState(bool on);
    bool OpenMouseState() const { return m_bOpenMouse; }
    // Editable flags stored under CTreeViewItem::kFlagsRole, or a button cell.
    virtual bool CheckMouseValid(const QModelIndex& index);

    void SetHeaderLabels(const QStringList& labels);
    // Gives column i the width widths[i], or more where its header or the
    // text samples[i] (a cell of a fixed form, a time say) need it in the
    // view's fonts.
    void SetColumnWidths(const QList<int>& widths, const QStringList& samples = {});
    // Widens the column where its shown cells or its title need more; never
    // narrows it. Of a flat table's many rows, those with the longest texts
    // are measured, as for inserted rows below.
    void WidenColumnToContents(int column);
    // The same for rows just inserted under parent, measured alone: the rows
    // before them were measured when they came, and measuring the shown
    // cells lays every row of the view out first. Of many rows, those with
    // the longest texts are measured.
    void WidenColumnToRows(int column, const QModelIndex& parent, int first, int last);
    static constexpr int kMeasuredRows = 8;
    // With on, every column widens to the texts of rows as they come and as
    // their cells are written (a row is often added empty and filled cell by
    // cell), in this model and any later one.
    void SetColumnsFollowRows(bool on);
    // With on, the view asks for the width of all its columns as its least,
    // so that a window that grows to its contents shows every column
    // without scrolling sideways, as far as its screen has the room.
    void SetColumnsInSight(bool on);
    QSize minimumSizeHint() const override;
    // The width SetColumnWidths gave the column (its title's or sample's
    // where they need more), kept as its least; 0 where none was given.
    int ColumnLeast(int column) const { return column >= 0 && column < m_least.size() ? m_least.at(column) : 0; }
    void SetHeaderLabel(int column, const QString& text);
    void SetColumnCount(int count);
    void SetHeaderCheckState(int column, bool on);
    CHeaderView* HeaderView() const;

    int AddTopLevelItem();
    int AddBottomLevelItem();
    // Appends rows built elsewhere (possibly on a worker thread) in one step;
    // the table takes them.
    void AddTopLevelItems(const QList<CTreeViewItem*>& items);
    int InsertItem(int row);
    bool RemoveItem(int row);
    bool RemoveBottomRow();
    void Clear();
    int GetRowCount() const;
    int TopLevelItemCount() const { return GetRowCount(); }

    void SetText(int row, int column, const QString& text);
    QString GetText(int row, int column) const;
    void SetCheckState(int row, int column, bool checked);
    bool SetUserDefineData(int row, int column, const QVariant& value, int role = Qt::UserRole);
    QVariant GetUserDefineData(int row, int column, int role = Qt::UserRole) const;
    QModelIndex SetIndex(int row, int column, const QModelIndex& parent = QModelIndex()) const;
    void SetFlags(int row, int column, Qt::ItemFlags flags);
    int GetFlags(int row, int column) const;
    CTreeViewItem* GetItemFromIndex(const QModelIndex& index) const;
    void SetMaxLength(int row, int column, int length);
    void SetButtonState(int row, int column, bool on);
    void SetButtonState(int row, int column, const QString& text, const QIcon& icon);
    void SetItemWidget(int row, int column, QWidget* widget);

    CTreeViewModel* OwnModel() const { return m_pOwnModel; }

signals:
    void SignalHeaderCheckStateChanged(int state);
    void SignalClickRelease(const QModelIndex& index);
    void PressedBtn(const QModelIndex& index);
    void ClickedBtn(const QModelIndex& index);
    void currentItemChanged(const QModelIndex& current, const QModelIndex& previous);
    void SignalEditingFinished(const QModelIndex& index);
    void SignalComboBoxTextChanged(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Not shown yet, the view takes a current row without laying out every
    // row: with all columns showing focus it would ask the row's full
    // rectangle only to repaint it. The layout comes at first show.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    // Hidden, the view leaves its header and scroll bars unsized: sizing
    // them lays every row out, and a start builds many hidden trees of
    // every camera. They are sized when the view shows.
    void updateGeometries() override;
    void showEvent(QShowEvent* event) override;
    // Rows added behind the last of a flat table are laid out alone: the
    // tree view would lay every row out again, in proportion to the rows
    // already there.
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

    // The cell (row, column) of a top-level row, when the model has it.
    QModelIndex Cell(int row, int column) const;
    void EnsureColumn(int column);
    // Expands the top-level rows and, at every depth, the rows that have
    // children.
    void ExpandParents(const QModelIndex& parent);

private:
    // The room the longest texts of the rows first to last under parent
    // need; hidden rows are left out with skipHidden.
    int LongestCellsWidth(int column, const QModelIndex& parent, int first, int last, bool skipHidden) const;
    // The same for each of the columns firstColumn to lastColumn, in one
    // pass over the rows.
    QList<int> LongestCellsWidths(int firstColumn, int lastColumn, const QModelIndex& parent, int first, int last,
                                  bool skipHidden) const;
    void WidenColumnsToRows(int firstColumn, int lastColumn, const QModelIndex& parent, int first, int last);
    // The widest the view may ask to be: its window's screen less what the
    // rest of the window takes.
    int SightRoom() const;
    // Widens the column to needed and keeps the need.
    void Widen(int column, int needed);
    void WatchRows();
    void OnCellsWritten(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    bool m_bFollowRows = false;
    bool m_bColumnsInSight = false;
    int m_sightRoom = 0;
    QList<QMetaObject::Connection> m_rowWatch;
    QList<int> m_least;
    // The width the column's texts needed, as far as they were measured.
    QList<int> m_needed;
    QPointer<CTreeViewModel> m_pOwnModel;
    bool m_bGridLine = true;
    bool m_bGeometriesDue = false;
    QPersistentModelIndex m_pressedIndex;
    bool m_bOpenMouse = false;
};

#pragma once

#include <QAbstractItemModel>
#include <QList>

class CRowRelease;
class CTreeViewItem;
class QTreeView;

// The item model over the kit's rows. An index carries its row as internal
// pointer; an invalid index stands for the invisible root, whose header lists
// are the horizontal header. Only column 0 has children.
class CTreeViewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The view is also the model's QObject parent; it may be null.
    explicit CTreeViewModel(QTreeView* view);
    ~CTreeViewModel() override;

    CTreeViewItem* GetItem(const QModelIndex& index) const;
    CTreeViewItem* Root() const { return m_pRoot; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // What the base's answer is, without its two virtual calls: a view asks
    // it of every row at each layout.
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    using QAbstractItemModel::insertRow;
    // Inserts a row built elsewhere; the model takes it and expands it.
    bool insertRow(CTreeViewItem* item, int row, const QModelIndex& parent = QModelIndex());
    // Inserts prepared rows in one step (one notification), not expanded. The
    // model takes the rows; the list stays the caller's.
    bool insertRows(int row, const QList<CTreeViewItem*>& items, const QModelIndex& parent = QModelIndex());

    // Removes every row and resets the model.
    void Clear();

private:
    void ExpandFirst(int row, const QModelIndex& parent);

    CTreeViewItem* m_pRoot;
    QTreeView* m_pView;
    // Removed rows are freed from here, a piece per turn of the event loop.
    CRowRelease* m_pRelease;
};

#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStandardItemModel>

// The cameras of one group of a group model as the rows of a combo box,
// optionally led by "All Camera", following that group's rows.
class StreamComboModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit StreamComboModel(bool withAll);

    // A negative group row shows the leading row only and follows nothing.
    bool LoadStreamInfo(QAbstractItemModel* source, int groupRow);

public slots:
    void dataChanged(const QModelIndex& indexTopLeft, const QModelIndex& indexBottomRight);
    void rowsInserted(const QModelIndex& indexParent, int iStart, int iEnd);
    void rowsRemoved(const QModelIndex& indexParent, int iStart, int iEnd);

private:
    bool IsShownGroup(const QModelIndex& index) const;
    void InsertCameraRow(int at, const QModelIndex& sourceIndex, int childRow);

    QPointer<QAbstractItemModel> m_pSource;
    // Persistent: the group's row moves when groups before it come or go.
    QPersistentModelIndex m_groupIndex;
    int m_nGroupRow = -1;
    bool m_bWithAll;
    int m_nOffset;
};

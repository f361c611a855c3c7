#pragma once

#include <QPointer>
#include <QStandardItemModel>

// The groups of a group model as the rows of a combo box, optionally led by
// "All Group", following the source's rows and names.
class GroupComboModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit GroupComboModel(bool withAll);

    // Rebuilds the rows from the source (a group model) and follows it.
    bool LoadGroupModel(QAbstractItemModel* source);

public slots:
    void dataChanged(const QModelIndex& indexTopLeft, const QModelIndex& indexBottomRight);
    void rowsInserted(const QModelIndex& indexParent, int iStart, int iEnd);
    void rowsRemoved(const QModelIndex& indexParent, int iStart, int iEnd);

private:
    void InsertGroupRow(int sourceRow);

    QPointer<QAbstractItemModel> m_pSource;
    bool m_bWithAll;
    int m_nOffset;
};

#pragma once

#include <QPointer>
#include <QStandardItemModel>

// The NVRs of the NVR model as the rows of a combo box.
class CNVRComboBoxModel : public QStandardItemModel {
    Q_OBJECT
public:
    CNVRComboBoxModel();

    bool LoadNVRModel(QAbstractItemModel* source);

public slots:
    void dataChanged(const QModelIndex& indexTopLeft, const QModelIndex& indexBottomRight);
    void rowsInserted(const QModelIndex& indexParent, int iStart, int iEnd);
    void rowsRemoved(const QModelIndex& indexParent, int iStart, int iEnd);

private:
    bool NickName(int sourceRow, QString& name) const;

    QPointer<QAbstractItemModel> m_pSource;
};

#pragma once

#include <QPointer>
#include <QStandardItemModel>

// The device chooser of the camera import page: "All", then the nick name of
// every device of the device list, one row below its source row, kept in
// step with the list's signals. GUI thread.
class CImportComboBoxModel : public QStandardItemModel {
    Q_OBJECT
public:
    CImportComboBoxModel();

    // False for a null source; a source set before is let go.
    bool LoadDeviceModel(QAbstractItemModel* source);

public slots:
    void rowsInserted(const QModelIndex& parent, int first, int last);
    void rowsRemoved(const QModelIndex& parent, int first, int last);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    // The nick name of a source row; false when the row cannot be read.
    bool ReadName(int row, QString* name) const;

    QPointer<QAbstractItemModel> m_pSource;
};

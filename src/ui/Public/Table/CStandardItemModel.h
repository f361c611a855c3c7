#pragma once

#include <QStandardItemModel>

// A plain item model with a meta-object of its own, for the playback page's
// download list.
class CStandardItemModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit CStandardItemModel(QObject* parent = nullptr);

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
};

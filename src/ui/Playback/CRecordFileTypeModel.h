#pragma once

#include <QIcon>
#include <QStandardItemModel>
#include <QString>

// The record types the playback page searches for, one row each with the
// type's code under Qt::UserRole. Recorders of cash machines name their
// event kinds differently: the card list is used while searching by card.
class CRecordFileTypeModel : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int kAllTypes = 255;

    explicit CRecordFileTypeModel(QObject* parent = nullptr);

    QString GetRecordFileName(int code) const;
    QString GetRecordFlieNameWithCard(int code) const;
    QIcon GetRecordIcon(int code) const;
    QIcon GetRecordIconWithCard(int code) const;

public slots:
    void OnEnableCard(bool card);
};

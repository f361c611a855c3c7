#pragma once

#include <QStandardItemModel>

// The sub-types of one kind of local log, "All" (-1) first; each row's value
// under Qt::UserRole is the filter the log queries take unchanged.
class CLogSubTypeModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit CLogSubTypeModel(QObject* parent = nullptr);

    // Empty where the value has no sub-type.
    QString GetSystemLogSubName(int value) const;
    QString GetOperationLogSubName(int value) const;
    QString GetAlarmLogSubName(int value) const;
    QString GetLogSubName(int type, int value) const;

public slots:
    void OnLogTypeChanged(int type);
};

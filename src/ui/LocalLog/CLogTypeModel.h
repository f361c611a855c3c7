#pragma once

#include <QStandardItemModel>

// The three kinds of local log, each row's value under Qt::UserRole.
class CLogTypeModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum LogType { AlarmLog = 0, OperationLog = 1, SystemLog = 2 };

    explicit CLogTypeModel(QObject* parent = nullptr);

    // Empty for a value outside the three.
    static QString GetLogName(LogType type);
};

/*
 * Fills the model once with the three log types in the order alarm, operation, system, each with
 * its translated name and the number that CLogSubTypeModel and CLogSearchThread also go by.
 */
#include "CLogTypeModel.h"

#include <QCoreApplication>

CLogTypeModel::CLogTypeModel(QObject* parent) : QStandardItemModel(parent)
{
    for (LogType type : {AlarmLog, OperationLog, SystemLog}) {
        auto* row = new QStandardItem(GetLogName(type));
        row->setData(int(type), Qt::UserRole);
        appendRow(row);
    }
}

QString CLogTypeModel::GetLogName(LogType type)
{
    switch (type) {
    case AlarmLog:
        return tr("Alarm Log");
    case OperationLog:
        return tr("Operation Log");
    case SystemLog:
        return tr("System Log");
    }
    return QString();
}

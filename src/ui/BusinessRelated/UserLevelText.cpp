#include "UserLevelText.h"

#include "InfoMgr/DataProcess/CUserDataProcess.h"

#include <QObject>

QString UserLevelToString(int level)
{
    switch (level) {
    case Zelvio::tagUserData::SuperAdmin:
        return QObject::tr("Super User");
    case Zelvio::tagUserData::Admin:
        return QObject::tr("Administrator");
    case Zelvio::tagUserData::Operator:
        return QObject::tr("Operator");
    default:
        return QString();
    }
}

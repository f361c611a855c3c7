#include "CDateTimePair.h"

#include "Public/CLocalTimeZone.h"

QDateTime CDateTimePair::Local(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, int(Zelvio::CLocalTimeZone::OffsetAt(long(secs))));
}

void CDateTimePair::RegisterMetaType()
{
    qRegisterMetaType<CDateTimePair>("CDateTimePair");
    qRegisterMetaType<QList<CDateTimePair>>("QList<CDateTimePair>");
    CUserDataInterface::RegisterMetaType();
}

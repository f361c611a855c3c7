#include "CDateTimePair.h"

void CDateTimePair::RegisterMetaType()
{
    qRegisterMetaType<CDateTimePair>("CDateTimePair");
    qRegisterMetaType<QList<CDateTimePair>>("QList<CDateTimePair>");
    CUserDataInterface::RegisterMetaType();
}

#pragma once

#include "InfoMgr/DataProcess/CRecordingTimeDataProcess.h"

namespace Zelvio {

// One recording period of a schedule day. Only the local time of day of
// begin and end counts: the date they carry is whatever the caller used.
class CRecordingTime {
public:
    CRecordingTime(long begin, long end, tagRecordingTimeData::RecordTypeEnum type);

    long m_begin;
    long m_end;
    tagRecordingTimeData::RecordTypeEnum m_type;
};

// Equal local times of day (a negative time counts as 00:00:00) and type.
bool operator==(const CRecordingTime& left, const CRecordingTime& right);
bool operator!=(const CRecordingTime& left, const CRecordingTime& right);

}  // namespace Zelvio

#include "CRecordingTime.h"

#include "Public/TimeString.h"

namespace Zelvio {

CRecordingTime::CRecordingTime(long begin, long end, tagRecordingTimeData::RecordTypeEnum type)
    : m_begin(begin), m_end(end), m_type(type)
{
}

bool operator==(const CRecordingTime& left, const CRecordingTime& right)
{
    // Compared as the stored texts, so a period equals its own stored copy.
    return StdTimeToStringTime(left.m_begin) == StdTimeToStringTime(right.m_begin) &&
           StdTimeToStringTime(left.m_end) == StdTimeToStringTime(right.m_end) && left.m_type == right.m_type;
}

bool operator!=(const CRecordingTime& left, const CRecordingTime& right)
{
    return !(left == right);
}

}  // namespace Zelvio

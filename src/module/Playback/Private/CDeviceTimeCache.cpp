#include "CDeviceTimeCache.h"

#include "DeviceTime.h"

namespace Zelvio {

long CDeviceTimeCache::FromDeviceTime(const CORLINK_TIME& fields)
{
    // Fields outside their ranges are normalised by mktime alone.
    if (fields.minute > 59 || fields.second > 59 || fields.month < 1 || fields.month > 12 || fields.day < 1
        || fields.day > 31 || fields.hour > 23)
        return Zelvio::FromDeviceTime(fields);
    if (!m_valid || fields.year != m_hour.year || fields.month != m_hour.month || fields.day != m_hour.day
        || fields.hour != m_hour.hour) {
        m_hour = fields;
        m_hour.minute = 0;
        m_hour.second = 0;
        m_hourStart = Zelvio::FromDeviceTime(m_hour);
        m_valid = true;
    }
    return m_hourStart + long(fields.minute) * 60 + long(fields.second);
}

}  // namespace Zelvio

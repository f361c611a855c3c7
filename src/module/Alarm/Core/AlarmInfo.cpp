#include "AlarmInfo.h"

#include "Public/CClock.h"

namespace Zelvio {

CAlarmInfo::CAlarmInfo(Source source, unsigned int owner, const std::string& detail)
    : m_source(source), m_uOwner(owner), m_time(CClock::Now()), m_strDetail(detail)
{
}

bool CAlarmInfo::Destruct(CAlarmInfo* info)
{
    if (!info)
        return false;
    switch (info->GetAlarmType()) {
    case AlarmType::Semaphore: return CSemaphoreAlarmInfo::Destruct(static_cast<CSemaphoreAlarmInfo*>(info));
    case AlarmType::HDDFull: return CHDDFullAlarmInfo::Destruct(static_cast<CHDDFullAlarmInfo*>(info));
    case AlarmType::SignalLoss: return CSignalLossAlarmInfo::Destruct(static_cast<CSignalLossAlarmInfo*>(info));
    case AlarmType::MotionDetection:
        return CMotionDetectionAlarmInfo::Destruct(static_cast<CMotionDetectionAlarmInfo*>(info));
    case AlarmType::HDDNotFormatted:
        return CHDDNotFormattedAlarmInfo::Destruct(static_cast<CHDDNotFormattedAlarmInfo*>(info));
    case AlarmType::HDDReadAndWriteFailed:
        return CHDDReadAndWriteFailedAlarmInfo::Destruct(static_cast<CHDDReadAndWriteFailedAlarmInfo*>(info));
    case AlarmType::MaskAlarm: return CMaskAlarmAlarmInfo::Destruct(static_cast<CMaskAlarmAlarmInfo*>(info));
    case AlarmType::VideoStandardNotMatch:
        return CVideoStandardNotMatchAlarmInfo::Destruct(static_cast<CVideoStandardNotMatchAlarmInfo*>(info));
    case AlarmType::IllegalAccess:
        return CIllegalAccessAlarmInfo::Destruct(static_cast<CIllegalAccessAlarmInfo*>(info));
    case AlarmType::VidoSignalExcepted:
        return CVidoSignalExceptedAlarmInfo::Destruct(static_cast<CVidoSignalExceptedAlarmInfo*>(info));
    case AlarmType::RecordExcepted:
        return CRecordExceptedAlarmInfo::Destruct(static_cast<CRecordExceptedAlarmInfo*>(info));
    case AlarmType::RaidExcepted: return CRaidExceptedAlarmInfo::Destruct(static_cast<CRaidExceptedAlarmInfo*>(info));
    case AlarmType::ResolutionNotMatch:
        return CResolutionNotMatchAlarmInfo::Destruct(static_cast<CResolutionNotMatchAlarmInfo*>(info));
    }
    return false;
}

}  // namespace Zelvio

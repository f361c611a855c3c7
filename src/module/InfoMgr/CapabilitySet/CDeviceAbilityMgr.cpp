#include "CDeviceAbilityMgr.h"

namespace Zelvio {

CDeviceAbilityMgr::CDeviceAbilityMgr()
    : m_decoders { 27, 28, 29, 102, 130, 131, 132, 133, 201, 309, 310, 311, 312, 313, 323, 701 }
    , m_alarmHosts { 121, 142, 143, 144, 145, 146 }
    , m_matrices { 100, 103, 122, 123, 124, 126, 127, 128, 129, 135, 141, 161, 301, 302 }
    , m_matrixEncoders { 101, 104, 125, 130, 134, 303, 304, 305, 306, 307, 308 }
{
    for (unsigned short type = 314; type <= 322; ++type)
        m_matrixEncoders.insert(type);
}

bool CDeviceAbilityMgr::IsDecoderDevice(unsigned short type) const
{
    return m_decoders.count(type) != 0;
}

bool CDeviceAbilityMgr::IsAlarmDevice(unsigned short type) const
{
    return m_alarmHosts.count(type) != 0;
}

bool CDeviceAbilityMgr::IsMatrixDev(unsigned short type) const
{
    return m_matrices.count(type) != 0;
}

bool CDeviceAbilityMgr::IsMatrixEncDev(unsigned short type) const
{
    return m_matrixEncoders.count(type) != 0;
}

bool CDeviceAbilityMgr::IsEncodeDevice(unsigned short type) const
{
    return !IsDecoderDevice(type) && !IsAlarmDevice(type) && !IsMatrixDev(type) && type != 202;
}

}  // namespace Zelvio

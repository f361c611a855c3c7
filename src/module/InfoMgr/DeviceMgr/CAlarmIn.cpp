#include "CAlarmIn.h"

#include "CDevice.h"

namespace Zelvio {

CAlarmIn::CAlarmIn(unsigned int number, const std::string& name, Type type, const CDevice* device,
                   const std::vector<unsigned int>& channelNos)
    : m_uNumber(number), m_strName(name), m_type(type), m_pDevice(device), m_channelNos(channelNos)
{
}

CAlarmIn::~CAlarmIn()
{
    m_pDevice = nullptr;
}

const tagDeviceData& CAlarmIn::GetHostDeviceData() const
{
    return m_pDevice->m_struDevice;
}

bool CAlarmIn::TrySetChannelNos(std::vector<unsigned int>& channelNos)
{
    m_mutex.Lock();
    if (channelNos == m_channelNos) {
        m_mutex.Unlock();
        return false;
    }
    m_channelNos = channelNos;
    m_mutex.Unlock();
    NotifyObservers(STATE_CHANNELS_CHANGED);
    return true;
}

}  // namespace Zelvio

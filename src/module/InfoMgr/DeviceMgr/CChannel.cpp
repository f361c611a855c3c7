#include "CChannel.h"

#include "CDevice.h"

#include "Public/Utility.h"

#include <cstring>
#include <mutex>

namespace Zelvio {

CChannel::CChannel(const tagChannelData& channel, const CDevice* device, bool enabled)
    : m_struChannel(channel), m_pDevice(device), m_bEnable(enabled)
{
}

CChannel::~CChannel()
{
    if (m_bEnable.exchange(false))
        NotifyObservers(STATE_DISABLED);
    m_pDevice = nullptr;
}

void CChannel::Enable()
{
    if (!m_bEnable.exchange(true))
        NotifyObservers(STATE_ENABLED);
}

void CChannel::Disable()
{
    if (m_bEnable.exchange(false))
        NotifyObservers(STATE_DISABLED);
}

const tagDeviceData& CChannel::GetHostDeviceData() const
{
    return m_pDevice->m_struDevice;
}

uint8_t CChannel::GetHostDeviceSupport() const
{
    return m_pDevice->m_bySupport;
}

int CChannel::GetHostDeviceUserID() const
{
    return m_pDevice->m_lUserID;
}

std::string CChannel::GetHostDeviceIPAddr() const
{
    // A login writes the text; a copy taken under the device's lock is whole.
    std::shared_lock<std::shared_mutex> lock(m_pDevice->m_dataMutex);
    return m_pDevice->m_strLoginAddress;
}

const std::map<unsigned int, CORLINK_SINGLE_NET_DISK_INFO>& CChannel::GetHostDeviceNetDiskInfo() const
{
    return m_pDevice->m_mapNetDisks;
}

void CChannel::SetChannelNo(unsigned int channelNo)
{
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (m_struChannel.ChannelNo == channelNo)
        return;
    m_struChannel.ChannelNo = channelNo;
    CChannelDataProcess::Update(m_struChannel);
}

bool CChannel::SetChannelName(const std::string& name)
{
    if (name.empty())
        return false;
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (name.compare(0, 64, m_struChannel.Name, strnlen(m_struChannel.Name, 64)) == 0)
        return true;
    CopyText(m_struChannel.Name, name);
    CChannelDataProcess::Update(m_struChannel);
    return true;
}

void CChannel::SetPicturePath(const std::string& path)
{
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (path.compare(0, 256, m_struChannel.PicturePath, strnlen(m_struChannel.PicturePath, 256)) == 0)
        return;
    CopyText(m_struChannel.PicturePath, path);
    CChannelDataProcess::Update(m_struChannel);
}

void CChannel::SetChannelType(int type)
{
    std::unique_lock<std::shared_mutex> lock(m_dataMutex);
    if (m_struChannel.ChannelType == type)
        return;
    m_struChannel.ChannelType = type;
    CChannelDataProcess::Update(m_struChannel);
}

bool CChannel::SetPTZSpeed(int speed)
{
    if (speed < 1 || speed > 7)
        return false;
    m_iPTZSpeed = speed;
    return true;
}

}  // namespace Zelvio

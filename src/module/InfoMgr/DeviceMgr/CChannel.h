#pragma once

#include "CObservableChannel.h"

#include "InfoMgr/DataProcess/CChannelDataProcess.h"

#include <corlink/Corlink.h>

#include <atomic>
#include <map>
#include <shared_mutex>
#include <string>

namespace Zelvio {

class CDevice;
struct tagDeviceData;

// One video channel of a device (analog, IP or zero channel), the image of
// its TInfo_Channel row. Its device creates, renumbers, enables and deletes
// it; other parts read the record and the enabled flag directly.
class CChannel : public CObservableChannel {
public:
    CChannel(const tagChannelData& channel, const CDevice* device, bool enabled);
    ~CChannel() override;

    // Notify 1 or 2 only when the flag changes.
    void Enable();
    void Disable();
    bool IsEnabled() const { return m_bEnable.load(); }

    const tagDeviceData& GetHostDeviceData() const;
    uint8_t GetHostDeviceSupport() const;
    int GetHostDeviceUserID() const;
    std::string GetHostDeviceIPAddr() const;
    const std::map<unsigned int, CORLINK_SINGLE_NET_DISK_INFO>& GetHostDeviceNetDiskInfo() const;

    // Each writes the row when the value changes; none notifies.
    void SetChannelNo(unsigned int channelNo);
    bool SetChannelName(const std::string& name);
    void SetPicturePath(const std::string& path);
    // Moves the channel between the analog and IP runs of its device.
    void SetChannelType(int type);

    bool SetPTZSpeed(int speed);
    int GetPTZSpeed() const { return m_iPTZSpeed.load(); }

    tagChannelData m_struChannel;
    const CDevice* m_pDevice;
    std::atomic<bool> m_bEnable;
    mutable std::shared_mutex m_dataMutex;

private:
    std::atomic<int> m_iPTZSpeed { 1 };
};

}  // namespace Zelvio

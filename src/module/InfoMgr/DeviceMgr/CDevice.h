#pragma once

#include "CAlarmIn.h"
#include "CChannel.h"
#include "CObservableDevice.h"
#include "LoginType.h"

#include "InfoMgr/CapabilitySet/CameraPara.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"

#include <corlink/Corlink.h>
#include <tunnel/OsnClient.h>
#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace Zelvio {

// One stored device: its TInfo_Device row, its channels and alarm inputs and
// its connection through the device SDK (and the tunnel kit for a device
// known only by its device ID). The device manager owns it; others hold
// handles.
//
// Locks: the login lock serialises login, logout and the changes of the
// connection data and is always taken before the data lock, which guards the
// record, the login state and the channel lists. Notifications of the login
// state go out with the data lock released.
class CDevice : public CObservableDevice, public CBaseErrorCode {
public:
    using DataLock = std::unique_lock<std::shared_mutex>;

    static constexpr unsigned int s_uNPOS = static_cast<unsigned int>(-1);

    // Refusals of the device's own (sub module 0).
    static constexpr uint32_t ERROR_NOT_LOGGED_IN = 0x10101;
    static constexpr uint32_t ERROR_DNS_FAILED = 0x10102;
    static constexpr uint32_t ERROR_NOT_ENCODER = 0x1010a;
    static constexpr uint32_t ERROR_DEVICE_EXISTS = 0x1010b;
    // The device SDK's refusal of the user name or password.
    static constexpr uint32_t SDK_ERROR_USER_OR_PASSWORD = 1;

    explicit CDevice(const tagDeviceData& device);
    // With its stored channel rows (by key) and every channel's presets
    // already read: the device list loads them for all devices at once.
    CDevice(const tagDeviceData& device, const tagChannelData* channels, size_t count,
            const CPresetDataProcess::PresetsByChannel& presets);
    ~CDevice() override;
    CDevice(const CDevice&) = delete;
    CDevice& operator=(const CDevice&) = delete;

    // True when the device is logged in afterwards (also when it already was).
    bool Login();
    void Logout();
    // True when the last login failed because the device refused the user
    // name or password.
    bool LoginRefusedCredentials() const;

    bool ModifyInIPMode(const std::string& name, const std::string& address, unsigned short port,
                        const std::string& user, const std::string& password, const std::string& multicast);
    bool ModifyInCommonDomainMode(const std::string& name, const std::string& address, unsigned short port,
                                  const std::string& user, const std::string& password,
                                  const std::string& multicast);
    bool ModifyInDeviceIDMode(const std::string& name, const std::string& address, unsigned short port,
                              const std::string& user, const std::string& password, const std::string& multicast);
    bool ModifyInPrivateDomainMode(const std::string& name, const std::string& user, const std::string& password,
                                   const std::string& serverAddress, unsigned short serverPort,
                                   const std::string& registeredId, LoginType::Type type,
                                   const std::string& multicast);
    bool ModifyPassword(const std::string& password);

    bool CheckTime() const;
    bool IsNeedUpdate();
    bool Upgrade();
    // What the device last answered IsNeedUpdate or Upgrade: true while it
    // offers firmware it has not been asked to take. A page that lists the
    // device after the answer reads it here.
    bool OffersUpdate() const { return m_bOffersUpdate; }
    bool StartVoice() const;
    bool StopVoice() const;
    bool IsVoice() const;

    // Channel lookups, each under the shared data lock.
    void GetAllChannels(std::vector<CHandle<CChannel>>& channels) const;
    void GetEnableChannels(std::vector<CHandle<CChannel>>& channels) const;
    CHandle<CChannel> FindChannel(unsigned int lsh) const;
    CHandle<CChannel> GetChannelByChanNo(int chanNo) const;
    CHandle<CChannel> GetChannel(unsigned long index) const;
    unsigned int FindChannelIndex(const CHandle<CChannel>& channel) const;
    unsigned int GetChannelStartNo() const;
    bool HasInputChannels() const;
    void GetAlarmOuts(std::vector<unsigned int>& alarmOuts) const;
    void GetAlarmIns(std::vector<CHandle<CAlarmIn>>& alarmIns) const;
    bool SetAlarmInName(const std::string& name, unsigned int number);

    // Re-reads which channels work and the IP alarm inputs; true when it ran.
    bool RefreshDevice();
    bool SetOfflineChannels(unsigned int analog, unsigned int ip);
    void GetDiskInfoFormSDK(int userId);
    bool GetWorkState(CORLINK_CHANNELSTATE_V30& out, const CHandle<CChannel>& channel) const;

    // Read directly by the pages and models (the data lock guards them).
    tagDeviceData m_struDevice;
    std::atomic<int32_t> m_lUserID { -1 };
    std::atomic<bool> m_bOnline { false };
    std::string m_strLoginAddress;
    std::atomic<uint8_t> m_bySupport { 0 };
    std::atomic<bool> m_bOffersUpdate { false };
    std::map<unsigned int, CORLINK_SINGLE_NET_DISK_INFO> m_mapNetDisks;
    CameraPara m_cameraPara;

    mutable std::shared_mutex m_loginMutex;
    mutable std::shared_mutex m_dataMutex;

private:
    using ChannelList = std::vector<CRelinkableHandle<CChannel>>;

    bool ModifyInIPOrComDomain(const std::string& name, const std::string& address, unsigned short port,
                               const std::string& user, const std::string& password,
                               const std::string& multicast, LoginType::Type type);

    // Login steps; each failing one leaves the last error set.
    int32_t LoginByTunnel(CORLINK_DEVICEINFO_V30& info, DataLock& lock, bool& tunnelFailed);
    bool ResolveServerAddress(std::string& serverAddress) const;
    int32_t LoginSDK(const char* address, uint16_t port, CORLINK_DEVICEINFO_V30& info, DataLock& lock);
    // Undoes what a failed login made: its SDK login and its tunnels.
    void AbandonLogin(int32_t userId);
    void DestroyTunnels();
    void LogLoginFailure();

    // The channel list.
    void InitChannelsFromDB();
    // Presets are read per channel when none are given.
    void InitChannels(const tagChannelData* rows, size_t count, const CPresetDataProcess::PresetsByChannel* presets);
    void RecreateChannels(DataLock& lock);
    void CreateChannelsFirstTime(unsigned int analog, unsigned int ip, DataLock& lock);
    void AdjustChannels(unsigned int analog, unsigned int ip, DataLock& lock);
    void OnlineChannels(int userId, unsigned int analog, unsigned int ip, unsigned int firstChannel,
                        DataLock& lock);
    void DisableChannels(DataLock& lock);
    void ClearWithoutDB(DataLock& lock);
    // A stored channel row with its object, appended at position.
    void AddChannel(const std::string& prefix, unsigned int nameNumber, int type, unsigned int channelNo,
                    size_t position);
    // Takes the channels in [first, last) out of the list, deletes their
    // rows and objects; observers hear 3 on each first, then 5.
    void RemoveChannels(size_t first, size_t last, DataLock& lock);
    bool RefreshIPAlarmIns(int userId, CORLINK_IPPARACFG_V40& ipPara, DataLock& lock);

    ChannelList m_vecChannels;
    unsigned int m_uAnalogCount = 0;
    unsigned int m_uIPCount = 0;
    unsigned int m_uStartChanNo = 1;
    std::vector<CRelinkableHandle<CAlarmIn>> m_vecAlarmIns;

    int m_iRefreshCount = 0;
    mutable ZORP_Mutex m_refreshMutex;

    OSN_TUNNEL_INFO m_tunnel {};
    OSN_TUNNEL_INFO m_rtspTunnel {};
};

}  // namespace Zelvio

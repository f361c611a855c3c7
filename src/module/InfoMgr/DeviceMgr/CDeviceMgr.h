#pragma once

#include "CDevice.h"
#include "LoginType.h"

#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zelvio {

// Owns every device object. Everybody else holds copies of its handles, so a
// deleted device empties every handle to it.
//
// Locks: readers take the list lock shared, adding, deleting and loading
// take it exclusively. It comes before any lock of a device.
class CDeviceMgr : public CSingleton<CDeviceMgr>, public CBaseErrorCode {
public:
    static constexpr unsigned int s_uNPOS = static_cast<unsigned int>(-1);

    static constexpr uint32_t ERROR_LOGIN_FAILED = 0x10103;
    static constexpr uint32_t ERROR_INVALID_INPUT = 0x10104;
    static constexpr uint32_t ERROR_NAME_OR_ADDRESS_EXISTS = 0x10105;
    static constexpr uint32_t ERROR_NAME_OR_ID_EXISTS = 0x10106;
    static constexpr uint32_t ERROR_INDEX_OUT_OF_RANGE = 0x10108;

    CDeviceMgr();
    ~CDeviceMgr();
    CDeviceMgr(const CDeviceMgr&) = delete;
    CDeviceMgr& operator=(const CDeviceMgr&) = delete;

    void InitDeviceMgr();
    void UninitDeviceMgr();

    CHandle<CDevice> CreateDeviceByIP(const std::string& name, const std::string& address, unsigned short port,
                                      const std::string& user, const std::string& password,
                                      const std::string& multicast);
    CHandle<CDevice> CreateDeviceByCommonDomain(const std::string& name, const std::string& address,
                                                unsigned short port, const std::string& user,
                                                const std::string& password, const std::string& multicast);
    CHandle<CDevice> CreateDeviceByPrivateDomain(const std::string& name, const std::string& user,
                                                 const std::string& password, const std::string& serverAddress,
                                                 unsigned short serverPort, const std::string& registeredId,
                                                 LoginType::Type type, const std::string& multicast);
    CHandle<CDevice> CreateDeviceByDeviceID(const std::string& name, const std::string& deviceId,
                                            unsigned short port, const std::string& user,
                                            const std::string& password, const std::string& multicast);

    CHandle<CDevice> FindDevice(unsigned int lsh) const;
    CHandle<CDevice> FindDevice(const std::string& name) const;
    CHandle<CDevice> FindDevice(const std::string& address, unsigned short port) const;
    CHandle<CDevice> FindDevice(const CHandle<CChannel>& channel) const;
    CHandle<CDevice> FindDeviceBySN(const std::string& serial) const;
    CHandle<CDevice> FindDeviceByUserID(int userId) const;
    bool FindDeviceAndChannel(CHandle<CDevice>& device, CHandle<CChannel>& channel, unsigned int channelLSH) const;
    // Every channel by its key with its device, for a caller that looks up
    // many (the groups as they load) instead of a walk of all per look-up.
    using ChannelIndex = std::unordered_map<unsigned int, std::pair<CHandle<CDevice>, CHandle<CChannel>>>;
    void GetChannelIndex(ChannelIndex& index) const;
    void GetAllDevices(std::vector<CHandle<CDevice>>& devices) const;
    CHandle<CDevice> GetDevice(unsigned long index) const;
    int FindDeviceIndex(const CHandle<CDevice>& device) const;
    bool IsNameExist(const std::string& name) const;

    // Remove only the device's row and object: channel rows, presets and
    // thumbnails stay (see DeviceRemoval for the whole removal).
    void Delete(unsigned long index);
    void Delete(const CHandle<CDevice>& device);
    void DeleteAll();
    void ClearWithoutDB();

    bool LoginAll();
    void LogoutAll();
    bool CheckTimeAll(std::vector<tagDeviceData>& succeeded, std::vector<tagDeviceData>& failed) const;

private:
    using DeviceList = std::vector<CRelinkableHandle<CDevice>>;

    CHandle<CDevice> CreateDeviceByIPOrDomain(const std::string& name, const std::string& address,
                                              unsigned short port, const std::string& user,
                                              const std::string& password, const std::string& multicast,
                                              bool isIP);
    CHandle<CDevice> CreateDevice(tagDeviceData& record);
    DeviceList::const_iterator FindIterator(unsigned int lsh) const;
    DeviceList::const_iterator FindIterator(const std::string& name) const;
    // Takes the device out of the list and its row out of the database; the
    // caller holds the lock exclusively and deletes the device once it has
    // let the lock go (the delete waits for those reading the device).
    CRelinkableHandle<CDevice> Unlist(size_t index);
    void Fail(uint32_t code) const;

    // Forgets where serials were found; with the lock held exclusively,
    // whenever the list changes.
    void ListChanged();

    DeviceList m_vecDevices;
    mutable std::shared_mutex m_mutex;
    // Where the walk by serial number last found each serial. Kept while the
    // list stays as it is and used only while that device still has the
    // serial, so one read finds what the walk finds: every alarm message
    // asks for its device by serial.
    mutable std::mutex m_serialHitsMutex;
    mutable std::unordered_map<std::string, size_t> m_serialHits;
};

}  // namespace Zelvio

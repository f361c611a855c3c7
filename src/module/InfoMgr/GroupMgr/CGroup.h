#pragma once

#include "CObserableGroup.h"
#include "CStream.h"

#include "InfoMgr/DataProcess/CGroupDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace Zelvio {

class CChannel;
class CDevice;

// A named folder of cameras in display order. It owns its streams and
// observes the devices whose channels it shows, so that streams of
// channels a device dropped leave the group.
//
// Removals notify and destroy streams under the shared lock and change the
// lists and rows under the exclusive one; between the phases they work on
// the streams they picked, by handle identity.
//
// A device's link calls Update() with its observer list locked, and Update()
// takes the group's lock; so the group registers with and unregisters from
// device links only while it does not hold its own lock. A new stream
// registers with its channel's link under the group's lock, so observers of
// streams must not wait for the group's lock either.
class CGroup : public CObserableGroup, public CObserver {
public:
    using Lock = std::unique_lock<std::shared_mutex>;

    // Both leave out, with a log line, a stored stream that names a missing
    // channel or server. This one reads the group's streams and finds their channels
    // through the device manager.
    explicit CGroup(const tagGroupData& group);
    // The start path: the group's stored streams and every channel, each read
    // once for all the groups.
    CGroup(const tagGroupData& group, const std::vector<tagStreamData>& streams,
           const CDeviceMgr::ChannelIndex& channels);
    ~CGroup() override;

    CHandle<CStream> CreateStream(const CHandle<CChannel>& channel, unsigned long pos);
    CHandle<CStream> CreateStream(unsigned int channelLSH, unsigned long pos);
    // The caller holds the group's lock exclusively and has made the group
    // observe the device (CreateStream does both); no notification.
    CHandle<CStream> CreateStreamWithoutNotify(const CHandle<CDevice>& device, const CHandle<CChannel>& channel,
                                               unsigned long pos);

    void Delete(unsigned long index);
    void Delete(const CHandle<CStream>& stream);
    void DeleteDevice(const CHandle<CDevice>& device);
    bool ChangeOrder(const CHandle<CStream>& stream, unsigned long pos);
    void OrderIntoDB() const;

    bool SetGroupName(const std::string& name);
    bool SetGroupIndex(const std::string& index);

    // Empties the group in memory only.
    void DeleteAll();
    void ClearWithoutDB(Lock& lock);

    void GetAllStreams(std::vector<CHandle<CStream>>& streams) const;
    CHandle<CStream> GetStream(unsigned long index) const;
    CHandle<CStream> FindStream(unsigned int streamLSH) const;
    CHandle<CStream> FindStreamByChannelLSH(unsigned int channelLSH) const;
    int FindStreamIndex(const CHandle<CStream>& stream) const;
    bool IsDeviceIn(unsigned int deviceLSH) const;
    void GetDevicesAndChannels(std::map<unsigned int, std::vector<unsigned int>>& devices) const;

    tagGroupData GetGroupData() const;

    // An observed device notified.
    void Update() override;

    // Read directly by streams for their group's id and name.
    tagGroupData m_struGroup;
    mutable std::shared_mutex m_mutex;

private:
    using StreamList = std::vector<CRelinkableHandle<CStream>>;

    // Two handles of one device are one key.
    struct LinkLess {
        bool operator()(const CHandle<CDevice>& a, const CHandle<CDevice>& b) const
        {
            return a.GetLinkObservable() < b.GetLinkObservable();
        }
    };
    using DeviceMap = std::map<CHandle<CDevice>, StreamList, LinkLess>;

    // Channels come from the index when one is given.
    void InitStreams(const std::vector<tagStreamData>& rows, const CDeviceMgr::ChannelIndex* channels);
    void InitStreamsWithoutCleanUp(const std::vector<tagStreamData>& rows, const CDeviceMgr::ChannelIndex* channels);
    CHandle<CStream> AddStream(const CHandle<CDevice>& device, const CHandle<CChannel>& channel, unsigned long pos);
    // Observes the device's link once; the caller holds m_registrationMutex
    // and not the group's lock.
    void WatchDevice(const CHandle<CDevice>& device);
    // Stops observing those of the devices that have no entry (again).
    void UnwatchUnused(const std::vector<CHandle<CDevice>>& devices);
    // The exclusive phase of a removal: rows, stream list and device lists.
    // Streams another thread removed meanwhile are dropped from picked;
    // devices whose last stream went are added to emptied.
    void Unlist(StreamList& picked, std::vector<CHandle<CDevice>>& emptied);
    void RemovePicked(StreamList& picked, bool unregisterEmptied);

    StreamList m_streams;
    DeviceMap m_deviceStreams;

    // Serialises registrations with device links; taken before the group's
    // lock and never by Update(). The handles keep the links registered
    // with alive, so a link's address names one link only.
    std::mutex m_registrationMutex;
    std::map<CObservable*, CHandle<CDevice>> m_watched;
};

}  // namespace Zelvio

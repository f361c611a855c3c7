/*
 * Keeps the ordered camera streams of one group, loaded from database rows, and indexes the same
 * streams a second time by device. Once the group is built, m_streams and m_deviceStreams change
 * under m_mutex, while the device registrations in m_watched change under m_registrationMutex,
 * which is taken first where both are needed. The deletions that also remove rows go through
 * RemovePicked, whether a caller asks for them or Update finds that channels are gone. A new order
 * stays in memory until OrderIntoDB writes it.
 */
#include "CGroup.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/DamagedRow.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CError.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

namespace Zelvio {

namespace {

template <class List, class Handle>
typename List::iterator FindHandle(List& list, const Handle& handle)
{
    return std::find_if(list.begin(), list.end(), [&](const auto& item) { return item == handle; });
}

}  // namespace

// Reads the group's rows itself and, having no index, resolves the channels one by one through the
// device manager; the other constructor is handed both.
CGroup::CGroup(const tagGroupData& group) : m_struGroup(group)
{
    std::vector<tagStreamData> rows;
    CStreamDataProcess::SelectByGroupLSH(rows, m_struGroup.LSH);
    InitStreams(rows, nullptr);
}

CGroup::CGroup(const tagGroupData& group, const std::vector<tagStreamData>& streams,
               const CDeviceMgr::ChannelIndex& channels)
    : m_struGroup(group)
{
    InitStreams(streams, &channels);
}

CGroup::~CGroup()
{
    // No device notification may reach the group while it comes apart.
    UnregisterAll();
    try {
        Lock lock(m_mutex);
        ClearWithoutDB(lock);
    } catch (...) {
        // An observer failed while the streams were dropped; they are gone.
    }
}

// An object whose constructor throws gets no destructor call, so the clean-up that ~CGroup would
// do has to happen here before the exception goes on.
void CGroup::InitStreams(const std::vector<tagStreamData>& rows, const CDeviceMgr::ChannelIndex* channels)
{
    try {
        InitStreamsWithoutCleanUp(rows, channels);
    } catch (...) {
        // The streams loaded so far go with the group that failed.
        UnregisterAll();
        Lock lock(m_mutex);
        ClearWithoutDB(lock);
        throw;
    }
}

// A row whose channel, device or media server cannot be found is logged and left out, so one bad
// row does not keep the rest of the group from loading. Other exceptions reach InitStreams.
void CGroup::InitStreamsWithoutCleanUp(const std::vector<tagStreamData>& rows,
                                       const CDeviceMgr::ChannelIndex* channels)
{
    CDeviceMgr* devices = CSingleton<CDeviceMgr>::Instance();
    m_streams.reserve(rows.size());
    // A group's rows come mostly device by device: the last device's entry
    // is tried before the map. Every handle copy and comparison takes a lock
    // of the shared pointers' pool, so the index's handles are not copied.
    DeviceMap::iterator last = m_deviceStreams.end();
    CHandle<CDevice> foundDevice;
    CHandle<CChannel> foundChannel;
    for (const tagStreamData& row : rows) {
        // Both pointers start at the local handles. With an index those handles stay empty, so a
        // channel missing from it ends in the check for empty handles below.
        const CHandle<CDevice>* device = &foundDevice;
        const CHandle<CChannel>* channel = &foundChannel;
        if (channels) {
            auto found = channels->find(row.ChannelLSH);
            if (found != channels->end()) {
                device = &found->second.first;
                channel = &found->second.second;
            }
        } else {
            devices->FindDeviceAndChannel(foundDevice, foundChannel, row.ChannelLSH);
        }
        if (device->Empty() || channel->Empty()) {
            LogSkippedRow("TInfo_Stream", row.LSH, "the channel it names does not exist");
            continue;
        }
        std::unique_ptr<CStream> made;
        try {
            made = std::make_unique<CStream>(row, *channel, this);
        } catch (const CError&) {
            LogSkippedRow("TInfo_Stream", row.LSH, "the stream-media server it names does not exist");
            continue;
        }
        // The unique pointer lets go only after the handle is built, so the stream is still freed
        // if building the handle throws.
        CRelinkableHandle<CStream> stream(made.get(), true);
        made.release();
        // For rows of devices A, A, B the first row looks A up and adds it, the second reuses
        // last, and the third looks up B. A device whose rows are scattered is found again in the
        // map, so it still gets a single entry.
        if (last == m_deviceStreams.end() || last->first != *device) {
            last = m_deviceStreams.find(*device);
            if (last == m_deviceStreams.end()) {
                std::lock_guard<std::mutex> registration(m_registrationMutex);
                WatchDevice(*device);
                last = m_deviceStreams.emplace(*device, StreamList()).first;
            }
        }
        last->second.push_back(stream);
        m_streams.push_back(stream);
    }
}

CHandle<CStream> CGroup::CreateStream(const CHandle<CChannel>& channel, unsigned long pos)
{
    if (channel.Empty())
        return CHandle<CStream>();
    CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->FindDevice(channel);
    if (device.Empty())
        return CHandle<CStream>();
    return AddStream(device, channel, pos);
}

CHandle<CStream> CGroup::CreateStream(unsigned int channelLSH, unsigned long pos)
{
    CHandle<CDevice> device;
    CHandle<CChannel> channel;
    CSingleton<CDeviceMgr>::Instance()->FindDeviceAndChannel(device, channel, channelLSH);
    if (device.Empty() || channel.Empty())
        return CHandle<CStream>();
    return AddStream(device, channel, pos);
}

// The device is watched before the stream is listed, so there is no moment at which a listed
// stream's device goes unwatched. The registration lock is held throughout, which keeps another
// thread's UnwatchUnused from dropping the registration before the stream is in.
CHandle<CStream> CGroup::AddStream(const CHandle<CDevice>& device, const CHandle<CChannel>& channel,
                                   unsigned long pos)
{
    CHandle<CStream> stream;
    {
        std::lock_guard<std::mutex> registration(m_registrationMutex);
        WatchDevice(device);
        try {
            Lock lock(m_mutex);
            stream = CreateStreamWithoutNotify(device, channel, pos);
        } catch (...) {
            // Leaving the try block has already released m_mutex, which UnwatchUnused takes
            // itself. The registration stays if the device has other streams in the group.
            UnwatchUnused({ device });
            throw;
        }
        if (stream.Empty())
            UnwatchUnused({ device });
    }
    // Both locks are released by now, so observers may call back into the group.
    if (!stream.Empty())
        NotifyObservers(STATE_STREAMS_ADDED, std::vector<CHandle<CStream>>(1, stream));
    return stream;
}

// The caller holds m_registrationMutex. A device's link is registered with once, however many of
// its streams are in the group.
void CGroup::WatchDevice(const CHandle<CDevice>& device)
{
    CObservable* link = device.GetLinkObservable();
    if (m_watched.count(link))
        return;
    RegisterWith(link);
    m_watched.emplace(link, device);
}

// Drops the registration of those given devices that have no stream left in the group. The caller
// holds m_registrationMutex but not m_mutex. The check is made afresh because another thread may
// have added a stream of the device since the caller found it empty.
void CGroup::UnwatchUnused(const std::vector<CHandle<CDevice>>& devices)
{
    for (const CHandle<CDevice>& device : devices) {
        {
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            if (m_deviceStreams.count(device))
                continue;
        }
        auto watched = m_watched.find(device.GetLinkObservable());
        if (watched == m_watched.end())
            continue;
        // m_mutex is free again here: unregistering can wait for a notification that is still
        // running, and Update needs that lock to finish.
        UnregisterWith(watched->first);
        m_watched.erase(watched);
    }
}

// The caller holds m_mutex exclusively and tells the observers after releasing it. A channel is
// added to the group once: a second try gives an empty handle and writes no row.
CHandle<CStream> CGroup::CreateStreamWithoutNotify(const CHandle<CDevice>& device, const CHandle<CChannel>& channel,
                                                   unsigned long pos)
{
    const unsigned int channelLSH = channel->m_struChannel.LSH;
    auto entry = m_deviceStreams.find(device);
    if (entry != m_deviceStreams.end()) {
        for (const CRelinkableHandle<CStream>& stream : entry->second)
            if (stream->m_struStream.ChannelLSH == channelLSH)
                return CHandle<CStream>();
    }

    tagStreamData row;
    CopyText(row.Name, std::string(device->m_struDevice.Name) + "_" + channel->m_struChannel.Name);
    row.GroupLSH = m_struGroup.LSH;
    row.ChannelLSH = channelLSH;
    row.StreamType = tagStreamData::SubStream;
    row.Protocol = tagStreamData::TCP;
    row.SMSLSH = static_cast<uint32_t>(-1);
    row.IsInAlarm = false;
    // Matches no position in the list, so the next OrderIntoDB writes the real one.
    row.Sequence = -1;
    // The row first: a failed insert adds nothing to memory.
    CStreamDataProcess::InsertInto(row);

    CRelinkableHandle<CStream> stream(new CStream(row, channel, this), true);
    if (entry == m_deviceStreams.end())
        entry = m_deviceStreams.emplace(device, StreamList()).first;
    // A pos at or past the end appends. The device's own list is always appended to, so its order
    // is that of adding, not that of the group.
    if (pos < m_streams.size())
        m_streams.insert(m_streams.begin() + std::ptrdiff_t(pos), stream);
    else
        m_streams.push_back(stream);
    entry->second.push_back(stream);
    return stream;
}

// Takes the picked streams out of the database and both lists. On return picked holds just the
// streams this call removed, so two threads deleting the same stream do not both destroy it.
// Devices left without a stream are added to emptied and lose their entry.
void CGroup::Unlist(StreamList& picked, std::vector<CHandle<CDevice>>& emptied)
{
    Lock lock(m_mutex);
    StreamList kept;
    for (CRelinkableHandle<CStream>& stream : picked) {
        auto it = FindHandle(m_streams, stream);
        if (it == m_streams.end())
            continue;  // another thread removed it meanwhile
        // The row goes first: if the delete throws, this stream is still in both lists.
        CStreamDataProcess::DeleteByLSH(stream->m_struStream.LSH);
        m_streams.erase(it);
        for (auto entry = m_deviceStreams.begin(); entry != m_deviceStreams.end(); ++entry) {
            auto found = FindHandle(entry->second, stream);
            if (found == entry->second.end())
                continue;
            entry->second.erase(found);
            if (entry->second.empty()) {
                emptied.push_back(entry->first);
                m_deviceStreams.erase(entry);
            }
            // A stream lies under one device, and the entry may just have been erased, so the loop
            // must not step on from it.
            break;
        }
        kept.push_back(stream);
    }
    picked.swap(kept);
}

// Pass unregisterEmptied as false when called from a device's notification or when the device
// itself is going; the registration then stays in m_watched. If another thread removed all the
// picked streams first, nothing is destroyed and no one is notified.
void CGroup::RemovePicked(StreamList& picked, bool unregisterEmptied)
{
    // Observers may look into the group while they hear of the deletion, so
    // no lock of the group is held while they run.
    for (CRelinkableHandle<CStream>& stream : picked)
        stream->PreDelete();
    std::vector<CHandle<CDevice>> emptied;
    Unlist(picked, emptied);
    if (unregisterEmptied && !emptied.empty()) {
        std::lock_guard<std::mutex> registration(m_registrationMutex);
        UnwatchUnused(emptied);
    }
    if (picked.empty())
        return;
    DestroyAllLinked(picked);
    NotifyObservers(STATE_STREAMS_REMOVED);
}

void CGroup::Delete(unsigned long index)
{
    StreamList picked;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        if (index >= m_streams.size())
            return;
        // The handle is copied, so a change of order after the lock is released does not change
        // which stream is deleted.
        picked.push_back(m_streams[index]);
    }
    RemovePicked(picked, true);
}

void CGroup::Delete(const CHandle<CStream>& stream)
{
    // Picked by handle under the lock: a position found first could have
    // moved before the removal.
    StreamList picked;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        auto found = FindHandle(m_streams, stream);
        if (found == m_streams.end())
            return;
        picked.push_back(*found);
    }
    RemovePicked(picked, true);
}

void CGroup::DeleteDevice(const CHandle<CDevice>& device)
{
    StreamList picked;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        auto entry = m_deviceStreams.find(device);
        if (entry == m_deviceStreams.end())
            return;
        // A copy is needed, because Unlist erases from the device's list while it walks through
        // picked.
        picked = entry->second;
    }
    // The group stays registered: the device is about to go.
    RemovePicked(picked, false);
}

// Runs when a watched device's link notifies the group. The first device whose state is not
// STATE_NONE decides: unless that state is STATE_CHANNELS_REMOVED, nothing happens; otherwise its
// streams whose channel handle has become empty are deleted.
void CGroup::Update()
{
    StreamList picked;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        for (const auto& entry : m_deviceStreams) {
            if (entry.first.Empty())
                return;
            const CDevice::StateType state = entry.first->GetState();
            if (state == CDevice::STATE_NONE)
                continue;
            if (state != CDevice::STATE_CHANNELS_REMOVED)
                return;
            for (const CRelinkableHandle<CStream>& stream : entry.second)
                if (stream->m_hChannel.Empty())
                    picked.push_back(stream);
            break;
        }
    }
    if (picked.empty())
        return;
    // Unregistering from the link that is notifying us would wait for
    // ourselves; the group stays registered.
    RemovePicked(picked, false);
}

// pos is the index the stream has afterwards: in A, B, C, D, moving A to 2 first leaves B, C, D
// and then gives B, C, A, D. False means the stream is not in the group. The database is not
// touched.
bool CGroup::ChangeOrder(const CHandle<CStream>& stream, unsigned long pos)
{
    CRelinkableHandle<CStream> moved;
    {
        Lock lock(m_mutex);
        auto it = FindHandle(m_streams, stream);
        if (it == m_streams.end())
            return false;
        // Already in place, so no one is notified. This holds for the exact index: the last stream
        // moved to a pos past the end is taken out, put back at the end and reported as a change.
        if (static_cast<unsigned long>(it - m_streams.begin()) == pos)
            return true;
        moved = *it;
        m_streams.erase(it);
        if (pos < m_streams.size())
            m_streams.insert(m_streams.begin() + std::ptrdiff_t(pos), moved);
        else
            m_streams.push_back(moved);
    }
    NotifyObservers(STATE_ORDER_CHANGED);
    return true;
}

// Writes each changed position as the stream's Sequence. With stored sequences 0, 1, 2 and the
// last two streams swapped, the first is skipped and the other two are updated in one transaction;
// with nothing moved, no transaction is opened.
void CGroup::OrderIntoDB() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    // Only the cameras that moved: at shut-down most have not.
    std::optional<CDBTransaction> transaction;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        auto stream = m_streams[i].CurrentLink();
        if (stream->m_struStream.Sequence == static_cast<int32_t>(i))
            continue;
        if (!transaction)
            transaction.emplace();
        CStreamDataProcess::UpdateSequence(static_cast<unsigned int>(i), stream->m_struStream.LSH);
        stream->m_struStream.Sequence = static_cast<int32_t>(i);
    }
    if (transaction)
        transaction->Commit();
}

bool CGroup::SetGroupName(const std::string& name)
{
    if (name.empty())
        return false;
    {
        Lock lock(m_mutex);
        // Names that agree in their first 64 characters count as the same, which is a success
        // without a write or a notification.
        if (std::strncmp(m_struGroup.Name, name.c_str(), 64) == 0)
            return true;
        // The change is made on a copy, so a failed update leaves the name in memory as it was.
        tagGroupData changed = m_struGroup;
        CopyText(changed.Name, name);
        CGroupDataProcess::Update(changed);
        m_struGroup = changed;
    }
    NotifyObservers(STATE_NAME_CHANGED);
    return true;
}

bool CGroup::SetGroupIndex(const std::string& index)
{
    if (index.empty())
        return false;
    Lock lock(m_mutex);
    // Asked before the search for an existing index, so giving the group the index it already has
    // succeeds instead of being refused as taken.
    if (std::strncmp(m_struGroup.GroupIndex, index.c_str(), 64) == 0)
        return true;
    tagGroupData changed = m_struGroup;
    CopyText(changed.GroupIndex, index);
    // Looks for the text as CopyText stored it in the row, since that is what would be written.
    if (CGroupDataProcess::IsGroupIndexExist(changed.GroupIndex))
        return false;
    CGroupDataProcess::Update(changed);
    m_struGroup = changed;
    return true;
}

// Empties the group in memory; the rows stay in the database and the devices stay watched.
void CGroup::DeleteAll()
{
    Lock lock(m_mutex);
    ClearWithoutDB(lock);
}

// Expects the lock held and gives it back held, also when the notification throws. In between it
// is released twice, for PreDelete and for destroying and notifying, so the caller cannot rely on
// group state it read before the call.
void CGroup::ClearWithoutDB(Lock& lock)
{
    if (!lock.owns_lock())
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted));
    StreamList streams = m_streams;
    lock.unlock();
    for (CRelinkableHandle<CStream>& stream : streams)
        stream->PreDelete();
    lock.lock();
    // The copy is dropped and the current list taken instead: a stream that another thread
    // unlisted during PreDelete is that thread's to destroy.
    streams.clear();
    streams.swap(m_streams);
    m_deviceStreams.clear();
    lock.unlock();
    DestroyAllLinked(streams);
    try {
        NotifyObservers(STATE_STREAMS_REMOVED);
    } catch (...) {
        lock.lock();
        throw;
    }
    lock.lock();
}

void CGroup::GetAllStreams(std::vector<CHandle<CStream>>& streams) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    // Replaces what the caller's vector held. The handles are copies in group order, so the caller
    // can go through them without the lock.
    streams.assign(m_streams.begin(), m_streams.end());
}

CHandle<CStream> CGroup::GetStream(unsigned long index) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    if (index >= m_streams.size())
        return CHandle<CStream>();
    return m_streams[index];
}

CHandle<CStream> CGroup::FindStream(unsigned int streamLSH) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const CRelinkableHandle<CStream>& stream : m_streams)
        if (stream->m_struStream.LSH == streamLSH)
            return stream;
    return CHandle<CStream>();
}

CHandle<CStream> CGroup::FindStreamByChannelLSH(unsigned int channelLSH) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const CRelinkableHandle<CStream>& stream : m_streams)
        if (stream->m_struStream.ChannelLSH == channelLSH)
            return stream;
    return CHandle<CStream>();
}

// Gives -1 for a stream not in the group. The index can be out of date as soon as the lock is
// released, so delete by handle rather than by this number.
int CGroup::FindStreamIndex(const CHandle<CStream>& stream) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (size_t i = 0; i < m_streams.size(); ++i)
        if (m_streams[i] == stream)
            return int(i);
    return -1;
}

// An entry is erased with its last stream, so true means the device has at least one stream here.
bool CGroup::IsDeviceIn(unsigned int deviceLSH) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const auto& entry : m_deviceStreams)
        if (!entry.first.Empty() && entry.first->m_struDevice.LSH == deviceLSH)
            return true;
    return false;
}

// Maps each device's LSH to the ChannelLSH values of its streams, in the order they were added;
// ChangeOrder has no effect on it. Devices whose handle is empty are left out.
void CGroup::GetDevicesAndChannels(std::map<unsigned int, std::vector<unsigned int>>& devices) const
{
    devices.clear();
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const auto& entry : m_deviceStreams) {
        if (entry.first.Empty())
            continue;
        std::vector<unsigned int>& channels = devices[entry.first->m_struDevice.LSH];
        for (const CRelinkableHandle<CStream>& stream : entry.second)
            channels.push_back(stream->m_struStream.ChannelLSH);
    }
}

tagGroupData CGroup::GetGroupData() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_struGroup;
}

}  // namespace Zelvio

/*
 * Plays, searches and downloads the recordings of one camera, which may lie on the device itself
 * and on a recorder that takes the camera in. SetStream binds the camera, FindRocordFiles fills
 * the device and recorder lists, and StartPlayback and the downloads refuse to run until one of
 * those lists has files. The player, the downloader and the stream's link all report to Update,
 * which passes their states on to this object's observers. A thread of its own (run) ends playback
 * that goes over a relayed link once a time limit is reached. Disable stops everything and forgets
 * the lists, also while a search is running in another thread.
 */
#include "CPlaybackRemote.h"

#include "Private/DeviceTime.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/CapabilitySet/IPParametersRecord.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "Log/LogService.h"
#include "Public/CHandleException.h"
#include "Public/CTimeLimits.h"

#include <corlink/Corlink.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <shared_mutex>

namespace Zelvio {

namespace {

// SetStream treats a stream whose channel has this type like an empty one: nothing is bound.
constexpr int32_t kZeroChannel = 2;

// Guards g_relayNotice, which is shared by all objects of the class. run() calls the notice with
// this lock held, so a notice must not call SetRelayNotice.
std::mutex g_noticeMutex;
CPlaybackRemote::RelayNotice g_relayNotice;

uint64_t Own(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

// What a search or a start needs of the camera, read once.
struct CameraFacts {
    bool channelEnabled = false;
    int deviceUserID = -1;
    unsigned channelNo = unsigned(-1);
    unsigned streamLSH = unsigned(-1);
    unsigned channelLSH = unsigned(-1);
    std::string groupName;
    std::string streamName;
    tagDeviceData device;
    std::map<unsigned, CORLINK_SINGLE_NET_DISK_INFO> netDisks;
};

// False when the camera or its channel is gone.
bool ReadCamera(const CHandle<CStream>& stream, CameraFacts& facts)
{
    try {
        if (stream.Empty())
            return false;
        const tagStreamData row = stream->GetStreamData();
        facts.streamLSH = row.LSH;
        facts.streamName = row.Name;
        facts.groupName = stream->GetHostGroupData().Name;
        const CHandle<CChannel>& channel = stream->m_hChannel;
        // A stream without a channel still counts as read: its names are filled in and
        // channelEnabled stays false, so callers leave the device out.
        if (channel.Empty())
            return true;
        facts.channelEnabled = channel->IsEnabled();
        facts.deviceUserID = channel->GetHostDeviceUserID();
        {
            // The channel's lock ends with this block, before the device's lock is taken in the
            // next one; the two are not held together here.
            std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
            facts.channelNo = channel->m_struChannel.ChannelNo;
            facts.channelLSH = channel->m_struChannel.LSH;
        }
        {
            std::shared_lock<std::shared_mutex> lock(channel->m_pDevice->m_dataMutex);
            facts.device = channel->m_pDevice->m_struDevice;
        }
        facts.netDisks = channel->GetHostDeviceNetDiskInfo();
        return true;
    } catch (const CHandleException&) {
        return false;
    }
}

// A text of the IP parameters equals the device's text within the field; an
// empty text never matches, so a device known only by its ID matches no
// empty slot.
bool SameText(const uint8_t* field, size_t width, const char* text, size_t textWidth)
{
    const std::string value = DeviceText(reinterpret_cast<const char*>(field), width);
    const std::string own = DeviceText(text, textWidth);
    // A device text longer than the field is compared by its first width characters: with a field
    // of 16, a text of 20 characters matches when its first 16 equal the field.
    return !value.empty() && !own.empty() && own.substr(0, width) == value;
}

uint16_t U16(const uint8_t* at)
{
    uint16_t value;
    // Copied byte by byte because a position inside the entry need not be aligned for a 16-bit
    // read.
    memcpy(&value, at, sizeof(value));
    return value;
}

// Whether a stream-source entry of the recorder is the camera's channel.
bool SourceIsCamera(const CORLINK_IPPARACFG_V40& block, const CORLINK_STREAM_MODE& source, const tagDeviceData& device,
                    unsigned channelNo)
{
    const auto* entry = reinterpret_cast<const uint8_t*>(&source);
    // The entries hold the channel as one byte, so the camera's number is brought to the same
    // width before comparing.
    const uint8_t channel = uint8_t(channelNo);
    const size_t serialWidth = sizeof(device.Identifier);
    // The first byte tells how the recorder reaches the source and so which layout the rest of the
    // entry has. An unlisted kind never matches.
    switch (entry[0]) {
    case 0: {  // direct from an IP device slot
        const unsigned slot = entry[5];
        // Slots count from 1: slot 1 is ipDevice[0] and slot 64 is ipDevice[63]. A slot of 0 would
        // index in front of the array.
        if (slot < 1 || slot > 64)
            return false;
        const CORLINK_IPDEVINFO& ip = block.ipDevice[slot - 1];
        const auto* bytes = reinterpret_cast<const uint8_t*>(&ip);
        if (ip.inUse != 1 || ip.port != device.Port || entry[6] != channel)
            return false;
        // The address may stand in any of three fields of different width; one match is enough,
        // since port and channel already agree.
        return SameText(bytes + 116, 16, device.Address, sizeof(device.Address))
            || SameText(bytes + 132, 128, device.Address, sizeof(device.Address))
            || SameText(bytes + 52, 64, device.Address, sizeof(device.Address));
    }
    case 1:  // through a stream-media server
        return U16(entry + 372) == device.Port && entry[374] == channel
            && (SameText(entry + 228, 16, device.Address, sizeof(device.Address))
                || SameText(entry + 244, 128, device.Address, sizeof(device.Address))
                || SameText(entry + 384, 64, device.Address, sizeof(device.Address)));
    case 2:  // through an IP server; the serial ends where the channel byte begins
        return entry[290] == channel && SameText(entry + 194, 290 - 194, device.Identifier, serialWidth);
    case 5:  // through the domain service
        return entry[208] == channel && SameText(entry + 112, 208 - 112, device.Identifier, serialWidth);
    default:
        return false;
    }
}

void* ThreadData()
{
    // The thread's number itself travels in the pointer value. It points at nothing and must not
    // be dereferenced.
    return reinterpret_cast<void*>(uintptr_t(ZORP_Thread_GetSelfId()));
}

}  // namespace

void CPlaybackRemote::SetRelayNotice(RelayNotice notice)
{
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    g_relayNotice = std::move(notice);
}

CPlaybackRemote::CPlaybackRemote() : m_player(true)
{
    // Both report through the same Update(), which has to find out for itself which of them
    // called.
    RegisterWith(&m_player);
    RegisterWith(&m_downloader);
}

CPlaybackRemote::~CPlaybackRemote()
{
    // The watch thread uses m_player, so it has to be finished before anything is taken down.
    // Observers are unregistered last, after Disable has sent its notification.
    EndRelayWatch();
    Disable();
    CObserver::UnregisterAll();
}

CHandle<CStream> CPlaybackRemote::GetStream() const
{
    // Callers get a handle of their own and work with that one to the end, so a SetStream in
    // between does not switch cameras halfway through a method.
    ZORP_Guard lock(m_streamMutex);
    return m_stream;
}

void CPlaybackRemote::SetStream(const CHandle<CStream>& stream)
{
    const CHandle<CStream> old = GetStream();
    if (stream == old)
        return;
    // The old stream is wound down while it is still bound: playback, downloads and lists end
    // first, then its notifications, and only then does the new handle take its place.
    Disable();
    UnregisterWith(old.GetLinkObservable());
    bool zeroChannel = false;
    try {
        if (!stream.Empty() && !stream->m_hChannel.Empty()) {
            std::shared_lock<std::shared_mutex> lock(stream->m_hChannel->m_dataMutex);
            zeroChannel = stream->m_hChannel->m_struChannel.ChannelType == kZeroChannel;
        }
    } catch (const CHandleException&) {
        zeroChannel = true;  // gone on the way: nothing to bind
    }
    if (stream.Empty() || zeroChannel) {
        ZORP_Guard lock(m_streamMutex);
        m_stream = CHandle<CStream>();
        return;
    }
    {
        ZORP_Guard lock(m_streamMutex);
        m_stream = stream;
    }
    // Registered after m_stream is set, because a notification that finds m_stream empty makes
    // Update() call Disable().
    RegisterWith(stream.GetLinkObservable());
}

bool CPlaybackRemote::IsEnable() const
{
    try {
        const CHandle<CStream> stream = GetStream();
        return !stream.Empty() && !stream->m_hChannel.Empty() && stream->m_hChannel->IsEnabled();
    } catch (const CHandleException&) {
        // A stream or channel deleted during the check counts as not enabled, so callers need no
        // handler of their own.
        return false;
    }
}

void CPlaybackRemote::Disable()
{
    bool hadFiles = false;
    {
        // Held until the lists are emptied when no other thread searches: FindRocordFiles must
        // take this mutex to count itself in, so no new search can slip in between the check and
        // the clearing.
        std::unique_lock<std::mutex> searching(m_searchingMutex);
        if (m_iSearches > 0 && m_uSearchThread != ZORP_Thread_GetSelfId()) {
            // The search holds the lock for as long as the device answers:
            // it stops at its next step and forgets its lists itself.
            m_bDropSearch = true;
            // Given back before the stops and the notification, since the search needs this mutex
            // to finish and observers may call back into this object.
            searching.unlock();
            m_deviceFinder.StopFind = true;
            m_nvrFinder.StopFind = true;
            m_recorderFinder.StopFind = true;
            m_player.Disable();
            m_downloader.Disable();
            NotifyFromHere(StateDisable);
            return;
        }
        // No search can start while this one is taken.
        ZORP_Guard lock(m_searchLock);
        m_player.Disable();
        m_downloader.Disable();
        m_iNVRUserID = -1;
        m_uNVRChannel = unsigned(-1);
        if (!m_deviceFiles.empty() || !m_nvrFiles.empty()) {
            m_deviceFiles.clear();
            m_nvrFiles.clear();
            m_allFiles.clear();
            hadFiles = true;
        }
    }
    // Sent after both locks are released, and only when there were files to forget, so repeated
    // calls do not notify again.
    if (hadFiles)
        NotifyFromHere(StateDisable);
}

void CPlaybackRemote::GetFindRecordCondition(long& from, long& to, int& type, LockedType::Type& locked,
                                             std::string& card) const
{
    // Waits for a running search, as the search holds this lock to its end; the five values
    // therefore come from the same search.
    ZORP_Guard lock(m_searchLock);
    from = m_lFindBegTime;
    to = m_lFindEndTime;
    type = m_iFindRecordType;
    locked = m_findLockedType;
    card = m_strFindCardNo;
}

CPlaybackFileList CPlaybackRemote::GetAllFiles() const
{
    ZORP_Guard lock(m_searchLock);
    return m_allFiles;
}

// Finds the recorder's login and the channel under which it holds the camera. There are three
// outcomes: true with both set; false with userID -1 when no usable recorder was found or its
// parameters could not be read; false with userID set when the recorder answered but no entry is
// this camera. Callers tell the last two apart by userID.
bool CPlaybackRemote::GetNVRInfo(int& userID, unsigned& channel, bool& pcRecorder, const CHandle<CStream>& stream)
{
    userID = -1;
    channel = unsigned(-1);
    pcRecorder = false;
    CameraFacts camera;
    CHandle<CNVR> nvr;
    try {
        if (stream.Empty() || stream->m_hChannel.Empty())
            return false;
        nvr = stream->m_hChannel->GetNVR();
        if (nvr.Empty() || !ReadCamera(stream, camera))
            return false;
        int login;
        bool minorVersion;
        {
            // Login and recorder kind are read under one lock, so they belong to the same state of
            // the recorder.
            ZORP_Guard lock(nvr->m_mutex);
            login = nvr->m_lUserID.load();
            minorVersion = nvr->m_bMinorVersion;
        }
        if (login < 0)
            return false;
        userID = login;
        pcRecorder = minorVersion;
    } catch (const CHandleException&) {
        userID = -1;
        pcRecorder = false;
        return false;
    }
    auto block = std::make_unique<CORLINK_IPPARACFG_V40>();
    memset(block.get(), 0, sizeof(*block));
    if (!ReadIPParametersRecord(userID, block.get())) {
        userID = -1;
        return false;
    }
    // Cut to 64 entries, whatever number the recorder reports.
    const uint32_t count = std::min<uint32_t>(block->digitalChannelCount, 64);
    for (uint32_t i = 0; i < count; ++i) {
        if (SourceIsCamera(*block, block->streamMode[i], camera.device, camera.channelNo)) {
            // With a first digital channel of 33, a match at entry 2 means channel 35.
            channel = i + block->firstDigitalChannel;
            return true;
        }
    }
    return false;
}

bool CPlaybackRemote::FindRocordFiles(CPlaybackFileList& files, long from, long to, int recordType,
                                      LockedType::Type locked, const std::string& cardNo)
{
    uint32_t mine;
    {
        std::lock_guard<std::mutex> searching(m_searchingMutex);
        ++m_iSearches;
        m_uSearchThread = ZORP_Thread_GetSelfId();
        // The number of this search; comparing it later with m_uSearchesStarted shows whether
        // another one has begun since.
        mine = ++m_uSearchesStarted;
    }
    bool ok;
    {
        ZORP_Guard lock(m_searchLock);
        ok = FindRocordFilesLocked(files, from, to, recordType, locked, cardNo);
    }
    // Neither lock is taken while the other is held here: a Disable takes
    // m_searchingMutex and then m_searchLock, and the reverse order let a
    // Disable and an ending search wait on each other.
    {
        std::lock_guard<std::mutex> searching(m_searchingMutex);
        --m_iSearches;
        if (!m_bDropSearch)
            return ok;
        m_bDropSearch = false;
    }
    // Disabled while it ran: nothing found stands. A search begun since then
    // ran after the Disable: its lists are its own and stay.
    files.clear();
    ZORP_Guard lock(m_searchLock);
    // If this was search 4 and search 5 has begun, the counter reads 5 and the lists are left
    // alone; only the caller's copy is emptied.
    if (m_uSearchesStarted.load() == mine) {
        m_deviceFiles.clear();
        m_nvrFiles.clear();
        m_allFiles.clear();
        m_iNVRUserID = -1;
        m_uNVRChannel = unsigned(-1);
    }
    SetLastErrorCode(Own(ERROR_NO_STREAM));
    return false;
}

bool CPlaybackRemote::FindRocordFilesLocked(CPlaybackFileList& files, long from, long to, int recordType,
                                            LockedType::Type locked, const std::string& cardNo)
{
    files.clear();
    // Clears stops left from an earlier search. A Disable that falls just before this is still
    // honoured, because m_bDropSearch makes FindRocordFiles throw the result away.
    m_deviceFinder.StopFind = false;
    m_nvrFinder.StopFind = false;
    m_recorderFinder.StopFind = false;
    // An index of -1 means that no download is running. A refusal here leaves the lists of the
    // last search as they were.
    if (m_player.IsPlayback() || m_downloader.GetCurrentIndex() != -1) {
        SetLastErrorCode(Own(ERROR_WRONG_STATE));
        return false;
    }
    const CHandle<CStream> stream = GetStream();
    CameraFacts camera;
    if (!ReadCamera(stream, camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    bool ok = true;
    bool deviceFailed = false;
    // Lists of an earlier search never stand for this one.
    m_deviceFiles.clear();
    m_nvrFiles.clear();
    // A failure on the device ends the whole search: the recorder is not asked and the caller gets
    // an empty list. A failure on the recorder further down still returns the device's files, so
    // false does not always mean an empty result.
    if (camera.channelEnabled
        && !m_deviceFinder.FindRocordFiles(m_deviceFiles, camera.deviceUserID, camera.channelNo, camera.netDisks,
                                           false, from, to, recordType, locked, cardNo)) {
        SetLastErrorCode(m_deviceFinder);
        m_deviceFiles.clear();
        m_deviceFinder.Clear();
        ok = false;
        deviceFailed = true;
    }
    if (!deviceFailed) {
        const bool found = GetNVRInfo(m_iNVRUserID, m_uNVRChannel, m_bPCRecorder, stream);
        // A recorder of the plain kind needs a single search, on the channel under which it holds
        // the camera.
        if (found && !m_bPCRecorder) {
            if (!m_nvrFinder.FindRocordFiles(m_nvrFiles, m_iNVRUserID, m_uNVRChannel, {}, true, from, to, recordType,
                                             locked, cardNo)) {
                SetLastErrorCode(m_nvrFinder);
                m_nvrFiles.clear();
                m_nvrFinder.Clear();
                ok = false;
            }
        } else if (found) {
            // The other kind is asked twice: for what it recorded on its own channel, and for
            // copies filed under the camera's own channel number and device data.
            CPlaybackFileList own;
            CPlaybackFileList copies;
            if (!m_nvrFinder.FindRocordFiles(own, m_iNVRUserID, m_uNVRChannel, {}, true, from, to, recordType, locked,
                                             cardNo)) {
                SetLastErrorCode(m_nvrFinder);
                m_nvrFinder.Clear();
                ok = false;
            } else if (!m_recorderFinder.FindRocordFiles(copies, m_iNVRUserID, camera.channelNo, from, to, recordType,
                                                         locked, cardNo, camera.device)) {
                SetLastErrorCode(m_recorderFinder);
                m_recorderFinder.Clear();
                // The first of the two searches did succeed, so its files are kept although the
                // call reports failure.
                m_nvrFiles = own;
                ok = false;
            } else {
                m_nvrFiles = CPlaybackFileList::Join(copies, own, true);
            }
        } else if (m_iNVRUserID == -1 && !camera.channelEnabled) {
            SetLastErrorCode(Own(ERROR_NO_STREAM));
            ok = false;
        }
    }
    files = CPlaybackFileList::Join(m_deviceFiles, m_nvrFiles, true);
    m_allFiles = files;
    // Stored after failed searches too, so GetFindRecordCondition describes the latest search that
    // got as far as asking, not the latest successful one.
    m_lFindBegTime = from;
    m_lFindEndTime = to;
    m_iFindRecordType = recordType;
    m_findLockedType = locked;
    m_strFindCardNo = cardNo;
    return ok;
}

// Returns nothing on its own, so an empty list can mean no recordings, an unreadable camera or a
// stop. The results of both sources stay in local lists until the end, which keeps partial days
// from reaching the caller.
void CPlaybackRemote::FindFileExistedDates(std::vector<long>& days, long from, long to, int recordType,
                                           LockedType::Type locked, const std::string& cardNo)
{
    days.clear();
    // Cleared before the stop is looked at: a stop that came just before
    // the clear is raised again, not lost.
    m_dateFinder.StopFind = false;
    if (m_bDatesStopped.load())
        m_dateFinder.StopFind = true;
    const CHandle<CStream> stream = GetStream();
    CameraFacts camera;
    if (!ReadCamera(stream, camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return;
    }
    // Part of a span never stands for all of it, and a stopped search asks
    // the recorder nothing, not even for its channels.
    const auto stopped = [this] { return m_dateFinder.StopFind.load(); };
    std::vector<long> deviceDays;
    if (camera.channelEnabled)
        m_dateFinder.FindFileExistedDates(deviceDays, camera.deviceUserID, camera.channelNo, from, to, recordType,
                                          locked, cardNo);
    if (stopped())
        return;
    std::vector<long> recorderDays;
    int user = -1;
    unsigned channel = unsigned(-1);
    bool pcRecorder = false;
    if (GetNVRInfo(user, channel, pcRecorder, stream)) {
        m_dateFinder.FindFileExistedDates(recorderDays, user, channel, from, to, recordType, locked, cardNo);
        if (stopped())
            return;
        if (pcRecorder) {
            std::vector<long> copies;
            m_dateFinder.FindFileExistedDates(copies, user, camera.channelNo, from, to, recordType, locked, cardNo,
                                              camera.device);
            if (stopped())
                return;
            // The days of both recorder searches are sorted and made unique, since the union below
            // needs sorted input and a day may occur in both.
            recorderDays.insert(recorderDays.end(), copies.begin(), copies.end());
            std::sort(recorderDays.begin(), recorderDays.end());
            recorderDays.erase(std::unique(recorderDays.begin(), recorderDays.end()), recorderDays.end());
        }
    }
    // With one side empty the other is the answer; with both empty the result is empty.
    if (deviceDays.empty() || recorderDays.empty()) {
        days = deviceDays.empty() ? recorderDays : deviceDays;
        return;
    }
    // Days present on both sides appear once: {1, 3} and {3, 4} give {1, 3, 4}.
    std::set_union(deviceDays.begin(), deviceDays.end(), recorderDays.begin(), recorderDays.end(),
                   std::back_inserter(days));
}

void CPlaybackRemote::StopDateSearches()
{
    // The lasting flag goes up before StopFind. FindFileExistedDates works the other way round,
    // clearing StopFind and then reading the flag, so whichever way the two threads interleave,
    // the stop is seen.
    m_bDatesStopped = true;
    m_dateFinder.StopFind = true;
}

bool CPlaybackRemote::IsFilesExisted(long day, int recordType, LockedType::Type locked, const std::string& cardNo)
{
    const CHandle<CStream> stream = GetStream();
    CameraFacts camera;
    if (!ReadCamera(stream, camera)) {
        // An empty handle means no stream was bound; a handle that is set but cannot be read means
        // the stream went away.
        SetLastErrorCode(Own(stream.Empty() ? ERROR_NO_STREAM : ERROR_STREAM_DELETED));
        return false;
    }
    // One hit on the device settles it, and the recorder is then spared the lookup of its channel
    // and the search.
    if (camera.channelEnabled
        && m_dateFinder.IsFilesExisted(camera.deviceUserID, camera.channelNo, day, recordType, locked, cardNo))
        return true;
    int user = -1;
    unsigned channel = unsigned(-1);
    bool pcRecorder = false;
    return GetNVRInfo(user, channel, pcRecorder, stream)
        && m_dateFinder.IsFilesExisted(user, channel, day, recordType, locked, cardNo);
}

bool CPlaybackRemote::FindSmartFiles(CPlaybackFileList& files, long from, long to, const unsigned char (&mask)[64][96],
                                     int sensitivity)
{
    // Held while the device is being searched, so the label methods and the jumps between smart
    // files wait until it is over.
    ZORP_Guard lock(m_tagLock);
    files.clear();
    m_smartFinder.StopFind = false;
    CameraFacts camera;
    if (!IsEnable() || !ReadCamera(GetStream(), camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    if (!m_smartFinder.FindSmartFiles(files, camera.deviceUserID, camera.channelNo, from, to, mask, sensitivity)) {
        files.clear();
        m_smartFinder.Clear();
        m_smartFiles.clear();
        SetLastErrorCode(m_smartFinder);
        return false;
    }
    // Kept for HasPrevSmartFile, HasNextSmartFile and the two jumps, which work on this list
    // without asking the device again.
    m_smartFiles = files;
    return true;
}

bool CPlaybackRemote::FindLabelFiles(CPlaybackFileList& files, long from, long to, const std::string& name)
{
    ZORP_Guard lock(m_tagLock);
    files.clear();
    m_labelFinder.StopFind = false;
    CameraFacts camera;
    if (!IsEnable() || !ReadCamera(GetStream(), camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    if (!m_labelFinder.FindLabelFiles(files, camera.deviceUserID, camera.channelNo, from, to, name)) {
        files.clear();
        m_labelFinder.Clear();
        SetLastErrorCode(m_labelFinder);
        return false;
    }
    return true;
}

CPlaybackFile* CPlaybackRemote::InsertLabelFile(const std::string& name)
{
    ZORP_Guard lock(m_tagLock);
    CameraFacts camera;
    if (!IsEnable() || !ReadCamera(GetStream(), camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return nullptr;
    }
    // The label is set at the time of the frame on screen, so without a frame that carries a time
    // there is nothing to label.
    const long time = DisplayedTime();
    if (time == -1) {
        SetLastErrorCode(Own(ERROR_NO_OSD_TIME));
        return nullptr;
    }
    CPlaybackFile* tag = m_labelFinder.InsertLabelFile(camera.deviceUserID, time, m_player.GetStreamHandle(), name);
    if (!tag)
        SetLastErrorCode(m_labelFinder);
    return tag;
}

bool CPlaybackRemote::ModifyLabelFile(const std::string& name, long time)
{
    ZORP_Guard lock(m_tagLock);
    CameraFacts camera;
    if (!IsEnable() || !ReadCamera(GetStream(), camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    return m_labelFinder.ModifyLabelFile(camera.deviceUserID, name, time);
}

bool CPlaybackRemote::DeleteLabelFiles(long time)
{
    ZORP_Guard lock(m_tagLock);
    CameraFacts camera;
    if (!IsEnable() || !ReadCamera(GetStream(), camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    return m_labelFinder.DeleteLabelFiles(camera.deviceUserID, time);
}

CPlaybackFileList CPlaybackRemote::GetLabelFiles() const
{
    ZORP_Guard lock(m_tagLock);
    return m_labelFinder.GetLabelFiles();
}

long CPlaybackRemote::DisplayedTime() const
{
    const unsigned shown = m_player.GetOSDTime();
    // The player reports "no time" as the largest unsigned value. Where long is wider than int, a
    // plain conversion would give 4294967295 instead of the -1 that callers test for.
    return shown == unsigned(-1) ? -1 : long(shown);
}

bool CPlaybackRemote::StartPlayback(void* window, long time)
{
    const CHandle<CStream> stream = GetStream();
    if (stream.Empty()) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    {
        ZORP_Guard lock(m_searchLock);
        // Playback needs the result of an earlier search; this method does not search by itself.
        if (m_deviceFiles.empty() && m_nvrFiles.empty()) {
            SetLastErrorCode(Own(ERROR_NO_FILE));
            return false;
        }
    }
    // The watch of the previous playback is ended and waited for first; otherwise its limit could
    // run out later and stop the playback started here.
    EndRelayWatch();
    m_player.StopPlayback(false);
    CameraFacts camera;
    if (!ReadCamera(stream, camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    // The recorder is looked up again here, so login and channel are those of now and not of the
    // time of the search.
    GetNVRInfo(m_iNVRUserID, m_uNVRChannel, m_bPCRecorder, stream);
    std::unique_ptr<CMixStreamPlayerParam> param;
    if (m_bPCRecorder) {
        // This kind of recorder also gets the camera's port, address and serial number, since it
        // is asked for copies by device data as well as by channel.
        auto ex = std::make_unique<CMixStreamPlayerParamEx>();
        ex->DevicePort = camera.device.Port;
        ex->DeviceAddress = DeviceText(camera.device.Address, 64);
        ex->DeviceSerialNo = DeviceText(camera.device.Identifier, 256);
        param = std::move(ex);
    } else {
        param = std::make_unique<CMixStreamPlayerParam>();
    }
    param->WindowHandle = window;
    param->DeviceUserID = camera.deviceUserID;
    param->ChannelNo = camera.channelNo;
    param->StreamLSH = camera.streamLSH;
    param->ChannelLSH = camera.channelLSH;
    param->GroupName = camera.groupName;
    param->StreamName = camera.streamName;
    param->RecorderUserID = m_iNVRUserID;
    param->RecorderChannelNo = m_uNVRChannel;
    param->IsPCRecorder = m_bPCRecorder;
    // The player owns the parameters only once it has accepted them. Until then the unique_ptr
    // holds them and frees them on refusal, which is why release() follows the check.
    if (!m_player.SetParams(param.get())) {
        CopyPlayerError();
        return false;
    }
    param.release();
    {
        ZORP_Guard lock(m_searchLock);
        // Held in members, not locals, so that the lists given to the player outlive this call and
        // a later search can refill its own lists.
        m_playingDevice = m_deviceFiles;
        m_playingRecorder = m_nvrFiles;
    }
    if (!m_player.SetPlaybackFiles(m_playingDevice.Files(), m_playingRecorder.Files()) || !m_player.StartPlayback(time)) {
        CopyPlayerError();
        return false;
    }
    // Started last, so the limit counts from a playback that really began and a failed start
    // leaves no watch behind.
    StartRelayWatch();
    return true;
}

bool CPlaybackRemote::SetPlaybackTime(long time)
{
    // Ended and started again around the jump, so a relayed playback gets its full limit anew from
    // the new position.
    EndRelayWatch();
    if (!m_player.SetPlaybackTime(time)) {
        CopyPlayerError();
        return false;
    }
    StartRelayWatch();
    return true;
}

bool CPlaybackRemote::StopPlayback()
{
    EndRelayWatch();
    m_player.StopPlayback(false);
    return true;
}

// Runs one player call and copies the player's error to this object when it fails. Both ways
// return, so it has to be the last statement of a bool method; the closing semicolon comes from
// the place of use.
#define ZELVIO_FORWARD(call)   \
    if (m_player.call)         \
        return true;           \
    CopyPlayerError();         \
    return false

bool CPlaybackRemote::Pause(bool pause)
{
    ZELVIO_FORWARD(Pause(pause));
}

bool CPlaybackRemote::Normal()
{
    ZELVIO_FORWARD(Normal());
}

bool CPlaybackRemote::Fast()
{
    ZELVIO_FORWARD(Fast());
}

bool CPlaybackRemote::Slow()
{
    ZELVIO_FORWARD(Slow());
}

bool CPlaybackRemote::Frame()
{
    ZELVIO_FORWARD(Frame());
}

bool CPlaybackRemote::Snapshot()
{
    ZELVIO_FORWARD(Snapshot());
}

bool CPlaybackRemote::StartClips()
{
    ZELVIO_FORWARD(StartClips());
}

bool CPlaybackRemote::RefreshPlay() const
{
    ZELVIO_FORWARD(RefreshPlay());
}

bool CPlaybackRemote::SetDisplayRegion(float left, float top, float right, float bottom)
{
    ZELVIO_FORWARD(SetDisplayRegion(left, top, right, bottom));
}

#undef ZELVIO_FORWARD

bool CPlaybackRemote::OpenSound()
{
    CPlayStream& stream = m_player.GetPlayStream();
    if (stream.OpenSound())
        return true;
    // The sound belongs to the play stream, which keeps an error of its own, so the error is taken
    // from there and not from the player.
    SetLastErrorCode(stream);
    return false;
}

bool CPlaybackRemote::SetVolume(unsigned short volume)
{
    CPlayStream& stream = m_player.GetPlayStream();
    if (stream.SetVolume(volume))
        return true;
    SetLastErrorCode(stream);
    return false;
}

bool CPlaybackRemote::HasPrevSmartFile(long time) const
{
    ZORP_Guard lock(m_tagLock);
    // The margin of 5 seconds keeps a file that ended only just before the shown time from
    // counting: at 1000, the first file must end before 995. HasNextSmartFile mirrors this, with
    // the last file ending after 1005.
    return time != -1 && !m_smartFiles.empty() && m_smartFiles.front()->EndTime < time - 5;
}

bool CPlaybackRemote::HasNextSmartFile(long time) const
{
    ZORP_Guard lock(m_tagLock);
    return time != -1 && !m_smartFiles.empty() && m_smartFiles.back()->EndTime > time + 5;
}

long CPlaybackRemote::PlaybackToPrevSmartFile()
{
    ZORP_Guard lock(m_tagLock);
    const long time = DisplayedTime();
    if (time == -1) {
        SetLastErrorCode(Own(ERROR_WRONG_STATE));
        return -1;
    }
    if (m_smartFiles.empty()) {
        SetLastErrorCode(Own(ERROR_NO_SMART_FILE));
        return -1;
    }
    std::pair<unsigned long, long> at;
    const CPlaybackFile* target;
    // Looks up the file for 5 seconds before the shown time and takes the one in front of it. When
    // the lookup finds none, the last file is the target; when it finds the first, there is no
    // earlier one and -1 is returned without a new error.
    if (!CPlaybackFile::FindFileAndPos(at, m_smartFiles.Files(), time - 5))
        target = m_smartFiles.back();
    else if (at.first == 0)
        return -1;
    else
        target = m_smartFiles[at.first - 1];
    const long to = target->GetStreamBegTime();
    if (!m_player.SetPlaybackTime(to)) {
        CopyPlayerError();
        return -1;
    }
    return to;
}

long CPlaybackRemote::PlaybackToNextSmartFile()
{
    ZORP_Guard lock(m_tagLock);
    const long time = DisplayedTime();
    if (time == -1) {
        SetLastErrorCode(Own(ERROR_WRONG_STATE));
        return -1;
    }
    std::pair<unsigned long, long> at;
    if (!CPlaybackFile::FindFileAndPos(at, m_smartFiles.Files(), time + 5)) {
        SetLastErrorCode(Own(ERROR_NO_SMART_FILE));
        return -1;
    }
    long to;
    // A position equal to the time asked for belongs to the file found, so the jump goes to the
    // one after it; any other position makes the found file itself the target. Shown at 1000, the
    // lookup uses 1005: a result of (2, 1005) leads to file 3, a result of (2, 1200) to file 2.
    if (at.second == time + 5) {
        if (at.first + 1 >= m_smartFiles.size()) {
            SetLastErrorCode(Own(ERROR_NO_SMART_FILE));
            return -1;
        }
        to = m_smartFiles[at.first + 1]->GetStreamBegTime();
    } else {
        to = m_smartFiles[at.first]->GetStreamBegTime();
    }
    if (!m_player.SetPlaybackTime(to)) {
        CopyPlayerError();
        return -1;
    }
    return to;
}

// Shared by both ways to download: ends a running download, then gives the downloader the logins
// and names it needs. Ownership of the parameters passes as in StartPlayback, only after they were
// accepted.
bool CPlaybackRemote::PrepareDownloader(const CHandle<CStream>& stream)
{
    m_downloader.StopDownload(false);
    CameraFacts camera;
    if (!ReadCamera(stream, camera)) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    GetNVRInfo(m_iNVRUserID, m_uNVRChannel, m_bPCRecorder, stream);
    std::unique_ptr<CStreamDownloaderParam> param;
    if (m_bPCRecorder) {
        auto ex = std::make_unique<CStreamDownloaderParamEx>();
        ex->DevicePort = camera.device.Port;
        ex->DeviceAddress = DeviceText(camera.device.Address, 64);
        ex->DeviceSerialNo = DeviceText(camera.device.Identifier, 256);
        param = std::move(ex);
    } else {
        param = std::make_unique<CStreamDownloaderParam>();
    }
    // Logins and channels are stored by file type, so the downloader can pick the right source for
    // each file in a mixed list.
    param->UserIDs[CPlaybackFile::DVRContinuous] = camera.deviceUserID;
    param->ChannelNos[CPlaybackFile::DVRContinuous] = camera.channelNo;
    // Without a recorder login these entries keep their defaults; files from the device can still
    // be downloaded.
    if (m_iNVRUserID != -1) {
        param->UserIDs[CPlaybackFile::NVRContinuous] = m_iNVRUserID;
        param->ChannelNos[CPlaybackFile::NVRContinuous] = m_uNVRChannel;
    }
    param->StreamLSH = camera.streamLSH;
    param->ChannelLSH = camera.channelLSH;
    param->GroupName = camera.groupName;
    param->StreamName = camera.streamName;
    if (!m_downloader.SetParams(param.get())) {
        SetLastErrorCode(m_downloader);
        return false;
    }
    param.release();
    return true;
}

bool CPlaybackRemote::StartDownload(const CPlaybackFileList& files, const std::vector<unsigned long>& resumeIndexes,
                                    const std::vector<unsigned int>& resumeClipLSHs)
{
    const CHandle<CStream> stream = GetStream();
    if (stream.Empty()) {
        SetLastErrorCode(Own(ERROR_NO_STREAM));
        return false;
    }
    {
        ZORP_Guard lock(m_searchLock);
        if (m_deviceFiles.empty() && m_nvrFiles.empty()) {
            SetLastErrorCode(Own(ERROR_WRONG_STATE));
            return false;
        }
    }
    if (!PrepareDownloader(stream))
        return false;
    // Copied into a member so the files handed over stay in place while the download goes on after
    // this call returns.
    m_downloading = files;
    if (!m_downloader.Download(m_downloading.Files(), resumeIndexes, resumeClipLSHs)) {
        SetLastErrorCode(m_downloader);
        return false;
    }
    return true;
}

bool CPlaybackRemote::StartDownloadByTime(long from, long to)
{
    const CHandle<CStream> stream = GetStream();
    CPlaybackFileList all;
    {
        ZORP_Guard lock(m_searchLock);
        // Copied under the lock and used after it is released, so the lock is not held while the
        // downloader is prepared. An empty or reversed span is refused.
        all = m_allFiles;
        if (stream.Empty() || from >= to || from < 0 || (m_deviceFiles.empty() && m_nvrFiles.empty())) {
            SetLastErrorCode(Own(ERROR_WRONG_STATE));
            return false;
        }
    }
    if (!PrepareDownloader(stream))
        return false;
    m_downloading = all;
    if (!m_downloader.DownloadByTime(m_downloading.Files(), from, to)) {
        SetLastErrorCode(m_downloader);
        return false;
    }
    return true;
}

void CPlaybackRemote::StopDownload()
{
    m_downloader.StopDownload(false);
}

uint64_t CPlaybackRemote::CalculateTotalSize(long from, long to)
{
    ZORP_Guard lock(m_searchLock);
    return CalculateTotalSize(m_allFiles.Files(), from, to);
}

// Estimates the bytes between from and to, taking each file's data as spread evenly over its
// seconds. Start moves forward to the end of each counted file, so an overlapping file adds only
// its later part. The loop leaves at the first file that reaches to, so the files must be in order
// of time.
uint64_t CPlaybackRemote::CalculateTotalSize(const std::vector<CPlaybackFile*>& files, long from, long to)
{
    if (to < from)
        return 0;
    // Rounds to the nearest whole byte by adding a half and cutting off; the values are not
    // negative here.
    auto round = [](double x) { return uint64_t(x + 0.5); };
    long start = from;
    uint64_t total = 0;
    for (const CPlaybackFile* file : files) {
        const long begin = file->BegTime;
        const long end = file->EndTime;
        const double size = double(file->FileSize);
        if (begin >= start) {
            if (begin >= to)
                break;
            // Both ends count as whole seconds, hence the + 1: a file from 200 to 299 with 1000
            // bytes and to at 249 gives 50 of 100 seconds, which is 500 bytes.
            if (end >= to)
                return total + round(size * (double(to + 1 - begin) / double(end + 1 - begin)));
            total += file->FileSize;
            start = end;
        } else if (start < end) {
            if (end >= to)
                return total + round(size * (double(to + 1 - start) / double(end + 1 - begin)));
            total += round(size * (double(end + 1 - start) / double(end + 1 - begin)));
            start = end;
        }
    }
    return total;
}

void CPlaybackRemote::NotifyFromHere(StateType state)
{
    CObservablePlaybackRemote::NotifyObservers(state, ThreadData());
}

// Update() carries no sender. The source is recognised by a state other than 0 together with a
// notifying thread equal to the current one; if neither the player nor the downloader fits, the
// call is taken as coming from the stream.
void CPlaybackRemote::Update()
{
    const uint32_t self = ZORP_Thread_GetSelfId();
    const int playerState = int(m_player.GetState());
    if (playerState != 0 && m_player.GetNotifyThreadId() == self) {
        if (playerState == CStreamPlayer::StatePlayStop || playerState == CStreamPlayer::StatePlayEnd
            || playerState == CStreamPlayer::StatePlayException) {
            // The playback watched is over: so is its watch.
            std::lock_guard<std::mutex> lock(m_watchMutex);
            // The watch is only signalled here, not waited for: run() stops the player itself, so
            // this may be running on the watch thread.
            m_bStopRelayWatch = true;
            m_watchWake.notify_all();
        }
        if (playerState == CStreamPlayer::StateGetStreamTimeout)
            return;
        // The sound states follow the clip states without the timeout's number.
        const int state = playerState > CStreamPlayer::StateGetStreamTimeout ? playerState - 1 : playerState;
        NotifyFromHere(StateType(state));
        return;
    }
    const int downloaderState = int(m_downloader.GetState());
    if (downloaderState != 0 && m_downloader.GetNotifyThreadId() == self) {
        // Carries over the distance from the start state, so both enumerations must list the
        // download states in the same order without gaps.
        const StateType state = StateType(StateDownloadStart + downloaderState - CStreamDownloader::StateDownloadStart);
        if (downloaderState == CStreamDownloader::StateDownloadException)
            CObservablePlaybackRemote::NotifyObservers(state, uint32_t(m_downloader.GetValue()), ThreadData());
        else
            NotifyFromHere(state);
        return;
    }
    try {
        const CHandle<CStream> stream = GetStream();
        if (stream.Empty()) {
            // The bound stream no longer exists, so its lists are forgotten as well, unlike below,
            // where only playback and downloads stop.
            Disable();
            return;
        }
        const CStream::StateType state = stream->GetState();
        // Its channel went (the device logged out) or it is being deleted.
        if (state == CStream::STATE_DISABLED || state == CStream::STATE_BEFORE_DELETE) {
            m_player.StopPlayback(true);
            m_downloader.StopDownload(true);
        }
    } catch (const CHandleException&) {
        // Gone while read: the empty handle's notification follows.
    }
}

void CPlaybackRemote::StartRelayWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        // Lowered before the thread starts, since the previous end left it raised and the new
        // watch would stop at once.
        m_bStopRelayWatch = false;
    }
    // QThread ignores start() while the thread is still running, which is why callers go through
    // EndRelayWatch() first.
    start(QThread::InheritPriority);
}

void CPlaybackRemote::EndRelayWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        // Changed under the mutex, so the watch cannot check the flag, miss the change and then
        // sleep through the wake-up.
        m_bStopRelayWatch = true;
    }
    m_watchWake.notify_all();
    // A thread that waited for itself would never return, so a call from the watch thread only
    // raises the flag.
    if (QThread::currentThread() != this)
        wait();
}

void CPlaybackRemote::run()
{
    uint32_t status = 0;
    try {
        const CHandle<CStream> stream = GetStream();
        if (stream.Empty())
            return;
        const CDevice* device = stream->m_hChannel->m_pDevice;
        // The device's lock lasts only for this block; the wait further down must not keep others
        // from the device's data.
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        status = device->m_struDevice.TunnelInfo.Status;
    } catch (const CHandleException&) {
        return;
    }
    // Only relayed links are limited. For all others the mode is noted, with anything but P2P
    // counted as direct, and the thread ends at once.
    if (status != LINK_RELAY) {
        m_iLinkMode = status == LINK_P2P ? LINK_P2P : LINK_DIRECT;
        return;
    }
    m_iLinkMode = LINK_RELAY;
    {
        std::lock_guard<std::mutex> lock(g_noticeMutex);
        if (g_relayNotice)
            g_relayNotice();
    }
    const unsigned limit = CTimeLimits::Milliseconds(CTimeLimits::REMOTE_RELAY_LIMIT);
    // At least 1, because a step of 0 would never bring the loop nearer to its limit.
    const unsigned step = std::max(1u, CTimeLimits::Milliseconds(CTimeLimits::REMOTE_RELAY_STEP));
    bool stopped;
    {
        std::unique_lock<std::mutex> lock(m_watchMutex);
        // Waits in steps until the limit is used up or the watch is ended: a limit of 2500 with a
        // step of 1000 gives waits of 1000, 1000 and 500 milliseconds. The predicate keeps a
        // chance wake-up from cutting a step short.
        for (unsigned waited = 0; waited < limit && !m_bStopRelayWatch; waited += step)
            m_watchWake.wait_for(lock, std::chrono::milliseconds(std::min(step, limit - waited)),
                                 [this] { return m_bStopRelayWatch; });
        // Read while the mutex is still held and used after it is released: stopping the player
        // can lead to Update(), which takes the same mutex.
        stopped = m_bStopRelayWatch;
    }
    // A watch that was ended leaves the player to whoever ended it.
    if (!stopped) {
        ZLOG(INF, "[ovb][CPlaybackRemote::run]The relayed playback reached its limit and stops.");
        m_player.StopPlayback(false);
    }
}

}  // namespace Zelvio

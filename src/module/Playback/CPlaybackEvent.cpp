#include "CPlaybackEvent.h"

#include "CDVREventFile.h"
#include "CPlaybackFileStore.h"
#include "Private/CDeviceTimeCache.h"
#include "Private/SearchPass.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Log/LogService.h"
#include "Public/CHandleException.h"
#include "Public/CTimeLimits.h"
#include "Public/Utility.h"

#include <climits>
#include <cstring>
#include <shared_mutex>

namespace Zelvio {

namespace {

constexpr int kZeroChannel = 2;
// Entries a device gives at most in one dialogue; a full page asks again.
constexpr size_t kPageSize = CORLINK_SEARCH_PAGE;
// A player this many seconds ahead of the slowest one waits for it.
constexpr long kAhead = 2;

uint64_t OwnError(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

CORLINK_TIME FieldsOf(long time)
{
    if (time < 0) {
        CORLINK_TIME none;
        memset(&none, 0, sizeof(none));
        return none;
    }
    return ToDeviceTime(time);
}

long Shown(const CStreamPlayer& player)
{
    const unsigned shown = player.GetOSDTime();
    return shown == unsigned(-1) ? -1 : long(shown);
}

const std::string& NoPath()
{
    static const std::string empty;
    return empty;
}

}  // namespace

CPlaybackEvent::CPlaybackEvent()
{
    for (Window& window : m_players) {
        window.player = std::make_unique<CStreamPlayer>(true);
        window.downloader = std::make_unique<CStreamDownloader>();
    }
}

CPlaybackEvent::~CPlaybackEvent()
{
    CObserver::UnregisterAll();
    EndThread();
    m_bPlaying = false;
    ZORP_Guard lock(m_lock);
    for (size_t i = 0; i < ActiveCount() && i < MAX_WINDOWS; ++i) {
        m_players[i].player->Disable();
        m_players[i].downloader->Disable();
    }
    // Players and downloaders go before the records they were given.
    for (Window& window : m_players) {
        window.player.reset();
        window.downloader.reset();
        window.held.clear();
    }
    EventFiles.clear();
    ChannelFiles.clear();
}

void CPlaybackEvent::ObserveDevice(const CHandle<CDevice>& device, CHandle<CDevice>& spare)
{
    spare = m_device;
    m_device = device;
}

bool CPlaybackEvent::DeviceLoggedIn() const
{
    try {
        return !m_device.Empty() && m_device->m_bOnline.load() && m_device->m_lUserID.load() >= 0;
    } catch (const CHandleException&) {
        return false;
    }
}

void CPlaybackEvent::ReleaseFound()
{
    for (size_t i = 0; i < MAX_WINDOWS; ++i) {
        Window& window = m_players[i];
        if (i < ActiveCount() && window.downloader->IsRunning() && !EventFiles.empty())
            window.held.push_back(EventFiles);
    }
    EventFiles.clear();
    ChannelFiles.clear();
    m_passChannels.clear();
}

bool CPlaybackEvent::FindEventFiles(const CHandle<CAlarmIn>& alarmIn, long begin, long end)
{
    // The input and its device are read before this engine's lock is taken
    // (see the camera's search below).
    unsigned number = 0;
    CHandle<CDevice> device;
    bool gone = false;
    try {
        unsigned deviceKey;
        {
            ZORP_Guard inputLock(alarmIn->m_mutex);
            number = alarmIn->m_uNumber;
            deviceKey = alarmIn->GetHostDeviceData().LSH;
        }
        device = CSingleton<CDeviceMgr>::Instance()->FindDevice(deviceKey);
    } catch (const CHandleException& error) {
        ZLOG(INF, "[ov][FindEventFiles]Alarm input deleted, error ignored: %s", error.what());
        gone = true;
    }
    // Registered before the lock too: a device that logs out notifies under
    // its link's lock and then takes this engine's. A logout from here on is
    // either seen by the check under the lock or notified.
    RegisterWith(device.GetLinkObservable());
    CHandle<CDevice> spare = device;
    const bool found = FindAlarmInputEvents(number, gone, device, spare, begin, end);
    UnregisterWith(spare.GetLinkObservable());
    return found;
}

bool CPlaybackEvent::FindAlarmInputEvents(unsigned number, bool gone, const CHandle<CDevice>& device,
                                          CHandle<CDevice>& spare, long begin, long end)
{
    ZORP_Guard lock(m_lock);
    if (m_bPlaying) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    if (gone) {
        SetLastErrorCode(OwnError(ERROR_ALARM_IN));
        return false;
    }
    try {
        ObserveDevice(device, spare);
        if (!DeviceLoggedIn()) {
            SetLastErrorCode(OwnError(ERROR_ALARM_IN));
            return false;
        }
        CORLINK_SEARCH_EVENT_PARAM condition;
        memset(&condition, 0, sizeof(condition));
        condition.majorType = CORLINK_EVENT_ALARM_INPUT;
        condition.minorType = CORLINK_EVENT_ANY_MINOR;
        condition.startTime = FieldsOf(begin);
        condition.stopTime = FieldsOf(end);
        if (number >= CORLINK_EVENT_ALARM_INPUTS) {
            SetLastErrorCode(OwnError(ERROR_ALARM_IN));
            return false;
        }
        condition.alarmInputs[number] = 1;
        return RunSearch(condition, m_device, begin, end);
    } catch (const CHandleException& error) {
        ZORP_OutputDebug(" ************** FindEventFiles AlarmIn deleted, error ignored");
        ZLOG(INF, "[ov][FindEventFiles]Device deleted, error ignored: %s", error.what());
        SetLastErrorCode(OwnError(ERROR_ALARM_IN));
        return false;
    }
}

bool CPlaybackEvent::FindEventFiles(const CHandle<CChannel>& channel, long begin, long end)
{
    // Found and registered with before this engine's lock is taken: the
    // manager destroys its devices under its own lock, and a device that goes
    // or logs out notifies this engine under its link's lock, and the engine
    // then takes its own. The manager's lock and the link's come first in
    // every path.
    const CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->FindDevice(channel);
    RegisterWith(device.GetLinkObservable());
    CHandle<CDevice> spare = device;
    const bool found = FindCameraEvents(channel, device, spare, begin, end);
    UnregisterWith(spare.GetLinkObservable());
    return found;
}

bool CPlaybackEvent::FindCameraEvents(const CHandle<CChannel>& channel, const CHandle<CDevice>& device,
                                      CHandle<CDevice>& spare, long begin, long end)
{
    ZORP_Guard lock(m_lock);
    if (m_bPlaying) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    try {
        int type;
        unsigned channelNo;
        {
            std::shared_lock<std::shared_mutex> data(channel->m_dataMutex);
            type = channel->m_struChannel.ChannelType;
            channelNo = channel->m_struChannel.ChannelNo;
        }
        if (type == kZeroChannel)
            return false;
        if (!channel->IsEnabled()) {
            SetLastErrorCode(OwnError(ERROR_CAMERA));
            return false;
        }
        ObserveDevice(device, spare);
        if (!DeviceLoggedIn()) {
            SetLastErrorCode(OwnError(ERROR_CAMERA));
            return false;
        }
        const unsigned first = m_device->GetChannelStartNo();
        if (channelNo < first || channelNo - first >= CORLINK_EVENT_CHANNELS) {
            SetLastErrorCode(OwnError(ERROR_CAMERA));
            return false;
        }
        CORLINK_SEARCH_EVENT_PARAM condition;
        memset(&condition, 0, sizeof(condition));
        condition.majorType = CORLINK_EVENT_MOTION;
        condition.minorType = CORLINK_EVENT_ANY_MINOR;
        condition.startTime = FieldsOf(begin);
        condition.stopTime = FieldsOf(end);
        condition.motionChannels[channelNo - first] = 1;
        return RunSearch(condition, m_device, begin, end);
    } catch (const CHandleException& error) {
        ZLOG(INF, "[ov][FindEventFiles]Device deleted, error ignored: %s", error.what());
        SetLastErrorCode(OwnError(ERROR_CAMERA));
        return false;
    }
}

bool CPlaybackEvent::RunSearch(CORLINK_SEARCH_EVENT_PARAM& condition, const CHandle<CDevice>& device, long begin,
                               long end)
{
    ReleaseFound();
    m_store = std::make_shared<CPlaybackFileStore>();
    std::vector<CPlaybackFile*> all;
    all.reserve(128);
    std::map<unsigned, std::vector<CPlaybackFile*>> channels;
    bool result = true;
    long start = begin;
    for (bool first = true;; first = false) {
        std::vector<CPlaybackFile*> page;
        unsigned skipped = 0;
        if (!FindEventFilesOnce(page, skipped, condition, device, begin)) {
            // What earlier passes found stays.
            result = !first;
            break;
        }
        bool firstOfPage = true;
        for (CPlaybackFile* file : page) {
            // Two pages overlap by the event that ends where the next begins.
            const bool repeated = firstOfPage && !all.empty() && file->BegTime == all.back()->BegTime
                && file->EndTime == all.back()->EndTime;
            firstOfPage = false;
            if (repeated)
                continue;
            all.push_back(file);
            for (unsigned channel : m_passChannels[file]) {
                std::vector<CPlaybackFile*>& list = channels[channel];
                if (list.empty())
                    list.reserve(128);
                list.push_back(file);
            }
        }
        m_passChannels.clear();
        if (page.size() + skipped < kPageSize)
            break;
        // The next page starts at the last event's end. A full page that
        // kept nothing, or one that would not move the start on, ends the
        // search: a device that answers the same page again must not hold
        // the search in a loop.
        if (page.empty() || all.empty() || all.back()->EndTime <= start || (end >= 0 && all.back()->EndTime > end))
            break;
        start = all.back()->EndTime;
        condition.startTime = FieldsOf(start);
    }
    EventFiles = CPlaybackFileList(m_store, std::move(all));
    for (auto& entry : channels)
        ChannelFiles[entry.first] = CPlaybackFileList(m_store, std::move(entry.second));
    return result;
}

bool CPlaybackEvent::FindEventFilesOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
                                        CORLINK_SEARCH_EVENT_PARAM condition, const CHandle<CDevice>& device,
                                        long limit)
{
    files.clear();
    skipped = 0;
    if (!m_store)
        m_store = std::make_shared<CPlaybackFileStore>();
    const int32_t userId = device->m_lUserID.load();
    const unsigned first = device->GetChannelStartNo();
    auto open = [&] { return CORLINK_FindFileByEvent(userId, &condition); };
    CORLINK_SEARCH_EVENT_RET entry;
    auto next = [&](int32_t handle) {
        memset(&entry, 0, sizeof(entry));
        return CORLINK_FindNextEvent(handle, &entry);
    };
    CDeviceTimeCache times;
    auto take = [&] {
        long start = times.FromDeviceTime(entry.startTime);
        const long stop = times.FromDeviceTime(entry.stopTime);
        // Every entry dropped counts, so that a full page is seen as full.
        if (start < limit) {
            if (stop <= limit) {
                ++skipped;
                return;
            }
            start = limit;
        }
        if (start >= stop) {
            ++skipped;
            return;
        }
        CDVREventFile* file = m_store->AllocEventFile(start, stop);
        files.push_back(file);
        std::vector<unsigned>& numbers = m_passChannels[file];
        for (unsigned k = 0; k < CORLINK_EVENT_CHANNELS; ++k) {
            if (entry.channels[k] == 1)
                numbers.push_back(first + k);
        }
    };
    const std::atomic<bool> never{false};
    uint64_t error = 0;
    if (!RunDeviceSearch(open, next, take, CORLINK_FindClose_V30, never, error)) {
        SetLastErrorCode(error);
        return false;
    }
    return true;
}

bool CPlaybackEvent::CheckIndexes(const std::vector<unsigned>& channels) const
{
    ZORP_Guard lock(m_lock);
    for (unsigned channel : channels) {
        if (ChannelFiles.find(channel) == ChannelFiles.end())
            return false;
    }
    return true;
}

void CPlaybackEvent::AssignWindow(unsigned long index, const CHandle<CChannel>& channel,
                                  const std::string& cameraName, unsigned cameraKey)
{
    Window& window = m_players[index];
    window.player->StopPlayback(false);
    window.downloader->StopDownload(false);
    unsigned channelNo;
    unsigned channelKey;
    {
        std::shared_lock<std::shared_mutex> data(channel->m_dataMutex);
        channelNo = channel->m_struChannel.ChannelNo;
        channelKey = channel->m_struChannel.LSH;
    }
    const int userId = m_device->m_lUserID.load();
    auto* param = new CStreamPlayerParam;
    param->WindowHandle = index < m_windows.size() ? m_windows[index] : nullptr;
    param->DeviceUserID = userId;
    param->ChannelNo = channelNo;
    param->StreamLSH = cameraKey;
    param->ChannelLSH = channelKey;
    param->GroupName = m_groupName;
    param->StreamName = cameraName;
    window.player->SetParams(param);
    // Both stopped: only the records of this channel's list are theirs now.
    window.held.clear();
    window.held.push_back(ChannelFiles[channelNo]);
    window.player->SetPlaybackFiles(window.held.back().Files());
    auto* load = new CStreamDownloaderParam;
    load->UserIDs[CPlaybackFile::DVRContinuous] = userId;
    load->ChannelNos[CPlaybackFile::DVRContinuous] = channelNo;
    load->StreamLSH = cameraKey;
    load->ChannelLSH = channelKey;
    load->GroupName = m_groupName;
    load->StreamName = cameraName;
    window.downloader->SetParams(load);
}

bool CPlaybackEvent::SetPlayChannels(const std::vector<unsigned>& channels, const std::vector<void*>& windows,
                                     const std::vector<std::string>& cameraNames, const std::string& groupName)
{
    return SetPlayChannels(channels, windows, cameraNames, groupName,
                           std::vector<unsigned>(channels.size(), unsigned(-1)));
}

bool CPlaybackEvent::SetPlayChannels(const std::vector<unsigned>& channels, const std::vector<void*>& windows,
                                     const std::vector<std::string>& cameraNames, const std::string& groupName,
                                     const std::vector<unsigned>& cameraKeys)
{
    auto refused = [&] {
        bool bad = m_device.Empty() || !DeviceLoggedIn() || channels.size() > MAX_WINDOWS
            || channels.size() != windows.size() || channels.size() != cameraNames.size()
            || channels.size() != cameraKeys.size();
        for (size_t i = 0; !bad && i < channels.size(); ++i)
            bad = ChannelFiles.find(channels[i]) == ChannelFiles.end();
        if (bad)
            SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return bad;
    };
    {
        ZORP_Guard lock(m_lock);
        if (refused())
            return false;
    }
    // Stopped without the lock: the thread's step needs it to end.
    StopPlayback();
    ZORP_Guard lock(m_lock);
    if (refused())
        return false;
    m_playChannels = channels;
    m_windows = windows;
    m_groupName = groupName;
    try {
        std::vector<CHandle<CChannel>> all;
        m_device->GetAllChannels(all);
        size_t from = 0;
        for (size_t i = 0; i < channels.size(); ++i) {
            for (size_t at = from; at < all.size(); ++at) {
                unsigned number;
                {
                    std::shared_lock<std::shared_mutex> data(all[at]->m_dataMutex);
                    number = all[at]->m_struChannel.ChannelNo;
                }
                if (number == channels[i]) {
                    AssignWindow(i, all[at], cameraNames[i], cameraKeys[i]);
                    from = at;
                    break;
                }
            }
        }
    } catch (const CHandleException&) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    return true;
}

bool CPlaybackEvent::SwitchChannel(unsigned long index, unsigned channelNo, const std::string& cameraName)
{
    return SwitchChannel(index, channelNo, cameraName, unsigned(-1));
}

bool CPlaybackEvent::SwitchChannel(unsigned long index, unsigned channelNo, const std::string& cameraName,
                                   unsigned cameraKey)
{
    ZORP_Guard lock(m_lock);
    // Only an active window, and only to a channel that has events.
    if (ActiveCount() == 0 || index >= ActiveCount() || ChannelFiles.find(channelNo) == ChannelFiles.end()) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    try {
        const CHandle<CChannel> channel = m_device->GetChannelByChanNo(int(channelNo));
        if (channel.Empty()) {
            SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
            return false;
        }
        CStreamPlayer& player = *m_players[index].player;
        const int speed = player.GetSpeed();
        // Read before the window stops, so that a single window goes on
        // where it was.
        long earliest = LONG_MAX;
        long shown = -1;
        for (size_t i = 0; i < ActiveCount(); ++i) {
            const CPlaybackFile* file = m_players[i].player->GetCurPlayFile();
            if (file && file->BegTime < earliest)
                earliest = file->BegTime;
            const long time = Shown(*m_players[i].player);
            if (time != -1 && (shown == -1 || time < shown))
                shown = time;
        }
        m_playChannels[index] = channelNo;
        AssignWindow(index, channel, cameraName, cameraKey);
        if (m_bPlaying) {
            const CPlaybackFileList& files = ChannelFiles[channelNo];
            int found = -1;
            for (size_t k = 0; k < files.size() && found < 0; ++k) {
                if (files[k]->BegTime == earliest)
                    found = int(k);
            }
            if (found < 0) {
                SetLastErrorCode(OwnError(ERROR_NO_FILE));
                return false;
            }
            if (shown == -1) {
                SetLastErrorCode(OwnError(ERROR_INVALID_PARAM));
                return false;
            }
            if (!player.StartPlayback(found, shown)) {
                SetLastErrorCode(player);
                return false;
            }
            if (m_bPaused)
                player.Pause(true);
            else if (speed != 0)
                player.SetSpeedTo(speed);
        }
    } catch (const CHandleException&) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    return true;
}

std::vector<unsigned> CPlaybackEvent::GetPlayChannels() const
{
    ZORP_Guard lock(m_lock);
    return m_playChannels;
}

CStreamPlayer* CPlaybackEvent::GetStreamPlayer(unsigned long index)
{
    return index < MAX_WINDOWS ? m_players[index].player.get() : nullptr;
}

CStreamDownloader* CPlaybackEvent::GetStreamDownloader(unsigned long index)
{
    ZORP_Guard lock(m_lock);
    return index < ActiveCount() ? m_players[index].downloader.get() : nullptr;
}

bool CPlaybackEvent::StartPlayback(long time)
{
    bool started = false;
    {
        ZORP_Guard lock(m_lock);
        if (ActiveCount() == 0) {
            if (m_device.Empty() || !DeviceLoggedIn())
                SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        } else {
            for (size_t i = 0; i < ActiveCount(); ++i) {
                CStreamPlayer& player = *m_players[i].player;
                if (player.StartPlayback(time))
                    started = true;
                else
                    SetLastErrorCode(player);
            }
        }
        m_bPaused = false;
    }
    if (started) {
        if (!m_bPlaying) {
            m_bPlaying = true;
            BeginThread();
        }
        return true;
    }
    StopPlayback();
    return false;
}

void CPlaybackEvent::StopPlayback()
{
    if (!m_bPlaying)
        return;
    EndThread();
    m_bPlaying = false;
    ZORP_Guard lock(m_lock);
    for (size_t i = 0; i < ActiveCount(); ++i)
        m_players[i].player->StopPlayback(false);
    m_bPaused = false;
}

bool CPlaybackEvent::Pause(bool pause)
{
    ZORP_Guard lock(m_lock);
    if (!m_bPlaying) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    for (size_t i = 0; i < ActiveCount(); ++i)
        m_players[i].player->Pause(pause);
    m_bPaused = pause;
    return true;
}

bool CPlaybackEvent::Normal()
{
    ZORP_Guard lock(m_lock);
    if (!m_bPlaying)
        return false;
    for (size_t i = 0; i < ActiveCount(); ++i)
        m_players[i].player->Normal();
    m_bPaused = false;
    return true;
}

bool CPlaybackEvent::Frame()
{
    ZORP_Guard lock(m_lock);
    if (!m_bPlaying) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    for (size_t i = 0; i < ActiveCount(); ++i)
        m_players[i].player->Frame();
    m_bPaused = true;
    return true;
}

bool CPlaybackEvent::Fast()
{
    ZORP_Guard lock(m_lock);
    if (!m_bPlaying) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    for (size_t i = 0; i < ActiveCount(); ++i) {
        if (!m_players[i].player->Fast())
            SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
    }
    return true;
}

bool CPlaybackEvent::Slow()
{
    ZORP_Guard lock(m_lock);
    if (!m_bPlaying) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    for (size_t i = 0; i < ActiveCount(); ++i) {
        if (!m_players[i].player->Slow()) {
            SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
            return false;
        }
    }
    return true;
}

bool CPlaybackEvent::SetSpeedTo(int speed)
{
    ZORP_Guard lock(m_lock);
    for (size_t i = 0; i < ActiveCount(); ++i) {
        if (m_players[i].player->SetSpeedTo(speed) == 0)
            SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
    }
    return true;
}

bool CPlaybackEvent::SetPlaybackTime(long time)
{
    // Without the object's lock: each player guards itself.
    size_t active;
    {
        ZORP_Guard lock(m_lock);
        active = ActiveCount();
    }
    for (size_t i = 0; i < active; ++i)
        m_players[i].player->SetPlaybackTime(time);
    m_bPaused = false;
    return true;
}

long CPlaybackEvent::GetOSDTime() const
{
    ZORP_Guard lock(m_lock);
    long least = -1;
    for (size_t i = 0; i < ActiveCount(); ++i) {
        const long shown = Shown(*m_players[i].player);
        if (shown != -1 && (least == -1 || shown < least))
            least = shown;
    }
    return least;
}

long CPlaybackEvent::GetCurFileBegTime()
{
    ZORP_Guard lock(m_lock);
    long least = INT_MAX;
    for (size_t i = 0; i < ActiveCount(); ++i) {
        const CPlaybackFile* file = m_players[i].player->GetCurPlayFile();
        if (file && file->BegTime < least)
            least = file->BegTime;
    }
    return least;
}

bool CPlaybackEvent::StartClips(unsigned long index)
{
    ZORP_Guard lock(m_lock);
    if (index >= ActiveCount()) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    CStreamPlayer& player = *m_players[index].player;
    if (!player.StartClips()) {
        SetLastErrorCode(player);
        return false;
    }
    return true;
}

void CPlaybackEvent::StopClips(unsigned long index)
{
    ZORP_Guard lock(m_lock);
    if (index < MAX_WINDOWS)
        m_players[index].player->StopClips();
}

bool CPlaybackEvent::IsClips(unsigned long index) const
{
    ZORP_Guard lock(m_lock);
    return index < MAX_WINDOWS && m_players[index].player->IsClips();
}

bool CPlaybackEvent::Snapshot(unsigned long index)
{
    ZORP_Guard lock(m_lock);
    if (index >= ActiveCount()) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    CStreamPlayer& player = *m_players[index].player;
    if (!player.Snapshot()) {
        SetLastErrorCode(player);
        return false;
    }
    return true;
}

const std::string& CPlaybackEvent::GetLastClipsPath(unsigned long index) const
{
    ZORP_Guard lock(m_lock);
    if (index >= MAX_WINDOWS)
        return NoPath();
    const Window& window = m_players[index];
    window.lastClip = window.player->GetLastClipFile().FilePath;
    return window.lastClip;
}

const std::string& CPlaybackEvent::GetLastSnapshotPath(unsigned long index) const
{
    ZORP_Guard lock(m_lock);
    if (index >= MAX_WINDOWS)
        return NoPath();
    const Window& window = m_players[index];
    window.lastSnapshot = window.player->GetLastSnapshotFile().FilePath;
    return window.lastSnapshot;
}

bool CPlaybackEvent::IsDownload() const
{
    ZORP_Guard lock(m_lock);
    for (size_t i = 0; i < ActiveCount(); ++i) {
        if (m_players[i].downloader->IsRunning())
            return true;
    }
    return false;
}

void CPlaybackEvent::StopDownload()
{
    ZORP_Guard lock(m_lock);
    bool any = false;
    for (size_t i = 0; i < ActiveCount(); ++i)
        any = any || m_players[i].downloader->IsRunning();
    if (!any)
        return;
    for (size_t i = 0; i < ActiveCount(); ++i)
        m_players[i].downloader->StopDownload(false);
}

bool CPlaybackEvent::Clear()
{
    // The device's registration goes after the lock (see FindEventFiles).
    CHandle<CDevice> spare;
    {
        ZORP_Guard lock(m_lock);
        if (m_bPlaying) {
            SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
            return false;
        }
        ObserveDevice(CHandle<CDevice>(), spare);
        ReleaseFound();
        m_store.reset();
        m_playChannels.clear();
        m_windows.clear();
        m_groupName.clear();
    }
    UnregisterWith(spare.GetLinkObservable());
    return true;
}

void CPlaybackEvent::Disable()
{
    EndThread();
    m_bPlaying = false;
    ZORP_Guard lock(m_lock);
    for (size_t i = 0; i < ActiveCount(); ++i) {
        m_players[i].player->Disable();
        m_players[i].downloader->Disable();
    }
}

void CPlaybackEvent::Update()
{
    bool lost;
    try {
        if (m_device.Empty()) {
            lost = true;
        } else {
            const CObservableDevice::StateType state = m_device->GetState();
            lost = state == CObservableDevice::STATE_BEFORE_LOGOUT || state == CObservableDevice::STATE_LOGOUT;
        }
    } catch (const CHandleException&) {
        lost = true;
    }
    if (lost)
        Disable();
}

bool CPlaybackEvent::IsPlaying() const
{
    return m_bPlaying;
}

bool CPlaybackEvent::IsPaused() const
{
    return m_bPaused;
}

bool CPlaybackEvent::InitInstance()
{
    ZLOG(INF, "[ov][CPlaybackEvent::InitInstance]The synchronisation thread starts.");
    return true;
}

void CPlaybackEvent::ExitInstance()
{
    ZLOG(INF, "[ov][CPlaybackEvent::ExitInstance]The synchronisation thread ends.");
}

bool CPlaybackEvent::Run()
{
    {
        ZORP_Guard lock(m_lock);
        if (!m_bPaused) {
            const size_t active = ActiveCount();
            std::vector<long> begins(active, -1);
            long earliest = -1;
            for (size_t i = 0; i < active; ++i) {
                const CPlaybackFile* file = m_players[i].player->GetCurPlayFile();
                begins[i] = file ? file->BegTime : -1;
                if (begins[i] != -1 && (earliest == -1 || begins[i] < earliest))
                    earliest = begins[i];
            }
            if (earliest == -1) {
                // Nothing left to play: the thread ends.
                m_bPlaying = false;
                m_bPaused = false;
                return false;
            }
            std::vector<long> shown(active, -1);
            long slowest = -1;
            for (size_t i = 0; i < active; ++i) {
                if (begins[i] != earliest)
                    continue;
                shown[i] = Shown(*m_players[i].player);
                if (shown[i] != -1 && (slowest == -1 || shown[i] < slowest))
                    slowest = shown[i];
            }
            for (size_t i = 0; i < active; ++i) {
                if (begins[i] == -1)
                    continue;
                CStreamPlayer& player = *m_players[i].player;
                if (begins[i] > earliest) {
                    // Waits until the others reach its event.
                    player.Pause(true);
                    continue;
                }
                const long ahead = shown[i] == -1 || slowest == -1 ? 0 : shown[i] - slowest;
                if (ahead > kAhead)
                    player.Pause(true);
                else if (shown[i] == -1 || ahead <= 0)
                    player.Pause(false);
            }
        }
    }
    WaitForStop(CTimeLimits::Milliseconds(m_bPaused ? CTimeLimits::EVENT_PLAYBACK_PAUSED_PASS
                                                    : CTimeLimits::EVENT_PLAYBACK_PASS));
    return true;
}

}  // namespace Zelvio

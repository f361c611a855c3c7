#pragma once

#include "CPlaybackFileList.h"
#include "CStreamDownloader.h"
#include "CStreamPlayer.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CBaseThread.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zelvio {

class CPlaybackFileStore;

// The recordings a device made for events (an alarm input that fired, or
// motion on a camera) within a span, sorted by camera and played side by
// side in up to four windows kept in step: its thread lets only the players
// on the earliest event run and pauses one that runs ahead of the slowest.
// Each window has a downloader for what it shows.
//
// Found records belong to the search that found them and live as long as
// anything holds them: the lists below, and each window's player and
// downloader for the records it was given, so a new search or Clear never
// pulls records from under a download.
class CPlaybackEvent : public CObserver, public CBaseThread, public CBaseErrorCode {
public:
    static constexpr unsigned long MAX_WINDOWS = 4;
    static constexpr uint32_t ERROR_WRONG_STATE = 0;
    static constexpr uint32_t ERROR_NO_FILE = 6;
    static constexpr uint32_t ERROR_INVALID_PARAM = 8;
    static constexpr uint32_t ERROR_CAMERA = 19;
    static constexpr uint32_t ERROR_ALARM_IN = 21;

    CPlaybackEvent();
    ~CPlaybackEvent() override;
    CPlaybackEvent(const CPlaybackEvent&) = delete;
    CPlaybackEvent& operator=(const CPlaybackEvent&) = delete;

    // Every event record of the last search, in the order found.
    CPlaybackFileList EventFiles;
    // For each camera channel, the records that involve it; a record of
    // several channels stands in each of their lists.
    std::map<unsigned, CPlaybackFileList> ChannelFiles;

    bool FindEventFiles(const CHandle<CAlarmIn>& alarmIn, long begin, long end);
    bool FindEventFiles(const CHandle<CChannel>& channel, long begin, long end);
    // One device dialogue; records begin no earlier than limit.
    bool FindEventFilesOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
                            CORLINK_SEARCH_EVENT_PARAM condition, const CHandle<CDevice>& device, long limit);
    bool CheckIndexes(const std::vector<unsigned>& channels) const;

    // Without the cameras' row keys: the windows' snapshots, clips and
    // downloads are stored with no camera.
    bool SetPlayChannels(const std::vector<unsigned>& channels, const std::vector<void*>& windows,
                         const std::vector<std::string>& cameraNames, const std::string& groupName);
    bool SwitchChannel(unsigned long window, unsigned channel, const std::string& cameraName);
    // With the row key of the camera each window shows: what the window
    // stores is that camera's, listed by the local pages of the camera.
    bool SetPlayChannels(const std::vector<unsigned>& channels, const std::vector<void*>& windows,
                         const std::vector<std::string>& cameraNames, const std::string& groupName,
                         const std::vector<unsigned>& cameraKeys);
    bool SwitchChannel(unsigned long window, unsigned channel, const std::string& cameraName, unsigned cameraKey);
    // One channel number per window in play, in window order.
    std::vector<unsigned> GetPlayChannels() const;
    // Null above 3; the player exists whether or not its window is active.
    CStreamPlayer* GetStreamPlayer(unsigned long window);
    // Null unless the window is active.
    CStreamDownloader* GetStreamDownloader(unsigned long window);

    bool StartPlayback(long time);
    void StopPlayback();
    bool Pause(bool pause);
    bool Normal();
    bool Frame();
    bool Fast();
    bool Slow();
    bool SetSpeedTo(int speed);
    bool SetPlaybackTime(long time);
    // The smallest time an active player shows, -1 when none shows one.
    long GetOSDTime() const;
    // The smallest begin of the records the active players play; INT_MAX when none.
    long GetCurFileBegTime();

    bool StartClips(unsigned long window);
    void StopClips(unsigned long window);
    bool IsClips(unsigned long window) const;
    bool Snapshot(unsigned long window);
    const std::string& GetLastClipsPath(unsigned long window) const;
    const std::string& GetLastSnapshotPath(unsigned long window) const;
    bool IsDownload() const;
    void StopDownload();

    bool Clear();
    void Disable();
    // The observed device changed: deleted, logging out or offline disables.
    void Update() override;

    bool IsPlaying() const;
    bool IsPaused() const;

protected:
    bool Run() override;
    bool InitInstance() override;
    void ExitInstance() override;

private:
    struct Window {
        std::unique_ptr<CStreamPlayer> player;
        std::unique_ptr<CStreamDownloader> downloader;
        // The records given to the player and downloader, and earlier
        // searches' records that a download still ran on when replaced.
        std::vector<CPlaybackFileList> held;
        mutable std::string lastClip;
        mutable std::string lastSnapshot;
    };

    // The paged search over the condition; the device is this object's.
    bool RunSearch(CORLINK_SEARCH_EVENT_PARAM& condition, const CHandle<CDevice>& device, long begin, long end);
    // The searches under the lock; the device is registered with already,
    // and spare names the registration to let go once the lock is left.
    bool FindAlarmInputEvents(unsigned number, bool gone, const CHandle<CDevice>& device, CHandle<CDevice>& spare,
                              long begin, long end);
    bool FindCameraEvents(const CHandle<CChannel>& channel, const CHandle<CDevice>& device, CHandle<CDevice>& spare,
                          long begin, long end);
    // Under the lock: takes the device as the one observed; spare becomes
    // the one observed before, whose registration the caller lets go after
    // the lock. Each m_device holds one registration with its link.
    void ObserveDevice(const CHandle<CDevice>& device, CHandle<CDevice>& spare);
    // Lets the found lists go; a downloader still at work keeps its share.
    void ReleaseFound();
    bool DeviceLoggedIn() const;
    // The window's player and downloader stopped and given the channel.
    void AssignWindow(unsigned long index, const CHandle<CChannel>& channel, const std::string& cameraName,
                      unsigned cameraKey);
    void StopWindows();
    size_t ActiveCount() const { return m_playChannels.size(); }

    CHandle<CDevice> m_device;
    std::shared_ptr<CPlaybackFileStore> m_store;
    // Channel numbers of each record of the pass under way.
    std::map<const CPlaybackFile*, std::vector<unsigned>> m_passChannels;
    std::string m_groupName;
    std::vector<unsigned> m_playChannels;
    std::vector<void*> m_windows;
    std::atomic<bool> m_bPlaying{false};
    std::atomic<bool> m_bPaused{false};
    std::array<Window, MAX_WINDOWS> m_players;
    mutable ZORP_Mutex m_lock;
};

}  // namespace Zelvio

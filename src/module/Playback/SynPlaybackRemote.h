#pragma once

#include "Public/CBaseErrorCode.h"
#include "Public/CBaseThread.h"

#include <zorp/Zorp.h>

#include <vector>

namespace Zelvio {

class CPlaybackRemote;

// Keeps the remote playbacks of several windows on one time: twice a second
// its thread pauses a window whose picture runs three seconds or more ahead
// of the slowest one until that one has caught up; speed, pause, frame and
// seek commands go to all windows together. The windows are not owned.
class SynPlaybackRemote : public CBaseThread, public CBaseErrorCode {
public:
    SynPlaybackRemote();
    ~SynPlaybackRemote() override;

    // False with (3, 0, 0) for null or a window already present. A window
    // joining a running group of two or more starts, or moves, to the
    // slowest window's time and takes the first window's speed.
    bool AddPlaybackRemote(CPlaybackRemote* remote, void* window);
    void DelPlaybackRemote(CPlaybackRemote* remote);
    bool StartSyncPlayback();
    // Every window runs again afterwards, also those the thread paused.
    void StopSyncPlayback();
    void Clear();
    // False, touching nothing, while the thread does not run.
    bool SetSyncPlaybackTime(long time);
    bool SyncPause(bool pause);
    bool SyncNormal();
    bool SyncFast();
    bool SyncSlow();
    bool SyncFrame();
    // The earliest time a window shows; 2147483647 when none shows one.
    long GetSyncMinTime() const;

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    struct Window {
        CPlaybackRemote* remote;
        void* handle;
    };
    // The time a window shows, -1 when none.
    static long ShownTime(const CPlaybackRemote& remote);
    // The times the windows show, in their order.
    std::vector<long> ShownTimes() const;
    // The smallest time shown, -1 when no window shows one.
    static long MinShownTime(const std::vector<long>& times);
    // Seeks one window as the remote's own seek does.
    static bool Seek(CPlaybackRemote& remote, long time);

    std::vector<Window> m_remotes;
    bool m_bSyncPaused = false;
    mutable ZORP_Mutex m_syncLock;
};

}  // namespace Zelvio

/*
 * Each pass of the thread reads the time every window shows, finds the smallest and pauses or
 * resumes windows by their distance from it. Group commands walk the same list; pause, frame,
 * normal and seek also write m_bSyncPaused, which switches those corrections on or off. m_syncLock
 * guards the list and the flag, and a pass holds it from reading to correction, so no command
 * lands in between. The windows are raw pointers, so each must leave the list before it is
 * destroyed.
 */
#include "SynPlaybackRemote.h"

#include "CPlaybackRemote.h"

#include "Log/LogService.h"
#include "Public/CTimeLimits.h"

#include <algorithm>

namespace Zelvio {

namespace {

const char* const kLogSource = "src/module/Playback/PlaybackRemote";

// Corrections start at this distance from the slowest window, in seconds.
constexpr long kAhead = 3;

}  // namespace

SynPlaybackRemote::SynPlaybackRemote() = default;

SynPlaybackRemote::~SynPlaybackRemote()
{
    // Needed here, not in a base destructor: Run and the members it uses belong to this class and
    // are gone once this destructor ends.
    StopSyncPlayback();
    ZORP_Guard lock(m_syncLock);
    m_remotes.clear();
}

long SynPlaybackRemote::ShownTime(const CPlaybackRemote& remote)
{
    const unsigned shown = remote.GetPlayer().GetOSDTime();
    // Mapped by hand because a plain cast of unsigned -1 to a 64-bit long gives 4294967295, which
    // would pass for a real time.
    return shown == unsigned(-1) ? -1 : long(shown);
}

std::vector<long> SynPlaybackRemote::ShownTimes() const
{
    std::vector<long> times;
    times.reserve(m_remotes.size());
    for (const Window& window : m_remotes)
        times.push_back(ShownTime(*window.remote));
    return times;
}

long SynPlaybackRemote::MinShownTime(const std::vector<long>& times)
{
    // Here -1 means nothing found yet: {-1, 40, 38} gives 38, an empty list gives -1.
    long least = -1;
    for (long shown : times) {
        if (shown != -1 && (least == -1 || shown < least))
            least = shown;
    }
    return least;
}

bool SynPlaybackRemote::Seek(CPlaybackRemote& remote, long time)
{
    return remote.SetPlaybackTime(time);
}

bool SynPlaybackRemote::AddPlaybackRemote(CPlaybackRemote* remote, void* window)
{
    ZORP_Guard lock(m_syncLock);
    const bool present = std::any_of(m_remotes.begin(), m_remotes.end(),
                                     [remote](const Window& joined) { return joined.remote == remote; });
    if (!remote || present) {
        SetLastErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, 0);
        return false;
    }
    m_remotes.push_back({remote, window});
    if (!IsRunning() || m_remotes.size() < 2)
        return true;
    // The new window is already in the list, so a time it shows itself counts too. With no time
    // shown at all, 0 is used.
    const long least = MinShownTime(ShownTimes());
    const long time = least == -1 ? 0 : least;
    CMixStreamPlayerEx& player = remote->GetPlayer();
    if (!player.IsPlayback())
        remote->StartPlayback(window, time);
    else
        Seek(*remote, time);
    const int speed = m_remotes.front().remote->GetPlayer().GetSpeed();
    if (player.GetSpeed() != speed)
        player.SetSpeedTo(speed);
    return true;
}

void SynPlaybackRemote::DelPlaybackRemote(CPlaybackRemote* remote)
{
    if (!remote)
        return;
    ZORP_Guard lock(m_syncLock);
    // The thread uses the windows only under this lock, so after the return it no longer touches
    // the remote.
    m_remotes.erase(std::remove_if(m_remotes.begin(), m_remotes.end(),
                                   [remote](const Window& joined) { return joined.remote == remote; }),
                    m_remotes.end());
}

bool SynPlaybackRemote::StartSyncPlayback()
{
    return BeginThread();
}

void SynPlaybackRemote::StopSyncPlayback()
{
    // Comes before taking m_syncLock, which Run needs to finish its pass; holding it across a wait
    // for the thread would block both.
    EndThread();
    ZORP_Guard lock(m_syncLock);
    for (const Window& window : m_remotes) {
        if (!window.remote->GetPlayer().Pause(false))
            window.remote->CopyPlayerError();
    }
}

void SynPlaybackRemote::Clear()
{
    StopSyncPlayback();
    ZORP_Guard lock(m_syncLock);
    m_remotes.clear();
}

bool SynPlaybackRemote::SetSyncPlaybackTime(long time)
{
    ZORP_Guard lock(m_syncLock);
    if (!IsRunning())
        return false;
    bool all = true;
    // Seek stands left of && so that one failure does not keep the remaining windows from moving.
    for (const Window& window : m_remotes)
        all = Seek(*window.remote, time) && all;
    m_bSyncPaused = false;
    return all;
}

// Leaves its result in a local named all, so it fits once per scope, with m_syncLock held. Windows
// that are not playing are skipped without counting as failures, and one failure does not stop the
// loop.
#define ZELVIO_EACH_PLAYING(call)                                                     \
    bool all = true;                                                                  \
    for (const Window& window : m_remotes) {                                          \
        CMixStreamPlayerEx& player = window.remote->GetPlayer();                      \
        if (player.IsPlayback() && !player.call) {                                    \
            window.remote->CopyPlayerError();                                         \
            all = false;                                                              \
        }                                                                             \
    }

bool SynPlaybackRemote::SyncPause(bool pause)
{
    ZORP_Guard lock(m_syncLock);
    ZELVIO_EACH_PLAYING(Pause(pause));
    // While this is set Run corrects nothing; otherwise its next pass would resume the slowest
    // window.
    m_bSyncPaused = pause;
    return all;
}

bool SynPlaybackRemote::SyncNormal()
{
    ZORP_Guard lock(m_syncLock);
    ZELVIO_EACH_PLAYING(Normal());
    m_bSyncPaused = false;
    return all;
}

bool SynPlaybackRemote::SyncFast()
{
    ZORP_Guard lock(m_syncLock);
    ZELVIO_EACH_PLAYING(Fast());
    return all;
}

bool SynPlaybackRemote::SyncSlow()
{
    ZORP_Guard lock(m_syncLock);
    ZELVIO_EACH_PLAYING(Slow());
    return all;
}

#undef ZELVIO_EACH_PLAYING

bool SynPlaybackRemote::SyncFrame()
{
    ZORP_Guard lock(m_syncLock);
    const std::vector<long> times = ShownTimes();
    const long least = MinShownTime(times);
    bool all = true;
    for (size_t i = 0; i < m_remotes.size(); ++i) {
        const Window& window = m_remotes[i];
        CMixStreamPlayerEx& player = window.remote->GetPlayer();
        const long shown = times[i];
        // With 100, 101 and 103 shown, the first two step one frame and the third is held. A
        // window without a time is held too.
        if (shown == -1 || shown - least > 1 || least - shown > 1) {
            if (!player.Pause(true))
                window.remote->CopyPlayerError();
        } else if (player.IsPlayback() && !player.Frame()) {
            window.remote->CopyPlayerError();
            all = false;
        }
    }
    m_bSyncPaused = true;
    return all;
}

long SynPlaybackRemote::GetSyncMinTime() const
{
    ZORP_Guard lock(m_syncLock);
    const long least = MinShownTime(ShownTimes());
    return least == -1 ? 2147483647L : least;
}

bool SynPlaybackRemote::InitInstance()
{
    WriteLog(INF, kLogSource, __LINE__, "[ov][SynPlaybackRemote::InitInstance]The thread starts");
    return true;
}

void SynPlaybackRemote::ExitInstance()
{
    WriteLog(INF, kLogSource, __LINE__, "[ov][SynPlaybackRemote::ExitInstance]The thread ends");
}

bool SynPlaybackRemote::Run()
{
    {
        ZORP_Guard lock(m_syncLock);
        if (!m_bSyncPaused) {
            // One reading of every window: the players run on meanwhile.
            const std::vector<long> times = ShownTimes();
            const long least = MinShownTime(times);
            for (size_t i = 0; i < m_remotes.size(); ++i) {
                const Window& window = m_remotes[i];
                const long shown = times[i];
                if (shown == -1)
                    continue;
                // With 100, 102 and 105 shown the distances are 0, 2 and 5: the first runs, the
                // second keeps its state, the third is paused. A paused window stays so at
                // distances 1 and 2 and runs again at 0.
                const long ahead = shown - least;
                if (ahead < kAhead && ahead > 0)
                    continue;
                // The slowest window always runs; one far ahead waits for it.
                if (!window.remote->GetPlayer().Pause(ahead >= kAhead))
                    window.remote->CopyPlayerError();
            }
        }
    }
    // Waits outside the lock, so commands and list changes get in between two passes.
    WaitForStop(CTimeLimits::Milliseconds(CTimeLimits::SYNC_PLAYBACK_PASS));
    return true;
}

}  // namespace Zelvio

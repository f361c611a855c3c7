#pragma once

#include "CObservablePlaybackLocal.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace Zelvio {

// One recording file from the local disk played on a player port of its own,
// into a window or into none; takes JPEG pictures of the frame shown. The
// cover picture of a freshly written recording is the first frame of it
// played without a window (StartCoverPicture).
class CPlaybackLocal : public CObservablePlaybackLocal, public CObserver, public CBaseErrorCode {
public:
    static constexpr int kMaxSpeedStep = 3;

    CPlaybackLocal();
    ~CPlaybackLocal() override;
    CPlaybackLocal(const CPlaybackLocal&) = delete;
    CPlaybackLocal& operator=(const CPlaybackLocal&) = delete;

    // Whatever was playing stops first, also when the new file fails.
    bool StartPlay(const std::string& path, void* window);
    // Opens path without a window for its cover picture: the first frame
    // shown is written to picture as a JPEG, and the player stops at it. The
    // picture is armed before the first frame can come, so it costs one
    // frame whatever the pace. The file's times are known on return, and the
    // picture is made while the caller goes on; WaitPicture() tells whether
    // it was written. StopPlay closes the file as after StartPlay.
    bool StartCoverPicture(const std::string& path, const std::string& picture);
    // Opens a stream by its header without a window for its cover picture,
    // as the stream is written elsewhere: the first frame of the blocks given
    // to InputCoverData is written to picture as a JPEG on the player's
    // thread, and the player stops at it. WaitPicture tells whether it was
    // written; StopPlay closes the stream.
    bool StartStreamCover(const unsigned char* header, uint32_t size, const std::string& picture);
    // A block of that stream; false once no more is needed (the picture is
    // made) or the player takes no more now.
    bool InputCoverData(const unsigned char* data, uint32_t size);
    // Waits at most the snapshot wait for the picture of StartCoverPicture
    // or StartStreamCover.
    bool WaitPicture();
    void StopPlay();

    bool Pause(bool pause);
    bool Normal();
    bool Fast();
    bool Slow();
    bool Frame();

    // Percent, 0 to 100; 0 when not open.
    int GetPlayPos() const;
    bool SetPlayPos(int percent);
    unsigned int GetPlayedTime() const;
    // The shown frame's time; -1 when not open or the frame carries none.
    long GetOSDTime() const;

    bool OpenSound();
    void CloseSound();
    bool SetVolume(unsigned short volume);
    unsigned short GetVolume() const;

    bool ThrowBFrame(unsigned int count);
    // Fractions of the picture; an empty or inverted box shows it whole.
    bool SetDisplayRegion(float left, float top, float right, float bottom);
    bool RegisterDrawFun(void (*function)(int port, void* drawContext, int user), int user);
    bool RefreshPlay() const { return true; }

    // A JPEG of the next frame shown; an empty path names one in the capture
    // folder's folder of today, made a file of the client's own. The JPEGs
    // of a path given, and of the cover pictures, are written at the path as
    // it is: the caller makes that file its own first.
    bool Snapshot(const std::string& path);
    // The path of the last snapshot asked for.
    std::string GetSnapshotPath();
    void SnapshotInCallback(char* buffer, int size, int width, int height, int type);

    // The sound controller notifies.
    void Update() override;

    static void PlayEndCallBack(int port, void* user);
    static void DisplayCBFun(int port, char* buffer, int size, int width, int height, int stamp, int type,
                             int reserved);

    int32_t m_iPort = -1;
    std::string m_strFilePath;
    void* m_hWnd = nullptr;
    std::atomic<bool> m_bOpen{false};
    bool m_bPaused = false;
    bool m_bStepping = false;
    // Open on a stream (StartStreamCover), not on a file.
    bool m_bStream = false;
    // 0 normal, +1 to +3 faster, -1 to -3 slower; read by the local file player.
    int SpeedStep = 0;
    std::atomic<bool> m_bSoundOpen{false};
    // Kept after StopPlay; read by the downloader and the local file player.
    long FileBegTime = -1;
    long FileEndTime = -1;
    uint32_t FileTotalTime = 0;
    uint32_t m_uiBFrame = 0;

private:
    bool Refuse(uint32_t code = 0);
    bool Failed();
    bool Answer(int result);
    bool Start(const std::string& path, void* window, const std::string& picture);
    // A picture of the next frame shown goes to path; false when no
    // semaphore could be made.
    bool ArmPicture(const std::string& path);
    // Waits for the armed picture and disarms it: true when it was written.
    bool AwaitPicture();
    // Drops an armed picture nobody waits for (the port shows no more frames).
    void DisarmPicture();

    // A pending snapshot; the lock keeps a late frame off a semaphore whose
    // waiter has given up and destroyed it.
    ZORP_Mutex m_snapshotMutex;
    ZORP_SEM m_snapshotSem = nullptr;
    bool m_bSnapshotPending = false;
    bool m_bSnapshotDone = false;
    bool m_bSnapshotAwaited = false;
    std::string m_snapshotPath;

    ZORP_Mutex m_stopMutex;
};

}  // namespace Zelvio

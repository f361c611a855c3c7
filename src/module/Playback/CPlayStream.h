#pragma once

#include "CObservablePlayStream.h"
#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/DataProcess/CSnapshotFileDataProcess.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace Zelvio {

class CStorageStream;

// What names a snapshot (and a clip) of a camera.
struct SnapshotParam {
    int32_t ChannelLSH = -1;
    int32_t StreamLSH = -1;
    std::string GroupName;
    std::string StreamName;
};
using ClipParam = SnapshotParam;

// One player port fed a stream header and then stream data, decoding into a
// native window: in live mode (real-time player, refused input dropped) for
// previews, in playback mode (file-paced player, input waits for room, the
// last 2 MiB kept) for the players of recordings.
class CPlayStream : public CObservablePlayStream, public CObserver, public CBaseErrorCode {
public:
    static constexpr unsigned kSourceBufferSize = 2097152;
    static constexpr unsigned kClipRingSize = 2097152;
    static constexpr int kMaxSpeed = 3;

    CPlayStream();
    ~CPlayStream() override;
    CPlayStream(const CPlayStream&) = delete;
    CPlayStream& operator=(const CPlayStream&) = delete;

    bool Play(const unsigned char* header, unsigned int length, void* window, bool dropWhenFull, bool liveMode);
    void Stop();
    // 1 not playing, 2 refused and dropped, 0 taken.
    int InputStreamData(const unsigned char* data, unsigned int length);
    bool IsEqualToStreamHead(const unsigned char* header) const;

    bool Pause(bool pause);
    bool Frame();
    bool Fast();
    bool Slow();
    bool Normal();
    // The steps made towards the target, or the difference left when a step
    // failed; 0 for a target outside -3 to 3 or when not playing.
    int SetSpeedTo(int target);
    bool SetDisplayRegion(float left, float top, float right, float bottom);
    bool RegisterDrawFun(void (*function)(int port, void* drawContext, int user), int user);
    bool SetDisplayBuf(unsigned int count);
    bool ThrowBFrame(unsigned int count);
    void ClearBuf();
    unsigned int GetSourceBufferRemain() const;
    unsigned int GetPlayedTime() const;
    // The shown frame's on-screen time; -1 when not playing or none.
    time_t GetOSDTime() const;
    bool RefreshPlay() const { return true; }

    bool OpenSound();
    bool CloseSound();
    bool IsSoundOpen() const { return m_bSound.load(); }
    bool SetVolume(unsigned short volume);
    unsigned short GetVolume() const;

    // A JPEG of the next decoded frame in the capture folder; the record of
    // it stays in m_struSnapshot.
    bool Snapshot(const SnapshotParam& param);

    // Clips, in playback mode only: what is played from the oldest key frame
    // of the recent input on, written into a local file until StopClips;
    // the date hint (-1 none) chooses the date folder. Each finished file is
    // announced with state 1, its record in m_struClip.
    bool StartClips(const ClipParam& param, long dateHint);
    // Throws CStorageException when the clip cannot be written; the clip
    // then ends with state 2, keeping what was written.
    void ClipsStream(const unsigned char* data, unsigned int length);
    void StopClips();

    // The sound controller notifies.
    void Update() override;

    static void DisplayCBFun(int port, char* buffer, int size, int width, int height, int stamp, int type,
                             int reserved);

    int32_t m_iPort = -1;
    std::atomic<bool> m_bPlaying{false};
    void* m_hWnd = nullptr;
    bool m_bPaused = false;
    bool m_bStepping = false;
    int32_t m_iSpeed = 0;
    // Callers may set it to free a feeder that waits for room.
    std::atomic<bool> m_bDropWhenFull{false};
    bool m_bLiveMode = false;
    uint32_t m_uiBFrame = 0;
    tagSnapshotFileData m_struSnapshot;
    // The last finished clip file.
    tagClipFileData m_struClip;
    std::string m_strLastClipFile;

private:
    bool Refuse();
    bool Failed();
    // A player call's answer: true, or false with its error kept.
    bool Answer(int result);
    bool SpeedStep(bool faster);

    enum class FinishResult { Done, NotPlayable, NoCover, NotMoved };
    // The closed clip file named by its times, with its cover and record
    // (state 1). Unless told to keep it, a file that cannot be finished is
    // deleted.
    FinishResult FinishClipFile(bool keepUnfinished);
    void ClipWrite(const unsigned char* data, unsigned int length);
    void FailClipWrite();
    void CloseClipAnalysis();
    void EndClip();
    void DeleteClipFile();
    // Starts the clip writer's file at the clip path and journals it.
    bool StartClipFile();
    // The snapshot step of the display callback, for this port's frame.
    void SnapshotInCallback(char* buffer, int size, int width, int height, int type);

    unsigned char m_header[40] = {};
    std::unique_ptr<unsigned char[]> m_clipRing;
    size_t m_clipEnd = 0;  // where the next input goes; the oldest byte is there
    mutable ZORP_Mutex m_clipMutex;

    // The clip being written, under the clip lock.
    int m_iClipAnalysis = -1;  // a pending split's analysis
    std::unique_ptr<CStorageStream> m_clipWriter;
    bool m_bClipping = false;
    uint32_t m_uiClipSize = 0;
    int32_t m_iClipChannel = -1;
    int32_t m_iClipStream = -1;
    std::string m_strClipGroup;
    std::string m_strClipCamera;
    std::string m_strClipName;  // without times and extension
    std::string m_strClipPath;  // the working path, without extension
    time_t m_tClipCreate = -1;

    // A pending snapshot; the lock keeps a late frame off a semaphore that
    // its waiter has already destroyed.
    ZORP_Mutex m_snapshotMutex;
    ZORP_SEM m_snapshotSem = nullptr;
    bool m_bSnapshotPending = false;
    bool m_bSnapshotDone = false;
    std::string m_snapshotPath;

    std::atomic<bool> m_bSound{false};
};

}  // namespace Zelvio

#pragma once

#include "CObservableStreamPlayer.h"
#include "CPlayStream.h"
#include "CPlaybackFile.h"
#include "Private/RemoteStream.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/DataProcess/CSnapshotFileDataProcess.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CBaseThread.h"
#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <memory>
#include <string>
#include <vector>

namespace Zelvio {

// Where a stream player draws and whose recordings it plays.
class CStreamPlayerParam {
public:
    virtual ~CStreamPlayerParam() = default;
    virtual int GetPlayerParam() const { return 0; }

    void* WindowHandle = nullptr;
    int DeviceUserID = -1;
    unsigned int ChannelNo = unsigned(-1);
    unsigned int StreamLSH = unsigned(-1);
    unsigned int ChannelLSH = unsigned(-1);
    std::string GroupName;
    std::string StreamName;
};

// With the recorder that keeps recordings of the same camera.
class CMixStreamPlayerParam : public CStreamPlayerParam {
public:
    int GetPlayerParam() const override { return 1; }

    int RecorderUserID = -1;
    unsigned int RecorderChannelNo = 0;
    // The recorder is a PC recorder that finds the camera by its device.
    bool IsPCRecorder = false;
};

// With the camera's device as a PC recorder is told it.
class CMixStreamPlayerParamEx : public CMixStreamPlayerParam {
public:
    int GetPlayerParam() const override { return 3; }

    int DevicePort = 0;
    std::string DeviceAddress;
    std::string DeviceSerialNo;
};

// Plays a list of recordings of one camera into one window, file after
// file, through a remote stream into a play stream in file mode, with speed
// control, relocation, clips and snapshots of what is shown.
class CStreamPlayer : public CObservableStreamPlayer,
                      public CObserver,
                      public CBaseThread,
                      public CBaseErrorCode {
public:
    static constexpr uint32_t ERROR_NEED_STOP = 1;
    static constexpr uint32_t ERROR_INVALID_PARAM = 8;
    static constexpr uint32_t ERROR_NOT_ENABLED = 9;
    static constexpr uint32_t ERROR_GET_STREAM = 14;
    static constexpr uint32_t ERROR_NO_FILE = 16;
    static constexpr uint32_t ERROR_DVR_OFFLINE = 48;
    static constexpr uint32_t ERROR_NVR_OFFLINE = 49;

    explicit CStreamPlayer(bool registerFiles = true);
    ~CStreamPlayer() override;
    CStreamPlayer(const CStreamPlayer&) = delete;
    CStreamPlayer& operator=(const CStreamPlayer&) = delete;

    // Takes the record (and then owns it).
    bool SetParams(CStreamPlayerParam* param);
    bool SetPlaybackFiles(const std::vector<CPlaybackFile*>& files);
    virtual bool StartPlayback(long time);
    bool StartPlayback(int index, long time);
    virtual void StopPlayback(bool exception);
    virtual bool IsPlayback() const;
    virtual bool SetPlaybackTime(long time);
    virtual CPlaybackFile* GetCurPlayFile() const;

    // The play stream of what is shown, for its sound and volume.
    CPlayStream& GetPlayStream() { return m_player; }
    // The device playback handle of the file being played, -1 when none.
    int GetStreamHandle() const;
    // The speed steps from normal (negative: slower).
    int GetSpeed() const;

    unsigned int GetOSDTime() const;
    unsigned int GetPlayedTime() const;
    int SetSpeedTo(int speed);
    bool Fast();
    bool Slow();
    bool Normal();
    bool Frame();
    bool Pause(bool pause);
    bool SetDisplayRegion(float left, float top, float right, float bottom);
    bool RefreshPlay();
    void RegisterDrawFun(void (*function)(int port, void* drawContext, int user), int user);
    bool StartClips();
    void StopClips();
    bool IsClips() const;
    bool Snapshot();
    void Disable();

    tagClipFileData GetLastClipFile() const;
    tagSnapshotFileData GetLastSnapshotFile() const;
    // For the shell's tests of the events that carry it.
    void SetLastClipFile(const tagClipFileData& clip);

    // The play stream notifies.
    void Update() override;

    static void PlayBackStream(int handle, unsigned int type, unsigned char* data, unsigned int length,
                               unsigned int user);

protected:
    virtual bool LocateFileAndPlay(long time);
    virtual bool GetStreamAndPlayFile(const std::shared_ptr<CPlaybackFile>& file);
    bool Run() override;
    bool InitInstance() override;
    void ExitInstance() override;

    // Clips off (state 15 when they ran), both streams stopped, speed 0,
    // no file playing.
    void StopSequence();
    // One speed step of the play stream, faster or slower, and its notice.
    bool StepSpeed(bool faster);
    // No file playing (every list's index -1).
    virtual void ClearIndexes() { m_iCurIndex = -1; }
    void ReadBFrameLevel();
    // Login and channel for a file; false when the login is missing (its
    // error set). recorder is set when a PC recorder must be told the device.
    virtual bool LoginFor(const CPlaybackFile& file, int* login, unsigned int* channel, bool* viaPCRecorder) const;
    // Ends the play thread unless called on it.
    void EndPlayThread();
    void InputData(const unsigned char* data, unsigned int length, bool header);
    void StartDecoder(const unsigned char* header, unsigned int length);
    void DestroySemaphore();
    bool HasSemaphore();
    // Raised with the player lock released.
    void NotifyUnlocked(StateType state);

    CRemoteStream m_stream;
    CPlayStream m_player;
    bool m_bRegisterFiles;
    bool m_bEnabled = false;
    std::unique_ptr<CStreamPlayerParam> m_param;
    ClipParam m_clipParam;
    SnapshotParam m_snapshotParam;
    unsigned int m_uBFrame = 0;
    std::vector<CPlaybackFile*> m_files;
    int m_iCurIndex = -1;
    std::shared_ptr<CPlaybackFile> m_curFile;
    void (*m_fnDraw)(int, void*, int) = nullptr;
    int m_iDrawUser = 0;
    int m_iSpeed = 0;
    bool m_bClipping = false;
    float m_region[4] = {0, 0, 0, 0};
    tagClipFileData m_lastClip;
    tagSnapshotFileData m_lastSnapshot;
    // Guards the first-data semaphore and the last clip and snapshot rows;
    // held only briefly, also on the library's thread.
    ZORP_Mutex m_semMutex;
    ZORP_SEM m_firstData = nullptr;
    mutable ZORP_Mutex m_playerMutex;
    unsigned int m_uUser = 0;
};

}  // namespace Zelvio

#pragma once

#include "CObservablePreview.h"
#include "CRealStreamImpl.h"
#include "CRealStreamWrapper.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/DataProcess/CSnapshotFileDataProcess.h"
#include "Playback/CPlayStream.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Zelvio {

class CRecord;
struct PreviewRecordParam;
struct RealStreamParam;

// What names a preview's snapshot; filled by the subclass.
struct PreviewSnapshotParam {
    int32_t iUserID = -1;
    int32_t iChannel = -1;
    int32_t iChannelLSH = -1;
    int32_t iStreamLSH = -1;
    std::string strStreamName;
    std::string strGroupName;
};

// The live preview of one camera into one native window: joins the shared
// live stream, decodes it on a player port of its own, records and
// snapshots, and turns what its stream link, player and recorder report
// into one list of preview states. Where the stream comes from is the
// subclass's.
//
// Threads: start, stop and the operations run on the interface thread; the
// data arrive on the shared stream's data thread without the preview lock;
// notifications come from the stream's, the player callers' and the storage
// library's threads and are passed on synchronously.
class CBasePreview : public CObservablePreview, public CObserver, public CRealStreamImpl, public CBaseErrorCode {
public:
    // Own codes (source 0).
    static constexpr uint32_t ERROR_NOT_READY = 1;   // not enabled, not previewing, no parameters
    static constexpr uint32_t ERROR_NO_CHANNEL = 24;  // the camera's channel is missing or disabled
    static constexpr uint32_t ERROR_NOT_PLAYING = 25;

    CBasePreview();
    ~CBasePreview() override;
    CBasePreview(const CBasePreview&) = delete;
    CBasePreview& operator=(const CBasePreview&) = delete;

    bool StartPreview(void* window);
    void StopPreview();
    // Stops and refuses starts until a new target is set.
    virtual void Disable();

    bool StartRecord();
    bool Snapshot();
    bool Display(bool show);
    bool SetDisplayRegion(float left, float top, float right, float bottom);
    bool RegisterDrawFun(void (*function)(int port, void* drawContext, int user), int user);
    bool RefreshPlay() const { return m_playStream.RefreshPlay(); }
    bool Replay(const unsigned char* header, bool openSound);

    bool IsEnabled() const { return m_bEnable.load(); }
    bool IsPreviewing() const { return m_bPreviewing.load(); }
    CRecord& GetRecord() { return *m_pRecord; }

    void Update() override;
    void InputData(const unsigned char* data, unsigned int length, int dataType) override;

    virtual bool GetRealStreamParam(RealStreamParam& param) const = 0;
    virtual int GetUserID() const = 0;
    virtual int GetChannelNo() const = 0;
    virtual bool GetSnapshotParam(PreviewSnapshotParam& param) const = 0;
    virtual bool GetRecordParam(PreviewRecordParam& param) const = 0;
    virtual bool BeforPreview() { return true; }
    virtual void AfterPreview() {}

    // Read by the interface.
    CRealStreamWrapper m_streamWrapper;
    CPlayStream m_playStream;
    tagSnapshotFileData m_struSnapshotFile;
    tagClipFileData m_struClipFile;

protected:
    // True when the notification under way comes from the stream link, the
    // player or the recorder.
    bool UpdateForBase();
    // The id of the calling thread, as notifications carry it.
    static void* ThreadValue();

    std::atomic<bool> m_bEnable{false};
    // The shared stream has been joined.
    std::atomic<bool> m_bPreviewing{false};
    // Guards start, stop and the previewing flag; re-entrant.
    mutable ZORP_Mutex m_previewMutex;

private:
    void ReadPerformanceSettings();
    // A finished record file becomes a clip with its cover picture, or goes.
    void StateFinishFile();
    void SetPlayerError(uint32_t noCode);

    std::unique_ptr<CRecord> m_pRecord;
    void* m_hWnd = nullptr;
    uint32_t m_uiBFrame = 0;
    uint32_t m_uiDisplayBuf = 15;
    // The draw callback, set on the GUI thread and registered again by the
    // data thread when a new stream header restarts the player: both under
    // m_drawMutex, so the player always ends with the last one set.
    std::mutex m_drawMutex;
    void (*m_drawFun)(int, void*, int) = nullptr;
    int m_drawUser = 0;
    // The last header of the stream, as the data thread saw it: a recording
    // started later gets it without asking the stream link, whose lock the
    // data thread must not take.
    unsigned char m_lastHeader[40] = {};
};

}  // namespace Zelvio

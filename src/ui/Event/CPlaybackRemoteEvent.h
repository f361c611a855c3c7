#pragma once

#include "EventTypes.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QMetaType>

#include <cstdint>

namespace Zelvio {
class CPlaybackRemote;
}

namespace qZelvio {

// A remote playback's state change with what its downloader and player
// held at that moment, built in the playback window's Update and carried by
// queued signals as `const CPlaybackRemoteEvent&`.
class CPlaybackRemoteEvent {
public:
    static constexpr int kType = EventObject;

    // The empty event: state 0, empty records and camera, -1 in every
    // index, key, progress and extra value.
    CPlaybackRemoteEvent();
    // A null playback gives the empty event.
    CPlaybackRemoteEvent(const Zelvio::CPlaybackRemote* remote, unsigned int groupKey, unsigned int cameraKey);
    CPlaybackRemoteEvent(const CPlaybackRemoteEvent& other) = default;
    CPlaybackRemoteEvent& operator=(const CPlaybackRemoteEvent& other) = default;
    virtual ~CPlaybackRemoteEvent() = default;

    int type() const { return kType; }
    uint32_t GetState() const { return m_uState; }
    // The downloader's record of the last file whose download ended.
    const Zelvio::tagClipFileData& GetDownloadClip() const { return m_downloadClip; }
    // The clip that the player last cut from the playback.
    const Zelvio::tagClipFileData& GetPlayerClip() const { return m_playerClip; }
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    int GetLastIndex() const { return m_iLastIndex; }
    const Zelvio::CHandle<Zelvio::CStream>& GetStream() const { return m_stream; }
    uint32_t GetGroupKey() const { return m_uGroupKey; }
    uint32_t GetCameraKey() const { return m_uCameraKey; }
    int GetTotalProgress() const { return m_iTotalProgress; }
    uint32_t GetValue() const { return m_uValue; }

    static void RegisterMetaType();

private:
    uint32_t m_uState = 0;
    Zelvio::tagClipFileData m_downloadClip;
    Zelvio::tagClipFileData m_playerClip;
    int32_t m_iCurrentIndex = -1;
    int32_t m_iLastIndex = -1;
    Zelvio::CHandle<Zelvio::CStream> m_stream;
    uint32_t m_uGroupKey = uint32_t(-1);
    uint32_t m_uCameraKey = uint32_t(-1);
    int32_t m_iTotalProgress = -1;
    uint32_t m_uValue = uint32_t(-1);
};

}  // namespace qZelvio

Q_DECLARE_METATYPE(qZelvio::CPlaybackRemoteEvent)

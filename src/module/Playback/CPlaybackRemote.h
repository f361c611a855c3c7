#pragma once

#include "CObservablePlaybackRemote.h"
#include "CStreamDownloader.h"
#include "CStreamPlayer.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"

#include <zorp/Zorp.h>

namespace Zelvio {

// The engine behind one playback window: its camera, its player and its
// downloader, whose states it passes on as its own. So far it holds what its
// observers read.
class CPlaybackRemote : public CObservablePlaybackRemote, public CBaseErrorCode {
public:
    CPlaybackRemote() = default;
    ~CPlaybackRemote() override = default;
    CPlaybackRemote(const CPlaybackRemote&) = delete;
    CPlaybackRemote& operator=(const CPlaybackRemote&) = delete;

    // A copy of the bound camera's handle, taken under the handle's lock;
    // empty when none is bound.
    CHandle<CStream> GetStream() const;
    void SetStream(const CHandle<CStream>& stream);

    CStreamPlayer& GetPlayer() { return m_player; }
    const CStreamPlayer& GetPlayer() const { return m_player; }
    CStreamDownloader& GetDownloader() { return m_downloader; }
    const CStreamDownloader& GetDownloader() const { return m_downloader; }

private:
    CStreamPlayer m_player;
    CStreamDownloader m_downloader;
    CHandle<CStream> m_stream;
    mutable ZORP_Mutex m_streamMutex;
};

}  // namespace Zelvio

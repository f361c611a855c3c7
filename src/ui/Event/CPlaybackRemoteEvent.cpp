#include "CPlaybackRemoteEvent.h"

#include "Playback/CPlaybackRemote.h"

namespace qZelvio {

CPlaybackRemoteEvent::CPlaybackRemoteEvent()
{
    RegisterMetaType();
}

CPlaybackRemoteEvent::CPlaybackRemoteEvent(const Zelvio::CPlaybackRemote* remote, unsigned int groupKey,
                                           unsigned int cameraKey)
{
    RegisterMetaType();
    if (!remote)
        return;
    m_uState = uint32_t(remote->GetState());
    m_uValue = remote->GetValue();
    m_stream = remote->GetStream();
    const Zelvio::CStreamDownloader& downloader = remote->GetDownloader();
    m_downloadClip = downloader.GetLastClipFile();
    m_iCurrentIndex = downloader.GetCurrentIndex();
    m_iLastIndex = downloader.GetLastIndex();
    m_iTotalProgress = downloader.GetTotalDownloadPos();
    m_playerClip = remote->GetPlayer().GetLastClipFile();
    m_uGroupKey = groupKey;
    m_uCameraKey = cameraKey;
}

void CPlaybackRemoteEvent::RegisterMetaType()
{
    static const int registered = [] {
        const int id = qRegisterMetaType<CPlaybackRemoteEvent>();
        qRegisterMetaType<CPlaybackRemoteEvent>("CPlaybackRemoteEvent");
        return id;
    }();
    Q_UNUSED(registered);
}

}  // namespace qZelvio

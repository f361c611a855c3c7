#include "CStreamDownloaderEvent.h"

#include "Playback/CStreamDownloader.h"

namespace qZelvio {

CStreamDownloaderEvent::CStreamDownloaderEvent()
{
    RegisterMetaType();
}

CStreamDownloaderEvent::CStreamDownloaderEvent(const Zelvio::CStreamDownloader* downloader)
{
    if (downloader) {
        m_uState = uint32_t(downloader->GetState());
        m_clip = downloader->GetLastClipFile();
        m_iCurrentIndex = downloader->GetCurrentIndex();
        m_iLastIndex = downloader->GetLastIndex();
    }
    RegisterMetaType();
}

void CStreamDownloaderEvent::RegisterMetaType()
{
    static const int registered = [] {
        const int id = qRegisterMetaType<CStreamDownloaderEvent>();
        qRegisterMetaType<CStreamDownloaderEvent>("CStreamDownloaderEvent");
        return id;
    }();
    Q_UNUSED(registered);
}

}  // namespace qZelvio

#pragma once

#include "EventTypes.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"

#include <QMetaType>

#include <cstdint>

namespace Zelvio {
class CStreamDownloader;
}

namespace qZelvio {

// A downloader's state change with where the download stood, built in the
// observer's Update and carried by a queued signal as
// `const CStreamDownloaderEvent&`.
class CStreamDownloaderEvent {
public:
    static constexpr int kType = EventObject;

    // State 0, an empty clip record, both indexes -1.
    CStreamDownloaderEvent();
    // A null downloader gives the default event.
    explicit CStreamDownloaderEvent(const Zelvio::CStreamDownloader* downloader);
    CStreamDownloaderEvent(const CStreamDownloaderEvent& other) = default;
    CStreamDownloaderEvent& operator=(const CStreamDownloaderEvent& other) = default;
    virtual ~CStreamDownloaderEvent() = default;

    int type() const { return kType; }
    uint32_t GetState() const { return m_uState; }
    // The record of the last file whose download ended.
    const Zelvio::tagClipFileData& GetClipFile() const { return m_clip; }
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    int GetLastIndex() const { return m_iLastIndex; }

    static void RegisterMetaType();

private:
    uint32_t m_uState = 0;
    Zelvio::tagClipFileData m_clip;
    int32_t m_iCurrentIndex = -1;
    int32_t m_iLastIndex = -1;
};

}  // namespace qZelvio

Q_DECLARE_METATYPE(qZelvio::CStreamDownloaderEvent)

#include "CStreamDownloader.h"

namespace Zelvio {

int CStreamDownloader::GetCurrentIndex() const
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_iCurrentIndex;
}

int CStreamDownloader::GetLastIndex() const
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_iLastIndex;
}

tagClipFileData CStreamDownloader::GetLastClipFile() const
{
    ZORP_Guard lock(m_downloaderMutex);
    return m_lastClip;
}

int CStreamDownloader::GetTotalDownloadPos() const
{
    ZORP_Guard lock(m_downloaderMutex);
    if (m_uDownloaded == 0 || m_uTotal == 0)
        return 0;
    if (m_uDownloaded >= m_uTotal)
        return 100;
    // Rounded in integers; a nearly finished download still shows 99.
    const uint64_t percent = (m_uDownloaded * 200 / m_uTotal + 1) / 2;
    return percent > 99 ? 99 : int(percent);
}

void CStreamDownloader::SetIndexes(int current, int last)
{
    ZORP_Guard lock(m_downloaderMutex);
    m_iCurrentIndex = current;
    m_iLastIndex = last;
}

void CStreamDownloader::SetLastClipFile(const tagClipFileData& clip)
{
    ZORP_Guard lock(m_downloaderMutex);
    m_lastClip = clip;
}

void CStreamDownloader::SetProgress(uint64_t downloaded, uint64_t total)
{
    ZORP_Guard lock(m_downloaderMutex);
    m_uDownloaded = downloaded;
    m_uTotal = total;
}

}  // namespace Zelvio

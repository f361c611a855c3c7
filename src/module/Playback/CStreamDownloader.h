#pragma once

#include "CObservableStreamDownloader.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <zorp/Zorp.h>

#include <cstdint>

namespace Zelvio {

// Downloads recordings of one camera into local clip files. So far it keeps
// what its observers read besides the state: where the download stands and
// the record of the file that ended last.
class CStreamDownloader : public CObservableStreamDownloader, public CBaseErrorCode {
public:
    CStreamDownloader() = default;
    ~CStreamDownloader() override = default;
    CStreamDownloader(const CStreamDownloader&) = delete;
    CStreamDownloader& operator=(const CStreamDownloader&) = delete;

    // Index of the file being downloaded, -1 when none.
    int GetCurrentIndex() const;
    // Index of the last file that ended, -1 when none.
    int GetLastIndex() const;
    // The row of the last file whose download ended; LSH -1 before the first.
    tagClipFileData GetLastClipFile() const;
    // 100 when everything is downloaded, 0 when nothing is, otherwise the
    // share in percent, rounded and never above 99.
    int GetTotalDownloadPos() const;

    // What the download run records as it goes.
    void SetIndexes(int current, int last);
    void SetLastClipFile(const tagClipFileData& clip);
    void SetProgress(uint64_t downloaded, uint64_t total);

private:
    int m_iCurrentIndex = -1;
    int m_iLastIndex = -1;
    tagClipFileData m_lastClip;
    uint64_t m_uDownloaded = 0;
    uint64_t m_uTotal = 0;
    mutable ZORP_Mutex m_downloaderMutex;
};

}  // namespace Zelvio

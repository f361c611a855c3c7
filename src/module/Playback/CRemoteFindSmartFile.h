#pragma once

#include "CPlaybackFileList.h"

#include "Public/CBaseErrorCode.h"

#include <corlink/Corlink.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Zelvio {

class CPlaybackFileStore;

// The device's smart search: motion inside an area of the picture (64 rows
// of 96 cells). Hits belong to the finder's store and live on in the lists
// handed out, as with CRemoteFindFile.
class CRemoteFindSmartFile : public CBaseErrorCode {
public:
    CRemoteFindSmartFile();
    ~CRemoteFindSmartFile();
    CRemoteFindSmartFile(const CRemoteFindSmartFile&) = delete;
    CRemoteFindSmartFile& operator=(const CRemoteFindSmartFile&) = delete;

    // False without a device call for a negative user ID or from, from >= to,
    // or a sensitivity other than 1, 2 or 3.
    bool FindSmartFiles(CPlaybackFileList& files, int userID, unsigned channel, long from, long to,
                        const unsigned char mask[64][96], int sensitivity);
    void Clear();

    std::atomic<bool> StopFind { false };

protected:
    bool FindSmartFileOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
                           const CORLINK_SMART_SEARCH_PARAM& condition, int userID, long from);

    std::vector<CPlaybackFile*> Files;

private:
    CPlaybackFileStore& Store();

    std::shared_ptr<CPlaybackFileStore> m_store;
};

}  // namespace Zelvio

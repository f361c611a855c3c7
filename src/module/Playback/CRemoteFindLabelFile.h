#pragma once

#include "CPlaybackFileList.h"

#include "Public/CBaseErrorCode.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Zelvio {

class CPlaybackFileStore;

// The tags (labels) users set on one channel's recordings: their search,
// renaming and deletion. Tags belong to the finder's store and live on in
// the lists handed out, as with CRemoteFindFile.
class CRemoteFindLabelFile : public CBaseErrorCode {
public:
    CRemoteFindLabelFile();
    ~CRemoteFindLabelFile();
    CRemoteFindLabelFile(const CRemoteFindLabelFile&) = delete;
    CRemoteFindLabelFile& operator=(const CRemoteFindLabelFile&) = delete;

    // In time order within each page. False without a device call for a
    // negative user ID or from, or from >= to.
    bool FindLabelFiles(CPlaybackFileList& files, int userID, unsigned channel, long from, long to,
                        const std::string& nameFilter);
    // A tag at that time in the recording that the device playback handle
    // plays, named (or "TAG" here and no name on the device for an empty
    // name); null with the SDK's error. The user ID is not used. The new
    // tag belongs to the finder's list.
    CPlaybackFile* InsertLabelFile(int userID, long time, int playHandle, const std::string& name);
    // The tag found at exactly that time gets the name; (3, 0, 23) when there
    // is none. The current name succeeds without asking the device. Names
    // go to the device cut to their field, always terminated, and the tag
    // keeps the name the device got.
    bool ModifyLabelFile(int userID, const std::string& newName, long time);
    // The tag found at exactly that time is deleted on the device and left
    // out of the finder's list.
    bool DeleteLabelFiles(int userID, long time);
    // The tags held now, found and added, in time order.
    CPlaybackFileList GetLabelFiles() const;
    void Clear();

    std::atomic<bool> StopFind { false };

protected:
    bool FindLabelFilesOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
                            const CORLINK_FIND_LABEL& condition, int userID, long from);

    std::vector<CPlaybackFile*> Files;

private:
    CPlaybackFileStore& Store();
    // The index in Files of the tag at exactly that time, or -1 with (3, 0, 23).
    long FindLabel(long time);

    std::shared_ptr<CPlaybackFileStore> m_store;
    ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

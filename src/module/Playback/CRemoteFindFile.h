#pragma once

#include "CPlaybackFileList.h"
#include "LockedType.h"

#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <corlink/Corlink.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zelvio {

class CPlaybackFileStore;

// Searches the record files of one channel on a device, an NVR or a PC
// recorder, page after page. Runs on the caller's thread for the whole
// device dialogue; its owner serialises the calls.
//
// The records of a search belong to a store shared by the finder and the
// lists it hands out: a later search or Clear starts a new store, and the
// old records live on in the lists that still hold them.
class CRemoteFindFile : public virtual CBaseErrorCode {
public:
    CRemoteFindFile();
    ~CRemoteFindFile();
    CRemoteFindFile(const CRemoteFindFile&) = delete;
    CRemoteFindFile& operator=(const CRemoteFindFile&) = delete;

    // A device (fromNVR false: device records) or an NVR (NVR records). The
    // network disks are carried and not read. False without a change of the
    // error code for a negative user ID, from -1, from >= to, or a record type
    // outside 0-7 (0-9 with a card number) other than 255.
    bool FindRocordFiles(CPlaybackFileList& files, int userID, unsigned channel,
                         const std::map<unsigned, CORLINK_SINGLE_NET_DISK_INFO>& netDisks, bool fromNVR, long from,
                         long to, int recordType, LockedType::Type locked, const std::string& cardNo);
    // A PC recorder's copy of the source device's channel.
    bool FindRocordFiles(CPlaybackFileList& files, int userID, unsigned channel, long from, long to, int recordType,
                         LockedType::Type locked, const std::string& cardNo, const tagDeviceData& device);
    // Lets the last search's records go.
    void Clear();

    // A cancel request, tested before each page is asked for and before
    // each ask for the next entry; the owner clears it before a search.
    std::atomic<bool> StopFind { false };

    static constexpr unsigned PAGE_SIZE = 4000;

protected:
    // One device dialogue from the condition's start; records begin no
    // earlier than from. skipped counts the entries left out.
    bool FindFileOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped, const CORLINK_FILECOND& condition,
                      int userID, const std::map<unsigned, CORLINK_SINGLE_NET_DISK_INFO>& netDisks, bool fromNVR,
                      long from);
    bool FindFileOnce(std::vector<CPlaybackFile*>& files, unsigned& skipped,
                      const CORLINK_FIND_FILE_LOCREC& condition, int userID, long from);

    static bool IsRecordTypeValid(int recordType, const std::string& cardNo);

    std::vector<CPlaybackFile*> Files;

private:
    CPlaybackFileStore& Store();
    // Runs passes until a page is not full; onePass(start, page, skipped).
    template <typename Pass> bool FindPaged(long from, long to, Pass onePass);
    CPlaybackFileList Handout() const;

    std::shared_ptr<CPlaybackFileStore> m_store;
};

}  // namespace Zelvio

#pragma once

#include "CRemoteFindFile.h"

namespace Zelvio {

// Calendar questions about one channel's recordings: which days of a span
// have any, whether one day has any. Each day is the calendar second of a
// local midnight.
class CRemoteFindFileDatas : private CRemoteFindFile, public virtual CBaseErrorCode {
public:
    CRemoteFindFileDatas() = default;

    // Nothing for a negative user ID, channel -1, from < 0 or to < from.
    void FindFileExistedDates(std::vector<long>& days, int userID, unsigned channel, long from, long to,
                              int recordType, LockedType::Type locked, const std::string& cardNo);
    // The same on a PC recorder's copy of the source device's channel.
    void FindFileExistedDates(std::vector<long>& days, int userID, unsigned channel, long from, long to,
                              int recordType, LockedType::Type locked, const std::string& cardNo,
                              const tagDeviceData& device);
    // Throws CError (2, 0) for a record type out of range.
    bool IsFilesExisted(int userID, unsigned channel, long day, int recordType, LockedType::Type locked,
                        const std::string& cardNo);

    using CRemoteFindFile::StopFind;

private:
    // The days on which the records begin, and those they run through to
    // the day they end on (that day itself only when a record begins on it).
    static std::vector<long> DaysOf(const CPlaybackFileList& files);
};

}  // namespace Zelvio

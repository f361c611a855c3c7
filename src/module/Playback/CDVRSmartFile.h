#pragma once

#include "CPlaybackFile.h"

namespace Zelvio {

// A smart-search hit: motion inside the searched area. The device is asked
// for a second more than the hit, so that its last second plays.
class CDVRSmartFile : public CPlaybackFile {
public:
    CDVRSmartFile(long begin, long end);

    Type GetFileType() const override { return DVRSmart; }
    long GetStreamEndTime() const override { return EndTime + 1; }
    CPlaybackFile* Duplicate(long begin, long end) const override;
};

}  // namespace Zelvio

#pragma once

#include "CPlaybackFile.h"

namespace Zelvio {

// An event's span; the device is asked for 30 s around it, or from
// StreamBegTime once a player starts it at a given moment.
class CDVREventFile : public CPlaybackFile {
public:
    CDVREventFile(long begin, long end);

    Type GetFileType() const override { return DVREvent; }
    long GetStreamBegTime() const override { return StreamBegTime != -1 ? StreamBegTime : BegTime - 30; }
    long GetStreamEndTime() const override { return EndTime + 30; }
    CPlaybackFile* Duplicate(long begin, long end) const override;

    long StreamBegTime = -1;
};

}  // namespace Zelvio

#pragma once

#include "CPlaybackFile.h"

namespace Zelvio {

// A tag on a recording: its name, the device's identifier and its time
// (begin; the end is a second later). Played from 30 s around it.
class CDVRLabelFile : public CPlaybackFile {
public:
    CDVRLabelFile(const std::string& name, const std::string& labelId, long time);

    Type GetFileType() const override { return DVRLabel; }
    long GetStreamBegTime() const override { return BegTime - 30; }
    long GetStreamEndTime() const override { return EndTime + 30; }
    // The tag moved to begin; the end argument is ignored.
    CPlaybackFile* Duplicate(long begin, long end) const override;

    std::string LabelID;
};

}  // namespace Zelvio

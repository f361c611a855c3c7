#pragma once

#include "CPlaybackFile.h"

namespace Zelvio {

// A record file found on an NVR or, with IsPCRecorderFile, on a PC recorder.
class CNVRContinuousFile : public CPlaybackFile {
public:
    CNVRContinuousFile(const std::string& name, unsigned int size, long begin, long end, int recordType,
                       bool hasCardNo, bool isPCRecorderFile);

    Type GetFileType() const override { return NVRContinuous; }
    CPlaybackFile* Duplicate(long begin, long end) const override;

    int RecordType = 0;
    bool HasCardNo = false;
    bool IsPCRecorderFile = false;
};

}  // namespace Zelvio

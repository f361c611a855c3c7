#pragma once

#include "CPlaybackFile.h"

namespace Zelvio {

// A record file found on a device.
class CDVRContinuousFile : public CPlaybackFile {
public:
    CDVRContinuousFile(const std::string& name, unsigned int size, long begin, long end, int recordType,
                       bool hasCardNo);

    Type GetFileType() const override { return DVRContinuous; }
    CPlaybackFile* Duplicate(long begin, long end) const override;

    // The device's file-type byte; HasCardNo: the device records by card number.
    int RecordType = 0;
    bool HasCardNo = false;
};

}  // namespace Zelvio

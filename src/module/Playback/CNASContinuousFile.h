#pragma once

#include "CPlaybackFile.h"

namespace Zelvio {

// A record file on a network disk: its share ("host/path") and the disk
// index that its name carries.
class CNASContinuousFile : public CPlaybackFile {
public:
    CNASContinuousFile(const std::string& name, unsigned int size, const std::string& shareAddress, long begin,
                       long end, int recordType, bool hasCardNo);

    Type GetFileType() const override { return NASContinuous; }
    CPlaybackFile* Duplicate(long begin, long end) const override;

    // The at most two characters after the name's first two, as a decimal
    // number; -1 when they are not one.
    static int DiskNoOf(const std::string& name);

    std::string ShareAddress;
    int DiskNo = -1;
    int RecordType = 0;
    bool HasCardNo = false;
};

}  // namespace Zelvio

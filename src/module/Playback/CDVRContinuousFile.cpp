#include "CDVRContinuousFile.h"

namespace Zelvio {

CDVRContinuousFile::CDVRContinuousFile(
    const std::string& name, unsigned int size, long begin, long end, int recordType, bool hasCardNo)
    : CPlaybackFile(name, size, begin, end)
    , RecordType(recordType)
    , HasCardNo(hasCardNo)
{
}

CPlaybackFile* CDVRContinuousFile::Duplicate(long begin, long end) const
{
    return new CDVRContinuousFile(FileName, FileSize, begin, end == -1 ? EndTime : end, RecordType, HasCardNo);
}

}  // namespace Zelvio

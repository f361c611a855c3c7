/*
 * Builds recorder file entries and copies them for another time span; an end of -1 keeps this
 * file's own end, while begin is taken as given.
 */
#include "CNVRContinuousFile.h"

namespace Zelvio {

CNVRContinuousFile::CNVRContinuousFile(const std::string& name, unsigned int size, long begin, long end,
    int recordType, bool hasCardNo, bool isPCRecorderFile)
    : CPlaybackFile(name, size, begin, end)
    , RecordType(recordType)
    , HasCardNo(hasCardNo)
    , IsPCRecorderFile(isPCRecorderFile)
{
}

CPlaybackFile* CNVRContinuousFile::Duplicate(long begin, long end) const
{
    return new CNVRContinuousFile(
        FileName, FileSize, begin, end == -1 ? EndTime : end, RecordType, HasCardNo, IsPCRecorderFile);
}

}  // namespace Zelvio

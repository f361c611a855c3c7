/*
 * Builds network-disk file entries; the constructor parses the disk index from the name, so a
 * duplicate derives it again.
 */
#include "CNASContinuousFile.h"

namespace Zelvio {

CNASContinuousFile::CNASContinuousFile(const std::string& name, unsigned int size, const std::string& shareAddress,
    long begin, long end, int recordType, bool hasCardNo)
    : CPlaybackFile(name, size, begin, end)
    , ShareAddress(shareAddress)
    , DiskNo(DiskNoOf(name))
    , RecordType(recordType)
    , HasCardNo(hasCardNo)
{
}

int CNASContinuousFile::DiskNoOf(const std::string& name)
{
    // Two characters would otherwise give 0, and fewer would make substr throw.
    if (name.size() < 3)
        return -1;
    std::string digits = name.substr(2, 2);
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        // "ab07x" gives 0, then 7; "ab5" gives 5.
        number = number * 10 + (c - '0');
    }
    return number;
}

CPlaybackFile* CNASContinuousFile::Duplicate(long begin, long end) const
{
    return new CNASContinuousFile(
        FileName, FileSize, ShareAddress, begin, end == -1 ? EndTime : end, RecordType, HasCardNo);
}

}  // namespace Zelvio

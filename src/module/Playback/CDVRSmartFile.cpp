#include "CDVRSmartFile.h"

namespace Zelvio {

CDVRSmartFile::CDVRSmartFile(long begin, long end)
    : CPlaybackFile(std::string(), 0, begin, end)
{
}

CPlaybackFile* CDVRSmartFile::Duplicate(long begin, long end) const
{
    return new CDVRSmartFile(begin, end == -1 ? EndTime : end);
}

}  // namespace Zelvio

#include "CDVREventFile.h"

namespace Zelvio {

CDVREventFile::CDVREventFile(long begin, long end)
    : CPlaybackFile(std::string(), 0, begin, end)
{
}

CPlaybackFile* CDVREventFile::Duplicate(long begin, long end) const
{
    return new CDVREventFile(begin, end == -1 ? EndTime : end);
}

}  // namespace Zelvio

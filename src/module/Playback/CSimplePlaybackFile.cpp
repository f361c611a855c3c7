/*
 * Makes plain recording spans and copies them with other time bounds.
 */
#include "CSimplePlaybackFile.h"

namespace Zelvio {

CSimplePlaybackFile::CSimplePlaybackFile(const std::string& name, unsigned int size, long begin, long end)
    : CPlaybackFile(name, size, begin, end)
{
}

CPlaybackFile* CSimplePlaybackFile::Duplicate(long begin, long end) const
{
    // The caller owns the copy; FileSize is passed on unscaled, even for a shorter span.
    return new CSimplePlaybackFile(FileName, FileSize, begin, end == -1 ? EndTime : end);
}

}  // namespace Zelvio

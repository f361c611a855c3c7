#include "CPlaybackFile.h"

namespace Zelvio {

bool CPlaybackFile::FindFileAndPos(
    std::pair<unsigned long, long>& out, const std::vector<CPlaybackFile*>& files, long t)
{
    return FindFileAndPos(out, files.cbegin(), files.cend(), t);
}

bool CPlaybackFile::FindFileAndPos(std::pair<unsigned long, long>& out,
    std::vector<CPlaybackFile*>::const_iterator first, std::vector<CPlaybackFile*>::const_iterator last, long t)
{
    out = std::make_pair(static_cast<unsigned long>(-1), -1L);
    for (auto it = first; it != last; ++it) {
        const CPlaybackFile* file = *it;
        if (file->EndTime <= t)
            continue;
        out.first = static_cast<unsigned long>(it - first);
        out.second = file->IsTimeIn(t) ? t : file->BegTime;
        return true;
    }
    return false;
}

}  // namespace Zelvio

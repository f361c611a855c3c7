#include "CStreamPlayer.h"

namespace Zelvio {

tagClipFileData CStreamPlayer::GetLastClipFile() const
{
    ZORP_Guard lock(m_playerMutex);
    return m_lastClip;
}

void CStreamPlayer::SetLastClipFile(const tagClipFileData& clip)
{
    ZORP_Guard lock(m_playerMutex);
    m_lastClip = clip;
}

}  // namespace Zelvio

#include "CPlaybackRemote.h"

namespace Zelvio {

CHandle<CStream> CPlaybackRemote::GetStream() const
{
    ZORP_Guard lock(m_streamMutex);
    return m_stream;
}

void CPlaybackRemote::SetStream(const CHandle<CStream>& stream)
{
    ZORP_Guard lock(m_streamMutex);
    m_stream = stream;
}

}  // namespace Zelvio

#include "CPTZCtrlImplStream.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"

#include <shared_mutex>

namespace Zelvio {

void CPTZCtrlImplStream::SetStream(const CHandle<CStream>& camera)
{
    ZORP_Guard guard(m_mutex);
    m_hStream = camera;  // the handle's assignment takes its own lock
}

int32_t CPTZCtrlImplStream::GetUserID() const
{
    ZORP_Guard guard(m_mutex);
    if (m_hStream.Empty())
        return -1;
    try {
        return m_hStream->m_hChannel->GetHostDeviceUserID();
    } catch (const CHandleException&) {
        return -1;  // deleted between the check and the read
    }
}

int32_t CPTZCtrlImplStream::GetChannelNo() const
{
    ZORP_Guard guard(m_mutex);
    if (m_hStream.Empty())
        return -1;
    try {
        auto channel = m_hStream->m_hChannel.CurrentLink();
        std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
        return int32_t(channel->m_struChannel.ChannelNo);
    } catch (const CHandleException&) {
        return -1;
    }
}

}  // namespace Zelvio

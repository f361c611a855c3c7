/*
 * Ties a device to its cameras in the group, comparing them by the object behind the handle.
 */
#include "CAlarmInputPropty.h"

#include "HandleTarget.h"

CAlarmInputPropty::CAlarmInputPropty(const Zelvio::CHandle<Zelvio::CDevice>& device) : m_device(device) {}

void CAlarmInputPropty::AddStream(const Zelvio::CHandle<Zelvio::CStream>& stream)
{
    Zelvio::CStream* target = qZelvio::HandleTarget(stream);
    if (!target)
        return;
    for (const Zelvio::CHandle<Zelvio::CStream>& listed : m_streams) {
        if (qZelvio::HandleTarget(listed) == target)
            return;
    }
    m_streams.push_back(stream);
}

// Dead handles stay in the list and are passed over, so a list without live cameras gives false.
bool CAlarmInputPropty::IsExitStream() const
{
    for (const Zelvio::CHandle<Zelvio::CStream>& listed : m_streams) {
        if (!listed.Empty())
            return true;
    }
    return false;
}

#include "CStream.h"

#include "CGroup.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CError.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Zelvio {

namespace {

constexpr uint32_t NO_SMS = static_cast<uint32_t>(-1);

}  // namespace

CStream::CStream(const tagStreamData& stream, const CHandle<CChannel>& channel, CGroup* owner)
    : m_struStream(stream), m_hChannel(channel), m_pGroup(owner)
{
    // Look the server up first: a failed construction leaves nothing registered.
    if (m_struStream.SMSLSH != NO_SMS) {
        m_hSMS = CSingleton<CSMSMgr>::Instance()->FindSMS(m_struStream.SMSLSH);
        if (m_hSMS.Empty())
            throw CError(4, "Database exception, the channel's SMS is not existed.", 0);
    }
    RegisterWith(m_hChannel.GetLinkObservable());
    if (!m_hChannel.Empty()) {
        auto object = m_hChannel.CurrentLink();
        std::unique_lock<std::shared_mutex> lock(object->m_dataMutex);
        object->m_streams.push_back(this);
    }
    if (!m_hSMS.Empty())
        RegisterWith(m_hSMS.GetLinkObservable());
}

CStream::~CStream()
{
    // Neither the channel nor the server may reach the stream while it comes
    // apart.
    UnregisterAll();
    try {
        if (!m_hChannel.Empty() && m_hChannel->IsEnabled())
            NotifyObservers(STATE_DISABLED);
    } catch (...) {
        // A failing observer must not keep the stream in its channel's list.
    }
    try {
        if (!m_hChannel.Empty()) {
            auto object = m_hChannel.CurrentLink();
            std::unique_lock<std::shared_mutex> lock(object->m_dataMutex);
            auto& streams = object->m_streams;
            auto at = std::find(streams.begin(), streams.end(), this);
            if (at != streams.end())
                streams.erase(at);
        }
    } catch (...) {
        // The channel went between the check and the dereference.
    }
}

void CStream::PreDelete()
{
    NotifyObservers(STATE_BEFORE_DELETE);
}

const tagGroupData& CStream::GetHostGroupData() const
{
    return m_pGroup->m_struGroup;
}

tagStreamData CStream::GetStreamData() const
{
    std::shared_lock<CSlimSharedMutex> lock(m_mutex);
    return m_struStream;
}

bool CStream::SetName(const std::string& name)
{
    if (name.empty())
        return false;
    {
        std::shared_lock<CSlimSharedMutex> lock(m_mutex);
        if (std::strncmp(m_struStream.Name, name.c_str(), 128) == 0)
            return true;
    }
    {
        std::unique_lock<CSlimSharedMutex> lock(m_mutex);
        tagStreamData changed = m_struStream;
        CopyText(changed.Name, name);
        CStreamDataProcess::Update(changed);
        m_struStream = changed;
    }
    NotifyObservers(STATE_NAME_CHANGED);
    return true;
}

bool CStream::SetStreamIndex(const std::string& index)
{
    if (index.empty())
        return false;
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    if (std::strncmp(m_struStream.StreamIndex, index.c_str(), 64) == 0)
        return true;
    tagStreamData changed = m_struStream;
    CopyText(changed.StreamIndex, index);
    CStreamDataProcess::Update(changed);
    m_struStream = changed;
    return true;
}

void CStream::SetStreamType(tagStreamData::StreamTypeEnum type)
{
    {
        std::unique_lock<CSlimSharedMutex> lock(m_mutex);
        if (m_struStream.StreamType == type)
            return;
        tagStreamData changed = m_struStream;
        changed.StreamType = type;
        CStreamDataProcess::Update(changed);
        m_struStream = changed;
    }
    NotifyObservers(STATE_STREAM_TYPE_CHANGED);
}

void CStream::SetProtocolType(tagStreamData::ProtocolType protocol)
{
    {
        std::unique_lock<CSlimSharedMutex> lock(m_mutex);
        if (m_struStream.Protocol == protocol)
            return;
        tagStreamData changed = m_struStream;
        changed.Protocol = protocol;
        CStreamDataProcess::Update(changed);
        m_struStream = changed;
    }
    NotifyObservers(STATE_PROTOCOL_CHANGED);
}

void CStream::SetSMS(const CHandle<CSMS>& sms)
{
    std::unique_lock<CSlimSharedMutex> lock(m_mutex);
    if (sms == m_hSMS)
        return;
    tagStreamData changed = m_struStream;
    changed.SMSLSH = sms.Empty() ? NO_SMS : sms->m_struSMS.LSH;
    // The row first: a failed write leaves the stream as it was.
    CStreamDataProcess::Update(changed);
    const bool wasLinked = !m_hSMS.Empty();
    if (wasLinked)
        UnregisterWith(m_hSMS.GetLinkObservable());
    m_hSMS = sms;
    m_struStream = changed;
    const bool linked = !m_hSMS.Empty();
    if (wasLinked) {
        lock.unlock();
        NotifyObservers(STATE_SMS_UNLINKED);
        lock.lock();
    }
    if (linked) {
        RegisterWith(m_hSMS.GetLinkObservable());
        lock.unlock();
        NotifyObservers(STATE_SMS_LINKED);
        lock.lock();
    }
}

CHandle<CSMS> CStream::GetSMS() const
{
    std::shared_lock<CSlimSharedMutex> lock(m_mutex);
    return m_hSMS;
}

void CStream::Update()
{
    if (m_hChannel.Empty())
        return;
    switch (m_hChannel->GetState()) {
    case CChannel::STATE_ENABLED:
        NotifyObservers(STATE_ENABLED);
        return;
    case CChannel::STATE_DISABLED:
        NotifyObservers(STATE_DISABLED);
        return;
    case CChannel::STATE_BEFORE_REMOVE:
        NotifyObservers(STATE_BEFORE_DELETE);
        return;
    case CChannel::STATE_NVR_LINKED:
        NotifyObservers(STATE_NVR_LINKED);
        return;
    case CChannel::STATE_NVR_UNLINKED:
        NotifyObservers(STATE_NVR_UNLINKED);
        return;
    case CChannel::STATE_NVR_LOGOUT:
        NotifyObservers(STATE_NVR_LOGOUT);
        return;
    default:
        break;
    }
    // The server's handles were emptied: it was deleted, fall back to the device.
    {
        std::unique_lock<CSlimSharedMutex> lock(m_mutex);
        if (!m_hSMS.Empty() || m_struStream.SMSLSH == NO_SMS)
            return;
        tagStreamData changed = m_struStream;
        changed.SMSLSH = NO_SMS;
        CStreamDataProcess::Update(changed);
        m_struStream = changed;
    }
    NotifyObservers(STATE_SMS_UNLINKED);
}

}  // namespace Zelvio

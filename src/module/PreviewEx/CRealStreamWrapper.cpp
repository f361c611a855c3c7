#include "CRealStreamWrapper.h"

#include "Private/CRealStream.h"
#include "Private/CRealStreamMgr.h"

namespace Zelvio {

CRealStreamWrapper::CRealStreamWrapper() = default;

CRealStreamWrapper::~CRealStreamWrapper()
{
    // No stream's Update may reach a half-destroyed wrapper.
    UnregisterAll();
}

void CRealStreamWrapper::StartTakeStream(bool& taken, CRealStreamImpl* consumer, const RealStreamParam& param)
{
    CRealStream* stream;
    {
        ZORP_Guard guard(m_mutex);
        taken = false;
        stream = CSingleton<CRealStreamMgr>::Instance()->CreateRealStream(param);
        m_pRealStream = stream;
        RegisterWith(stream);
        stream->StartTakeStream(taken, consumer);
        if (taken)
            return;
    }
    Release(stream, nullptr);
}

void CRealStreamWrapper::StopTakeStream(CRealStreamImpl* consumer)
{
    CRealStream* stream = m_pRealStream.load();
    if (!stream)
        return;
    Release(stream, consumer);
}

void CRealStreamWrapper::Release(CRealStream* stream, CRealStreamImpl* consumer)
{
    // Stop observing first, without the lock: a notification under way may
    // call the getters, which take it. Once this returns no Update of the
    // stream runs here, so the manager may delete it.
    UnregisterWith(stream);
    ZORP_Guard guard(m_mutex);
    if (consumer)
        stream->StopTakeStream(consumer);
    CSingleton<CRealStreamMgr>::Instance()->DestroyRealStream(stream);
    m_pRealStream = nullptr;
}

int CRealStreamWrapper::GetStreamHandle() const
{
    ZORP_Guard guard(m_mutex);
    const CRealStream* stream = m_pRealStream.load();
    return stream ? stream->GetStreamHandle() : -1;
}

void CRealStreamWrapper::GetHeader(unsigned char (&header)[40]) const
{
    ZORP_Guard guard(m_mutex);
    if (const CRealStream* stream = m_pRealStream.load())
        stream->GetHeader(header);
}

bool CRealStreamWrapper::MakeKeyFrame() const
{
    ZORP_Guard guard(m_mutex);
    const CRealStream* stream = m_pRealStream.load();
    return stream && stream->MakeKeyFrame();
}

unsigned int CRealStreamWrapper::GetLastErrorCode() const
{
    ZORP_Guard guard(m_mutex);
    const CRealStream* stream = m_pRealStream.load();
    return stream ? stream->GetErrorCode() : 1;
}

CErrorMgr::ErrorMgrSubModule CRealStreamWrapper::GetSubModule() const
{
    ZORP_Guard guard(m_mutex);
    const CRealStream* stream = m_pRealStream.load();
    return stream ? stream->GetSubModule() : CErrorMgr::SUB_OWN;
}

void CRealStreamWrapper::Update()
{
    // Only the joined stream is observed, and it stays while it notifies.
    const CRealStream* stream = m_pRealStream.load();
    if (!stream)
        return;
    switch (stream->GetState()) {
    case STATE_CONNECTED:
        NotifyObservers(STATE_CONNECTED, stream->GetValue(), CErrorMgr::SUB_OWN, 0);
        break;
    case STATE_CONNECT_FAILED:
        NotifyObservers(STATE_CONNECT_FAILED, stream->GetValue(), stream->GetSource(), stream->GetCode());
        break;
    default:
        break;
    }
}

}  // namespace Zelvio

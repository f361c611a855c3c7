#include "CStreamVoiceIntercom.h"

#include "CVoiceIntercom.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "Public/CSingleton.h"

namespace Zelvio {

namespace {

// The device SDK login of the camera's device; false for a deleted camera.
bool UserIdOf(const CHandle<CStream>& camera, int* userId)
{
    try {
        *userId = camera->m_hChannel->GetHostDeviceUserID();
        return true;
    } catch (const CHandleException&) {
        return false;
    }
}

}  // namespace

CStreamVoiceIntercom::CStreamVoiceIntercom()
{
    RegisterWith(CSingleton<CVoiceIntercom>::Instance());
}

CStreamVoiceIntercom::~CStreamVoiceIntercom()
{
    UnregisterAll();
}

bool CStreamVoiceIntercom::StartVoice(const CHandle<CStream>& camera)
{
    int userId = -1;
    if (camera.Empty() || !UserIdOf(camera, &userId))
        return false;
    CVoiceIntercom* intercom = CSingleton<CVoiceIntercom>::Instance();
    {
        ZORP_Guard talk(intercom->m_mutex);
        if (intercom->m_lVoiceHandle != -1) {
            if (intercom->m_lUserID == userId)
                NotifyObservers(STATE_STOPPED);  // the talk leaves the remembered camera
            else
                intercom->StopVoice(intercom->m_lUserID, false);
            ZORP_Guard guard(m_mutex);
            m_lVoiceHandle = -1;
        }
    }
    intercom->StartVoice(userId);
    ZORP_Guard talk(intercom->m_mutex);
    ZORP_Guard guard(m_mutex);
    if (intercom->m_lVoiceHandle != -1 && (m_hStream != camera || m_lVoiceHandle == -1)) {
        Remember(camera);
        NotifyObservers(STATE_STARTED);
    }
    m_lVoiceHandle = intercom->m_lVoiceHandle;
    return m_lVoiceHandle >= 0;
}

void CStreamVoiceIntercom::Remember(const CHandle<CStream>& camera)
{
    UnregisterWith(m_hStream.GetLinkObservable());
    m_hStream = camera;
    RegisterWith(m_hStream.GetLinkObservable());
}

void CStreamVoiceIntercom::StopVoice(const CHandle<CStream>& camera, bool broken)
{
    int userId = -1;
    if (camera.Empty() || !UserIdOf(camera, &userId))
        return;
    CVoiceIntercom* intercom = CSingleton<CVoiceIntercom>::Instance();
    // The intercom's lock first, as when it notifies us.
    ZORP_Guard talk(intercom->m_mutex);
    ZORP_Guard guard(m_mutex);
    if (intercom->m_lVoiceHandle == -1 || camera != m_hStream)
        return;
    intercom->StopVoice(userId, broken);
    m_lVoiceHandle = -1;
}

bool CStreamVoiceIntercom::IsVoice(const CHandle<CStream>& camera) const
{
    ZORP_Guard guard(m_mutex);
    return m_lVoiceHandle >= 0 && camera == m_hStream;
}

CHandle<CStream> CStreamVoiceIntercom::GetStream() const
{
    ZORP_Guard guard(m_mutex);
    return m_hStream;
}

CStreamVoiceIntercom::StateType CStreamVoiceIntercom::GetTalkState(CHandle<CStream>& camera) const
{
    ZORP_Guard guard(m_mutex);
    camera = m_hStream;
    return GetState();
}

void CStreamVoiceIntercom::Update()
{
    CVoiceIntercom* intercom = CSingleton<CVoiceIntercom>::Instance();
    const CVoiceIntercom::StateType state = intercom->GetState();
    if (state != CVoiceIntercom::STATE_BROKEN && state != CVoiceIntercom::STATE_STOPPED)
        return;
    CHandle<CStream> camera = GetStream();
    int userId = -1;
    if (camera.Empty() || !UserIdOf(camera, &userId) || intercom->m_lUserID != userId)
        return;
    // The intercom's own 2 follows its 3, so each reaches observers once.
    NotifyObservers(state == CVoiceIntercom::STATE_BROKEN ? STATE_BROKEN : STATE_STOPPED);
    ZORP_Guard guard(m_mutex);
    m_lVoiceHandle = -1;
}

}  // namespace Zelvio

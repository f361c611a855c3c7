#include "CSoundTalkMgr.h"

#include "CVoiceTalkFrame.h"

#include "CBusinessInterfaceMgr.h"

#include "PreviewEx/CStreamVoiceIntercom.h"
#include "PreviewEx/CVoiceIntercom.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

using Zelvio::CHandle;
using Zelvio::CObservableStreamVoiceIntercom;
using Zelvio::CStream;
using Zelvio::CStreamVoiceIntercom;

namespace {

constexpr unsigned int kNoCamera = static_cast<unsigned int>(-1);

CStreamVoiceIntercom* Talk()
{
    return Zelvio::CSingleton<CStreamVoiceIntercom>::Instance();
}

// All bits set when the camera is gone.
unsigned int RowKeyOf(const CHandle<CStream>& camera)
{
    try {
        return camera->GetStreamData().LSH;
    } catch (const Zelvio::CHandleException&) {
        return kNoCamera;
    }
}

}  // namespace

CSoundTalkMgr::CSoundTalkMgr(QWidget* frame) : m_pFrame(frame)
{
    // Once: each of the 64 play windows has one.
    static const int stateType =
        qRegisterMetaType<CObservableStreamVoiceIntercom::StateType>("CStreamVoiceIntercom::StateType");
    Q_UNUSED(stateType);
    connect(this, &CSoundTalkMgr::SignalUpdateTalkState, this, &CSoundTalkMgr::OnUpdateTalkState,
            Qt::AutoConnection);
    RegisterWith(Talk());
}

CSoundTalkMgr::~CSoundTalkMgr()
{
    UnregisterAll();
}

bool CSoundTalkMgr::IsVoiceTalk(const CHandle<CStream>& camera)
{
    return !camera.Empty() && Talk()->IsVoice(camera);
}

bool CSoundTalkMgr::StartVoiceTalk(const CHandle<CStream>& camera)
{
    if (camera.Empty())
        return false;
    const bool started = Talk()->StartVoice(camera);
    if (!started) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(Zelvio::CSingleton<Zelvio::CVoiceIntercom>::Instance(), QString(),
                                         tr("Start voice talking failed."), m_pFrame.data());
    }
    return started;
}

void CSoundTalkMgr::StopVoiceTalk(const CHandle<CStream>& camera)
{
    if (!camera.Empty())
        Talk()->StopVoice(camera, false);
}

void CSoundTalkMgr::Update()
{
    CHandle<CStream> camera;
    const CObservableStreamVoiceIntercom::StateType state = Talk()->GetTalkState(camera);
    emit SignalUpdateTalkState(state, camera.Empty() ? kNoCamera : RowKeyOf(camera));
}

void CSoundTalkMgr::OnUpdateTalkState(CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh)
{
    if (streamLsh == kNoCamera)
        return;
    auto* frame = dynamic_cast<CVoiceTalkFrame*>(m_pFrame.data());
    if (!frame)
        return;
    const CHandle<CStream> shown = frame->GetHStream();
    if (shown.Empty() || RowKeyOf(shown) != streamLsh)
        return;
    frame->SetVoiceTalkState(state, streamLsh);
}

#include "CPreviewStreamMgr.h"

#include "Event/PostEvent.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"

using Zelvio::CObservablePreview;

CPreviewStreamMgr::CPreviewStreamMgr()
{
    // Once: each of the 64 play windows has one.
    static const int stateType = qRegisterMetaType<CObservablePreview::StateType>("CPreviewStream::StateType");
    Q_UNUSED(stateType);
    m_pPreviewStream = new Zelvio::CPreviewStream;
    RegisterWith(m_pPreviewStream);
}

CPreviewStreamMgr::~CPreviewStreamMgr()
{
    if (m_pPreviewStream) {
        // No notification reaches this object once it starts to go.
        UnregisterWith(m_pPreviewStream);
        delete m_pPreviewStream;
        m_pPreviewStream = nullptr;
    }
    UnregisterAll();
}

void CPreviewStreamMgr::Update()
{
    if (!m_pPreviewStream)
        return;
    const CObservablePreview::StateType state = m_pPreviewStream->GetState();
    switch (state) {
    case CObservablePreview::STATE_PREVIEW_STOPPED:
        m_bConnected = true;
        break;
    case CObservablePreview::STATE_STREAM_FAILED:
        if (!m_bConnected)
            return;
        m_bConnected = false;
        break;
    case CObservablePreview::STATE_STREAM_CONNECTED:
        if (m_bConnected)
            return;
        m_bConnected = true;
        break;
    default:
        break;
    }
    unsigned int streamLsh = 0;
    try {
        streamLsh = m_pPreviewStream->GetStream()->GetStreamData().LSH;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    // The windows that hear it live on the GUI thread; the preview notifies
    // from its own.
    qZelvio::PostToGuiThread([&] { emit UpdatePlayStateSig(state, streamLsh); });
}

#include "CBasePreviewPlayFrame.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "MainViewBusiness/CSoundTalkMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"

#include <QCursor>

using Zelvio::CHandle;
using Zelvio::CStream;
using Zelvio::tagOperationLog;

CBasePreviewPlayFrame::CBasePreviewPlayFrame(QWidget* parent)
    : QWidget(parent),
      m_pPreviewStreamMgr(std::make_unique<CPreviewStreamMgr>()),
      m_pSoundTalkMgr(std::make_unique<CSoundTalkMgr>(this))
{
}

CBasePreviewPlayFrame::~CBasePreviewPlayFrame()
{
    // The camera is only known while the preview still exists.
    const CHandle<CStream> camera = GetHStream();
    m_pPreviewStreamMgr.reset();
    if (m_pSoundTalkMgr) {
        m_pSoundTalkMgr->StopVoiceTalk(camera);
        m_pSoundTalkMgr.reset();
    }
}

CHandle<CStream> CBasePreviewPlayFrame::GetHStream() const
{
    CHandle<CStream> camera;
    Zelvio::CPreviewStream* preview = m_pPreviewStreamMgr ? m_pPreviewStreamMgr->GetPreviewStream() : nullptr;
    if (preview && preview->IsPreviewing())
        camera = preview->GetStream();
    return camera;
}

void CBasePreviewPlayFrame::SetHStream(const CHandle<CStream>& camera)
{
    m_hStream = camera;
}

void CBasePreviewPlayFrame::SetPreviewRecordFinishFile()
{
    Zelvio::CPreviewStream* preview = m_pPreviewStreamMgr ? m_pPreviewStreamMgr->GetPreviewStream() : nullptr;
    if (!preview)
        return;
    const Zelvio::tagClipFileData clip = preview->m_struClipFile;
    if (clip.LSH == static_cast<uint32_t>(-1))
        return;
    CHandle<Zelvio::CGroup> group;
    CHandle<CStream> camera;
    Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, clip.StreamLSH);
    uint32_t groupLSH;
    try {
        groupLSH = group->GetGroupData().LSH;
    } catch (const Zelvio::CHandleException&) {
        return;  // a camera of no group: nothing to log against
    }

    tagOperationLog start = qZelvio::MakeOperationLog(tagOperationLog::StartPreviewRecord, tr("Start Preview Record"),
                                                      groupLSH, clip.StreamLSH);
    start.HappenTime = clip.FileStartTime;
    qZelvio::AddOperationLog(start);
    tagOperationLog stop = qZelvio::MakeOperationLog(tagOperationLog::StopPreviewRecord, tr("Stop Preview Record"),
                                                     groupLSH, clip.StreamLSH);
    stop.HappenTime = clip.FileStopTime;
    stop.IsClip = true;
    stop.ClipFileLSH = clip.LSH;
    qZelvio::AddOperationLog(stop);

    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(qZelvio::ConvertToUnicode(clip.FilePath, false), this, true);
}

void CBasePreviewPlayFrame::SetVoiceTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType state,
                                              unsigned int streamLsh)
{
    emit SignalUpdateTalkState(state, streamLsh);
}

bool CBasePreviewPlayFrame::IsMouseInWnd() const
{
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

// The page's preview tools beyond the bar refresh: the cycle button with its
// settings pop-up, previous and next, volume and sound, and the camera menu
// of the group tree (voice talk, camera state, configuration, time).
#include "CMainViewMulit.h"

#include "ui_CMainViewMulit.h"

#include "CMainviewGroupView.h"
#include "MainViewText.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "MainViewBusiness/MainViewBusiness.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "StreamConfig/CStreamConfig.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CCyclePreviewParams.h"
#include "liveview/PagePopup.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPreviewStreamCycle.h"
#include "PreviewEx/CStreamVoiceIntercom.h"
#include "PreviewEx/CVoiceIntercom.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QDialog>
#include <QToolButton>

#include <vector>

using Zelvio::CGroup;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

using MainViewText::PageText;
using MainViewText::Shared;

CHandle<CStream> FindCamera(unsigned int cameraKey)
{
    CHandle<CGroup> group;
    CHandle<CStream> camera;
    if (!Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, cameraKey))
        return {};
    return camera;
}

QString NameOf(const CHandle<CStream>& camera)
{
    try {
        return qZelvio::ConvertToUnicode(camera->GetStreamData().Name, false);
    } catch (const Zelvio::CHandleException&) {
        return QString();
    }
}

}  // namespace

void CMainViewMulit::ConnectPreviewTools()
{
    Ui::CMainViewMulitWndClass& ui = *m_pUi;
    connect(ui.m_pBtnCycle, &QToolButton::clicked, this, &CMainViewMulit::OnCycleBtnClicked);
    connect(ui.m_pBtnCycleNext, &QToolButton::clicked, this, &CMainViewMulit::OnCycleNextBtnClicked);
    connect(ui.m_pBtnCyclePre, &QToolButton::clicked, this, &CMainViewMulit::OnCyclePreBtnClicked);
    connect(ui.m_pBtnCyclePreviewCtrl, &QToolButton::clicked, this, &CMainViewMulit::OnCyclePreviewCtrlBtnClicked);
    connect(ui.m_pVolumeBtn, &CVolumeButton::SignalVolumeValueChanged, this, &CMainViewMulit::OnVolumeChanged);
    connect(ui.m_pVolumeBtn, &CVolumeButton::SignalVoiceOpened, this, &CMainViewMulit::OnOpenVoice);
    connect(ui.m_pGroupTree, &CMainviewGroupView::SignalMenuVoiceTalk, this, &CMainViewMulit::OnGroupMenuVoiceTalk);
    connect(ui.m_pGroupTree, &CMainviewGroupView::SignalMenuShowState, this, &CMainViewMulit::OnGroupMenuShowState);
    connect(ui.m_pGroupTree, &CMainviewGroupView::SignalMenuShowConfig, this,
            &CMainViewMulit::OnGroupMenuShowConfig);
    connect(ui.m_pGroupTree, &CMainviewGroupView::SignalMenuCheckTime, this, &CMainViewMulit::OnGroupMenuCheckTime);
}

QWidget* CMainViewMulit::GetGroupView() const
{
    return m_pUi->m_pGroupTree;
}

CHandle<CGroup> CMainViewMulit::CurrentTreeGroup() const
{
    const QModelIndex current = m_pUi->m_pGroupTree->currentIndex();
    if (!m_pGroupModel || !current.isValid())
        return {};
    // A camera, "Local Clips" or "SnapShots" item stands for its group.
    const QModelIndex group = current.parent().isValid() ? current.parent() : current;
    return m_pGroupModel->GetGroup(group.row());
}

// ---- cycles

void CMainViewMulit::OnCycleBtnClicked()
{
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    const bool own = selected && selected->IsSingalCyclePreview();
    if (own || IsMultiCyclePreview()) {
        if (own) {
            selected->StopCyclePreview();
        } else {
            m_pCycle->StopCycle();
            SetAllEnableUpdatePreviewWindow(true);
        }
        UpdateBottomState();
        return;
    }
    CHandle<CGroup> group = CurrentTreeGroup();
    std::vector<CHandle<CStream>> cameras;
    try {
        if (group.Empty()) {
            UpdateBottomState();
            return;
        }
        group->GetAllStreams(cameras);
    } catch (const Zelvio::CHandleException&) {
        UpdateBottomState();
        return;
    }
    const int count = int(cameras.size());
    if (count == 0)
        return;
    if (IsGroupCyclePreview(group)) {
        const int answer = CWarningDlg::CheckMessageInfo(
            PageText("Information"), PageText("This group is cycle preivewing. Are you sure to stop?"), this);
        if (answer != QDialog::Accepted)
            return;
        StopGroupCyclePreview(group);
    }
    if (GetCycleParams()->IsMultiWindowCycle()) {
        if (IsAnyWindowWorking())
            StopAllPreview();
        if (m_iShowPlayWndCount < count)
            StartGroupCyclePreview(group, int(GetCycleParams()->GetCycleTime()), true);
        else
            UiStartGroupPreview(group, true);
    } else if (selected) {
        if (count >= 2)
            selected->StartGroupCyclePreview(group, int(GetCycleParams()->GetCycleTime()));
        else
            UiStartStreamPreview(cameras.front(), selected);
    }
    UpdateBottomState();
}

void CMainViewMulit::OnCycleNextBtnClicked()
{
    StepCycle(true);
}

void CMainViewMulit::OnCyclePreBtnClicked()
{
    StepCycle(false);
}

void CMainViewMulit::StepCycle(bool forward)
{
    // The page-wide cycle takes the step on its own thread within 40 ms.
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (!selected)
        return;
    if (IsMultiCyclePreview())
        forward ? m_pCycle->NextCycle() : m_pCycle->PrevCycle();
    else
        forward ? selected->NextCycle() : selected->PrevCycle();
}

void CMainViewMulit::OnCyclePreviewCtrlBtnClicked()
{
    QToolButton* button = m_pUi->m_pBtnCyclePreviewCtrl;
    CCyclePreviewParams* params = GetCycleParams();
    if (m_pOpenPopup == button) {
        params->hide();
        m_pOpenPopup = nullptr;
        return;
    }
    // A running cycle shows its own settings, which cannot change under it.
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (selected && selected->IsSingalCyclePreview()) {
        params->SetCycleType(false);
        params->SetCycleTime(unsigned(selected->GetCycleTime()));
        params->SetEnableConfig(false);
    } else if (selected && IsMultiCyclePreview()) {
        params->SetCycleType(true);
        params->SetCycleTime(m_pCycle->GetCycleTime());
        params->SetEnableConfig(false);
    } else {
        params->SetEnableConfig(true);
    }
    // Sized for its texts before it is placed, so it stands right on the button.
    params->ensurePolished();
    params->resize(params->size().expandedTo(params->minimumSizeHint()));
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    qZelvio::PlacePagePopup(params,
                            QPoint(corner.x() - params->width() / 2, corner.y() - params->height()));
    qZelvio::ShowPagePopup(params);
    m_pOpenPopup = button;
}

// ---- volume and sound

void CMainViewMulit::OnVolumeChanged(int volume)
{
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (selected && int(selected->GetVolume()) != volume)
        selected->SetVolume(static_cast<unsigned short>(volume));
}

void CMainViewMulit::OnOpenVoice(bool on)
{
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (!selected)
        return;
    if (on)
        selected->OpenVoice();
    else
        selected->CloseVoice();
}

// ---- the tree's camera menu

void CMainViewMulit::OnGroupMenuVoiceTalk(uint cameraKey)
{
    VoiceTalk(FindCamera(cameraKey));
}

void CMainViewMulit::VoiceTalk(CHandle<CStream> camera)
{
    if (camera.Empty())
        return;
    if (!g_VerifyPrivilege(PermissionType::TwoWayAudio, camera, this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    Zelvio::CStreamVoiceIntercom* talk = Zelvio::CSingleton<Zelvio::CStreamVoiceIntercom>::Instance();
    if (talk->IsVoice(camera)) {
        talk->StopVoice(camera, false);
        g_WriteUserLog(Zelvio::tagOperationLog::StopVoiceTalk, camera);
        return;
    }
    // Only a talk that really started is logged as started.
    if (talk->StartVoice(camera)) {
        g_WriteUserLog(Zelvio::tagOperationLog::StartVoiceTalk, camera);
        return;
    }
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(Zelvio::CSingleton<Zelvio::CVoiceIntercom>::Instance(), NameOf(camera),
                                     Shared("Start voice talking failed."), this);
}

void CMainViewMulit::OnGroupMenuShowState(uint cameraKey)
{
    const CHandle<CStream> camera = FindCamera(cameraKey);
    if (!camera.Empty())
        ShowStreamState(camera);
}

void CMainViewMulit::OnGroupMenuShowConfig(uint cameraKey)
{
    const CHandle<CStream> camera = FindCamera(cameraKey);
    if (camera.Empty())
        return;
    if (!g_VerifyPrivilege(PermissionType::CameraConfiguration, camera, this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    views->ShowView(qZelvio::struFrameTypeData::CameraConfiguration);
    if (auto* config = dynamic_cast<CStreamConfig*>(views->GetViewByType(qZelvio::struFrameTypeData::CameraConfiguration)))
        config->ChangeToStream(camera);
    // The configuration page must not stay hidden behind this full screen.
    if (IsMainViewAndStreamConfigInSameFrame() && m_bFullScreen)
        ExitFullScreen();
}

void CMainViewMulit::OnGroupMenuCheckTime(uint cameraKey)
{
    CHandle<CStream> camera = FindCamera(cameraKey);
    if (camera.Empty() || !CheckDeviceTime(camera, this))
        return;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(Shared("Synchronize time successful."), this, false);
}

void CMainViewMulit::SetGroupMenuTalkState(bool on, uint cameraKey)
{
    m_pUi->m_pGroupTree->SetTalkState(on, cameraKey);
}

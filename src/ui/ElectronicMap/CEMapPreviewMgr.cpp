#include "CEMapPreviewMgr.h"

#include "CEMapPreviewPlayDlg.h"

#include "BusinessRelated/UserPrivilege.h"
#include "EMap/CCameraNode.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandleException.h"

CEMapPreviewMgr::CEMapPreviewMgr(QObject* parent) : QObject(parent) {}

void CEMapPreviewMgr::SetEMapWnd(QWidget* page)
{
    m_pEMapWnd = page;
}

CEMapPreviewPlayDlg* CEMapPreviewMgr::WindowOf(const HStream& camera) const
{
    for (const auto& entry : m_mapPlayWnd)
        if (entry.first == camera)
            return entry.second;
    return nullptr;
}

void CEMapPreviewMgr::Forget(const HStream& camera)
{
    m_lstPlaying.removeAll(camera);
    for (int i = 0; i < m_mapPlayWnd.size(); ++i) {
        if (m_mapPlayWnd[i].first == camera) {
            m_mapPlayWnd.removeAt(i);
            return;
        }
    }
}

bool CEMapPreviewMgr::IsHotspotPreview(CCameraNode* item) const
{
    return item && WindowOf(item->GetHStream()) != nullptr;
}

void CEMapPreviewMgr::StartToPreview(QGraphicsItem* cameraItem, QPoint where)
{
    auto* item = dynamic_cast<CCameraNode*>(cameraItem);
    if (!item)
        return;
    HStream camera = item->GetHStream();
    if (!g_VerifyPrivilege(PermissionType::Preview, camera, m_pEMapWnd, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    if (m_lstPlaying.contains(camera)) {
        CEMapPreviewPlayDlg* window = WindowOf(camera);
        if (!window)
            return;
        window->move(where);
        if (window->StartPreview(camera)) {
            window->SetTitle(item->GetCameraText());
            window->ShowWnd();
        }
        return;
    }
    if (m_lstPlaying.size() >= kMaxWindows) {
        // Its close event forgets the camera through PlayWndClosed.
        if (CEMapPreviewPlayDlg* oldest = WindowOf(m_lstPlaying.first()))
            oldest->close();
        else
            m_lstPlaying.removeFirst();
    }
    CEMapPreviewPlayDlg* window = FindNoUsedPreviewWnd();
    window->SetTitle(item->GetCameraText());
    if (!window->StartPreview(camera))
        return;
    window->move(where);
    window->ShowWnd();
    m_lstPlaying.append(camera);
    m_mapPlayWnd.append({camera, window});
}

CEMapPreviewPlayDlg* CEMapPreviewMgr::FindNoUsedPreviewWnd()
{
    for (CEMapPreviewPlayDlg* window : m_lstPlayWnd)
        if (!window->isVisible())
            return window;
    auto* window = new CEMapPreviewPlayDlg(qobject_cast<QWidget*>(parent()));
    m_lstPlayWnd.append(window);
    connect(window, &CPreviewPlayDlg::ClosedSignal, this, &CEMapPreviewMgr::PlayWndClosed);
    if (m_pEMapWnd)
        connect(window, SIGNAL(SnapshotSig(QString)), m_pEMapWnd, SLOT(ShowSnapshotWndInfo(QString)));
    return window;
}

void CEMapPreviewMgr::PlayWndClosed()
{
    auto* window = qobject_cast<CEMapPreviewPlayDlg*>(sender());
    if (!window)
        return;
    window->SetZoomOpen(false);
    window->SetPTZOpen(false);
    for (const auto& entry : m_mapPlayWnd) {
        if (entry.second == window) {
            Forget(entry.first);
            return;
        }
    }
}

void CEMapPreviewMgr::ClearCameraNode(QGraphicsItem* cameraItem)
{
    if (auto* item = dynamic_cast<CCameraNode*>(cameraItem))
        Forget(item->GetHStream());
}

void CEMapPreviewMgr::UpdatePreviewTitle(const HStream& camera, const QString& title)
{
    if (CEMapPreviewPlayDlg* window = WindowOf(camera))
        window->SetTitle(title);
}

void CEMapPreviewMgr::UpdatePreivewStream(const HStream& oldCamera, HStream& newCamera, const QString& title)
{
    CEMapPreviewPlayDlg* window = WindowOf(oldCamera);
    if (!window || newCamera.Empty())
        return;
    Forget(oldCamera);
    if (!window->StartPreview(newCamera))
        return;
    window->SetTitle(title);
    m_lstPlaying.append(newCamera);
    m_mapPlayWnd.append({newCamera, window});
}

void CEMapPreviewMgr::CloseRemovedCamera(HStream camera)
{
    if (camera.Empty())
        return;
    try {
        // A camera whose channel went or was disabled has stopped already.
        if (!camera->m_hChannel->IsEnabled())
            return;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    CEMapPreviewPlayDlg* window = WindowOf(camera);
    if (!window)
        return;
    window->close();
    Forget(camera);
}

void CEMapPreviewMgr::ShowAllPlayingWnd()
{
    for (CEMapPreviewPlayDlg* window : m_lstPlayWnd)
        if (window->IsPreviewing())
            window->ShowWnd();
}

void CEMapPreviewMgr::HideAllWnd()
{
    for (CEMapPreviewPlayDlg* window : m_lstPlayWnd)
        window->hide();
}

void CEMapPreviewMgr::CloseAllWnd()
{
    for (CEMapPreviewPlayDlg* window : m_lstPlayWnd)
        window->close();
    m_lstPlaying.clear();
    m_mapPlayWnd.clear();
}

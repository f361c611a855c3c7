#include "CMainViewContainer.h"

#include "CMainViewMulit.h"

#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "liveview/CStreamStateWnd.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandleException.h"

#include <QDebug>
#include <QIcon>
#include <QStandardItem>

using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

CMainViewContainer* g_container = nullptr;

constexpr int kTypes[4] = {2, 16, 17, 18};

}  // namespace

CMainViewContainer* CMainViewContainer::Get()
{
    return g_container;
}

CMainViewContainer* CMainViewContainer::Create()
{
    if (!g_container)
        g_container = new CMainViewContainer;
    return g_container;
}

void CMainViewContainer::Teardown()
{
    delete g_container;
    g_container = nullptr;
}

CMainViewContainer::CMainViewContainer()
{
    m_pGroupModel = dynamic_cast<CMainviewGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::MainviewGroup));
    for (int index = 0; index < 4; ++index) {
        auto* page = new CMainViewMulit;
        page->SetIndex(index);
        page->SetGroupModel(m_pGroupModel);
        m_vecViews.emplace_back(page);
    }
    // The PTZ panel comes with its own work; the pages get none till then.
    m_pStreamStateWnd = new CStreamStateWnd(m_vecViews.front());
    for (CMainViewMulit* page : m_vecViews) {
        page->SetPTZWnd(m_pPTZWnd);
        page->SetStreamStateWnd(m_pStreamStateWnd);
    }
    for (int id = 0; id < 64; ++id) {
        m_playWnds[size_t(id)] = new CPreviewPlayWnd(id);
        qInfo("[ovk][CMainViewContainer]CPreviewPlayWnd [%d] WindowHandle [%lld] ", id,
              static_cast<long long>(reinterpret_cast<quintptr>(m_playWnds[size_t(id)]->GetPreviewWindowHandle())));
    }
    SetInstance(this);
}

CMainViewContainer::~CMainViewContainer()
{
    SetInstance(nullptr);
    for (CMainViewMulit* page : m_vecViews) {
        if (!page)
            continue;
        page->StopWorking();
        page->SetStreamStateWnd(nullptr);
        page->SetAvaliablePlayWnd({});
        page->CloseView();
    }
    for (CPreviewPlayWnd*& window : m_playWnds) {
        delete window;
        window = nullptr;
    }
    delete m_pStreamStateWnd;
    // Pages the main window did not take are still ours.
    for (CMainViewMulit* page : m_vecViews) {
        if (page && !page->parentWidget())
            delete page;
    }
    if (g_container == this)
        g_container = nullptr;
}

int CMainViewContainer::GetMainViewIndex(int type)
{
    for (int i = 0; i < 4; ++i) {
        if (kTypes[i] == type)
            return i;
    }
    return -1;
}

CMainViewMulit* CMainViewContainer::GetMainView(int type) const
{
    const int index = GetMainViewIndex(type);
    return index < 0 ? nullptr : m_vecViews[size_t(index)].data();
}

int CMainViewContainer::GetOpenedMainViewCount() const
{
    int count = 0;
    for (CMainViewMulit* page : m_vecViews)
        count += page && page->IsOpened() ? 1 : 0;
    return count;
}

int CMainViewContainer::GetPlayWndCount(int opened, int k)
{
    static const int kFirst[4] = {64, 32, 32, 16};
    static const int kOthers[4] = {64, 32, 16, 16};
    if (opened <= 0 || opened > 4 || k < 0 || k >= opened)
        return 0;
    return k == 0 ? kFirst[opened - 1] : kOthers[opened - 1];
}

int CMainViewContainer::GetMaxPlayWndMainViewIndex() const
{
    int best = -1;
    int most = -1;
    for (int i = 0; i < 4; ++i) {
        CMainViewMulit* page = m_vecViews[size_t(i)];
        if (page && page->IsOpened() && page->GetHeldPlayWnds().size() > most) {
            most = page->GetHeldPlayWnds().size();
            best = i;
        }
    }
    return best;
}

CMainViewMulit* CMainViewContainer::OpenMainView(int type)
{
    const int index = GetMainViewIndex(type);
    if (index < 0)
        return nullptr;
    CMainViewMulit* page = m_vecViews[size_t(index)];
    qDebug() << "[ovk][CMainViewContainer::OpenMainView]" << index << (page && page->IsOpened());
    if (!page || page->IsOpened())
        return page;
    const int opened = GetOpenedMainViewCount();
    const int take = opened == 0 ? 64 : opened == 1 ? 32 : 16;
    const int donorIndex = GetMaxPlayWndMainViewIndex();
    QVector<CPreviewPlayWnd*> mine;
    if (donorIndex < 0) {
        for (CPreviewPlayWnd* window : m_playWnds)
            mine << window;
    } else {
        CMainViewMulit* donor = m_vecViews[size_t(donorIndex)];
        const QVector<CPreviewPlayWnd*> held = donor->GetHeldPlayWnds();
        const int keep = std::max(0, int(held.size()) - take);
        mine = held.mid(keep);
        donor->SetAvaliablePlayWnd(held.mid(0, keep));
    }
    page->SetAvaliablePlayWnd(mine);
    page->OpenView();
    return page;
}

void CMainViewContainer::CloseMainView(int type)
{
    const int index = GetMainViewIndex(type);
    if (index < 0)
        return;
    CMainViewMulit* page = m_vecViews[size_t(index)];
    if (!page || !page->IsOpened())
        return;
    QVector<CPreviewPlayWnd*> freed = page->GetHeldPlayWnds();
    page->SetAvaliablePlayWnd({});
    page->CloseView();
    for (CPreviewPlayWnd* window : freed) {
        window->hide();
        window->setParent(nullptr);
    }
    const int opened = GetOpenedMainViewCount();
    const int target = opened == 1 ? 64 : opened >= 2 ? 32 : 0;
    int next = 0;
    for (CMainViewMulit* stay : m_vecViews) {
        if (!stay || !stay->IsOpened())
            continue;
        QVector<CPreviewPlayWnd*> held = stay->GetHeldPlayWnds();
        const int give = std::min(int(freed.size()) - next, target - int(held.size()));
        if (give <= 0)
            continue;
        held += freed.mid(next, give);
        next += give;
        stay->SetAvaliablePlayWnd(held);
    }
}

bool CMainViewContainer::CanOpenMainView(int type, bool& cycling) const
{
    cycling = false;
    const int index = GetMainViewIndex(type);
    if (index < 0)
        return false;
    CMainViewMulit* page = m_vecViews[size_t(index)];
    if (page && page->IsOpened())
        return true;
    if (IsCyclePreview()) {
        cycling = true;
        return false;
    }
    return true;
}

CPreviewPlayWnd* CMainViewContainer::GetPlayWnd(int id) const
{
    return id >= 0 && id < 64 ? m_playWnds[size_t(id)] : nullptr;
}

int CMainViewContainer::GetPlayWndIndex(const QWidget* window) const
{
    if (!window)
        return -1;
    for (int id = 0; id < 64; ++id) {
        if (m_playWnds[size_t(id)] == window)
            return id;
    }
    return -1;
}

int CMainViewContainer::GetMainViewIndexByPlayWndID(int id) const
{
    CPreviewPlayWnd* window = GetPlayWnd(id);
    if (!window)
        return -1;
    for (int i = 0; i < 4; ++i) {
        if (m_vecViews[size_t(i)] && m_vecViews[size_t(i)]->IsContainWindow(window))
            return i;
    }
    return -1;
}

int CMainViewContainer::PlayWndIDToPosIndex(int id) const
{
    const int page = GetMainViewIndexByPlayWndID(id);
    if (page < 0)
        return -1;
    return page * 1000 + m_vecViews[size_t(page)]->GetPlayWndIndexByPtr(GetPlayWnd(id));
}

int CMainViewContainer::PlayWndPosIndexToID(int position) const
{
    if (position < 0)
        return -1;
    const int page = position / 1000;
    const int index = position % 1000;
    if (page > 3 || !m_vecViews[size_t(page)])
        return -1;
    const QVector<CPreviewPlayWnd*>& held = m_vecViews[size_t(page)]->GetHeldPlayWnds();
    if (index >= held.size())
        return -1;
    return int(held[index]->GetWndNOInMaiview());
}

int CMainViewContainer::MoveSelectPlayWndToNext(int id, int direction)
{
    const int index = GetMainViewIndexByPlayWndID(id);
    if (index < 0)
        return -1;
    CMainViewMulit* page = m_vecViews[size_t(index)];
    CInterfaceSplitManager::Direction move = CInterfaceSplitManager::DIRECTION_UP;
    switch (direction) {
    case 1: move = CInterfaceSplitManager::DIRECTION_DOWN; break;
    case 2: move = CInterfaceSplitManager::DIRECTION_LEFT; break;
    case 3: move = CInterfaceSplitManager::DIRECTION_RIGHT; break;
    default: break;
    }
    CPreviewPlayWnd* next = page->GetNextPlayWnd(GetPlayWnd(id), move);
    const int nextId = GetPlayWndIndex(next);
    if (nextId < 0 || !page->IsContainWindow(next))
        return -1;
    page->SetSelectedPlayWnd(next, false);
    CKBCmdReceverMgr::Instance()->SetCurPreviewWndIndex(nextId);
    return nextId;
}

bool CMainViewContainer::ExchangePreview(int id1, int id2)
{
    CMainViewMulit* page1 = GetMainViewIndexByPlayWndID(id1) < 0 ? nullptr : m_vecViews[size_t(GetMainViewIndexByPlayWndID(id1))];
    CMainViewMulit* page2 = GetMainViewIndexByPlayWndID(id2) < 0 ? nullptr : m_vecViews[size_t(GetMainViewIndexByPlayWndID(id2))];
    if (!page1 || !page2)
        return false;
    CPreviewPlayWnd* window1 = GetPlayWnd(id1);
    CPreviewPlayWnd* window2 = GetPlayWnd(id2);
    CHandle<CStream> camera1 = window1->GetHStream();
    CHandle<CStream> camera2 = window2->GetHStream();
    const bool recording1 = window1->IsLocalRecord();
    const bool recording2 = window2->IsLocalRecord();
    const bool first = page1->UiStartStreamPreview(camera2, window1);
    if (first && recording2)
        window1->UiStartLocalRecord(camera2);
    const bool second = page2->UiStartStreamPreview(camera1, window2);
    if (second && recording1)
        window2->UiStartLocalRecord(camera1);
    for (CMainViewMulit* page : {page1, page2}) {
        CPreviewPlayWnd* selected = page->GetSelectedPlayWnd();
        if (selected == window1 || selected == window2)
            page->SetSelectedPlayWnd(selected, true);
    }
    return first && second;
}

void CMainViewContainer::SetPlayWndScale(int scale)
{
    for (CPreviewPlayWnd* window : m_playWnds)
        window->SetScaleType(scale);
}

void CMainViewContainer::SetCurrentDate(const QDate& date)
{
    for (CMainViewMulit* page : m_vecViews) {
        if (page)
            page->SetCalenderDate(date);
    }
}

bool CMainViewContainer::IsStreamPreview(const CHandle<CStream>& camera) const
{
    if (camera.Empty())
        return false;
    for (CPreviewPlayWnd* window : m_playWnds) {
        if (window->GetHStream() == camera)
            return true;
    }
    return false;
}

bool CMainViewContainer::IsStreamNormalPreview(const CHandle<CStream>& camera) const
{
    if (camera.Empty())
        return false;
    for (int id = 0; id < 64; ++id) {
        if (m_playWnds[size_t(id)]->GetHStream() == camera && !IsPlayWndInCyclePreview(id))
            return true;
    }
    return false;
}

bool CMainViewContainer::IsStreamRecord(const CHandle<CStream>& camera) const
{
    if (camera.Empty())
        return false;
    for (CPreviewPlayWnd* window : m_playWnds) {
        if (window->GetHStream() == camera && window->IsLocalRecord())
            return true;
    }
    return false;
}

bool CMainViewContainer::IsStreamCyclePreview(const CHandle<CStream>& camera) const
{
    for (CMainViewMulit* page : m_vecViews) {
        if (page && page->IsStreamMultiCyclePreview(camera))
            return true;
    }
    for (CPreviewPlayWnd* window : m_playWnds) {
        if (window->IsStreamSingalCyclePreview(camera))
            return true;
    }
    return false;
}

bool CMainViewContainer::IsPlayWndInCyclePreview(int id) const
{
    const int index = GetMainViewIndexByPlayWndID(id);
    return index >= 0 && m_vecViews[size_t(index)]->IsWindowInCyclePreview(GetPlayWnd(id));
}

bool CMainViewContainer::IsCyclePreview() const
{
    for (CMainViewMulit* page : m_vecViews) {
        if (page && page->IsCyclePreview())
            return true;
    }
    return false;
}

void CMainViewContainer::StopStreamPreview(const CHandle<CStream>& camera, bool stopCycle)
{
    if (camera.Empty())
        return;
    if (stopCycle && IsStreamCyclePreview(camera))
        StopStreamCyclePreview(camera);
    for (CPreviewPlayWnd* window : m_playWnds) {
        if (window->GetHStream() == camera)
            window->StopPreview();
    }
}

void CMainViewContainer::StopStreamNormalPreview(const CHandle<CStream>& camera)
{
    if (camera.Empty())
        return;
    for (int id = 0; id < 64; ++id) {
        CPreviewPlayWnd* window = m_playWnds[size_t(id)];
        if (window->GetHStream() == camera && !IsPlayWndInCyclePreview(id))
            window->StopPreview();
    }
}

void CMainViewContainer::StopStreamCyclePreview(const CHandle<CStream>& camera)
{
    for (CMainViewMulit* page : m_vecViews) {
        if (page && page->IsStreamMultiCyclePreview(camera))
            page->StopMultiCyclePreview();
    }
    for (CPreviewPlayWnd* window : m_playWnds) {
        if (window->IsStreamSingalCyclePreview(camera))
            window->StopCyclePreview();
    }
}

void CMainViewContainer::StopAllCycle()
{
    for (CMainViewMulit* page : m_vecViews) {
        if (page)
            page->StopCyclePreview();
    }
}

void CMainViewContainer::StopAllWorking()
{
    for (CMainViewMulit* page : m_vecViews) {
        if (page)
            page->StopWorking();
    }
}

void CMainViewContainer::SetMemNotEnoughStopPlay()
{
    qCritical("[ovk][CMainViewContainer::SetMemNotEnoughStopPlay]Not enough memory, StopAllWorking.");
    StopAllWorking();
}

void CMainViewContainer::StopStreamRecord(const CHandle<CStream>& camera)
{
    for (CPreviewPlayWnd* window : m_playWnds) {
        if (window->GetHStream() == camera && window->IsLocalRecord())
            window->StopLocalRecord();
    }
}

QStandardItem* CMainViewContainer::GetStreamItem(const CHandle<CStream>& camera) const
{
    if (!m_pGroupModel || camera.Empty())
        return nullptr;
    const QModelIndex index = m_pGroupModel->GetStreamIndex(camera);
    return index.isValid() ? m_pGroupModel->itemFromIndex(index) : nullptr;
}

void CMainViewContainer::UpdateStreamIcon(const CHandle<CStream>& camera)
{
    try {
        if (camera.Empty())
            return;
        const bool previewing = IsStreamPreview(camera);
        const bool recording = IsStreamRecord(camera);
        QStandardItem* item = GetStreamItem(camera);
        if (!item)
            return;
        CHandle<Zelvio::CChannel> channel = camera->m_hChannel;
        QString icon;
        if (channel.Empty() || !channel->IsEnabled())
            icon = QStringLiteral(":/images/public/TreeView/camera_dis.png");
        else if (previewing)
            icon = recording ? QStringLiteral(":/images/public/TreeView/camera_recording.png")
                             : QStringLiteral(":/images/public/TreeView/camera_playing.png");
        else
            icon = QStringLiteral(":/images/public/TreeView/camera.png");
        item->setData(QIcon(icon), Qt::DecorationRole);
        item->setData(icon, Qt::UserRole + 77);
    } catch (const Zelvio::CHandleException&) {
    }
}

void CMainViewContainer::SetStreamRecordState(bool, unsigned int streamLsh)
{
    Zelvio::CHandle<Zelvio::CGroup> group;
    CHandle<CStream> camera;
    if (Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, streamLsh))
        UpdateStreamIcon(camera);
}

QPoint CMainViewContainer::GetStreamStatePos(CMainViewMulit* page)
{
    if (!page || !m_pStreamStateWnd)
        return QPoint(0, 0);
    if (page == m_pStatePage && m_pStreamStateWnd->isVisible())
        return m_pStreamStateWnd->pos();
    m_pStatePage = page;
    const QPoint topLeft = page->mapToGlobal(QPoint(0, 0));
    return topLeft + QPoint((page->width() - m_pStreamStateWnd->width()) / 2,
                            (page->height() - m_pStreamStateWnd->height()) / 2);
}

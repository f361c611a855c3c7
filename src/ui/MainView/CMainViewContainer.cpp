/*
 * Shares 64 preview windows among up to four main view pages and answers, across the pages, where
 * a camera is previewed, recorded or cycled. A page is made on first use; opening one takes
 * windows from the open page that holds the most, and closing it hands them to the pages still
 * open. The windows belong to the container, and a page merely holds a list of them, so a window's
 * id stays fixed while its page and place change. SaveState writes down layouts and previews and
 * RestoreState brings them back, with cameras of offline devices kept in a waiting list that is
 * gone through at each device login.
 */
#include "CMainViewContainer.h"

#include "CMainViewMulit.h"

#include "MainViewBusiness/CSoundTalkMgr.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/DeviceModel.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CStreamStateWnd.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfg.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CHandleException.h"

#include <QDate>
#include <QIcon>
#include <QStandardItem>

#include <algorithm>
#include <cstring>
#include <set>

using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// GUI thread only.
CMainViewContainer* g_container = nullptr;

// The place of a type in this array is the page index used in the rest of the class: type 17 is
// page 2.
constexpr int kTypes[4] = {2, 16, 17, 18};

}  // namespace

CMainViewContainer* CMainViewContainer::Get()
{
    // Null before the first Instance() and after Teardown(); this call never creates the
    // container.
    return g_container;
}

CMainViewContainer* CMainViewContainer::Instance()
{
    if (!g_container)
        g_container = new CMainViewContainer;
    return g_container;
}

void CMainViewContainer::Teardown()
{
    // The global pointer is cleared before the delete, so a Get() made while the destructor runs
    // returns null and not a container half gone.
    CMainViewContainer* container = g_container;
    g_container = nullptr;
    delete container;
}

CMainViewContainer::CMainViewContainer()
{
    CModelManager* models = CModelManager::Instance();
    // The cast gives null when the model has another type; GetStreamItem checks for that.
    m_pGroupModel = dynamic_cast<CMainviewGroupModel*>(models->GetModel(CModelManager::MainviewGroup));
    // MakePage checks its index against this size, so the four empty slots must exist before the
    // first page is made.
    m_vecViews.resize(4);
    MakePage(0);
    // Their video windows are made when they first show or play.
    for (int id = 0; id < 64; ++id)
        m_playWnds[size_t(id)] = new CPreviewPlayWnd(id);
    // The device list tells of each login on the GUI thread.
    m_pLoginWatch = std::make_unique<QObject>();
    // The watch object is the context of the connection, so the lambda, which uses this container,
    // is disconnected when that object goes.
    if (auto* devices = dynamic_cast<DeviceModel*>(models->GetModel(CModelManager::Device)))
        QObject::connect(devices, &DeviceModel::DeviceLogin, m_pLoginWatch.get(), [this]() { StartWaitingPreviews(); });
    // Queued onto the GUI thread: the controller notifies from its own.
    m_pTalkWatch = std::make_unique<CSoundTalkMgr>(nullptr);
    QObject::connect(m_pTalkWatch.get(), &CSoundTalkMgr::SignalUpdateTalkState, m_pTalkWatch.get(),
                     [this](Zelvio::CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh) {
                         // A broken talk is always followed by its stop.
                         if (streamLsh == static_cast<unsigned int>(-1)
                             || state == Zelvio::CObservableStreamVoiceIntercom::STATE_BROKEN)
                             return;
                         // A state other than started that gets this far counts as the end of the
                         // talk with that camera.
                         SetStreamTalkState(state == Zelvio::CObservableStreamVoiceIntercom::STATE_STARTED, streamLsh);
                     });
    // Registered last, once the first page and the windows that callers may ask for exist.
    SetInstance(this);
}

CMainViewContainer::~CMainViewContainer()
{
    // No window may ask a container that is going.
    SetInstance(nullptr);
    // All pages stop their work while they still hold their windows; the next loop then takes the
    // windows away.
    for (CMainViewMulit* page : m_vecViews) {
        if (page)
            page->StopWorking();
    }
    for (CMainViewMulit* page : m_vecViews) {
        if (!page)
            continue;
        page->SetAvaliablePlayWnd({});
        page->CloseView();
        // The pages let go of the shared panels before these are deleted below.
        page->SetPTZWnd(nullptr);
        page->SetStreamStateWnd(nullptr);
    }
    for (CPreviewPlayWnd*& window : m_playWnds) {
        delete window;
        window = nullptr;
    }
    // A panel that a parent widget has already destroyed reads as null here, and deleting null
    // does nothing.
    delete m_pPTZWnd.data();
    delete m_pStreamStateWnd.data();
    CKBCmdReceverMgr::Instance()->SetCurPreviewWndIndex(-1);
}

CPTZControlWnd* CMainViewContainer::GetPTZWnd()
{
    // Returns the panel there is, or null while there is no first page to be its parent.
    if (m_pPTZWnd || m_vecViews.empty() || !m_vecViews.front())
        return m_pPTZWnd.data();
    m_pPTZWnd = new CPTZControlWnd(m_vecViews.front()->GetPlayArea(), 0);
    m_pPTZWnd->resize(205, 390);
    for (CMainViewMulit* page : m_vecViews) {
        if (!page)
            continue;
        page->SetPTZWnd(m_pPTZWnd);
        // A page hands its panel to the windows it is lent; those it holds
        // now had none to take.
        for (CPreviewPlayWnd* window : page->GetHeldPlayWnds())
            window->SetPTZWnd(m_pPTZWnd);
    }
    return m_pPTZWnd.data();
}

CStreamStateWnd* CMainViewContainer::GetStreamStateWnd()
{
    if (m_pStreamStateWnd || m_vecViews.empty() || !m_vecViews.front())
        return m_pStreamStateWnd.data();
    m_pStreamStateWnd = new CStreamStateWnd(m_vecViews.front());
    for (CMainViewMulit* page : m_vecViews) {
        if (page)
            page->SetStreamStateWnd(m_pStreamStateWnd);
    }
    return m_pStreamStateWnd.data();
}

CMainViewMulit* CMainViewContainer::Page(int index) const
{
    // An index outside the slots, such as the -1 of GetMainViewIndex, gives null, and so does a
    // page not made yet or already destroyed.
    return index >= 0 && index < int(m_vecViews.size()) ? m_vecViews[size_t(index)].data() : nullptr;
}

CMainViewMulit* CMainViewContainer::MakePage(int index)
{
    if (index < 0 || index >= int(m_vecViews.size()) || m_pageMade[size_t(index)])
        return Page(index);
    // Set before the page is constructed, so a nested call for the same index gets null and does
    // not make a second page. The flag also outlasts the page: one destroyed later is not made
    // again.
    m_pageMade[size_t(index)] = true;
    auto* page = new CMainViewMulit;
    page->SetIndex(index);
    page->SetGroupModel(m_pGroupModel);
    m_vecViews[size_t(index)] = page;
    // As the pages made before it were told.
    if (m_pPTZWnd)
        page->SetPTZWnd(m_pPTZWnd);
    if (m_pStreamStateWnd)
        page->SetStreamStateWnd(m_pStreamStateWnd);
    // The date is invalid until SetCurrentDate has been called, and a new page then keeps its own.
    if (m_pageDate.isValid())
        page->SetCalenderDate(m_pageDate);
    if (m_talkingCamera != static_cast<unsigned int>(-1))
        page->SetGroupMenuTalkState(true, m_talkingCamera);
    return page;
}

CMainViewMulit* CMainViewContainer::PageOfWindow(int id) const
{
    return Page(GetMainViewIndexByPlayWndID(id));
}

int CMainViewContainer::GetMainViewIndex(int type)
{
    for (int i = 0; i < 4; ++i) {
        if (kTypes[i] == type)
            return i;
    }
    return -1;
}

CMainViewMulit* CMainViewContainer::GetMainView(int type)
{
    // An unknown type becomes index -1, for which MakePage returns null.
    return MakePage(GetMainViewIndex(type));
}

int CMainViewContainer::GetOpenedMainViewCount() const
{
    int count = 0;
    for (CMainViewMulit* page : m_vecViews)
        count += page && page->IsOpened() ? 1 : 0;
    return count;
}

// The place of a page among the open ones, counted from 0: with pages 0 and 2 open, page 2 gives 1
// and page 1 gives -1.
int CMainViewContainer::GetOpenedIndex(int index) const
{
    CMainViewMulit* page = Page(index);
    if (!page || !page->IsOpened())
        return -1;
    int before = 0;
    for (int i = 0; i < index; ++i)
        before += Page(i) && Page(i)->IsOpened() ? 1 : 0;
    return before;
}

// The number of windows held by the open pages before this one. Opening pages 0, 1 and 2 in that
// order leaves them 16, 32 and 16 windows, so page 2 starts at 16 + 32 = 48.
int CMainViewContainer::GetPlayWndStartIndex(int index) const
{
    if (index < 0 || index > 3)
        return -1;
    int start = 0;
    for (int i = 0; i < index; ++i) {
        if (CMainViewMulit* page = Page(i); page && page->IsOpened())
            start += int(page->GetHeldPlayWnds().size());
    }
    return start;
}

// The largest share a page has with that many pages open; GetMinPlayWndCount gives the smallest.
// The two differ only for three pages, with 32 and 16.
int CMainViewContainer::GetMaxPlayWndCount(int opened)
{
    static const int kMax[4] = {64, 32, 32, 16};
    return opened >= 1 && opened <= 4 ? kMax[opened - 1] : 0;
}

int CMainViewContainer::GetMinPlayWndCount(int opened)
{
    static const int kMin[4] = {64, 32, 16, 16};
    return opened >= 1 && opened <= 4 ? kMin[opened - 1] : 0;
}

// k numbers the open pages from the largest share down: with three open, k = 0, 1 and 2 give 32,
// 16 and 16, which together make the 64 windows.
int CMainViewContainer::GetPlayWndCount(int opened, int k)
{
    if (opened <= 0 || opened > 4 || k < 0 || k >= opened)
        return 0;
    return k == 0 ? GetMaxPlayWndCount(opened) : GetMinPlayWndCount(opened);
}

int CMainViewContainer::GetMaxPlayWndMainViewIndex() const
{
    int best = -1;
    // Starting at -1 lets an open page that holds no windows be chosen too. The strict comparison
    // gives a tie to the lowest index.
    int most = -1;
    for (int i = 0; i < 4; ++i) {
        CMainViewMulit* page = Page(i);
        if (page && page->IsOpened() && page->GetHeldPlayWnds().size() > most) {
            most = int(page->GetHeldPlayWnds().size());
            best = i;
        }
    }
    return best;
}

CMainViewMulit* CMainViewContainer::OpenMainView(int type)
{
    const int index = GetMainViewIndex(type);
    CMainViewMulit* page = MakePage(index);
    if (!page)
        return nullptr;
    ZLOG(DBG, "[ovk][CMainViewContainer::OpenMainView]index [%d] opened [%d]", index, int(page->IsOpened()));
    if (page->IsOpened())
        return page;
    const int opened = GetOpenedMainViewCount();
    // The first page takes all 64 windows and the second takes 32 of them. The third takes 16 from
    // a page with 32, and the fourth takes 16 from the page that still has 32, so that all four
    // end with 16.
    const int take = opened == 0 ? 64 : opened == 1 ? 32 : 16;
    QVector<CPreviewPlayWnd*> mine;
    // The new page is not open yet, so it cannot be chosen as its own donor.
    if (CMainViewMulit* donor = Page(GetMaxPlayWndMainViewIndex())) {
        const QVector<CPreviewPlayWnd*> held = donor->GetHeldPlayWnds();
        // The donor keeps the front of its list and gives the tail, so its remaining windows keep
        // their places: of 64 windows with 32 taken, it keeps places 0 to 31.
        const int keep = std::max(0, int(held.size()) - take);
        mine = held.mid(keep);
        // The donor's list is shortened before the new page gets the windows, so no window is in
        // two lists at once.
        donor->SetAvaliablePlayWnd(held.mid(0, keep));
    } else {
        for (CPreviewPlayWnd* window : m_playWnds)
            mine << window;
    }
    page->SetAvaliablePlayWnd(mine);
    page->OpenView();
    return page;
}

void CMainViewContainer::CloseMainView(int type)
{
    CMainViewMulit* page = Page(GetMainViewIndex(type));
    if (!page || !page->IsOpened())
        return;
    // A copy, taken before the next line empties the page's list.
    const QVector<CPreviewPlayWnd*> freed = page->GetHeldPlayWnds();
    page->SetAvaliablePlayWnd({});
    page->CloseView();
    // Counted after the close, so this is the number of pages that stay.
    const int opened = GetOpenedMainViewCount();
    // A single remaining page is filled up to 64, two or three up to 32 each. When one of four
    // pages with 16 closes, the first that stays grows to 32 and the others keep 16, which are the
    // shares GetPlayWndCount names for three pages.
    const int target = opened == 1 ? 64 : opened >= 2 ? 32 : 0;
    int next = 0;
    for (CMainViewMulit* stay : m_vecViews) {
        if (!stay || !stay->IsOpened())
            continue;
        QVector<CPreviewPlayWnd*> held = stay->GetHeldPlayWnds();
        // Zero or negative once the freed windows are used up or the page already has its target,
        // and the page is then passed over.
        const int give = std::min(int(freed.size()) - next, target - int(held.size()));
        if (give <= 0)
            continue;
        held += freed.mid(next, give);
        next += give;
        stay->SetAvaliablePlayWnd(held);
    }
    // Windows nobody holds wait, hidden, for the next page.
    for (int i = next; i < freed.size(); ++i) {
        freed[i]->hide();
        // Without a parent the window cannot be destroyed together with the page it was last shown
        // on.
        freed[i]->setParent(nullptr);
    }
}

bool CMainViewContainer::CanOpenMainView(int type, bool& cycling) const
{
    // Tells the two refusals apart: true when a running cycle on some page is the reason, false
    // when the type is unknown. A page that is already open is allowed even during a cycle.
    cycling = false;
    const int index = GetMainViewIndex(type);
    if (index < 0)
        return false;
    // A page not made yet is closed.
    CMainViewMulit* page = Page(index);
    const bool opened = page && page->IsOpened();
    ZLOG(DBG, "[ovk][CMainViewContainer::CanOpenMainView]index [%d] opened [%d]", index, int(opened));
    if (opened)
        return true;
    // Opening a page takes windows from another one, so a closed page has to wait until no page
    // reports a cycle.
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
    // Only addresses are compared, so a widget that is not one of the preview windows can be
    // passed in and gives -1.
    const auto found = std::find(m_playWnds.begin(), m_playWnds.end(), window);
    return found == m_playWnds.end() ? -1 : int(found - m_playWnds.begin());
}

int CMainViewContainer::GetMainViewIndexByPlayWndID(int id) const
{
    CPreviewPlayWnd* window = GetPlayWnd(id);
    if (!window)
        return -1;
    // The pages are asked each time because windows change hands when pages open and close. A
    // window that no page holds gives -1.
    for (int i = 0; i < 4; ++i) {
        if (Page(i) && Page(i)->IsContainWindow(window))
            return i;
    }
    return -1;
}

int CMainViewContainer::PlayWndIDToPosIndex(int id) const
{
    const int index = GetMainViewIndexByPlayWndID(id);
    if (index < 0)
        return -1;
    // The position packs page and place into one number: place 5 on page 2 is 2005.
    // PlayWndPosIndexToID takes it apart again.
    return index * 1000 + Page(index)->GetPlayWndIndexByPtr(GetPlayWnd(id));
}

int CMainViewContainer::PlayWndPosIndexToID(int position) const
{
    if (position < 0)
        return -1;
    // 2005 splits into page 2 and place 5. Positions from 4000 up have no page, and a place beyond
    // the held windows, such as 1040 on a page with 32, gives -1 as well.
    CMainViewMulit* page = position / 1000 <= 3 ? Page(position / 1000) : nullptr;
    const int index = position % 1000;
    if (!page || index >= page->GetHeldPlayWnds().size())
        return -1;
    return int(page->GetHeldPlayWnds()[index]->GetWndNOInMaiview());
}

int CMainViewContainer::MoveSelectPlayWndToNext(int id, int direction)
{
    CMainViewMulit* page = PageOfWindow(id);
    if (!page)
        return -1;
    // Up is the default, so a direction that is none of the three cases below moves up.
    CInterfaceSplitManager::Direction move = CInterfaceSplitManager::DIRECTION_UP;
    switch (direction) {
    case MoveDown: move = CInterfaceSplitManager::DIRECTION_DOWN; break;
    case MoveLeft: move = CInterfaceSplitManager::DIRECTION_LEFT; break;
    case MoveRight: move = CInterfaceSplitManager::DIRECTION_RIGHT; break;
    default: break;
    }
    CPreviewPlayWnd* next = page->GetNextPlayWnd(GetPlayWnd(id), move);
    // A null next gives -1 here, so the check that follows covers the case of no neighbour too.
    const int nextId = GetPlayWndIndex(next);
    // The keyboard never moves the selection across pages.
    if (nextId < 0 || !page->IsContainWindow(next))
        return -1;
    page->SetSelectedPlayWnd(next, false);
    return nextId;
}

bool CMainViewContainer::ExchangePreview(int id1, int id2)
{
    CMainViewMulit* page1 = PageOfWindow(id1);
    CMainViewMulit* page2 = PageOfWindow(id2);
    if (!page1 || !page2)
        return false;
    CPreviewPlayWnd* window1 = GetPlayWnd(id1);
    CPreviewPlayWnd* window2 = GetPlayWnd(id2);
    // Cameras and recording states are read before either start, because starting the second
    // camera in the first window replaces what that window shows.
    const CHandle<CStream> camera1 = window1->GetHStream();
    const CHandle<CStream> camera2 = window2->GetHStream();
    const bool recording1 = window1->IsLocalRecord();
    const bool recording2 = window2->IsLocalRecord();
    // Recording follows the camera and not the window: when window2 was recording, window1 records
    // after the swap.
    const bool first = page1->UiStartStreamPreview(camera2, window1);
    if (first && recording2)
        window1->UiStartLocalRecord(camera2);
    // Tried even when the first start failed; the result is true only if both succeeded.
    const bool second = page2->UiStartStreamPreview(camera1, window2);
    if (second && recording1)
        window2->UiStartLocalRecord(camera1);
    // A page whose selected window took part gets its selection set again, since that window has
    // been given another camera. When both windows are on one page, that page is simply gone
    // through twice.
    for (CMainViewMulit* page : {page1, page2}) {
        CPreviewPlayWnd* selected = page->GetSelectedPlayWnd();
        if (selected == window1 || selected == window2)
            page->SetSelectedPlayWnd(selected, true);
    }
    return first && second;
}

void CMainViewContainer::SetPlayWndSelected(CMainViewMulit*, int id)
{
    CKBCmdReceverMgr::Instance()->SetCurPreviewWndIndex(id);
}

void CMainViewContainer::SetPtzControl(int id, int command, int stop, int speed)
{
    if (CPreviewPlayWnd* window = GetPlayWnd(id))
        window->PTZControl(command, stop, speed);
}

void CMainViewContainer::SetPlayWndScale(int scale)
{
    // Windows that no page holds are included, so one handed out later already has the scale.
    for (CPreviewPlayWnd* window : m_playWnds)
        window->SetScaleType(scale);
}

void CMainViewContainer::SetCurrentDate(const QDate& date)
{
    // Kept for pages made later, which get it from MakePage.
    m_pageDate = date;
    for (CMainViewMulit* page : m_vecViews) {
        if (page)
            page->SetCalenderDate(date);
    }
}

void CMainViewContainer::PlaybackSearchFinish(int id, bool restarted)
{
    if (CMainViewMulit* page = PageOfWindow(id))
        page->SetPlaybackSearchFinishState(GetPlayWnd(id), restarted);
}

bool CMainViewContainer::IsStreamPreview(const CHandle<CStream>& camera) const
{
    // An empty handle names no camera, so it is turned away before it can be compared with windows
    // that show nothing.
    if (camera.Empty())
        return false;
    return std::any_of(m_playWnds.begin(), m_playWnds.end(),
                       [&](CPreviewPlayWnd* window) { return window->GetHStream() == camera; });
}

bool CMainViewContainer::IsStreamNormalPreview(const CHandle<CStream>& camera) const
{
    if (camera.Empty())
        return false;
    // One window outside a cycle is enough: a camera shown both in a cycle and in a plain preview
    // counts as normally previewed.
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
    return std::any_of(m_playWnds.begin(), m_playWnds.end(), [&](CPreviewPlayWnd* window) {
        return window->GetHStream() == camera && window->IsLocalRecord();
    });
}

bool CMainViewContainer::IsStreamCyclePreview(const CHandle<CStream>& camera) const
{
    // Two kinds of cycle are asked about, one that a page runs over several windows and one that a
    // window runs on its own.
    for (CMainViewMulit* page : m_vecViews) {
        if (page && page->IsStreamMultiCyclePreview(camera))
            return true;
    }
    return std::any_of(m_playWnds.begin(), m_playWnds.end(),
                       [&](CPreviewPlayWnd* window) { return window->IsStreamSingalCyclePreview(camera); });
}

bool CMainViewContainer::IsPlayWndInCyclePreview(int id) const
{
    // A window that no page holds is in no cycle.
    CMainViewMulit* page = PageOfWindow(id);
    return page && page->IsWindowInCyclePreview(GetPlayWnd(id));
}

bool CMainViewContainer::IsCyclePreview() const
{
    return std::any_of(m_vecViews.begin(), m_vecViews.end(),
                       [](const QPointer<CMainViewMulit>& page) { return page && page->IsCyclePreview(); });
}

void CMainViewContainer::StopStreamPreview(const CHandle<CStream>& camera, bool stopCycle)
{
    if (camera.Empty())
        return;
    // The cycle is ended before the windows are stopped, as it could otherwise put a picture back
    // into a window stopped below.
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
    // Leaves windows that belong to a cycle alone, unlike StopStreamPreview, which stops each
    // window showing the camera.
    for (int id = 0; id < 64; ++id) {
        CPreviewPlayWnd* window = m_playWnds[size_t(id)];
        if (window->GetHStream() == camera && !IsPlayWndInCyclePreview(id))
            window->StopPreview();
    }
}

void CMainViewContainer::StopStreamCyclePreview(const CHandle<CStream>& camera)
{
    // A cycle is ended as a whole, so the other cameras taking part in it stop changing too.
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

void CMainViewContainer::StartStreamRecord(const CHandle<CStream>& camera)
{
    if (camera.Empty())
        return;
    // One window is enough for a recording. A cycling window will move on to another camera, so it
    // is the second choice: with the camera in cycling window 3 and plain window 9, window 9
    // records. If only cycling windows show it, the last of them is used.
    CPreviewPlayWnd* lastCycling = nullptr;
    for (int id = 0; id < 64; ++id) {
        CPreviewPlayWnd* window = m_playWnds[size_t(id)];
        if (window->GetHStream() != camera || window->IsLocalRecord())
            continue;
        if (!IsPlayWndInCyclePreview(id)) {
            window->UiStartLocalRecord(camera);
            return;
        }
        lastCycling = window;
    }
    if (lastCycling)
        lastCycling->UiStartLocalRecord(camera);
}

void CMainViewContainer::StopStreamRecord(const CHandle<CStream>& camera)
{
    // The start picks a single window, but this ends the recording in each window that shows the
    // camera, since repeated starts can have several recording.
    for (CPreviewPlayWnd* window : m_playWnds) {
        if (window->GetHStream() == camera && window->IsLocalRecord())
            window->StopLocalRecord();
    }
}

void CMainViewContainer::StreamSnapshot(const CHandle<CStream>& camera)
{
    if (camera.Empty())
        return;
    for (CPreviewPlayWnd* window : m_playWnds) {
        // The first window by id takes the picture, so a camera shown in several windows gives a
        // single snapshot.
        if (window->GetHStream() == camera) {
            window->Snapshot();
            return;
        }
    }
}

void CMainViewContainer::SetStreamStopPreviewState(unsigned int)
{
    // The camera's key plays no part here. The panel is shared by the pages, so it closes only
    // when none of them has a working window.
    const bool working = std::any_of(m_vecViews.begin(), m_vecViews.end(), [](const QPointer<CMainViewMulit>& page) {
        return page && page->IsAnyWindowWorking();
    });
    if (!working && m_pPTZWnd)
        m_pPTZWnd->ClosePtzWnd();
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
    ZLOG(ERR, "[ovk][CMainViewContainer::SetMemNotEnoughStopPlay]Not enough memory, StopAllWorking.");
    // Logged before the stop, because afterwards the windows have no previews left to list.
    SavePreviewStateToLog();
    StopAllWorking();
}

QStandardItem* CMainViewContainer::GetStreamItem(const CHandle<CStream>& camera) const
{
    // Callers must expect null: without the group model, for an empty handle, and for a camera
    // that has no row in the model.
    if (!m_pGroupModel || camera.Empty())
        return nullptr;
    const QModelIndex index = m_pGroupModel->GetStreamIndex(camera);
    return index.isValid() ? m_pGroupModel->itemFromIndex(index) : nullptr;
}

void CMainViewContainer::UpdateStreamIcon(const CHandle<CStream>& camera)
{
    // Using a handle whose camera or channel was deleted meanwhile throws. The icon then stays as
    // it is, and the caller hears nothing of it.
    try {
        if (camera.Empty())
            return;
        const bool previewing = IsStreamPreview(camera);
        const bool recording = IsStreamRecord(camera);
        QStandardItem* item = GetStreamItem(camera);
        if (!item)
            return;
        const CHandle<Zelvio::CChannel>& channel = camera->m_hChannel;
        // The first case that holds wins: a camera without an enabled channel gets the disabled
        // icon even while it is previewed, and recording is asked before plain previewing because
        // it includes it.
        QString icon = QStringLiteral(":/images/public/TreeView/camera.png");
        if (channel.Empty() || !channel->IsEnabled())
            icon = QStringLiteral(":/images/public/TreeView/camera_dis.png");
        else if (previewing && recording)
            icon = QStringLiteral(":/images/public/TreeView/camera_recording.png");
        else if (previewing)
            icon = QStringLiteral(":/images/public/TreeView/camera_playing.png");
        item->setIcon(QIcon(icon));
        // The icon's name, for whoever must tell the pictures apart.
        item->setData(icon, Qt::UserRole + 77);
    } catch (const Zelvio::CHandleException&) {
    }
}

void CMainViewContainer::SetStreamRecordState(bool, unsigned int streamLsh)
{
    // The flag passed in is not used; UpdateStreamIcon asks the windows for the state they are in
    // now.
    Zelvio::CHandle<Zelvio::CGroup> group;
    CHandle<CStream> camera;
    if (Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, streamLsh))
        UpdateStreamIcon(camera);
}

void CMainViewContainer::SetStreamTalkState(bool talking, unsigned int streamLsh)
{
    // Remembered for pages made later. A stop clears it only for the camera it names: if camera 8
    // has started talking, a late stop for camera 5 leaves 8 in place.
    if (talking)
        m_talkingCamera = streamLsh;
    else if (m_talkingCamera == streamLsh)
        m_talkingCamera = static_cast<unsigned int>(-1);
    for (CMainViewMulit* page : m_vecViews) {
        if (page)
            page->SetGroupMenuTalkState(talking, streamLsh);
    }
}

QPoint CMainViewContainer::GetPTZPos(CMainViewMulit* page)
{
    if (!page)
        return QPoint(0, 0);
    // While the panel is visible on this page it stays where it is. In other cases the page
    // becomes the panel's page, which GetShowPtzMainView then returns, so asking for the position
    // also changes state.
    if (page == m_pPtzPage && m_pPTZWnd && m_pPTZWnd->isVisible())
        return m_pPTZWnd->pos();
    m_pPtzPage = page;
    return page->GetPTZPos();
}

CMainViewPageHost* CMainViewContainer::GetShowPtzMainView() const
{
    return m_pPtzPage;
}

QPoint CMainViewContainer::GetPTZPos(CMainViewPageHost* page)
{
    // Null, or a host that is not a CMainViewMulit, is cast to null and gives the point (0, 0).
    return GetPTZPos(dynamic_cast<CMainViewMulit*>(page));
}

QPoint CMainViewContainer::GetStreamStatePos(CMainViewMulit* page)
{
    if (!page || !m_pStreamStateWnd)
        return QPoint(0, 0);
    if (page == m_pStatePage && m_pStreamStateWnd->isVisible())
        return m_pStreamStateWnd->pos();
    m_pStatePage = page;
    // Centres the panel over the page in global coordinates: a page of 1000 x 800 and a panel of
    // 300 x 200 give an offset of (350, 300) from the page's corner.
    const QPoint topLeft = page->mapToGlobal(QPoint(0, 0));
    return topLeft + QPoint((page->width() - m_pStreamStateWnd->width()) / 2,
                            (page->height() - m_pStreamStateWnd->height()) / 2);
}

// ---- the live view's state across runs

namespace {

// Returned by reference, so writing or deleting through it changes the work state manager's own
// record.
Zelvio::CPreviewWorkState& SavedState()
{
    return Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState;
}

std::string CameraName(const CHandle<CStream>& camera)
{
    try {
        const Zelvio::tagStreamData data = camera->GetStreamData();
        // The length is limited to the array's size, so a name that fills it without a terminator
        // is not read past its end.
        return std::string(data.Name, strnlen(data.Name, sizeof(data.Name)));
    } catch (const Zelvio::CHandleException&) {
        // A camera deleted meanwhile has an empty name, and the caller can still write its log
        // line.
        return std::string();
    }
}

// A camera of a device that is not logged in yet (one of a recorder's
// channels without a device of its own starts as usual).
bool WaitsForItsDevice(const CHandle<CStream>& camera)
{
    try {
        const Zelvio::CHandle<Zelvio::CDevice> device =
            Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice(camera->m_hChannel);
        // Without a device of its own the camera does not wait, and neither does one whose handle
        // fails below.
        return !device.Empty() && !device->m_bOnline.load();
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

CHandle<CStream> FindCamera(unsigned int key)
{
    Zelvio::CHandle<Zelvio::CGroup> group;
    CHandle<CStream> camera;
    // The result is not passed on; callers test the returned handle with Empty().
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroupAndStream(group, camera, key);
    return camera;
}

// The row keys of every camera in a group now.
std::set<unsigned int> CameraKeys()
{
    std::set<unsigned int> keys;
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> groups;
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(groups);
    for (Zelvio::CHandle<Zelvio::CGroup>& group : groups) {
        // The try sits inside the loop, so an exception cuts short only this group's cameras and
        // the groups after it are still read.
        try {
            std::vector<CHandle<CStream>> cameras;
            group->GetAllStreams(cameras);
            for (const CHandle<CStream>& camera : cameras)
                keys.insert(camera->GetStreamData().LSH);
        } catch (const Zelvio::CHandleException&) {
            // A group or camera deleted meanwhile has nothing to restore.
        }
    }
    return keys;
}

}  // namespace

void CMainViewContainer::RestorePlayWndScaleType()
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    // Without system settings the windows get scale 0.
    SetPlayWndScale(settings ? int(settings->GetSystemParamData().DisplayScale) : 0);
}

CMainViewStateRecord::Pages CMainViewContainer::PageShapes() const
{
    CMainViewStateRecord::Pages pages;
    for (int i = 0; i < 4; ++i) {
        CMainViewMulit* page = Page(i);
        pages[size_t(i)].opened = page && page->IsOpened();
        pages[size_t(i)].windows = page ? int(page->GetHeldPlayWnds().size()) : 0;
        // The number of windows the layout shows can differ from the number the page holds. A
        // layout that gives no count falls back to the held windows, and a page not made yet has 0
        // for both.
        const int shown = page ? CInterfaceSplitManager::GetWndCountByType(page->GetLayoutType()) : 0;
        pages[size_t(i)].shown = shown > 0 ? shown : pages[size_t(i)].windows;
    }
    return pages;
}

std::array<CMainViewStateRecord::PageRun, 4> CMainViewContainer::PageRuns() const
{
    std::array<CMainViewStateRecord::PageRun, 4> runs;
    for (int i = 0; i < 4; ++i) {
        CMainViewMulit* page = Page(i);
        // A closed page keeps its default entry, so the array index stays equal to the page index.
        if (!page || !page->IsOpened())
            continue;
        CMainViewStateRecord::PageRun& run = runs[size_t(i)];
        run.opened = true;
        run.splitType = int(page->GetLayoutType());
        run.pageCycle = page->IsMultiCyclePreview();
        if (run.pageCycle) {
            unsigned int seconds = 0;
            unsigned int group = unsigned(-1);
            std::vector<int> ids;
            page->GetMulitCycleInfo(seconds, group, ids);
            run.cycleSeconds = int(seconds);
            // The windows of a cycle are stored by position and not by id, since the same window
            // may be on another page in the next run.
            run.cycleGroup = group;
            for (int id : ids)
                run.cyclePositions.push_back(PlayWndIDToPosIndex(id));
        }
        run.anyWorking = page->IsAnyWindowWorking();
        for (CPreviewPlayWnd* window : page->GetHeldPlayWnds()) {
            CMainViewStateRecord::WindowRun shown;
            shown.loneCycle = window->IsSingalCyclePreview();
            if (shown.loneCycle) {
                shown.cycleGroup = unsigned(window->GetCycleGroupLsh());
                shown.cycleSeconds = window->GetCycleTime();
            }
            shown.previewing = window->IsPreviewing();
            if (shown.previewing)
                shown.camera = window->GetHStream();
            // Idle windows are added as well, so that an entry's index equals the window's place
            // on the page.
            run.windows.push_back(shown);
        }
    }
    return runs;
}

void CMainViewContainer::SaveState()
{
    // From here on the windows leave the record alone while they stop.
    m_bStateSaved = true;
    CMainViewStateRecord::Entries entries = CMainViewStateRecord::Compose(PageRuns());
    // A device still off line keeps its cameras' places for the next run.
    for (const WaitingPreview& waiting : m_waitingPreviews) {
        const CHandle<CStream> camera = FindCamera(waiting.camera);
        // A waiting camera is saved only while its place is still free; if the user has put
        // something else there or closed the page, that state stands.
        if (!camera.Empty() && FreeWindow(waiting.page, waiting.index, camera))
            entries.streams.emplace_back(camera, CMainViewStateRecord::Position(waiting.page, waiting.index));
    }
    // A login that comes in after the save finds nothing left to start.
    m_waitingPreviews.clear();
    CMainViewStateRecord::Write(entries, SavedState());
}

// Gives the window at that place only when a preview could start there: the page is open and holds
// that many windows, the window neither previews nor belongs to a cycle, and the camera is not
// already shown in another window. Otherwise null.
CPreviewPlayWnd* CMainViewContainer::FreeWindow(int page, int index, const CHandle<CStream>& camera) const
{
    CMainViewMulit* held = Page(page);
    if (!held || !held->IsOpened() || index < 0 || index >= held->GetHeldPlayWnds().size())
        return nullptr;
    CPreviewPlayWnd* window = held->GetHeldPlayWnds()[index];
    const int id = GetPlayWndIndex(window);
    if (window->IsPreviewing() || IsPlayWndInCyclePreview(id) || IsStreamPreview(camera))
        return nullptr;
    return window;
}

void CMainViewContainer::StartWaitingPreviews()
{
    // A start may run the event loop, and with it this again.
    std::vector<WaitingPreview> waiting;
    // With the list moved out, a nested call can neither change the vector this loop runs over nor
    // start one of its entries a second time.
    waiting.swap(m_waitingPreviews);
    std::vector<WaitingPreview> still;
    for (const WaitingPreview& entry : waiting) {
        const CHandle<CStream> camera = FindCamera(entry.camera);
        // A camera deleted since the restore is dropped from the list.
        if (camera.Empty())
            continue;
        if (WaitsForItsDevice(camera)) {
            still.push_back(entry);
            continue;
        }
        // A window the user has used meanwhile is the user's.
        if (CPreviewPlayWnd* window = FreeWindow(entry.page, entry.index, camera))
            Page(entry.page)->UiStartStreamPreview(camera, window);
    }
    // Added to the list and not assigned over it, so entries that came in during the starts above
    // are kept.
    m_waitingPreviews.insert(m_waitingPreviews.end(), still.begin(), still.end());
}

void CMainViewContainer::RestoreState()
{
    // The windows get the settings' scale even when nothing else comes back.
    RestorePlayWndScaleType();
    if (!CheckRestoreInfo())
        return;
    // The layouts come first because the preview plan is made from the page shapes, and they come
    // back even when resuming previews is switched off.
    RestoreLayoutState();
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    const bool resume = settings && settings->GetSystemParamData().IsResumePreview;
    Zelvio::CPreviewWorkState& record = SavedState();
    // Both lists are copied, since the record they come from is emptied below.
    const std::list<Zelvio::CPreviewWorkState::StreamWorkState> streams = record.GetStreamStates();
    const std::list<Zelvio::CPreviewWorkState::GroupWorkState> groups = record.GetGroupStates();
    // Dropped before anything starts: the windows list what they start, and
    // that must not go with the old entries.
    record.DelPreviewWorkState();
    if (resume)
        RestorePreviewState(streams, groups);
}

bool CMainViewContainer::CheckRestoreInfo() const
{
    const Zelvio::CPreviewWorkState& record = SavedState();
    return CMainViewStateRecord::CheckRestoreInfo(record.GetParam(), record.GetGroupStates(), PageShapes());
}

void CMainViewContainer::RestoreLayoutState()
{
    for (const auto& [index, type] : CMainViewStateRecord::LayoutsToApply(SavedState().GetParam(), PageShapes())) {
        // A type no layout has would leave the page without a grid.
        if (type < CInterfaceSplitManager::SPLIT_1X1_1 || type > CInterfaceSplitManager::SPLIT_8X8_64)
            continue;
        // MakePage and not Page, so a saved layout also reaches a page that did not exist until
        // now.
        if (CMainViewMulit* page = MakePage(index))
            page->SetLayoutType(CInterfaceSplitManager::SplitType(type));
    }
}

void CMainViewContainer::RestorePreviewState(const std::list<Zelvio::CPreviewWorkState::StreamWorkState>& streams,
                                             const std::list<Zelvio::CPreviewWorkState::GroupWorkState>& groups)
{
    Zelvio::CGroupMgr* groupMgr = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance();
    // Collected once, so the plan can check each saved camera with a set lookup and need not
    // search the groups every time.
    const std::set<unsigned int> cameras = CameraKeys();
    CMainViewStateRecord::Skipped skipped;
    const std::vector<CMainViewStateRecord::Start> plan = CMainViewStateRecord::RestorePlan(
        streams, groups, PageShapes(), [&](unsigned int key) { return cameras.count(key) > 0; }, &skipped);
    if (skipped.Total() > 0)
        ZLOG(INF,
             "[ovk][CMainViewContainer][RestorePreviewState]Skipped %zu of %zu saved previews: %zu repeat a window or "
             "camera, %zu name missing cameras, %zu lie outside the saved layout",
             skipped.Total(), streams.size(), skipped.repeated, skipped.missing, skipped.hidden);
    for (const CMainViewStateRecord::Start& start : plan) {
        // Each start may run the event loop (a login); look the window up again.
        CMainViewMulit* page = Page(start.page);
        // The plan was made before the first start. If pages have changed since then, a place that
        // no longer exists is skipped.
        if (!page || start.index >= page->GetHeldPlayWnds().size())
            continue;
        CPreviewPlayWnd* window = page->GetHeldPlayWnds()[start.index];
        switch (start.kind) {
        case CMainViewStateRecord::Start::Stream: {
            const CHandle<CStream> camera = FindCamera(start.key);
            if (camera.Empty())
                break;
            // The stored devices log in in the background: a camera of one
            // still on its way starts once it is in, without holding up the
            // start or asking the device from here.
            if (WaitsForItsDevice(camera)) {
                // What the page's opening put there gives way, as it would
                // to the start now.
                if (window->IsPreviewing() && !IsPlayWndInCyclePreview(GetPlayWndIndex(window)))
                    window->StopPreview();
                // Page, place and key are kept instead of the window and the handle;
                // StartWaitingPreviews looks both up again, as either may have changed by the time
                // the device is in.
                m_waitingPreviews.push_back({ start.page, start.index, start.key });
            } else {
                page->UiStartStreamPreview(camera, window);
            }
            break;
        }
        case CMainViewStateRecord::Start::LoneCycle:
            window->StartGroupCyclePreview(groupMgr->FindGroup(start.key), start.seconds);
            break;
        case CMainViewStateRecord::Start::PageCycle:
            page->StartGroupCyclePreview(groupMgr->FindGroup(start.key), start.seconds, true);
            break;
        }
    }
}

void CMainViewContainer::SavePreviewStateToLog() const
{
    static const char* const kTag = "[ovk][CMainViewContainer][SavePreviewStateToLog]";
    for (int i = 0; i < 4; ++i) {
        CMainViewMulit* page = Page(i);
        if (!page || !page->IsOpened())
            continue;
        // A page-wide cycle is logged by its own list of windows, and the rest of the page is then
        // passed over.
        if (page->IsMultiCyclePreview()) {
            ZLOG(INF, "%sMainview [%d] MultiWindows Cycle", kTag, i);
            unsigned int seconds = 0;
            unsigned int group = unsigned(-1);
            std::vector<int> ids;
            page->GetMulitCycleInfo(seconds, group, ids);
            for (int id : ids) {
                // GetPlayWnd gives null outside 0 to 63, and the line below uses its result
                // unchecked.
                if (id < 0 || id > 63)
                    continue;
                ZLOG(INF, "%sPlay Window ID [%d] Position ID [%d] Stream Name [%s] ", kTag, id, PlayWndIDToPosIndex(id),
                     CameraName(GetPlayWnd(id)->GetHStream()).c_str());
            }
            continue;
        }
        if (!page->IsAnyWindowWorking())
            continue;
        for (CPreviewPlayWnd* window : page->GetHeldPlayWnds()) {
            const int id = int(window->GetWndNOInMaiview());
            // The cycle is asked first, because a cycling window that shows a picture would
            // otherwise be logged as a normal preview. An idle window leaves what null and gets no
            // line.
            const char* what = window->IsSingalCyclePreview() ? "Single Window Cycle"
                               : window->IsPreviewing()       ? "Normal Preview"
                                                              : nullptr;
            if (what)
                ZLOG(INF, "%sMainview [%d] Play Window ID [%d] Position ID [%d] %s Stream Name [%s] ", kTag, i, id,
                     PlayWndIDToPosIndex(id), what, CameraName(window->GetHStream()).c_str());
        }
    }
}

/*
 * Keeps the per-window state of the playback page consistent: which engine plays where, what the
 * last search found, and what the shared volume button and link label show. Lookups treat a bad
 * index or a window without an engine as an ordinary case and answer null, false, -1 or an empty
 * list. Engines enter and leave through SetPlaybackRemote and Clear, which both detach an engine
 * from its window and the synchronous group, swap it out of the map under the mutex, and delete it
 * after the lock is gone. Engine threads read the map through GetPlaybackRemoteEvent, which relies
 * on that order.
 */
#include "CPlayBackWidgetPrivate.h"

#include "CPlayBackWidget.h"
#include "CPlaybackWnd.h"

#include "BusinessRelated/CameraLookup.h"
#include "CBusinessInterfaceMgr.h"
#include "Widget/CVolumeButton.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QIcon>
#include <QLabel>
#include <QMutexLocker>

#include <limits>

using Zelvio::CPlaybackRemote;

namespace {

time_t Now()
{
    return time(nullptr);
}

// The channel of the engine's camera; throws the handle exception when the
// camera or its channel went away.
Zelvio::CHandle<Zelvio::CChannel> ChannelOfEngine(const CPlaybackRemote& engine)
{
    Zelvio::CHandle<Zelvio::CStream> camera = engine.GetStream();
    Zelvio::CHandle<Zelvio::CChannel> channel = camera->m_hChannel;
    // Throwing here gives an empty channel the same outcome as a lost camera, so IsSupportSmart
    // and IsSupportTag can answer false from one catch.
    if (channel.Empty())
        throw Zelvio::CGeneralHandleException<Zelvio::CChannel>("the camera has no channel");
    return channel;
}

}  // namespace

// The end is copied from the begin, which works because m_tmSearchBegin is declared first in the
// class. Until a search sets them, both hold the same second.
CPlayBackWidgetPrivate::CPlayBackWidgetPrivate() : m_tmSearchBegin(Now()), m_tmSearchEnd(m_tmSearchBegin) {}

// The page deletes the engines (Clear), the group and the layout manager.
CPlayBackWidgetPrivate::~CPlayBackWidgetPrivate() = default;

CPlaybackWnd* CPlayBackWidgetPrivate::Window(int index) const
{
    // An index of -1, the value of m_iSelectedWnd before a window is selected, gives null.
    return index >= 0 && index < m_vecPlaybackWnd.size() ? m_vecPlaybackWnd[index] : nullptr;
}

CPlaybackRemote* CPlayBackWidgetPrivate::GetPlaybackRemote(int index) const
{
    // Takes no lock: GetPlaybackRemoteEvent calls this with m_mutex held, and locking the
    // non-recursive mutex a second time would deadlock.
    return index < 0 ? nullptr : m_mapPlaybackRemote.value(unsigned(index), nullptr);
}

CPlaybackRemote* CPlayBackWidgetPrivate::GetSelectedPlaybackRemote() const
{
    return GetPlaybackRemote(m_iSelectedWnd);
}

QMap<unsigned int, CPlaybackRemote*> CPlayBackWidgetPrivate::EnginesSnapshot() const
{
    // The copy holds pointers, not ownership. An engine that SetPlaybackRemote or Clear deletes
    // during the walk stays in the copy as a dangling pointer.
    return m_mapPlaybackRemote;
}

bool CPlayBackWidgetPrivate::IsPlaying(const CPlaybackRemote* engine)
{
    return engine && engine->GetPlayer().IsPlayback();
}

bool CPlayBackWidgetPrivate::IsDownloading(const CPlaybackRemote* engine)
{
    return engine && engine->GetDownloader().GetCurrentIndex() >= 0;
}

bool CPlayBackWidgetPrivate::IsSupportSmart(int index) const
{
    const CPlaybackRemote* engine = GetPlaybackRemote(index);
    if (!engine)
        return false;
    try {
        // Bit 0 of the device's support flags stands for smart search.
        return (ChannelOfEngine(*engine)->GetHostDeviceSupport() & 1u) != 0;
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

bool CPlayBackWidgetPrivate::IsSupportTag(int index) const
{
    const CPlaybackRemote* engine = GetPlaybackRemote(index);
    if (!engine)
        return false;
    try {
        const unsigned short type = ChannelOfEngine(*engine)->GetHostDeviceData().DVRType;
        return Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance()->IsSupportDownloadTag(type);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

bool CPlayBackWidgetPrivate::IsSyncPlayback() const
{
    return m_pSynPlayback && m_pSynPlayback->IsRunning();
}

int CPlayBackWidgetPrivate::GroupSpeed(int except) const
{
    int speed = 0;
    // QMap iterates in ascending key order and each match overwrites the last, so the highest
    // window wins. With cameras in windows 0, 2 and 3 and except = 3, the result is the speed of
    // window 2.
    for (auto entry = m_mapPlaybackRemote.cbegin(); entry != m_mapPlaybackRemote.cend(); ++entry) {
        const int window = int(entry.key());
        if (window == except || window >= kSyncWindows || !entry.value() || entry.value()->GetStream().Empty())
            continue;
        speed = entry.value()->GetPlayer().GetSpeed();
    }
    return speed;
}

bool CPlayBackWidgetPrivate::SyncNormal()
{
    return m_pSynPlayback && m_pSynPlayback->SyncNormal();
}

qZelvio::CPlaybackRemoteEvent CPlayBackWidgetPrivate::GetPlaybackRemoteEvent(int index, unsigned int groupNo,
                                                                               unsigned int cameraNo)
{
    // The lock is held until the event is built. Engines leave the map under the same mutex before
    // they are deleted, so the one found here outlives the constructor that reads it.
    QMutexLocker lock(&m_mutex);
    const CPlaybackRemote* engine = GetPlaybackRemote(index);
    if (!engine || engine->GetState() == Zelvio::PlaybackRemoteStates::StateNone)
        return qZelvio::CPlaybackRemoteEvent();
    return qZelvio::CPlaybackRemoteEvent(engine, groupNo, cameraNo);
}

CPlaybackWnd* CPlayBackWidgetPrivate::GetSelectWnd() const
{
    return Window(m_iSelectedWnd);
}

bool CPlayBackWidgetPrivate::IsSyncPause() const
{
    // Windows without an engine are passed over, so a group with no engines at all counts as
    // paused.
    for (int index = 0; index < kSyncWindows; ++index) {
        CPlaybackRemote* engine = GetPlaybackRemote(index);
        if (engine && !engine->GetPlayer().GetPlayStream().m_bPaused)
            return false;
    }
    return true;
}

int CPlayBackWidgetPrivate::GetSlowestPlayTimeId() const
{
    int slowest = -1;
    long best = std::numeric_limits<long>::max();
    for (int index = 0; index < kSyncWindows; ++index) {
        CPlaybackRemote* engine = GetPlaybackRemote(index);
        if (!engine)
            continue;
        const unsigned int shown = engine->GetPlayer().GetOSDTime();
        // unsigned(-1) marks an engine with no time to show; it must not take part in the
        // comparison.
        if (shown == unsigned(-1))
            continue;
        const long time = long(shown);
        // The strict comparison gives a tie to the lower window: times 100, none, 90, 90 yield
        // window 2. If no window has a time, the result stays -1.
        if (time < best) {
            best = time;
            slowest = index;
        }
    }
    return slowest;
}

const std::vector<Zelvio::CPlaybackFile*>& CPlayBackWidgetPrivate::FilesOf(const FileMap& files, int index)
{
    // A static empty list lets the function return a reference even when the window has no entry.
    static const std::vector<Zelvio::CPlaybackFile*> kNone;
    const auto found = files.constFind(unsigned(index));
    return found == files.constEnd() ? kNone : found->Files();
}

CPlaybackRemote* CPlayBackWidgetPrivate::Replace(int index, CPlaybackRemote* engine)
{
    QMutexLocker lock(&m_mutex);
    // operator[] adds a null entry for a window seen for the first time, and a null engine also
    // leaves its key behind. Walks over the map therefore have to test the value.
    CPlaybackRemote*& entry = m_mapPlaybackRemote[unsigned(index)];
    CPlaybackRemote* old = entry;
    entry = engine;
    return old;
}

// Takes ownership of the engine, unless the index has no window, in which case nothing changes.
// The old engine is stopped, its search results dropped, and the window and the group detached
// from it before it is deleted, so neither keeps a pointer to it.
void CPlayBackWidgetPrivate::SetPlaybackRemote(int index, CPlaybackRemote* engine)
{
    CPlaybackWnd* window = Window(index);
    if (!window)
        return;
    CPlaybackRemote* old = GetPlaybackRemote(index);
    if (old) {
        old->StopPlayback();
        ClearOne(index);
        window->Reset();
        window->UnregisterWith(old);
        if (index < kSyncWindows && m_pSynPlayback)
            m_pSynPlayback->DelPlaybackRemote(old);
    }
    Replace(index, engine);
    delete old;
    if (engine)
        window->RegisterWith(engine);
}

void CPlayBackWidgetPrivate::SetSelectWnd(int index)
{
    CPlaybackWnd* window = Window(index);
    if (!window)
        return;
    CPlaybackWnd* old = Window(m_iSelectedWnd);
    if (old == window)
        return;
    if (old)
        old->SetBorderColor(0);
    // Set before SetVoiceState below, which ignores calls for a window other than the selected
    // one.
    m_iSelectedWnd = index;
    window->SetBorderColor(1);
    if (IsPlaying(GetPlaybackRemote(index))) {
        if (m_pVolumeBtn)
            m_pVolumeBtn->setEnabled(true);
        return;
    }
    if (m_pVolumeBtn)
        m_pVolumeBtn->setEnabled(false);
    SetVoiceState(unsigned(index), false);
}

void CPlayBackWidgetPrivate::SetVoiceEnable(unsigned int index, bool enable)
{
    if (int(index) == m_iSelectedWnd && m_pVolumeBtn)
        m_pVolumeBtn->setEnabled(enable);
}

void CPlayBackWidgetPrivate::SetVoiceState(unsigned int index, bool open)
{
    // One volume button serves all windows, so a change in an unselected window must not alter it.
    // Only the button's look changes here; no engine is touched.
    if (int(index) != m_iSelectedWnd || !m_pVolumeBtn)
        return;
    m_pVolumeBtn->SetVoiceOpened(open);
    m_pVolumeBtn->setIcon(QIcon(open ? QStringLiteral(":/images/public/Volume/BigOpenSound.png")
                                     : QStringLiteral(":/images/public/Volume/BigCloseSound.png")));
}

void CPlayBackWidgetPrivate::SetLinkMode(unsigned int index, int mode)
{
    if (int(index) != m_iSelectedWnd || !m_pLabelConnectMode)
        return;
    if (mode == CPlaybackRemote::LINK_P2P) {
        m_pLabelConnectMode->setText(QStringLiteral("P2P"));
        m_pLabelConnectMode->show();
    } else if (mode == CPlaybackRemote::LINK_RELAY) {
        m_pLabelConnectMode->setText(QStringLiteral("Relay"));
        m_pLabelConnectMode->show();
    } else {
        m_pLabelConnectMode->hide();
    }
}

void CPlayBackWidgetPrivate::ShowErrorCode(int index)
{
    CPlaybackRemote* engine = GetPlaybackRemote(index);
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (!engine || !presenter)
        return;
    presenter->ShowLastErrorInfo(
        engine, GetGroupStreamName(engine->GetStream(), QStringLiteral(" ")), QString(),
        m_pPlaybackWidget);
}

void CPlayBackWidgetPrivate::ClearOne(int index)
{
    // Removing the lists ends the life of the file rows handed out by FilesOf for this window.
    const unsigned key = unsigned(index);
    m_mapRecordFiles.remove(key);
    m_mapRecordPeriods.remove(key);
    m_mapSmartFiles.remove(key);
    m_mapSmartPeriods.remove(key);
    m_mapTagFiles.remove(key);
    m_mapTagPeriods.remove(key);
}

void CPlayBackWidgetPrivate::Clear()
{
    for (int index = 0; index < m_vecPlaybackWnd.size(); ++index) {
        // Windows are detached first, while their engines still exist, since UnregisterWith needs
        // the engine.
        CPlaybackWnd* window = m_vecPlaybackWnd[index];
        window->Reset();
        if (CPlaybackRemote* engine = GetPlaybackRemote(index))
            window->UnregisterWith(engine);
    }
    m_iSearchCount = 0;
    m_mapToolMode.clear();
    m_tmSearchBegin = Now();
    m_tmSearchEnd = m_tmSearchBegin;
    m_mapRecordFiles.clear();
    m_mapRecordPeriods.clear();
    m_mapSmartFiles.clear();
    m_mapSmartPeriods.clear();
    m_mapTagFiles.clear();
    m_mapTagPeriods.clear();
    if (m_pSynPlayback)
        m_pSynPlayback->Clear();
    QMap<unsigned int, CPlaybackRemote*> engines;
    {
        QMutexLocker lock(&m_mutex);
        // The swap empties the shared map in one step, so an engine thread asking from now on gets
        // an empty event. The engines are deleted below with the mutex released.
        engines.swap(m_mapPlaybackRemote);
    }
    qDeleteAll(engines);
}

#include "CPlayBackSearch.h"

#include "MainViewBusiness.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/LockedType.h"
#include "Public/CClock.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QTime>

using Zelvio::CHandle;
using Zelvio::CObservablePlaybackRemote;
using Zelvio::CStream;
using Zelvio::tagOperationLog;

namespace {

// The folding window: conditions that come within it join the pass.
constexpr unsigned kSettleMs = 50;

long LocalTime(const QDate& day, const QTime& time)
{
    return long(QDateTime(day, time).toSecsSinceEpoch());
}

// The seconds an instant playback starts before the present.
qint64 InstantBack()
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    return settings ? qint64(settings->GetSystemParamData().InstantPlaybackTime) : 0;
}

// The devices count their time in 32 bits.
time_t InstantStart(qint64 now)
{
    return time_t(int32_t(now - InstantBack()));
}

// The searched span begins at the day's midnight; a search of today begins
// at the instant playback's start instead when that lies before it.
long SpanStart(const QDate& day)
{
    const long midnight = LocalTime(day, QTime(0, 0));
    const qint64 now = qint64(Zelvio::CClock::Now());
    const long instant = long(InstantStart(now));
    if (instant < midnight && QDateTime::fromSecsSinceEpoch(now).date() == day)
        return instant;
    return midnight;
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

}  // namespace

CPlayBackSearch::CPlayBackSearch(int windowId) : m_iWindowId(windowId)
{
    // Once: each of the 64 play windows has a search.
    static const int stateType = qRegisterMetaType<CObservablePlaybackRemote::StateType>("CPlaybackRemote::StateType");
    static const int dataType = qRegisterMetaType<tagRemotePlaybackData>("REMOTE_PLAYBACK_DATA");
    Q_UNUSED(stateType);
    Q_UNUSED(dataType);
    m_pPlaybackRemote = new Zelvio::CPlaybackRemote;
    m_pPlaybackRemote->SetStream(CHandle<CStream>());
    RegisterWith(m_pPlaybackRemote);
}

CPlayBackSearch::~CPlayBackSearch()
{
    StopSearch();
    UnregisterAll();
    delete m_pPlaybackRemote;
    m_pPlaybackRemote = nullptr;
}

bool CPlayBackSearch::StartSearch(CHandle<CStream>& camera, QDate& day)
{
    if (camera.Empty())
        return false;
    ZORP_Guard guard(m_mutex);
    if (m_bSearching) {
        if (&camera != &m_hStream)
            m_hStream = camera;
        m_day = day;
        m_bReSearch = true;
        return true;
    }
    if (m_hThread != ZORP_INVALID_THREAD) {
        ZORP_Thread_Wait(m_hThread);
        m_hThread = ZORP_INVALID_THREAD;
    }
    if (&camera != &m_hStream)
        m_hStream = camera;
    m_day = day;
    // A condition left over from a failed pass belongs to no search now.
    m_bReSearch = false;
    // The tags stay until the search swaps new ones in: a search during a
    // download must leave both lists as they are.
    m_hThread = ZORP_Thread_Create(&CPlayBackSearch::SearchThread, this, 0, 0, 0, nullptr);
    if (m_hThread == ZORP_INVALID_THREAD) {
        qDebug() << "ovb---Start callback search thread fail!";
        return false;
    }
    m_bSearching = true;
    return true;
}

bool CPlayBackSearch::ReStartSearch()
{
    // Re-entrant: the mark and the start are one step for other callers.
    ZORP_Guard guard(m_mutex);
    const bool wasRestart = m_bRestart;
    m_bRestart = true;
    CHandle<CStream> camera = m_hStream;
    QDate day = m_day;
    const bool started = StartSearch(camera, day);
    if (!started)
        m_bRestart = wasRestart;
    return started;
}

bool CPlayBackSearch::StopSearch()
{
    if (m_hThread != ZORP_INVALID_THREAD) {
        ZORP_Thread_Wait(m_hThread);
        m_hThread = ZORP_INVALID_THREAD;
    }
    m_bSearching = false;
    return true;
}

bool CPlayBackSearch::GetResult(Zelvio::CPlaybackFileList& files)
{
    ZORP_Guard guard(m_mutex);
    files = m_vecResults;
    return true;
}

bool CPlayBackSearch::GetTagFiles(Zelvio::CPlaybackFileList& tags)
{
    ZORP_Guard guard(m_mutex);
    tags = m_vecTags;
    return !tags.empty();
}

time_t CPlayBackSearch::GetStartSearchTime()
{
    ZORP_Guard guard(m_mutex);
    return time_t(LocalTime(m_day, QTime(0, 0)));
}

time_t CPlayBackSearch::InstantStartTime()
{
    // The business clock: a test puts the client at any hour of the day.
    return InstantStart(qint64(Zelvio::CClock::Now()));
}

QDate CPlayBackSearch::GetSearchDay()
{
    ZORP_Guard guard(m_mutex);
    return m_day;
}

void* CPlayBackSearch::SearchThread(void* self)
{
    static_cast<CPlayBackSearch*>(self)->SearchProcess();
    return nullptr;
}

void CPlayBackSearch::SearchProcess()
{
    ZLOG(DBG, "[ovb][CPlayBackSearch::SearchProcess]Start remote file search success!");
    Zelvio::CPlaybackRemote* remote = m_pPlaybackRemote;
    bool restarted = false;
    for (;;) {
        CHandle<CStream> camera;
        QDate day;
        {
            ZORP_Guard guard(m_mutex);
            camera = m_hStream;
            day = m_day;
        }
        const long from = SpanStart(day);
        const long to = LocalTime(day, QTime(23, 59, 59));
        const bool downloading = remote->GetDownloader().GetCurrentIndex() >= 0;
        if (!remote->GetPlayer().IsPlayback() && !downloading) {
            remote->SetStream(camera);
            g_LoginNVR(camera);
            {
                ZORP_Guard guard(m_mutex);
                m_vecResults.clear();
            }
            Zelvio::CPlaybackFileList found;
            if (!remote->FindRocordFiles(found, from, to, 255, Zelvio::LockedType::All, std::string())) {
                const uint64_t code = remote->GetLastErrorCode();
                const QString text = Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(
                    uint32_t(code >> 32), uint32_t(code & 0xFFFFFFFFu));
                if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
                    presenter->ShowInfoAtRightBottomANDAddEvent(text, nullptr, false);
                ZORP_Guard guard(m_mutex);
                m_bSearching = false;
                m_bRestart = false;
                return;
            }
            if (found.empty())
                qDebug() << "ovb---No record file in the day.";
            ZORP_Guard guard(m_mutex);
            m_vecResults = std::move(found);
        }
        if (!downloading) {
            Zelvio::CPlaybackFileList tags;
            const bool foundTags = remote->FindLabelFiles(tags, from, to, std::string());
            if (foundTags) {
                ZORP_Guard guard(m_mutex);
                m_vecTags = std::move(tags);
            }
        }
        ZORP_Guard guard(m_mutex);
        ZORP_Sleep(kSettleMs);
        if (m_bReSearch) {
            m_bReSearch = false;
            continue;
        }
        m_bSearching = false;
        restarted = m_bRestart;
        m_bRestart = false;
        break;
    }
    emit SearchFinish(m_iWindowId, restarted);
    ZLOG(DBG, "[ovb][CPlayBackSearch::SearchProcess]Stop remote file search success!");
}

void CPlayBackSearch::Update()
{
    Zelvio::CPlaybackRemote* remote = m_pPlaybackRemote;
    if (!remote)
        return;
    const CObservablePlaybackRemote::StateType state = remote->GetState();
    const CHandle<CStream> camera = remote->GetStream();
    unsigned int streamLsh = 0;
    try {
        streamLsh = camera->GetStreamData().LSH;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    tagRemotePlaybackData data;
    const Zelvio::CStreamDownloader& downloader = remote->GetDownloader();
    // At a stop or a break the file under way may already count as handled.
    const auto brokenOffIndex = [&downloader] {
        const int current = downloader.GetCurrentIndex();
        return current >= 0 ? current : downloader.GetLastIndex();
    };
    CHandle<CStream> logged = camera;
    switch (state) {
    case CObservablePlaybackRemote::StatePlayStart:
    case CObservablePlaybackRemote::StatePlayJump:
        emit SignalUpdateSwitchFile();
        break;
    case CObservablePlaybackRemote::StateClipStart:
        m_clipStart = time(nullptr);
        break;
    case CObservablePlaybackRemote::StateClipFileDone: {
        const Zelvio::tagClipFileData clip = remote->GetPlayer().GetLastClipFile();
        LogClipFile(camera, clip);
        data.SetFilePath(clip.FilePath);
        break;
    }
    case CObservablePlaybackRemote::StateDownloadStart:
        g_WriteUserLog(tagOperationLog::StartPlaybackDownload, logged);
        break;
    case CObservablePlaybackRemote::StateDownloadStop:
        data.SetFilePath(downloader.GetLastClipFile().FilePath);
        data.FileIndex = brokenOffIndex();
        g_WriteUserLog(tagOperationLog::StopPlaybackDownload, logged);
        break;
    case CObservablePlaybackRemote::StateDownloadEnd:
        g_WriteUserLog(tagOperationLog::StopPlaybackDownload, logged);
        break;
    case CObservablePlaybackRemote::StateDownloadException:
        data.FileIndex = brokenOffIndex();
        g_WriteUserLog(tagOperationLog::StopPlaybackDownload, logged);
        break;
    case CObservablePlaybackRemote::StateFileStart:
        data.FileIndex = downloader.GetCurrentIndex();
        break;
    case CObservablePlaybackRemote::StateFileDone:
        data.SetFilePath(downloader.GetLastClipFile().FilePath);
        data.FileIndex = downloader.GetLastIndex();
        break;
    default:
        break;
    }
    emit UpdatePlayStateSig(state, data, streamLsh);
}

void CPlayBackSearch::LogClipFile(const CHandle<CStream>& camera, const Zelvio::tagClipFileData& clip)
{
    uint32_t groupLSH = uint32_t(-1);
    try {
        groupLSH = camera->GetStreamData().GroupLSH;
    } catch (const Zelvio::CHandleException&) {
    }
    tagOperationLog start = qZelvio::MakeOperationLog(
        tagOperationLog::StartRemotePlayback,
        Translated(QT_TRANSLATE_NOOP("QObject", "Start Remote Playback Record")), groupLSH, clip.StreamLSH);
    start.HappenTime = m_clipStart;
    qZelvio::AddOperationLog(start);
    tagOperationLog stop = qZelvio::MakeOperationLog(
        tagOperationLog::StopRemotePlayback,
        Translated(QT_TRANSLATE_NOOP("QObject", "Stop Remote Playback Record")), groupLSH, clip.StreamLSH);
    stop.IsClip = true;
    stop.ClipFileLSH = clip.LSH;
    qZelvio::AddOperationLog(stop);
}

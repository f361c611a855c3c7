#include "CCheckRemoteFileExistThread.h"

#include "Log/LogService.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/LockedType.h"

#include <QDateTime>
#include <QDebug>
#include <QTime>

namespace {

// How long an idle worker waits before it looks for a task again; a new
// task cuts the wait short.
constexpr unsigned kIdlePollMs = 100;

long LocalMidnight(const QDate& day)
{
    return long(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch());
}

}  // namespace

CCheckRemoteFileExistThread::CCheckRemoteFileExistThread() : m_pSearch(new Zelvio::CPlaybackRemote) {}

CCheckRemoteFileExistThread::~CCheckRemoteFileExistThread()
{
    // Owners call UninitThread first; a forgotten one must not leave the
    // worker running on a destroyed object.
    UninitThread();
}

bool CCheckRemoteFileExistThread::InitThread()
{
    return BeginThread();
}

void CCheckRemoteFileExistThread::UninitThread()
{
    // A search under way ends at the page the device is answering, instead
    // of holding the wait for the rest of the range. Marked first, so that
    // the worker knows such an end for what it is.
    m_bStopping = true;
    if (m_pSearch)
        m_pSearch->StopDateSearches();
    EndThread();
    delete m_pSearch;
    m_pSearch = nullptr;
}

void CCheckRemoteFileExistThread::StartCheck(QDate from, QDate to, Zelvio::CHandle<Zelvio::CStream> camera,
                                             bool force)
{
    if (!m_pSearch)
        return;
    qDebug() << "==ovk== CheckRemoteFileExistThread::StartCheck start";
    const long start = LocalMidnight(from);
    const long end = LocalMidnight(to);
    bool accepted = false;
    {
        ZORP_Guard guard(m_mutex);
        accepted = start < m_lRangeStart || end > m_lRangeEnd || camera != m_hStream || force;
        if (accepted) {
            qDebug() << "==ovk== CheckRemoteFileExistThread::StartCheck Set Check Param : "
                     << from.toString(Qt::ISODate) + " --- " + to.toString(Qt::ISODate);
            m_lRangeStart = start;
            m_lRangeEnd = end;
            m_hStream = camera;
            m_vecDays.clear();
            m_bTaskPending = true;
        }
    }
    if (!accepted) {
        emit SignalCheckFinish();
        return;
    }
    WakePass();
}

void CCheckRemoteFileExistThread::GetExistFileDate(std::vector<QDate>& days)
{
    qDebug() << "==ovk== CheckRemoteFileExistThread::GetExistFileDate start";
    days.clear();
    {
        ZORP_Guard guard(m_mutex);
        if (!m_bTaskPending.load() && !m_bChecking) {
            days.reserve(m_vecDays.size());
            for (long day : m_vecDays) {
                const QDate date = QDateTime::fromSecsSinceEpoch(day).date();
                qDebug() << "==ovk== CheckRemoteFileExistThread::GetExistFileDate ----------------   "
                         << date.toString("yyyy-MM-dd");
                days.push_back(date);
            }
        }
    }
    qDebug() << "==ovk== CheckRemoteFileExistThread::GetExistFileDate end";
}

bool CCheckRemoteFileExistThread::InitInstance()
{
    ZLOG(INF, "[ovk][CheckRemoteFileExistThread]The remote file check thread starts");
    return true;
}

void CCheckRemoteFileExistThread::ExitInstance()
{
    ZLOG(INF, "[ovk][CheckRemoteFileExistThread]The remote file check thread ends");
}

bool CCheckRemoteFileExistThread::Run()
{
    if (!m_bTaskPending.load()) {
        WaitForStop(kIdlePollMs);
        return true;
    }
    long start = 0, end = 0;
    Zelvio::CHandle<Zelvio::CStream> camera;
    {
        // The task is taken and the search marked in one step, so a reader
        // never sees the old days as the new task's.
        ZORP_Guard guard(m_mutex);
        start = m_lRangeStart;
        end = m_lRangeEnd;
        camera = m_hStream;
        m_bTaskPending = false;
        m_bChecking = true;
        qDebug() << "==ovk== CheckRemoteFileExistThread::Run Get Task Param : "
                 << QString::number(start) + " --- " + QString::number(end);
    }
    ThreadGetFileExistDate(start, end, camera);
    bool newTask = false;
    {
        ZORP_Guard guard(m_mutex);
        m_bChecking = false;
        newTask = m_bTaskPending.load();
    }
    // A result for an abandoned task is not announced; the next pass runs
    // the new one. Nor is the end of a search the owner stopped.
    if (newTask)
        qDebug() << "==ovk== CheckRemoteFileExistThread::Run Have New Task";
    else if (!m_bStopping.load())
        emit SignalCheckFinish();
    return true;
}

void CCheckRemoteFileExistThread::ThreadGetFileExistDate(long from, long to, Zelvio::CHandle<Zelvio::CStream> camera)
{
    if (!m_pSearch)
        return;
    qDebug() << "==ovk== CheckRemoteFileExistThread::ThreadGetFileExistDate start"
             << QString::number(from) + " --- " + QString::number(to);
    m_pSearch->SetStream(camera);
    std::vector<long> days;
    m_pSearch->FindFileExistedDates(days, from, to, 255, Zelvio::LockedType::All, std::string());
    {
        ZORP_Guard guard(m_mutex);
        // A newer task cleared the days for its own search; a stopped search
        // found only part of them.
        if (!m_bTaskPending.load() && !m_bStopping.load())
            m_vecDays.swap(days);
    }
    qDebug() << "==ovk== CheckRemoteFileExistThread::ThreadGetFileExistDate end";
}

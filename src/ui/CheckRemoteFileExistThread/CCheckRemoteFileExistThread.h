#pragma once

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CBaseThread.h"
#include "Public/CHandle.h"

#include <zorp/Zorp.h>

#include <QDate>
#include <QObject>

#include <atomic>
#include <vector>

namespace Zelvio {
class CPlaybackRemote;
}

// Finds in the background on which days of a range a camera has recordings
// (on its device and on the NVR that records it), for a calendar. The page
// hands it tasks on the GUI thread; the worker runs one search at a time and
// signals when its result can be fetched. A task that comes while another
// waits replaces it.
class CCheckRemoteFileExistThread : public QObject, public Zelvio::CBaseThread {
    Q_OBJECT
public:
    CCheckRemoteFileExistThread();
    ~CCheckRemoteFileExistThread() override;

    // Starts the worker; the owner calls it right after construction.
    bool InitThread();
    // Stops the worker, waiting for a search under way, which ends at the
    // page the device is answering, and drops the search engine; later
    // tasks are ignored. Twice does no harm.
    void UninitThread();

    // A task for the days from..to of the camera. Within the last accepted
    // range of the same camera (and without force) the last result stands
    // and the signal comes at once, on the calling thread.
    void StartCheck(QDate from, QDate to, Zelvio::CHandle<Zelvio::CStream> camera, bool force);
    // The days found, ascending; empty while a task waits or a search runs.
    void GetExistFileDate(std::vector<QDate>& days);

signals:
    void SignalCheckFinish();

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    // The search itself, on the worker.
    void ThreadGetFileExistDate(long from, long to, Zelvio::CHandle<Zelvio::CStream> camera);

    Zelvio::CPlaybackRemote* m_pSearch = nullptr;
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    // Read by the worker outside the lock at the top of a pass.
    std::atomic<bool> m_bTaskPending{false};
    // Set by UninitThread before it stops the search.
    std::atomic<bool> m_bStopping{false};
    bool m_bChecking = false;
    ZORP_Mutex m_mutex;
    long m_lRangeStart = 0;
    long m_lRangeEnd = 0;
    std::vector<long> m_vecDays;
};

#include "CBaseThread.h"

#include "CError.h"
#include "CErrorImplMgr.h"
#include "CSingleton.h"

#include <chrono>
#include <new>

namespace Zelvio {

CBaseThread::CBaseThread() = default;

CBaseThread::~CBaseThread()
{
    if (m_startSem)
        ZORP_SemDestroy(m_startSem);
    // A worker that ended by itself is still to be joined.
    if (m_ended.load())
        Reap();
}

void CBaseThread::Reap()
{
    if (m_thread != 0 && ZORP_Thread_Wait(m_thread) == 0)
        m_thread = 0;
}

bool CBaseThread::BeginThread()
{
    if (m_thread != 0) {
        if (!m_ended.load())
            return false;
        Reap();  // the last worker ended by itself
        if (m_thread != 0)
            return false;
    }
    m_startSem = ZORP_SemCreate(0);
    if (!m_startSem)
        return false;
    m_ended = false;
    m_initialised = false;
    m_thread = ZORP_Thread_Create(WorkThread, this, 0, 0, 0, nullptr);
    if (m_thread == ZORP_INVALID_THREAD) {
        m_thread = 0;
        ZORP_SemDestroy(m_startSem);
        m_startSem = nullptr;
        return false;
    }
    ZORP_SemWait(m_startSem);
    ZORP_SemDestroy(m_startSem);
    m_startSem = nullptr;
    return m_initialised.load();
}

void CBaseThread::EndThread()
{
    if (m_thread == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopWake.notify_all();
    Reap();
}

bool CBaseThread::WaitForStop(unsigned milliseconds)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    m_stopWake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                        [this] { return m_stop.load() || m_wakeEarly; });
    m_wakeEarly = false;
    return m_stop.load();
}

void CBaseThread::WakePass()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_wakeEarly = true;
    }
    m_stopWake.notify_all();
}

void* CBaseThread::WorkThread(void* object)
{
    static_cast<CBaseThread*>(object)->Work();
    ZORP_Thread_Exit(nullptr);
    return nullptr;
}

void CBaseThread::Work()
{
    m_threadId = ZORP_Thread_GetSelfId();
    bool posted = false;
    auto post = [this, &posted] {
        if (!posted) {
            posted = true;
            ZORP_SemPost(m_startSem);
        }
    };
    try {
        if (InitInstance()) {
            {
                std::lock_guard<std::mutex> lock(m_stopMutex);
                m_stop = false;
            }
            m_initialised = true;
            post();
            while (!m_stop.load()) {
                if (!Run())
                    break;
            }
            ExitInstance();
        } else {
            ExitInstance();
            post();
        }
    } catch (const CError& error) {
        ZORP_OutputDebug(
            "[ov][CBaseThread::WorkThread]The thread quit with a CError exception. Thread id: [%d],  "
            "error code level1: [%d], error code level2: [%d], error message :[%s]",
            int(m_threadId.load()), error.GetLevel1(), error.GetLevel2(), error.GetMessage().c_str());
        post();
        CSingleton<CErrorImplMgr>::Instance()->Send(&error);
    } catch (const std::bad_alloc& failure) {
        ZORP_OutputDebug(
            "[CBaseThread::WorkThread]The thread quit with a bad_alloc exception. Thread id: [%d], error "
            "message [%s]",
            int(m_threadId.load()), failure.what());
        post();
        CError error(6, failure.what(), 1);
        CSingleton<CErrorImplMgr>::Instance()->Send(&error);
    }
    m_threadId = 0;
    m_ended = true;
}

}  // namespace Zelvio

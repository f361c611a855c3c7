#pragma once

#include <zorp/Zorp.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Zelvio {

// Base of the business worker threads: Run() is called again and again on
// the worker until it returns false or EndThread() is called. A CError or an
// out-of-memory failure that ends the worker goes to CErrorImplMgr.
class CBaseThread {
public:
    CBaseThread();
    // Neither stops nor joins a running worker: owners call EndThread() first.
    virtual ~CBaseThread();
    CBaseThread(const CBaseThread&) = delete;
    CBaseThread& operator=(const CBaseThread&) = delete;

    // Starts the worker and returns once it has run InitInstance(): true while
    // it runs, false when a worker runs already or the start failed.
    bool BeginThread();
    // Asks the worker to stop after its current Run() and waits for its end.
    void EndThread();

    // The worker's thread id while it runs, 0 otherwise.
    uint32_t GetThreadId() const { return m_threadId.load(); }
    // True while a worker exists and has not ended.
    bool IsRunning() const { return m_thread != 0 && !m_ended.load(); }

protected:
    virtual bool InitInstance() { return true; }
    virtual void ExitInstance() {}
    virtual bool Run() = 0;

    bool IsStopRequested() const { return m_stop.load(); }
    // A pause between passes that a stop cuts short: true when a stop was
    // asked.
    bool WaitForStop(unsigned milliseconds);
    // Cuts the current or next pause short without asking for a stop: for
    // work that came before the pause was over.
    void WakePass();

private:
    static void* WorkThread(void* object);
    void Work();
    void Reap();

    ZORP_THREAD m_thread = 0;
    std::atomic<uint32_t> m_threadId{0};
    ZORP_SEM m_startSem = nullptr;
    std::atomic<bool> m_stop{false};
    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    bool m_wakeEarly = false;
    // Set by the worker at its very end; the owner joins it to free the thread.
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_initialised{false};
};

}  // namespace Zelvio

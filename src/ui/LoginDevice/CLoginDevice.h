#pragma once

#include <zorp/Zorp.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <vector>

// One background worker that keeps the stored members of one kind logged in:
// each pass logs in every offline member, refreshes the online ones and then
// rests. The logins of a pass run on a small runtime thread pool, so a slow
// device delays only its own job, and the next pass starts once every job of
// this one has reported.
class CLoginDevice {
public:
    enum CDeviceType { DEVICE_DVR = 0, DEVICE_NVR = 1, DEVICE_DECODER = 2 };

    // The pass rhythm and the clock; the defaults are the product's.
    struct Timing {
        unsigned firstWaitMs = 500;  // before the first completion check
        unsigned pollMs = 300;       // between completion checks
        unsigned pauseMs = 60000;    // between passes
        std::function<time_t()> now;  // null: the system clock
    };
    // Applies to workers started afterwards.
    static void SetTiming(const Timing& timing);
    static Timing GetTiming();

    CLoginDevice();
    ~CLoginDevice();
    CLoginDevice(const CLoginDevice&) = delete;
    CLoginDevice& operator=(const CLoginDevice&) = delete;

    // Starts the worker thread for the kind; false (and logged) when the
    // thread cannot start.
    bool LoginAll(CDeviceType kind);
    // Ends the worker and waits for it. Jobs that have not started never
    // run; a running one skips its remaining steps, so the stop waits at
    // most for the device calls in progress. Nothing of this worker runs
    // once it returns.
    void StopLoginAll();
    // The first half of a stop: tells the worker and returns at once, so
    // several workers can end side by side.
    void RequestStop();

    int GetDeviceNum() const;
    bool IsEmpty(int index) const;
    // The login step of the member at that position.
    void Login(int index);

    bool IsStarted() const { return m_bStarted; }
    static const char* ThreadType(CDeviceType kind);

private:
    struct LoginJob {
        int bit;    // -1: a job without a completion flag
        int index;  // position in the manager's list
        CLoginDevice* owner;
    };

    static void* DevicesLoginProc(void* worker);
    static void* DeviceLoginPoolProc(void* job);

    void RunPasses(ZORP_THREADPOOL pool);
    void SetDone(int bit);
    bool AllDone();
    // True when a stop was posted during the wait.
    bool WaitStop(unsigned milliseconds);
    void LoginDeviceAt(int index);
    void LoginNVRAt(int index);
    int CurrentMinute() const;

    CDeviceType m_kind = DEVICE_DVR;
    ZORP_THREAD m_thread = ZORP_INVALID_THREAD;
    ZORP_SEM m_stopSem = nullptr;
    std::vector<bool> m_done;  // guarded by m_mutex
    ZORP_Mutex m_mutex;
    bool m_bStarted = false;
    std::atomic<bool> m_bStopping{false};
    Timing m_timing;
};

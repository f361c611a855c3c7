/*
 * Logs stored members in by repeated passes on a background thread. LoginAll starts that thread,
 * which creates a pool and loops in RunPasses: queue a job for each member present, wait until the
 * jobs have set their flags in m_done, rest, and begin again. The stop semaphore doubles as the
 * timer, since a wait on it times out in normal running and succeeds on a stop, while m_bStopping
 * shows the same stop to the pool jobs. StopLoginAll joins the thread before it resets the state,
 * so the same object can be started again.
 */
#include "CLoginDevice.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <memory>
#include <mutex>
#include <new>

namespace {

// Both accessors copy under this lock, so a worker never takes over a half-written Timing.
std::mutex g_timingMutex;
CLoginDevice::Timing& SharedTiming()
{
    static CLoginDevice::Timing timing;
    return timing;
}

}  // namespace

void CLoginDevice::SetTiming(const Timing& timing)
{
    std::lock_guard<std::mutex> lock(g_timingMutex);
    SharedTiming() = timing;
}

CLoginDevice::Timing CLoginDevice::GetTiming()
{
    std::lock_guard<std::mutex> lock(g_timingMutex);
    return SharedTiming();
}

CLoginDevice::CLoginDevice() : m_stopSem(ZORP_SemCreate(0)) {}

CLoginDevice::~CLoginDevice()
{
    // The thread waits on m_stopSem and uses this object, so it has to be joined before the
    // semaphore is destroyed.
    StopLoginAll();
    ZORP_SemDestroy(m_stopSem);
}

const char* CLoginDevice::ThreadType(CDeviceType kind)
{
    switch (kind) {
    case DEVICE_DVR:
        return "DVR";
    case DEVICE_NVR:
        return "NVR";
    case DEVICE_DECODER:
        return "Decoder";
    }
    return "";
}

bool CLoginDevice::LoginAll(CDeviceType kind)
{
    if (m_bStarted)
        return true;
    // Kind, timing and stop flag are written before the thread exists, so it can read the first
    // two without a lock.
    m_kind = kind;
    m_timing = GetTiming();
    m_bStopping = false;
    // A worker without its semaphore could not be told to stop, so a failed semaphore counts as a
    // failed start.
    m_thread = m_stopSem ? ZORP_Thread_Create(DevicesLoginProc, this, 262144, 0, 0, nullptr) : ZORP_INVALID_THREAD;
    if (m_thread == ZORP_INVALID_THREAD) {
        ZLOG(DBG, "[ovb][CLoginDevice::LoginAll]Start login(%s) thread fail!", ThreadType(kind));
        return false;
    }
    m_bStarted = true;
    ZLOG(DBG, "[ovb][CLoginDevice::LoginAll]Start login(%s) thread success!", ThreadType(kind));
    return true;
}

void CLoginDevice::RequestStop()
{
    // exchange returns the old value, so one run posts only once, although StopLoginAll calls this
    // again after an earlier RequestStop.
    if (m_bStarted && !m_bStopping.exchange(true))
        ZORP_SemPost(m_stopSem);
}

void CLoginDevice::StopLoginAll()
{
    if (!m_bStarted)
        return;
    RequestStop();
    ZORP_Thread_Wait(m_thread);
    m_thread = ZORP_INVALID_THREAD;
    ZLOG(DBG, "[ovb][CLoginDevice::LoginAll]Stop login(%s) thread success!", ThreadType(m_kind));
    {
        ZORP_Guard lock(m_mutex);
        m_done.clear();
    }
    // A post the worker never took must not end the next start at once.
    while (ZORP_SemTimedWait(m_stopSem, 0) == 0) {
    }
    m_bStarted = false;
}

int CLoginDevice::GetDeviceNum() const
{
    switch (m_kind) {
    case DEVICE_DVR: {
        std::vector<Zelvio::CHandle<Zelvio::CDevice>> devices;
        Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->GetAllDevices(devices);
        return int(devices.size());
    }
    case DEVICE_NVR: {
        std::vector<Zelvio::CHandle<Zelvio::CNVR>> nvrs;
        Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->GetAllNVRs(nvrs);
        return int(nvrs.size());
    }
    case DEVICE_DECODER:
        break;
    }
    return 0;
}

bool CLoginDevice::IsEmpty(int index) const
{
    // A negative index would become a huge unsigned position in the calls below.
    if (index < 0)
        return true;
    switch (m_kind) {
    case DEVICE_DVR:
        return Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->GetDevice(unsigned(index)).Empty();
    case DEVICE_NVR:
        return Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->GetNVR(unsigned(index)).Empty();
    case DEVICE_DECODER:
        break;
    }
    return true;
}

void CLoginDevice::Login(int index)
{
    try {
        if (m_kind == DEVICE_DVR)
            LoginDeviceAt(index);
        else if (m_kind == DEVICE_NVR)
            LoginNVRAt(index);
        // Decoders are not part of the resource model: nothing to log in.
    } catch (const Zelvio::CHandleException&) {
        // The member was deleted meanwhile.
    }
}

void CLoginDevice::LoginDeviceAt(int index)
{
    if (index < 0)
        return;
    Zelvio::CHandle<Zelvio::CDevice> device =
        Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->GetDevice(unsigned(index));
    if (device.Empty())
        return;
    // Each step may wait on the device; a stop skips the rest.
    if (device->m_bOnline) {
        device->RefreshDevice();
        // A channel that failed to open at log-in is tried again.
        Zelvio::CHandle<Zelvio::CDeviceGuard> guard =
            Zelvio::CSingleton<Zelvio::CAlarmMgr>::Instance()->FindGuard(device);
        if (!guard.Empty())
            guard->OnGuard();
    } else {
        device->Login();
        if (m_bStopping)
            return;
        device->IsNeedUpdate();
    }
    // About once an hour every device is asked for new firmware.
    if (!m_bStopping && CurrentMinute() == 0)
        device->IsNeedUpdate();
}

void CLoginDevice::LoginNVRAt(int index)
{
    if (index < 0)
        return;
    Zelvio::CHandle<Zelvio::CNVR> nvr = Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->GetNVR(unsigned(index));
    if (nvr.Empty())
        return;
    // A negative user ID is taken as not logged in; otherwise only the guard is set again.
    if (nvr->GetUserID() < 0) {
        nvr->Login();
    } else {
        Zelvio::CHandle<Zelvio::CNVRGuard> guard = Zelvio::CSingleton<Zelvio::CAlarmMgr>::Instance()->FindGuard(nvr);
        if (!guard.Empty())
            guard->OnGuard();
    }
}

int CLoginDevice::CurrentMinute() const
{
    time_t now = m_timing.now ? m_timing.now() : time(nullptr);
    struct tm local {};
    // localtime_r fills a local struct, so pool threads can convert the time side by side. The -1
    // of a failed conversion matches no minute, and the hourly check is then skipped.
    if (!localtime_r(&now, &local))
        return -1;
    return local.tm_min;
}

void* CLoginDevice::DevicesLoginProc(void* worker)
{
    auto* self = static_cast<CLoginDevice*>(worker);
    // Up to three devices are worked on at once, but NVRs one after another. 0 is left only for a
    // kind outside the enum.
    unsigned maxThreads = 0;
    switch (self->m_kind) {
    case DEVICE_DVR:
        maxThreads = 3;
        break;
    case DEVICE_NVR:
    case DEVICE_DECODER:
        maxThreads = 1;
        break;
    }
    if (maxThreads == 0)
        return nullptr;
    ZORP_THREADPOOL pool = ZORP_ThreadPool_CreateEx(1, maxThreads, 524288);
    if (!pool)
        return nullptr;
    self->RunPasses(pool);
    return nullptr;
}

void CLoginDevice::RunPasses(ZORP_THREADPOOL pool)
{
    // The jobs of the current pass. They stay here rather than with the job
    // function, since the pool drops the jobs it has not started at a stop.
    std::vector<std::unique_ptr<LoginJob>> jobs;
    for (;;) {
        {
            ZORP_Guard lock(m_mutex);
            m_done.clear();
        }
        jobs.clear();  // every job of the last pass has reported
        // Counted anew in each pass, so members added since the last one are included.
        const int count = GetDeviceNum();
        for (int index = 0; index < count && !m_bStopping; ++index) {
            if (IsEmpty(index))
                continue;
            // Bits number the queued jobs, index numbers the manager's positions: with positions 0
            // to 2 and position 1 empty, members 0 and 2 get bits 0 and 1.
            int bit;
            {
                // The flag has to exist before the job is queued. A job that ended sooner would
                // find no entry in SetDone, and its later false flag would hold up the pass for
                // good.
                ZORP_Guard lock(m_mutex);
                bit = int(m_done.size());
                m_done.push_back(false);
            }
            // Each job is an allocation of its own, so the pointer given to the pool stays valid
            // while the vector grows.
            jobs.push_back(std::make_unique<LoginJob>(LoginJob{bit, index, this}));
            // A job the pool refuses would keep the pass waiting for ever.
            if (ZORP_ThreadPool_WorkEx(pool, DeviceLoginPoolProc, jobs.back().get(), 1) != 0) {
                jobs.pop_back();
                SetDone(bit);
            }
        }
        // With the default timing the first check comes after 500 + 300 = 800 ms and then every
        // 300 ms. A pass without jobs, as for decoders, ends at its first check, because AllDone
        // is true for an empty list.
        if (WaitStop(m_timing.firstWaitMs))
            break;
        bool stopped = false;
        for (;;) {
            if (WaitStop(m_timing.pollMs)) {
                stopped = true;
                break;
            }
            if (AllDone())
                break;
        }
        // WaitStop uses up the single post, so a stop seen in the inner loop is carried out in
        // stopped; waiting again would sleep through the whole pause.
        if (stopped || WaitStop(m_timing.pauseMs))
            break;
    }
    // Waits for the running jobs and drops the queued ones; only then may
    // the jobs go.
    ZORP_ThreadPool_Destroy(pool);
}

void* CLoginDevice::DeviceLoginPoolProc(void* param)
{
    const LoginJob job = *static_cast<const LoginJob*>(param);
    if (job.bit == -1)
        return nullptr;
    if (!job.owner->m_bStopping) {
        // The pool thread is a worker's top: errors end the step, not the
        // program, and go where every business error goes.
        try {
            job.owner->Login(job.index);
        } catch (const Zelvio::CError& error) {
            ZLOG(ERR, "[ovb][CLoginDevice::DeviceLoginPoolProc]Login(%s) of member %d failed: %s",
                 ThreadType(job.owner->m_kind), job.index, error.GetMessage().c_str());
            Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->Send(&error);
        } catch (const std::bad_alloc& failure) {
            Zelvio::CError error(6, failure.what(), 1);
            Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->Send(&error);
        }
    }
    // Reported also when the login was skipped or failed, since the pass waits for this flag.
    job.owner->SetDone(job.bit);
    return nullptr;
}

void CLoginDevice::SetDone(int bit)
{
    ZORP_Guard lock(m_mutex);
    if (bit >= 0 && size_t(bit) < m_done.size())
        m_done[size_t(bit)] = true;
}

bool CLoginDevice::AllDone()
{
    ZORP_Guard lock(m_mutex);
    for (bool done : m_done) {
        if (!done)
            return false;
    }
    return true;
}

bool CLoginDevice::WaitStop(unsigned milliseconds)
{
    // Zero means a post was taken; a timeout or any other result counts as no stop.
    return ZORP_SemTimedWait(m_stopSem, milliseconds) == 0;
}

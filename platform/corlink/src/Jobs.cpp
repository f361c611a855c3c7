/*
 * Plays long device jobs as scripted steps that move on only when the caller asks for the state.
 * StartJob checks the session's device and picks the script, then opens an entry in the handle
 * table; JobStep moves that entry on, JobProgress reads it where it stands, and JobClose removes
 * it. The table and the world each have a mutex, and this code does not nest them: the world's
 * lock is released before a job is opened, and a job's finish function runs after the table's lock
 * is gone. The exported calls at the end tie these helpers to upgrades and test mails.
 */
#include "Jobs.h"

#include "ConfigCatalog.h"
#include "SdkState.h"
#include "SimDevice.h"
#include "Sessions.h"
#include "World.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

using namespace CorlinkSim;

namespace CorlinkSim {

Jobs& Jobs::Instance()
{
    static Jobs jobs;
    return jobs;
}

std::vector<CorlinkSim_JobStep> Jobs::DefaultScript(const std::string& kind)
{
    // Both upgrade kinds answer state 2 while progress climbs, then state 1. The first query gives
    // 2 with 20, the fifth 2 with 100, and the sixth 1 with 100, so full progress alone does not
    // mean done.
    if (kind == CORLINK_SIM_JOB_UPGRADE || kind == CORLINK_SIM_JOB_ADAPTER_UPGRADE)
        return { { 2, 20 }, { 2, 40 }, { 2, 60 }, { 2, 80 }, { 2, 100 }, { 1, 100 } };
    if (kind == CORLINK_SIM_JOB_FORMAT)
        return { { 0, 25 }, { 0, 50 }, { 0, 75 }, { 1, 100 } };
    // A backup carries its advance in the state itself and leaves progress at 0, which is why its
    // done state is 100 and not 1.
    if (kind == CORLINK_SIM_JOB_BACKUP)
        return { { 20, 0 }, { 40, 0 }, { 60, 0 }, { 80, 0 }, { 100, 0 } };
    if (kind == CORLINK_SIM_JOB_UPLOAD)
        return { { 2, 30 }, { 2, 60 }, { 2, 90 }, { 1, 100 } };
    if (kind == CORLINK_SIM_JOB_EMAIL_TEST)
        return { { 0, 0 }, { 0, 50 }, { 100, 100 } };
    if (kind == CORLINK_SIM_JOB_QUICK_RAID)
        return { { 0, 0 }, { 25, 25 }, { 50, 50 }, { 75, 75 }, { 100, 100 } };
    // A kind without a branch above is done at its first query.
    return { { 1, 100 } };
}

int32_t Jobs::DoneState(const std::string& kind)
{
    return kind == CORLINK_SIM_JOB_QUICK_RAID || kind == CORLINK_SIM_JOB_BACKUP ? 100 : 1;
}

int32_t Jobs::Open(const std::string& kind, std::vector<CorlinkSim_JobStep> script, Finished finished)
{
    // An empty script is replaced here, so an open job has at least one step and Advance and
    // Current can index the script without a check.
    if (script.empty())
        script = DefaultScript(kind);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Handles count up from 0, so 0 is a valid handle and failure must be tested as a negative
    // value. A closed handle's number is not given out again before Reset.
    const int32_t handle = m_nextHandle++;
    m_jobs[handle] = Job { kind, std::move(script), 0, false, std::move(finished) };
    return handle;
}

bool Jobs::Advance(int32_t handle, const std::string& kind, CorlinkSim_JobStep* step, Finished* finished)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_jobs.find(handle);
    // A handle of another kind is answered like one that is not open, and its script does not
    // move.
    if (found == m_jobs.end() || found->second.kind != kind)
        return false;
    Job& job = found->second;
    // The first query answers step 0 without moving, which is what started is for. A script of
    // three steps answers 0, 1, 2 and then 2 again for as long as the job stays open.
    if (job.started && job.at + 1 < job.script.size())
        ++job.at;
    job.started = true;
    *step = job.script[job.at];
    // The finish function is moved out and cleared under the lock, so later queries that answer
    // the done state again get nothing and it runs at most once. A silent step keeps it back,
    // since the caller has not yet been told that the job is done. The caller runs it after this
    // lock is released.
    if (finished && step->state == DoneState(kind) && !step->silent)
        *finished = std::move(job.finished), job.finished = nullptr;
    return true;
}

bool Jobs::Current(int32_t handle, const std::string& kind, CorlinkSim_JobStep* step) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_jobs.find(handle);
    if (found == m_jobs.end() || found->second.kind != kind)
        return false;
    *step = found->second.script[found->second.at];
    return true;
}

bool Jobs::Close(int32_t handle, const std::string& kind)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_jobs.find(handle);
    if (found == m_jobs.end() || found->second.kind != kind)
        return false;
    // A finish function that was not yet handed out goes with the entry, so closing a job early
    // means its effect on the device does not happen.
    m_jobs.erase(found);
    return true;
}

std::string Jobs::KindOf(int32_t handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_jobs.find(handle);
    return found == m_jobs.end() ? std::string() : found->second.kind;
}

size_t Jobs::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size();
}

void Jobs::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.clear();
    // Numbering starts over, so a handle kept from before a Reset can name a new job afterwards.
    m_nextHandle = 0;
}

int32_t StartJob(const char* call, Session& session, const char* kind, const std::function<uint32_t(SimDevice&)>& atStart,
    std::function<void(SimDevice&)> finished)
{
    std::vector<CorlinkSim_JobStep> script;
    {
        std::lock_guard<std::mutex> lock(World::Instance().Mutex());
        SimDevice& device = *session.device;
        uint32_t refusal = device.CallError(call);
        // The first refusal wins: the error set for the call, then the user's rights, then
        // atStart. A change that atStart makes to the device therefore happens only once the other
        // two have passed.
        if (!refusal)
            refusal = device.RightsError(0);
        if (!refusal && atStart)
            refusal = atStart(device);
        if (refusal) {
            Fail(refusal);
            return -1;
        }
        auto own = device.jobScripts.find(kind);
        // Without a script of the device's own the vector stays empty, and Open then fills in the
        // default for the kind.
        if (own != device.jobScripts.end())
            script = own->second;
    }
    Jobs::Finished done;
    if (finished) {
        // The job holds the device weakly, so an open handle does not keep a removed device alive;
        // if it is gone by then, nothing runs. The function takes the world's lock itself, so it
        // must be called without that lock, as std::mutex cannot be locked twice by one thread.
        done = [device = std::weak_ptr<SimDevice>(session.device), finished = std::move(finished)]() {
            std::lock_guard<std::mutex> lock(World::Instance().Mutex());
            if (DevicePtr alive = device.lock())
                finished(*alive);
        };
    }
    const int32_t handle = Jobs::Instance().Open(kind, std::move(script), std::move(done));
    Succeed();
    return handle;
}

bool JobStep(const char* call, int32_t handle, const char* kind, CorlinkSim_JobStep* step)
{
    CountCall(call);
    Jobs::Finished finished;
    if (!Jobs::Instance().Advance(handle, kind, step, &finished)) {
        Fail(12);
        return false;
    }
    // The silent step is already used up, because Advance ran first. The next query moves past it,
    // unless it is the last step, which then fails with 10 each time.
    if (step->silent) {
        Fail(10);
        return false;
    }
    // Runs before the call returns, so a caller that reads the done state finds the device already
    // changed.
    if (finished)
        finished();
    Succeed();
    return true;
}

int32_t JobState(const char* call, int32_t handle, const char* kind)
{
    CorlinkSim_JobStep step {};
    return JobStep(call, handle, kind, &step) ? step.state : -1;
}

int JobStateInto(const char* call, int32_t handle, const char* kind, uint32_t* value)
{
    // Null is refused before the job moves, so the failed query costs no step. JobState is not
    // reached on this path, so the call is counted here.
    if (!value) {
        CountCall(call);
        return Fail(17);
    }
    const int32_t reached = JobState(call, handle, kind);
    if (reached < 0)
        return 0;
    *value = uint32_t(reached);
    return 1;
}

// Uses Current instead of Advance, so progress can be read repeatedly without moving the job; a
// caller that asks only for progress stays at the first step.
int32_t JobProgress(const char* call, int32_t handle, const char* kind)
{
    CountCall(call);
    CorlinkSim_JobStep step {};
    if (!Jobs::Instance().Current(handle, kind, &step)) {
        Fail(12);
        return -1;
    }
    if (step.silent) {
        Fail(10);
        return -1;
    }
    Succeed();
    return step.progress;
}

int JobClose(const char* call, int32_t handle, const char* kind)
{
    CountCall(call);
    if (!Jobs::Instance().Close(handle, kind))
        return Fail(12);
    Succeed();
    return 1;
}

int32_t StartFileJob(const char* call, int32_t userId, const char* path, const char* kind,
    const std::function<uint32_t(SimDevice&)>& atStart, std::function<void(SimDevice&)> finished)
{
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    if (!path || !*path) {
        Fail(17);
        return -1;
    }
    std::error_code error;
    // The error_code form reports a missing path as false instead of throwing. A directory fails
    // the first test, and a file that cannot be opened fails the second.
    if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary)) {
        Fail(35);
        return -1;
    }
    return StartJob(call, *session, kind, atStart, std::move(finished));
}

}  // namespace CorlinkSim

namespace {

// The upgrade calls serve both firmware kinds.
const char* UpgradeKind(int32_t handle)
{
    // An unknown handle, or one of another kind, comes out as the plain upgrade kind; the lookup
    // that follows then finds no match and fails with 12.
    return Jobs::Instance().KindOf(handle) == CORLINK_SIM_JOB_ADAPTER_UPGRADE ? CORLINK_SIM_JOB_ADAPTER_UPGRADE
                                                                               : CORLINK_SIM_JOB_UPGRADE;
}

}  // namespace

int32_t CORLINK_Upgrade(int32_t userId, const char* path)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    return StartFileJob(__func__, userId, path, CORLINK_SIM_JOB_UPGRADE);
}

int32_t CORLINK_AdapterUpgrade(int32_t userId, const char* path)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    // Only a device with a RAID adapter takes its firmware.
    return StartFileJob(__func__, userId, path, CORLINK_SIM_JOB_ADAPTER_UPGRADE,
        [](SimDevice& device) { return device.raid.present ? 0u : 23u; });
}

int CORLINK_GetUpgradeState(int32_t handle)
{
    return JobState(__func__, handle, UpgradeKind(handle));
}

int CORLINK_GetUpgradeProgress(int32_t handle)
{
    return JobProgress(__func__, handle, UpgradeKind(handle));
}

int CORLINK_CloseUpgradeHandle(int32_t handle)
{
    return JobClose(__func__, handle, UpgradeKind(handle));
}

int32_t CORLINK_StartEmailTest(int32_t userId)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, 0);
    SessionPtr session = Use(userId);
    if (!session)
        return -1;
    // The mail goes out with what the device holds at this moment.
    return StartJob(__func__, *session, CORLINK_SIM_JOB_EMAIL_TEST, [](SimDevice& device) {
        device.testedEmail = CurrentBlock(*FindByGetCommand(CORLINK_GET_EMAILCFG_V30), device, -1);
        return 0u;
    });
}

int CORLINK_GetEmailTestProgress(int32_t handle, uint32_t* state)
{
    return JobStateInto(__func__, handle, CORLINK_SIM_JOB_EMAIL_TEST, state);
}

int CORLINK_StopEmailTest(int32_t handle)
{
    return JobClose(__func__, handle, CORLINK_SIM_JOB_EMAIL_TEST);
}

// Hands out the block stored when the last test mail started, so configuration changes made since
// then do not show. The size must equal the stored length exactly, and a device with no stored
// block answers false.
bool CorlinkSim_TestedEmailRecord(const std::string& id, void* record, uint32_t size)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device || device->testedEmail.empty() || !record || size != device->testedEmail.size())
        return false;
    memcpy(record, device->testedEmail.data(), size);
    return true;
}

// An empty list removes the device's own script, which brings the default back. StartJob copies
// the script as it opens a job, so jobs already open keep their old steps.
bool CorlinkSim_SetJobScript(const std::string& id, const std::string& kind, const std::vector<CorlinkSim_JobStep>& steps)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device)
        return false;
    if (steps.empty())
        device->jobScripts.erase(kind);
    else
        device->jobScripts[kind] = steps;
    return true;
}

int CorlinkSim_OpenJobCount()
{
    return int(Jobs::Instance().Count());
}

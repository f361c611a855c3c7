// The device's long jobs (upgrades, formats, backups, uploads, test mails,
// quick RAID configurations): each handle runs a script of (state,
// progress) steps, one step a state query, until its caller closes it.
#pragma once

#include <corlink/CorlinkSim.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace CorlinkSim {

struct Session;
struct SimDevice;

class Jobs {
public:
    static Jobs& Instance();

    // The script a job of the kind runs when the device has none of its own.
    static std::vector<CorlinkSim_JobStep> DefaultScript(const std::string& kind);

    // The state that tells a job of the kind is done: 1, a quick RAID's and
    // a backup's 100.
    static int32_t DoneState(const std::string& kind);

    // What a job does to its device once a query first answers its done state.
    using Finished = std::function<void()>;

    int32_t Open(const std::string& kind, std::vector<CorlinkSim_JobStep> script, Finished finished = nullptr);
    // The job's next step (the last one stays); false for a handle not open.
    // The step that first answers the done state hands out the job's Finished.
    bool Advance(int32_t handle, const std::string& kind, CorlinkSim_JobStep* step, Finished* finished = nullptr);
    // The step the last state query reached, the first before any.
    bool Current(int32_t handle, const std::string& kind, CorlinkSim_JobStep* step) const;
    // Handles are shared by the kinds; each call names the kind it serves.
    bool Close(int32_t handle, const std::string& kind);
    // The kind of an open handle, empty for none.
    std::string KindOf(int32_t handle) const;
    size_t Count() const;
    void Reset();

private:
    Jobs() = default;

    struct Job {
        std::string kind;
        std::vector<CorlinkSim_JobStep> script;
        size_t at = 0;  // the step the last state query answered
        bool started = false;
        Finished finished;
    };

    mutable std::mutex m_mutex;
    std::map<int32_t, Job> m_jobs;
    int32_t m_nextHandle = 0;
};

// Opens a job of the kind on the session's device, with the device's script
// for the kind or the kind's own, unless the call or the user's rights are
// refused (-1); atStart sees the device as the job starts and may refuse it
// with an error of its own (0: go on); finished runs (under the world's
// lock) once the job is done.
int32_t StartJob(const char* call, Session& session, const char* kind,
                 const std::function<uint32_t(SimDevice&)>& atStart = {},
                 std::function<void(SimDevice&)> finished = nullptr);

// The state, progress and close calls every job kind answers the same way:
// an unknown handle fails with 12, a silent step with 10; each counts under
// the caller's own name.
// The job's next step; false (the last error set) when it did not answer.
bool JobStep(const char* call, int32_t handle, const char* kind, CorlinkSim_JobStep* step);
// JobStep's state, -1 when it did not answer.
int32_t JobState(const char* call, int32_t handle, const char* kind);
// Starts a job of the kind that sends a local file (path readable, else 35)
// on the login's device, with the device's script for the kind or the
// kind's own: -1 on failure. Refusals: CorlinkSim_FailCall with the call's
// name, the device's rights error or atStart's. finished runs on the device under
// the world's lock once the job is done.
int32_t StartFileJob(const char* call, int32_t userId, const char* path, const char* kind,
    const std::function<uint32_t(SimDevice&)>& atStart = {}, std::function<void(SimDevice&)> finished = nullptr);
// JobState into the caller's value: 1, or 0 with the value untouched.
int JobStateInto(const char* call, int32_t handle, const char* kind, uint32_t* value);
int32_t JobProgress(const char* call, int32_t handle, const char* kind);
int JobClose(const char* call, int32_t handle, const char* kind);

}  // namespace CorlinkSim

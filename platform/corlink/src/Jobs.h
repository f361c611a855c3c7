// The device's long jobs (a firmware upgrade now; formats and backups
// later): each handle runs a script of (state, progress) steps, one step a
// state query, until its caller closes it.
#pragma once

#include <corlink/CorlinkSim.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace CorlinkSim {

class Jobs {
public:
    static Jobs& Instance();

    // The script a job of the kind runs when the device has none of its own.
    static std::vector<CorlinkSim_JobStep> DefaultScript(const std::string& kind);

    // A job may name what it works on: a device and one of its parts (a
    // disk), for what its end changes there.
    int32_t Open(const std::string& kind, std::vector<CorlinkSim_JobStep> script, const std::string& device = {},
                 int32_t subject = -1);
    // The job's next step (the last one stays); false for a handle not open.
    bool Advance(int32_t handle, const std::string& kind, CorlinkSim_JobStep* step);
    // The step the last state query reached, the first before any.
    bool Current(int32_t handle, const std::string& kind, CorlinkSim_JobStep* step) const;
    // Handles are shared by the kinds; each call names the kind it serves.
    bool Close(int32_t handle, const std::string& kind);
    bool Subject(int32_t handle, const std::string& kind, std::string* device, int32_t* subject) const;
    size_t Count() const;
    void Reset();

private:
    Jobs() = default;

    struct Job {
        std::string kind;
        std::vector<CorlinkSim_JobStep> script;
        size_t at = 0;  // the step the last state query answered
        bool started = false;
        std::string device;
        int32_t subject = -1;
    };

    mutable std::mutex m_mutex;
    std::map<int32_t, Job> m_jobs;
    int32_t m_nextHandle = 0;
};

// The state, progress and close calls every job kind answers the same way:
// an unknown handle fails with 12, a silent step with 10; each counts under
// the caller's own name.
int32_t JobState(const char* call, int32_t handle, const char* kind);
int32_t JobProgress(const char* call, int32_t handle, const char* kind);
int JobClose(const char* call, int32_t handle, const char* kind);

}  // namespace CorlinkSim

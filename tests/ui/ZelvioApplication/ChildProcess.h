#pragma once

// This test program run again in a child process on one filter, so that what
// the client's exit does at the very end of the process can be seen: its exit
// status, a crash after the last test ended, and what the sanitizers report
// on stderr then.
#include "TestSupport.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace ZelvioTest {

// Set in the child's environment: the test runs its session there.
inline const char* const kChildMark = "ZELVIO_CLIENT_CHILD";

inline bool IsChild() { return getenv(kChildMark) != nullptr; }

// What a child process wrote to stdout and stderr until it ended, and how.
struct ChildRun {
    std::string output;
    int status = -1;
    bool timedOut = false;

    bool ExitedWith(int code) const { return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == code; }
    // "exit status 0", "signal 11"...: for messages.
    std::string How() const
    {
        if (timedOut)
            return "killed after its time limit";
        if (WIFEXITED(status))
            return "exit status " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status))
            return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
        return "status " + std::to_string(status);
    }
};

// A file of the leaks the libraries below the client keep to the end of the
// process, for the child's leak checker; written into dir.
inline std::string WriteChildLeakSuppressions(const TempDir& dir)
{
    // The session bus library keeps a buffer of its own to the end.
    const std::string path = dir.File("lsan.supp");
    WriteFile(path, "leak:libdbus-1.so\n");
    return path;
}

// This program run again on the filter, marked as the child, with the leak
// suppressions and the environment given on top of this process's own.
inline ChildRun RunChild(const std::string& filter, std::chrono::seconds limit, const std::string& leakSuppressions,
                         const std::map<std::string, std::string>& environment = {})
{
    ChildRun run;
    std::map<std::string, std::string> variables = environment;
    variables[kChildMark] = "1";
    variables["LSAN_OPTIONS"] = "suppressions=" + leakSuppressions;
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = strchr(*entry, '=');
        if (!equals || !variables.count(std::string(*entry, size_t(equals - *entry))))
            entries.emplace_back(*entry);
    }
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(length > 0 ? size_t(length) : 0);
    std::string filterArgument = "--gtest_filter=" + filter;
    char* argv[] = {self.data(), filterArgument.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return run;
    }
    // The pipe ends when the child and all it started have gone.
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    char buffer[8192];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, int(std::min<long long>(left.count(), 1000))) <= 0)
            continue;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.output.append(buffer, size_t(got));
    }
    close(fds[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

// The sanitizers' reports that a child's output must not hold.
inline const char* const kSanitizerReports[] = {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                                "UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer"};

}  // namespace ZelvioTest

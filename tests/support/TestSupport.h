#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace ZelvioTest {

// Stops a child process as kill -9 does and reaps it; pid is -1 after.
inline void KillChild(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// A fresh folder under the system's temporary folder (or under base),
// removed with its tree.
class TempDir {
public:
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        std::string pattern = (base / "zelvio-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as text with a trailing "/".
    std::string Dir() const { return m_path.string() + "/"; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// The local storage library takes the record folder once per process, from
// the settings at the first recorder: every test of a program that makes a
// recorder gives this one, whichever test runs first.
inline const TempDir& RecordFolder()
{
    static TempDir folder;
    return folder;
}

// The local time of a calendar day and time of day, daylight saving as the
// zone has it then.
inline time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return mktime(&local);
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Polls a condition until it holds or the time-out passes; never a bare sleep.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A POSIX time-zone rule (no zone files needed) for as long as it lives; the
// zone the process had comes back after.
class TimeZoneRule {
public:
    explicit TimeZoneRule(const char* rule)
    {
        if (const char* old = std::getenv("TZ")) {
            m_hadOld = true;
            m_old = old;
        }
        setenv("TZ", rule, 1);
        tzset();
    }
    ~TimeZoneRule()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneRule(const TimeZoneRule&) = delete;
    TimeZoneRule& operator=(const TimeZoneRule&) = delete;

    // TZ changed without tzset, as a program's zone changes under it.
    static void Set(const char* rule) { setenv("TZ", rule, 1); }

private:
    bool m_hadOld = false;
    std::string m_old;
};

}  // namespace ZelvioTest

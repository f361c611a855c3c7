#pragma once

// A FIFO that nobody writes to, for code that must never wait on one. While
// a call runs, a rescuer opens the FIFO's writing end once the call has
// taken longer than the time-out, so that a reader held by it returns and
// the test fails instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ZelvioTest {

// Runs call; true when it returned by itself within the time-out. After
// that, the writing end of the FIFO at path is opened again and again (a
// name that is no FIFO is left alone), so that a reader held by it returns.
inline bool ReturnsAlone(const std::string& path, const std::function<void()>& call,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool rescued = false;
    std::thread rescuer([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (changed.wait_for(lock, timeout, [&] { return done; }))
            return;
        rescued = true;
        // Each open the call makes gets its end of file, until it returns.
        while (!done) {
            const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0)
                close(fd);
            changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; });
        }
    });
    call();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    changed.notify_all();
    rescuer.join();
    return !rescued;
}

class StuckFifo {
public:
    explicit StuckFifo(std::string path) : m_path(std::move(path)) { m_made = mkfifo(m_path.c_str(), 0600) == 0; }
    ~StuckFifo() { unlink(m_path.c_str()); }
    StuckFifo(const StuckFifo&) = delete;
    StuckFifo& operator=(const StuckFifo&) = delete;

    bool Made() const { return m_made; }
    const std::string& Path() const { return m_path; }

    // Runs call; true when it returned by itself within the time-out.
    bool ReturnsAlone(const std::function<void()>& call, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return ZelvioTest::ReturnsAlone(m_path, call, timeout);
    }

private:
    std::string m_path;
    bool m_made = false;
};

}  // namespace ZelvioTest

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace ZelvioTest {

// Ends the whole program when the steps in its lifetime have not come back
// in time: a hang on the GUI thread cannot be failed from inside it.
class HangGuard {
public:
    HangGuard(const char* what, std::chrono::seconds limit)
        : m_thread([this, what, limit]() {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this]() { return m_returned; })) {
                  std::fprintf(stderr, "FAILED: %s did not return within %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_returned = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_returned = false;
    std::thread m_thread;
};

}  // namespace ZelvioTest

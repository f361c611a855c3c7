// A thread of its own for one SDK handle: callbacks of the handle run on it,
// one after another, and Stop returns only when none can run any more.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace CorlinkSim {

class DeliveryThread {
public:
    DeliveryThread();
    ~DeliveryThread();
    DeliveryThread(const DeliveryThread&) = delete;
    DeliveryThread& operator=(const DeliveryThread&) = delete;

    // False once stopped.
    bool Post(std::function<void()> work);
    // Drops what is queued and waits for the running call; from the thread
    // itself it only makes sure that nothing runs after the current call.
    void Stop();

    // True on any delivery thread (a callback is running on this thread).
    static bool OnDeliveryThread();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> queue;
        bool stopping = false;
    };
    static void Loop(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
    std::mutex m_stopMutex;
};

}  // namespace CorlinkSim

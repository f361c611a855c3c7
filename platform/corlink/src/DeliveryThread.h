// A thread of its own for one SDK handle: callbacks of the handle run on it,
// one after another, and Stop returns only when none can run any more.
// Besides queued calls it can run a pump: work that comes due at times it
// chooses itself (a paced stream).
#pragma once

#include <chrono>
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

    using Clock = std::chrono::steady_clock;
    // Answers when it wants to run again; Clock::time_point::max() waits for
    // a Wake.
    using Pump = std::function<Clock::time_point()>;

    // False once stopped.
    bool Post(std::function<void()> work);
    // Runs pump now and then whenever its time comes, between queued calls.
    void SetPump(Pump pump);
    // Runs the pump at once (its conditions changed).
    void Wake();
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
        std::shared_ptr<Pump> pump;
        Clock::time_point due = Clock::time_point::max();
        bool woken = false;
        bool stopping = false;
    };
    static void Loop(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
    std::mutex m_stopMutex;
};

}  // namespace CorlinkSim

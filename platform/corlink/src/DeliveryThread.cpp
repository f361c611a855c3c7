/*
 * Runs queued calls and a self-timed pump on one thread, with the mutex released while either runs
 * so that they may call back in. Post, SetPump and Wake change the shared state and signal the
 * loop, which serves stopping first, then the queue, then the pump.
 */
#include "DeliveryThread.h"

namespace CorlinkSim {

namespace {
thread_local bool t_onDeliveryThread = false;
}

DeliveryThread::DeliveryThread()
    : m_state(std::make_shared<State>())
{
    // The loop holds its own reference to the state, so it can finish after a detach even when
    // this object is gone.
    m_thread = std::thread(Loop, m_state);
}

DeliveryThread::~DeliveryThread()
{
    Stop();
}

bool DeliveryThread::Post(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->stopping)
        return false;
    m_state->queue.push_back(std::move(work));
    m_state->wake.notify_one();
    return true;
}

void DeliveryThread::SetPump(Pump pump)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->pump = pump ? std::make_shared<Pump>(std::move(pump)) : nullptr;
    // Makes a new pump run without waiting for the old due time.
    m_state->woken = true;
    m_state->wake.notify_one();
}

void DeliveryThread::Wake()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->woken = true;
    m_state->wake.notify_one();
}

void DeliveryThread::Stop()
{
    // A second caller waits here until the first has joined, then finds nothing joinable.
    std::lock_guard<std::mutex> stopLock(m_stopMutex);
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopping = true;
        m_state->queue.clear();
        m_state->pump = nullptr;
        m_state->wake.notify_one();
    }
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();  // the loop ends after the call that stopped it
    else
        m_thread.join();
}

bool DeliveryThread::OnDeliveryThread()
{
    return t_onDeliveryThread;
}

void DeliveryThread::Loop(std::shared_ptr<State> state)
{
    t_onDeliveryThread = true;
    std::unique_lock<std::mutex> lock(state->mutex);
    // A wake counts only for a pump: one before the pump is set would keep
    // the thread from ever waiting.
    auto ready = [&] { return state->stopping || !state->queue.empty() || (state->woken && state->pump); };
    for (;;) {
        if (state->stopping)
            return;
        if (!state->queue.empty()) {
            std::function<void()> work = std::move(state->queue.front());
            state->queue.pop_front();
            lock.unlock();
            work();
            // Destroys the captures while unlocked, since their destructors may call Post.
            work = nullptr;
            lock.lock();
            continue;
        }
        if (state->pump && (state->woken || Clock::now() >= state->due)) {
            // Cleared before the call, so a Wake during the pump run leads to another run.
            state->woken = false;
            // This reference keeps the pump alive if SetPump or Stop drops the state's one
            // meanwhile.
            std::shared_ptr<Pump> pump = state->pump;
            lock.unlock();
            const Clock::time_point due = (*pump)();
            // What the pump holds may go with it: never under the lock.
            pump = nullptr;
            lock.lock();
            state->due = due;
            continue;
        }
        // A pump that answered now + 40 ms sleeps at most about that long unless signalled.
        if (!state->pump || state->due == Clock::time_point::max())
            state->wake.wait(lock, ready);
        else
            state->wake.wait_until(lock, state->due, ready);
    }
}

}  // namespace CorlinkSim

/*
 * Registers with an observable for its own lifetime and appends the observable's state code at
 * each Update. A mutex guards the list, so that updates may arrive on another thread while the
 * test reads, waits or clears.
 */
#pragma once

// What an observable told its observers.
#include "TestSupport.h"

#include "Public/CObserver.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace ZelvioTest {

// The state codes an observable raised, in order.
template <class Observable>
class StateLog : public Zelvio::CObserver {
public:
    explicit StateLog(Observable& observable) : m_observable(observable) { RegisterWith(&observable); }
    ~StateLog() override { UnregisterAll(); }
    void Update() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.push_back(int(m_observable.GetState()));
    }
    std::vector<int> States() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }
    bool WaitForState(int state, unsigned milliseconds = 20000) const
    {
        // Searches the whole log, so a state logged before the call counts too; Clear first to
        // wait for a fresh one.
        return WaitFor([&] {
            const std::vector<int> states = States();
            return std::find(states.begin(), states.end(), state) != states.end();
        }, std::chrono::milliseconds(milliseconds));
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.clear();
    }

private:
    Observable& m_observable;
    mutable std::mutex m_mutex;
    std::vector<int> m_states;
};

}  // namespace ZelvioTest

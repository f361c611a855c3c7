#pragma once

#include <atomic>

namespace Zelvio {

// Keeps the live-view work state (the views, groups and cameras open when the
// client last stopped) across runs. The engine's views fill it in; until
// they exist there is no state to load or save, and starting and stopping
// only mark the manager as running.
class CWorkStateMgr {
public:
    CWorkStateMgr() = default;
    CWorkStateMgr(const CWorkStateMgr&) = delete;
    CWorkStateMgr& operator=(const CWorkStateMgr&) = delete;

    // Loads the saved state at module start.
    void InitWorkStateMgr();
    // Saves the current state at module stop.
    void UninitWorkStateMgr();

    bool IsStarted() const { return m_started.load(); }

private:
    std::atomic<bool> m_started{false};
};

}  // namespace Zelvio

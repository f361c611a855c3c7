#pragma once

#include "CPreviewWorkState.h"

#include <atomic>

namespace Zelvio {

// Answers whether a camera or group is at work, from the use registry and
// the live view's state, and keeps the live-view work state (the views,
// groups and cameras open when the client last stopped) across runs. Until
// the views store a state of their own, starting and stopping only mark the
// manager as running.
class CWorkStateMgr {
public:
    bool IsStreamWork(unsigned int streamLSH) const;
    bool IsGroupWork(unsigned int groupLSH) const;

    // Loads the saved state at module start.
    void InitWorkStateMgr();
    // Saves the current state at module stop.
    void UninitWorkStateMgr();

    bool IsStarted() const { return m_started.load(); }

    CPreviewWorkState m_PreviewWorkState;

private:
    std::atomic<bool> m_started{false};
};

}  // namespace Zelvio

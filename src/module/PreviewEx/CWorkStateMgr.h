#pragma once

#include "CPreviewWorkState.h"

#include <string>

namespace Zelvio {

// Owns the live view's saved state (loaded at module start, saved at module
// stop) and answers whether a camera, group, device or stream-media server
// is at work, from the use registry, that state and the shared live streams.
class CWorkStateMgr {
public:
    void InitWorkStateMgr();
    void UninitWorkStateMgr();

    // The group is being deleted: its cycle, its cameras' previews and their
    // uses are forgotten.
    void ClearSpecifiedGroup(unsigned int groupLSH);

    bool IsStreamWork(unsigned int streamLSH) const;
    bool IsGroupWork(unsigned int groupLSH) const;
    // A camera of the device is in use, or belongs to a cycling group.
    bool IsDeviceWork(unsigned int deviceLSH) const;
    // A shared live stream runs through the server; false for -1.
    bool IsSMSWork(unsigned int smsLSH) const;

    // The cycling groups and every camera use, for the exception log.
    std::string Log() const;

    CPreviewWorkState m_PreviewWorkState;
};

}  // namespace Zelvio

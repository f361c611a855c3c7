#pragma once

#include "CPreviewWorkState.h"

namespace Zelvio {

// Answers whether a camera or group is at work, from the use registry and
// the live view's state.
class CWorkStateMgr {
public:
    bool IsStreamWork(unsigned int streamLSH) const;
    bool IsGroupWork(unsigned int groupLSH) const;

    CPreviewWorkState m_PreviewWorkState;
};

}  // namespace Zelvio

#pragma once

#include "CDebugSwitches.h"

namespace Zelvio {

// Debug switches of the preview part: "OnStream", "OnDecode", "OnDraw".
class CPreviewDebugConfig : public CDebugSwitches {
public:
    CPreviewDebugConfig() : CDebugSwitches({"OnStream", "OnDecode", "OnDraw"}) {}
};

}  // namespace Zelvio

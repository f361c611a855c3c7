#pragma once

#include "CDebugSwitches.h"

namespace Zelvio {

// Debug switches of the template part: "OnTemp1", "OnTemp2", "OnTemp3", "OnTemp4", "OnTemp5".
class CTemplateDebugConfig : public CDebugSwitches {
public:
    CTemplateDebugConfig() : CDebugSwitches({"OnTemp1", "OnTemp2", "OnTemp3", "OnTemp4", "OnTemp5"}) {}
};

}  // namespace Zelvio

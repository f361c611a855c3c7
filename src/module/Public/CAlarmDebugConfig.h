#pragma once

#include "CDebugSwitches.h"

namespace Zelvio {

// Debug switches of the alarm part: "OnAlarm".
class CAlarmDebugConfig : public CDebugSwitches {
public:
    CAlarmDebugConfig() : CDebugSwitches({"OnAlarm"}) {}
};

}  // namespace Zelvio

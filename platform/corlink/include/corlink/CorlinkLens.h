// The lens calls of the device SDK and the codes that bracket a new patrol
// point; kept apart from Corlink.h, which nearly every file includes.
#pragma once

#include <corlink/Corlink.h>

#define CORLINK_PTZ_CRUISE_ADD_BEGIN 41  // brackets the filling of a new point
#define CORLINK_PTZ_CRUISE_ADD_END 42

extern "C" {

// The lens of the channel: one focusing pass, and back to its start position.
CORLINK_API int CORLINK_FocusOnePush(int32_t userId, int32_t channel);
CORLINK_API int CORLINK_ResetLens(int32_t userId, int32_t channel);

}  // extern "C"

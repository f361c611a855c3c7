#pragma once

#include "BusinessRelated/UserPrivilege.h"

#include <functional>

// The rights the NVR window's pages check beyond the window's own: a
// schedule edit (203) and a camera to record (preview, by its key). One
// check, so a test can stand in for the logged-in user. GUI thread.
namespace NVRRights {

using Check = std::function<bool(PermissionType type, unsigned int streamKey)>;

// The current user's right; streamKey is a camera's key or the global one.
bool May(PermissionType type, unsigned int streamKey);
// Tests only: the check in place of the user's rights; empty restores them.
void Replace(Check check);

}  // namespace NVRRights

#pragma once

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "InfoMgr/DataProcess/CUserDataProcess.h"

#include <cstddef>
#include <vector>

namespace Zelvio {

// What each level may hold. The operator's list ends in a 0 entry; the last
// five entries of the administrator's list are what an operator loses.
extern const tagPermissionData::PermissionType enumOperatorPermis[18];
extern const tagPermissionData::PermissionType enumAdminPermis[23];
extern const tagPermissionData::PermissionType enumSuperAdminDefaultPermis[25];

// Whether the level is one of the three; a stored row may hold any number.
bool IsKnownUserLevel(tagUserData::UserLevel level);

// Whether the level's list holds the type; the super user holds every type.
// A level that is none of the three holds none: the least rights.
bool HasDefaultPermises(tagUserData::UserLevel level, tagPermissionData::PermissionType type);

// Grants the types on every stream of every group and every device, in one
// transaction; the level lists are not consulted.
void SetPermises(const std::vector<tagPermissionData::PermissionType>& types, unsigned int userLSH);

}  // namespace Zelvio

#pragma once

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "InfoMgr/DataProcess/CUserDataProcess.h"

#include <QString>

// The texts the user pages show for permission types and user levels, in the
// current language, and back.

// Empty for a type without a text; 0 is the fixed "NoPermission".
QString PermissionTypeToString(Zelvio::tagPermissionData::PermissionType type);
// The type whose current text is the argument; the fixed "No Permission"
// gives 0, and an unknown text the last type of the list.
Zelvio::tagPermissionData::PermissionType StringToPermissionType(const QString& text);
// The translated name of a user level; empty for a level that is none.
QString UserLevelToString(int level);
// "Super User" and "Administrator" in the current language; anything else is
// an operator.
Zelvio::tagUserData::UserLevel StringToUserLevel(const QString& text);

#pragma once

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DataProcess/CUserDataProcess.h"

#include <cstdint>
#include <functional>
#include <string>

// The logged-in user as the business helpers see it, until the user manager
// answers these questions itself: its permission check and its row key, and
// the operation log written after a user action.
namespace qZelvio {

constexpr uint32_t kNoneParam = 0xFFFFFFFFu;  // a check that concerns no object

using PermissionCheck = std::function<bool(int permission, uint32_t target)>;
// Without a check nobody is logged in, and everything is refused.
void SetPermissionCheck(PermissionCheck check, uint32_t currentUserLSH);
bool VerifyCurUserPermission(int permission, uint32_t target);
uint32_t CurrentUserLSH();

// The logged-in user's record: false, with the record untouched, when nobody
// is logged in (or no source is set).
using CurrentUserData = std::function<bool(Zelvio::tagUserData& row)>;
void SetCurrentUserData(CurrentUserData source);
bool GetCurrentUserData(Zelvio::tagUserData& row);

// One operation-log row of the current user at the current time; -1 in the
// keys that do not apply; the content is cut to the row's 256 bytes.
void WriteOperationLog(Zelvio::tagOperationLog::LogTypeEnum type, const std::string& content,
                       uint32_t deviceLSH = uint32_t(-1), uint32_t groupLSH = uint32_t(-1),
                       uint32_t streamLSH = uint32_t(-1));

}  // namespace qZelvio

#pragma once

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "Public/CHandle.h"

#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace Zelvio {
class CGroup;
class CStream;
}  // namespace Zelvio

// The checks before a user action and the operation log after it. A global
// right is checked with CUser::s_uNoneParam, a camera's right with the
// camera's LSH. An empty handle is never dereferenced: checks then refuse
// and writers write nothing. GUI thread.

namespace qZelvio {

// How a refused camera check is reported: 2 as toast and event entry, any
// other value not at all.
enum ShowNoPrivilegeWay { NoPrivilegeShowNothing = 0, NoPrivilegeShowAtRightBottom = 2 };

// One operation-log row of the logged-in user (-1 when nobody is) at the
// current time; -1 in the keys that do not apply. The content is the
// translated text in the locale's 8 bits.
Zelvio::tagOperationLog MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum type, const QString& content,
                                         uint32_t groupLSH = uint32_t(-1), uint32_t streamLSH = uint32_t(-1));
// Hands the row to the log store.
void AddOperationLog(const Zelvio::tagOperationLog& row);
// A system-log row (0 "User Login", 1 "User Logout", 2 lock, 3 unlock) of the
// user at the current time, to the log store.
void AddSystemLog(int type, const std::string& content, uint32_t userLSH);

}  // namespace qZelvio

using PermissionType = Zelvio::tagPermissionData::PermissionType;

bool g_VerifyPrivilege_NoInfo(PermissionType type);
// Refused silently, except e-map configuration (402).
bool g_VerifyPrivilege(PermissionType type, QWidget* parent);
bool g_VerifyPrivilege_NoInfo(PermissionType type, Zelvio::CHandle<Zelvio::CStream>& stream);
bool g_VerifyPrivilege_StreamPreview(Zelvio::CHandle<Zelvio::CStream>& stream, QWidget* parent);
// Every camera of the group, in order; stops at the first refused one with
// one message. A group without cameras passes.
bool g_VerifyPrivilege_GroupPreview(Zelvio::CHandle<Zelvio::CGroup>& group, QWidget* parent);
// A refusal's message is the camera's name and the right's refusal text.
bool g_VerifyPrivilege(PermissionType type, Zelvio::CHandle<Zelvio::CStream> const& stream, QWidget* parent,
                       qZelvio::ShowNoPrivilegeWay way);

// The writers return false, writing nothing, for an empty handle.
bool g_WriteUserLog(Zelvio::tagOperationLog::LogTypeEnum type, Zelvio::CHandle<Zelvio::CStream>& stream);
// The same row written for the user of that key: one who asked for the
// action before another logged in.
bool g_WriteUserLog(Zelvio::tagOperationLog::LogTypeEnum type, Zelvio::CHandle<Zelvio::CStream>& stream,
                    uint32_t userLSH);
// The key of the user logged in now; -1 for none.
uint32_t g_CurrentUserLSH();
// The cruise, track or preset number is not written.
bool g_WriteUserLog_PTZCruise(Zelvio::CHandle<Zelvio::CStream> const& stream, unsigned cruise);
bool g_WriteUserLog_PTZTrack(Zelvio::CHandle<Zelvio::CStream> const& stream, unsigned track);
bool g_WriteUserLog_PTZPreset(Zelvio::CHandle<Zelvio::CStream> const& stream, unsigned preset);
// Only automatic pan (29) logs its stop.
bool g_WriteUserLog_PTZControl(Zelvio::CHandle<Zelvio::CStream> const& stream, unsigned command, bool start);
bool g_WriteUserLog_Emap(Zelvio::tagOperationLog::LogTypeEnum type, Zelvio::CHandle<Zelvio::CStream>& stream);
bool g_WriteUserLog_Emap(Zelvio::tagOperationLog::LogTypeEnum type, Zelvio::CHandle<Zelvio::CGroup>& group);

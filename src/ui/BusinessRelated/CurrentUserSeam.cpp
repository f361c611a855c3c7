#include "CurrentUserSeam.h"

#include "Public/CError.h"
#include "Public/Utility.h"

#include <ctime>
#include <mutex>

namespace qZelvio {

namespace {

std::mutex g_mutex;
PermissionCheck g_check;
uint32_t g_userLSH = uint32_t(-1);
CurrentUserData g_userData;

}  // namespace

void SetPermissionCheck(PermissionCheck check, uint32_t currentUserLSH)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_check = std::move(check);
    g_userLSH = currentUserLSH;
}

bool VerifyCurUserPermission(int permission, uint32_t target)
{
    PermissionCheck check;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        check = g_check;
    }
    return check && check(permission, target);
}

uint32_t CurrentUserLSH()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_userLSH;
}

void SetCurrentUserData(CurrentUserData source)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_userData = std::move(source);
}

bool GetCurrentUserData(Zelvio::tagUserData& row)
{
    CurrentUserData source;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        source = g_userData;
    }
    return source && source(row);
}

void WriteOperationLog(Zelvio::tagOperationLog::LogTypeEnum type, const std::string& content, uint32_t deviceLSH,
                       uint32_t groupLSH, uint32_t streamLSH)
{
    Zelvio::tagOperationLog row;
    row.DeviceLSH = deviceLSH;
    row.GroupLSH = groupLSH;
    row.StreamLSH = streamLSH;
    row.HappenTime = time(nullptr);
    row.LogType = type;
    Zelvio::CopyText(row.Content, content);
    row.CurrentUserLSH = CurrentUserLSH();
    Zelvio::COperationLogDataProcess::InsertInto(row);
}

}  // namespace qZelvio

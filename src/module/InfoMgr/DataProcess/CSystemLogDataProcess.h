#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

namespace Zelvio {

// A row of TLog_System: logins, logouts, locks and unlocks of the client.
// (The type enumeration shares its name with a field, so it carries the
// suffix Enum.)
struct tagSystemLog {
    enum LogTypeEnum : int32_t { AllTypes = -1, UserLogin = 0, UserLogout = 1, UserLock = 2, UserUnlock = 3 };

    // The Content text written under a type ("User Login"...); null for
    // -1 and unknown types.
    static const char* ContentText(LogTypeEnum type);
    // The name the local log page shows ("All", "User Login", "User Logout",
    // "Lock", "UnLock"); null for unknown types.
    static const char* Name(LogTypeEnum type);

    uint32_t LSH = static_cast<uint32_t>(-1);
    time_t HappenTime = 0;
    LogTypeEnum LogType = AllTypes;
    char Content[257] = {0};
    uint32_t CurrentUserLSH = static_cast<uint32_t>(-1);
};

// Table TLog_System: the local system log.
class CSystemLogDataProcess {
public:
    static void DeleteAll();
    // Removes the rows strictly older than time.
    static void DeleteBefor(long time);
    // The new key is not read back.
    static void InsertInto(const tagSystemLog& log);
    // Rows of the type (-1 any) and of the users (an empty list matches
    // none) with begin <= HappenTime <= end.
    static void Select(std::vector<tagSystemLog>& out, tagSystemLog::LogTypeEnum type, std::vector<unsigned int> users,
                       long begin, long end);
};

}  // namespace Zelvio

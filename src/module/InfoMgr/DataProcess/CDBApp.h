#pragma once

#include "Public/CBaseErrorCode.h"

#include <string>

namespace Zelvio {

class CSQLite3Conn;

// Operations on whole client database files. Failures are kept in the last
// error code and m_strErrorMsg.
class CDBApp : public CBaseErrorCode {
public:
    static const uint32_t kSourceNewer = 0x10002;
    static const uint32_t kCompareFailed = 0x10003;
    static const uint32_t kNoVersion = 0x10004;

    // The stored version integer; -1 (code 0x10004) without the settings row.
    // SQLite failures leave as CSQlite3Error.
    int GetDBVersion(CSQLite3Conn& conn);
    // The same on a read-only connection of its own; -1 on any failure.
    int GetDBVersion(const std::string& path);
    // True when both files carry the same stored version (two unreadable
    // ones count as equal).
    bool Compare(const std::string& first, const std::string& second);
    // Names folder + "video/", "capture/" and "config/" in the settings row.
    // SQLite failures leave as CSQlite3Error.
    bool ChangeDefaultSysPath(const std::string& database, const std::string& folder);

    const std::string& GetErrorMsg() const { return m_strErrorMsg; }

private:
    void Fail(uint32_t code, const std::string& message);

    std::string m_strErrorMsg;
};

} // namespace Zelvio

#pragma once

#include <QString>

#include <string>

namespace TransportResource {

// "maintain/": the staged files lie in the folder beside the template.
extern const char* const g_cstrResourceMaintain;
extern const char* const g_cstrResourceBackDB; // "ResourceSys_Back.db"
extern const char* const g_cstrResourceTempDB; // "ResourceSys_Temp.db"

// ResourceSys.db, which the client only carries: recognised by its table
// TMatrix, staged by an import and installed at the next start.
class ResourceProcess {
public:
    static bool IsDB(const std::string& path);
    static bool IsDB(const QString& path);
    static bool Import(QString& message, const QString& path);
    static bool Replace(QString& message);
    static bool IsNeedToReplace();
};

} // namespace TransportResource

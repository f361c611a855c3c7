/*
 * Stages a replacement for ResourceSys.db and later installs it. Import copies the chosen file to
 * the backup path under maintain/, IsNeedToReplace tells whether a usable one waits there, and
 * Replace copies it over ResourceSys.db and removes it. The staged file is the only state carried
 * between these steps, so they can run in different sessions.
 */
#include "ResourceProcess.h"

#include "DBFiles.h"
#include "GuiHelper.h"

#include "InfoMgr/DataProcess/CSQLite3Conn.h"
#include "InfoMgr/DataProcess/CSQLite3Recordset.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"
#include "Public/StringResource.h"

#include <QCoreApplication>

namespace TransportResource {

const char* const g_cstrResourceMaintain = "maintain/";
const char* const g_cstrResourceBackDB = "ResourceSys_Back.db";
const char* const g_cstrResourceTempDB = "ResourceSys_Temp.db";

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ResourceProcess", text);
}

std::string AppDir()
{
    // An empty directory gets no slash, which would turn the paths into ones from the file
    // system's root.
    std::string dir = Zelvio::g_struStrResource.strAppDir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::string BackPath()
{
    return AppDir() + g_cstrResourceMaintain + g_cstrResourceBackDB;
}

std::string TempPath()
{
    return AppDir() + g_cstrResourceMaintain + g_cstrResourceTempDB;
}

} // namespace

bool ResourceProcess::IsDB(const std::string& path)
{
    try {
        Zelvio::CSQLite3Conn conn;
        conn.OpenReadOnly(path);
        Zelvio::CSQLite3Recordset rs;
        bool found = false;
        // Names of every kind of schema object are read, and the comparison is case-sensitive. A
        // failed query leaves found false, and a CSQlite3Error also ends as false.
        if (conn.Execute("select name from sqlite_master", rs)) {
            for (; !rs.IsEOF(); rs.Next()) {
                if (rs.GetString(0) == "TMatrix")
                    found = true;
            }
        }
        rs.Detach();
        conn.Close();
        return found;
    } catch (const Zelvio::CSQlite3Error&) {
        return false;
    }
}

bool ResourceProcess::IsDB(const QString& path)
{
    return IsDB(path.toUtf8().toStdString());
}

bool ResourceProcess::Import(QString& message, const QString& path)
{
    // The contents are not checked here; IsNeedToReplace does that before an install.
    if (!DBFiles::InstallCopy(qZelvio::ConvertFromUnicodeQString(path, false), BackPath())) {
        message = Tr("Failed to import database, unable to copy database.");
        // Nothing may stay staged after a failure, or IsNeedToReplace would find it.
        DBFiles::Remove(BackPath());
        return false;
    }
    return true;
}

bool ResourceProcess::Replace(QString& message)
{
    // On failure the staged file is kept, so the install can be tried again.
    if (!DBFiles::InstallCopy(BackPath(), AppDir() + "ResourceSys.db")) {
        message = Tr("Failed to replace database, unable to copy database.");
        return false;
    }
    DBFiles::Remove(BackPath());
    return true;
}

bool ResourceProcess::IsNeedToReplace()
{
    if (!DBFiles::Exists(BackPath()))
        return false;
    // The check opens a throwaway copy, not the staged file itself. A staged file that proves to
    // be no such database is removed too, so it is not examined again at each call.
    if (!DBFiles::InstallCopy(BackPath(), TempPath()))
        return false;
    const bool database = IsDB(TempPath());
    DBFiles::Remove(TempPath());
    if (!database)
        DBFiles::Remove(BackPath());
    return database;
}

} // namespace TransportResource

#pragma once

#include <QString>

class CDataBaseLoaderHost;

namespace Zelvio {
class CError;
}

// The database part of start-up, once on the GUI thread before the business
// modules run: the string resource and application directory, the checks of
// the database files, the default folders, the modules, the error handler.
class CDataBaseLoader {
public:
    // appDir: the application directory (the shell passes
    // QCoreApplication::applicationDirPath()).
    CDataBaseLoader(CDataBaseLoaderHost& host, const QString& appDir);

    // False when start-up must end; the reason has been shown.
    bool LoadDataBase();

    // Fills the translated texts of the string resource.
    static void FillStringResource();

private:
    bool CheckDatabaseFiles();
    // Shows (and for a malformed database, repairs) a database error; throws
    // any other error on.
    void HandleError(const Zelvio::CError& error);
    bool Fail(const QString& message);

    CDataBaseLoaderHost& m_host;
    QString m_strAppDir;
};

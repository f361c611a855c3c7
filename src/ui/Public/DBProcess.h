#pragma once

#include "InfoMgr/DataProcess/CZorIvoVersion.h"

#include <QString>

#include <string>

// The file names of the client database beside the executable.
extern const char* const strBenchmarkDB; // "ZorIvo.db.benchmark"
extern const char* const strMaintain; // "maintain/"

// The checks and file steps of ZorIvo.db at start-up, the staging of imported
// databases for the next start, the upgrade and the repair. All in the
// application directory; none uses the shared connection. Operations with a
// message put a translated failure text into it and leave it unchanged on
// success. One runs at a time (start-up, or one database worker thread).
class ZorIvoProcess {
public:
    static const char* const strDBName; // "ZorIvo.db"
    static const char* const strRepairDBName; // "ZorIvo.db.repair.bak"
    static const char* const strRepairScript; // "ZorIvo.db.repair.sql"

    // ZorIvo.db has a valid version. One that has none counts as missing: an
    // empty file is removed, a file with data is set aside beside it, and
    // setAside (when given) receives the name it is kept under, and version
    // (when given) the version read.
    static bool IsDBExisted(std::string* setAside = nullptr, Zelvio::CZorIvoVersion* version = nullptr);
    static bool IsDBWriteable();
    // A staged database with exactly the template's version is waiting; a
    // staged file without a valid version is removed. benchmark (when given)
    // receives the template's version read.
    static bool IsNeedToReplace(Zelvio::CZorIvoVersion* benchmark = nullptr);
    // From versions already read: each read opens its database and loads its
    // whole schema.
    static bool IsDBExpired(const Zelvio::CZorIvoVersion& live, const Zelvio::CZorIvoVersion& benchmark);
    // Installs the staged database (and its staged key); refuses one without
    // a valid version.
    static bool Replace(QString& message);
    static bool CopyBenchmarkDB(QString& message);
    // Upgrades ZorIvo.db to the template's version through the maintenance
    // tool; ZorIvo.db is replaced only by a finished result.
    static bool UpdateDB(QString& message);
    static bool IsDB(const QString& path);
    static bool Import(QString& message, const QString& path);
    static bool ImportMDB(QString& message, const QString& path);
    // Dumps ZorIvo.db through the sqlite3 program and rebuilds it into
    // ZorIvo.db.repair.bak, kept only when it passes an integrity check. The
    // live file is not changed; InstallRepairedDB puts the result in place at
    // the next start.
    static bool RepairDBDiskImage(QString& message);
    // The key of the passwords in a staged database (from an archive that
    // carries one) goes in with that database; any other staging drops it.
    static bool StageKey(const QString& keyFile);
    static void DropStagedKey();

    // At start, before the other checks: a checked repair result takes the
    // place of ZorIvo.db, whose damaged file is kept beside it. False when a
    // repair result was there but could not be installed.
    static bool InstallRepairedDB();
};

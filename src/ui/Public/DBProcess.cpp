/*
 * Checks, replaces, upgrades and repairs the live database in the application directory by moving
 * whole files between fixed names. The template in maintain/ is the reference: its version decides
 * whether the live file is outdated and whether a staged one may go in, and the maintenance tool
 * writes into a fresh copy of it. Import, ImportMDB and StageKey only leave files in maintain/,
 * which Replace installs later, database first and key after. Repair is split likewise between
 * RepairDBDiskImage and InstallRepairedDB. The steps meet only through these files, so order
 * matters: a successful import drops the staged key, and StageKey has to follow it.
 */
#include "DBProcess.h"

#include "DBFiles.h"
#include "GuiHelper.h"

#include "InfoMgr/DataProcess/CZorIvoParser.h"
#include "Log/LogService.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include <zorp/Zorp.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const strBenchmarkDB = "ZorIvo.db.benchmark";
const char* const strMaintain = "maintain/";

const char* const ZorIvoProcess::strDBName = "ZorIvo.db";
const char* const ZorIvoProcess::strRepairDBName = "ZorIvo.db.repair.bak";
const char* const ZorIvoProcess::strRepairScript = "ZorIvo.db.repair.sql";

using Zelvio::CZorIvoParser;
using Zelvio::CZorIvoVersion;

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ZorIvoProcess", text);
}

std::string AppDir()
{
    std::string dir = Zelvio::g_struStrResource.strAppDir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::string LivePath()
{
    return AppDir() + ZorIvoProcess::strDBName;
}
std::string TemplatePath()
{
    return AppDir() + strMaintain + strBenchmarkDB;
}
std::string StagedPath()
{
    return AppDir() + strMaintain + ZorIvoProcess::strDBName;
}
// Where the tool writes; renamed to its place only once the tool succeeded,
// so that a run cut short never leaves a staged file that looks finished.
std::string WorkPath()
{
    return StagedPath() + ".work";
}

std::string StagedKeyPath()
{
    return AppDir() + strMaintain + Zelvio::CSecretStore::kKeyFileName;
}

// Decodes with the local 8-bit encoding, the one the paths are kept in, so that Qt names the same
// file.
QString Q(const std::string& path)
{
    return QString::fromLocal8Bit(path.c_str());
}

CZorIvoVersion VersionOf(const std::string& path)
{
    return CZorIvoParser::GetVersion(path);
}

// The number is added after translation, so the translated text needs no placeholder: code 0 gives
// "... error code: 0".
QString CodeText(const char* text, int code)
{
    return Tr(text) + QStringLiteral(" %1").arg(code);
}

// A fresh copy of the template in the work file; false when it cannot be made.
bool MakeWorkCopy()
{
    // PrivateCopy refuses a target that exists, so the work file of a run cut short has to go
    // first.
    DBFiles::Remove(WorkPath());
    return DBFiles::PrivateCopy(TemplatePath(), WorkPath());
}

// Creates an empty owner-only file in the place of a removed one.
bool CreatePrivateFile(const std::string& path)
{
    // Used before sqlite3 runs, so that the dump and the rebuilt database are owner-only from
    // their first byte instead of getting default permissions.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Starts sqlite3 on a database with its input and output redirected to files
// (no shell, no path inside a command text).
bool RunSqlite(const std::string& database, const QByteArray& input, const std::string& inputFile,
    const std::string& outputFile)
{
    // Serves both halves of a repair: the dump sends a command as input and collects the output in
    // a file, the rebuild takes that file as its input.
    QProcess process;
    if (!inputFile.empty())
        process.setStandardInputFile(Q(inputFile));
    if (!outputFile.empty())
        process.setStandardOutputFile(Q(outputFile), QIODevice::Truncate);
    process.start(QStringLiteral("sqlite3"), { Q(database) }, QIODevice::ReadWrite);
    if (!process.waitForStarted(DBFiles::ProcessWaitMs()))
        return false;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(DBFiles::ProcessWaitMs())) {
        ZLOG(ERR, "[ov][ZorIvoProcess::RepairDBDiskImage]sqlite3 did not end within %d ms",
            DBFiles::ProcessWaitMs());
        process.kill();
        process.waitForFinished(DBFiles::ProcessWaitMs());
    }
    // The exit code is not looked at, since a dump of a damaged database can report errors and
    // still hold useful rows. The check of the rebuilt file decides.
    return true;
}

// The sqlite3 program closes a dump that met damaged pages with a rollback,
// which would throw away everything it could still read: keep it instead.
bool KeepReadableRows(const std::string& dump)
{
    static const QByteArray rollback = QByteArrayLiteral("ROLLBACK; -- due to errors\n");
    QFile file(Q(dump));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    // Only the end is compared: the line has 27 bytes, so a dump of 1000 bytes is read from 973. A
    // dump that is shorter or ends otherwise stays as it is, and that is success.
    if (size < rollback.size() || !file.seek(size - rollback.size())
        || file.read(rollback.size()) != rollback)
        return true;
    // Cutting 1000 bytes to 973 and adding the 8 bytes of COMMIT gives 981. The seek is needed
    // because the read left the position at the old end, beyond the new one.
    return file.resize(size - rollback.size()) && file.seek(size - rollback.size())
        && file.write(QByteArrayLiteral("COMMIT;\n")) == 8;
}

} // namespace

bool ZorIvoProcess::IsDBExisted(std::string* setAside, CZorIvoVersion* version)
{
    const std::string live = LivePath();
    // Must come before the version is read: a database with a pending journal could look
    // unreadable and be set aside although SQLite can still recover it.
    DBFiles::RecoverJournal(live);
    const CZorIvoVersion read = VersionOf(live);
    if (version)
        *version = read;
    if (!read.IsValid()) {
        struct stat info;
        // lstat does not follow a link, so a link in this place is set aside itself, not its
        // target. With nothing there, the result is simply false.
        if (lstat(live.c_str(), &info) == 0) {
            if (S_ISREG(info.st_mode) && info.st_size == 0) {
                DBFiles::Remove(live);
            } else {
                // Locked, damaged or foreign: it may hold data, so it is kept.
                std::string aside = DBFiles::SetAside(live, ".unreadable-");
                if (aside.empty()) {
                    ZLOG(ERR, "[ov][ZorIvoProcess::IsDBExisted]The version of %s cannot be read and it cannot be set aside",
                        live.c_str());
                } else {
                    ZLOG(ERR,
                        "[ov][ZorIvoProcess::IsDBExisted]The version of %s cannot be read, set aside as [%s]",
                        live.c_str(), aside.c_str());
                    if (setAside)
                        *setAside = aside;
                }
            }
        }
        return false;
    }
    return ZORP_AccessFile(live.c_str(), ZORP_ACCESS_EXIST) != -1;
}

bool ZorIvoProcess::IsDBWriteable()
{
    const std::string live = LivePath();
    if (ZORP_AccessFile(live.c_str(), ZORP_ACCESS_WRITE) == -1)
        return false;
    // The administrator passes every access check: a file that grants no
    // one writing is meant to stay as it is.
    struct stat info;
    // Mode 0444 gives false even for the administrator, 0644 gives true.
    return stat(live.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool ZorIvoProcess::IsNeedToReplace(CZorIvoVersion* benchmarkRead)
{
    const CZorIvoVersion benchmark = VersionOf(TemplatePath());
    if (benchmarkRead)
        *benchmarkRead = benchmark;
    const CZorIvoVersion staged = VersionOf(StagedPath());
    // A staged file that cannot be read goes together with its key. One with a valid version other
    // than the template's stays, but the result is false.
    if (!staged.IsValid()) {
        DBFiles::Remove(StagedPath());
        DropStagedKey();
    }
    // The template is never removed: without it nothing can be rebuilt.
    return benchmark.IsValid() && staged == benchmark;
}

// Without a readable template nothing counts as expired, as there would be nothing to upgrade to.
// An equal or newer live version is not expired either.
bool ZorIvoProcess::IsDBExpired(const CZorIvoVersion& live, const CZorIvoVersion& benchmark)
{
    return benchmark.IsValid() && live < benchmark;
}

bool ZorIvoProcess::Replace(QString& message)
{
    const std::string staged = StagedPath();
    // Checked here again, so Replace does not depend on IsNeedToReplace having been called just
    // before.
    if (!VersionOf(staged).IsValid()) {
        DBFiles::Remove(staged);
        DropStagedKey();
        message = Tr("Failed to replace database, unable to copy database.");
        return false;
    }
    // Copied instead of renamed: if the installation fails, the staged database is still there for
    // another attempt. It is removed only once the copy is in place.
    if (!DBFiles::InstallCopy(staged, LivePath())) {
        message = Tr("Failed to replace database, unable to copy database.");
        return false;
    }
    DBFiles::Remove(staged);
    // The key follows the database, so a failed installation above leaves the present key with the
    // present database. Without a staged key the present one stays in use.
    if (DBFiles::Exists(StagedKeyPath())) {
        Zelvio::CSecretStore* store = Zelvio::CSingleton<Zelvio::CSecretStore>::Instance();
        const std::string key = store->KeyFile();
        if (DBFiles::InstallByRename(StagedKeyPath(), key))
            store->SetKeyFile(key);
        else
            ZLOG(ERR,
                "[ov][ZorIvoProcess::Replace]The key of the installed database could not be put in place");
    }
    return true;
}

bool ZorIvoProcess::StageKey(const QString& keyFile)
{
    // The older key goes first, so a failed copy cannot leave the key of another database staged.
    DropStagedKey();
    return DBFiles::InstallCopy(qZelvio::ConvertFromUnicodeQString(keyFile, false), StagedKeyPath());
}

void ZorIvoProcess::DropStagedKey()
{
    DBFiles::Remove(StagedKeyPath());
}

bool ZorIvoProcess::CopyBenchmarkDB(QString& message)
{
    // The template is checked before the live file is touched, because the copy takes the place of
    // any ZorIvo.db already there.
    if (!VersionOf(TemplatePath()).IsValid()) {
        message = Tr("Failed to copy benchmark database, benchmark database is not existed.");
        return false;
    }
    if (!DBFiles::InstallCopy(TemplatePath(), LivePath())) {
        message = Tr("Failed to copy benchmark database, unable to copy database.");
        return false;
    }
    return true;
}

bool ZorIvoProcess::UpdateDB(QString& message)
{
    // What an earlier import staged is discarded, so that it cannot be installed over the upgraded
    // database later.
    DBFiles::Remove(StagedPath());
    DropStagedKey();
    if (!MakeWorkCopy()) {
        message = Tr("Failed to upgrade database, unable to copy database.");
        return false;
    }
    const CZorIvoVersion benchmark = VersionOf(TemplatePath());
    // The live version is already the template's or higher: there is nothing to upgrade, and false
    // is returned with message left as it was.
    if (!(benchmark > VersionOf(LivePath()))) {
        DBFiles::Remove(WorkPath());
        return false;
    }
    const int code = DBFiles::RunDBTool(
        { QStringLiteral("-update"), QStringLiteral("-level=1"), Q(LivePath()), Q(WorkPath()) });
    // Only 1 is success. RunDBTool gives 0 when the tool did not start or end in time and -1 when
    // it crashed.
    if (code != 1) {
        message = CodeText("Failed to upgrade database, error code:", code);
        DBFiles::Remove(WorkPath());
        return false;
    }
    // The tool's code is not enough: the work file must carry exactly the template's version
    // before it takes the live name.
    if (VersionOf(WorkPath()) != benchmark || !DBFiles::InstallByRename(WorkPath(), LivePath())) {
        message = Tr("Failed to upgrade database, unable to copy database.");
        DBFiles::Remove(WorkPath());
        return false;
    }
    return true;
}

bool ZorIvoProcess::IsDB(const QString& path)
{
    return CZorIvoParser::GetVersion(path.toUtf8().toStdString()).IsValid();
}

// Three ways, by version. With a template of version 3, a file of version 4 is refused, one of 3
// is staged as it is, and one of 2 is converted by the tool into a copy of the template.
bool ZorIvoProcess::Import(QString& message, const QString& path)
{
    const CZorIvoVersion benchmark = VersionOf(TemplatePath());
    const CZorIvoVersion version = CZorIvoParser::GetVersion(path.toUtf8().toStdString());
    if (!version.IsValid()) {
        message = Tr("Failed to import database, the database version is NOT valid. The database pathe: ")
            + path + QStringLiteral(".");
        return false;
    }
    if (version > benchmark) {
        message
            = Tr("Failed to import database, the database version is higher than the benchmark database.");
        return false;
    }
    if (version == benchmark) {
        if (!DBFiles::InstallCopy(qZelvio::ConvertFromUnicodeQString(path, false), StagedPath())) {
            message = Tr("Failed to import database, unable to copy database.");
            DBFiles::Remove(StagedPath());
            return false;
        }
        // A key staged earlier belongs to the database just replaced in maintain/, so it must not
        // be installed with this one.
        DropStagedKey();
        return true;
    }
    if (!MakeWorkCopy()) {
        message = Tr("Failed to import database, unable to copy database.");
        return false;
    }
    const int code
        = DBFiles::RunDBTool({ QStringLiteral("-update"), QStringLiteral("-level=1"), path, Q(WorkPath()) });
    // The rename stands last, so an earlier staged database is replaced only by a result that
    // passed both checks. "error code: 1" in the message means that the tool succeeded and the
    // version check or the rename did not.
    if (code != 1 || VersionOf(WorkPath()) != benchmark
        || !DBFiles::InstallByRename(WorkPath(), StagedPath())) {
        message = CodeText("Failed to import database, error code:", code);
        DBFiles::Remove(WorkPath());
        return false;
    }
    DropStagedKey();
    return true;
}

bool ZorIvoProcess::ImportMDB(QString& message, const QString& path)
{
    if (!MakeWorkCopy()) {
        message = Tr("Failed to import database, unable to copy database.");
        return false;
    }
    const int code = DBFiles::RunDBTool({ QStringLiteral("-from4k"), path, Q(WorkPath()) });
    // The source's version is not read beforehand; only the result is checked, and any valid
    // version may be staged. IsNeedToReplace later compares it with the template's.
    if (code != 1 || !VersionOf(WorkPath()).IsValid()
        || !DBFiles::InstallByRename(WorkPath(), StagedPath())) {
        message = CodeText("Failed to import database, error code:", code);
        DBFiles::Remove(WorkPath());
        return false;
    }
    DropStagedKey();
    return true;
}

bool ZorIvoProcess::RepairDBDiskImage(QString& message)
{
    const std::string dump = AppDir() + strRepairScript;
    const std::string rebuilt = AppDir() + strRepairDBName;
    // Left-overs of an earlier attempt would be read into the new result.
    DBFiles::Remove(dump);
    DBFiles::Remove(rebuilt);
    // SQLite would apply an old journal to the new file of the same name.
    DBFiles::Remove(rebuilt + "-journal");
    if (!CreatePrivateFile(dump) || !RunSqlite(LivePath(), QByteArrayLiteral(".dump\n"), "", dump)) {
        DBFiles::Remove(dump);
        message = Tr("Requires the application to repair a database.");
        return false;
    }
    // The order counts: the end of the dump is corrected before sqlite3 reads it into the new
    // empty file.
    if (!KeepReadableRows(dump) || !CreatePrivateFile(rebuilt)
        || !RunSqlite(rebuilt, QByteArray(), dump, "")) {
        DBFiles::Remove(dump);
        DBFiles::Remove(rebuilt);
        message = Tr("Requires the application to repair a database.");
        return false;
    }
    // The dump holds the database's content as readable SQL, so it is removed on success and on
    // each failure.
    DBFiles::Remove(dump);
    // The check also asks for a valid version, so a rebuild that came out empty does not pass just
    // because its structure is sound.
    if (!DBFiles::IsHealthyDatabase(rebuilt)) {
        ZLOG(ERR, "[ov][ZorIvoProcess::RepairDBDiskImage]The rebuilt database failed its check");
        DBFiles::Remove(rebuilt);
        message = Tr("Requires the application to repair a database.");
        return false;
    }
    return true;
}

bool ZorIvoProcess::InstallRepairedDB()
{
    const std::string rebuilt = AppDir() + strRepairDBName;
    // No repair is waiting, which counts as success.
    if (!DBFiles::Exists(rebuilt))
        return true;
    // Checked once more, since the file has lain on disk since the repair.
    if (!DBFiles::IsHealthyDatabase(rebuilt)) {
        ZLOG(
            ERR, "[ov][ZorIvoProcess::InstallRepairedDB]%s failed its check and is removed", rebuilt.c_str());
        DBFiles::Remove(rebuilt);
        return false;
    }
    const std::string live = LivePath();
    if (DBFiles::Exists(live)) {
        // The live name stays in place here, unlike with SetAside, so a stop before the rename
        // below still leaves a database. If nothing can be kept, the repaired file stays for the
        // next start.
        const std::string kept = DBFiles::KeepBeside(live, ".damaged-");
        if (kept.empty()) {
            ZLOG(ERR, "[ov][ZorIvoProcess::InstallRepairedDB]Unable to keep %s, the repair is not installed",
                live.c_str());
            return false;
        }
        ZLOG(INF, "[ov][ZorIvoProcess::InstallRepairedDB]The damaged database is kept as %s", kept.c_str());
    }
    return DBFiles::InstallByRename(rebuilt, live);
}

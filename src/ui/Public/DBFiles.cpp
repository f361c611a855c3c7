/*
 * Copies, renames, checks and backs up database files, and runs the outside programs that work on
 * them. An installation writes the new content to a fresh owner-only file, flushes it, and only
 * then renames it over the target; InstallCopy chains PrivateCopy and InstallByRename for this.
 * SetAside and KeepBeside go the other way and take the present file to a free name together with
 * its SQLite journals. The only state that changes between calls is the wait time for started
 * programs. Failures come back as false, an empty string or a number, and a CSQlite3Error is
 * caught here.
 */
#include "DBFiles.h"

#include "ClientConfig/ClientConfigMgr.h"
#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/DataProcess/CSQLite3Conn.h"
#include "InfoMgr/DataProcess/CSQLite3Recordset.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"
#include "InfoMgr/DataProcess/CZorIvoParser.h"
#include "Log/LogService.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace DBFiles {

namespace {

// SQLite adds these to the full database file name. They must move or vanish with their file,
// because SQLite would match a leftover to the next database of that name.
const char* const kJournals[] = { "-journal", "-wal", "-shm" };
std::atomic<int> s_waitMs { 30000 };

// write may take only part of the data: of 65536 bytes it may accept 40000, and the next turn then
// offers the remaining 25536.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

std::string Stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")).toStdString();
}

// path + suffix + stamp, with a counter when that name is taken.
std::string FreeName(const std::string& path, const std::string& suffix)
{
    // The stamp counts whole seconds, so a second call within the same second finds the name taken
    // and gets "-1", the next one "-2".
    const std::string base = path + suffix + Stamp();
    std::string name = base;
    for (int i = 1; Exists(name); ++i)
        name = base + "-" + std::to_string(i);
    return name;
}

} // namespace

int ProcessWaitMs()
{
    return s_waitMs.load();
}

void SetProcessWaitMs(int milliseconds)
{
    s_waitMs.store(milliseconds);
}

bool Exists(const std::string& path)
{
    // lstat looks at a link itself, so a link that points nowhere still counts as a taken name.
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool Remove(const std::string& path)
{
    struct stat info;
    // A name that is not there counts as success, so callers can clear left-overs without asking
    // first.
    if (lstat(path.c_str(), &info) != 0)
        return true;
    if (S_ISDIR(info.st_mode))
        return false;
    ZORP_DeleteFile(path.c_str());
    return !Exists(path);
}

bool PrivateCopy(const std::string& source, const std::string& target)
{
    // Not waiting for a writer when the source is a pipe: it is refused below.
    int in = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info;
    // The open descriptor is checked, not the path, so the file examined is the file that is read.
    if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(in);
        return false;
    }
    // O_EXCL refuses a name that exists, even a link, which is why InstallCopy clears its
    // temporary first.
    int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file and success; a negative result is a read error.
            ok = n == 0;
            break;
        }
        if (!WriteAll(out, buffer, size_t(n))) {
            ok = false;
            break;
        }
    }
    close(in);
    // The calls stand before "&& ok" so that they run even after a failed copy; otherwise the
    // descriptor would stay open.
    ok = fsync(out) == 0 && ok;
    ok = close(out) == 0 && ok;
    if (!ok)
        unlink(target.c_str());
    return ok;
}

bool InstallByRename(const std::string& source, const std::string& target)
{
    chmod(source.c_str(), 0600);
    for (const char* journal : kJournals)
        Remove(target + journal);
    // rename swaps the name in one step, but only within one file system.
    if (rename(source.c_str(), target.c_str()) != 0) {
        ZLOG(ERR, "[ov][DBFiles]Unable to rename %s to %s, errno %d", source.c_str(), target.c_str(), errno);
        return false;
    }
    return true;
}

bool InstallCopy(const std::string& source, const std::string& target)
{
    const std::string temporary = target + ".tmp";
    Remove(temporary);
    if (!PrivateCopy(source, temporary))
        return false;
    if (!InstallByRename(temporary, target)) {
        Remove(temporary);
        return false;
    }
    return true;
}

std::string SetAside(const std::string& path, const std::string& suffix)
{
    if (!Exists(path))
        return std::string();
    const std::string name = FreeName(path, suffix);
    // The main file moves first: if that fails, the journals have not been touched and still lie
    // beside it.
    if (rename(path.c_str(), name.c_str()) != 0)
        return std::string();
    for (const char* journal : kJournals) {
        const std::string from = path + journal;
        if (Exists(from))
            rename(from.c_str(), (name + journal).c_str());
    }
    return name;
}

std::string KeepBeside(const std::string& path, const std::string& suffix)
{
    const std::string name = FreeName(path, suffix);
    // A hard link needs no copying, and the old content lives on under it when path is later
    // renamed over.
    if (link(path.c_str(), name.c_str()) != 0 && !PrivateCopy(path, name))
        return std::string();
    for (const char* journal : kJournals) {
        const std::string from = path + journal;
        if (Exists(from))
            rename(from.c_str(), (name + journal).c_str());
    }
    return name;
}

bool BackupDatabase(const std::string& source, const std::string& target)
{
    // The file is created empty beforehand to fix its mode at 0600; SQLite takes an empty file as
    // a new database.
    int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    bool ok = false;
    try {
        // Declared before the connections, so the lock is released only after both are destroyed,
        // also when an exception leaves the block.
        ZORP_Guard guard(Zelvio::CBaseProcess::GetDBMutex());
        Zelvio::CSQLite3Conn from;
        Zelvio::CSQLite3Conn to;
        from.OpenReadOnly(source);
        to.Open(target);
        sqlite3_backup* backup = sqlite3_backup_init(to.GetHandle(), "main", from.GetHandle(), "main");
        if (backup) {
            // One step: the whole file under one read lock.
            int result = sqlite3_backup_step(backup, -1);
            // sqlite3_backup_finish stands first because it must free the backup whatever the step
            // returned; SQLITE_DONE says that all pages were copied.
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && result == SQLITE_DONE;
        }
        if (!ok)
            ZLOG(ERR, "[ov][DBFiles]Backup of %s failed: %s", source.c_str(), sqlite3_errmsg(to.GetHandle()));
    } catch (const Zelvio::CSQlite3Error& error) {
        ZLOG(ERR, "[ov][DBFiles]Backup of %s failed: %s", source.c_str(), error.what());
    }
    if (!ok)
        Remove(target);
    return ok;
}

void RecoverJournal(const std::string& path)
{
    if (!Exists(path + "-journal") && !Exists(path + "-wal"))
        return;
    // Only a file that is a database is handed to SQLite for writing.
    static const char header[] = "SQLite format 3";
    // 16 bytes: the 15 characters and the closing zero, which is also part of the header in the
    // file.
    char start[sizeof header] = { 0 };
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    struct stat info;
    const bool database = fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && read(fd, start, sizeof start) == ssize_t(sizeof start) && memcmp(start, header, sizeof header) == 0;
    close(fd);
    if (!database)
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Opening alone does not touch the file; this first read makes SQLite deal with the
        // journal.
        if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
            ZLOG(ERR, "[ov][DBFiles]The journal of %s could not be rolled back: %s", path.c_str(),
                sqlite3_errmsg(db));
    }
    sqlite3_close(db);
}

bool IsHealthyDatabase(const std::string& path)
{
    try {
        Zelvio::CSQLite3Conn conn;
        conn.OpenReadOnly(path);
        {
            Zelvio::CSQLite3Recordset rs;
            // A sound database answers with the single row "ok"; otherwise the first row already
            // describes a problem.
            if (!conn.Execute("PRAGMA integrity_check", rs) || rs.IsEOF() || rs.GetString(0) != "ok")
                return false;
        }
        return Zelvio::CZorIvoParser::GetVersion(conn).IsValid();
    } catch (const Zelvio::CSQlite3Error&) {
        return false;
    }
}

int RunProgram(const QString& program, const QStringList& args, const QByteArray& input)
{
    if (program.isEmpty())
        return 0;
    QProcess process;
    process.start(program, args, QIODevice::ReadWrite);
    if (!process.waitForStarted(ProcessWaitMs())) {
        ZLOG(ERR, "[ov][DBFiles]%s did not start: %s", program.toLocal8Bit().constData(),
            process.errorString().toLocal8Bit().constData());
        return 0;
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    // Starting and ending are timed separately: with 30000 ms a call can take about 60 seconds,
    // and up to 30 more after the kill.
    if (!process.waitForFinished(ProcessWaitMs())) {
        ZLOG(ERR, "[ov][DBFiles]%s did not end within %d ms", program.toLocal8Bit().constData(),
            ProcessWaitMs());
        process.kill();
        process.waitForFinished(ProcessWaitMs());
        return 0;
    }
    // A program killed by a signal has no exit code, whatever the number.
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

int RunDBTool(const QStringList& args)
{
    return RunProgram(Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetDBToolPath(), args);
}

} // namespace DBFiles

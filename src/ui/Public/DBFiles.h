#pragma once

#include <QString>
#include <QStringList>

#include <string>

// File steps shared by the database checks and threads. Paths are 8-bit
// (local encoding); every database file made here is owner-only (0600).
namespace DBFiles {

// How long a started program may take to start and to end, in
// milliseconds; 30000 unless a test sets a shorter time.
int ProcessWaitMs();
void SetProcessWaitMs(int milliseconds);

bool Exists(const std::string& path);
// Removes a file (never a folder); true when it is gone.
bool Remove(const std::string& path);
// Copies source into a new file target, owner-only and flushed to disk;
// false (and nothing left behind) when target exists or anything fails.
bool PrivateCopy(const std::string& source, const std::string& target);
// Puts a complete file in the place of target in one step: target is never
// missing or half written. source is renamed (it must lie beside target).
// The old target's journals go with it, so none is replayed into the new one.
bool InstallByRename(const std::string& source, const std::string& target);
// The same from a source that stays: copied beside target first.
bool InstallCopy(const std::string& source, const std::string& target);
// Renames a database and its journals to a free name path + suffix + stamp;
// the new name, empty when nothing was moved.
std::string SetAside(const std::string& path, const std::string& suffix);
// Keeps a hard link (else a copy) of path and its journals under a free name
// with the suffix, leaving path in place; the new name, empty on failure.
std::string KeepBeside(const std::string& path, const std::string& suffix);
// A consistent copy of a live database into a new owner-only file, through
// SQLite's backup, holding the database lock so that no statement of this
// process runs meanwhile.
bool BackupDatabase(const std::string& source, const std::string& target);
// A database left with the journal of a write cut short cannot be read on a
// read-only connection: opening it for writing (never creating it) lets
// SQLite roll the journal back.
void RecoverJournal(const std::string& path);
// Opens read-only: integrity_check answers "ok" and the version is valid.
bool IsHealthyDatabase(const std::string& path);

// Runs a program with an argument list (never a shell): closes its input
// (after writing input, when given), waits ProcessWaitMs(). The exit code; 0
// when it did not start or did not end in time, -1 when it crashed.
int RunProgram(const QString& program, const QStringList& args, const QByteArray& input = QByteArray());
// The maintenance tool named by the DBToolName setting, in the application
// directory.
int RunDBTool(const QStringList& args);

} // namespace DBFiles

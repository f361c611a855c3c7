#pragma once

#include "CSQLite3Value.h"

#include <zorp/Zorp.h>

#include <functional>
#include <string>

namespace Zelvio {

class CSQLite3Conn;
class CSQLite3Recordset;
class CSQlite3Error;

// The one door to ZorIvo.db: one connection shared by the whole process,
// opened on first use in the application directory, and one error policy.
// An SQLite failure becomes CError (first code 3, the SQLite result code
// second); it is offered to the registered error handlers and thrown when
// none takes it. Every statement holds the database lock, which a
// CDBTransaction keeps from its begin to its commit, so the statements of
// other threads never join a transaction.
class CBaseProcess {
public:
    using RowReader = std::function<void(const CSQLite3Recordset&)>;

    // Never null once it returns; a failed first open throws CError.
    static CSQLite3Conn* GetSQLite3Conn();
    // The same for ResourceSys.db.
    static CSQLite3Conn* GetSQLite3ConnEx();
    static bool IsConnectDB();
    // Whether ZorIvo.db is open now, without opening it.
    static bool IsOpen();

    // False when the connection is closed, when a handler took the failure,
    // or inside a transaction that has failed already (nothing runs then).
    static bool Execute(const std::string& sql);
    static bool Execute(const std::string& sql, const CSQLite3Params& params);
    // Runs a query and hands every row to onRow, under the database lock.
    static bool Query(const std::string& sql, const CSQLite3Params& params, const RowReader& onRow);
    // Runs an "INSERT ... RETURNING LSH" and stores the new row's key in lsh,
    // which stays -1 when the insert fails.
    static bool InsertReturningKey(const std::string& sql, const CSQLite3Params& params, unsigned int& lsh);

    // Commits and closes both connections; the next use opens them again
    // (for tests and shutdown, when no other thread uses the database).
    static void CloseSQLite3Conn();

    // Re-entrant; the last lock to take, after every object's own.
    static ZORP_Mutex& GetDBMutex();

private:
    friend class CDBTransaction;

    static bool Report(const CSQlite3Error& error);
    static bool TransactionFailed();
    static void MarkFailed();
    // The nesting level of the new transaction (1 for the outermost).
    static int EnterTransaction();
    static void LeaveTransaction();
};

// A copy of text with every occurrence of from replaced by to.
std::string ValidSQLStringConversion(const char* text, const std::string& from, const std::string& to);

}  // namespace Zelvio

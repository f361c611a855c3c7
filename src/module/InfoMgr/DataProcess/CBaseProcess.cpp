#include "CBaseProcess.h"

#include "CSQLite3Conn.h"
#include "CSQLite3Recordset.h"
#include "CSQlite3Error.h"

#include "Public/CError.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include <atomic>
#include <optional>

namespace Zelvio {

namespace {

const int kSQLiteError = 3;

// Transaction state of the thread that holds the database lock; only that
// thread reads or writes it.
int s_depth = 0;
bool s_failed = false;

struct SharedConnection {
    const char* fileName;
    std::atomic<CSQLite3Conn*> instance{nullptr};
    ZORP_Mutex mutex;

    explicit SharedConnection(const char* name) : fileName(name) {}

    CSQLite3Conn* Get()
    {
        CSQLite3Conn* conn = instance.load(std::memory_order_acquire);
        if (conn)
            return conn;
        ZORP_Guard guard(mutex);
        conn = instance.load(std::memory_order_relaxed);
        if (conn)
            return conn;
        conn = new CSQLite3Conn;
        try {
            conn->Open(g_struStrResource.strAppDir + fileName);
        } catch (const CSQlite3Error& error) {
            // The closed connection stays: later statements answer false.
            instance.store(conn, std::memory_order_release);
            throw CError(kSQLiteError, error.what(), error.GetErrorCode());
        }
        // Published only once open, so no other thread meets it half made.
        instance.store(conn, std::memory_order_release);
        return conn;
    }

    void Reset()
    {
        ZORP_Guard guard(mutex);
        delete instance.exchange(nullptr);
    }
};

// Never destroyed: a manager that writes its rows while the process ends
// still finds the connection. Every change is committed by then, since no
// transaction outlives its CDBTransaction.
SharedConnection& MainConnection()
{
    static SharedConnection* connection = new SharedConnection("ZorIvo.db");
    return *connection;
}

SharedConnection& ResourceConnection()
{
    static SharedConnection* connection = new SharedConnection("ResourceSys.db");
    return *connection;
}

}  // namespace

ZORP_Mutex& CBaseProcess::GetDBMutex()
{
    static ZORP_Mutex* mutex = new ZORP_Mutex;  // never destroyed, as the connection
    return *mutex;
}

CSQLite3Conn* CBaseProcess::GetSQLite3Conn()
{
    return MainConnection().Get();
}

CSQLite3Conn* CBaseProcess::GetSQLite3ConnEx()
{
    return ResourceConnection().Get();
}

bool CBaseProcess::IsConnectDB()
{
    return GetSQLite3Conn()->GetHandle() != nullptr;
}

bool CBaseProcess::IsOpen()
{
    const CSQLite3Conn* conn = MainConnection().instance.load(std::memory_order_acquire);
    return conn && conn->GetHandle() != nullptr;
}

void CBaseProcess::CloseSQLite3Conn()
{
    ZORP_Guard guard(GetDBMutex());
    MainConnection().Reset();
    ResourceConnection().Reset();
}

bool CBaseProcess::TransactionFailed()
{
    return s_depth > 0 && s_failed;
}

void CBaseProcess::MarkFailed()
{
    if (s_depth > 0)
        s_failed = true;
}

int CBaseProcess::EnterTransaction()
{
    return ++s_depth;
}

void CBaseProcess::LeaveTransaction()
{
    if (--s_depth == 0)
        s_failed = false;
}

bool CBaseProcess::Report(const CSQlite3Error& failure)
{
    CError error(kSQLiteError, failure.what(), failure.GetErrorCode());
    if (CSingleton<CErrorImplMgr>::Instance()->Send(&error))
        return false;
    throw error;
}

bool CBaseProcess::Execute(const std::string& sql)
{
    CSQLite3Conn* conn = GetSQLite3Conn();
    std::optional<CSQlite3Error> failure;
    {
        ZORP_Guard guard(GetDBMutex());
        if (TransactionFailed())
            return false;
        try {
            return conn->Execute(sql);
        } catch (const CSQlite3Error& error) {
            MarkFailed();
            failure = error;
        }
    }
    return Report(*failure);
}

bool CBaseProcess::Execute(const std::string& sql, const CSQLite3Params& params)
{
    CSQLite3Conn* conn = GetSQLite3Conn();
    std::optional<CSQlite3Error> failure;
    {
        ZORP_Guard guard(GetDBMutex());
        if (TransactionFailed())
            return false;
        try {
            return conn->Execute(sql, params);
        } catch (const CSQlite3Error& error) {
            MarkFailed();
            failure = error;
        }
    }
    return Report(*failure);
}

bool CBaseProcess::Query(const std::string& sql, const CSQLite3Params& params, const RowReader& onRow)
{
    CSQLite3Conn* conn = GetSQLite3Conn();
    std::optional<CSQlite3Error> failure;
    {
        ZORP_Guard guard(GetDBMutex());
        if (TransactionFailed())
            return false;
        try {
            CSQLite3Recordset rs;
            if (!conn->Execute(sql, rs, params))
                return false;
            while (!rs.IsEOF()) {
                onRow(rs);
                rs.Next();
            }
            return true;
        } catch (const CSQlite3Error& error) {
            MarkFailed();
            failure = error;
        }
    }
    return Report(*failure);
}

bool CBaseProcess::InsertReturningKey(const std::string& sql, const CSQLite3Params& params, unsigned int& lsh)
{
    lsh = static_cast<unsigned int>(-1);
    unsigned int key = static_cast<unsigned int>(-1);
    bool done = Query(sql, params, [&](const CSQLite3Recordset& rs) { key = static_cast<unsigned int>(rs.GetInt(0)); });
    // The key is taken only once the statement has run to its end.
    if (done)
        lsh = key;
    return done;
}

std::string ValidSQLStringConversion(const char* text, const std::string& from, const std::string& to)
{
    std::string result = text ? text : "";
    if (from.empty())
        return result;
    size_t position = 0;
    while ((position = result.find(from, position)) != std::string::npos) {
        result.replace(position, from.size(), to);
        position += to.size();
    }
    return result;
}

}  // namespace Zelvio

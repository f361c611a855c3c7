#include "CDBTransaction.h"

#include "CBaseProcess.h"
#include "CSQLite3Conn.h"
#include "CSQlite3Error.h"

#include <sqlite3.h>

#include <optional>
#include <string>

namespace Zelvio {

namespace {

std::string SavepointName(int level)
{
    return "zelvio_" + std::to_string(level);
}

}  // namespace

CDBTransaction::CDBTransaction() : m_level(0), m_open(false)
{
    CBaseProcess::GetDBMutex().Lock();
    std::optional<CSQlite3Error> failure;
    try {
        CSQLite3Conn* conn = CBaseProcess::GetSQLite3Conn();
        m_level = CBaseProcess::EnterTransaction();
        m_open = true;
        if (!conn->Execute(m_level == 1 ? std::string("begin immediate;") : "SAVEPOINT " + SavepointName(m_level)))
            CBaseProcess::MarkFailed();
    } catch (const CSQlite3Error& error) {
        CBaseProcess::MarkFailed();
        failure = error;
    } catch (...) {
        Finish();
        throw;
    }
    if (failure) {
        m_open = false;
        try {
            CBaseProcess::Report(*failure);
        } catch (...) {
            Finish();
            throw;
        }
    }
}

CDBTransaction::~CDBTransaction()
{
    Rollback();
    Finish();
}

void CDBTransaction::Finish()
{
    if (m_level > 0)
        CBaseProcess::LeaveTransaction();
    m_level = 0;
    CBaseProcess::GetDBMutex().Unlock();
}

bool CDBTransaction::Commit()
{
    if (!m_open)
        return false;
    if (CBaseProcess::TransactionFailed()) {
        Rollback();
        return false;
    }
    std::optional<CSQlite3Error> failure;
    try {
        CSQLite3Conn* conn = CBaseProcess::GetSQLite3Conn();
        if (conn->Execute(m_level == 1 ? std::string("commit") : "RELEASE " + SavepointName(m_level))) {
            m_open = false;
            return true;
        }
    } catch (const CSQlite3Error& error) {
        CBaseProcess::MarkFailed();
        failure = error;
    }
    Rollback();
    if (failure)
        CBaseProcess::Report(*failure);
    return false;
}

bool CDBTransaction::Failed() const
{
    return !m_open || CBaseProcess::TransactionFailed();
}

void CDBTransaction::Rollback()
{
    if (!m_open)
        return;
    m_open = false;
    sqlite3* db = CBaseProcess::GetSQLite3Conn()->GetHandle();
    if (!db)
        return;
    // SQLite may have rolled back by itself already; nothing to report then.
    if (m_level == 1) {
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    } else {
        std::string name = SavepointName(m_level);
        sqlite3_exec(db, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    }
}

}  // namespace Zelvio

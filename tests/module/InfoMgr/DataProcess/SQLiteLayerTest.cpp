/*
 * Exercises the SQLite wrapper on a real database file: connection, recordset, error type and the
 * conversions between times and SQL text. Each fixture test starts with an open connection and a
 * two-row table in its own temporary directory. Statements go through the connection, and a
 * recordset filled by it stands on the first row until it is moved or detached. A recordset still
 * attached keeps the connection from closing, so the order of Detach and Close matters. Some tests
 * open a second connection to the same file to check locking.
 */
#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/DataProcess/CSQLite3Conn.h"
#include "InfoMgr/DataProcess/CSQLite3Recordset.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"
#include "Public/TimeString.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <stdexcept>

using namespace Zelvio;
using ZelvioTest::LocalTime;
using ZelvioTest::TempDir;

namespace {

class SQLiteLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_conn.Open(m_dir.File("t.db"));
        // One text with several statements runs completely when no recordset is passed. Column V
        // has no declared type, so it can hold NULL in the first row and text in the second.
        m_conn.Execute("CREATE TABLE T (I INTEGER, S TEXT, R REAL, V);"
                       "INSERT INTO T VALUES (1, 'a''b', 1.5, NULL);"
                       "INSERT INTO T VALUES (2, 'c', 2.5, '08:30');");
    }

    // Members are destroyed in reverse order, so the connection goes before the directory that
    // holds its file. Swapping the two would remove the directory under an open database.
    TempDir m_dir;
    CSQLite3Conn m_conn;
};

}  // namespace

TEST_F(SQLiteLayer, RunsSerializedAndCreatesAMissingFile)
{
    // The value 1 means SQLite was built in serialized mode, in which several threads may share a
    // connection. The lock test below uses the fixture's connection from another thread.
    EXPECT_EQ(sqlite3_threadsafe(), 1);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("t.db")));
    CSQLite3Conn other;
    other.Open(m_dir.File("new.db"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("new.db")));
    EXPECT_NE(other.GetHandle(), nullptr);
}

TEST_F(SQLiteLayer, ReadsRowsByPositionAndName)
{
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Execute("SELECT * FROM T WHERE I >= ? ORDER BY I;", rs, {1}));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetInt(0), 1);
    EXPECT_EQ(rs.GetString("S"), "a'b");
    EXPECT_DOUBLE_EQ(rs.GetDouble(2), 1.5);
    EXPECT_EQ(rs.GetString(3), "");  // NULL
    EXPECT_EQ(rs.GetInt(3), 0);
    EXPECT_EQ(rs.GetFieldType(3), SQLITE_NULL);
    EXPECT_EQ(rs.GetFieldName(1), "S");
    EXPECT_EQ(rs.GetFieldIndex("s"), -1);  // case-sensitive
    std::vector<std::string> names;
    ASSERT_TRUE(rs.GetFieldNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"I", "S", "R", "V"}));
    // Next returns true only when it has reached a row. After the second row it returns false and
    // leaves the recordset at its end, from where First goes back to row one.
    EXPECT_TRUE(rs.Next());
    EXPECT_EQ(rs.GetInt64("I"), 2);
    EXPECT_FALSE(rs.Next());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.First());
    EXPECT_EQ(rs.GetInt(0), 1);

    // With four columns the valid positions are 0 to 3. A bad position and a bad name raise
    // different exception types, whereas GetFieldIndex above reports an unknown name as -1.
    EXPECT_THROW(rs.GetInt(-1), std::out_of_range);
    EXPECT_THROW(rs.GetInt(4), std::out_of_range);
    EXPECT_THROW(rs.GetInt(""), std::invalid_argument);
    EXPECT_THROW(rs.GetString("missing"), std::invalid_argument);
}

TEST_F(SQLiteLayer, EmptyTextsAndSeveralStatements)
{
    CSQLite3Recordset rs;
    // A text with no statement in it, empty or only a comment, succeeds and gives a recordset with
    // no columns that is already at its end.
    EXPECT_TRUE(m_conn.Execute("", rs));
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetColumnCount(), 0);
    EXPECT_TRUE(m_conn.Execute("-- nothing", rs));
    // Only the first statement of the text runs.
    EXPECT_TRUE(m_conn.Execute("DELETE FROM T WHERE I = 1; DELETE FROM T;", rs));
    rs.Detach();
    ASSERT_TRUE(m_conn.Execute("SELECT COUNT(*) FROM T;", rs));
    // One of the two rows is left: the first DELETE removed row 1, and the second, which would
    // have emptied the table, did not run.
    EXPECT_EQ(rs.GetInt(0), 1);
}

TEST_F(SQLiteLayer, FailuresCarryTheSQLiteCodeAndAStepErrorIsNoEndOfRows)
{
    try {
        m_conn.Execute("SELECT * FROM Missing;");
        FAIL();
    } catch (const CSQlite3Error& error) {
        EXPECT_EQ(error.GetErrorCode(), SQLITE_ERROR);
        EXPECT_NE(std::string(error.what()).find("Missing"), std::string::npos);
    }
    CSQLite3Recordset rs;
    EXPECT_THROW(m_conn.Execute("SELEC 1", rs), CSQlite3Error);
    // The second row fails while stepping: that is an error, not the end.
    ASSERT_TRUE(m_conn.Execute("SELECT CASE WHEN I = 1 THEN 0 ELSE abs(-9223372036854775807 - 1) END FROM T;",
                               rs));
    // Row 1 yields 0, so executing succeeds. Row 2 asks for the absolute value of
    // -9223372036854775808, which does not fit in 64 bits, and SQLite reports an integer overflow
    // at that step.
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_THROW(rs.Next(), CSQlite3Error);
    EXPECT_THROW(m_conn.Execute("SELECT ?;", rs, {}), CSQlite3Error);  // a value is missing

    // Executing on a connection that was never opened returns false instead of throwing, and
    // closing it succeeds. A failed Open does throw, and leaves the handle null.
    CSQLite3Conn closed;
    EXPECT_FALSE(closed.Execute("SELECT 1;"));
    EXPECT_FALSE(closed.Execute("SELECT 1;", rs));
    EXPECT_TRUE(closed.Close());
    EXPECT_THROW(closed.Open(m_dir.File("no/such/folder/x.db")), CSQlite3Error);
    EXPECT_EQ(closed.GetHandle(), nullptr);
}

TEST_F(SQLiteLayer, ACloseWaitsForTheRecordset)
{
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Execute("SELECT * FROM T;", rs));
    // A refused Close changes nothing: the handle stays valid, and the same call succeeds once the
    // recordset has let go of its statement.
    EXPECT_FALSE(m_conn.Close());
    EXPECT_NE(m_conn.GetHandle(), nullptr);
    rs.Detach();
    EXPECT_TRUE(m_conn.Close());
    EXPECT_EQ(m_conn.GetHandle(), nullptr);
}

// A written statement is compiled once and kept: after a failure, a wrong
// value count or a change of the table it must run as new, hold no lock
// between runs and never keep the connection from closing.
TEST_F(SQLiteLayer, AKeptStatementRunsAgainHoldsNoLockAndLetsTheConnectionClose)
{
    const std::string insert = "INSERT INTO T (I, S) VALUES (?, ?);";
    // COUNT(*) gives exactly one row, so column 0 can be read without an end check. The recordset
    // is local and is gone before the next statement runs.
    auto rows = [&](const std::string& where) {
        CSQLite3Recordset rs;
        EXPECT_TRUE(m_conn.Execute("SELECT COUNT(*) FROM T WHERE " + where + ";", rs));
        return rs.GetInt(0);
    };
    // The unique index makes the second insert of 3 fail while it runs, which is a different
    // failure from the missing value, found before any row is written.
    m_conn.Execute("CREATE UNIQUE INDEX IX_T_I ON T (I);");
    ASSERT_TRUE(m_conn.Execute(insert, {3, "x"}));
    EXPECT_THROW(m_conn.Execute(insert, {4}), CSQlite3Error);
    EXPECT_THROW(m_conn.Execute(insert, {3, "again"}), CSQlite3Error);
    // The same text has to work right after two failures, with no value left over from either run.
    ASSERT_TRUE(m_conn.Execute(insert, {4, "y"}));
    EXPECT_EQ(rows("I >= 3"), 2);
    EXPECT_EQ(rows("S = 'again'"), 0);

    // Another connection writes between two runs: nothing is left locked.
    CSQLite3Conn other;
    other.Open(m_dir.File("t.db"));
    ASSERT_TRUE(other.Execute(insert, {5, "other"}));
    ASSERT_TRUE(other.Close());

    m_conn.Execute("DROP TABLE T; CREATE TABLE T (I INTEGER, S TEXT);");
    // The text is unchanged but the table is a new one, so a statement compiled for the old table
    // must be prepared afresh. The index went with the old table, and 3 is accepted.
    ASSERT_TRUE(m_conn.Execute(insert, {3, "new table"}));
    EXPECT_EQ(rows("1"), 1);

    EXPECT_TRUE(m_conn.Close());
    EXPECT_EQ(m_conn.GetHandle(), nullptr);
}

// A reader elsewhere (a backup, another process) holds its shared lock for a
// moment; a write meanwhile waits for it instead of failing as locked.
TEST_F(SQLiteLayer, AWriteWaitsForAnotherConnectionsReadToEnd)
{
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_dir.File("t.db").c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT * FROM T;", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);  // the shared lock is held from here

    std::promise<void> writing;
    std::future<void> started = writing.get_future();
    // The launch policy forces a real thread. With a deferred task, wait_for would report
    // "deferred" and the insert would only start inside get.
    std::future<bool> written = std::async(std::launch::async, [&] {
        writing.set_value();
        return m_conn.Execute("INSERT INTO T (I, S) VALUES (?, ?);", {9, "after the read"});
    });
    // Waiting for the signal keeps a slow thread start from being counted as part of the 200
    // milliseconds.
    started.wait();
    // The write cannot be done while the read lasts.
    EXPECT_EQ(written.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // Finalizing the statement ends the read and frees the shared lock. It has to happen before
    // get, which blocks until the insert has finished.
    sqlite3_finalize(read);
    sqlite3_close(reader);
    EXPECT_TRUE(written.get());
}

// A text of the wrong shape for a getter gives 0, and one of the right shape without digits gives
// -1. So "08:30" is 0 for both getters, while "ab:cd:ef" is -1 as a time of day and 0 as a date
// and time.
TEST_F(SQLiteLayer, TimesOfDayAndDateTimes)
{
    struct Case {
        const char* text;
        time_t time;
        time_t dateTime;
    } cases[] = {
        {"08:30", 0, 0},
        {"ab:cd:ef", -1, 0},
        {"00:00:00", LocalTime(1970, 1, 4, 0, 0, 0), 0},
        {"17:45:00", LocalTime(1970, 1, 4, 17, 45, 0), 0},
        {"2013-05-06 07:08:09", 0, LocalTime(2013, 5, 6, 7, 8, 9)},
        {"2013-5-6 7:8:9", 0, 0},
        {"xxxx-xx-xx xx:xx:xx", 0, -1},
    };
    for (const Case& c : cases) {
        CSQLite3Recordset rs;
        ASSERT_TRUE(m_conn.Execute("SELECT ?;", rs, {c.text}));
        EXPECT_EQ(rs.GetTime(0), c.time) << c.text;
        EXPECT_EQ(rs.GetDateTime(0), c.dateTime) << c.text;
    }

    time_t now = time(nullptr);
    CSQLite3Recordset rs;
    ASSERT_TRUE(m_conn.Execute("SELECT ?, ?;", rs, {StdTimeToString(now), StdTimeToStringTime(now)}));
    EXPECT_EQ(rs.GetDateTime(0), now);
    // GetTime places the time of day on 4 January 1970, so it can't equal the current time. Both
    // sides are turned back into text and only the clock part is compared.
    EXPECT_EQ(StdTimeToStringTime(rs.GetTime(1)), StdTimeToStringTime(now));
    EXPECT_EQ(StdTimeToString(-1), "0000-00-00 00:00:00");
    EXPECT_EQ(StdTimeToStringTime(-1), "00:00:00");
}

TEST(SQLStringConversion, ReplacesEveryOccurrenceOnce)
{
    EXPECT_EQ(ValidSQLStringConversion("O'Neil", "'", "''"), "O''Neil");
    // Two quotes become four: inserted text is not searched again, otherwise doubling a quote
    // would never end.
    EXPECT_EQ(ValidSQLStringConversion("''", "'", "''"), "''''");
    EXPECT_EQ(ValidSQLStringConversion("plain", "'", "''"), "plain");
    EXPECT_EQ(ValidSQLStringConversion("", "'", "''"), "");
    EXPECT_EQ(ValidSQLStringConversion("10:20:30", ":", "#"), "10#20#30");
}

/*
 * Exercises the shared database connection, the way failed statements are reported, and
 * CDBTransaction, using channel and preset rows. A failure goes to a registered handler first; if
 * none takes it, a CError is thrown, otherwise the call answers false. Inside a transaction, a
 * failure that was taken also stops the statements after it and makes Commit fail. Results are
 * mostly checked through Scalar, which opens a connection of its own and therefore sees only
 * committed rows, so those checks come after the transaction's block has closed.
 */
#include "DBFixture.h"

#include "InfoMgr/DataProcess/CChannelDataProcess.h"
#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DataProcess/CPresetDataProcess.h"
#include "InfoMgr/DataProcess/CSQLite3Conn.h"
#include "Public/CError.h"

#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

const uint32_t kNone = static_cast<uint32_t>(-1);

tagChannelData Channel(const std::string& name, uint32_t device = 1)
{
    tagChannelData channel;
    // snprintf cuts a long name to the field and ends it with a zero. The key is not set here;
    // InsertInto fills it in.
    snprintf(channel.Name, sizeof channel.Name, "%s", name.c_str());
    channel.DeviceLSH = device;
    return channel;
}

class BaseProcess : public DBTest {
protected:
    std::string ChannelCount() { return Scalar("SELECT COUNT(*) FROM TInfo_Channel"); }
    // The trigger makes each preset insert fail with the message "refused", while the table itself
    // stays readable. It lives in the database file of this one test.
    void RefusePresets() { Exec("CREATE TRIGGER Refuse BEFORE INSERT ON TInfo_Preset BEGIN SELECT RAISE(ABORT, 'refused'); END;"); }
};

}  // namespace

TEST_F(BaseProcess, AFailureWithoutHandlerThrowsCErrorWithTheSQLiteCode)
{
    RefusePresets();
    tagPresetData preset;
    try {
        CPresetDataProcess::InsertInto(preset);
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 3);
        // This is the extended result code; the plain SQLITE_CONSTRAINT would not say that a
        // trigger was the cause.
        EXPECT_EQ(error.GetLevel2(), SQLITE_CONSTRAINT_TRIGGER);
        EXPECT_EQ(error.GetMessage(), "refused");
    }
    EXPECT_EQ(preset.LSH, kNone);

    try {
        CBaseProcess::Execute("DELETE FROM Missing;", {});
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 3);
        EXPECT_EQ(error.GetLevel2(), SQLITE_ERROR);
    }

    // A handler that answers false is still asked, hence the count of 1, but the exception is
    // thrown all the same. The two failures above came before it was registered.
    RecordingHandler refusing(false);
    EXPECT_THROW(CBaseProcess::Execute("DELETE FROM Missing;", {}), CError);
    EXPECT_EQ(refusing.received, 1);
}

TEST_F(BaseProcess, AHandlerThatTakesTheFailureGetsFalseAndTheKeyStaysNone)
{
    RefusePresets();
    RecordingHandler handler;
    tagPresetData preset;
    // A leftover key must not survive a failed insert, or the caller would take it for the key of
    // a stored row.
    preset.LSH = 7;
    EXPECT_NO_THROW(CPresetDataProcess::InsertInto(preset));
    EXPECT_EQ(preset.LSH, kNone);
    EXPECT_FALSE(CBaseProcess::Execute("DELETE FROM Missing;", {}));
    bool called = false;
    EXPECT_FALSE(CBaseProcess::Query("SELECT * FROM Missing;", {}, [&](const CSQLite3Recordset&) { called = true; }));
    EXPECT_FALSE(called);
    // One call each for the insert, the Execute and the Query.
    EXPECT_EQ(handler.received, 3);
}

TEST_F(BaseProcess, AFailedFirstOpenThrowsOnceAndLaterStatementsAnswerFalse)
{
    // SQLite creates a missing file but not a missing folder, so the open fails with
    // SQLITE_CANTOPEN.
    g_struStrResource.strAppDir = m_dir.Dir() + "missing/";
    try {
        CBaseProcess::GetSQLite3Conn();
        FAIL() << "opened";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 3);
        EXPECT_EQ(error.GetLevel2(), SQLITE_CANTOPEN);
    }
    RecordingHandler handler;
    EXPECT_FALSE(CBaseProcess::IsConnectDB());
    EXPECT_FALSE(CBaseProcess::Execute("DELETE FROM TInfo_Channel;", {}));
    // The failed open is remembered: later calls answer false without trying to report it again.
    // Only closing the connection clears that state.
    EXPECT_EQ(handler.received, 0);

    // Reopened on the right folder, the database is there again.
    CBaseProcess::CloseSQLite3Conn();
    g_struStrResource.strAppDir = m_dir.Dir();
    EXPECT_TRUE(CBaseProcess::IsConnectDB());
}

TEST_F(BaseProcess, FirstUseFromSeveralThreadsOpensOneConnection)
{
    // The slots exist before the threads start and each thread writes only its own, so no lock is
    // needed; they are read after the joins.
    std::vector<CSQLite3Conn*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CBaseProcess::GetSQLite3Conn(); });
    for (std::thread& thread : threads)
        thread.join();
    for (CSQLite3Conn* conn : seen)
        EXPECT_EQ(conn, seen[0]);
    EXPECT_NE(seen[0]->GetHandle(), nullptr);

    // The resource database has a connection of its own.
    CSQLite3Conn* resource = CBaseProcess::GetSQLite3ConnEx();
    EXPECT_NE(resource, seen[0]);
    EXPECT_NE(resource->GetHandle(), nullptr);
    // The fixture copies only ZorIvo.db, so this file appears through the use of the second
    // connection.
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("ResourceSys.db")));
}

TEST_F(BaseProcess, AnExceptionRollsTheTransactionBack)
{
    try {
        CDBTransaction transaction;
        for (int i = 0; i < 3; ++i) {
            tagChannelData channel = Channel("c" + std::to_string(i));
            CChannelDataProcess::InsertInto(channel);
        }
        // Leaving the block destroys the transaction without a Commit, and that undoes the three
        // inserts before the handler below runs.
        throw std::runtime_error("caller gives up");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ChannelCount(), "0");

    {
        CDBTransaction transaction;
        tagChannelData channel = Channel("kept");
        CChannelDataProcess::InsertInto(channel);
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(ChannelCount(), "1");
}

TEST_F(BaseProcess, AFailingStatementLeavesNoPartialRows)
{
    // Without a handler the failure leaves the bracket by exception.
    auto halfWritten = [] {
        CDBTransaction transaction;
        tagChannelData first = Channel("first");
        tagChannelData second = Channel("second");
        CChannelDataProcess::InsertInto(first);
        CChannelDataProcess::InsertInto(second);
        // The exception leaves the lambda here, so the Commit below is never reached.
        CBaseProcess::Execute("INSERT INTO Missing VALUES (1);", {});
        transaction.Commit();
    };
    EXPECT_THROW(halfWritten(), CError);
    EXPECT_EQ(ChannelCount(), "0");

    // A handler takes the failure: the rest does not run and nothing commits.
    RecordingHandler handler;
    {
        CDBTransaction transaction;
        tagChannelData first = Channel("first");
        CChannelDataProcess::InsertInto(first);
        // The insert itself worked and gave a key, yet the row is gone once the transaction ends.
        EXPECT_NE(first.LSH, kNone);
        EXPECT_FALSE(CBaseProcess::Execute("INSERT INTO Missing VALUES (1);", {}));
        tagChannelData later = Channel("later");
        CChannelDataProcess::InsertInto(later);
        // The insert was skipped because the transaction had already failed, so no key is given.
        EXPECT_EQ(later.LSH, kNone);
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(ChannelCount(), "0");
    // Only the statement on the missing table is reported; the skipped insert and the refused
    // Commit add nothing.
    EXPECT_EQ(handler.received, 1);

    // The next transaction starts clean.
    {
        CDBTransaction transaction;
        tagChannelData channel = Channel("after");
        CChannelDataProcess::InsertInto(channel);
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(ChannelCount(), "1");
}

TEST_F(BaseProcess, ANestedTransactionIsASavepoint)
{
    {
        CDBTransaction outer;
        tagChannelData a = Channel("a");
        CChannelDataProcess::InsertInto(a);
        {
            CDBTransaction inner;
            tagChannelData b = Channel("b");
            CChannelDataProcess::InsertInto(b);
        }  // rolled back alone
        {
            CDBTransaction inner;
            tagChannelData c = Channel("c");
            CChannelDataProcess::InsertInto(c);
            EXPECT_TRUE(inner.Commit());
        }
        // Dropping the first inner transaction undid b alone and left the outer one able to commit
        // a and c.
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(Scalar("SELECT group_concat(Name) FROM TInfo_Channel"), "a,c");

    RecordingHandler handler;
    {
        CDBTransaction outer;
        tagChannelData d = Channel("d");
        CChannelDataProcess::InsertInto(d);
        {
            CDBTransaction inner;
            // A failure weighs more than a plain rollback: it spoils the outer transaction too, so
            // d is lost although the outer block commits.
            CBaseProcess::Execute("DELETE FROM Missing;", {});
            inner.Commit();
        }
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(Scalar("SELECT group_concat(Name) FROM TInfo_Channel"), "a,c");
}

TEST_F(BaseProcess, StatementsOfOtherThreadsNeverJoinATransaction)
{
    std::atomic<bool> started{false};
    // Declared outside the block so that it is joined after the transaction has ended; the other
    // thread's insert may be waiting for just that.
    std::thread other;
    {
        CDBTransaction transaction;
        tagChannelData mine = Channel("mine");
        CChannelDataProcess::InsertInto(mine);
        other = std::thread([&] {
            // Set before the insert, so it shows only that the thread runs. The result must be the
            // same whether the insert is tried before or after the rollback.
            started = true;
            tagChannelData theirs = Channel("theirs");
            CChannelDataProcess::InsertInto(theirs);
        });
        ASSERT_TRUE(WaitFor([&] { return started.load(); }));
        transaction.Rollback();
    }
    other.join();
    EXPECT_EQ(Scalar("SELECT group_concat(Name) FROM TInfo_Channel"), "theirs");
}

TEST_F(BaseProcess, ConcurrentInsertsGetDistinctKeysOfTheirOwnRows)
{
    const int threads = 8, perThread = 25;
    // One list per thread, made in advance, lets the workers append without a lock.
    std::vector<std::vector<tagChannelData>> inserted(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                tagChannelData channel = Channel("t" + std::to_string(t) + "-" + std::to_string(i), t);
                CChannelDataProcess::InsertInto(channel);
                inserted[t].push_back(channel);
            }
        });
    for (std::thread& worker : workers)
        worker.join();

    std::set<uint32_t> keys;
    for (const auto& list : inserted)
        for (const tagChannelData& channel : list) {
            keys.insert(channel.LSH);
            tagChannelData stored;
            ASSERT_TRUE(CChannelDataProcess::SelectByLSH(stored, channel.LSH)) << channel.LSH << " " << channel.Name;
            // A key picked up from another thread's insert would lead to a row with a different
            // name here, or to fewer than 8 * 25 = 200 distinct keys below.
            EXPECT_STREQ(stored.Name, channel.Name);
        }
    EXPECT_EQ(keys.size(), size_t(threads * perThread));
}

// A plain SQLite rowid is the largest one present plus one, so after the only row is deleted the
// next insert would get the same key again. The channel table has to remember the keys it has
// used, or old references would point to a new channel.
TEST_F(BaseProcess, ADeletedKeyIsNeverGivenAgain)
{
    tagChannelData first = Channel("first");
    CChannelDataProcess::InsertInto(first);
    CChannelDataProcess::DeleteByLSH(first.LSH);
    tagChannelData second = Channel("second");
    CChannelDataProcess::InsertInto(second);
    EXPECT_GT(second.LSH, first.LSH);
}

#include "../DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/DataProcess/CDBTransaction.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CClock.h"
#include "Public/TimeString.h"

#include <atomic>
#include <memory>
#include <set>
#include <thread>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

const unsigned int kNone = static_cast<unsigned int>(-1);
// Records of today, which no clean-up removes.
const long kWhen = static_cast<long>(time(nullptr));

// A write the database refuses.
class RefusedCmd : public CLocalLogCmd {
public:
    void Execute() override { CBaseProcess::Execute("INSERT INTO TLog_Nowhere (Content) VALUES (?);", {"lost"}); }
};

class LocalLogTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        CSingleton<CSystemCfgMgr>::Instance()->InitSystemMgr();
        m_logs = CSingleton<CLocalLogMgr>::Instance();
    }
    void TearDown() override
    {
        m_logs->UninitLocalLogMgr();
        CClock::SetNow(nullptr);
        ClearModel();
        CSingleton<CSystemCfgMgr>::Instance()->UninitSystemMgr();
        DeviceTest::TearDown();
    }

    int Count(const std::string& table) { return std::stoi(Scalar("SELECT COUNT(*) FROM " + table + ";")); }

    void AddSystem(const std::string& content, long when = kWhen)
    {
        m_logs->AddSystemLog(when, tagSystemLog::UserLogin, content, 1);
    }

    void SetClock(time_t now)
    {
        CClock::SetNow([now] { return now; });
    }

    CLocalLogMgr* m_logs = nullptr;
};

TEST_F(LocalLogTest, RecordsQueuedBeforeTheStopAreWrittenByIt)
{
    ASSERT_TRUE(m_logs->InitLocalLogMgr());
    AddSystem(std::string(300, 'x'));
    m_logs->AddOperationLog(3, kNone, kNone, kWhen, tagOperationLog::AddDevice, "Add Device", 1, false, kNone, false,
                            kNone);
    for (const char* details : { "Gate", "Gate", "Hall" })
        m_logs->AddAlarmLog(3, 7, kNone, kNone, kWhen, tagALarmLog::AlarmIn, "Alarm Input", details, 1);
    // Two equal rows both get the comment; values that match no row change nothing.
    m_logs->SetAlarmLogComment("checked", 3, 7, kNone, kNone, kWhen, tagALarmLog::AlarmIn, "Gate", 1);
    m_logs->SetAlarmLogComment("nobody", 3, 7, kNone, kNone, kWhen + 1, tagALarmLog::AlarmIn, "Hall", 1);
    m_logs->UninitLocalLogMgr();

    EXPECT_EQ(m_logs->PendingCount(), 0u);
    EXPECT_EQ(Scalar("SELECT Content FROM TLog_System;"), std::string(256, 'x'));
    EXPECT_EQ(Scalar("SELECT Content FROM TLog_Operation;"), "Add Device");
    EXPECT_EQ(Scalar("SELECT group_concat(Details || '=' || Comment, ',') FROM "
                     "(SELECT Details, Comment FROM TLog_Alarm ORDER BY LSH);"),
              "Gate=checked,Gate=checked,Hall=");
}

TEST_F(LocalLogTest, ALongTextIsCutBeforeACharacterNotInsideIt)
{
    std::string euros;
    for (int i = 0; i < 100; ++i)
        euros += "\xe2\x82\xac";  // three bytes each
    AddSystem(euros);
    m_logs->ExecuteCmd();
    EXPECT_EQ(Scalar("SELECT Content FROM TLog_System;"), euros.substr(0, 85 * 3));
}

TEST_F(LocalLogTest, ARefusedRecordIsDroppedAndTheOthersAreWritten)
{
    // Whether an error handler takes the failure or it is thrown, the batch
    // is written again without the refused record.
    for (bool handled : { true, false }) {
        SCOPED_TRACE(handled);
        std::unique_ptr<RecordingHandler> handler(handled ? new RecordingHandler(true) : nullptr);
        Exec("DELETE FROM TLog_System;");
        AddSystem("before");
        m_logs->AddLogCmd(new RefusedCmd);
        AddSystem("after");
        m_logs->ExecuteCmd();
        EXPECT_EQ(m_logs->PendingCount(), 0u);
        EXPECT_EQ(Scalar("SELECT group_concat(Content, ',') FROM (SELECT Content FROM TLog_System ORDER BY LSH);"),
                  "before,after");
    }

    // The worker lives on and writes what comes later.
    Exec("DELETE FROM TLog_System;");
    ASSERT_TRUE(m_logs->InitLocalLogMgr());
    m_logs->AddLogCmd(new RefusedCmd);
    AddSystem("later");
    // Read through the shared connection, which waits for the worker's batch.
    EXPECT_TRUE(WaitFor([&] {
        std::vector<tagSystemLog> rows;
        m_logs->FindSystemLogs(rows, tagSystemLog::AllTypes, { 1 }, 0, kWhen + 10);
        return rows.size() == 1;
    }));
    EXPECT_TRUE(m_logs->IsRunning());
}

TEST_F(LocalLogTest, AWriterHoldingTheDatabaseIsNotHeldUpByTheBatch)
{
    AddSystem("queued");
    std::atomic<bool> added{false};
    std::thread batch;
    std::thread writer;
    {
        // A change in progress elsewhere logs while it holds the database.
        CDBTransaction change;
        batch = std::thread([&] { m_logs->ExecuteCmd(); });
        writer = std::thread([&] {
            AddSystem("during the change");
            added = true;
        });
        EXPECT_TRUE(WaitFor([&] { return added.load(); }, std::chrono::seconds(5)));
        change.Commit();
    }
    batch.join();
    writer.join();
    m_logs->ExecuteCmd();
    EXPECT_EQ(Count("TLog_System"), 2);
}

TEST_F(LocalLogTest, TheCleanupKeepsTheRetentionDaysFromMidnightOn)
{
    CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    for (unsigned int days : { 7u, 30u }) {
        SCOPED_TRACE(days);
        Exec("DELETE FROM TLog_System; DELETE FROM TLog_Operation; DELETE FROM TLog_Alarm;");
        settings->SetLogRetentionTime(days);
        const time_t now = LocalTime(2026, 3, 20, 10, 0, 0);
        const time_t firstKept = LocalTime(2026, 3, 20 - int(days), 0, 0, 0);
        for (time_t when : { firstKept - 1, firstKept }) {
            tagSystemLog system;
            system.HappenTime = when;
            CSystemLogDataProcess::InsertInto(system);
            tagOperationLog operation;
            operation.HappenTime = when;
            COperationLogDataProcess::InsertInto(operation);
            tagALarmLog alarm;
            alarm.HappenTime = when;
            CAlarmLogDataProcess::InsertInto(alarm);
        }
        SetClock(now);
        m_logs->ClearExpiredLog();
        for (const char* table : { "TLog_System", "TLog_Operation", "TLog_Alarm" })
            EXPECT_EQ(Scalar(std::string("SELECT HappenTime FROM ") + table + ";"), StdTimeToString(firstKept))
                << table;
    }

    // The next clean-up comes with the first batch after midnight.
    tagSystemLog old;
    old.HappenTime = LocalTime(2026, 1, 1, 0, 0, 0);
    CSystemLogDataProcess::InsertInto(old);
    const time_t evening = LocalTime(2026, 3, 20, 23, 59, 59);
    SetClock(evening);
    AddSystem("evening", evening);
    m_logs->ExecuteCmd();
    EXPECT_EQ(Count("TLog_System"), 3);
    const time_t night = LocalTime(2026, 3, 21, 0, 0, 1);
    SetClock(night);
    AddSystem("night", night);
    m_logs->ExecuteCmd();
    EXPECT_EQ(Scalar("SELECT group_concat(Content, ',') FROM (SELECT Content FROM TLog_System ORDER BY LSH);"),
              "evening,night");
}

TEST_F(LocalLogTest, SearchesFollowGroupsAndCameras)
{
    CDeviceMgr* devices = CSingleton<CDeviceMgr>::Instance();
    CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();
    CHandle<CDevice> dvr = devices->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());
    CHandle<CGroup> hall = groups->CreateGroup("Hall");
    CHandle<CGroup> yard = groups->CreateGroup("Yard");
    CHandle<CStream> hall0 = hall->CreateStream(dvr->GetChannel(0), 0);
    CHandle<CStream> hall1 = hall->CreateStream(dvr->GetChannel(1), 1);
    CHandle<CStream> yard0 = yard->CreateStream(dvr->GetChannel(0), 0);
    ASSERT_FALSE(hall1.Empty());
    ASSERT_FALSE(yard0.Empty());

    const unsigned int device = dvr->m_struDevice.LSH;
    std::vector<unsigned int> channels;
    for (unsigned long i = 0; i < 3; ++i)
        channels.push_back(dvr->GetChannel(i)->m_struChannel.LSH);
    for (unsigned int channel : { channels[0], channels[1], channels[2], kNone }) {
        tagALarmLog alarm;
        alarm.DeviceLSH = device;
        alarm.ChannelLSH = channel;
        alarm.HappenTime = kWhen;
        alarm.LogType = tagALarmLog::MotionDetection;
        alarm.CurrentUserLSH = 1;
        CAlarmLogDataProcess::InsertInto(alarm);
    }

    struct Case {
        const char* name;
        unsigned int group;
        unsigned int stream;
        std::multiset<unsigned int> found;  // channel keys of the rows
    };
    const Case cases[] = {
        // A channel shown by two groups is listed once; the device's alarms
        // of no channel come with every search that names the device.
        { "every group", kNone, kNone, { channels[0], channels[1], kNone } },
        { "one group", hall->m_struGroup.LSH, kNone, { channels[0], channels[1], kNone } },
        { "another group", yard->m_struGroup.LSH, kNone, { channels[0], kNone } },
        { "one camera", hall->m_struGroup.LSH, hall1->m_struStream.LSH, { channels[1], kNone } },
        { "no such group", 99999, kNone, {} },
        { "a camera of another group", hall->m_struGroup.LSH, yard0->m_struStream.LSH, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<tagALarmLog> out(1);  // the search empties it first
        m_logs->FindAlarmLogs(out, tagALarmLog::AllTypes, { 1 }, c.group, c.stream, 0, kWhen + 10, 10000);
        std::multiset<unsigned int> found;
        for (const tagALarmLog& log : out)
            found.insert(log.ChannelLSH);
        EXPECT_EQ(found, c.found);
    }

    // A search for one group gives the group's operations, then those of no group.
    for (unsigned int group : { yard->m_struGroup.LSH, kNone, hall->m_struGroup.LSH }) {
        tagOperationLog operation;
        operation.GroupLSH = group;
        operation.HappenTime = kWhen;
        operation.LogType = tagOperationLog::StartPreview;
        operation.CurrentUserLSH = 1;
        COperationLogDataProcess::InsertInto(operation);
    }
    std::vector<tagOperationLog> operations;
    m_logs->FindOperationLogs(operations, tagOperationLog::CategoryAll, { 1 }, hall->m_struGroup.LSH, kNone, 0,
                              kWhen + 10, 10000);
    std::vector<unsigned int> order;
    for (const tagOperationLog& log : operations)
        order.push_back(log.GroupLSH);
    EXPECT_EQ(order, std::vector<unsigned int>({ hall->m_struGroup.LSH, kNone }));
    m_logs->FindOperationLogs(operations, tagOperationLog::CategoryAll, { 1 }, kNone, kNone, 0, kWhen + 10, 10000);
    EXPECT_EQ(operations.size(), 3u);
}

}  // namespace

// The recording-day check: tasks folded while a search runs, answers from
// the last result, and the worker's end.
#include "MainViewBusiness/LiveViewFixture.h"

#include "CheckRemoteFileExistThread/CCheckRemoteFileExistThread.h"

#include <QDate>

#include <memory>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// Channel 1 recorded 2026-10-30 to 2026-11-18, from midnight to 18:00 each
// day, channel 2 only 2026-11-05; no file crosses midnight.
class DayCheckTest : public LiveViewTest {
protected:
    std::string World() const override
    {
        return RecorderWorld("1", "ZV-L-DVR",
                             R"(<recordings channels="1" start="2026-10-30 00:00:00" end="2026-11-19 00:00:00"
                                           length="21600" gapEvery="4"/>
                                <recordings channels="2" start="2026-11-05 06:00:00" end="2026-11-05 12:00:00"
                                           length="21600"/>)");
    }
    void SetUp() override
    {
        LiveViewTest::SetUp();
        m_dvr = Device("Lobby", "127.0.0.2");
        ASSERT_TRUE(m_dvr->Login());
        m_front = Camera(m_dvr, 0);
        m_back = Camera(m_dvr, 1);
        m_check = std::make_unique<CCheckRemoteFileExistThread>();
        QObject::connect(m_check.get(), &CCheckRemoteFileExistThread::SignalCheckFinish, &m_page, [this] {
            ++m_signals;
            m_check->GetExistFileDate(m_days);
        });
        ASSERT_TRUE(m_check->InitThread());
    }
    void TearDown() override
    {
        m_gate.reset();
        m_check->UninitThread();
        m_check.reset();
        m_front = m_back = CHandle<CStream>();
        m_dvr = CHandle<Zelvio::CDevice>();
        LiveViewTest::TearDown();
    }

    static std::vector<QDate> Days(QDate from, QDate to)
    {
        std::vector<QDate> days;
        for (QDate day = from; day <= to; day = day.addDays(1))
            days.push_back(day);
        return days;
    }
    bool WaitForSignals(int count) { return WaitForUi([&] { return m_signals >= count; }); }

    CHandle<Zelvio::CDevice> m_dvr;
    CHandle<CStream> m_front, m_back;
    // The page that receives the signal, on the GUI thread.
    QObject m_page;
    std::unique_ptr<CCheckRemoteFileExistThread> m_check;
    int m_signals = 0;
    std::vector<QDate> m_days;
    std::unique_ptr<SearchGate> m_gate;
};

}  // namespace

TEST_F(DayCheckTest, ARangeInsideTheLastOneIsAnsweredAtOnceWithItsDays)
{
    m_check->StartCheck(QDate(2026, 11, 1), QDate(2026, 11, 30), m_front, false);
    ASSERT_TRUE(WaitForSignals(1));
    const std::vector<QDate> november = Days(QDate(2026, 11, 1), QDate(2026, 11, 18));
    EXPECT_EQ(m_days, november);

    // Inside the last range of the same camera: answered in the call.
    m_days.clear();
    const uint64_t searches = CorlinkSim_CallCount("CORLINK_FindFile_V30");
    m_check->StartCheck(QDate(2026, 11, 10), QDate(2026, 11, 20), m_front, false);
    EXPECT_EQ(m_signals, 2);
    EXPECT_EQ(m_days, november);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), searches);

    // Wider, another camera, or forced: a new search.
    struct Case {
        QDate from, to;
        bool other, force;
        std::vector<QDate> days;
    };
    const Case cases[] = {
        {QDate(2026, 10, 1), QDate(2026, 10, 31), false, false, Days(QDate(2026, 10, 30), QDate(2026, 10, 31))},
        {QDate(2026, 10, 5), QDate(2026, 10, 6), true, false, {}},
        {QDate(2026, 11, 1), QDate(2026, 11, 30), true, false, {QDate(2026, 11, 5)}},
        {QDate(2026, 11, 2), QDate(2026, 11, 20), true, true, {QDate(2026, 11, 5)}},
        {QDate(2026, 12, 1), QDate(2026, 11, 1), true, true, {}},
    };
    for (const Case& c : cases) {
        const int before = m_signals;
        m_days = {QDate(2000, 1, 1)};
        m_check->StartCheck(c.from, c.to, c.other ? m_back : m_front, c.force);
        EXPECT_EQ(m_signals, before) << c.from.toString().toStdString();
        ASSERT_TRUE(WaitForSignals(before + 1));
        EXPECT_EQ(m_days, c.days) << c.from.toString().toStdString();
    }
}

TEST_F(DayCheckTest, TasksDuringASearchFoldIntoTheLastOne)
{
    m_gate = std::make_unique<SearchGate>("dvr");
    m_check->StartCheck(QDate(2026, 9, 1), QDate(2026, 9, 30), m_front, false);
    ASSERT_TRUE(m_gate->WaitUntilHeld());
    // While the search runs nothing is handed out, not even the old days.
    m_check->StartCheck(QDate(2026, 9, 1), QDate(2026, 9, 30), m_front, false);
    EXPECT_EQ(m_signals, 1);
    EXPECT_TRUE(m_days.empty());

    m_check->StartCheck(QDate(2026, 10, 1), QDate(2026, 10, 31), m_front, false);
    m_check->StartCheck(QDate(2026, 12, 1), QDate(2026, 12, 31), m_back, false);
    m_check->StartCheck(QDate(2026, 11, 1), QDate(2026, 11, 30), m_front, false);
    std::vector<QDate> pending{QDate(2000, 1, 1)};
    m_check->GetExistFileDate(pending);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(m_signals, 1);

    m_gate->Open();
    ASSERT_TRUE(WaitForSignals(2));
    EXPECT_EQ(m_days, Days(QDate(2026, 11, 1), QDate(2026, 11, 18)));
    // Nothing more comes: the abandoned search said nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(WaitForUi([&] { return m_signals > 2; }, 300));
}

TEST_F(DayCheckTest, AfterTheEndTasksAreIgnored)
{
    m_check->UninitThread();
    m_check->UninitThread();
    m_check->StartCheck(QDate(2026, 11, 1), QDate(2026, 11, 30), m_front, true);
    std::vector<QDate> days;
    m_check->GetExistFileDate(days);
    EXPECT_TRUE(days.empty());
    EXPECT_FALSE(WaitForUi([&] { return m_signals > 0; }, 300));
}

namespace {

// September 2026 in minute files on channel 1: its day check takes eleven
// pages, each answered after the device's latency.
class DayCheckPagingTest : public DayCheckTest {
protected:
    std::string World() const override
    {
        return RecorderWorld("1", "ZV-L-DVR",
                             R"(<recordings channels="1" start="2026-09-01 00:00:00" end="2026-10-01 00:00:00"
                                           length="60"/>)");
    }
};

}  // namespace

TEST_F(DayCheckPagingTest, TheEndWhileTheDaysArePagedAsksTheDeviceForNoFurtherPage)
{
    ASSERT_TRUE(CorlinkSim_SetLatency("dvr", 200));
    CorlinkSim_ResetCallCounts();
    const auto pages = [] { return CorlinkSim_CallCount("CORLINK_FindFile_V30"); };
    m_check->StartCheck(QDate(2026, 9, 1), QDate(2026, 9, 30), m_front, false);
    // The first page answered, the device is asked for the second.
    ASSERT_TRUE(WaitForUi([&] { return pages() >= 2; }));
    const uint64_t asked = pages();
    m_check->UninitThread();
    // At most the page that was being asked for when the stop came: the
    // rest of the eleven are never asked for.
    EXPECT_LE(pages(), asked + 1);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
    // Part of the month is not announced as its days.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_signals, 0);
    std::vector<QDate> days{QDate(2000, 1, 1)};
    m_check->GetExistFileDate(days);
    EXPECT_TRUE(days.empty());
}

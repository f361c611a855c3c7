// The event search thread's hand-over in batches and the alarm-input list
// that follows a group's cameras and their devices.
#include "EventSearchFixture.h"

#include "EventSearch/CAlarmInputModel.h"
#include "EventSearch/CAlarmInputPropty.h"
#include "EventSearch/CEventSearchThread.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CTreeViewItem.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "Playback/CPlaybackEvent.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::CHandle;

namespace {

// What a page does with the thread's signals, on the GUI thread; it
// acknowledges a batch only when told to. The lists are taken by reference,
// so that the rows are first touched after ClaimBatch has taken the thread's
// lock: a copy made by the queued call would come before it.
struct Receiver {
    // Connections go through the member context, which lives on the GUI thread. Signals from the
    // search thread are therefore queued to it, and they are cut off when the Receiver is
    // destroyed.
    explicit Receiver(CEventSearchThread& thread) : thread(thread)
    {
        QObject::connect(&thread, &CEventSearchThread::SetInfoToView, &context,
                         [this](const QList<CTreeViewItem*>& items, int delivered, int total) {
                             // After the claim the rows belong to the receiver, which deletes them
                             // below. Rows left unclaimed are freed by the thread, so deleting
                             // without claiming would free them twice.
                             this->thread.ClaimBatch(items);
                             // The entry reads size, delivered so far and total: the second batch
                             // of 501 events gives "rows 1 501/501".
                             log.push_back("rows " + std::to_string(items.size()) + " " + std::to_string(delivered)
                                           + "/" + std::to_string(total));
                             // The text of the first row is copied out here because the rows are
                             // gone after qDeleteAll.
                             if (!items.isEmpty() && firstRow.isEmpty())
                                 firstRow = items.front()->data(0, Qt::DisplayRole).toString() + " "
                                            + items.front()->data(1, Qt::DisplayRole).toString();
                             qDeleteAll(items);
                             // pending counts batches taken but not yet acknowledged, and the
                             // tests wait for it to become 1.
                             ++pending;
                             if (autoAck)
                                 Ack();
                         });
        QObject::connect(&thread, &CEventSearchThread::SetTimeToView, &context,
                         [this](const QList<CDateTimePair>& periods) { lastPeriods = int(periods.size()); });
        QObject::connect(&thread, &CEventSearchThread::SignalSearchFail, &context,
                         [this] { log.push_back("fail"); });
        QObject::connect(&thread, &CEventSearchThread::SendSearchError, &context,
                         [this](const QString& text) { log.push_back("error " + text.toStdString()); });
        QObject::connect(&thread, &CEventSearchThread::SendWriteOver, &context, [this] { log.push_back("over"); });
    }
    void Ack()
    {
        --pending;
        // StartNow lets the waiting thread go on to its next batch or to its end.
        thread.StartNow();
    }
    bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    CEventSearchThread& thread;
    QObject context;
    std::vector<std::string> log;
    QString firstRow;
    int lastPeriods = 0;
    int pending = 0;
    bool autoAck = false;
};

class SearchThreadTest : public EventSearchTest {
protected:
    void SetUp() override
    {
        EventSearchTest::SetUp();
        m_rec = Recorder();
        // The thread only borrows the engine, and m_engine is declared before it so that it is
        // destroyed after it.
        m_thread.m_pPlaybackEvent = &m_engine;
    }
    void TearDown() override
    {
        // The stop has to come before the wait: a thread still waiting for an acknowledgement
        // would not end by itself, and wait() would block for good.
        m_thread.StopThread();
        m_thread.wait();
        // The thread works on the engine, so this is cleared once the thread has finished.
        m_engine.Clear();
        m_rec = CHandle<Zelvio::CDevice>();
        EventSearchTest::TearDown();
    }
    void SearchChannel(int channel)
    {
        // What to search for is set while the thread is idle, before it starts.
        m_thread.SetEventInfo(m_rec->GetChannelByChanNo(channel), long(Day()), long(Day() + 86399));
        m_thread.StartThread();
    }

    Zelvio::CPlaybackEvent m_engine;
    CEventSearchThread m_thread;
    CHandle<Zelvio::CDevice> m_rec;
};

}  // namespace

TEST_F(SearchThreadTest, BatchesOf500AreAcknowledgedBeforeTheRunEnds)
{
    // 500 and 501 lie on both sides of the batch size: 500 must give one full batch without an
    // empty one after it, and 501 a second batch with a single row.
    AddEvents(2, 500);
    AddEvents(3, 501);
    struct Case {
        int channel;
        std::vector<std::string> batches;
        int periods;
    };
    const Case cases[] = {
        {1, {}, 0},
        {2, {"rows 500 500/500"}, 500},
        {3, {"rows 500 500/501", "rows 1 501/501"}, 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // A new Receiver for each case starts with an empty log, while the same thread object is
        // used again, so this also shows that a finished run can be followed by another.
        Receiver receiver(m_thread);
        SearchChannel(c.channel);
        for (const std::string& batch : c.batches) {
            ASSERT_TRUE(WaitForUi([&] { return receiver.pending == 1; }));
            EXPECT_EQ(receiver.log.back(), batch);
            // Not over before the page took the batch.
            EXPECT_FALSE(m_thread.isFinished() && receiver.Has("over"));
            // The thread gets a chance to go on without the acknowledgement; it must still be
            // waiting after that.
            QThread::yieldCurrentThread();
            EXPECT_FALSE(receiver.Has("over"));
            receiver.Ack();
        }
        ASSERT_TRUE(WaitForUi([&] { return receiver.Has("over"); }));
        ASSERT_TRUE(m_thread.wait(5000));
        std::vector<std::string> expected = c.batches;
        expected.push_back("over");
        // The whole log is compared, so a surplus batch fails too. Channel 1 has no events and
        // gives "over" alone, with no batch of zero rows.
        EXPECT_EQ(receiver.log, expected);
        EXPECT_EQ(receiver.lastPeriods, c.periods);
        EXPECT_FALSE(m_thread.IsStopFlagSet());
        if (!c.batches.empty()) {
            EXPECT_EQ(receiver.firstRow, QStringLiteral("2026-03-01 08:00:00 Motion Detection"));
        }
    }
}

TEST_F(SearchThreadTest, AFailedSearchSaysSoAndNeverEnds)
{
    Receiver receiver(m_thread);
    AddEvents(2, 3);
    // Every step of the search is answered with 1004, so it fails although there are three events
    // to find.
    CorlinkSim_SetSearchHook("rec", [](const CorlinkSim_SearchStep&, uint32_t*) { return uint32_t(1004); });
    SearchChannel(2);
    // The thread does end here; what is missing is the "over" signal. wait() runs no GUI events,
    // so the failure signals are handled in the wait that follows.
    ASSERT_TRUE(m_thread.wait(5000));
    ASSERT_TRUE(WaitForUi([&] { return receiver.log.size() == 2; }));
    EXPECT_EQ(receiver.log[0], "fail");
    // rfind from position 0 finds the text only at the very start, so this tests the prefix and
    // leaves the wording of the error open.
    EXPECT_EQ(receiver.log[1].rfind("error ", 0), 0u);
    // An "over" still in the queue would be delivered here, which gives the check for its absence
    // a meaning.
    QCoreApplication::processEvents();
    EXPECT_FALSE(receiver.Has("over"));
    // A failure leaves the stop flag set, while a run that ends normally has it cleared.
    EXPECT_TRUE(m_thread.IsStopFlagSet());

    // The alarm input of a device logged out fails the same way.
    CorlinkSim_SetSearchHook("rec", nullptr);
    std::vector<CHandle<Zelvio::CAlarmIn>> inputs;
    m_rec->GetAlarmIns(inputs);
    ASSERT_FALSE(inputs.empty());
    // The input's handle was fetched before the log-out, so the search has a valid input whose
    // device is offline.
    m_rec->Logout();
    receiver.log.clear();
    m_thread.SetEventInfo(inputs[0], long(Day()), long(Day() + 86399));
    m_thread.StartThread();
    ASSERT_TRUE(m_thread.wait(5000));
    ASSERT_TRUE(WaitForUi([&] { return receiver.log.size() == 2; }));
    EXPECT_EQ(receiver.log[0], "fail");
}

TEST_F(SearchThreadTest, AlarmInputRowsAndAStopWhileWaiting)
{
    // 501 events leave one row for a second batch, so the thread is really waiting between batches
    // when it is stopped.
    AddEvents(4, 501, 32);
    std::vector<CHandle<Zelvio::CAlarmIn>> inputs;
    m_rec->GetAlarmIns(inputs);
    ASSERT_EQ(inputs.size(), 2u);
    Receiver receiver(m_thread);
    m_thread.SetEventInfo(inputs[1], long(Day()), long(Day() + 86399));
    m_thread.StartThread();
    ASSERT_TRUE(WaitForUi([&] { return receiver.pending == 1; }));
    EXPECT_EQ(receiver.firstRow, QStringLiteral("2026-03-01 08:00:00 Alarm Input"));
    // A start while it runs changes nothing.
    m_thread.StartThread();
    // The first batch is not acknowledged, so the stop alone has to wake the thread. The run then
    // ends with "over" and without the batch "rows 1 501/501", as an ending and not as a failure.
    m_thread.StopThread();
    ASSERT_TRUE(m_thread.wait(5000));
    ASSERT_TRUE(WaitForUi([&] { return receiver.Has("over"); }));
    const std::vector<std::string> expected{"rows 500 500/501", "over"};
    EXPECT_EQ(receiver.log, expected);
    EXPECT_FALSE(m_thread.IsStopFlagSet());
}

TEST_F(SearchThreadTest, MotionThatRecordsOnOtherChannelsIsFoundForEachOfThem)
{
    AddEvents(6, 2);
    ASSERT_TRUE(m_engine.FindEventFiles(m_rec->GetChannelByChanNo(6), long(Day()), long(Day() + 86399)));
    // The two events count once here, although ChannelFiles lists them under both channels on
    // which they are recorded.
    EXPECT_EQ(m_engine.EventFiles.size(), 2u);
    std::vector<unsigned> channels;
    for (const auto& found : m_engine.ChannelFiles)
        channels.push_back(found.first);
    EXPECT_EQ(channels, (std::vector<unsigned>{5, 6}));
    // The linked channel's own motion stays its own.
    AddEvents(5, 1, -1, 30);
    ASSERT_TRUE(m_engine.FindEventFiles(m_rec->GetChannelByChanNo(5), long(Day()), long(Day() + 86399)));
    // The link works in one direction: motion on 6 records on 5 as well, but motion on 5 gives
    // files on 5 alone.
    EXPECT_EQ(m_engine.ChannelFiles.size(), 1u);
}

TEST_F(SearchThreadTest, TheDestructorEndsAWaitingRunAndFreesItsBatch)
{
    AddEvents(5, 501);
    auto thread = std::make_unique<CEventSearchThread>();
    thread->m_pPlaybackEvent = &m_engine;
    // The direct connection below sets this on the search thread while the GUI thread reads it, so
    // it must be atomic.
    std::atomic<bool> handed{false};
    // Nobody claims the rows: the thread frees them when it goes.
    QObject::connect(thread.get(), &CEventSearchThread::SetInfoToView, thread.get(),
                     [&](QList<CTreeViewItem*>, int, int) { handed = true; }, Qt::DirectConnection);
    thread->SetEventInfo(m_rec->GetChannelByChanNo(5), long(Day()), long(Day() + 86399));
    thread->StartThread();
    ASSERT_TRUE(WaitForUi([&] { return handed.load(); }));
    // There was no stop and no acknowledgement, so the destructor itself has to wake the thread,
    // wait for its end and free the rows handed out.
    thread.reset();
}

// ------------------------------------------------------------ alarm-input list

namespace {

// The group holds two cameras of the recorder and one of the door device. Taking cameras away one
// by one therefore shows the difference between a device that still has a camera in the group and
// one that has none.
class AlarmInputModelTest : public EventSearchTest {
protected:
    void SetUp() override
    {
        EventSearchTest::SetUp();
        m_rec = Recorder();
        m_door = Device("Door", "127.0.0.3");
        ASSERT_TRUE(m_door->Login());
        ReadAlarmInputs(m_door, "door");
        m_a = Camera(m_rec, 0);
        m_b = Camera(m_rec, 1);
        m_c = Camera(m_door, 0);
        m_groups = std::make_unique<CGroupModel>();
    }
    void TearDown() override
    {
        // The alarm list reads from the group model and so goes first; the cameras and then their
        // devices follow.
        m_model.reset();
        m_groups.reset();
        m_a = m_b = m_c = CHandle<Zelvio::CStream>();
        m_rec = m_door = CHandle<Zelvio::CDevice>();
        EventSearchTest::TearDown();
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        // A row becomes its name, "@" and its number, so inputs with equal names stay apart and
        // the order of the rows is compared as well.
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.push_back(m_model->index(row, 0).data().toString().toStdString() + "@"
                           + std::to_string(m_model->index(row, 0).data(CAlarmInputModel::kNumberRole).toUInt()));
        return rows;
    }
    // The row is asked for at each use and not stored, since it may move when the group model
    // changes.
    int GroupRow() const { return m_groups->GetGroupRowIndex(m_group); }

    CHandle<Zelvio::CDevice> m_rec, m_door;
    CHandle<Zelvio::CStream> m_a, m_b, m_c;
    std::unique_ptr<CGroupModel> m_groups;
    std::unique_ptr<CAlarmInputModel> m_model = std::make_unique<CAlarmInputModel>();
};

}  // namespace

TEST_F(AlarmInputModelTest, OneSetOfRowsPerDeviceFollowingTheGroupsCameras)
{
    ASSERT_TRUE(m_model->LoadAlarmInfo(m_groups.get(), GroupRow()));
    const std::vector<std::string> all = Rows();
    ASSERT_EQ(all.size(), 3u);  // two inputs of the recorder, one of the door
    // The three rows come from two devices, and this count follows the devices.
    EXPECT_EQ(m_model->RecordCount(), 2);
    EXPECT_EQ(m_model->index(0, 0).data(CAlarmInputModel::kDeviceRole).toUInt(), m_rec->m_struDevice.LSH);
    EXPECT_EQ(m_model->index(0, 0).data(Qt::ToolTipRole), m_model->index(0, 0).data());
    std::vector<CHandle<Zelvio::CAlarmIn>> inputs;
    m_rec->GetAlarmIns(inputs);
    EXPECT_TRUE(m_model->HasAlarmIn(inputs[1]));

    // The spy is made after loading, so it counts later removals alone.
    QSignalSpy removed(m_model.get(), &CAlarmInputModel::SignalAlarmRemoved);
    // One of the recorder's two cameras goes: its rows stay.
    m_group->Delete(m_a);
    // The group model going from 3 cameras to 2 shows that the removal has been handled, so
    // unchanged rows below are a result and not merely too early a look.
    ASSERT_TRUE(WaitForUi([&] { return m_groups->GetStreamCount(GroupRow()) == 2; }));
    EXPECT_EQ(Rows(), all);
    EXPECT_EQ(removed.count(), 0);
    // The last one goes: they go, with one signal.
    m_group->Delete(m_b);
    // Two rows leave with one signal, so a listener is told per removal and not per row.
    ASSERT_TRUE(WaitForUi([&] { return removed.count() == 1; }));
    EXPECT_EQ(Rows(), std::vector<std::string>{all[2]});
    // A camera of the recorder comes back: its rows come at the end.
    m_a = Camera(m_rec, 2);
    ASSERT_TRUE(WaitForUi([&] { return m_model->rowCount() == 3; }));
    EXPECT_EQ(Rows(), (std::vector<std::string>{all[2], all[0], all[1]}));

    // A row of -1 is refused and changes nothing.
    EXPECT_FALSE(m_model->LoadAlarmInfo(m_groups.get(), -1));
    // The rows of the earlier load are still there, so the refusal comes before the list is
    // emptied.
    EXPECT_EQ(m_model->rowCount(), 3);
}

TEST_F(AlarmInputModelTest, DeviceStatesReachTheRowsOnTheGuiThread)
{
    ASSERT_TRUE(m_model->LoadAlarmInfo(m_groups.get(), GroupRow()));
    const std::vector<std::string> all = Rows();
    QSignalSpy removed(m_model.get(), &CAlarmInputModel::SignalAlarmRemoved);
    // The recorder's cameras stay in the group; the log-out alone takes its rows away.
    m_rec->Logout();
    ASSERT_TRUE(WaitForUi([&] { return removed.count() == 1; }));
    EXPECT_EQ(Rows(), std::vector<std::string>{all[2]});
    // The inputs are read again before the log-in's notice is handled.
    ASSERT_TRUE(m_rec->Login());
    // No events are run inside this loop, so the log-in and both refreshes are waiting when the
    // list gets to them. Three rows in the end, and not five, show that the recorder's two inputs
    // were added once.
    for (bool online : {true, false}) {
        ASSERT_TRUE(CorlinkSim_SetChannelOnline("rec", true, 1, online));
        ASSERT_TRUE(m_rec->RefreshDevice());
    }
    ASSERT_TRUE(WaitForUi([&] { return m_model->rowCount() == 3; }));
    EXPECT_EQ(Rows(), (std::vector<std::string>{all[2], all[0], all[1]}));

    // A new name reaches its one row.
    std::vector<CHandle<Zelvio::CAlarmIn>> inputs;
    m_rec->GetAlarmIns(inputs);
    ASSERT_TRUE(m_rec->SetAlarmInName("Back door", inputs[1]->m_uNumber));
    // The recorder's rows came back behind the door's, so inputs[1] is now at row 2 and no longer
    // at row 1.
    ASSERT_TRUE(WaitForUi([&] { return m_model->index(2, 0).data().toString() == QStringLiteral("Back door"); }));
    EXPECT_EQ(Rows()[1], all[0]);
    EXPECT_EQ(Rows()[0], all[2]);

    // The loaded group goes: every row, one more signal.
    Zelvio::CGroupMgr::Instance()->Delete(m_group);
    // The test gives up its own handle as well, so it does not keep the deleted group alive.
    m_group = CHandle<Zelvio::CGroup>();
    // The rows of both devices go together and still give a single signal, the second after that
    // of the log-out.
    ASSERT_TRUE(WaitForUi([&] { return removed.count() == 2; }));
    EXPECT_EQ(m_model->rowCount(), 0);
}

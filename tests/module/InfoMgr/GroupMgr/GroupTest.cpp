/*
 * Tests groups of camera streams and their manager against a simulated recorder and a database.
 * The fixture fetches the device, group and server singletons, and each test builds devices first,
 * then groups, then streams that tie a channel to a group. Results are checked in up to three
 * places: the model in memory, the stored rows, and the state codes that observers receive.
 * Reloading the group manager shows what the rows alone can bring back. The last two tests cover
 * concurrent changes and the number of writes a stop makes.
 */
#include "../DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DataProcess/CStreamDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceRemover.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CError.h"

#include <atomic>
#include <thread>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The managers are process-wide singletons: every test leaves them empty.
class GroupTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_devices = CSingleton<CDeviceMgr>::Instance();
        m_groups = CSingleton<CGroupMgr>::Instance();
        m_servers = CSingleton<CSMSMgr>::Instance();
    }
    void TearDown() override
    {
        // The model is emptied while the base fixture is still up; the base part is taken down
        // after it, the reverse of SetUp.
        ClearModel();
        DeviceTest::TearDown();
    }

    // The recorder with 4 analog, 2 IP and 1 zero channel, logged in.
    CHandle<CDevice> Recorder(const char* name = "Lobby")
    {
        // The handle is used without an Empty() check, so a second call in one test needs a name
        // and address that can still be created.
        CHandle<CDevice> device = m_devices->CreateDeviceByIP(name, "127.0.0.2", 8000, "admin", "Secret-1", "");
        EXPECT_TRUE(device->Login());
        return device;
    }

    // Lists the streams in display order, so one comparison checks both which streams are present
    // and where they stand.
    static std::vector<std::string> Names(const CHandle<CGroup>& group)
    {
        std::vector<CHandle<CStream>> streams;
        group->GetAllStreams(streams);
        std::vector<std::string> names;
        for (const auto& stream : streams)
            names.push_back(stream->m_struStream.Name);
        return names;
    }

    // Reads the database instead of the model, so a test can tell a change that was stored from
    // one made in memory alone.
    static std::vector<tagStreamData> Rows(const CHandle<CGroup>& group)
    {
        std::vector<tagStreamData> rows;
        CStreamDataProcess::SelectByGroupLSH(rows, group->m_struGroup.LSH);
        return rows;
    }

    // Stops in order, or drops the model as a crash would, and loads again.
    void Reload(bool orderly)
    {
        if (orderly) {
            m_groups->UninitGroupMgr();
        } else {
            // ClearWithoutDB takes the lock its caller already holds. The block ends that lock's
            // life before InitGroupMgr runs below.
            std::unique_lock<std::shared_mutex> lock(m_groups->m_mutex);
            m_groups->ClearWithoutDB(lock);
        }
        m_groups->InitGroupMgr();
    }

    CDeviceMgr* m_devices = nullptr;
    CGroupMgr* m_groups = nullptr;
    CSMSMgr* m_servers = nullptr;
};

}  // namespace

TEST_F(GroupTest, AChannelGoesIntoAGroupOnceAndPositionsPlaceIt)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    CHandle<CGroup> yard = m_groups->CreateGroup("Yard");
    ASSERT_FALSE(hall.Empty());
    // Attached after the group exists, so the recorder sees what happens to the group from here on
    // and nothing of its creation.
    StateRecorder<CGroup> states(hall.CurrentLink().get());

    // Cast to unsigned long, -1 becomes the largest value. It cannot be below the length of the
    // list, so it means "append".
    CHandle<CStream> first = hall->CreateStream(dvr->GetChannel(0), static_cast<unsigned long>(-1));
    ASSERT_FALSE(first.Empty());
    // The stream's name is built from the device name, an underscore and the channel name: "Lobby"
    // and "Camera01" here.
    EXPECT_EQ(std::string(first->m_struStream.Name), "Lobby_Camera01");
    EXPECT_EQ(first->m_struStream.StreamType, tagStreamData::SubStream);
    EXPECT_EQ(first->m_struStream.SMSLSH, uint32_t(-1));
    // A channel already in the group is refused with an empty handle, whether it is given by
    // handle or by LSH. The single row and single state below show that a refusal neither stores
    // nor notifies.
    EXPECT_TRUE(hall->CreateStream(dvr->GetChannel(0), 0).Empty());
    EXPECT_TRUE(hall->CreateStream(dvr->GetChannel(0)->m_struChannel.LSH, 0).Empty());
    EXPECT_EQ(Rows(hall).size(), 1u);
    EXPECT_EQ(states.States(), std::vector<int>({ 1 }));
    // The limit of one stream per channel holds within a group, so another group can take the same
    // channel.
    EXPECT_FALSE(yard->CreateStream(dvr->GetChannel(0), 0).Empty());

    // 0 puts first; anything not below the length appends.
    hall->CreateStream(dvr->GetChannel(1), 0);
    hall->CreateStream(dvr->GetChannel(2)->m_struChannel.LSH, 99);
    // Traced: the list starts as 01; Camera02 at 0 gives 02, 01; Camera03 at 99 is past the length
    // of 2 and goes to the end.
    EXPECT_EQ(Names(hall), std::vector<std::string>({ "Lobby_Camera02", "Lobby_Camera01", "Lobby_Camera03" }));
    EXPECT_TRUE(hall->CreateStream(CHandle<CChannel>(), 0).Empty());

    // Names compare on 64 characters, with case.
    const std::string longName(64, 'g');
    // Both names have 65 characters and differ in the last one. Cut to 64 they are equal, so the
    // second counts as a duplicate.
    ASSERT_FALSE(m_groups->CreateGroup(longName + "1").Empty());
    EXPECT_TRUE(m_groups->CreateGroup(longName + "2").Empty());
    EXPECT_TRUE(m_groups->CreateGroup("Hall").Empty());
    EXPECT_FALSE(m_groups->CreateGroup("hall").Empty());

    CHandle<CGroup> group;
    // Starts out filled, so the check below proves that a failed search empties the caller's
    // handle and does not leave the old stream in it.
    CHandle<CStream> stream = first;
    EXPECT_FALSE(m_groups->FindGroupAndStream(group, stream, 12345));
    EXPECT_TRUE(group.Empty());
    EXPECT_TRUE(stream.Empty());
    EXPECT_EQ(m_groups->FindGroup(first), hall);
    // The hall holds three streams of this device and is still listed once.
    EXPECT_EQ(m_groups->FindGroupsByDeviceLSH(dvr->m_struDevice.LSH),
              std::vector<unsigned int>({ hall->m_struGroup.LSH, yard->m_struGroup.LSH }));
}

TEST_F(GroupTest, ADeviceThatDropsChannelsTakesExactlyTheirStreams)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    std::vector<CHandle<CChannel>> channels;
    dvr->GetAllChannels(channels);
    for (const CHandle<CChannel>& channel : channels)
        ASSERT_FALSE(hall->CreateStream(channel, static_cast<unsigned long>(-1)).Empty());
    std::vector<CHandle<CStream>> streams;
    // The streams were appended in channel order, so streams[i] belongs to channels[i]. The loop
    // after the login relies on this pairing.
    hall->GetAllStreams(streams);
    StateRecorder<CGroup> states(hall.CurrentLink().get());

    // Fewer channels at the next login.
    dvr->Logout();
    ASSERT_TRUE(CorlinkSim_SetChannelCounts("dvr", 2, 1, 1));
    ASSERT_TRUE(dvr->Login());

    std::vector<std::string> kept;
    for (size_t i = 0; i < channels.size(); ++i) {
        // A handle kept here turns empty when its object is deleted. Comparing the pairs shows
        // that a stream went exactly where its channel went.
        EXPECT_EQ(streams[i].Empty(), channels[i].Empty()) << i;
        if (!channels[i].Empty())
            kept.push_back(std::string("Lobby_") + channels[i]->m_struChannel.Name);
    }
    // With the next check, this rules out a hollow pass: some channels must have gone and some
    // must have stayed.
    ASSERT_LT(kept.size(), channels.size());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(Names(hall).size(), kept.size());
    EXPECT_EQ(Rows(hall).size(), kept.size());
    // One notification covers the whole login, however many streams it removed.
    EXPECT_EQ(states.States(), std::vector<int>({ 2 }));
    EXPECT_TRUE(hall->IsDeviceIn(dvr->m_struDevice.LSH));
    std::map<unsigned int, std::vector<unsigned int>> devices;
    hall->GetDevicesAndChannels(devices);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices.begin()->second.size(), kept.size());

    // The last streams of the device go: the group no longer listens to it.
    while (!hall->GetStream(0).Empty())
        hall->Delete(hall->GetStream(0));
    EXPECT_FALSE(hall->IsDeviceIn(dvr->m_struDevice.LSH));
    // The map still holds the entry from the call above, so finding it empty also shows that the
    // call clears old content.
    hall->GetDevicesAndChannels(devices);
    EXPECT_TRUE(devices.empty());
    // Forgets the notifications from the deletions, so the final check covers just the coming
    // logout and login.
    states.Clear();
    dvr->Logout();
    ASSERT_TRUE(CorlinkSim_SetChannelCounts("dvr", 1, 0, 1));
    ASSERT_TRUE(dvr->Login());
    EXPECT_TRUE(states.States().empty());
}

TEST_F(GroupTest, RemovingADeviceEmptiesItFromEveryGroupWithOneNotificationEach)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CDevice> other = m_devices->CreateDeviceByIP("Branch", "127.0.0.5", 8010, "admin", "Secret-1", "");
    ASSERT_TRUE(other->Login());
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    CHandle<CGroup> yard = m_groups->CreateGroup("Yard");
    for (const CHandle<CGroup>& group : { hall, yard }) {
        group->CreateStream(dvr->GetChannel(0), 0);
        group->CreateStream(dvr->GetChannel(1), 0);
    }
    // A stream of a second device, which has to survive when the first device is removed.
    hall->CreateStream(other->GetChannel(0), 0);
    StateRecorder<CGroup> hallStates(hall.CurrentLink().get());
    StateRecorder<CGroup> yardStates(yard.CurrentLink().get());

    ASSERT_TRUE(CDeviceRemover::RemoveDevice(dvr));

    EXPECT_EQ(Names(hall), std::vector<std::string>({ "Branch_Camera01" }));
    EXPECT_TRUE(Names(yard).empty());
    EXPECT_EQ(Rows(hall).size(), 1u);
    EXPECT_TRUE(Rows(yard).empty());
    // Two streams leave each group, yet each group reports once: the removal is announced per
    // group and not per stream.
    EXPECT_EQ(hallStates.States(), std::vector<int>({ 2 }));
    EXPECT_EQ(yardStates.States(), std::vector<int>({ 2 }));
}

TEST_F(GroupTest, DisplayOrderSurvivesAnOrderlyStopAndUnorderedStreamsLoadLast)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    CHandle<CGroup> yard = m_groups->CreateGroup("Yard");
    for (unsigned long i = 0; i < 3; ++i)
        hall->CreateStream(dvr->GetChannel(i), static_cast<unsigned long>(-1));
    StateRecorder<CGroup> states(hall.CurrentLink().get());
    // Moves Camera03 from the end to the front: 01, 02, 03 becomes 03, 01, 02. The next line then
    // finds Camera01 at position 1, where it already stands.
    EXPECT_TRUE(hall->ChangeOrder(hall->GetStream(2), 0));
    EXPECT_TRUE(hall->ChangeOrder(hall->GetStream(1), 1));   // its own place: no notification
    EXPECT_FALSE(hall->ChangeOrder(CHandle<CStream>(), 0));
    // Of the three calls, one moved something, so there is one notification. The move to the same
    // place succeeds silently, and the empty handle fails silently.
    EXPECT_EQ(states.States(), std::vector<int>({ 4 }));
    StateRecorder<CGroupMgr> mgrStates(m_groups);
    EXPECT_TRUE(m_groups->ChangeOrder(yard, 0));
    EXPECT_EQ(mgrStates.States(), std::vector<int>({ 1 }));
    const std::vector<std::string> ordered = { "Lobby_Camera03", "Lobby_Camera01", "Lobby_Camera02" };
    EXPECT_EQ(Names(hall), ordered);

    Reload(true);
    ASSERT_EQ(m_groups->GetGroup(0)->m_struGroup.Name, std::string("Yard"));
    // The reload built new group objects, so the handle from before has to be fetched again. Yard
    // was moved to 0, which puts Hall at 1.
    hall = m_groups->GetGroup(1);
    EXPECT_EQ(Names(hall), ordered);
    // A Sequence of -1 means that no place was stored. After an orderly stop every row of the
    // group must have one.
    for (const tagStreamData& row : Rows(hall))
        EXPECT_NE(row.Sequence, -1);

    // Placed first since the stop, but the stop that would store it never came.
    hall->CreateStream(dvr->GetChannel(3), 0);
    Reload(false);
    hall = m_groups->FindGroup("Hall");
    // Camera04 was first in memory, but its row has no stored place. The other three keep the
    // places written by the earlier orderly stop, and it loads behind them.
    EXPECT_EQ(Names(hall), std::vector<std::string>({ "Lobby_Camera03", "Lobby_Camera01", "Lobby_Camera02",
                                                      "Lobby_Camera04" }));
}

TEST_F(GroupTest, StoredStreamsNamingMissingRowsAreLeftOut)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    hall->CreateStream(dvr->GetChannel(0), 0);
    // Copied out because the loop drops the model this group belongs to, while its rows stay under
    // the same LSH.
    const unsigned int hallLSH = hall->m_struGroup.LSH;
    struct Case {
        const char* label;
        uint32_t channel;
        uint32_t sms;
    };
    // Each case breaks one reference and keeps the rest valid: the first names no server, the
    // second names a channel that exists. A failure then points to one check in the loading code.
    const Case cases[] = {
        { "missing channel", 4242, uint32_t(-1) },
        { "missing server", dvr->GetChannel(1)->m_struChannel.LSH, 77 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tagStreamData row;
        CopyText(row.Name, "broken");
        row.GroupLSH = hallLSH;
        row.ChannelLSH = c.channel;
        row.SMSLSH = c.sms;
        CStreamDataProcess::InsertInto(row);
        std::unique_lock<std::shared_mutex> lock(m_groups->m_mutex);
        m_groups->ClearWithoutDB(lock);
        // Released before loading and before the calls into the manager below. The same lock
        // object is taken again at the end of the round.
        lock.unlock();
        m_groups->InitGroupMgr();
        std::vector<CHandle<CGroup>> groups;
        m_groups->GetAllGroups(groups);
        ASSERT_EQ(groups.size(), 1u);
        std::vector<CHandle<CStream>> streams;
        groups[0]->GetAllStreams(streams);
        ASSERT_EQ(streams.size(), 1u);
        EXPECT_EQ(streams[0]->m_hChannel, dvr->GetChannel(0));
        // The broken stream left no registration in the channel it named.
        EXPECT_TRUE(dvr->GetChannel(1)->m_streams.empty());
        std::vector<tagStreamData> stored;
        CStreamDataProcess::SelectByGroupLSH(stored, hallLSH);
        // The good row and the broken one are both still stored: loading skips a broken row but
        // does not delete it.
        EXPECT_EQ(stored.size(), 2u);
        lock.lock();
        m_groups->ClearWithoutDB(lock);
        lock.unlock();
        // Uses the LSH that InsertInto left in the row. Without this deletion the second case
        // would find three stored rows instead of two.
        CStreamDataProcess::DeleteByLSH(row.LSH);
    }
}

TEST_F(GroupTest, StreamSettersWriteTheRowAndNotifyOnlyChanges)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    CHandle<CStream> stream = hall->CreateStream(dvr->GetChannel(0), 0);
    StateRecorder<CStream> states(stream.CurrentLink().get());
    stream->SetStreamType(tagStreamData::MainStream);
    // Each setter is called twice with the same value. The second call must stay silent, which is
    // why the list below has three states for six successful calls.
    stream->SetStreamType(tagStreamData::MainStream);
    stream->SetProtocolType(tagStreamData::UDP);
    stream->SetProtocolType(tagStreamData::UDP);
    const std::string longName(130, 'n');
    EXPECT_TRUE(stream->SetName(longName));
    // The name has 130 characters and 128 are kept. The comparison has to use the shortened form,
    // or this repeat would look like a change and notify again.
    EXPECT_TRUE(stream->SetName(longName));
    EXPECT_FALSE(stream->SetName(""));
    EXPECT_EQ(states.States(), std::vector<int>({ 10, 11, 4 }));
    tagStreamData row;
    ASSERT_TRUE(CStreamDataProcess::SelectByLSH(row, stream->m_struStream.LSH));
    EXPECT_EQ(row.StreamType, tagStreamData::MainStream);
    EXPECT_EQ(row.Protocol, tagStreamData::UDP);
    EXPECT_EQ(std::string(row.Name), longName.substr(0, 128));

    // An enabled channel: the stream says offline as it goes.
    states.Clear();
    hall->Delete(stream);
    EXPECT_EQ(states.States(), std::vector<int>({ 3, 2 }));
}

TEST_F(GroupTest, StreamsFollowTheirStreamMediaServer)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");
    CHandle<CStream> stream = hall->CreateStream(dvr->GetChannel(0), 0);
    CHandle<CSMS> east = m_servers->CreateSMS("East", "127.0.0.30", 554);
    CHandle<CSMS> west = m_servers->CreateSMS("West", "127.0.0.31", 554);
    ASSERT_FALSE(east.Empty());
    ASSERT_FALSE(west.Empty());
    StateRecorder<CStream> states(stream.CurrentLink().get());
    // Reads the server's LSH from the stored row, so the checks do not depend on the stream's own
    // copy in memory.
    auto storedSMS = [&] {
        tagStreamData row;
        CStreamDataProcess::SelectByLSH(row, stream->m_struStream.LSH);
        return row.SMSLSH;
    };

    stream->SetSMS(east);
    // The handle comes from a new search, so the stream has to recognise the server itself and
    // treat the call as no change.
    stream->SetSMS(m_servers->FindSMS(east->m_struSMS.LSH));  // the same server
    EXPECT_EQ(states.States(), std::vector<int>({ 8 }));
    states.Clear();
    stream->SetSMS(west);
    // Switching servers reports 9 for leaving the old one before 8 for joining the new one.
    // Detaching with an empty handle, further down, gives 9 alone.
    EXPECT_EQ(states.States(), std::vector<int>({ 9, 8 }));
    EXPECT_EQ(storedSMS(), west->m_struSMS.LSH);
    states.Clear();
    stream->SetSMS(CHandle<CSMS>());
    EXPECT_EQ(states.States(), std::vector<int>({ 9 }));
    EXPECT_EQ(storedSMS(), uint32_t(-1));

    // Deleting the server makes the stream fall back to the device.
    stream->SetSMS(east);
    CHandle<CStream> loaded;
    states.Clear();
    m_servers->Delete(east);
    EXPECT_EQ(states.States(), std::vector<int>({ 9 }));
    EXPECT_EQ(stream->m_struStream.SMSLSH, uint32_t(-1));
    EXPECT_EQ(storedSMS(), uint32_t(-1));
    EXPECT_TRUE(stream->GetSMS().Empty());

    // A stored server link loads with the stream.
    stream->SetSMS(west);
    Reload(true);
    CHandle<CGroup> group;
    // The reload replaced the stream object, so it is found again through its channel. The server
    // manager was not reloaded, so west is still the same server.
    ASSERT_TRUE(m_groups->FindGroupAndStreamByChannelLSH(group, loaded, dvr->GetChannel(0)->m_struChannel.LSH));
    EXPECT_EQ(loaded->GetSMS(), west);
}

// Adds, deletes, reorders, group deletions and device notifications at once;
// observers look into the group while they are told. A device's link calls
// the group with its observer list locked, so the group must never wait for
// that list while holding its own lock.
TEST_F(GroupTest, ConcurrentChangesAndNotificationsDoNotDeadlock)
{
    CHandle<CDevice> dvr = Recorder();
    CHandle<CGroup> hall = m_groups->CreateGroup("Hall");

    class Looker : public CObserver {
    public:
        // The handle is set before the body registers, so an Update arriving at once from another
        // thread finds m_group ready.
        explicit Looker(const CHandle<CGroup>& group) : m_group(group) { RegisterWith(group.GetLinkObservable()); }
        void Update() override
        {
            std::vector<CHandle<CStream>> streams;
            m_group->GetAllStreams(streams);
            // The answer does not matter. The call is there to enter the group from inside a
            // notification, which would hang if the group still held its lock while notifying.
            m_group->IsDeviceIn(0);
            ++m_calls;
        }
        CHandle<CGroup> m_group;
        // Atomic because notifications can arrive from several of the threads below at the same
        // time.
        std::atomic<int> m_calls { 0 };
    } looker(hall);

    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // The loop variable is captured by value, since it changes while the threads run. The
        // other captures are references to locals that outlive the join.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // The threads start on different channels but can meet on one. The later one then
                // gets an empty handle, which is why the deletion below is conditional.
                CHandle<CStream> stream = hall->CreateStream(dvr->GetChannel((t + round) % 6), 0);
                // May move a stream of another thread, or get an empty handle when the group has
                // no streams; ChangeOrder refuses that with false.
                hall->ChangeOrder(hall->GetStream(0), static_cast<unsigned long>(-1));
                if (!stream.Empty())
                    hall->Delete(stream);
                m_groups->FindGroupsByDeviceLSH(dvr->m_struDevice.LSH);
            }
        });
    }
    threads.emplace_back([&] {
        for (int round = 0; round < 5; ++round) {
            dvr->Logout();
            dvr->Login();
        }
    });
    threads.emplace_back([&] {
        for (int round = 0; round < 20; ++round) {
            // The round number keeps the names distinct, so creation is not refused as a duplicate
            // and the handle can be used directly.
            CHandle<CGroup> temporary = m_groups->CreateGroup("Temp" + std::to_string(round));
            temporary->CreateStream(dvr->GetChannel(0), 0);
            m_groups->ChangeOrder(temporary, 0);
            m_groups->Delete(temporary);
        }
    });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GT(looker.m_calls.load(), 0);
    std::vector<CHandle<CStream>> left;
    hall->GetAllStreams(left);
    // The number of survivors is not fixed here; memory and database must agree on it once all
    // threads have ended.
    EXPECT_EQ(Rows(hall).size(), left.size());
}

TEST_F(GroupTest, AStopAtAThousandDevicesWritesOnlyTheOrdersThatChanged)
{
    // 1,000 devices of one camera each, in 50 groups of 20, stored in order.
    const std::string password = CSingleton<CSecretStore>::Instance()->Encrypt("Secret-1");
    // The encrypted password is pasted between single quotes in the SQL below, and a quote inside
    // it would end the literal early.
    ASSERT_EQ(password.find('\''), std::string::npos);
    // Later inserts select from earlier tables, so their order matters. Whole-number division
    // forms the groups: device 21 gives (21 - 1) / 20 + 1 = group 2, at place 20 % 20 = 0. The
    // triggers add one row to Writes for every updated row, so even an update that changes nothing
    // would count.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
         "INSERT INTO TInfo_Device (LSH, Name, Address, UserName, UserPwd, Port, Identifier, LoginType, RealChanNum, "
         "StarChanNo, DVRType) SELECT i, 'Device ' || i, '10.1.' || (i / 256) || '.' || (i % 256), 'admin', '" +
         password + "', 8000, 'ZV-T-' || i, 0, 1, 1, 1 FROM n;"
         "INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo, NVRLSH) "
         "SELECT LSH, Name || ' camera', LSH, 0, 1, -1 FROM TInfo_Device;"
         "INSERT INTO TInfo_Group (LSH, Name, Sequence) SELECT DISTINCT (LSH - 1) / 20 + 1, "
         "'Site ' || ((LSH - 1) / 20 + 1), (LSH - 1) / 20 FROM TInfo_Device;"
         "INSERT INTO TInfo_Stream (Name, GroupLSH, ChannelLSH, StreamType, SMSLSH, Sequence) "
         "SELECT Name, (LSH - 1) / 20 + 1, LSH, 1, -1, (LSH - 1) % 20 FROM TInfo_Channel;"
         "CREATE TABLE Writes (n INTEGER);"
         "CREATE TRIGGER W1 AFTER UPDATE ON TInfo_Stream BEGIN INSERT INTO Writes VALUES (1); END;"
         "CREATE TRIGGER W2 AFTER UPDATE ON TInfo_Group BEGIN INSERT INTO Writes VALUES (1); END;");
    // Devices load before groups, because a stored stream whose channel cannot be found is left
    // out of the model.
    m_devices->InitDeviceMgr();
    m_groups->InitGroupMgr();
    std::vector<CHandle<CGroup>> groups;
    m_groups->GetAllGroups(groups);
    ASSERT_EQ(groups.size(), 50u);
    groups.clear();
    const auto writes = [this] { return Scalar("SELECT COUNT(*) FROM Writes"); };

    // All 1,000 streams and 50 groups still stand where their rows say, so this stop must not
    // update a single row.
    m_groups->UninitGroupMgr();
    EXPECT_EQ(writes(), "0");

    // The fifth camera of the first group goes first: five cameras move; the
    // last group goes first: every group moves.
    m_groups->InitGroupMgr();
    CHandle<CGroup> first = m_groups->GetGroup(0);
    ASSERT_TRUE(first->ChangeOrder(first->GetStream(4), 0));
    ASSERT_TRUE(m_groups->ChangeOrder(m_groups->GetGroup(49), 0));
    m_groups->UninitGroupMgr();
    // Moving place 4 to 0 changes places 0 to 4, which is 5 streams; the other 15 keep theirs.
    // Moving group 49 to 0 shifts the 49 before it, so all 50 change: 5 + 50 = 55.
    EXPECT_EQ(writes(), "55");
    m_groups->InitGroupMgr();
    EXPECT_EQ(std::string(m_groups->GetGroup(0)->m_struGroup.Name), "Site 50");
    // Site 1 was pushed from 0 to 1 by Site 50, and its own new order, with Device 5 in front, was
    // stored as well.
    EXPECT_EQ(Names(m_groups->GetGroup(1))[0], "Device 5 camera");
}

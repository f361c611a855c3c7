/*
 * Checks the channel list that a CDevice keeps, in memory and in the database, against a simulated
 * recorder. A typical test stores a device row, builds a CDevice from it, logs in and compares the
 * channels with literal expectations, while a StateRecorder collects the state numbers that the
 * device or a channel announces. A login normally makes or converts channels to match the counts
 * the recorder reports, and a logout disables them. Tests steer the recorder through the
 * CorlinkSim calls, so a count or an online flag has to be set before the login or refresh that is
 * meant to see it.
 */
#include "DeviceFixture.h"

#include "InfoMgr/DataProcess/CDBTransaction.h"

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

using View = DeviceTest::ChannelView;

// Stores a channel row without going through a device, and hands back the row after the insert so
// that callers can look it up by its LSH.
tagChannelData ChannelRow(unsigned int deviceLSH, const char* name, int type, unsigned int number)
{
    tagChannelData row;
    CopyText(row.Name, name);
    row.DeviceLSH = deviceLSH;
    row.ChannelType = type;
    row.ChannelNo = number;
    CChannelDataProcess::InsertInto(row);
    return row;
}

}  // namespace

TEST_F(DeviceTest, FirstLoginCreatesNamedAndNumberedChannels)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    EXPECT_TRUE(Channels(device).empty());
    StateRecorder<CDevice> states(&device);
    ASSERT_TRUE(device.Login());

    // The simulated recorder has 4 analog, 2 IP and 1 zero channel. Numbers start at 1 for analog,
    // at 33 for IP and again at 1 for zero channels, so Camera01 and ZeroCamera01 share number 1
    // and differ by type.
    const std::vector<View> expected = {
        { "Camera01", 0, 1 },   { "Camera02", 0, 2 },   { "Camera03", 0, 3 }, { "Camera04", 0, 4 },
        { "IPCamera01", 1, 33 }, { "IPCamera02", 1, 34 }, { "ZeroCamera01", 2, 1 },
    };
    EXPECT_EQ(Channels(device), expected);
    EXPECT_EQ(StoredChannels(device), expected);
    // Counted by device, because StoredChannels looks up listed channels and would not notice
    // surplus rows.
    EXPECT_EQ(StoredChannelCount(row.LSH), expected.size());
    EXPECT_EQ(states.States(), std::vector<int>({ 4, 1 }));
    tagDeviceData stored = ReadRow(row.LSH);
    EXPECT_EQ(stored.RealChanNum, 4u);
    EXPECT_EQ(stored.RealIpChanNum, 2u);
    EXPECT_EQ(stored.ZeroChanNum, 1u);
    EXPECT_EQ(stored.DVRType, 1);

    // Every channel of the simulated recorder works, the zero channel is on.
    std::vector<CHandle<CChannel>> enabled;
    device.GetEnableChannels(enabled);
    EXPECT_EQ(enabled.size(), expected.size());
    EXPECT_EQ(device.GetChannelStartNo(), 1u);

    // Logout disables them and keeps them; a second login makes none.
    device.Logout();
    // The vector still holds seven handles here, so the call has to replace the old content for
    // this to come out empty.
    device.GetEnableChannels(enabled);
    EXPECT_TRUE(enabled.empty());
    states.Clear();
    ASSERT_TRUE(device.Login());
    EXPECT_EQ(Channels(device), expected);
    EXPECT_EQ(states.States(), std::vector<int>({ 1 }));
}

TEST_F(DeviceTest, OfflineChannelsAtLoginStayDisabled)
{
    // The second argument selects IP channels and the third counts from 1 within that kind, so
    // these two calls switch off Camera02 and IPCamera01.
    ASSERT_TRUE(CorlinkSim_SetChannelOnline("dvr", false, 2, false));
    ASSERT_TRUE(CorlinkSim_SetChannelOnline("dvr", true, 1, false));
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    std::vector<CHandle<CChannel>> enabled;
    device.GetEnableChannels(enabled);
    std::vector<std::string> names;
    for (const auto& channel : enabled)
        names.push_back(channel->m_struChannel.Name);
    EXPECT_EQ(names, std::vector<std::string>({ "Camera01", "Camera03", "Camera04", "IPCamera02", "ZeroCamera01" }));

    // A refresh follows the device.
    ASSERT_TRUE(CorlinkSim_SetChannelOnline("dvr", false, 2, true));
    StateRecorder<CDevice> states(&device);
    EXPECT_TRUE(device.RefreshDevice());
    EXPECT_EQ(states.States(), std::vector<int>({ 6 }));
    device.GetEnableChannels(enabled);
    // Camera02 is back and IPCamera01 is still off: 7 - 1 = 6.
    EXPECT_EQ(enabled.size(), 6u);
    device.Logout();
    CorlinkSim_ResetCallCounts();
    EXPECT_FALSE(device.RefreshDevice());
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_GetDVRConfig"), 0u);
}

namespace {

// One change of the recorder's channel counts between two logins, starting from 4 analog, 2 IP and
// 1 zero channel, with the list, the announcements and the removals it has to cause.
struct CountChange {
    const char* label;
    unsigned analog, ip, zero;
    std::vector<View> after;
    // Growth announces 4 once per kind that grew, not per channel: 4 to 6, 2 to 3 and 1 to 2 give
    // 4, 4, 4. In the cases where a kind shrinks, 5 comes once. The login itself adds the closing
    // 1.
    std::vector<int> deviceStates;
    // Channels that heard "about to be removed".
    std::vector<std::string> removed;
};

}  // namespace

TEST_F(DeviceTest, LaterLoginWithOtherCountsConvertsTheChannels)
{
    // In the second case 4 + 2 channels become 2 + 4, so the total of six stays and just the zero
    // channel goes: Camera03 and Camera04 take 33 and 34, which pushes IPCamera01 from 33 to 35.
    // In the third case the IP channel with the higher number, IPCamera02, is dropped.
    const std::vector<CountChange> changes = {
        { "more of each", 6, 3, 2,
          { { "Camera01", 0, 1 }, { "Camera02", 0, 2 }, { "Camera03", 0, 3 }, { "Camera04", 0, 4 },
            { "Camera05", 0, 5 }, { "Camera06", 0, 6 }, { "IPCamera01", 1, 33 }, { "IPCamera02", 1, 34 },
            { "IPCamera03", 1, 35 }, { "ZeroCamera01", 2, 1 }, { "ZeroCamera02", 2, 2 } },
          { 4, 4, 4, 1 }, {} },
        // Surplus analog channels become IP channels with their names; the
        // device numbers its IP channels again at login.
        { "analog become ip", 2, 4, 0,
          { { "Camera01", 0, 1 }, { "Camera02", 0, 2 }, { "Camera03", 1, 33 }, { "Camera04", 1, 34 },
            { "IPCamera01", 1, 35 }, { "IPCamera02", 1, 36 } },
          { 5, 1 }, { "ZeroCamera01" } },
        { "fewer ip", 4, 1, 1,
          { { "Camera01", 0, 1 }, { "Camera02", 0, 2 }, { "Camera03", 0, 3 }, { "Camera04", 0, 4 },
            { "IPCamera01", 1, 33 }, { "ZeroCamera01", 2, 1 } },
          { 5, 1 }, { "IPCamera02" } },
    };
    for (const CountChange& change : changes) {
        SCOPED_TRACE(change.label);
        CDeviceDataProcess::DeleteAll();
        CChannelDataProcess::DeleteAll();
        ASSERT_TRUE(CorlinkSim_SetChannelCounts("dvr", 4, 2, 1));
        tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
        CDevice device(row);
        ASSERT_TRUE(device.Login());
        // A login on a device that is still online returns without asking the recorder, so the new
        // counts would go unseen without this logout.
        device.Logout();

        std::vector<CHandle<CChannel>> before;
        device.GetAllChannels(before);
        std::vector<std::unique_ptr<StateRecorder<CChannel>>> recorders;
        std::vector<std::string> names;
        for (const auto& channel : before) {
            // Recorders are held by pointer because a registered observer has to keep its address,
            // and its mutex cannot be moved.
            recorders.push_back(std::make_unique<StateRecorder<CChannel>>(channel.CurrentLink().get()));
            // Names are copied now, since a removed channel can no longer be read through its
            // handle.
            names.push_back(channel->m_struChannel.Name);
        }

        ASSERT_TRUE(CorlinkSim_SetChannelCounts("dvr", change.analog, change.ip, change.zero));
        StateRecorder<CDevice> states(&device);
        ASSERT_TRUE(device.Login());
        EXPECT_EQ(Channels(device), change.after);
        EXPECT_EQ(StoredChannels(device), change.after);
        EXPECT_EQ(StoredChannelCount(row.LSH), change.after.size());
        EXPECT_EQ(states.States(), change.deviceStates);

        std::vector<std::string> removed;
        for (size_t i = 0; i < before.size(); ++i) {
            // The recorder keeps its own list of numbers, so it can be asked even when its channel
            // is gone.
            std::vector<int> heard = recorders[i]->States();
            if (std::find(heard.begin(), heard.end(), 3) != heard.end()) {
                removed.push_back(names[i]);
                EXPECT_TRUE(before[i].Empty());
            }
        }
        EXPECT_EQ(removed, change.removed);
        recorders.clear();
        tagDeviceData stored = ReadRow(row.LSH);
        EXPECT_EQ(stored.RealChanNum, change.analog);
        EXPECT_EQ(stored.RealIpChanNum, change.ip);
        EXPECT_EQ(stored.ZeroChanNum, change.zero);
    }
}

// The constructor loads stored channel rows when their number matches the counts in the device
// row. With 3 analog rows for a count of 4 it keeps none of them: the rows, the stored counts and
// the analog count in memory are cleared, and the zero channel goes too although its own count
// fits.
TEST_F(DeviceTest, StoredChannelsLoadWhenTheyFitTheCountsAndGoWhenNot)
{
    struct LoadCase {
        const char* label;
        unsigned analogRows;
        bool fits;
    };
    for (const LoadCase& load : { LoadCase { "fit", 4, true }, LoadCase { "one analog row missing", 3, false } }) {
        SCOPED_TRACE(load.label);
        CDeviceDataProcess::DeleteAll();
        CChannelDataProcess::DeleteAll();
        tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
        row.RealChanNum = 4;
        row.ZeroChanNum = 1;
        CDeviceDataProcess::Update(row);
        // The zero channel's row comes first: the list still puts it last.
        ChannelRow(row.LSH, "ZeroCamera01", 2, 1);
        for (unsigned i = 1; i <= load.analogRows; ++i)
            ChannelRow(row.LSH, ("Camera0" + std::to_string(i)).c_str(), 0, i);

        CDevice device(row);
        if (load.fits) {
            std::vector<View> expected = { { "Camera01", 0, 1 }, { "Camera02", 0, 2 }, { "Camera03", 0, 3 },
                                           { "Camera04", 0, 4 }, { "ZeroCamera01", 2, 1 } };
            EXPECT_EQ(Channels(device), expected);
            std::vector<CHandle<CChannel>> enabled;
            device.GetEnableChannels(enabled);
            EXPECT_TRUE(enabled.empty());
        } else {
            EXPECT_TRUE(Channels(device).empty());
            EXPECT_EQ(StoredChannelCount(row.LSH), 0u);
            tagDeviceData stored = ReadRow(row.LSH);
            EXPECT_EQ(stored.RealChanNum, 0u);
            EXPECT_EQ(stored.ZeroChanNum, 0u);
            EXPECT_EQ(device.m_struDevice.RealChanNum, 0u);
        }
    }
}

TEST_F(DeviceTest, DestroyingADeviceRemovesItsChannelObjectsButKeepsTheRows)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    auto device = std::make_unique<CDevice>(row);
    ASSERT_TRUE(device->Login());
    std::vector<CHandle<CChannel>> channels;
    device->GetAllChannels(channels);
    ASSERT_EQ(channels.size(), 7u);
    StateRecorder<CDevice> states(device.get());
    StateRecorder<CChannel> first(channels.front().CurrentLink().get());
    device.reset();
    for (const auto& channel : channels)
        EXPECT_TRUE(channel.Empty());
    EXPECT_EQ(first.States(), std::vector<int>({ 2, 3 }));
    // The destructor logs out, which gives 2 and 3, before the list is emptied with 5.
    EXPECT_EQ(states.States(), std::vector<int>({ 2, 3, 5 }));
    EXPECT_EQ(StoredChannelCount(row.LSH), 7u);
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);
}

TEST_F(DeviceTest, ChannelLookupsAndWorkState)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    std::vector<CHandle<CChannel>> channels;
    device.GetAllChannels(channels);
    const CHandle<CChannel>& camera3 = channels[2];
    EXPECT_EQ(device.FindChannel(camera3->m_struChannel.LSH), camera3);
    EXPECT_TRUE(device.FindChannel(123456).Empty());
    EXPECT_EQ(device.FindChannelIndex(camera3), 2u);
    EXPECT_EQ(device.FindChannelIndex(CHandle<CChannel>()), CDevice::s_uNPOS);
    // Number 33 is the first IP channel, which follows the four analog ones at index 4.
    EXPECT_EQ(device.GetChannelByChanNo(33), channels[4]);
    // Valid indexes run from 0 to 6; one past the end gives an empty handle.
    EXPECT_TRUE(device.GetChannel(7).Empty());
    EXPECT_EQ(camera3->GetHostDeviceUserID(), device.m_lUserID.load());
    EXPECT_EQ(camera3->GetHostDeviceIPAddr(), "127.0.0.2");

    CORLINK_CHANNELSTATE_V30 state {};
    EXPECT_TRUE(device.GetWorkState(state, camera3));
    CorlinkSim_ResetCallCounts();
    EXPECT_FALSE(device.GetWorkState(state, channels[6]));  // zero channel
    channels[4]->SetChannelNo(100);  // past the 64 entries of the work state
    EXPECT_FALSE(device.GetWorkState(state, channels[4]));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_GetDVRWorkState_V30"), 0u);
}

TEST_F(DeviceTest, ChannelEnableAndDisableNotifyOnlyOnChange)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    // Inserted after the device was constructed, so the device did not load it; the channel below
    // is a separate object that points to the device without being in its list.
    tagChannelData channelRow = ChannelRow(row.LSH, "Camera01", 0, 1);
    CChannel channel(channelRow, &device, false);
    StateRecorder<CChannel> states(&channel);
    channel.Enable();
    channel.Enable();
    channel.Disable();
    channel.Disable();
    // The repeated calls find the channel already in the wanted state and stay silent.
    EXPECT_EQ(states.States(), std::vector<int>({ 1, 2 }));

    CorlinkSim_ResetCallCounts();
    channel.SetChannelNo(5);
    tagChannelData stored;
    ASSERT_TRUE(CChannelDataProcess::SelectByLSH(stored, channelRow.LSH));
    EXPECT_EQ(stored.ChannelNo, 5u);
    EXPECT_FALSE(channel.SetChannelName(""));
    EXPECT_TRUE(channel.SetChannelName("Gate"));
    ASSERT_TRUE(CChannelDataProcess::SelectByLSH(stored, channelRow.LSH));
    EXPECT_STREQ(stored.Name, "Gate");
    EXPECT_FALSE(channel.SetPTZSpeed(0));
    EXPECT_FALSE(channel.SetPTZSpeed(8));
    EXPECT_TRUE(channel.SetPTZSpeed(7));
    // A new number, name or speed is not announced to the channel's observers.
    EXPECT_EQ(states.States().size(), 2u);
}

TEST_F(DeviceTest, RefreshFindsIPAlarmInputsWhenAnIPChannelChanged)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    std::vector<CHandle<CAlarmIn>> alarmIns;
    device.GetAlarmIns(alarmIns);
    EXPECT_TRUE(alarmIns.empty());

    // Nothing changed: no alarm input is asked for.
    CorlinkSim_ResetCallCounts();
    StateRecorder<CDevice> states(&device);
    EXPECT_TRUE(device.RefreshDevice());
    EXPECT_TRUE(states.States().empty());
    device.GetAlarmIns(alarmIns);
    EXPECT_TRUE(alarmIns.empty());

    ASSERT_TRUE(CorlinkSim_SetChannelOnline("dvr", true, 2, false));
    EXPECT_TRUE(device.RefreshDevice());
    EXPECT_EQ(states.States(), std::vector<int>({ 6 }));
    device.GetAlarmIns(alarmIns);
    ASSERT_EQ(alarmIns.size(), 2u);
    EXPECT_EQ(alarmIns[0]->m_uNumber, 32u);
    EXPECT_EQ(alarmIns[0]->m_strName, "Gate");
    EXPECT_EQ(alarmIns[0]->m_type, CAlarmIn::TYPE_IP);
    // The simulated world lists linked channels from 0, the alarm input holds them from 1: linked
    // 0 and 1 become 1 and 2.
    EXPECT_EQ(alarmIns[0]->m_channelNos, std::vector<unsigned int>({ 1, 2 }));
    EXPECT_EQ(alarmIns[1]->m_uNumber, 33u);
    // The second input has no name in the simulated world, so it gets one that begins with the
    // device's name; rfind at position 0 tests for that prefix.
    EXPECT_EQ(alarmIns[1]->m_strName.rfind("lobby_", 0), 0u) << alarmIns[1]->m_strName;
    EXPECT_EQ(alarmIns[1]->m_channelNos, std::vector<unsigned int>({ 2 }));

    // A later change keeps the same alarm inputs.
    ASSERT_TRUE(CorlinkSim_SetChannelOnline("dvr", true, 2, true));
    StateRecorder<CAlarmIn> gate(alarmIns[0].CurrentLink().get());
    EXPECT_TRUE(device.RefreshDevice());
    std::vector<CHandle<CAlarmIn>> again;
    device.GetAlarmIns(again);
    ASSERT_EQ(again.size(), 2u);
    // Equal handles mean the same object, so handles held elsewhere survive a refresh.
    EXPECT_EQ(again[0], alarmIns[0]);
    EXPECT_TRUE(gate.States().empty());

    EXPECT_FALSE(device.SetAlarmInName("", 32));
    EXPECT_FALSE(device.SetAlarmInName("Door", 40));
    states.Clear();
    EXPECT_TRUE(device.SetAlarmInName("Door", 32));
    EXPECT_EQ(alarmIns[0]->m_strName, "Door");
    EXPECT_EQ(states.States(), std::vector<int>({ 7 }));

    // Logout deletes them.
    device.Logout();
    EXPECT_TRUE(alarmIns[0].Empty());
    EXPECT_TRUE(alarmIns[1].Empty());
}

TEST_F(DeviceTest, NetworkDisksAreReadAtLogin)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    ASSERT_TRUE(device.Login());
    ASSERT_EQ(device.m_mapNetDisks.size(), 2u);
    EXPECT_STREQ(device.m_mapNetDisks.at(0).ipAddress, "127.0.0.70");
    EXPECT_STREQ(device.m_mapNetDisks.at(1).path, "/export/b");
    std::vector<CHandle<CChannel>> channels;
    device.GetAllChannels(channels);
    // Addresses are compared to show that the channel refers to the device's own map and not to a
    // copy.
    EXPECT_EQ(&channels[0]->GetHostDeviceNetDiskInfo(), &device.m_mapNetDisks);
    device.Logout();
    EXPECT_TRUE(device.m_mapNetDisks.empty());
}

TEST_F(DeviceTest, HandCountsRebuildTheListOfAnOfflineDeviceOnly)
{
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    EXPECT_TRUE(device.SetOfflineChannels(2, 1));
    const std::vector<View> byHand = { { "Camera01", 0, 1 }, { "Camera02", 0, 2 }, { "IPCamera01", 1, 33 } };
    EXPECT_EQ(Channels(device), byHand);
    EXPECT_TRUE(device.HasInputChannels());
    tagDeviceData stored = ReadRow(row.LSH);
    EXPECT_EQ(stored.InputChanNum, 2u);
    EXPECT_EQ(stored.InputIpChanNum, 1u);

    // The hand counts win over what the device reports.
    ASSERT_TRUE(device.Login());
    // 2 + 1 by hand plus the reported zero channel make 4; the recorder's own counts would give 7.
    EXPECT_EQ(Channels(device).size(), 4u);  // and the zero channel
    // Refused while the device is online, with a code of the program's own and not one from the
    // SDK.
    EXPECT_FALSE(device.SetOfflineChannels(4, 2));
    EXPECT_EQ(device.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 0x10101));
}

TEST_F(DeviceTest, ADeviceWithOnlyZeroChannelsGetsNoChannels)
{
    ASSERT_TRUE(CorlinkSim_SetChannelCounts("dvr", 0, 0, 2));
    tagDeviceData row = StoredDevice("lobby", LoginType::IP_ADDRESS, "127.0.0.2");
    CDevice device(row);
    StateRecorder<CDevice> states(&device);
    ASSERT_TRUE(device.Login());
    EXPECT_TRUE(Channels(device).empty());
    EXPECT_EQ(StoredChannelCount(row.LSH), 0u);
    // Without analog or IP channels the zero channels are not built, so no 4 is announced, though
    // their count is still stored.
    EXPECT_EQ(states.States(), std::vector<int>({ 1 }));
    EXPECT_EQ(ReadRow(row.LSH).ZeroChanNum, 2u);
}

// Disk, bonding and interface blocks from the world, and flow tests.
#include "SimWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr const char* kWorld = R"(<world domain="zelvio.sim">
  <device id="rec" type="1" profile="dvr" serial="ZV-F-REC" address="127.0.0.2" port="8000"
          password="Secret-1" analog="2" interfaces="2">
    <disk capacity="1500" free="1000"/><disk capacity="2500" free="100"/>
    <disk capacity="47" free="47" group="3" status="14" attribute="2"/>
    <netDisk address="127.0.0.70" directory="/export/recordings"/>
  </device>
  <device id="bond" type="1" profile="dvr" serial="ZV-F-BOND" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" disks="2" interfaces="2" bonding="yes"/>
</world>)";

// What the callbacks of one test saw.
struct Reports {
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
    int32_t handle = -1;
    uint32_t send = 0;
    uint32_t receive = 0;
    std::atomic<bool> stopped { false };
    std::atomic<int> afterStop { 0 };

    static void Callback(int32_t handle, CORLINK_DEVICE_FLOW_RECORD* record, void* user)
    {
        auto* self = static_cast<Reports*>(user);
        if (self->stopped)
            ++self->afterStop;
        std::lock_guard<std::mutex> lock(self->mutex);
        ++self->count;
        self->handle = handle;
        self->send = record->sendRate;
        self->receive = record->receiveRate;
        self->arrived.notify_all();
    }
    bool WaitFor(int reports)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(10), [&] { return count >= reports; });
    }
};

class SimFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world = std::make_unique<ZelvioTest::SimWorld>(kWorld, false);
        CORLINK_DEVICEINFO_V30 info {};
        m_rec = CORLINK_Login_V30("127.0.0.2", 8000, "admin", "Secret-1", &info);
        m_bond = CORLINK_Login_V30("127.0.0.3", 8000, "admin", "Secret-1", &info);
        ASSERT_GE(m_rec, 0);
        ASSERT_GE(m_bond, 0);
        CorlinkSim_SetFlowTestPeriod(5);
    }
    void TearDown() override { m_world.reset(); }

    static int32_t Start(int32_t user, int32_t interfaceIndex, Reports* reports)
    {
        CORLINK_FLOW_TEST_PARAM param {};
        param.interfaceIndex = interfaceIndex;
        param.interval = 10;
        return CORLINK_StartNetworkFlowTest(user, &param, &Reports::Callback, reports);
    }

    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    int32_t m_rec = -1;
    int32_t m_bond = -1;
};

}  // namespace

// Disks are numbered from 0 in their group, with the status and attribute
// the world gives; the groups they name are listed in order, the first
// recording every channel; a network disk is an address and a path.
TEST_F(SimFlowTest, DiskGroupAndNetworkDiskBlocksFollowTheWorld)
{
    CORLINK_HDCFG disks {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_HDCFG, -1, &disks, sizeof(disks), nullptr), 1);
    const struct {
        uint32_t number, group, status;
        uint8_t attribute;
    } expected[] = { { 0, 1, 0, 0 }, { 1, 1, 0, 0 }, { 2, 3, 14, 2 } };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(disks.disk[i].number, expected[i].number);
        EXPECT_EQ(disks.disk[i].group, expected[i].group);
        EXPECT_EQ(disks.disk[i].status, expected[i].status);
        EXPECT_EQ(disks.disk[i].attribute, expected[i].attribute);
    }

    CORLINK_HDGROUP_CFG groups {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_HDGROUP_CFG, -1, &groups, sizeof(groups), nullptr), 1);
    EXPECT_EQ(groups.size, sizeof(groups));
    ASSERT_EQ(groups.groupCount, 2u);
    EXPECT_EQ(groups.group[0].number, 1u);
    EXPECT_EQ(groups.group[1].number, 3u);
    EXPECT_EQ(groups.group[2].number, 0u);
    EXPECT_EQ(groups.group[0].channel[0], 1);
    EXPECT_EQ(groups.group[0].channel[1], 1);
    EXPECT_EQ(groups.group[0].channel[2], 0);
    EXPECT_EQ(groups.group[1].channel[0], 0);

    // Disks given only by their count are all in group 1.
    ASSERT_EQ(CORLINK_GetDVRConfig(m_bond, CORLINK_GET_HDGROUP_CFG, -1, &groups, sizeof(groups), nullptr), 1);
    EXPECT_EQ(groups.groupCount, 1u);

    auto net = std::make_unique<CORLINK_NET_DISKCFG>();
    ASSERT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_NET_DISKCFG, -1, net.get(), sizeof(*net), nullptr), 1);
    const auto* bytes = reinterpret_cast<const char*>(net.get());
    EXPECT_STREQ(bytes + 4 + 4, "127.0.0.70");
    EXPECT_STREQ(bytes + 4 + 148, "/export/recordings");
    EXPECT_EQ(net->disk[0].type, 0);
    EXPECT_EQ(net->disk[1].ipAddress[0], 0);
}

TEST_F(SimFlowTest, DiskBondingAndInterfaceBlocksFollowTheWorld)
{
    CORLINK_HDCFG disks {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_HDCFG, -1, &disks, sizeof(disks), nullptr), 1);
    ASSERT_EQ(disks.diskCount, 3u);
    EXPECT_EQ(disks.disk[0].capacity, 1500u);
    EXPECT_EQ(disks.disk[1].freeSpace, 100u);
    EXPECT_EQ(disks.disk[2].capacity, 47u);
    auto state = std::make_unique<CORLINK_WORKSTATE_V30>();
    ASSERT_EQ(CORLINK_GetDVRWorkState_V30(m_rec, state.get()), 1);
    EXPECT_EQ(state->disk[1].volume, 2500u);
    EXPECT_EQ(state->disk[3].volume, 0u);

    CORLINK_NETWORK_BONDING bonding {};
    CORLINK_NETCFG_MULTI multi {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_NETWORK_BONDING, -1, &bonding, sizeof(bonding), nullptr), 1);
    ASSERT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_NETCFG_MULTI, -1, &multi, sizeof(multi), nullptr), 1);
    EXPECT_EQ(bonding.enabled, 0);
    EXPECT_EQ(multi.interfaceCount, 2);
    ASSERT_EQ(CORLINK_GetDVRConfig(m_bond, CORLINK_GET_NETWORK_BONDING, -1, &bonding, sizeof(bonding), nullptr), 1);
    ASSERT_EQ(CORLINK_GetDVRConfig(m_bond, CORLINK_GET_HDCFG, -1, &disks, sizeof(disks), nullptr), 1);
    EXPECT_EQ(bonding.enabled, 1);
    EXPECT_EQ(disks.diskCount, 2u);
    EXPECT_EQ(disks.disk[1].capacity, 1907729u);

    // Each read can be failed on its own.
    for (uint32_t command : { CORLINK_GET_HDCFG, CORLINK_GET_NETWORK_BONDING, CORLINK_GET_NETCFG_MULTI }) {
        ASSERT_TRUE(CorlinkSim_FailCommand("rec", command, 23));
        EXPECT_EQ(CORLINK_GetDVRConfig(m_rec, command, -1, &disks, command == CORLINK_GET_HDCFG ? sizeof(disks)
                                       : command == CORLINK_GET_NETCFG_MULTI ? sizeof(multi) : sizeof(bonding),
                                       nullptr),
                  0)
            << command;
        EXPECT_EQ(CORLINK_GetLastError(), 23u);
    }
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_GetDVRWorkState_V30", 23));
    EXPECT_EQ(CORLINK_GetDVRWorkState_V30(m_rec, state.get()), 0);

    std::string error;
    EXPECT_FALSE(CorlinkSim_AddDevice(R"(<device id="x" profile="dvr" serial="ZV-X" address="127.0.0.9" disks="2">
      <disk capacity="10" free="5"/></device>)", &error));
    EXPECT_NE(error.find("'disks' differs"), std::string::npos) << error;
}

TEST_F(SimFlowTest, ATestReportsItsInterfaceUntilStoppedAndNothingAfter)
{
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 1, 4294967295u, 7));
    Reports second;
    int32_t handle = Start(m_rec, 1, &second);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(second.WaitFor(3));
    {
        std::lock_guard<std::mutex> lock(second.mutex);
        EXPECT_EQ(second.handle, handle);
        EXPECT_EQ(second.send, 4294967295u);
        EXPECT_EQ(second.receive, 7u);
    }
    Reports first;
    int32_t other = Start(m_rec, 0, &first);
    ASSERT_GE(other, 0);
    EXPECT_NE(other, handle);
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 2);
    EXPECT_EQ(CorlinkSim_FlowTestInterfaces("rec"), (std::vector<int32_t> { 1, 0 }));

    ASSERT_EQ(CORLINK_StopNetworkFlowTest(handle), 1);
    second.stopped = true;
    ASSERT_TRUE(first.WaitFor(first.count + 5));  // time passes for the stopped test too
    EXPECT_EQ(second.afterStop, 0);
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 1);
    EXPECT_EQ(CORLINK_StopNetworkFlowTest(handle), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 12u);
    ASSERT_EQ(CORLINK_StopNetworkFlowTest(other), 1);
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
}

TEST_F(SimFlowTest, StartsThatTheDeviceCannotServeAreRefused)
{
    Reports reports;
    struct Case {
        int32_t user;
        int32_t interfaceIndex;
        uint32_t error;
    } cases[] = {
        { m_rec, 2, 17 },  // a third interface
        { m_rec, INT_MIN, 17 },  // no bonding
        { -5, 0, 47 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Start(c.user, c.interfaceIndex, &reports), -1) << c.interfaceIndex;
        EXPECT_EQ(CORLINK_GetLastError(), c.error) << c.interfaceIndex;
    }
    ASSERT_TRUE(CorlinkSim_FailCall("bond", "CORLINK_StartNetworkFlowTest", 23));
    EXPECT_EQ(Start(m_bond, CORLINK_FLOW_BONDED_INTERFACE, &reports), -1);
    ASSERT_TRUE(CorlinkSim_FailCall("bond", "CORLINK_StartNetworkFlowTest", 0));
    EXPECT_GE(Start(m_bond, CORLINK_FLOW_BONDED_INTERFACE, &reports), 0);
    EXPECT_EQ(CorlinkSim_FlowTestInterfaces("bond"), (std::vector<int32_t> { INT_MIN }));
    // The SDK's clean-up ends every test.
    CORLINK_Cleanup();
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
    CORLINK_Init();
}

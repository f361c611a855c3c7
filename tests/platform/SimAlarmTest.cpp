// The stand-in's alarm channels: messages through the one callback, closing
// that waits for a delivery under way, refusals and scripted alarms.
#include "SimFixture.h"
#include "TestSupport.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using ZelvioTest::WaitFor;

namespace {

struct Messages {
    std::mutex mutex;
    std::condition_variable released;
    std::vector<int32_t> commands;
    std::vector<std::string> serials;
    std::vector<uint32_t> lengths;
    std::vector<std::vector<uint8_t>> blocks;
    bool hold = false;
    std::atomic<int> running { 0 };

    static void Callback(int32_t command, CORLINK_ALARMER* alarmer, char* info, uint32_t length, void* user)
    {
        auto* self = static_cast<Messages*>(user);
        ++self->running;
        std::unique_lock<std::mutex> lock(self->mutex);
        self->commands.push_back(command);
        self->serials.emplace_back(alarmer->serialNumber, strnlen(alarmer->serialNumber, 48));
        self->lengths.push_back(length);
        self->blocks.emplace_back(reinterpret_cast<uint8_t*>(info), reinterpret_cast<uint8_t*>(info) + length);
        self->released.wait(lock, [self] { return !self->hold; });
        --self->running;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return commands.size();
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
        released.notify_all();
    }
};

class SimAlarmTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_EQ(CORLINK_SetDVRMessageCallBack_V30(&Messages::Callback, &m_messages), 1);
    }
    void TearDown() override
    {
        m_messages.Release();
        CORLINK_SetDVRMessageCallBack_V30(nullptr, nullptr);
        SimTest::TearDown();
    }
    Messages m_messages;
};

}  // namespace

TEST_F(SimAlarmTest, RaisedAlarmsCarryTheSerialAndTheBlockOfTheirKind)
{
    int32_t user = Login("127.0.0.2", 8000);
    ASSERT_GE(user, 0);
    CorlinkSim_ResetCallCounts();
    const int32_t handle = CORLINK_SetupAlarmChan_V30(user);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_SetupAlarmChan_V30"), 1u);
    CorlinkSim_Alarm motion;
    motion.type = 3;
    motion.channels = { 1, 33 };
    const int raise = CorlinkSim_RaiseAlarm("dvr", motion, 2);
    ASSERT_TRUE(WaitFor([&] { return m_messages.Count() >= 3; }));
    CorlinkSim_StopAlarm(raise);
    CorlinkSim_Alarm old;
    old.command = CORLINK_COMMAND_ALARM;
    old.type = 1;
    old.disks = { 2 };
    ASSERT_EQ(CorlinkSim_AlarmBurst("dvr", old, 2), 2);
    ASSERT_TRUE(CorlinkSim_SendAlarmMessage("dvr", 0x7777, { 1, 2, 3 }, std::string(48, 'S')));
    CorlinkSim_FlushAlarms();
    std::lock_guard<std::mutex> lock(m_messages.mutex);
    const size_t n = m_messages.commands.size();
    ASSERT_GE(n, 6u);
    EXPECT_EQ(m_messages.commands[0], CORLINK_COMMAND_ALARM_V30);
    EXPECT_EQ(m_messages.serials[0], kDvrSerial);
    EXPECT_EQ(m_messages.lengths[0], sizeof(CORLINK_ALARMINFO_V30));
    CORLINK_ALARMINFO_V30 v30;
    memcpy(&v30, m_messages.blocks[0].data(), sizeof(v30));
    EXPECT_EQ(v30.alarmType, 3u);
    EXPECT_EQ(v30.channels[0], 1);
    EXPECT_EQ(v30.channels[32], 1);
    EXPECT_EQ(v30.channels[1], 0);
    EXPECT_EQ(m_messages.commands[n - 3], CORLINK_COMMAND_ALARM);
    CORLINK_ALARMINFO info;
    ASSERT_EQ(m_messages.lengths[n - 3], sizeof(info));
    memcpy(&info, m_messages.blocks[n - 3].data(), sizeof(info));
    EXPECT_EQ(info.disks[1], 1u);
    EXPECT_EQ(m_messages.commands[n - 1], 0x7777);
    EXPECT_EQ(m_messages.lengths[n - 1], 3u);
    EXPECT_EQ(m_messages.serials[n - 1], std::string(48, 'S'));
}

TEST_F(SimAlarmTest, CloseLogoutAndANullCallbackWaitForTheDeliveryUnderWay)
{
    int32_t user = Login("127.0.0.2", 8000);
    const int32_t handle = CORLINK_SetupAlarmChan_V30(user);
    ASSERT_GE(handle, 0);
    m_messages.hold = true;
    ASSERT_EQ(CorlinkSim_AlarmBurst("dvr", CorlinkSim_Alarm(), 1), 1);
    ASSERT_TRUE(WaitFor([&] { return m_messages.running == 1; }));
    std::atomic<bool> closed { false };
    std::thread closing([&] {
        CORLINK_CloseAlarmChan_V30(handle);
        closed = true;
    });
    std::atomic<bool> unset { false };
    std::thread unsetting([&] {
        CORLINK_SetDVRMessageCallBack_V30(nullptr, nullptr);
        unset = true;
    });
    EXPECT_FALSE(closed);
    EXPECT_FALSE(unset);
    m_messages.Release();
    closing.join();
    unsetting.join();
    EXPECT_EQ(m_messages.running, 0);
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 0);

    // A logout closes the login's channels; a dead login arms nothing.
    ASSERT_GE(CORLINK_SetupAlarmChan_V30(user), 0);
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 1);
    CORLINK_Logout_V30(user);
    EXPECT_EQ(CorlinkSim_AlarmChannelCount("dvr"), 0);
    EXPECT_EQ(CORLINK_SetupAlarmChan_V30(user), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 47u);
    user = Login("127.0.0.2", 8000);
    ASSERT_TRUE(CorlinkSim_RefuseAlarmChannel("dvr", 23));
    EXPECT_EQ(CORLINK_SetupAlarmChan_V30(user), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
}

TEST_F(SimAlarmTest, AWorldFilesAlarmRunsOnceTheDeviceIsArmed)
{
    m_world.reset();
    m_world = std::make_unique<ZelvioTest::SimWorld>(R"(<world domain="zelvio.sim">
  <device id="cam" type="9" profile="encoder" serial="ZV-S-CAM" address="127.0.0.40" port="8000"
          password="Demo12345" analog="1">
    <alarm type="3" channels="1" every="2" for="60" period="120"/>
  </device>
</world>)", false);
    ASSERT_EQ(CORLINK_SetDVRMessageCallBack_V30(&Messages::Callback, &m_messages), 1);
    int32_t user = Login("127.0.0.40", 8000);
    ASSERT_GE(user, 0);
    EXPECT_EQ(m_messages.Count(), 0u);
    ASSERT_GE(CORLINK_SetupAlarmChan_V30(user), 0);
    ASSERT_TRUE(WaitFor([&] { return m_messages.Count() >= 2; }));
    {
        std::lock_guard<std::mutex> lock(m_messages.mutex);
        EXPECT_EQ(m_messages.serials[0], "ZV-S-CAM");
    }

    std::string error;
    EXPECT_FALSE(CorlinkSim_LoadWorld(R"(<world domain="zelvio.sim">
  <device id="cam" type="9" profile="encoder" address="127.0.0.40" port="8000" analog="1">
    <alarm command="new" type="3"/>
  </device>
</world>)", &error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_NE(error.find("'command' must be v30 or old"), std::string::npos) << error;
}

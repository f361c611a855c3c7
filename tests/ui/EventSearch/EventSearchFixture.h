#pragma once

// A recorder with six analog channels that record all of 1 March 2026
// without events of their own, and two IP alarm inputs (numbers 32 and 33:
// one linked to every channel, one to channel 4), whose motion on channel 6
// records on channel 5 too; tests add the events they need. "Hall" and the super user come from the live view fixture.
#include "MainViewBusiness/LiveViewFixture.h"

#include "Public/CTimeLimits.h"

#include <rendra/RendraSim.h>

#include <ctime>
#include <string>

namespace ZelvioTest {

class EventSearchTest : public LiveViewTest {
protected:
    static constexpr const char* kRecorder = R"(<world domain="zelvio.sim">
  <device id="rec" type="1" profile="dvr" serial="ZV-S-REC" address="127.0.0.2" port="8000"
          password="Secret-1" analog="6" ip="2" firstChannel="1" firstIpChannel="33">
    <ipAlarmIn ipDevice="1" input="1" name="Hall door" linked="0 1 2 3 4 5"/>
    <ipAlarmIn ipDevice="2" input="1" name="Yard gate" linked="3"/>
    <motionRecord channel="5" linked="4"/>
    <recordings channels="1 2 3 4 5 6" start="2026-03-01 00:00:00" end="2026-03-02 12:00:00" length="3600"
                types="0" rate="2000"/>
  </device>
  <device id="door" type="1" profile="dvr" serial="ZV-S-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" ip="2" firstChannel="1" firstIpChannel="33">
    <ipAlarmIn ipDevice="1" input="1" name="Front" linked="0"/>
  </device>
</world>)";

    void SetUp() override
    {
        LiveViewTest::SetUp();
        RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::PLAYBACK_PASS, 2);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::EVENT_PLAYBACK_PASS, 5);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::EVENT_PLAYBACK_PAUSED_PASS, 2);
        // Every header here comes: its wait stays the product's, which a
        // loaded machine may need.
    }
    void TearDown() override
    {
        CorlinkSim_SetPlaybackAllowance("rec", -1);
        CorlinkSim_SetSearchHook("rec", nullptr);
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        LiveViewTest::TearDown();
    }
    std::string World() const override { return kRecorder; }

    Zelvio::CHandle<Zelvio::CDevice> Recorder()
    {
        Zelvio::CHandle<Zelvio::CDevice> device = Device("Rec", "127.0.0.2");
        EXPECT_TRUE(device->Login());
        ReadAlarmInputs(device, "rec");
        return device;
    }
    // The device reads its IP alarm inputs when an IP camera's state
    // changes: one goes off line.
    static void ReadAlarmInputs(const Zelvio::CHandle<Zelvio::CDevice>& device, const char* id)
    {
        EXPECT_TRUE(CorlinkSim_SetChannelOnline(id, true, 1, false));
        EXPECT_TRUE(device->RefreshDevice());
    }
    // count events of ten seconds, a minute apart from 08:00, on a channel;
    // alarm-input events (of the IP inputs linked to the channel) when input
    // is not -1.
    static void AddEvents(int32_t channel, int count, int32_t input = -1, int firstMinute = 0)
    {
        for (int i = 0; i < count; ++i) {
            CorlinkSim_RecordEvent event;
            event.kind = input < 0 ? CORLINK_SIM_EVENT_MOTION : CORLINK_SIM_EVENT_ALARM_INPUT;
            event.alarmInput = input;
            event.begin = Day() + 8 * 3600 + (firstMinute + i) * 60;
            event.end = event.begin + 10;
            ASSERT_TRUE(CorlinkSim_AddRecordEvent("rec", channel, event));
        }
    }
    static time_t Day() { return ZelvioTest::LocalTime(2026, 3, 1, 0, 0, 0); }
};

}  // namespace ZelvioTest

// The LAN search stand-in's report thread, stop and controls from other
// threads, over the demo world.
#include "SimWorld.h"

#include <vydr/Vydr.h>
#include <vydr/VydrSim.h>
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

struct Counter {
    std::atomic<int> calls{0};
    std::atomic<int> inFlight{0};
    std::atomic<bool> stopped{false};
    std::atomic<int> late{0};
    std::mutex mutex;
    std::string last;
};
static void Callback(const VYDR_DEVICE_INFO* info, void* user)
{
    auto* c = static_cast<Counter*>(user);
    ++c->inFlight;
    if (c->stopped.load())
        ++c->late;
    if (info) {
        std::lock_guard<std::mutex> lock(c->mutex);
        c->last.assign(info->szSerial, strnlen(info->szSerial, sizeof info->szSerial));
    }
    ++c->calls;
    --c->inFlight;
}

TEST(VydrThreads, StartInquireSendModifyAndStopFromOtherThreads)
{
    ZelvioTest::SimWorld world(ZELVIO_DEMO_WORLD, true);
    // Every round's counter outlives the test's rounds, so a callback after
    // the stop would be counted, not land in freed memory.
    static Counter counters[30];
    for (Counter& counter : counters) {
        counter.stopped = false;
        counter.late = 0;
        ASSERT_EQ(VYDR_Start_V30(&Callback, 1, &counter), 1);
        VydrSim_SetInterval(1);
        std::thread inquirer([] { for (int i = 0; i < 50; ++i) VYDR_SendInquiry(); });
        std::thread sender([] {
            VydrSim_Report report;
            report.serial = "X";
            for (int i = 0; i < 50; ++i) { VydrSim_Send(report); VydrSim_SendNull(); }
        });
        VYDR_NET_PARAM param {};
        strcpy(param.szIpv4, "127.0.0.9");
        // Refused or not, it runs beside the report thread.
        VYDR_ModifyDeviceNetParam("mac", "pw", &param);
        inquirer.join();
        sender.join();
        EXPECT_TRUE(VydrSim_Flush());
        // Stopped from a thread that neither started the search nor reports.
        std::thread stopper([] { VYDR_Stop(); });
        stopper.join();
        counter.stopped = true;
        EXPECT_EQ(counter.inFlight.load(), 0);
        EXPECT_GT(counter.calls.load(), 0);
        EXPECT_FALSE(VydrSim_IsRunning());
    }
    VydrSim_Reset();
    for (const Counter& counter : counters)
        EXPECT_EQ(counter.late.load(), 0);
}

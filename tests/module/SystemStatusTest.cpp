// The system status sampler over a fake source of the runtime's counters
// (processor records, adapters, flow records, the tick), and once over this
// computer's own.
#include "SystemStatusOpr.h"

#include "TestSupport.h"

#include <zorp/Zorp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

using namespace ZelvioTest;

namespace {

// A processor's record from its idle and its whole time.
ZORP_CPU_PERFORMANCE Cpu(uint64_t idle, uint64_t total)
{
    ZORP_CPU_PERFORMANCE record{};
    // The whole time is the sum of counters 1 to 4, so the idle time goes into counter 4 as well
    // as counter 0. Cpu(250, 1000) gives 750 in counter 1 and 250 in counter 4, together 1000.
    record.counter[0] = idle;
    record.counter[1] = total - idle;
    record.counter[4] = idle;
    return record;
}

struct Flow {
    uint32_t speed = 0;  // bits a second
    // Running totals of 32 bits, like those of the runtime, so a test can let them pass their
    // upper end.
    uint32_t received = 0;
    uint32_t sent = 0;
    bool fails = false;
};

// What the runtime answers while a test runs.
class FakeSystem {
public:
    FakeSystem()
    {
        // The source holds plain function pointers. Lambdas without captures convert to them, and
        // the object comes back through the self argument.
        ZORP_SYSTEM_SOURCE source{};
        source.cpuNumber = [](void* self) { return int(static_cast<FakeSystem*>(self)->Cpus().size()); };
        source.cpuPerformance = [](ZORP_CPU_PERFORMANCE* records, uint32_t length, void* self) {
            return static_cast<FakeSystem*>(self)->Performance(records, length);
        };
        source.adapterInfo = [](ZORP_ADAPTER_INFO** list, void* self) {
            return static_cast<FakeSystem*>(self)->Adapters(list);
        };
        source.netWorkFlowData = [](ZORP_NETFLOW_DATA* data, void* self) {
            return static_cast<FakeSystem*>(self)->FlowData(data);
        };
        source.timeTick = [](void* self) { return static_cast<FakeSystem*>(self)->tick.load(); };
        ZORP_SetSystemSource(&source, this);
    }
    // Gives the runtime its own counters back. Tests declare the fake before the sampler, so the
    // sampler is destroyed first and does not outlive its source.
    ~FakeSystem() { ZORP_SetSystemSource(nullptr, nullptr); }

    void SetCpus(std::vector<ZORP_CPU_PERFORMANCE> cpus, bool fails = false)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cpus = std::move(cpus);
        m_cpuFails = fails;
    }
    std::vector<ZORP_CPU_PERFORMANCE> Cpus() const
    {
        // Returns a copy made under the lock, as the sampling thread may ask while a test replaces
        // the records.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cpus;
    }
    // Adapters in list order, each with its flow.
    void SetAdapters(std::vector<std::pair<uint32_t, Flow>> adapters)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_adapters = std::move(adapters);
    }

    std::atomic<uint32_t> tick{1000};
    std::atomic<int> cpuQueries{0};

private:
    int Performance(ZORP_CPU_PERFORMANCE* records, uint32_t length)
    {
        // Counted before the lock and before the failure check, so failed queries count too.
        ++cpuQueries;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The length is in bytes, not in records: two processors need twice the record size.
        if (m_cpuFails || length < m_cpus.size() * sizeof(ZORP_CPU_PERFORMANCE))
            return -1;
        std::copy(m_cpus.begin(), m_cpus.end(), records);
        return 0;
    }
    int Adapters(ZORP_ADAPTER_INFO** list)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Points at the place where the next node goes, which keeps the order of the adapters and
        // needs no special case for the first.
        ZORP_ADAPTER_INFO** tail = list;
        for (const auto& adapter : m_adapters) {
            *tail = ZORP_AllocAdapterInfo(adapter.first, "eth");
            tail = &(*tail)->next;
        }
        return 0;
    }
    int FlowData(ZORP_NETFLOW_DATA* data)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& adapter : m_adapters) {
            if (adapter.first != data->adapterId)
                continue;
            if (adapter.second.fails)
                return -1;
            data->speed = adapter.second.speed;
            data->receivedOctets = adapter.second.received;
            data->sentOctets = adapter.second.sent;
            return 0;
        }
        // An adapter that is not in the list fails like one marked as failing.
        return -1;
    }

    mutable std::mutex m_mutex;
    std::vector<ZORP_CPU_PERFORMANCE> m_cpus;
    bool m_cpuFails = false;
    std::vector<std::pair<uint32_t, Flow>> m_adapters;
};

constexpr uint32_t kMbit100 = 100000000;

}  // namespace

TEST(SystemStatusSampler, ProcessorLoadIsTheTruncatedSumOfEveryProcessorsLoadOverTheirNumber)
{
    // In the first case the loads are 30.7 and 50.6; their sum 81.3 over two gives 40.65, cut to
    // 40 and not rounded to 41. In the third, one idle time falls by 100, held at 100 % load, and
    // the other grows by 1500 in 1000, held at 0 %, which gives 50.
    const struct {
        const char* name;
        std::vector<ZORP_CPU_PERFORMANCE> before, after;
        bool fails;
        int figure;
    } cases[] = {
        {"30.7 % and 50.6 %", {Cpu(0, 0), Cpu(0, 0)}, {Cpu(693, 1000), Cpu(494, 1000)}, false, 40},
        {"an unchanged processor counts 0 % and still counts", {Cpu(10, 100), Cpu(10, 100)},
         {Cpu(10, 200), Cpu(10, 100)}, false, 50},
        // Waiting time can step back in the system's counters.
        {"idle time stepping back or beyond the whole time stays in range", {Cpu(500, 1000), Cpu(0, 1000)},
         {Cpu(400, 2000), Cpu(1500, 2000)}, false, 50},
        {"a failed query keeps the last figure", {Cpu(0, 0), Cpu(0, 0)}, {}, true, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystem system;
        system.SetCpus(c.before);
        SystemStatusOpr sampler;
        sampler.WatchCpuUsage();
        // Set between the two samples: the first sample only gives the base to compare with, and
        // 75 is a figure that the second one has to replace, or keep when its query fails.
        sampler.cpuUsage = 75;
        // A failing case has no records for afterwards. The old ones stay in place so that the
        // processor number is still 2; with none, the sampler would take the path checked below
        // and report 0.
        system.SetCpus(c.fails ? c.before : c.after, c.fails);
        sampler.WatchCpuUsage();
        EXPECT_EQ(sampler.cpuUsage.load(), c.figure);
    }
    {
        SCOPED_TRACE("no processor known");
        FakeSystem system;
        SystemStatusOpr sampler;
        sampler.cpuUsage = 75;
        sampler.WatchCpuUsage();
        EXPECT_EQ(sampler.cpuUsage.load(), 0);
    }
}

TEST(SystemStatusSampler, AdapterLoadIsBothDirectionsOverTheLinkSpeedSinceTheSlotsLastSample)
{
    struct Cycle {
        uint32_t tick;
        uint32_t id;
        Flow flow;
        int figure;  // of slot 0 afterwards
    };
    // The figure is octets times 8 over the time and the link speed: 3,125,000 octets are
    // 25,000,000 bits, in half a second 50 Mbit/s, so 50 % of 100 Mbit/s. Differences are taken in
    // 32 bits: from 0xFFFF0000 to 3,059,464 is 65,536 + 3,059,464 = 3,125,000. After the failed
    // query, 6,250,000 octets in 1000 ms give 50 again.
    const struct {
        const char* name;
        std::vector<Cycle> cycles;
    } cases[] = {
        {"100 Mbit/s, 3,125,000 octets in 500 ms",
         {{1000, 2, {kMbit100, 7000000, 0}, 0}, {1500, 2, {kMbit100, 10125000, 0}, 50}}},
        {"both directions add, over 100",
         {{1000, 2, {kMbit100, 0, 0}, 0}, {1500, 2, {kMbit100, 6250000, 6250000}, 200}}},
        {"link speed unknown", {{1000, 2, {0, 0, 0}, 0}, {1500, 2, {0, 6250000, 0}, 0}}},
        {"counters that pass 2^32", {{1000, 2, {kMbit100, 0xFFFF0000u, 0}, 0}, {1500, 2, {kMbit100, 3059464u, 0}, 50}}},
        {"the first sample only primes, also after the tick wrapped",
         {{0xFFFFFF00u, 2, {kMbit100, 900000000, 0}, 0}, {0xFFFFFF00u + 500, 2, {kMbit100, 903125000, 0}, 50}}},
        {"another adapter in the slot primes it again",
         {{1000, 2, {kMbit100, 0, 0}, 0},
          {1500, 2, {kMbit100, 3125000, 0}, 50},
          {2000, 3, {kMbit100, 800000000, 0}, 0},
          {2500, 3, {kMbit100, 803125000, 0}, 50}}},
        {"a failed query keeps the figure and the next compares over the whole time",
         {{1000, 2, {kMbit100, 0, 0}, 0},
          {1500, 2, {kMbit100, 3125000, 0}, 50},
          {2000, 2, {kMbit100, 0, 0, true}, 50},
          {2500, 2, {kMbit100, 9375000, 0}, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystem system;
        SystemStatusOpr sampler;
        int cycle = 0;
        for (const Cycle& step : c.cycles) {
            SCOPED_TRACE(++cycle);
            system.tick = step.tick;
            // A list of one adapter puts it in slot 0, the slot the figures are compared with.
            system.SetAdapters({{step.id, step.flow}});
            sampler.WatchNetUsage();
            EXPECT_EQ(sampler.netUsage[0].load(), step.figure);
        }
    }
}

TEST(SystemStatusSampler, EightSlotsTakeTheFirstEightAdaptersAndTheHighestFigureCounts)
{
    FakeSystem system;
    SystemStatusOpr sampler;
    // Adapter n moves n times 312,500 octets in 500 ms at 100 Mbit/s: 5n %;
    // the ninth and tenth would be the busiest.
    std::vector<std::pair<uint32_t, Flow>> adapters;
    for (uint32_t n = 1; n <= 10; ++n)
        adapters.push_back({n, {kMbit100, 0, 0}});
    system.SetAdapters(adapters);
    // The first sample primes the slots; the figures come from the second, 500 ms later.
    sampler.WatchNetUsage();
    for (uint32_t n = 1; n <= 10; ++n)
        adapters[n - 1].second.received = n * 312500;
    system.tick = system.tick + 500;
    system.SetAdapters(adapters);
    sampler.WatchNetUsage();
    for (int slot = 0; slot < SystemStatusOpr::kAdapterSlots; ++slot)
        EXPECT_EQ(sampler.netUsage[slot].load(), 5 * (slot + 1)) << slot;
    // The eighth adapter's 40 is the highest. Had the last two been taken in, they would show as
    // 45 and 50.
    EXPECT_EQ(sampler.GetNetUsage(), 40);
    // Adapters that went away leave their slots at 0.
    adapters.resize(2);
    system.tick = system.tick + 500;
    system.SetAdapters(adapters);
    sampler.WatchNetUsage();
    // These slots held 15 and 40 after the sample before, so they have been cleared.
    EXPECT_EQ(sampler.netUsage[2].load(), 0);
    EXPECT_EQ(sampler.netUsage[7].load(), 0);

    const struct {
        std::vector<int> slots;
        int highest;
    } figures[] = {
        {{0, -5, 12, 7, 0, 0, 0, 0}, 12},
        {{0, -5, 0, 0, 0, 0, 0, -1}, 0},
        {{0, 0, 0, 0, 0, 0, 0, 99}, 99},
    };
    // The search for the highest figure starts from 0: negative figures do not count, and a row
    // with nothing above 0 gives 0.
    for (const auto& f : figures) {
        for (int slot = 0; slot < SystemStatusOpr::kAdapterSlots; ++slot)
            sampler.netUsage[slot] = f.slots[size_t(slot)];
        EXPECT_EQ(sampler.GetNetUsage(), f.highest);
    }
}

TEST(SystemStatusSampler, TheThreadSamplesUntilItIsStoppedAndCanStartAgain)
{
    FakeSystem system;
    system.SetCpus({Cpu(0, 0)});
    SystemStatusOpr sampler;
    // EndWatch answers 0 when no thread was running and nonzero when it stopped one.
    EXPECT_EQ(sampler.EndWatch(), 0);
    system.SetCpus({Cpu(250, 1000)});
    ASSERT_TRUE(sampler.BeginWatch());
    EXPECT_FALSE(sampler.BeginWatch());
    ASSERT_TRUE(WaitFor([&] { return system.cpuQueries.load() >= 1; }));
    EXPECT_NE(sampler.EndWatch(), 0);
    // 750 busy of 1000 gives 75 for the first sample; a second one over unchanged counters would
    // give 0, so the thread is stopped as soon as one query was seen. That query is counted before
    // its records are handed over, so EndWatch also has to let the sample under way finish.
    EXPECT_EQ(sampler.cpuUsage.load(), 75);
    EXPECT_EQ(sampler.EndWatch(), 0);
    // The figures stay; it can be started again.
    ASSERT_TRUE(sampler.BeginWatch());
    EXPECT_NE(sampler.EndWatch(), 0);
}

TEST(SystemStatusSampler, OnThisComputersCountersEveryFigureStaysInRange)
{
    ASSERT_GT(ZORP_GetCPUNumber(), 0);
    SystemStatusOpr sampler;
    std::vector<ZORP_CPU_PERFORMANCE> first(static_cast<size_t>(ZORP_GetCPUNumber()));
    const uint32_t length = uint32_t(first.size() * sizeof(ZORP_CPU_PERFORMANCE));
    ASSERT_EQ(ZORP_GetCPUPerformance(first.data(), length), 0);
    sampler.WatchCpuUsage();
    sampler.WatchNetUsage();
    // Until the system's clock ticks have moved on.
    ASSERT_TRUE(WaitFor([&] {
        // Compares the whole time of the first processor, counters 1 to 4, with the value before.
        // Without a change the second sample would cover no time at all.
        std::vector<ZORP_CPU_PERFORMANCE> now(first.size());
        return ZORP_GetCPUPerformance(now.data(), length) == 0
            && now[0].counter[1] + now[0].counter[2] + now[0].counter[3] + now[0].counter[4]
            != first[0].counter[1] + first[0].counter[2] + first[0].counter[3] + first[0].counter[4];
    }));
    sampler.WatchCpuUsage();
    sampler.WatchNetUsage();
    EXPECT_GE(sampler.cpuUsage.load(), 0);
    EXPECT_LE(sampler.cpuUsage.load(), 100);
    // No upper limit here: both directions add up, so a busy link can pass 100.
    for (const auto& slot : sampler.netUsage)
        EXPECT_GE(slot.load(), 0);
}

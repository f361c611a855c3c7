// A burst of alarm messages from 64 armed devices through the device SDK's
// callback, the factory and the centre to the alarm list's model on the main
// thread, shown through a sorting proxy in the panel's own list view, set up
// as the panel sets it up, whose event loop also runs a 1 ms timer; beside
// the same messages on a plain mutex queue that the main thread drains on
// the same timer.

#include "BenchSupport.h"

#include "AlarmEvent/CAlarmModel.h"
#include "Public/Table/CTableView.h"
#include "Style/CZelvioStyle.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CTimeLimits.h"

#include "SimWorld.h"

#include <QApplication>
#include <QHeaderView>
#include <QObject>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

constexpr int kDevices = 64;
constexpr int kMessages = 10000;

std::string World()
{
    return RecorderWorld(kDevices, 4, "d", "ZV-A-", "127.0.1.", 10);
}

// What the main thread sees: the longest gap between two ticks of its 1 ms
// timer, and how much of it the thread ran (the rest it waited for a core).
struct MainThreadSide {
    QObject receiver;
    Clock::time_point lastTick;
    double lastCpu = 0;
    double worstStall = 0;
    double worstStallCpu = 0;

    void Start()
    {
        lastTick = Clock::now();
        lastCpu = ThreadCpuSeconds();
    }
    void Tick()
    {
        const Clock::time_point now = Clock::now();
        const double cpu = ThreadCpuSeconds();
        if (Seconds(lastTick, now) > worstStall) {
            worstStall = Seconds(lastTick, now);
            worstStallCpu = cpu - lastCpu;
        }
        lastTick = now;
        lastCpu = cpu;
    }
    // Runs the loop until done() or a minute has passed, waiting for each
    // event as the client's loop does (the 1 ms timer wakes it at least
    // once a millisecond). The overload with a time limit never waits: its
    // loop spun a core, counted as the main thread's work.
    template <typename Done> static void RunUntil(Done done)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
        while (!done() && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// The alarm list as the panel shows it: its model behind a proxy sorted by
// number, newest first, in the panel's list view on screen, its columns
// widening to the rows' texts. The first row and the row of the last alarm
// are timed as they go in.
struct AlarmList {
    CAlarmModel model;
    QSortFilterProxyModel proxy;
    CTableView view;
    Clock::time_point firstRow;
    Clock::time_point lastRow;
    bool any = false;
    int expected;
    // Every row put into the model, also those pushed out again later.
    int listed = 0;

    explicit AlarmList(int count) : expected(count)
    {
        proxy.setSourceModel(&model);
        proxy.setSortRole(CAlarmModel::SortKeyRole);
        proxy.setFilterKeyColumn(CAlarmModel::ColContent);
        proxy.setFilterRole(CAlarmModel::FilterKeyRole);
        proxy.setFilterRegularExpression(QStringLiteral("Filter000|Filter003"));
        view.setSortingEnabled(true);
        view.setAutoScroll(false);
        view.setSelectionMode(QAbstractItemView::ContiguousSelection);
        view.header()->setStretchLastSection(true);
        view.SetColumnsFollowRows(true);
        view.setUniformRowHeights(true);
        view.setModel(&proxy);
        view.SetColumnWidths({30, 140, 60, 200, 200, 60, 60, 100},
                             {QStringLiteral("0000"), QStringLiteral("0000-00-00 00:00:00")});
        view.sortByColumn(CAlarmModel::ColId, Qt::DescendingOrder);
        view.resize(1000, 215);
        view.show();
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [this](const QModelIndex&, int first, int last) {
            listed += last - first + 1;
            const Clock::time_point now = Clock::now();
            if (!any)
                firstRow = now;
            any = true;
            if (Newest() == expected)
                lastRow = now;
        });
    }
    int Newest() const { return model.rowCount() ? model.index(0, CAlarmModel::ColId).data().toInt() : 0; }
    bool Done() const { return Newest() == expected; }
};

// The client side, set up once: devices logged in and armed, the factory
// and the centre running.
struct ClientSide {
    AppDir dir;
    ZelvioTest::SimWorld world { World(), false };
    std::vector<CHandle<CDevice>> devices;

    ClientSide()
    {
        CTimeLimits::Set(CTimeLimits::ALARM_FACTORY_PASS, 1);
        for (int i = 0; i < kDevices; ++i) {
            CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP(
                "Device " + std::to_string(i), "127.0.1." + std::to_string(10 + i), 8000, "admin", "Secret-1", "");
            if (device.Empty() || !device->Login())
                throw std::runtime_error("a bench device did not log in");
            devices.push_back(device);
        }
        CAlarmMgr::Instance()->InitAlarmMgr();
        for (const CHandle<CDevice>& device : devices)
            CAlarmMgr::Instance()->OnGuard(device);
    }
    ~ClientSide()
    {
        CAlarmMgr::Instance()->UninitAlarmMgr();
        CSingleton<CAlarmCenter>::Instance()->ClearAlarms();
        CSingleton<CDeviceMgr>::Instance()->UninitDeviceMgr();
        CTimeLimits::Restore();
    }
};

// Made by the first benchmark that needs it, ended before the application:
// its folder goes with it.
std::unique_ptr<ClientSide>& ClientHolder()
{
    static std::unique_ptr<ClientSide> side;
    return side;
}

ClientSide& Client()
{
    std::unique_ptr<ClientSide>& side = ClientHolder();
    if (!side)
        side = std::make_unique<ClientSide>();
    return *side;
}

// Sensor alarms of inputs without cameras: distinct by device and input.
CorlinkSim_Alarm SensorAlarm(uint32_t input)
{
    CorlinkSim_Alarm alarm;
    alarm.type = 0;
    alarm.input = input;
    return alarm;
}

// Sends `distinct` different messages per round, `rounds` times, spread over
// the devices; the first round ends when the last distinct one is queued.
void Send(int distinct, int rounds, Clock::time_point& firstRoundSent)
{
    const int perDevice = distinct / kDevices;
    const int rest = distinct % kDevices;
    for (int round = 0; round < rounds; ++round) {
        for (int d = 0; d < kDevices; ++d) {
            const int count = perDevice + (d < rest ? 1 : 0);
            for (int i = 0; i < count; ++i)
                CorlinkSim_AlarmBurst("d" + std::to_string(d), SensorAlarm(uint32_t(i)), 1);
        }
        if (round == 0)
            firstRoundSent = Clock::now();
    }
}

// One burst through the client: the messages through the SDK callback,
// factory and centre to the main thread, until the row of the last distinct
// alarm is in.
struct Burst {
    double seconds = 0;       // message to the last row
    double firstRow = 0;      // message to the first row
    double distinctSent = 0;  // message to the last distinct message queued
    double stall = 0;
    double stallCpu = 0;
    double cpu = 0;           // the whole process
    double senderCpu = 0;
    double guiCpu = 0;
    int listed = 0;
    bool done = false;
};

Burst ClientBurst(int distinct)
{
    const int rounds = kMessages / distinct;
    const int raised = distinct;  // repeats are folded
    Burst burst;
    MainThreadSide side;
    {
        AlarmList list(raised);
        QCoreApplication::processEvents();
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, &side.receiver, [&side] { side.Tick(); });
        side.Start();
        timer.start();
        const double cpuStart = ProcessCpuSeconds();
        const double guiStart = ThreadCpuSeconds();
        // The devices send from their own threads, as a real burst comes:
        // the main thread only waits for the rows.
        const Clock::time_point sent = Clock::now();
        Clock::time_point distinctSent = sent;
        double sending = 0;
        std::thread devices([&] {
            const double from = ThreadCpuSeconds();
            Send(distinct, rounds, distinctSent);
            sending = ThreadCpuSeconds() - from;
        });
        MainThreadSide::RunUntil([&] { return list.Done(); });
        devices.join();
        // The repeats of the last round are folded by now or soon after.
        CorlinkSim_FlushAlarms();
        burst.cpu = ProcessCpuSeconds() - cpuStart;
        burst.guiCpu = ThreadCpuSeconds() - guiStart;
        timer.stop();
        burst.done = list.Done();
        burst.seconds = Seconds(sent, list.lastRow);
        burst.firstRow = Seconds(sent, list.firstRow);
        burst.distinctSent = Seconds(sent, distinctSent);
        burst.stall = side.worstStall;
        burst.stallCpu = side.worstStallCpu;
        burst.senderCpu = sending;
        burst.listed = list.listed;
    }
    CAlarmMgr::Instance()->ClearAlarms();
    return burst;
}

// Client: one burst as above. Plain: the same alarm-info blocks through a
// mutex queue that the 1 ms timer drains. ratio = client / plain time.
// distinct_sent_ms is the simulated devices' own share of the latency: until
// the last distinct message is queued on its device, no client can list it.
// sender_cpu_us_per_message is the share of cpu_us_per_message spent on the
// thread that plays the devices' sending (finding each simulated device and
// queueing the message on its delivery thread), which is none of the
// client's work; it is counted inside cpu_us_per_message as before.
// gui_cpu_us_per_message is the main thread's share: the list's model, its
// proxy and view, none of the devices' sending or delivery.
// rows_listed is how many rows went into the list's model in a burst, the
// rows pushed out again by later ones included (only the last 1000 stay).
void BM_AlarmBurst(benchmark::State& state)
{
    const int distinct = int(state.range(0));
    const int rounds = kMessages / distinct;
    Client();
    double clientSeconds = 0, plainSeconds = 0, worstLatency = 0, worstFirst = 0, worstStall = 0, cpu = 0;
    double worstStallCpu = 0;
    double worstSent = 0, senderCpu = 0, guiCpu = 0;
    int iterations = 0;
    long rowsListed = 0;
    for (auto _ : state) {
        const Burst burst = ClientBurst(distinct);
        if (!burst.done)
            state.SkipWithError("not every alarm reached the list");
        clientSeconds += burst.seconds;
        worstLatency = std::max(worstLatency, burst.seconds);
        worstFirst = std::max(worstFirst, burst.firstRow);
        worstSent = std::max(worstSent, burst.distinctSent);
        cpu += burst.cpu;
        senderCpu += burst.senderCpu;
        guiCpu += burst.guiCpu;
        rowsListed += burst.listed;
        if (burst.stall > worstStall) {
            worstStall = burst.stall;
            worstStallCpu = burst.stallCpu;
        }

        // Plain: a producer thread queues the blocks, the timer drains them.
        QObject receiver;
        std::mutex mutex;
        std::deque<CORLINK_ALARMINFO_V30> queue;
        int drained = 0;
        Clock::time_point lastDrained;
        QTimer drain;
        drain.setInterval(1);
        QObject::connect(&drain, &QTimer::timeout, &receiver, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            drained += int(queue.size());
            queue.clear();
            lastDrained = Clock::now();
        });
        drain.start();
        const Clock::time_point plainSent = Clock::now();
        std::thread producer([&] {
            for (int round = 0; round < rounds; ++round)
                for (int i = 0; i < distinct; ++i) {
                    CORLINK_ALARMINFO_V30 info {};
                    info.alarmInput = uint32_t(i % 160);
                    std::lock_guard<std::mutex> lock(mutex);
                    queue.push_back(info);
                }
        });
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        while (drained < kMessages && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        producer.join();
        drain.stop();
        plainSeconds += Seconds(plainSent, lastDrained);
        ++iterations;
    }
    state.counters["worst_latency_ms"] = worstLatency * 1000;
    state.counters["first_row_ms"] = worstFirst * 1000;
    state.counters["worst_stall_ms"] = worstStall * 1000;
    state.counters["worst_stall_cpu_ms"] = worstStallCpu * 1000;
    state.counters["distinct_sent_ms"] = worstSent * 1000;
    state.counters["cpu_us_per_message"] = iterations ? cpu / iterations / kMessages * 1e6 : 0;
    state.counters["sender_cpu_us_per_message"] = iterations ? senderCpu / iterations / kMessages * 1e6 : 0;
    state.counters["gui_cpu_us_per_message"] = iterations ? guiCpu / iterations / kMessages * 1e6 : 0;
    state.counters["rows_listed"] = iterations ? double(rowsListed) / iterations : 0;
    state.counters["ratio"] = plainSeconds > 0 ? clientSeconds / plainSeconds : 0;
}
BENCHMARK(BM_AlarmBurst)->Arg(kMessages)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The CPU a message costs with 10,000 distinct alarms against 1,000, both
// burst sizes taking turns in one run, each pair in the other order from the
// last, so that a machine that slows down or speeds up meanwhile weighs on
// both alike. ratio = the median of the pairs' ratios (1: flat);
// cpu_us_per_message_N the median per message of each size, and
// gui_cpu_us_per_message_N the main thread's share of it.
void BM_AlarmFlat(benchmark::State& state)
{
    Client();
    std::vector<double> many, few, manyGui, fewGui, ratios;
    for (auto _ : state) {
        const bool manyFirst = ratios.size() % 2 == 0;
        const Burst first = ClientBurst(manyFirst ? kMessages : 1000);
        const Burst second = ClientBurst(manyFirst ? 1000 : kMessages);
        if (!first.done || !second.done)
            state.SkipWithError("not every alarm reached the list");
        const Burst& large = manyFirst ? first : second;
        const Burst& small = manyFirst ? second : first;
        many.push_back(large.cpu / kMessages * 1e6);
        few.push_back(small.cpu / kMessages * 1e6);
        manyGui.push_back(large.guiCpu / kMessages * 1e6);
        fewGui.push_back(small.guiCpu / kMessages * 1e6);
        ratios.push_back(small.cpu > 0 ? large.cpu / small.cpu : 0);
    }
    state.counters["cpu_us_per_message_10000"] = Median(many);
    state.counters["cpu_us_per_message_1000"] = Median(few);
    state.counters["gui_cpu_us_per_message_10000"] = Median(manyGui);
    state.counters["gui_cpu_us_per_message_1000"] = Median(fewGui);
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_AlarmFlat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

// The centre alone with the same records, no listener: its walk over the
// active alarms, which grows with every distinct alarm.
void BM_ActiveListWalk(benchmark::State& state)
{
    const int distinct = int(state.range(0));
    const int rounds = kMessages / distinct;
    std::vector<AlarmInfoList> messages;
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < distinct; ++i)
            messages.push_back({ AlarmInfoPtr(CHDDFullAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, unsigned(i % kDevices),
                                                                            "Device " + std::to_string(i % kDevices)
                                                                                + " A" + std::to_string(i)),
                                              &CAlarmInfo::Destruct) });
    CAlarmCenter* center = CSingleton<CAlarmCenter>::Instance();
    for (auto _ : state) {
        for (const AlarmInfoList& message : messages)
            center->ProcessAlarm(message);
        state.PauseTiming();
        center->ClearAlarms();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ActiveListWalk)->Arg(kMessages)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The list is drawn in the client's look, as the panel draws it.
    CZelvioStyle::Install(app);
    const int result = RunBenchmarks(argc, argv);
    ClientHolder().reset();
    return result;
}

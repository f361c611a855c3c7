// Building the shared group tree of 50 groups holding 16,000 cameras from the
// loaded business layer, beside a plain QStandardItemModel of the same names.

#include "BenchSupport.h"
#include "ModelSupport.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/Table/CGroupModel.h"

#include <QApplication>
#include <QStandardItemModel>

#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

constexpr int kDevices = 1000;
constexpr int kChannelsPerDevice = 16;
constexpr int kGroups = 50;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_group_model";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Every channel of every device shown once, spread evenly over the groups.
void Generate(const std::string& path)
{
    RawDB db(path);
    db.Exec("BEGIN;");
    sqlite3_stmt* device = db.Prepare("INSERT INTO TInfo_Device (LSH, Name, Address, UserName, UserPwd, Port, "
                                      "LoginType, RealChanNum, StarChanNo, DVRType) "
                                      "VALUES (?, ?, ?, 'admin', '', 8000, 0, ?, 1, 1);");
    sqlite3_stmt* channel = db.Prepare("INSERT INTO TInfo_Channel (LSH, Name, DeviceLSH, ChannelType, ChannelNo, "
                                       "NVRLSH) VALUES (?, ?, ?, 0, ?, -1);");
    sqlite3_stmt* stream = db.Prepare("INSERT INTO TInfo_Stream (Name, GroupLSH, ChannelLSH, StreamType, SMSLSH, "
                                      "Sequence) VALUES (?, ?, ?, 1, -1, ?);");
    const int perGroup = kDevices * kChannelsPerDevice / kGroups;
    int channelLSH = 0;
    for (int d = 1; d <= kDevices; ++d) {
        const std::string name = "Device " + std::to_string(d);
        const std::string address = "10.0." + std::to_string(d / 256) + "." + std::to_string(d % 256);
        sqlite3_bind_int(device, 1, d);
        sqlite3_bind_text(device, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(device, 3, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(device, 4, kChannelsPerDevice);
        db.Step(device);
        for (int c = 1; c <= kChannelsPerDevice; ++c) {
            ++channelLSH;
            const std::string camera = name + " camera " + std::to_string(c);
            sqlite3_bind_int(channel, 1, channelLSH);
            sqlite3_bind_text(channel, 2, camera.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(channel, 3, d);
            sqlite3_bind_int(channel, 4, c);
            db.Step(channel);
            const int index = channelLSH - 1;
            sqlite3_bind_text(stream, 1, camera.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stream, 2, index / perGroup + 1);
            sqlite3_bind_int(stream, 3, channelLSH);
            sqlite3_bind_int(stream, 4, index % perGroup);
            db.Step(stream);
        }
    }
    sqlite3_finalize(device);
    sqlite3_finalize(channel);
    sqlite3_finalize(stream);
    sqlite3_stmt* group = db.Prepare("INSERT INTO TInfo_Group (LSH, Name, Sequence) VALUES (?, ?, ?);");
    for (int g = 1; g <= kGroups; ++g) {
        const std::string name = "Site " + std::to_string(g);
        sqlite3_bind_int(group, 1, g);
        sqlite3_bind_text(group, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(group, 3, g - 1);
        db.Step(group);
    }
    sqlite3_finalize(group);
    db.Exec("COMMIT;");
}

struct Names {
    QString group;
    std::vector<QString> cameras;
};

// The plain path: the same texts, display and tool tip, in a plain model.
void BuildPlain(QStandardItemModel& model, const std::vector<Names>& names)
{
    model.setColumnCount(1);
    for (const Names& group : names) {
        auto* item = new QStandardItem(group.group);
        item->setToolTip(group.group);
        for (const QString& camera : group.cameras) {
            auto* child = new QStandardItem(camera);
            child->setToolTip(camera);
            item->appendRow(child);
        }
        model.appendRow(item);
    }
}

// Model: the client's group model built over the loaded groups (every row
// observing its camera). Plain: a QStandardItemModel of the same names.
// ratio = model / plain over the same iterations; destruction not timed.
void BM_GroupModel(benchmark::State& state)
{
    App();
    AppDir dir;
    Generate(dir.DBPath());
    CSingleton<CDeviceMgr>::Instance()->InitDeviceMgr();
    CGroupMgr* groups = CSingleton<CGroupMgr>::Instance();
    groups->InitGroupMgr();

    std::vector<Names> names;
    std::vector<CHandle<CGroup>> all;
    groups->GetAllGroups(all);
    size_t cameras = 0;
    for (const CHandle<CGroup>& group : all) {
        Names entry;
        entry.group = QString::fromUtf8(group->GetGroupData().Name);
        std::vector<CHandle<CStream>> streams;
        group->GetAllStreams(streams);
        for (const CHandle<CStream>& stream : streams)
            entry.cameras.push_back(QString::fromUtf8(stream->GetStreamData().Name));
        cameras += streams.size();
        names.push_back(std::move(entry));
    }
    if (all.size() != size_t(kGroups) || cameras != size_t(kDevices * kChannelsPerDevice)) {
        state.SkipWithError("the business layer did not load every group and camera");
        return;
    }

    double model = 0, plain = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        auto* tree = new CGroupModel;
        Clock::time_point built = Clock::now();
        state.SetIterationTime(Seconds(start, built));
        model += Seconds(start, built);
        const int rows = tree->rowCount(tree->index(0, 0));
        delete tree;

        Clock::time_point plainStart = Clock::now();
        auto* standard = new QStandardItemModel;
        BuildPlain(*standard, names);
        plain += Seconds(plainStart, Clock::now());
        const bool same = standard->rowCount(standard->index(0, 0)) == rows;
        delete standard;
        if (!same) {
            state.SkipWithError("the two trees differ");
            break;
        }
    }
    const double iterations = double(state.iterations());
    state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / iterations);
    state.counters["ratio"] = benchmark::Counter(plain > 0 ? model / plain : 0);
    state.counters["cameras"] = benchmark::Counter(double(cameras));
    ZelvioTest::ClearModel();
}

}  // namespace

BENCHMARK(BM_GroupModel)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

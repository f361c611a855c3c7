// Building the shared group tree of 50 groups holding 16,000 cameras from the
// loaded business layer, beside a plain QStandardItemModel of the same names.

#include "BenchSupport.h"
#include "GroupTreeDatabase.h"
#include "ModelSupport.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/Table/CGroupModel.h"

#include <QStandardItemModel>

#include <string>
#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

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
    ZelvioBench::WidgetApp("bench_group_tree");
    AppDir dir;
    GenerateGroupTree(dir.DBPath());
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

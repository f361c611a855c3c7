// Building the shared group tree of 50 groups holding 16,000 cameras from the
// loaded business layer, beside a plain QStandardItemModel of the same names;
// and cameras' notices reaching that tree, beside a plain lookup of their rows.

#include "BenchSupport.h"
#include "GroupTreeDatabase.h"
#include "ModelSupport.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/Table/CGroupModel.h"

#include <QHash>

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

// A subclass only to hand notices to the tree's slot as its signal does.
class NoticedModel : public CGroupModel {
public:
    void Notice(const qZelvio::CStreamEvent& event) { OnStreamEvent(event); }
};

// Tree: 4,096 cameras' notices (the last ones of the tree, spread over the
// last groups) handed to the tree's slot, each finding the camera's row.
// Plain: the same rows found in a hash by the cameras' links. ratio = tree /
// plain; us_per_notice the tree's cost of one; gui_cores_at_4096_per_s the
// GUI thread's share of a core if every camera changed once a second.
void BM_StreamNotices(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_group_tree");
    AppDir dir;
    GenerateGroupTree(dir.DBPath());
    CSingleton<CDeviceMgr>::Instance()->InitDeviceMgr();
    CSingleton<CGroupMgr>::Instance()->InitGroupMgr();
    constexpr int kNotices = 4096;
    {
        NoticedModel tree;
        std::vector<qZelvio::CStreamEvent> notices;
        QHash<const void*, QModelIndex> rows;
        for (int g = tree.GroupCount() - 1; g >= 0 && int(notices.size()) < kNotices; --g) {
            for (const CHandle<CStream>& stream : tree.GetStreams(g)) {
                notices.emplace_back(stream);
                rows.insert(stream.GetLinkObservable(), tree.GetStreamIndex(stream));
            }
        }
        notices.resize(size_t(kNotices));
        double model = 0, plain = 0;
        size_t found = 0;
        for (auto _ : state) {
            Clock::time_point start = Clock::now();
            for (const qZelvio::CStreamEvent& notice : notices)
                tree.Notice(notice);
            Clock::time_point done = Clock::now();
            state.SetIterationTime(Seconds(start, done));
            model += Seconds(start, done);

            Clock::time_point plainStart = Clock::now();
            found = 0;
            for (const qZelvio::CStreamEvent& notice : notices)
                found += rows.value(notice.GetStream().GetLinkObservable()).isValid() ? 1 : 0;
            plain += Seconds(plainStart, Clock::now());
            benchmark::DoNotOptimize(found);
        }
        const double iterations = double(state.iterations());
        const double perNotice = model / iterations / kNotices;
        state.counters["plain_us"] = benchmark::Counter(plain * 1e6 / iterations);
        state.counters["ratio"] = benchmark::Counter(plain > 0 ? model / plain : 0);
        state.counters["us_per_notice"] = benchmark::Counter(perNotice * 1e6);
        state.counters["gui_cores_at_4096_per_s"] = benchmark::Counter(perNotice * 4096);
        state.counters["found"] = benchmark::Counter(double(found));
    }
    ZelvioTest::ClearModel();
}

}  // namespace

BENCHMARK(BM_GroupModel)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamNotices)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

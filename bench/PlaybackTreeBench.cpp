// A Shift+release over 100 selected cameras in the playback page's tree of
// 16,000 cameras (the first 16 stay checked, every further check is undone
// by the limit's walk over the tree), beside setting the same 100 check
// states on a plain QStandardItemModel of as many rows.

#include "BenchSupport.h"
#include "GroupTreeDatabase.h"
#include "ModelSupport.h"

#include "Playback/CPlaybackGroupModel.h"
#include "Playback/CPlaybackGroupView.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStandardItemModel>

#include <vector>

using namespace Zelvio;
using namespace ZelvioBench;

namespace {

constexpr int kSelected = 100;

void ShiftRelease(CPlaybackGroupView& view)
{
    const QPointF at(5, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(view.viewport(), &release);
}

// Tree: the view's release over the selection, checks limited by the model.
// Plain: setData of the check state on the same rows of a plain tree.
// ratio = tree / plain; unchecking between rounds not timed.
void BM_PlaybackTreeShiftClick(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_playback_tree");
    AppDir dir;
    GenerateGroupTree(dir.DBPath());
    CSingleton<CDeviceMgr>::Instance()->InitDeviceMgr();
    CSingleton<CGroupMgr>::Instance()->InitGroupMgr();
    {
        CPlaybackGroupModel model;
        CPlaybackGroupView view;
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        const QModelIndex group = model.index(0, 0);
        int cameras = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            cameras += model.rowCount(model.index(row, 0));
        if (cameras != kDevices * kChannelsPerDevice || model.rowCount(group) < kSelected) {
            state.SkipWithError("the tree does not hold every camera");
            return;
        }
        std::vector<QModelIndex> selected;
        for (int row = 0; row < kSelected; ++row) {
            selected.push_back(model.index(row, 0, group));
            view.selectionModel()->select(selected.back(), QItemSelectionModel::Select);
        }

        QStandardItemModel plain;
        std::vector<QStandardItem*> plainRows;
        for (int g = 0; g < kGroups; ++g) {
            auto* item = new QStandardItem(QStringLiteral("Site"));
            for (int c = 0; c < cameras / kGroups; ++c) {
                auto* child = new QStandardItem(QStringLiteral("camera"));
                child->setData(Qt::Unchecked, Qt::CheckStateRole);
                item->appendRow(child);
                if (g == 0 && c < kSelected)
                    plainRows.push_back(child);
            }
            plain.appendRow(item);
        }

        double tree = 0;
        double direct = 0;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            ShiftRelease(view);
            const Clock::time_point done = Clock::now();
            state.SetIterationTime(Seconds(start, done));
            tree += Seconds(start, done);
            const size_t checked = model.CheckedCameras().size();
            for (const QModelIndex& row : selected)
                model.setData(row, Qt::Unchecked, Qt::CheckStateRole);

            const Clock::time_point plainStart = Clock::now();
            for (QStandardItem* row : plainRows)
                row->setData(Qt::Checked, Qt::CheckStateRole);
            direct += Seconds(plainStart, Clock::now());
            for (QStandardItem* row : plainRows)
                row->setData(Qt::Unchecked, Qt::CheckStateRole);
            if (checked != size_t(CPlaybackGroupModel::kMaxChecked)) {
                state.SkipWithError("the release did not check sixteen cameras");
                break;
            }
        }
        const double iterations = double(state.iterations());
        state.counters["plain_ms"] = benchmark::Counter(direct * 1000 / iterations);
        state.counters["ratio"] = benchmark::Counter(direct > 0 ? tree / direct : 0);
        state.counters["cameras"] = benchmark::Counter(double(cameras));
    }
    ZelvioTest::ClearModel();
}

}  // namespace

BENCHMARK(BM_PlaybackTreeShiftClick)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

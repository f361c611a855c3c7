// The client's table kit holding a device list of N rows, beside a plain
// QStandardItemModel of the same data shown in a QTableView: filling it,
// scrolling through it and sorting it, all painted offscreen.

#include "WidgetBenchApp.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "Public/Table/CTreeViewModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColumns = 6;
constexpr int kAddressColumn = 1;
constexpr int kButtonColumn = 5;
constexpr int kPageJumps = 200;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

QStringList Labels()
{
    return {QStringLiteral("Device"), QStringLiteral("Address"), QStringLiteral("Port"), QStringLiteral("Serial"),
            QStringLiteral("Status"), QStringLiteral("Config")};
}

// One device row's texts; addresses are spread so that sorting has work.
QStringList RowTexts(int row)
{
    const int spread = int((unsigned(row) * 2654435761u) % 16777216u);
    return {QStringLiteral("Device %1").arg(row + 1),
            QStringLiteral("10.%1.%2.%3").arg(spread >> 16).arg((spread >> 8) & 255).arg(spread & 255),
            QStringLiteral("8000"),
            QStringLiteral("ZV-DS7608-%1").arg(row, 6, 10, QLatin1Char('0')),
            row % 7 == 0 ? QStringLiteral("Offline") : QStringLiteral("Online"),
            QStringLiteral("Config")};
}

// Rows as a search thread builds them, detached, to go in in one batch.
QList<CTreeViewItem*> KitRows(int rows)
{
    QList<CTreeViewItem*> items;
    items.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        auto* item = new CTreeViewItem;
        const QStringList texts = RowTexts(r);
        for (int c = 0; c < kColumns; ++c)
            item->SetData(c, Qt::DisplayRole, texts.at(c));
        item->SetData(0, Qt::CheckStateRole, r % 3 == 0 ? 2 : 0);
        item->SetData(kButtonColumn, 134, true);
        items << item;
    }
    return items;
}

void FillPlain(QStandardItemModel& model, int rows)
{
    model.setHorizontalHeaderLabels(Labels());
    model.setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const QStringList texts = RowTexts(r);
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QStandardItem(texts.at(c));
            if (c == 0)
                item->setCheckState(r % 3 == 0 ? Qt::Checked : Qt::Unchecked);
            model.setItem(r, c, item);
        }
    }
}

template <class View>
void Paint(View& view)
{
    view.viewport()->repaint();
}

template <class View>
void Prepare(View& view)
{
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();
}

// Jumps to spread places of the list, one painted page each.
template <class View>
void ScrollThrough(View& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    for (int jump = 0; jump < kPageJumps; ++jump) {
        bar->setValue(int(qint64(bar->maximum()) * jump / (kPageJumps - 1)));
        Paint(view);
    }
}

struct KitTable {
    explicit KitTable(int rows)
    {
        view.SetHeaderLabels(Labels());
        view.SetHeaderCheckState(0, false);
        view.AddTopLevelItems(KitRows(rows));
        Prepare(view);
    }
    CTableView view;
};

struct PlainTable {
    explicit PlainTable(int rows)
    {
        FillPlain(model, rows);
        view.setModel(&model);
        Prepare(view);
    }
    QStandardItemModel model;
    QTableView view;
};

// Client and plain step run in turn each iteration; the benchmark's time is
// the client's.
struct Pair {
    double client = 0;
    double plain = 0;

    template <class Client, class Plain>
    void Run(benchmark::State& state, Client clientStep, Plain plainStep)
    {
        const auto from = Clock::now();
        clientStep();
        const auto mid = Clock::now();
        plainStep();
        const auto to = Clock::now();
        this->client += Seconds(from, mid);
        plain += Seconds(mid, to);
        state.SetIterationTime(Seconds(from, mid));
    }
    void Report(benchmark::State& state) const
    {
        const double iterations = double(state.iterations());
        state.counters["plain_ms"] = benchmark::Counter(plain * 1000 / iterations);
        state.counters["ratio"] = benchmark::Counter(plain > 0 ? client / plain : 0);
    }
};

void BM_TableFill(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_table");
    const int rows = int(state.range(0));
    Pair pair;
    for (auto _ : state) {
        pair.Run(
            state,
            [&] {
                CTableView view;
                view.SetHeaderLabels(Labels());
                view.SetHeaderCheckState(0, false);
                Prepare(view);
                view.AddTopLevelItems(KitRows(rows));
                Paint(view);
                benchmark::DoNotOptimize(view.GetRowCount());
            },
            [&] {
                QStandardItemModel model;
                FillPlain(model, rows);
                QTableView view;
                view.setModel(&model);
                Prepare(view);
                Paint(view);
                benchmark::DoNotOptimize(model.rowCount());
            });
    }
    pair.Report(state);
}

void BM_TableScroll(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_table");
    const int rows = int(state.range(0));
    KitTable kit(rows);
    PlainTable plainTable(rows);
    Pair pair;
    for (auto _ : state)
        pair.Run(state, [&] { ScrollThrough(kit.view); }, [&] { ScrollThrough(plainTable.view); });
    pair.Report(state);
    // No page widget per row: the cells are painted.
    state.counters["cell_widgets"] = double(kit.view.viewport()->findChildren<QWidget*>().size());
}

// The kit's row store keeps rows in the order they came: a page sorts through
// a proxy model over it, which the table shows in place of its own store.
void BM_TableSort(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_table");
    const int rows = int(state.range(0));
    CTreeViewModel source(nullptr);
    source.insertColumns(0, kColumns);
    source.insertRows(0, KitRows(rows));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    CTableView kitView;
    kitView.setModel(&proxy);
    Prepare(kitView);
    PlainTable plainTable(rows);
    Pair pair;
    bool ascending = true;
    for (auto _ : state) {
        const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
        pair.Run(
            state,
            [&] {
                proxy.sort(kAddressColumn, order);
                Paint(kitView);
            },
            [&] {
                plainTable.model.sort(kAddressColumn, order);
                Paint(plainTable.view);
            });
        ascending = !ascending;
    }
    pair.Report(state);
    kitView.setModel(nullptr);
}

}  // namespace

BENCHMARK(BM_TableFill)->ArgName("rows")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TableScroll)->ArgName("rows")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TableSort)->ArgName("rows")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();

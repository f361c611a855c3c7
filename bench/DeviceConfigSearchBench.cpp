// 10,000 remote log rows reaching the configuration window's log table in
// pages of 50, each page posted to the window, appended, scrolled to and its
// search woken, beside the same rows appended to the same table at once.
#include "WidgetBenchApp.h"
#include "BenchSupport.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStackedWidget>

using namespace ZelvioBench;

namespace {

constexpr int kRows = 10000;
constexpr int kPage = 50;

// One page of log rows as a search thread builds them.
QList<CTreeViewItem*> LogRows(int first, int count)
{
    QList<CTreeViewItem*> rows;
    rows.reserve(count);
    for (int i = first; i < first + count; ++i) {
        auto* row = new CTreeViewItem(nullptr);
        row->SetData(0, Qt::DisplayRole, QString::number(i + 1));
        row->SetData(1, Qt::DisplayRole, QStringLiteral("2026-12-18 08:00:00"));
        row->SetData(2, Qt::DisplayRole, QStringLiteral("Operation"));
        row->SetData(3, Qt::DisplayRole, QStringLiteral("Remote: Get Parameters"));
        row->SetData(8, Qt::DisplayRole, QStringLiteral("admin from 192.168.1.9"));
        rows.append(row);
    }
    return rows;
}

// Paged: every page posted to the window and taken by its event handler,
// the next built once the window woke the search. Once: the same rows built
// and appended to the table in one step. ratio = paged / once.
void BM_ConfigSearch(benchmark::State& state)
{
    ZelvioBench::WidgetApp("bench_config_search");
    CDeviceConfig window(-1, nullptr, DeviceConfigPageList {});
    window.resize(900, 660);
    window.Form().m_pStackedWidget->setCurrentIndex(CDeviceConfig::kRowLog);
    window.show();
    CTableView* table = window.Form().m_pLogTreeView;
    int next = 0;
    window.SetSearchWake(1001, [&next] { next += kPage; });
    double paged = 0, once = 0;
    int rows = 0, onceRows = 0;
    for (auto _ : state) {
        table->Clear();
        QCoreApplication::processEvents();
        next = 0;
        Clock::time_point start = Clock::now();
        int posted = 0;
        while (posted < kRows) {
            if (next == posted) {
                window.OnSetLogInfoToView(LogRows(posted, kPage), posted + kPage, kRows);
                posted += kPage;
            }
            QCoreApplication::processEvents();
        }
        while (next < kRows)
            QCoreApplication::processEvents();
        Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(start, end));
        paged += Seconds(start, end);
        rows = table->GetRowCount();

        table->Clear();
        QCoreApplication::processEvents();
        start = Clock::now();
        table->AddTopLevelItems(LogRows(0, kRows));
        table->scrollTo(table->model()->index(kRows - 1, 0));
        QCoreApplication::processEvents();
        once += Seconds(start, Clock::now());
        onceRows = table->GetRowCount();
    }
    const double iterations = double(state.iterations());
    if (iterations > 0 && once > 0) {
        state.counters["rows"] = double(rows);
        state.counters["once_rows"] = double(onceRows);
        state.counters["once_ms"] = once / iterations * 1e3;
        state.counters["ratio"] = paged / once;
    }
}
BENCHMARK(BM_ConfigSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

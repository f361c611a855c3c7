#pragma once

#include "Dialog/ProgressInfo.h"

#include <QElapsedTimer>
#include <QList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CTableView;
class CTreeViewItem;
class QEvent;
class QObject;
class QTimer;

// What a configuration window does with the pages of its remote searches:
// each page a search thread hands over is posted to the window and, in a
// later turn of its event loop, taken, and the thread is woken for the next
// page. The rows go to the table, which is scrolled to the end, at once for
// a search's first and last page and otherwise at a bounded rate: each
// append repaints and scrolls the table, and where the table cannot lay
// rows at its end out alone it lays every row out again. Rows taken
// but not yet shown are shown within the rate's gap, or when the search's
// wake is taken away (a cancel keeps what was taken). A page whose search
// was cancelled (no wake set) goes with its event. While the rows taken and
// not shown are as many as one append may take within kAppendBudgetMs, the
// search is woken only once they are shown: a search that makes its pages
// faster than the table takes them would otherwise pile up rows for ever
// longer appends, each holding the GUI thread longer. An append costs a
// part per row and, where the view lays every row out again, a part per row
// shown before, so as such a table grows an append takes fewer rows, but
// never so few that the relayout is more than kLayoutShare times their own
// cost, which would make a long search crawl to its end. GUI thread only.
class CSearchRowsRelay {
public:
    // The window the pages are posted to; it hands its custom events to Show.
    explicit CSearchRowsRelay(QObject& window);
    ~CSearchRowsRelay();
    CSearchRowsRelay(const CSearchRowsRelay&) = delete;
    CSearchRowsRelay& operator=(const CSearchRowsRelay&) = delete;

    // The table of an event type (RemoteLogEvent, RemoteFileEvent,
    // RemoteSnapshotEvent).
    void SetTable(int eventType, CTableView* table);
    // How the search of the event type is asked for its next page; none
    // drops its pages from then on and shows those taken. A new wake starts
    // a search: rows left of an earlier one are dropped.
    void SetWake(int eventType, std::function<void()> wake);
    void Post(int eventType, const QList<CTreeViewItem*>& items, int delivered, int total);
    // The page's progress once its rows are in the table; none for a page
    // dropped or an event of another kind.
    std::optional<ProgressInfo> Show(QEvent* event);
    // Whether the event is one of the search pages.
    static bool IsSearchRows(const QEvent* event);

    // The search threads hand their rows over by queued connections.
    static void RegisterTypes();

    // Never less than this between two appends of one search's rows; more
    // when an append itself took long (a multiple of its cost).
    static constexpr int kMinGapMs = 50;
    static constexpr int kGapPerCost = 1;
    // What one append of rows taken should cost at most, as far as its two
    // parts measured at the append before foretell it.
    static constexpr int kAppendBudgetMs = 20;
    static constexpr int kLayoutShare = 4;
    // An append's cost per row is taken only from appends of at least this
    // many rows: of a page alone it is mostly the append's own (the columns
    // measured, the scroll range set), some fifteen times a row's, and held
    // a fast search at a few pages until the gap was over. Until one such
    // append, rows taken are shown as soon as they are this many.
    static constexpr int kUnmeasuredRows = 2000;

private:
    struct Pending {
        QList<CTreeViewItem*> rows;
        bool shownOnce = false;
        // The search waits to be woken until these rows are shown.
        bool wakeHeld = false;
        QElapsedTimer sinceShown;
        qint64 lastCostMs = 0;
        // The cost per row of the last append of kUnmeasuredRows rows or
        // more, 0 before it, and that of laying the table out again after
        // the last append.
        qint64 rowCostNs = 0;
        qint64 layoutNs = 0;
        std::unique_ptr<QTimer> timer;
    };

    static int Slot(int eventType);
    qint64 GapMs(const Pending& pending) const;
    // Rows taken that one append may show within its budget.
    static qsizetype RowsWithinBudget(const Pending& pending);
    // Appends the rows taken to the slot's table and scrolls to the end.
    void ShowPending(int slot);
    void Drop(int slot);

    QObject& m_window;
    std::array<CTableView*, 3> m_tables {};
    std::array<std::function<void()>, 3> m_wakes;
    std::array<Pending, 3> m_pending;
};

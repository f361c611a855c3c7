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
// append lays out the whole table again, so appending every page of a long
// search would cost in proportion to the rows already shown. Rows taken
// but not yet shown are shown within the rate's gap, or when the search's
// wake is taken away (a cancel keeps what was taken). A page whose search
// was cancelled (no wake set) goes with its event. GUI thread only.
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
    static constexpr int kGapPerCost = 8;

private:
    struct Pending {
        QList<CTreeViewItem*> rows;
        bool shownOnce = false;
        QElapsedTimer sinceShown;
        qint64 lastCostMs = 0;
        std::unique_ptr<QTimer> timer;
    };

    static int Slot(int eventType);
    qint64 GapMs(const Pending& pending) const;
    // Appends the rows taken to the slot's table and scrolls to the end.
    void ShowPending(int slot);
    void Drop(int slot);

    QObject& m_window;
    std::array<CTableView*, 3> m_tables {};
    std::array<std::function<void()>, 3> m_wakes;
    std::array<Pending, 3> m_pending;
};

#pragma once

#include "Dialog/ProgressInfo.h"

#include <QList>

#include <array>
#include <functional>
#include <optional>

class CTableView;
class CTreeViewItem;
class QEvent;
class QObject;

// What a configuration window does with the pages of its remote searches:
// each page a search thread hands over is posted to the window and, in a
// later turn of its event loop, appended to its table, which is scrolled to
// the end before the thread is woken for the next page. A page whose search
// was cancelled (no wake set) goes with its event. GUI thread only.
class CSearchRowsRelay {
public:
    // The window the pages are posted to; it hands its custom events to Show.
    explicit CSearchRowsRelay(QObject& window);

    // The table of an event type (RemoteLogEvent, RemoteFileEvent,
    // RemoteSnapshotEvent).
    void SetTable(int eventType, CTableView* table);
    // How the search of the event type is asked for its next page; none
    // drops its pages.
    void SetWake(int eventType, std::function<void()> wake);
    void Post(int eventType, const QList<CTreeViewItem*>& items, int delivered, int total);
    // The page's progress once its rows are in the table; none for a page
    // dropped or an event of another kind.
    std::optional<ProgressInfo> Show(QEvent* event);
    // Whether the event is one of the search pages.
    static bool IsSearchRows(const QEvent* event);

    // The search threads hand their rows over by queued connections.
    static void RegisterTypes();

private:
    static int Slot(int eventType);

    QObject& m_window;
    std::array<CTableView*, 3> m_tables {};
    std::array<std::function<void()>, 3> m_wakes;
};

#pragma once

#include "Public/Table/CRowPageHandOver.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <functional>

class CTreeViewItem;

// The base of the searches of files, pictures and logs kept on a device:
// a worker that hands its rows to the window a page at a time and waits
// after each page until the window has shown it (StartNow) or the search is
// stopped. The stop flag is atomic, so the worker may look at it between any
// two device calls without the hand-over's lock. A derived class overrides
// run and stops and waits in its own destructor, while its run can still
// use it.
class CPagedSearchWorker : public QThread {
    Q_OBJECT
public:
    ~CPagedSearchWorker() override;

    // Starts a run with the stop flag cleared; false while one runs.
    bool StartSearch();
    void StartNow();
    virtual void stop();
    // Stops the run and returns once it has ended.
    void StopAndWait();
    bool IsStopped() const { return m_stop.load(); }
    // The receiver of a page takes its rows with this; from then on they
    // are the receiver's. A page nobody claimed goes with the worker.
    void ClaimPage(const QList<CTreeViewItem*>& rows);

protected:
    CPagedSearchWorker();
    // Worker side: makes rows [0, total) in pages of pageSize with
    // makeRow(index), hands each over through emitPage(rows, delivered,
    // total) and waits after each, the last one too. Stops between pages.
    void DeliverPages(int total, int pageSize, const std::function<CTreeViewItem*(int index)>& makeRow,
                      const std::function<void(const QList<CTreeViewItem*>&, int, int)>& emitPage);

private:
    std::atomic<bool> m_stop { false };
    CRowPageHandOver m_handOver;
};

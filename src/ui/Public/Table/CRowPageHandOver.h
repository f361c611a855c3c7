#pragma once

#include <QList>

#include <condition_variable>
#include <functional>
#include <mutex>

class CTreeViewItem;

// Paces a worker that hands result rows to the GUI a page at a time: the
// worker hands a page over and waits until the receiver has shown it
// (Acknowledge) or the search is stopped. The lock is held from the hand-over
// to the wait, so neither wake-up can fall in between and be lost. A page
// the receiver never claimed is freed here.
class CRowPageHandOver {
public:
    CRowPageHandOver() = default;
    ~CRowPageHandOver();
    CRowPageHandOver(const CRowPageHandOver&) = delete;
    CRowPageHandOver& operator=(const CRowPageHandOver&) = delete;

    // Before a run starts.
    void Reset();
    void Stop();
    void SetStopped();
    bool IsStopped() const;
    void Acknowledge();
    // The receiver takes the page; from then on the rows are its own.
    void Claim(const QList<CTreeViewItem*>& items);
    // Worker side: calls emitPage under the lock, then waits unless stopped.
    void HandOver(const QList<CTreeViewItem*>& items, const std::function<void()>& emitPage);
    // Frees a page nobody claimed; only once no queued hand-over can reach
    // the receiver any more.
    void DropUnclaimed();

private:
    // Standard types: the thread sanitizer sees their locking, also inside a wait.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bStop = false;
    // Set for the page last handed out, so that a spurious wake-up does not
    // pass for the receiver's acknowledgement.
    bool m_bAcknowledged = false;
    QList<CTreeViewItem*> m_unclaimed;
};

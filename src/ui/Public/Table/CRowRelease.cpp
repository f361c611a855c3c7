#include "CRowRelease.h"

#include "CTreeViewItem.h"

#include <QTimerEvent>

#include <cstdlib>

namespace {

// Larger than any size the allocator serves from its per-thread cache.
constexpr size_t kSweepBytes = 64 * 1024;

}  // namespace

CRowRelease::CRowRelease(QObject* parent) : QObject(parent) {}

CRowRelease::~CRowRelease()
{
    qDeleteAll(m_rows);
}

void CRowRelease::Release(const QList<CTreeViewItem*>& rows)
{
    if (rows.isEmpty())
        return;
    m_rows.append(rows);
    if (!m_timer.isActive())
        m_timer.start(0, this);
}

void CRowRelease::FreePiece(int count)
{
    for (int freed = 0; freed < count && !m_rows.isEmpty(); ++freed) {
        CTreeViewItem* row = m_rows.takeLast();
        // A row's children go into the queue, so a row with many of them is
        // freed over several pieces too.
        m_rows.append(row->TakeChildren(0, row->ChildCount()));
        delete row;
    }
#ifdef __GLIBC__
    // glibc sets small freed blocks aside and sorts all of them at its next
    // large allocation, wherever that comes: after many pieces it was the
    // one that held the GUI thread. Asking for one now sorts this piece's.
    void* volatile sweep = std::malloc(kSweepBytes);
    std::free(sweep);
#endif
    if (m_rows.isEmpty()) {
        m_rows = QList<CTreeViewItem*>();
        m_timer.stop();
    }
}

void CRowRelease::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    FreePiece(kPiece);
}

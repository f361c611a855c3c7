#include "CRowRelease.h"

#include "CTreeViewItem.h"

#include "Public/HeapGiveBack.h"

#include <QTimerEvent>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// glibc's own limit for blocks it sets aside.
constexpr int kFastBytes = 64 * int(sizeof(size_t)) / 4;

}  // namespace

CRowRelease::CRowRelease(QObject* parent) : QObject(parent) {}

CRowRelease::~CRowRelease()
{
    m_timer.stop();
    while (!m_rows.isEmpty())
        FreePiece(kPiece);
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
#ifdef __GLIBC__
    // glibc sets small freed blocks aside in the arena they came from and
    // sorts all of them at that arena's next large allocation or free,
    // wherever that comes. Rows a search thread made sit in its arena, which
    // this thread's own allocations never sweep: after a hundred thousand
    // rows the one free that did sort them held the GUI thread for a tenth
    // of a second. The piece's blocks are sorted as they are freed instead.
    mallopt(M_MXFAST, 0);
#endif
    for (int freed = 0; freed < count && !m_rows.isEmpty(); ++freed) {
        CTreeViewItem* row = m_rows.takeLast();
        // A row's children go into the queue, so a row with many of them is
        // freed over several pieces too.
        m_rows.append(row->TakeChildren(0, row->ChildCount()));
        delete row;
        ++m_freed;
    }
#ifdef __GLIBC__
    mallopt(M_MXFAST, kFastBytes);
#endif
    if (m_rows.isEmpty()) {
        m_rows = QList<CTreeViewItem*>();
        m_timer.stop();
        if (m_freed >= qZelvio::kGiveBackItems) {
            m_freed = 0;
            qZelvio::GiveBackFreeHeap();
        }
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

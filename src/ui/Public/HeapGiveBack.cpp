#include "HeapGiveBack.h"

#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>

#include <atomic>
#endif

namespace qZelvio {

#ifdef __GLIBC__
namespace {

// A give-back asked for and not begun yet.
std::atomic<bool> g_due { false };

}  // namespace
#endif

void GiveBackFreeHeap()
{
#ifdef __GLIBC__
    if (g_due.exchange(true))
        return;
    // The kernel takes some 40 ms to take a million rows' pages back, which
    // the GUI thread would wait for.
    const auto giveBack = [] {
        g_due = false;
        malloc_trim(0);
    };
    // None once the process's statics are being destroyed.
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->start(giveBack);
    else
        giveBack();
#endif
}

}  // namespace qZelvio

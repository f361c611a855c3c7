// The sanitizer's settings for this program, read as it starts, so a run by
// hand sees the same reports as CI: every report is kept (the run fails at
// its end), with the suppressions of Qt's and the system's own frames. The
// longest history keeps the older access's stack of a report, which a
// suppression needs to match: the GUI thread runs much between Qt's
// allocation of a pooled task and the pooled thread's freeing of it, and on
// a busy machine more still (at 5, a loaded two-core run lost the stack of
// that allocation now and then, and the freeing was reported as a race).
extern "C" const char* __tsan_default_options()
{
    return "halt_on_error=0 second_deadlock_stack=1 history_size=7 suppressions=" ZELVIO_TSAN_SUPPRESSIONS;
}

#include <QCoreApplication>
#include <QThreadPool>

namespace {

// Qt's image code splits a large image's conversion or scaling over the
// threads of its global pool, whose queue they share under Qt's own lock;
// one pooled thread leaves no two of Qt's threads meeting there.
void UseOnePooledThread()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(UseOnePooledThread)

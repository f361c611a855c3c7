#include "PostEvent.h"

#ifdef ZELVIO_THREAD_SANITIZER

#include <QThread>

extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace qZelvio::detail {

namespace {

// Runs before every event Qt delivers, on the receiving thread. Qt takes
// the thread's posted-event lock for every post to it and again before it
// delivers, so what a poster did before posting comes before any event the
// thread delivers after: the event's address and the thread's stand for
// that lock here.
bool AcquirePosted(void** data)
{
    __tsan_acquire(data[1]);
    __tsan_acquire(QThread::currentThread());
    return false;
}

// On the GUI thread as the application starts, before any event is posted:
// Qt's list of these callbacks has no lock.
void InstallPostedAcquire()
{
    QInternal::registerCallback(QInternal::EventNotifyCallback, &AcquirePosted);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallPostedAcquire)

void PostMarkedEvent(QObject* receiver, QEvent* event, int priority)
{
    __tsan_release(event);
    if (receiver)
        __tsan_release(receiver->thread());
    // Inside, Qt adds the event to the receiving thread's list under its
    // own lock, which the sanitizer cannot see: those accesses are Qt's.
    __tsan_ignore_thread_begin();
    QCoreApplication::postEvent(receiver, event, priority);
    __tsan_ignore_thread_end();
}

bool BeginPostToGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return false;
    __tsan_release(app->thread());
    // Qt queues the call or the signal's arguments inside, as postEvent does.
    __tsan_ignore_thread_begin();
    return true;
}

void EndPostToGuiThread(bool begun)
{
    if (begun)
        __tsan_ignore_thread_end();
}

void MarkRunEnds(QThread& thread)
{
    // Emitted on the thread itself as its run ends, before Qt marks it
    // finished for wait().
    QObject::connect(&thread, &QThread::finished, &thread, [&thread] { __tsan_release(&thread); },
                     Qt::DirectConnection);
}

void AcquireRunEnd(QThread& thread)
{
    __tsan_acquire(&thread);
}

}  // namespace qZelvio::detail

#endif

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define ZELVIO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZELVIO_THREAD_SANITIZER 1
#endif
#endif

namespace qZelvio {

#ifdef ZELVIO_THREAD_SANITIZER
namespace detail {
// Posts with the poster's side marked; Qt's delivery of the event marks the
// receiver's.
void PostMarkedEvent(QObject* receiver, QEvent* event, int priority);
bool BeginPostToGuiThread();
void EndPostToGuiThread(bool begun);
void MarkRunEnds(QThread& thread);
void AcquireRunEnd(QThread& thread);
}  // namespace detail
#endif

// Hands the event to the receiver's thread. Qt's event queue orders the
// poster's writes before the handler's reads, but Qt is not built with the
// thread sanitizer, so under it the hand-over is marked here and where Qt
// delivers the event; elsewhere this is Qt's postEvent alone.
inline void PostEvent(QObject* receiver, QEvent* event, int priority = Qt::NormalEventPriority)
{
#ifdef ZELVIO_THREAD_SANITIZER
    detail::PostMarkedEvent(receiver, event, priority);
#else
    QCoreApplication::postEvent(receiver, event, priority);
#endif
}

// Runs post, a queued call or the emission of a signal whose receivers all
// live on the GUI thread, with the hand-over from another thread marked as
// PostEvent marks it; on the GUI thread it is a plain call.
template <typename Post> void PostToGuiThread(Post&& post)
{
#ifdef ZELVIO_THREAD_SANITIZER
    const bool begun = detail::BeginPostToGuiThread();
    std::forward<Post>(post)();
    detail::EndPostToGuiThread(begun);
#else
    std::forward<Post>(post)();
#endif
}

// The end of a thread's run for the thread that waits for it: QThread::wait
// returns on a flag set under Qt's own lock once the run has ended, which
// the thread sanitizer cannot see. MarkRunEnds goes before the thread first
// starts, WaitForRun in place of wait().
inline void MarkRunEnds(QThread& thread)
{
#ifdef ZELVIO_THREAD_SANITIZER
    detail::MarkRunEnds(thread);
#else
    (void)thread;
#endif
}
inline bool WaitForRun(QThread& thread)
{
    const bool ended = thread.wait();
#ifdef ZELVIO_THREAD_SANITIZER
    detail::AcquireRunEnd(thread);
#endif
    return ended;
}

}  // namespace qZelvio

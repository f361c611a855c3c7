#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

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
// Marks the poster's side; Qt's delivery of the event marks the receiver's.
void ReleasePostedEvent(QEvent* event);
}  // namespace detail
#endif

// Hands the event to the receiver's thread. Qt's event queue orders the
// poster's writes before the handler's reads, but Qt is not built with the
// thread sanitizer, so under it the hand-over is marked here and where Qt
// delivers the event; elsewhere this is Qt's postEvent alone.
inline void PostEvent(QObject* receiver, QEvent* event, int priority = Qt::NormalEventPriority)
{
#ifdef ZELVIO_THREAD_SANITIZER
    detail::ReleasePostedEvent(event);
#endif
    QCoreApplication::postEvent(receiver, event, priority);
}

}  // namespace qZelvio

#include "PostEvent.h"

#ifdef ZELVIO_THREAD_SANITIZER

extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);

namespace qZelvio::detail {

namespace {

// Runs before every event Qt delivers, on the receiving thread, so the
// handler sees what the poster wrote before it posted.
bool AcquirePostedEvent(void** data)
{
    __tsan_acquire(data[1]);
    return false;
}

// On the GUI thread as the application starts, before any event is posted:
// Qt's list of these callbacks has no lock.
void InstallPostedEventAcquire()
{
    QInternal::registerCallback(QInternal::EventNotifyCallback, &AcquirePostedEvent);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallPostedEventAcquire)

void ReleasePostedEvent(QEvent* event)
{
    __tsan_release(event);
}

}  // namespace qZelvio::detail

#endif

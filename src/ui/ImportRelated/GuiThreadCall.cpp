#include "GuiThreadCall.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace qZelvio {

namespace {

// The worker's wait, on standard primitives so that race checkers see the
// hand-over.
struct Done {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
};

std::mutex& PostMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void RunOnGuiThread(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    auto done = std::make_shared<Done>();
    {
        // Qt's queue is invisible to race checkers. Held while the job is
        // posted and taken first by the job, before it reads what it holds,
        // this shows them that what the caller did before comes first.
        std::lock_guard<std::mutex> posting(PostMutex());
        QMetaObject::invokeMethod(
            app,
            [work, done]() {
                { std::lock_guard<std::mutex> posted(PostMutex()); }
                work();
                std::lock_guard<std::mutex> lock(done->mutex);
                done->done = true;
                done->changed.notify_all();
            },
            Qt::QueuedConnection);
    }
    std::unique_lock<std::mutex> lock(done->mutex);
    done->changed.wait(lock, [&done] { return done->done; });
}

}  // namespace qZelvio

#pragma once

#include "ChannelSnapshot.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// Takes fresh channel pictures off the GUI thread, one queued channel after
// another; once the queue is empty it waits a grace second for more before
// it ends. The GUI learns of finished pictures only through the channels'
// picture paths. Locks: the start lock before the queue lock.
class CLoadPicThread : public QThread {
    Q_OBJECT
public:
    explicit CLoadPicThread(QObject* parent = nullptr);
    // Waits for the thread.
    ~CLoadPicThread() override;

    // Queues the channel when take is true and starts a run when none is on.
    bool ApplyPicture(const Zelvio::CHandle<Zelvio::CDevice>& device, const Zelvio::CHandle<Zelvio::CChannel>& channel,
                      bool take);
    // The run ends after the picture being taken; what is queued stays.
    void stop();
    bool IsRunningFlag() const { return m_bRunning.load(); }
    int QueuedCount() const;

protected:
    void run() override;

private:
    bool QueueEmpty() const;

    QList<tagChannelSnapshot> m_queue;
    mutable QMutex m_queueMutex;
    QMutex m_startMutex;
    // Ends the grace pause early on stop.
    QMutex m_pauseMutex;
    QWaitCondition m_pauseWake;
    std::atomic<bool> m_bRunning { false };
};

#pragma once

#include <QList>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <vector>

class QStandardItem;

namespace Zelvio {
class CPlaybackFile;
}

// Builds the rows of the download dialog's file table off the GUI thread and
// hands them over one at a time: after each row it sleeps until the receiver
// has taken it (OnStartNow). A stop only ends the waiting; the remaining rows
// are still built and sent. The files are not owned and must outlive it.
// The object lives in the GUI thread; run() is the worker.
// Every row it sends stays its own until the receiver takes it (TakeRow);
// rows never taken are freed with the thread, so a receiver that is reset or
// gone loses nothing and leaks nothing. A receiver only touches a row it took.
class CDataDistributionThread : public QThread {
    Q_OBJECT
public:
    CDataDistributionThread(const std::vector<Zelvio::CPlaybackFile*>& files, QObject* parent);
    ~CDataDistributionThread() override;

    void StartThread();
    void StopThread();
    // True when the row is one this thread sent and still owned: it now
    // belongs to the caller. False for rows of another or an ended fill.
    bool TakeRow(const QList<QStandardItem*>& row);

    // The five cells of file row `index` (counting from 0) as the table shows them.
    static QList<QStandardItem*> BuildRow(const Zelvio::CPlaybackFile& file, int index);

signals:
    void SignalSendItems(QList<QStandardItem*> row);
    void SignalProgressChanged(int index, int count);
    void SendFinished();

public slots:
    void OnStartNow();

protected:
    void run() override;

private:
    // Standard types: the thread sanitizer sees their locking, also inside a
    // wait, which Qt's own (not built with it) hide.
    std::condition_variable m_wait;
    bool m_bStop = false;
    std::mutex m_mutex;
    const std::vector<Zelvio::CPlaybackFile*> m_files;
    // Rows sent and not yet taken; guarded by the mutex.
    QList<QList<QStandardItem*>> m_undelivered;
};

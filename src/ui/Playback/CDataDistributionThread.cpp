/*
 * Prepares the text cells of the file rows on a worker thread and passes them to a receiver one at
 * a time. run() records each row as undelivered, emits it and sleeps; the receiver claims it with
 * TakeRow() and wakes the worker with OnStartNow(). One mutex guards the stop flag and the
 * undelivered rows, and run() holds it from the hand-over until it sleeps.
 */
#include "CDataDistributionThread.h"

#include "Event/PostEvent.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"

#include "Playback/CPlaybackFile.h"

#include <QDateTime>
#include <QMetaType>
#include <QStandardItem>

namespace {

QString DistributionTimeText(long seconds)
{
    return qZelvio::LocalDateTimeText(seconds);
}

}  // namespace

CDataDistributionThread::CDataDistributionThread(const std::vector<Zelvio::CPlaybackFile*>& files, QObject* parent)
    : QThread(parent), m_files(files)
{
    // A queued signal can carry the row between threads only when its type is registered under
    // this name.
    qRegisterMetaType<QList<QStandardItem*>>("QList<QStandardItem*>");
    qZelvio::MarkRunEnds(*this);
}

CDataDistributionThread::~CDataDistributionThread()
{
    // Asked for before the wait, since a worker asleep in run() would otherwise need a receiver to
    // wake it.
    StopThread();
    qZelvio::WaitForRun(*this);
    for (const QList<QStandardItem*>& row : std::as_const(m_undelivered))
        qDeleteAll(row);
}

void CDataDistributionThread::StartThread()
{
    if (isRunning())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = false;
    }
    start(QThread::InheritPriority);
}

void CDataDistributionThread::StopThread()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
    m_wait.notify_one();
}

void CDataDistributionThread::OnStartNow()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wait.notify_one();
}

bool CDataDistributionThread::TakeRow(const QList<QStandardItem*>& row)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lists compare by their cell pointers, so a match is this very row; once removed, the
    // destructor no longer deletes its cells.
    return m_undelivered.removeOne(row);
}

QList<QStandardItem*> CDataDistributionThread::BuildRow(const Zelvio::CPlaybackFile& file, int index)
{
    auto* number = new QStandardItem(QString::number(index + 1));
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    number->setData(QVariant::fromValue<quint32>(file.FileSize), Qt::UserRole + 112);
    QList<QStandardItem*> row{number, new QStandardItem(DistributionTimeText(file.BegTime)),
                              new QStandardItem(DistributionTimeText(file.EndTime)),
                              new QStandardItem(qZelvio::GetFileSize(file.FileSize)), new QStandardItem(tr("Wait"))};
    for (QStandardItem* cell : row)
        cell->setEditable(false);
    return row;
}

void CDataDistributionThread::run()
{
    const int count = int(m_files.size());
    for (int index = 0; index < count; ++index) {
        QList<QStandardItem*> row = BuildRow(*m_files[size_t(index)], index);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_undelivered.append(row);
        // The index counts from 0: the last of 3 files reports 2 of 3.
        emit SignalProgressChanged(index, count);
        emit SignalSendItems(row);
        // Held since before the hand-over, so the receiver's wake-up cannot come first.
        if (!m_bStop)
            m_wait.wait(lock);
    }
    // Reached after a stop too, and at once when there are no files.
    emit SendFinished();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = false;
}

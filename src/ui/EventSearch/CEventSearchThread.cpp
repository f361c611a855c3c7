/*
 * Runs one event search in a worker thread and passes the found files on as table rows, batch by
 * batch. SetEventInfo and StartThread prepare a run, run() asks the engine and builds the rows,
 * and m_handOver joins the two threads: stop request, claim on a batch and acknowledgement all go
 * through it. A run ends with SignalSearchFail and SendSearchError if the engine is missing or its
 * search fails, otherwise with SendWriteOver.
 */
#include "CEventSearchThread.h"

#include "CErrorInfoMgr.h"
#include "Public/DateTimeText.h"
#include "Public/Table/CTreeViewItem.h"

#include "Playback/CPlaybackEvent.h"
#include "Public/CSingleton.h"

#include <QDateTime>
#include <QMetaType>

#include <algorithm>

CEventSearchThread::CEventSearchThread(QObject* parent) : QThread(parent)
{
    RegisterMetaTypes();
}

CEventSearchThread::~CEventSearchThread()
{
    // The stop has to come before the wait: run() checks for it between batches, and without it
    // the wait would last until the whole result was delivered.
    StopThread();
    wait();
    // A batch still unclaimed can no longer reach its receiver, which owns
    // this thread and is going; the hand-over frees it.
}

void CEventSearchThread::RegisterMetaTypes()
{
    // Queued connections between threads copy the signal arguments, which needs these types
    // registered.
    qRegisterMetaType<QList<CTreeViewItem*>>("QList<CTreeViewItem*>");
    CDateTimePair::RegisterMetaType();
}

QString CEventSearchThread::TypeText(bool cameraMode)
{
    return cameraMode ? tr("Motion Detection") : tr("Alarm Input");
}

void CEventSearchThread::SetEventInfo(const Zelvio::CHandle<Zelvio::CAlarmIn>& alarmIn, long begin, long end)
{
    m_bCameraMode = false;
    m_hAlarmIn = alarmIn;
    m_lBegin = begin;
    m_lEnd = end;
}

void CEventSearchThread::SetEventInfo(const Zelvio::CHandle<Zelvio::CChannel>& camera, long begin, long end)
{
    m_bCameraMode = true;
    m_hCamera = camera;
    m_lBegin = begin;
    m_lEnd = end;
}

void CEventSearchThread::StartThread()
{
    if (isRunning())
        return;
    // The failure path of run() leaves the stop flag set; without this reset the next run would
    // stop before its first batch.
    m_handOver.Reset();
    start(QThread::InheritPriority);
}

void CEventSearchThread::StartNow()
{
    m_handOver.Acknowledge();
}

void CEventSearchThread::StopThread()
{
    m_handOver.Stop();
}

void CEventSearchThread::ClaimBatch(const QList<CTreeViewItem*>& items)
{
    m_handOver.Claim(items);
}

bool CEventSearchThread::IsStopFlagSet() const
{
    return m_handOver.IsStopped();
}

void CEventSearchThread::run()
{
    const long begin = m_lBegin;
    const long end = m_lEnd;
    Zelvio::CPlaybackEvent* engine = m_pPlaybackEvent;
    const bool found = engine
        && (m_bCameraMode ? engine->FindEventFiles(m_hCamera, begin, end)
                          : engine->FindEventFiles(m_hAlarmIn, begin, end));
    if (!found) {
        emit SignalSearchFail();
        // The 64-bit code is split into two halves: 0x0000000200000005 is passed on as 2 and 5.
        // Without an engine both are 0.
        const uint64_t code = engine ? engine->GetLastErrorCode() : 0;
        emit SendSearchError(
            Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(uint32_t(code >> 32), uint32_t(code)));
        m_handOver.SetStopped();
        return;
    }

    {
        // The run's own lists go before the last unlock below, which the
        // owner's lock after wait() is ordered behind.
        const QString type = TypeText(m_bCameraMode);
        // A copy: the engine's list belongs to the engine, which the page may
        // clear once the run is over.
        const Zelvio::CPlaybackFileList files = engine->EventFiles;
        const int total = int(files.size());
        int position = 0;
        QList<CDateTimePair> periods;
        for (;;) {
            if (m_handOver.IsStopped())
                break;
            // An empty result is no failure: no batch is sent, but SendWriteOver still follows.
            if (total == 0) {
                m_handOver.SetStopped();
                break;
            }
            // With 1200 files the batches end at 500, 1000 and 1200.
            const int batchEnd = std::min(position + kBatchSize, total);
            QList<CTreeViewItem*> rows;
            rows.reserve(batchEnd - position);
            for (int index = position; index < batchEnd; ++index) {
                const Zelvio::CPlaybackFile* file = files[size_t(index)];
                const QDateTime from = CDateTimePair::Local(file->BegTime);
                const QDateTime to = CDateTimePair::Local(file->EndTime);
                auto* row = new CTreeViewItem(nullptr);
                row->SetData(0, Qt::DisplayRole, qZelvio::DateTimeText(from));
                row->SetData(1, Qt::DisplayRole, type);
                rows.append(row);
                periods.append(CDateTimePair(from, to));
            }
            // periods is not cleared between batches, so SetTimeToView carries the times of every
            // row so far, while SetInfoToView brings just the new rows.
            m_handOver.HandOver(rows, [&] {
                emit SetTimeToView(periods);
                emit SetInfoToView(rows, batchEnd, total);
            });
            position = batchEnd;
            if (position >= total)
                m_handOver.SetStopped();
        }
    }
    emit SendWriteOver();
    m_handOver.Reset();
}

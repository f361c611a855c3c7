#include "CLoadPicThread.h"

#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "Public/CTimeLimits.h"

#include <QMutexLocker>

CLoadPicThread::CLoadPicThread(QObject* parent) : QThread(parent) {}

CLoadPicThread::~CLoadPicThread()
{
    stop();
    wait();
}

bool CLoadPicThread::ApplyPicture(const Zelvio::CHandle<Zelvio::CDevice>& device,
                                  const Zelvio::CHandle<Zelvio::CChannel>& channel, bool take)
{
    if (!take)
        return false;
    QMutexLocker start(&m_startMutex);
    {
        QMutexLocker queue(&m_queueMutex);
        m_queue.append({ device, channel });
    }
    if (!m_bRunning) {
        // A run that was stopped may still want the start lock for its last
        // step: it ends without this lock held.
        start.unlock();
        wait();
        start.relock();
        if (!m_bRunning) {
            m_bRunning = true;
            QThread::start(QThread::InheritPriority);
        }
    }
    return true;
}

void CLoadPicThread::stop()
{
    m_bRunning = false;
    QMutexLocker pause(&m_pauseMutex);
    m_pauseWake.wakeAll();
}

int CLoadPicThread::QueuedCount() const
{
    QMutexLocker queue(&m_queueMutex);
    return int(m_queue.size());
}

bool CLoadPicThread::QueueEmpty() const
{
    QMutexLocker queue(&m_queueMutex);
    return m_queue.isEmpty();
}

void CLoadPicThread::run()
{
    while (m_bRunning) {
        while (m_bRunning) {
            tagChannelSnapshot next;
            {
                QMutexLocker queue(&m_queueMutex);
                if (m_queue.isEmpty())
                    break;
                next = m_queue.takeFirst();
            }
            if (next.hDevice.Empty())
                continue;
            try {
                if (next.hDevice->m_lUserID < 0)
                    next.hDevice->Login();
                Zelvio::CChanelPicture::GetPicturePath(next.hChannel, true);
            } catch (const Zelvio::CHandleException&) {
                // The device or channel went while queued.
            }
        }
        {
            QMutexLocker pause(&m_pauseMutex);
            if (m_bRunning)
                m_pauseWake.wait(&m_pauseMutex, Zelvio::CTimeLimits::Milliseconds(Zelvio::CTimeLimits::PICTURE_LOAD_GRACE));
        }
        QMutexLocker start(&m_startMutex);
        if (QueueEmpty())
            m_bRunning = false;
    }
}

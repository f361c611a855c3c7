/*
 * One mutex guards both flags and the unclaimed list, and HandOver's wait gives it up so that the
 * receiver can call Claim and then Acknowledge.
 */
#include "CRowPageHandOver.h"

#include "CTreeViewItem.h"

#include "Event/PostEvent.h"

CRowPageHandOver::~CRowPageHandOver()
{
    DropUnclaimed();
}

void CRowPageHandOver::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = false;
}

void CRowPageHandOver::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
    m_wake.notify_one();
}

// Unlike Stop it notifies nobody: a worker already waiting sees the flag at its next wake-up.
void CRowPageHandOver::SetStopped()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
}

bool CRowPageHandOver::IsStopped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bStop;
}

void CRowPageHandOver::Acknowledge()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bAcknowledged = true;
    m_wake.notify_one();
}

void CRowPageHandOver::Claim(const QList<CTreeViewItem*>& items)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first row's address identifies the page, so a claim for another page leaves this one to
    // be freed here.
    if (!items.isEmpty() && !m_unclaimed.isEmpty() && items.first() == m_unclaimed.first())
        m_unclaimed.clear();
}

void CRowPageHandOver::HandOver(const QList<CTreeViewItem*>& items, const std::function<void()>& emitPage)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_unclaimed = items;
    // Cleared before the page is posted, else the previous page's acknowledgement would end this
    // wait at once.
    m_bAcknowledged = false;
    qZelvio::PostToGuiThread(emitPage);
    m_wake.wait(lock, [this] { return m_bAcknowledged || m_bStop; });
}

void CRowPageHandOver::DropUnclaimed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    qDeleteAll(m_unclaimed);
    m_unclaimed.clear();
}

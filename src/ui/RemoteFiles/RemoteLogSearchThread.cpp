#include "RemoteLogSearchThread.h"

#include "CRemoteLogTextPool.h"
#include "RemoteFileRows.h"

#include "Public/HeapGiveBack.h"

#include <zorp/Zorp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr int kPollMs = 5;

void CloseLog(int handle)
{
    if (handle >= 0)
        CORLINK_FindLogClose_V30(handle);
}

}  // namespace

RemoteLogSearchThread::RemoteLogSearchThread() = default;

RemoteLogSearchThread::~RemoteLogSearchThread()
{
    StopAndWait();
}

void RemoteLogSearchThread::SetQueryInfo(int, int mainHandle, int smartHandle, int mode, int mainType,
                                         int minorType, CORLINK_TIME*, CORLINK_TIME*)
{
    m_mainHandle = mainHandle;
    m_smartHandle = smartHandle;
    m_mode = mode;
    m_mainType = mainType;
    m_minorType = minorType;
}

bool RemoteLogSearchThread::IsOnlySmartInfo() const
{
    return (m_mode == 1 || m_mode == 3) && m_mainType == kSmartMajor && m_minorType == kSmartMinor;
}

bool RemoteLogSearchThread::IsNeedSmartInfo() const
{
    if (m_mode == 0 || m_mode == 2)
        return true;
    return (m_mainType == 0 || m_mainType == kSmartMajor) && (m_minorType == 0 || m_minorType == kSmartMinor);
}

void RemoteLogSearchThread::GetLogInfo(std::vector<Entry>& entries, int handle)
{
    if (handle < 0)
        return;
    const int deviceType = m_deviceType;
    if (!m_pTexts || m_textsType != deviceType) {
        m_pTexts = std::make_unique<CRemoteLogTextPool>(deviceType);
        m_textsType = deviceType;
    }
    // One record serves every call: only what a row needs is kept of it.
    auto record = std::make_unique<CORLINK_LOG_V30>();
    while (!IsStopped()) {
        memset(record.get(), 0, sizeof(CORLINK_LOG_V30));
        const int result = CORLINK_FindNextLog_V30(handle, record.get());
        if (result == CORLINK_FILE_SUCCESS) {
            entries.push_back(ReadEntry(*record, *m_pTexts));
        } else if (result == CORLINK_ISFINDING) {
            ZORP_Sleep(kPollMs);
        } else {
            break;
        }
    }
    CORLINK_FindLogClose_V30(handle);
}

RemoteLogSearchThread::Entry RemoteLogSearchThread::ReadEntry(const CORLINK_LOG_V30& record,
                                                             CRemoteLogTextPool& texts)
{
    Entry entry;
    entry.time = record.time;
    entry.seconds = RemoteFileRows::Seconds(record.time);
    entry.texts = texts.TextsOf(record);
    return entry;
}

void RemoteLogSearchThread::SortEntries(std::vector<Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.seconds < b.seconds; });
}

CTreeViewItem* RemoteLogSearchThread::MakeRow(const Entry& entry, int id)
{
    return new CRemoteLogItem(CRemoteLogItem::Content { id, entry.time, entry.texts });
}

void RemoteLogSearchThread::run()
{
    const bool readMain = !IsOnlySmartInfo();
    const bool readSmart = IsNeedSmartInfo();
    // A handle the query leaves unread is closed unread.
    if (!readMain)
        CloseLog(std::exchange(m_mainHandle, -1));
    if (!readSmart)
        CloseLog(std::exchange(m_smartHandle, -1));

    std::vector<Entry> entries;
    // The texts of this search only: rows keep those they share.
    m_pTexts.reset();
    GetLogInfo(entries, std::exchange(m_mainHandle, -1));
    GetLogInfo(entries, std::exchange(m_smartHandle, -1));
    m_pTexts.reset();
    if (!IsStopped())
        Deliver(entries);
    // What the entries and their reading took, stopped or not, goes back.
    if (entries.size() >= size_t(qZelvio::kGiveBackItems)) {
        std::vector<Entry>().swap(entries);
        qZelvio::GiveBackFreeHeap();
    }
}

void RemoteLogSearchThread::Deliver(std::vector<Entry>& entries)
{
    SortEntries(entries);
    const int total = int(entries.size());
    if (total == 0) {
        emit SetLogInfoNullToView();
        return;
    }
    DeliverPages(
        total, kPageSize, [&](int index) { return MakeRow(entries[size_t(index)], index + 1); },
        [this](const QList<CTreeViewItem*>& rows, int delivered, int all) {
            emit SetLogInfoToView(rows, delivered, all);
        });
}

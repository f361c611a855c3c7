#include "RemoteLogSearchThread.h"

#include "CRemoteLogTrans.h"
#include "RemoteFileRows.h"

#include "Public/GuiHelper.h"
#include "Public/Table/CTreeViewItem.h"

#include <zorp/Zorp.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

namespace {

constexpr int kTypeWithoutDescription = 2301;
constexpr int kPollMs = 5;

// The text at the start of a field, up to its first NUL and never past it.
template <size_t N> std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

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
    // One record serves every call: only what a row needs is kept of it.
    auto record = std::make_unique<CORLINK_LOG_V30>();
    while (!IsStopped()) {
        memset(record.get(), 0, sizeof(CORLINK_LOG_V30));
        const int result = CORLINK_FindNextLog_V30(handle, record.get());
        if (result == CORLINK_FILE_SUCCESS) {
            entries.push_back(ReadEntry(*record));
        } else if (result == CORLINK_ISFINDING) {
            ZORP_Sleep(kPollMs);
        } else {
            break;
        }
    }
    CORLINK_FindLogClose_V30(handle);
}

RemoteLogSearchThread::Entry RemoteLogSearchThread::ReadEntry(const CORLINK_LOG_V30& record)
{
    Entry entry;
    entry.time = record.time;
    entry.seconds = RemoteFileRows::Seconds(record.time);
    entry.majorType = int(record.majorType);
    entry.minorType = int(record.minorType);
    entry.channel = int(record.channel);
    entry.localOperator = FieldText(record.localOperator);
    entry.remoteOperator = FieldText(record.remoteOperator);
    entry.remoteHost = FieldText(record.remoteHost);
    entry.description = FieldText(record.description);
    return entry;
}

void RemoteLogSearchThread::SortEntries(std::vector<Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.seconds < b.seconds; });
}

CTreeViewItem* RemoteLogSearchThread::MakeRow(const Entry& entry, int id, int deviceType)
{
    const Zelvio::CRemoteLogTrans words;
    QString description;
    if (deviceType != kTypeWithoutDescription) {
        description = qZelvio::ConvertToUnicode(entry.description.c_str(), true);
        description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    const QString channel = entry.channel == 0
        ? QString()
        : QCoreApplication::translate("RemoteLogSearchThread", "Camera ") + QString::asprintf("%02d", entry.channel);
    const QString texts[kColumns] = {
        QString::number(id),
        words.GetLogTime(entry.time),
        words.GetLogMajorType(entry.majorType),
        words.GetLogMinorType(entry.majorType, entry.minorType),
        qZelvio::ConvertToUnicode(entry.remoteOperator.c_str(), true),
        qZelvio::ConvertToUnicode(entry.localOperator.c_str(), true),
        QString::fromUtf8(entry.remoteHost.c_str()),
        channel,
        description,
    };
    auto* row = new CTreeViewItem();
    for (int column = 0; column < kColumns; ++column)
        row->SetData(column, Qt::DisplayRole, texts[column]);
    row->SetData(kColumns - 1, Qt::ToolTipRole, description);
    return row;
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
    GetLogInfo(entries, std::exchange(m_mainHandle, -1));
    GetLogInfo(entries, std::exchange(m_smartHandle, -1));
    if (IsStopped())
        return;
    SortEntries(entries);

    const int total = int(entries.size());
    if (total == 0) {
        emit SetLogInfoNullToView();
        return;
    }
    const int deviceType = m_deviceType;
    DeliverPages(
        total, kPageSize, [&](int index) { return MakeRow(entries[size_t(index)], index + 1, deviceType); },
        [this](const QList<CTreeViewItem*>& rows, int delivered, int all) {
            emit SetLogInfoToView(rows, delivered, all);
        });
}

#pragma once

#include "CPagedSearchWorker.h"
#include "CRemoteLogItem.h"

#include <corlink/Corlink.h>

#include <QList>

#include <atomic>
#include <memory>
#include <vector>

class CRemoteLogTextPool;
class CTreeViewItem;

// Reads a device's log through the two searches a window opened (the
// ordinary entries and the SMART ones), sorts what it read oldest first and
// hands the rows over in pages of 50. The window opens the handles; every
// handle given is closed here exactly once, read or not.
class RemoteLogSearchThread : public CPagedSearchWorker {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kColumns = CRemoteLogItem::kColumns;
    static constexpr int kSmartMajor = CORLINK_LOG_SMART_MAJOR;
    static constexpr int kSmartMinor = CORLINK_LOG_SMART_MINOR;

    // What the thread keeps of one entry until its row is made: the time,
    // as read and as seconds, and the texts shared with the entries alike.
    struct Entry {
        CORLINK_TIME time {};
        long long seconds = 0;
        std::shared_ptr<const CRemoteLogItem::Texts> texts;
    };

    RemoteLogSearchThread();
    ~RemoteLogSearchThread() override;

    // The owning window's device type; 2301 blanks the descriptions.
    void SetDeviceType(int type) { m_deviceType = type; }
    int DeviceType() const { return m_deviceType; }
    // Only while the thread is idle. The handles carry the whole search;
    // the login and the times are not used.
    void SetQueryInfo(int loginId, int mainHandle, int smartHandle, int mode, int mainType, int minorType,
                      CORLINK_TIME* start, CORLINK_TIME* stop);
    bool IsOnlySmartInfo() const;
    bool IsNeedSmartInfo() const;
    // Every entry of the handle into entries, then the handle closed; a
    // negative handle is neither read nor closed. The texts of the entries
    // alike are made once, for the device type of the search.
    void GetLogInfo(std::vector<Entry>& entries, int handle);

    static Entry ReadEntry(const CORLINK_LOG_V30& record, CRemoteLogTextPool& texts);
    // Oldest first; entries of one time keep their order.
    static void SortEntries(std::vector<Entry>& entries);
    static CTreeViewItem* MakeRow(const Entry& entry, int id);

signals:
    void SetLogInfoToView(QList<CTreeViewItem*> items, int delivered, int total);
    void SetLogInfoNullToView();

protected:
    void run() override;

private:
    // Sorted and handed over in pages, or "nothing found".
    void Deliver(std::vector<Entry>& entries);

    std::atomic<int> m_deviceType { -1 };
    // The texts of the search being read, for the device type it began with.
    std::unique_ptr<CRemoteLogTextPool> m_pTexts;
    int m_textsType = -1;
    int m_mainHandle = -1;
    int m_smartHandle = -1;
    int m_mode = -1;
    int m_mainType = 0;
    int m_minorType = 0;
};

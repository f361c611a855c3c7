#pragma once

#include "CPagedSearchWorker.h"

#include <corlink/Corlink.h>

#include <QList>
#include <QMetaType>

#include <vector>

class CTreeViewItem;

Q_DECLARE_METATYPE(CORLINK_FINDDATA_V30)

// Reads the record files of one search a window opened on a device and
// hands them over as rows in pages of 50; the handle given is closed here,
// read or not. Each row carries a copy of its file's record in column 7,
// for the player and the backup.
class RemoteFileSearchThread : public CPagedSearchWorker {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kRecordColumn = 7;
    static constexpr int kPlayColumn = 6;

    RemoteFileSearchThread();
    ~RemoteFileSearchThread() override;

    // Only while the thread is idle.
    void SetFileInfo(int handle) { m_lFindHandle = handle; }
    // Rows get an unchecked box in column 0 (true at first).
    void SetSupportRemoteBackup(bool support) { m_bSupportRemoteBackup = support; }

    // Every file of the handle into files, until the stop, then the handle
    // closed; a negative handle is neither read nor closed.
    void GetFileInfo(std::vector<CORLINK_FINDDATA_V30>& files, int handle);
    static CTreeViewItem* MakeRow(const CORLINK_FINDDATA_V30& file, int id, bool checkBox);

signals:
    void SetFileInfoToView(QList<CTreeViewItem*> items, int delivered, int total);
    void SetFileInfoNullToView();

protected:
    void run() override;

private:
    int m_lFindHandle = -1;
    bool m_bSupportRemoteBackup = true;
};

#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "RemoteFiles/RemoteLogSearchThread.h"

#include <QList>
#include <QPointer>
#include <QString>

class CProgress;
class CTreeViewItem;

// The Log row: the device's own log searched by mode, type and time into
// the table, oldest first, a page at a time under a progress dialog, and
// the rows shown backed up to an XML file. The page owns the search thread
// for the window's life; the window's relay shows the pages. Nothing to save.
class CDeviceLogPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    explicit CDeviceLogPage(const Context& context);
    ~CDeviceLogPage() override;

    void FirstSelection() override;
    void Stop() override;

    RemoteLogSearchThread& SearchThread() { return m_searchThread; }

public slots:
    void QueryRemoteLog();
    void QueryModeChange();
    void MainTypeChange();
    void OnCancelFindLog();
    void OnSetLogInfoNullToView();
    void OnClickRemoteLogBackup();
    void OnBackUp(const QString& path);
    void OnWriteOver(int result, const QString& reason = QString());

private slots:
    void OnLogRows(QList<CTreeViewItem*> rows, int delivered, int total);

private:
    // Ends the search; pages still on their way are dropped. The search's
    // dialog goes too, so that a window closed while it runs closes.
    void EndSearch();

    RemoteLogSearchThread m_searchThread;
    bool m_bAcceptRows = false;
    // The file the last backup went to, for its failure message.
    QString m_strBackupFile;
    QPointer<CProgress> m_pProgress;
};

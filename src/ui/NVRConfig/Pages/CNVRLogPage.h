#pragma once

#include "NVRConfig/CNVRConfigPage.h"
#include "RemoteFiles/RemoteLogSearchThread.h"

#include <QList>

class CTreeViewItem;

// The Log row: the NVR's log searched by mode, major and minor type and
// time, the ordinary entries and the disks' SMART ones merged oldest first,
// a page at a time under a progress dialog. The major types are those the
// NVR's device type keeps; the minor types come from the NVR's own table.
// The page owns its search thread for the window's life. Nothing to save.
class CNVRLogPage : public CNVRConfigPage {
    Q_OBJECT
public:
    // One minor type of the search form.
    struct MinorType {
        int major;
        int code;
        const char* text;  // translated in CNVRConfig
    };
    // The form's minor types of a major type (0 to 4), "All" first; empty
    // for any other.
    static std::vector<MinorType> MinorTypes(int major);

    explicit CNVRLogPage(const Context& context);
    ~CNVRLogPage() override;

    void FirstSelection() override;
    void Stop() override;

    RemoteLogSearchThread& SearchThread() { return m_searchThread; }

public slots:
    void InitMainLogType();
    void MainTypeChange();
    void QueryModeChange();
    void QueryRemoteLog();
    void OnCancelFindLog();
    void OnSetLogInfoNullToView();

private slots:
    void OnLogRows(QList<CTreeViewItem*> rows, int delivered, int total);

private:
    void AddMainLogTypeItem(const QString& text, int mainType);
    void EndSearch();

    RemoteLogSearchThread m_searchThread;
    bool m_bAcceptRows = false;
};

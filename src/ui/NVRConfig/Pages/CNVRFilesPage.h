#pragma once

#include "NVRConfig/CNVRConfigPage.h"
#include "RemoteFiles/RemoteFileSearchThread.h"

#include <QList>
#include <QPointer>

#include <vector>

class CRemotePlayWnd;
class CTreeViewItem;
class QModelIndex;

// The Files row: the record files the NVR keeps for one channel and a time
// range, listed a page at a time under a progress dialog, and a listed file
// played in the remote player on the channel of the last search. The page
// owns its search thread for the window's life. Nothing to read or save.
class CNVRFilesPage : public CNVRConfigPage {
    Q_OBJECT
public:
    // One entry of the channel list: its text and the index the search
    // turns into the channel number.
    struct Channel {
        QString name;
        int index;
    };

    explicit CNVRFilesPage(const Context& context);
    ~CNVRFilesPage() override;

    void FirstSelection() override;
    void Stop() override;

    // The analog channels, then the digital ones with a source, from the
    // working copies of the device record and the IP channels (null: none).
    static std::vector<Channel> ListChannels(int analogCount, const tagCORLINK_IPPARACFG_V40* ipParameters);

    RemoteFileSearchThread& FileThread() { return m_fileThread; }
    int RecordChannel() const { return m_lRecordChannel; }
    CRemotePlayWnd* RemotePlayer() const;

public slots:
    void QueryRemoteFile();
    void OnCancelFindFile();
    void OnSetFileInfoNullToView();
    void OnRecordFileListClick(const QModelIndex& index);

private slots:
    void OnFileRows(QList<CTreeViewItem*> rows, int delivered, int total);

private:
    void ShowDeviceInfo_File();
    void EndFileSearch();

    RemoteFileSearchThread m_fileThread;
    QPointer<CRemotePlayWnd> m_pRemotePlayWnd;
    int m_lRecordChannel = -1;
    bool m_bAcceptFiles = false;
};

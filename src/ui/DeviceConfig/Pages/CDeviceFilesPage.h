#pragma once

#include "DeviceConfig/CDeviceConfigPage.h"
#include "RemoteFiles/RemoteFileSearchThread.h"
#include "RemoteFiles/RemoteSnapshotSearchThread.h"

#include <QList>
#include <QPointer>

#include <memory>

class CPicturePlayWnd;
class CRemotePlayWnd;
class CTreeViewItem;
class QModelIndex;

namespace Zelvio {
class CPlaybackPicture;
}

// The Files row: the record files of a camera searched by lock state and
// time and played in the remote player, and its pictures searched by type
// and time and stepped through in the picture viewer. The page owns both
// search threads and the picture engine for the window's life; the
// window's relay shows their pages. Nothing to save.
class CProgress;

class CDeviceFilesPage : public CDeviceConfigPage {
    Q_OBJECT
public:
    explicit CDeviceFilesPage(const Context& context);
    ~CDeviceFilesPage() override;

    void FirstSelection() override;
    void Stop() override;

    RemoteFileSearchThread& FileThread() { return m_fileThread; }
    RemoteSnapshotSearchThread& SnapshotThread() { return *m_pSnapshotThread; }
    Zelvio::CPlaybackPicture& Pictures() { return *m_pPlaybackPicture; }
    bool IsRecordFileView() const { return m_bRecordFileView; }
    int RecordChannel() const { return m_lRecordChannel; }
    CRemotePlayWnd* RemotePlayer() const;
    CPicturePlayWnd* PictureViewer() const;

public slots:
    void QueryRemoteFile();
    void OnCancelFindFile();
    void OnSetFileInfoNullToView();
    void OnRecordFileRadioClick();
    void OnSnapshotFileRadioClick();
    void InitDisplaySnapshotFile(bool show);
    void OnRecordFileListClick(const QModelIndex& index);

    void OnSnapshotSearchClick();
    void OnCancelSearchSnapshot();
    void OnSnapshotSearchException(int code);
    void OnSnapshotListClick(const QModelIndex& index);
    void OnClickBeforePicture();
    void OnClickNextPicture();

    // The ticked files or pictures onto a backup disk of the device, and
    // the ticked pictures into a folder of the computer.
    void BackupFile();
    void BackupRecordFile();
    void BackupSnapshotFile();
    void OnExportPicture();

private slots:
    void OnFileRows(QList<CTreeViewItem*> rows, int delivered, int total);
    void OnSnapshotRows(QList<CTreeViewItem*> rows, int delivered, int total);

private:
    void FillCameras();
    void EndFileSearch();
    void EndSnapshotSearch();
    // The viewer's picture and the table's current row, after a step.
    void FollowViewer(int step);

    RemoteFileSearchThread m_fileThread;
    std::unique_ptr<Zelvio::CPlaybackPicture> m_pPlaybackPicture;
    std::unique_ptr<RemoteSnapshotSearchThread> m_pSnapshotThread;
    QPointer<CRemotePlayWnd> m_pRemotePlayWnd;
    QPointer<CPicturePlayWnd> m_pPicturePlayWnd;
    bool m_bRecordFileView = true;
    int m_lRecordChannel = -1;
    int m_iCurPictureRow = 0;
    bool m_bAcceptFiles = false;
    bool m_bAcceptSnapshots = false;
    // The dialog of the search that runs; a window closing closes it.
    QPointer<CProgress> m_pProgress;
    // cleared once the window closes: nothing of a search is shown then
    bool m_bOpen = true;
};

#pragma once

#include "Dialog/CBaseDialog.h"
#include "Event/CStreamDownloaderEvent.h"

#include "Public/CObserver.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class CEventPlaybackPlayWndPrivate;
class CTableView;
class CPushButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;

namespace Zelvio {
class CPlaybackFile;
class CStreamDownloader;
}  // namespace Zelvio

class Ui_CEventSearchDownLoadClass;

// Downloads the event recordings of one play window's camera: the files
// with check boxes and a status each, stop, a free-space check every
// second, and the window's channel switch blocked while it runs.
class CEventSearchDownLoad : public CBaseDialog, public Zelvio::CObserver {
    Q_OBJECT
public:
    CEventSearchDownLoad(CEventPlaybackPlayWndPrivate* windowPart, std::vector<Zelvio::CPlaybackFile*> files,
                         Zelvio::CStreamDownloader* downloader, const QString& title, QWidget* parent);
    ~CEventSearchDownLoad() override;

    void SetDownLoadTitle(QString title);
    void SetGroupAndStreamLSH(unsigned int group, unsigned int stream);
    void SetDownloadFiles(std::vector<Zelvio::CPlaybackFile*>& files, Zelvio::CStreamDownloader* downloader);
    bool IsEnableDownLoad();

    void Update() override;

    // For the window and the tests.
    CTableView* Table() const;
    QStandardItemModel* Model() const { return m_pModel; }
    CPushButton* DownloadButton() const;
    CPushButton* StopButton() const;
    QTimer* CheckTimer() const { return m_pCheckTimer; }
    QString StatusText(int row) const;

signals:
    void SignalStreamDownloaderEvent(const qZelvio::CStreamDownloaderEvent& event);

public slots:
    void OnDownLoad();
    void OnStop();
    void OnDownLoadCheck();
    void OnStreamDownloaderEvent(const qZelvio::CStreamDownloaderEvent& event);
    void OnHearderCheckStateChanged();

private:
    void EndOfDownload();
    void SetWindowSwitchEnabled(bool enabled);
    void WriteLog(int type, const QString& text);
    void Toast(const QString& text, bool isPath);
    void ToastAndEvent(const QString& text);

    std::unique_ptr<Ui_CEventSearchDownLoadClass> m_ui;
    CEventPlaybackPlayWndPrivate* m_pWindowPart;
    QString m_strTitle;
    int m_iGroupLSH = -1;
    int m_iStreamLSH = -1;
    Zelvio::CStreamDownloader* m_pDownloader = nullptr;
    QStandardItemModel* m_pModel = nullptr;
    QVector<QStandardItem*> m_statusCells;
    std::vector<Zelvio::CPlaybackFile*> m_files;
    QTimer* m_pCheckTimer = nullptr;
    int m_iSpaceError = 0;
    // Between a start and its end the window's switch is blocked.
    bool m_bBlocking = false;
};

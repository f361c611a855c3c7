#pragma once

#include "Dialog/CBaseDialog.h"
#include "Event/CPlaybackRemoteEvent.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class CDataDistributionThread;
class CPlayBackWidgetPrivate;
class CStandardItemModel;
class QDateTime;
class QStandardItem;
class QTimer;
class Ui_CPlaybackDownloadClass;

namespace Zelvio {
class CPlaybackFile;
class CPlaybackFileList;
class CPlaybackRemote;
}  // namespace Zelvio

// The download dialog of one playback window: the window's found files, up
// to four time periods and its tags, each checkable, with the size of what
// is checked and the free space of the download volume. It reads the lists
// and the window's engine through the page by window index. Closing only
// hides it; its rows keep their state until Reset. GUI thread.
class CPlaybackDownLoad : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr int kSizeRole = Qt::UserRole + 112;

    CPlaybackDownLoad(CPlayBackWidgetPrivate* page, int windowIndex, QWidget* parent);
    ~CPlaybackDownLoad() override;

    void SetDownLoadTitle(QString title);
    QString DownLoadTitle() const { return m_strTitle; }
    // Refills both tables the first time after construction or Reset.
    void InitDownloadFiles();
    void Reset();
    void InsertLabelFile(Zelvio::CPlaybackFile* tag);
    void InsertLabelFile(int row, Zelvio::CPlaybackFile* tag);
    void DeleteLabelFiles(int row);
    void UpdateTagIndex(int from);

    uint64_t GetFileSizeByFile() const;
    uint64_t GetFileSizeByTime() const;
    uint64_t GetFileSizeByTag() const;
    void CheckHDFreeSpace();
    bool IsHasFile() const;
    bool IsHasFile(const QDateTime& begin, const QDateTime& end) const;
    // True, with a notice shown, when the checked periods cannot be used.
    bool CheckTimeOverlap();
    void UpdateState(bool downloading);

    // A run: the checked files, then each checked period, then the checked
    // tags, one kind after the other. Each is false when it asked the
    // engine for nothing: no checked period has a recording, or no engine.
    bool DownloadSwitch();
    bool DownloadByFile();
    bool DownloadByTime();
    bool DownloadByTag();
    // The disk guard while a file is fetched: under 2 GiB the run stops.
    bool IsEnableDownLoad();
    void InitTimeDownLoadProgress();
    void CheckTimeDownLoadProgress(unsigned position);
    int Mode() const { return m_iMode; }
    QTimer* CheckTimer() const { return m_pCheckTimer; }
    static constexpr int kResumeRole = Qt::UserRole + 111;

    // For the window and tests.
    Ui_CPlaybackDownloadClass* Form() const { return m_ui.get(); }
    CStandardItemModel* FileModel() const { return m_pFileModel; }
    CStandardItemModel* TagModel() const { return m_pTagModel; }
    bool NeedsFilling() const { return m_bNeedsFilling; }

signals:
    void SignalFinishedRev();
    void SignalBeginDownLoad();

public slots:
    // Stops the window's download; nothing without an engine.
    void OnStopDonload();
    void OnDownLoad();
    void OnDownLoadCheck();
    void OnPlaybackRemoteEvent(const qZelvio::CPlaybackRemoteEvent& event);
    void OnSetFlowControl();
    void OnRevItems(QList<QStandardItem*> row);
    void OnUpdateDownloadBtnState();
    void OnSelectFileSizeChanged();

private:
    Zelvio::CPlaybackRemote* Remote() const;
    void Notice(const QString& text, bool isPath = false);
    void NoticeAndEvent(const QString& text);
    void WriteLog(int type, const QString& text, const qZelvio::CPlaybackRemoteEvent& event);
    bool DownloadRows(int mode, const CStandardItemModel* model, const Zelvio::CPlaybackFileList& files);
    void StartedOrFailed(bool started);
    void EndOfRun();
    // The run status cell of an engine index, null when out of range.
    QStandardItem* RunStatus(int index) const;
    static uint64_t CheckedSize(const CStandardItemModel* model);
    static int HeaderState(const CStandardItemModel* model);
    bool AnyPeriodChecked() const;
    void ResetPeriods();
    CStandardItemModel* NewTable(class CTableView* view, const QStringList& headers, bool widenStatus);

    std::unique_ptr<Ui_CPlaybackDownloadClass> m_ui;
    CPlayBackWidgetPrivate* m_pPage = nullptr;
    int m_iWindowIndex = -1;
    CStandardItemModel* m_pFileModel = nullptr;
    QVector<QStandardItem*> m_runStatusItems;
    CStandardItemModel* m_pTagModel = nullptr;
    QTimer* m_pCheckTimer = nullptr;
    QString m_strTitle;
    bool m_bNeedsFilling = true;
    int m_iMode = 0;
    unsigned m_uPendingDiskError = 0;
    // The thread of the fill in progress; rows of any other are refused.
    QPointer<CDataDistributionThread> m_pFillThread;
};

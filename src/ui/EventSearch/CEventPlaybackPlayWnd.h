#pragma once

#include "liveview/CPlayerFrame.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QMutex>
#include <QString>

#include <memory>

class CEventPlaybackPlayWndPrivate;
class CEventSearchDownLoad;
class CPlayWndGroup;
class CVideoSurfaceFrame;
class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace Zelvio {
class CPlaybackEvent;
class CStreamPlayer;
}  // namespace Zelvio

// One of the event search page's four play windows: the recording of one
// camera played by the page's engine, a title strip with the OSD time, tool
// buttons and a menu for snapshot, clip, sound, download and switching to
// another camera of the search. Player states come in as events posted to
// the window.
class CEventPlaybackPlayWnd : public CPlayerFrame, public Zelvio::CObserver {
    Q_OBJECT
public:
    // A name given here styles the border before the window's widgets exist.
    explicit CEventPlaybackPlayWnd(QWidget* parent = nullptr, const QString& name = QString());
    ~CEventPlaybackPlayWnd() override;

    void SetGroup(CPlayWndGroup* group) { m_pGroup = group; }
    CPlayWndGroup* GetGroup() const { return m_pGroup; }
    void SetId(unsigned int index);
    unsigned int GetId() const { return m_uIndex; }
    void SetPlayBackEvent(Zelvio::CPlaybackEvent* engine);
    void SetScaleType(int type);
    int GetStreamSize(int& w, int& h) const;
    void SetStream(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void SetGroupAndStreamName(QString group, const QString& camera);
    void Reset();
    void SetOSDTime(long seconds);
    void setObjectName(const QString& name);

    void Update() override;

    // For the page and the tests.
    QString GetTitle() const;
    QString GetTimeText() const;
    Zelvio::CHandle<Zelvio::CStream> GetStream() const { return m_hStream; }
    Zelvio::CHandle<Zelvio::CStream> GetPendingStream() const { return m_hPendingStream; }
    CEventSearchDownLoad* GetDownloadDialog() const { return m_pDownload; }
    QToolButton* CaptureButton() const { return m_pCaptureBtn; }
    QToolButton* RecordButton() const { return m_pRecordBtn; }
    QToolButton* SoundButton() const { return m_pSoundBtn; }
    QToolButton* DownloadButton() const { return m_pDownloadBtn; }
    QToolButton* SwitchChannelButton() const;
    QMenu* ChannelMenu() const;
    QAction* SnapshotAction() const { return m_pSnapshotAct; }
    CVideoSurfaceFrame* VideoFrame() const { return m_pPlayWnd; }
    // The player the window follows now; set and cleared under the mutex.
    Zelvio::CStreamPlayer* CurrentPlayer() const;
    // The entries a channel pop-up would offer now.
    QMenu* BuildChannelMenu(QWidget* parent);

signals:
    void SignalVoiceEnableChanded(int index, bool enabled);
    void SignalVoiceStateChanged(int index, bool open);
    void DoubleClicked(int index);
    void FullScreenCtrl();

public slots:
    void OnDownLoad();
    void OnSnapshot();
    void OnRecord();
    void OnSelectChannel();
    void OnOpenVoice();
    void RightMouseResponse(QPoint point);
    void OnSelectAct(QAction* action);
    void OnPause();

protected:
    void customEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnPlayerState(unsigned int state, unsigned int streamLSH);
    void PlayState();
    void StopState(unsigned int streamLSH);
    void RefreshTitle();
    // The title whole, shown cut in its middle where the window is too
    // narrow for it (its tool tip has it whole).
    void ShowTitle(const QString& title);
    void SetCaptureEnabled(bool enabled);
    void LayoutVideo(int areaW, int areaH);
    void FillChannelEntries(QMenu* menu) const;
    QString CameraName() const;
    void SelectInGroup();
    void Toast(const QString& text, bool isPath = false);
    void ToastAndEvent(const QString& text);
    void WriteLog(int type, const QString& text, unsigned int streamLSH, bool snapshot, unsigned int snapshotKey,
                  bool clip, unsigned int clipKey, long time = -1);

    std::unique_ptr<CEventPlaybackPlayWndPrivate> m_pPrivate;
    CPlayWndGroup* m_pGroup = nullptr;
    QToolButton* m_pDownloadBtn = nullptr;
    QToolButton* m_pCaptureBtn = nullptr;
    QToolButton* m_pRecordBtn = nullptr;
    QToolButton* m_pSoundBtn = nullptr;
    unsigned int m_uIndex = 0;
    Zelvio::CPlaybackEvent* m_pPlaybackEvent = nullptr;
    CEventSearchDownLoad* m_pDownload = nullptr;
    Zelvio::CStreamPlayer* m_pPlayer = nullptr;
    QString m_strPrefix;
    QString m_strGroupName;
    QString m_strStreamName;
    QString m_strState;
    QString m_strTitle;
    QAction* m_pDownloadAct = nullptr;
    QAction* m_pSnapshotAct = nullptr;
    QAction* m_pRecordAct = nullptr;
    QAction* m_pSoundAct = nullptr;
    QAction* m_pFullScreenAct = nullptr;
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    Zelvio::CHandle<Zelvio::CStream> m_hPendingStream;
    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pTimeLabel = nullptr;
    int m_iGroupLSH = -1;
    int m_iStreamLSH = -1;
    bool m_bPauseRequest = false;
    // The camera registered as in use since the last start, -1 when none.
    int m_iInUseLSH = -1;
    int m_iScaleType = 0;
    // Guards the player pointer against Update.
    mutable QMutex m_mutex;
};

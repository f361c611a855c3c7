#pragma once

#include "liveview/CBasePreviewPlayFrame.h"

#include "MainViewBusiness/RemotePlaybackData.h"
#include "PreviewEx/CObservablePreview.h"
#include "liveview/CPreviewPlayBottom.h"
#include "Public/CDeferredMenu.h"

#include <QDate>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <ctime>
#include <optional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CMainViewContainerHost;
class CMainViewPageHost;
class CPlayBackSearch;
class CRemoteSearchDownLoad;
class CRectSelection;
class CPreviewPlayBottom;
class CPTZControlWnd;
class CSpeedLabel;
class CVideoSurfaceFrame;
class QIcon;
class QMenu;
class QMimeData;
class QStandardItem;
class QTimer;
class QToolButton;

namespace Zelvio {
class CGroup;
class CPreviewStream;
class CPreviewStreamCycle;
}  // namespace Zelvio

// The live player's draw callback while a zoom or 3D rectangle is dragged:
// user is the id of the window whose rectangle it draws.
void DrawFun3D(int port, void* context, int user);

// The tile of a main view page: one window showing one camera live. The
// container makes 64 of them once and lends them to the pages; a page sets
// itself with SetMainviewWnd and connects the signals it needs. Everything
// runs on the GUI thread; the preview's states arrive queued.
class CPreviewPlayWnd : public CBasePreviewPlayFrame {
    Q_OBJECT
public:
    CPreviewPlayWnd(int id, QWidget* parent = nullptr);
    ~CPreviewPlayWnd() override;

    bool StartPreview(Zelvio::CHandle<Zelvio::CStream>& camera);
    // The camera of an item of the main view's group tree.
    bool StartPreview(QStandardItem* item);
    void StopPreview();
    void StopAllWhenStopPreview();

    bool StartGroupCyclePreview(Zelvio::CHandle<Zelvio::CGroup> group, int seconds);
    bool StartMultiStreamPreview(const std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras, int seconds);
    void StopCyclePreview();
    bool NextCycle();
    bool PrevCycle();
    // The camera shows in the window's own cycle until its next page.
    bool TemporaryCyclePreview(const Zelvio::CHandle<Zelvio::CStream>& camera);

    bool IsPreviewing() const;
    bool IsPlaybacking() const;
    bool GetWndState() const { return m_bPlaybackMode; }
    bool IsRecord() const;
    bool IsLocalRecord() const;
    bool IsPlaybackRecord() const;
    bool IsOpenVoice() const;
    // A download of the instant playback runs.
    bool IsDownloadTag() const;
    bool IsEnableRecord() const;
    bool IsEnableSnapshot() const;
    bool IsSingalCyclePreview() const;
    bool IsStreamSingalCyclePreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    bool IsPreviewWindowEnableUpdate() const;
    unsigned int GetWndNOInMaiview() const { return m_uWndId; }
    // The live video's id; its native window is made on the first call.
    void* GetPreviewWindowHandle() const;
    void* GetPlayWndId() const { return GetPreviewWindowHandle(); }
    Zelvio::CHandle<Zelvio::CStream> GetPreviewStream() const;
    int GetPreviewStreamDeviceType() const;
    int GetCycleGroupLsh() const;
    // Seconds per camera of the window's own cycle.
    int GetCycleTime() const;
    CPlayBackSearch* GetPlaybackPtr() const { return m_pPlayBackSearch.get(); }
    // Instant playback, for the page.
    void PlayStateChanged(CPreviewPlayBottom::State state);
    void StartPlayBack(long time);
    void PlaybackFromStartTime();
    void RecordPlaybackStartTime();
    // Now less the configured instant playback time.
    time_t GetStartPlaybackTime(CPlayBackSearch* search = nullptr) const;
    time_t GetRecordedStartTime() const { return m_tPlaybackStart; }
    void StopPlayback();
    // The day of the window's last search; null before the first.
    QDate GetSearchDate() const;
    QString GetPlaySpeed();
    void SetStopPlaybackState(const Zelvio::CHandle<Zelvio::CStream>& camera);
    CRemoteSearchDownLoad* GetRemoteDownload() const;
    int GetLastPlaybackState() const { return m_iLastPlaybackState; }
    CVideoSurfaceFrame* GetPlaybackFrame() const { return const_cast<CPreviewPlayWnd*>(this)->PlaybackSurface(); }
    int GetStreamSize(int& width, int& height) const;
    unsigned short GetVolume() const;
    bool IsSelected() const { return m_bSelected; }
    bool IsEZoomOpen() const { return m_bDigitalZoom; }
    // The video area of the last layout, in window coordinates.
    QRect GetVideoRect() const { return QRect(m_iVideoLeft, m_iVideoTop, m_iVideoWidth, m_iVideoHeight); }

    bool Record();
    bool UiStartLocalRecord(Zelvio::CHandle<Zelvio::CStream> camera);
    bool StopLocalRecord();
    bool OpenVoice();
    bool CloseVoice();
    bool SetVolume(unsigned short volume);

    void SetMainviewWnd(QWidget* page);
    QWidget* GetMainviewWnd() const { return m_pMainView; }
    void SetPTZWnd(CPTZControlWnd* panel) { m_pPTZWnd = panel; }
    void SetScaleType(int type);
    void SetBorderColor(int color);
    void SetPreviewWindowUpdateEnabled(bool enabled);
    // Binds the PTZ panel to this window's preview, or frees it when it holds
    // this window's camera.
    void ConnectPtzControl(bool connect);
    // One PTZ command for the window's camera through the panel, after the
    // PTZ right (with the notice for a start): mouse, wheel, arrow keys and
    // the control keyboard.
    bool PTZControl(int command, int stop, int value);
    void SetPTZOpen(bool open);
    void SetZoomOpen(bool open);

    // Input: mouse PTZ on a 3 by 3 grid over the picture, drags between
    // windows and from the page's tree, the zoom and 3D rectangles.
    int MouseEventToPtzCommand(QMouseEvent* event) const;
    void PTZControlByMouse(int command);
    void SetPTZMouse(int command);
    bool IsMousePtzMode() const;
    bool IsAcceptableDragInfo(QWidget* source) const;
    // A drop of data dragged from source; false when nothing is done.
    bool DropFrom(QWidget* source, const QMimeData* data);
    // The rectangle over the player's picture, into its context (a QPainter
    // from this platform's player, or the current OpenGL context).
    void DrawRectWithOpenGL(void* context = nullptr);
    const CRectSelection& GetRectSelection() const { return *m_pRect; }
    // The instant playback's tag download list; deleted when the window
    // stops everything on its camera.
    void SetDownloadList(QWidget* list) { m_pRemoteDownload = list; }
    QWidget* GetDownloadList() const { return m_pRemoteDownload.data(); }

    // The window's camera started or stopped voice talk; the container tells the trees.
    void SetVoiceTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh) override;
    void FilterFunctionByChannelType() override {}
    virtual void FilterFunctionByChannelType(const Zelvio::CHandle<Zelvio::CStream>& camera);

    // Menus: their entries exist from the start, the menus themselves are
    // built when first asked for; exposed to the page and to tests.
    QMenu* GetLiveMenu() const { return m_liveMenu.Menu(const_cast<CPreviewPlayWnd*>(this)); }
    QMenu* GetPlaybackMenu() const { return m_playbackMenu.Menu(const_cast<CPreviewPlayWnd*>(this)); }
    // Builds the strip when it does not exist yet.
    CPreviewPlayBottom* GetToolBar() const { return ToolBar(); }
    // Makes the live surface when it does not exist yet.
    CVideoSurfaceFrame* GetPreviewFrame() const { return const_cast<CPreviewPlayWnd*>(this)->PreviewSurface(); }
    void SetViewWindowSize(int width, int height);

signals:
    void LocalRecordSignal();
    void DoubleClickedSignal();
    void PreviewStopSig(uint uStreamLsh);
    void SwitchToPlayBack();
    void SignalPreviewWndEnableUpdate(int bEnable);
    void SignalOpenEZoom();
    void SignalResetCalenderStatus();
    void SignalStartCheckRemoteFile();
    void SignalShowMessage(QString strTitle, QString strInfo);
    void PreviewStartSig(uint uStreamLsh);
    void SignalCloseDownload();
    void SignalDragGroupPreview(uint uGroupLsh);

public slots:
    void UpdatePreviewState(Zelvio::CObservablePreview::StateType statePlay, uint uStreamLsh);
    void Snapshot();
    void LocalRecord();
    void VoiceCtrl();
    void VoiceTalk();
    void CheckTime();
    void ShowStreamState();
    void ShowStreamConfig();
    void ShowPTZ();
    void EZoom();
    void CloseEZoom();
    void FullScreenCtrl();
    void StopPreviewSlot();
    void ChildWndClicked() { SingleClick(); }
    void SingleClick();
    void ShowMenu(const QPoint& point);
    void OnPreviewWndEnableUpdate(int enable);
    void OnPlaybackWndEnableUpdate(int enable);
    void OnShowMessage(QString title, QString text);
    void OnCloseDownload();
    // Instant playback.
    void SwitchState();
    void PlaybackStartPlay();
    void PlaybackStopPlay();
    void PlaybackFast();
    void PlaybackSlow();
    void PlaybackFrame();
    void OnSlotQuickAddTag();
    void OnSlotCustomAddTag();
    void OnSlotSaveTag(const QString& name);
    void OnSlotDownLoadTag();
    void OnUpdateDownLoadTag();
    void PlaybackSnapshot();
    void PlaybackRecord();
    void PlaybackVoiceCtrl();
    void CheckPlaybackVedioSpace();
    void UpdatePlaybackTime();
    void UpdatePlaybackState(Zelvio::CObservablePlaybackRemote::StateType statePlay,
                             tagRemotePlaybackData struData, unsigned int uStreamLsh);
    void OnSlotUpdateSwitchFile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenu();
    // The menu of entries (null for a separator), built on the first call.
    void Reset();
    void SetStartPreviewState(Zelvio::CHandle<Zelvio::CStream> camera);
    void SetStopPreivewState(Zelvio::CHandle<Zelvio::CStream> camera, unsigned int streamLsh);
    void EnableLiveEntries(bool enable);
    void LeavePlaybackMode();
    // The tool strip and the speed label are built on first need: most of
    // the 64 windows never show them. What is set on a strip button before
    // the strip exists waits in m_stripPending and is applied when it is
    // built; reading the strip builds it.
    using StripButton = QToolButton* CPreviewPlayBottom::*;
    using Entry = CDeferredMenu::Entry;
    struct StripLook;
    CPreviewPlayBottom* ToolBar() const;
    CPreviewPlayBottom* BuildToolBar();
    CVideoSurfaceFrame* PreviewSurface();
    CVideoSurfaceFrame* PlaybackSurface();
    // What every video surface gets once made.
    void WatchSurface(CVideoSurfaceFrame* surface, bool updates);
    StripLook& PendingLook(StripButton button);
    bool StripEnabled(StripButton button) const;
    void SetStripEnabled(std::initializer_list<StripButton> buttons, bool enabled);
    void SetStripLook(StripButton button, const QIcon& icon, const QString& tip);
    void SetStripSheet(StripButton button, const QString& sheet);
    void SetStripState(CPreviewPlayBottom::State state, bool showTagButtons);
    CPreviewPlayBottom::State StripState() const;
    void HideToolBar();
    CSpeedLabel* SpeedLabel();
    void HideSpeedLabel();
    void SetNormalLook(StripButton button);
    QString CameraName(const Zelvio::CHandle<Zelvio::CStream>& camera) const;
    CMainViewPageHost* Page() const { return m_pPage; }
    // The PTZ panel holds this window's camera.
    bool HoldsPtzPanel() const;
    // The container makes the shared panel when a window first needs it to
    // show or to steer; until then a window has none.
    void TakePtzPanel();
    static CMainViewContainerHost* Container();
    // Instant playback's share of the window.
    void ConnectPlayback();
    void SetPlayingLook();
    void SetPausedLook(bool singleFrame);
    void SetResumedLook(bool normal);
    void SetPlaybackEntriesEnabled(std::initializer_list<StripButton> buttons, const std::vector<Entry*>& entries,
                                   bool enabled);
    void ShowTagEntries(bool shown);
    bool AddTag(const std::string& name);
    bool CanTag();
    void ToastPath(const char* path);
    // Input helpers, beside the handlers.
    void CreateInput();
    void DestroyInput();
    bool Is3DPosition() const;
    bool PreviewFrameFilter(QEvent* event);
    bool ToolBarFilter(QEvent* event);
    void StartDrag();
    void SendWheelStop();

    std::unique_ptr<CPlayBackSearch> m_pPlayBackSearch;
    int m_iMousePtzCmd = -1;
    bool m_bMousePtzPressed = false;
    int m_iMarginX = 1;
    int m_iMarginY = 1;
    int m_iVideoWidth = 0;
    int m_iVideoHeight = 0;
    int m_iVideoLeft = 0;
    int m_iVideoTop = 0;
    bool m_bSelected = false;
    // Built by ToolBar(), which a const reader may call.
    mutable CPreviewPlayBottom* m_pToolBar = nullptr;
    std::vector<StripLook> m_stripPending;
    CPreviewPlayBottom::State m_stripState = CPreviewPlayBottom::Live;
    bool m_bStripTags = false;
    CSpeedLabel* m_pSpeedLabel = nullptr;
    QFrame* m_pCurFrame = nullptr;
    CVideoSurfaceFrame* m_pPreviewFrame = nullptr;
    CVideoSurfaceFrame* m_pPlaybackFrame = nullptr;
    bool m_bPreviewUpdates = true;
    bool m_bPlaybackUpdates = true;
    // The video area has been laid out at least once.
    bool m_bVideoPlaced = false;
    QWidget* m_pMainView = nullptr;
    CMainViewPageHost* m_pPage = nullptr;
    unsigned int m_uWndId = 0;

    mutable CDeferredMenu m_liveMenu{"CPreviewPlayWnd"};
    Entry* m_pActSnapshot = nullptr;
    Entry* m_pActRecord = nullptr;
    Entry* m_pActPTZ = nullptr;
    Entry* m_pActEZoom = nullptr;
    Entry* m_pActStreamState = nullptr;
    Entry* m_pActStreamConfig = nullptr;
    Entry* m_pActCheckTime = nullptr;
    Entry* m_pActSound = nullptr;
    Entry* m_pActStopPreview = nullptr;
    Entry* m_pActPlayback = nullptr;
    int m_iLastPlaybackState = 5;

    mutable CDeferredMenu m_playbackMenu{"CPreviewPlayWnd"};
    Entry* m_pActPlay = nullptr;
    Entry* m_pActStop = nullptr;
    Entry* m_pActFast = nullptr;
    Entry* m_pActSlow = nullptr;
    Entry* m_pActFrame = nullptr;
    Entry* m_pActQuickTag = nullptr;
    Entry* m_pActCustomTag = nullptr;
    Entry* m_pActDownloadTag = nullptr;
    Entry* m_pActPlaybackSnapshot = nullptr;
    Entry* m_pActPlaybackRecord = nullptr;
    Entry* m_pActPlaybackSound = nullptr;
    Entry* m_pActPreview = nullptr;

    QPointer<QWidget> m_pRemoteDownload;
    QTimer* m_pSpaceTimer = nullptr;
    QTimer* m_pTimeTimer = nullptr;
    bool m_bDigitalZoom = false;
    int m_iScaleType = -1;
    bool m_bPlaybackMode = false;
    // Who asked for the stop under way, for its log row.
    std::optional<uint32_t> m_uStopUserLSH;
    Zelvio::CPreviewStream* m_pPreview = nullptr;
    std::unique_ptr<Zelvio::CPreviewStreamCycle> m_pCycle;
    CPTZControlWnd* m_pPTZWnd = nullptr;
    time_t m_tPlaybackStart = 0;
    bool m_bDownloadShown = false;
    int m_iPlaybackSpaceResult = 0;

    // Input state.
    std::unique_ptr<CRectSelection> m_pRect;
    QPoint m_dragStart;
    bool m_bOverToolBar = false;
    QTimer* m_pWheelStopTimer = nullptr;
    int m_iWheelCmd = -1;
};

#pragma once

#include "Event/CPlaybackRemoteEvent.h"
#include "liveview/CPlayerFrame.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <ctime>
#include <memory>

class CPlayBackWidgetPrivate;
class CPlaybackDownLoad;
class CPlaybackEditTag;
class CPlaybackWndPrivate;
class CSmartMenu;
class CSpeedLabel;
class CTagMenu;
class CPlayWndBottom;
class QAction;
class QIcon;
class QLabel;
class QMimeData;
class QTimer;
class QToolButton;

namespace Zelvio {
class CPlaybackFile;
}

// One of the playback page's sixteen windows: a title row (number, group and
// camera, a state, the picture time), the play frame the player decodes
// into, a floating speed label and a context menu. It holds no engine: it
// looks its own up in the page state by window number each time. A drop of
// cameras from the page's tree asks the page to search them here.
class CPlaybackWnd : public CPlayerFrame, public Zelvio::CObserver {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 18;
    static constexpr const char* kMimeType = "Playback/Stream";

    // A name given here is in the border's rule before any widget inside
    // exists; named afterwards, every widget inside is polished again.
    CPlaybackWnd(CPlayBackWidgetPrivate* page, QWidget* parent = nullptr, const QString& name = QString());
    ~CPlaybackWnd() override;

    void SetId(unsigned int id);
    unsigned int GetId() const { return m_uWndId; }
    void SetStream(const Zelvio::CHandle<Zelvio::CStream>& camera);
    void Reset();
    void setObjectName(const QString& name);
    void SetScaleType(int type);
    int GetScaleType() const { return m_iScaleType; }
    void SetViewWindowSize(int width, int height);
    void UpdateTitleName();
    void ShowSpeedText();
    // The speed label's text for a speed step; empty outside -3 to 3.
    static QString SpeedText(int step);
    // The dragged rectangle as fractions of the frame: left and top where
    // the press was, right and bottom where the mouse is, kept inside.
    static QRectF DragArea(const QPointF& press, const QPointF& now, const QSizeF& frame);

    // Whether a drag from source carrying data may end here, and the drop.
    bool AcceptsDrag(const QObject* source, const QMimeData* data) const;
    bool DropFrom(const QObject* source, const QMimeData* data);

    // Engine threads.
    void Update() override;

    // For the page and the tests.
    QString GetTitle() const;
    QString GetTimeText() const;
    QString GetSpeedText() const;
    int GetStreamLsh() const { return m_nStreamLsh; }
    int GetGroupLsh() const { return m_nGroupLsh; }
    QRectF GetArea() const { return QRectF(QPointF(m_dAreaLeft, m_dAreaTop), QPointF(m_dAreaRight, m_dAreaBottom)); }
    QAction* PlayAction() const { return m_pActPlay; }
    QAction* PauseAction() const { return m_pActPause; }
    QAction* RecordAction() const { return m_pActRecord; }
    QString GetState() const { return m_strState; }
    QAction* DownLoadAction() const { return m_pActDownLoad; }
    // The strip's buttons; asking for one makes the strip.
    QToolButton* DownLoadButton();
    // Made by the first permitted download request, kept for the window's life.
    CPlaybackDownLoad* DownLoadDialog() const;
    CSmartMenu* SmartMenu() const { return m_pSmartMenu; }
    CTagMenu* TagMenu() const { return m_pTagMenu; }
    CSpeedLabel* SpeedLabel() const { return m_pSpeedLabel; }
    QWidget* PlayFrame() const;
    // The smart-search area: 64 rows of 96 cells, 1 for a searched cell.
    const unsigned char (&SmartMask() const)[64][96];
    // Made by the first edit request, until the window's reset.
    CPlaybackEditTag* EditTagDialog() const;
    QToolButton* TagButton();
    QToolButton* SmartButton();
    QToolButton* ZoomButton();
    QAction* ZoomAction() const { return m_pActZoom; }
    bool IsDrawArea() const { return m_bDrawArea; }
    bool IsFullArea() const { return m_bFullArea; }
    bool IsDigitalZoom() const { return m_bDigitalZoom; }
    // The motion-grid cells of 22 columns by 18 rows that the area, as
    // fractions of a frame of that size, holds whole; every cell for the
    // whole picture. How many cells were marked; none on a frame smaller
    // than a cell.
    static int AreaToMask(const QRectF& area, bool fullArea, const QSize& frame, unsigned char (&mask)[64][96]);

    void RestoreDigitalZoom();
    // Fills the smart mask from the area over the play frame.
    int TransRectAreaToAnalysisScope();
    // The player's display thread, through the draw registry.
    void DrawRectWithOpenGL(void* context);

signals:
    void SignalPlaybackRemoteEvent(const qZelvio::CPlaybackRemoteEvent& event);
    void SignalPlaybackDownLoadEvent(const qZelvio::CPlaybackRemoteEvent& event);
    void SignalSelected(int id);
    void SignalSearchSelected(int id);
    void SignalShowTagToolBar(int id);
    void SignalShowDynamicFrame(int id);
    void SignalPlay(int id);
    void SignalEnableAddTag(bool enable);
    void SignalSetPlaybackTime(int id, time_t time);

public slots:
    void OnSelectedThis();
    void OnRightMouseResponse(const QPoint& point);
    void OnPlaybackRemoteEvent(const qZelvio::CPlaybackRemoteEvent& event);
    void OnPlay();
    void OnPause();
    void OnStop();
    void OnFastPlay();
    void OnSlowPlay();
    void OnSingleFrame();
    void OnSnapshot();
    void OnRecord();
    void OnOpenVoice();
    void OnDownLoad();
    void OnSetDownState();
    void OnUpdateOSDTime();
    // Tags.
    void OnOpenTag();
    void OnAddDefaultTag();
    void OnAddCustomTag();
    void OnAddTag(const QString& name);
    void OnEditTag();
    void OnDeleteTag(int row);
    void OnReLoadTag();
    // The window's tags searched on the device, the page's other windows
    // left as they are; no control offers it, since the tag menu holds
    // exactly its three commands.
    void OnSearchTag();
    void OnSearchTagFinished();
    void UpdateTagToolBar();
    // Smart search and zoom.
    void OnOpenDynamic();
    void OnCloseDynamic();
    void OnDrawArea();
    void OnDrawFullScreen();
    void OnClearScreen();
    void OnAnalysis();
    void OnSearchAnalysisFinished();
    void OnDynamicPrevious();
    void OnDynamicNext();
    void OnDigitalZoom();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void ShowEvent() override;
    void HideEvent() override;
    void StripMade(CPlayWndBottom& strip) override;

private:
    // The strip's buttons, in the strip's order. Each one's state is kept
    // until the strip is made, and given to the button then.
    enum Tool {
        ToolPlay,
        ToolPause,
        ToolStop,
        ToolSlow,
        ToolFast,
        ToolFrame,
        ToolZoom,
        ToolTag,
        ToolSmart,
        ToolCapture,
        ToolRecord,
        ToolDownLoad,
        ToolSound,
        ToolCount
    };
    QToolButton* ToolButton(Tool tool);
    void SetToolEnabled(Tool tool, bool on);
    // The button and its menu entry alike.
    void EnableTool(Tool tool, QAction* action, bool on);
    void SetToolVisible(Tool tool, bool visible);
    void SetToolLook(Tool tool, const QIcon& icon, const QString& tip);
    void SetToolHighlighted(Tool tool, bool on);

    // The state the controls take after an engine notice.
    void ConnectCommands();
    void SetPlayState();
    void SetStopState(const qZelvio::CPlaybackRemoteEvent& event);
    void UnPauseState();
    void SetButtonState(bool on);
    // Shows the playing/paused pair: the one given, the other hidden.
    void ShowPlayButton(bool play, bool playEnabled);
    void EnableSteps(bool on);
    // One speed step of this window, or of the group when it plays in step.
    void StepSpeed(bool faster);
    void SetRecordLook(bool recording);
    void SetSoundLook(bool open);
    void WriteLog(int type, const char* text, int clipLsh = -1);
    // The bound camera and whether the user holds the right on it; a
    // refusal is shown with the text.
    bool MayUse(int right, const char* refusal);
    void Toast(const QString& text, bool link = false);
    void ToastAndEvent(const QString& text);
    Zelvio::CPlaybackRemote* Engine() const;
    bool EngineIsPlaying() const;
    void PlaceSpeedLabel();
    void ShowTitle();
    void ClearArea();
    // Hands the area and the modes to the drawing thread as one.
    void PublishOverlay();
    // Whether the window may take or change a tag now: playing, not
    // downloading, and the user may play the camera back.
    bool MayTag();
    void TagAdded(Zelvio::CPlaybackFile* tag);
    void ConnectTools();
    // Closes the side panel of mode when this window, selected, has it
    // open; otherwise makes mode this window's panel. True when it opened.
    bool SwitchToolMode(int mode, QWidget* panel);
    void SetButtonLook(QToolButton* button, bool on);
    void StepToEvent(bool next);
    QAction* NewAction(const char* icon, const QString& text);

    std::unique_ptr<CPlaybackWndPrivate> d;
    unsigned int m_uWndId = 0;
    QString m_strWndName;
    QString m_strGroupName;
    QString m_strStreamName;
    QString m_strState;
    // The whole title; the label shows it cut to its width.
    QString m_strTitle;
    QAction* m_pActPlay = nullptr;
    QAction* m_pActPause = nullptr;
    QAction* m_pActStop = nullptr;
    QAction* m_pActSlow = nullptr;
    QAction* m_pActFast = nullptr;
    QAction* m_pActFrame = nullptr;
    QAction* m_pActZoom = nullptr;
    QAction* m_pActDownLoad = nullptr;
    QPointer<CPlaybackDownLoad> m_pDownLoadDlg;
    QPointer<CPlaybackEditTag> m_pEditTagDlg;
    QAction* m_pActSnapshot = nullptr;
    QAction* m_pActRecord = nullptr;
    QAction* m_pActSound = nullptr;
    QAction* m_pActFullScreen = nullptr;
    CSmartMenu* m_pSmartMenu = nullptr;
    CTagMenu* m_pTagMenu = nullptr;
    QLabel* m_pTitlelabel = nullptr;
    QLabel* m_pTimeLabel = nullptr;
    CSpeedLabel* m_pSpeedLabel = nullptr;
    int m_nStreamLsh = -1;
    int m_nGroupLsh = -1;
    double m_dAreaLeft = -1.0;
    double m_dAreaTop = -1.0;
    double m_dAreaRight = -1.0;
    double m_dAreaBottom = -1.0;
    bool m_bDrawArea = false;
    bool m_bFullArea = false;
    bool m_bMousePressed = false;
    bool m_bZoomCursor = false;
    bool m_bToolBarShown = false;
    double m_dPressX = 0.0;
    double m_dPressY = 0.0;
    bool m_bDigitalZoom = false;
    QTimer* m_pOSDTimer = nullptr;
    bool m_bUserPause = false;
    unsigned int m_uClipError = 0;
    int m_iScaleType = 0;
};

#pragma once

#include "CMotionAreaHandler.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "MainViewBusiness/LiveViewStateTypes.h"
#include "liveview/CVideoSurfaceFrame.h"
#include "Public/CHandle.h"

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class CDrawWithOpenGL;
class CPreviewStreamMgr;
class CTextFrame;
class QPainter;
class QTimer;
class StreamConfigPreviewThread;
namespace Zelvio {
class CPreviewStream;
}

// The configuration page's small live picture, and the shapes drawn over it:
// the motion grid, the tampering area and the privacy zones. The picture is
// started and stopped by a worker; the player draws the shapes in its draw
// callback on its own thread, from a copy taken under the drawing lock, while
// the GUI thread edits them with the mouse.
class CStreamPreviewWnd : public CVideoSurfaceFrame {
    Q_OBJECT
public:
    using HStream = Zelvio::CHandle<Zelvio::CStream>;
    enum DrawModeType { DrawNothing = 0, DrawMotion = 1, DrawTamper = 2, DrawPrivacy = 3, DrawOSD = 4 };
    static constexpr int kWidth = 352;
    static constexpr int kColumns = 22;
    static constexpr int kAreaCount = 22 * 18;
    static constexpr int kPrivacyZones = 4;
    static constexpr int kStatePollMs = 3000;
    // Boxes 0 to 7 are the text rows, 8 the camera name, 9 the date and time.
    static constexpr int kOSDBoxes = 10;
    static constexpr int kOSDText = 44;
    static constexpr int kTimeBox = 9;

    explicit CStreamPreviewWnd(QWidget* parent);
    ~CStreamPreviewWnd() override;

    bool StartPreview(HStream& camera);
    bool StopPreview();
    bool IsPreviewing() const;
    // 0: 288 lines and 18 grid rows; otherwise 240 and 15. The grid's cells
    // are cleared.
    void SetPreviewSize(int ntsc);
    int ReferenceHeight() const { return m_iHeight; }
    // Ends the worker, then the preview.
    void OnClose();
    Zelvio::CPreviewStream* Preview() const { return m_pPreview; }

    // Drawing.
    bool SetRegisterDrawFun(DrawModeType mode);
    DrawModeType DrawMode() const;
    void SetEditAllowed(bool allowed) { m_bEditAllowed = allowed; }
    bool EditAllowed() const { return m_bEditAllowed; }
    // Draws the shapes of the current mode with the player's painter.
    void DrawRectWithOpenGL(QPainter* painter);
    // The OSD boxes: windows of their own over the picture, dragged by hand.
    void SetOSDText(int box, const QByteArray& text);
    QString OSDText(int box) const;
    void SetOSDPosition(int box, const QPoint& position);
    QPoint OSDPosition(int box) const;
    void SetRectDisplay(int box, bool shown);
    CTextFrame* OSDFrame(int box) const;
    // The box the arrow keys move: the one pressed last, the date box after
    // a hand-over, none (-1) after a text row went.
    void SetSelectedOSD(int box) { m_iSelectedOSD = box >= 0 && box < kOSDBoxes ? box : -1; }
    int SelectedOSD() const { return m_iSelectedOSD; }
    // While the boxes are drawn: moves the selected shown box one preview
    // pixel (large: eight) the key's way, kept inside the picture; false
    // for any other key or when there is no such box.
    bool StepSelectedOSD(int key, bool large);
    // Lays the boxes out from their texts and positions.
    void BeginDrawOSD();
    // Freezes the boxes and hides them.
    void EndDrawOSD();
    // Shows the boxes that have a text and are to be shown.
    void ShowOSDDlg();

    // The area list (tampering area in entry 0, privacy zones in 0 to 3),
    // in preview pixels; an entry is valid when left < right and top < bottom.
    QRect Area(int index) const;
    void SetArea(int index, const QRect& area);
    void ClearAreas();
    int SelectedArea() const;
    void SetSelectedArea(int index);
    int GetValidRectCount() const;

    void SetMotionCellInfo(const QVector<bool>& cells);
    void GetMotionCellInfo(QVector<bool>& cells) const;
    void SetAllMotionCellEnable(bool enable);
    int MotionRows() const;

signals:
    // From the draw callback once it wrote the time box.
    void SignalGetTimeOK();
    void SignalPreviewStopped();
    void SingalPreviewStarted();
    void SingalPreviewFailed();

public slots:
    void OnPreviewStarted();
    void OnPreviewStopped();
    void OnPreviewFailed();
    void CheckPlayState();
    void OnGetTimeOK();
    void OnOSDMousePressed();
    void OnOSDMouseRelease(int iNumber, QPoint ptPos);
    void OnUpdatePreviewState(Zelvio::CObservablePreview::StateType statePlay, unsigned int uStreamLsh);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the draw callback reads, copied under the lock.
    struct Shapes {
        DrawModeType mode = DrawNothing;
        int height = 288;
        int selected = -1;
        std::array<QRect, kAreaCount> areas;
        MotionGridShape grid;
    };
    struct OSDBox {
        QPoint position;
        std::array<char, kOSDText> text {};
        bool shown = false;
        CTextFrame* frame = nullptr;  // the window's child, made at first use
    };

    void OnStopped();
    // Steps the grid in the motion mode; true when the event edits areas.
    bool EditsAreas(DrawModeType mode, const QPoint& point, void (CMotionAreaHandler::*gridStep)(const QPoint&));
    void OnNoPrivilege(const QString& text);
    void OnLoginFailed(quint64 error, const QString& device);
    int FirstAreaAt(const QPoint& point) const;
    int GetEmptyRect() const;
    void ReadyForZoom(const QPoint& point);
    QPoint Clamped(const QPoint& point) const;
    static void DrawEightRects(CDrawWithOpenGL& draw, const QRect& area, int height);
    static void DrawShapes(const Shapes& shapes, CDrawWithOpenGL& draw);
    void WriteTimeBox();

    std::unique_ptr<CPreviewStreamMgr> m_pPreviewMgr;
    Zelvio::CPreviewStream* m_pPreview = nullptr;
    std::unique_ptr<StreamConfigPreviewThread> m_pThread;
    QTimer* m_pStateTimer = nullptr;
    int m_iHeight = 288;
    int m_iDrawToken = 0;

    // Shared with the draw callback under m_drawLock; written on the GUI
    // thread only.
    mutable std::mutex m_drawLock;
    Shapes m_shapes;
    CMotionAreaHandler* m_pGrid = nullptr;
    // The time box's text is written by the callback, the rest on the GUI
    // thread; all under m_drawLock.
    std::array<OSDBox, kOSDBoxes> m_boxes;
    std::atomic<bool> m_bFrozen { false };
    int m_iSelectedOSD = -1;

    // Editing state, GUI thread only.
    bool m_bEditAllowed = true;
    int m_iMovingArea = -1;
    QPoint m_lastMove;
    int m_iResizeArea = -1;
    int m_iHandle = -1;
    bool m_bResizing = false;
    QPoint m_lastResize;
    int m_iNewArea = -1;
    bool m_bDrawing = false;
    QPoint m_drawStart;
    QPoint m_drawEnd;
    bool m_bHover = false;
};

#pragma once

#include "liveview/CPreviewPlayDlg.h"

#include "MainViewBusiness/LiveViewStateTypes.h"
#include "PreviewPlayWnd/CRectSelection.h"

#include <QString>

#include <memory>

class CEMapPreviewBottom;
class CPTZControlWnd;
class QMouseEvent;

// The electronic map's pop-up live window: the stand-alone preview with a
// tool bar (snapshot, record, voice talk, digital zoom, PTZ, camera
// configuration, sound), PTZ steering by mouse, digital zoom and 3D
// positioning by a rectangle dragged over the video.
class CEMapPreviewPlayDlg : public CPreviewPlayDlg {
    Q_OBJECT
public:
    explicit CEMapPreviewPlayDlg(QWidget* parent = nullptr);
    ~CEMapPreviewPlayDlg() override;

    bool IsPreviewing() const;
    bool IsZoomOpen() const { return m_bZoom; }
    bool IsPTZMouse() const { return m_bPTZMouse; }
    void SetPTZOpen(bool open) { m_bPTZMouse = open; }
    CEMapPreviewBottom* ToolBar() const { return m_pToolBar; }
    CPTZControlWnd* PTZPanel() const { return m_pPTZWnd; }
    QWidget* VideoArea() const { return m_pRenderWnd; }
    const CRectSelection& Selection() const { return m_rect; }
    void FilterFunctionByChannelType();

    // The PTZ command of a press at (x, y) in a w by h picture, by the 3 by
    // 3 grid (a point on the first third line belongs to the left column or
    // top row, one on the second to the right column or bottom row); the
    // centre is auto pan.
    static int MouseCommand(int w, int h, int x, int y);
    // The player's overlay callback; user is the window's registry number.
    static void DrawFun3D_Emap(int port, void* context, int user);

signals:
    void SnapshotSig(QString path);
    void SignalOpenEZoom();

public slots:
    void Snapshot();
    void PreviewRecord();
    void VoiceTalk();
    void OnEZoom();
    void ShowPTZ();
    void ShowStreamConfig();
    void VoiceCtrl();
    void MouseEnter();
    void MouseLeave();
    void OnOpen3DPos();
    void ClosePTZ();
    void SetZoomOpen(bool open);
    void UpdatePreviewState(Zelvio::CObservablePreview::StateType state, unsigned int streamLsh);
    void VoidTalkChanged(Zelvio::CObservableStreamVoiceIntercom::StateType state, unsigned int streamLsh);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetPTZMouse(QMouseEvent* event);
    void PTZControlByMouse(QMouseEvent* event);
    void DrawRectWithOpenGL(void* context);
    bool VideoFilter(QEvent* event);
    bool Is3DPosition() const;
    Zelvio::CHandle<Zelvio::CStream> Camera() const;
    QString CameraName() const;

    CEMapPreviewBottom* m_pToolBar = nullptr;
    CPTZControlWnd* m_pPTZWnd = nullptr;
    // The dragged rectangle, read by the player's thread.
    CRectSelection m_rect;
    bool m_bPTZMouse = false;
    bool m_bZoom = false;
    int m_iDrawUser = 0;
};

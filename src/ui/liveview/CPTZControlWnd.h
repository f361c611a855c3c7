#pragma once

#include "CChannelPTZState.h"

#include "Dialog/CBaseDialog.h"
#include "Public/CHandle.h"

#include <corlink/Corlink.h>

#include <QModelIndex>
#include <QString>

#include <cstdint>
#include <memory>

class CPTZControl;
class QAbstractButton;
class QTimer;
namespace Ui {
class CPTZControlClass;
}
namespace Zelvio {
class CChannel;
class CPreviewStream;
class CStream;
}  // namespace Zelvio

// The PTZ panel: the direction pad with auto pan, lens, speed, light, wiper
// and 3D positioning, and the preset, pattern and patrol tabs, for the
// camera of one previewing window. Its host (a play window, a page, the
// camera configuration page, the map's pop-up) binds it to a preview, shows
// it and may send commands through PTZControl. State the operator sees lives
// on the camera's channel, so every panel of one channel shows the same.
class CPTZControlWnd : public CBaseDialog {
    Q_OBJECT
public:
    CPTZControlWnd(QWidget* parent, int32_t type);
    ~CPTZControlWnd() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Binds to the camera the preview shows; null, or a preview that is not
    // previewing, unbinds. Always true.
    bool SetControlHandle(Zelvio::CPreviewStream* preview);
    // Ends 3D positioning, hides and unbinds.
    void ClosePtzWnd();
    Zelvio::CHandle<Zelvio::CStream> GetStream() const;
    Zelvio::CHandle<Zelvio::CChannel> GetHChannel() const;
    // One command on behalf of a host: 2, 3 and 29 toggle; 11 to 16 and 21
    // to 28 with arg as the stop flag (speed 0 or less: the slider's); 39
    // goes to preset arg. Refused, sending nothing, unless the current user
    // has the PTZ right on the bound camera.
    bool PTZControl(unsigned type, unsigned arg, int speed);
    // Forgets modes the camera ends by itself on another command: auto pan,
    // pattern, 3D positioning.
    void StopAutoPattern3DPos(bool autoTurn, bool pattern, bool position3D);
    bool PTZSelZoomIn(CORLINK_POINT_FRAME* frame);
    void Set3DsetVisible(bool visible);
    void SetEnableControl(bool enable);
    bool IsEnableControl() const;
    // From the registry, for every panel of a channel whose state changed.
    void UpdateState(CChannelPTZState state, int index);

signals:
    void SignalOpen3DPos();
    void SignalPTZWndClosed();
    void UpdateBtnsStateSig();
    void UpdateTableSig();
    void SetDefaultTableSig();
    void ClosePresetDlg();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private slots:
    void OnAutoTurn();
    void OnClickBtn3D();
    void ClickBtnOneKeyFocus();
    void ClickBtnResetPosition();
    void OnClickBtnLight();
    void OnClickBtnWiper();
    void OnUpdateLightIcon();
    void OnUpdateWiperIcon();
    void OnClickedCloseBtn();
    void OnUpdateBtnsState();

    // The tabs.
    void OnUpdateTable();
    void OnSetTablesDefault();
    void OnTabChanged(int index);
    void OnPatrolTableClicked(const QModelIndex& index);
    void OnDoubleClickedPreset(const QModelIndex& index);
    void OnDoubleClickedPatrol(const QModelIndex& index);
    void OnChangePatrolRoute(int index);
    void OnClickBtnPresetRun();
    void OnClickBtnPresetEdit();
    void OnClickBtnPresetRemove();
    void OnSavePresetData(QString name, QPoint point);
    void OnClickBtnPatternRun();
    void OnStopRunPattern();
    void OnClickBtnPatternStart();
    void OnClickBtnPatternEnd();
    void OnClickBtnPatrolRun();
    void OnClickBtnPatrolStop();
    void OnClickBtnPatrolEdit();

private:
    bool Bound() const;
    int Speed() const;
    // The hold command of a pad or lens button; -1 for none or a disabled one.
    int HoldCommand(QObject* button) const;
    bool SendHold(unsigned command, unsigned stop, int speed);
    bool ChangeLightState();
    bool ChangeWiperState();
    bool ChangeAutoTurnState();
    void ShowHighlight(QAbstractButton* button, bool on);
    void ShowLight();
    void ShowWiper();
    void Broadcast(CChannelPTZState state, int index = -1);
    bool LensCall(bool focus);
    void Notice(const QString& text);

    // The tabs (CPTZControlWndTabs.cpp).
    void SetupTabs();
    static QString TableSelectionSheet();
    QString PresetDisplayName(unsigned number) const;
    static QString DefaultPresetName(unsigned number);
    void UpdateBtnsPattern();
    void CallPreset(int row);
    void GetPatrolInfo();
    void EmptyPatrolTable();
    int PatrolRoute() const;
    void AddPatrolPoint();
    void ModifyPatrolPoint(int row);
    void RemovePatrolPoint(int row);
    void AppendAddRow();
    void SetRemoveButton(int row, bool on);

    std::unique_ptr<Ui::CPTZControlClass> m_pUi;
    QTimer* m_pLightTimer = nullptr;
    QTimer* m_pWiperTimer = nullptr;
    std::unique_ptr<CPTZControl> m_pControl;
    // Compared only, never used: the preview may be gone.
    const Zelvio::CPreviewStream* m_pLastPreview = nullptr;
    const int32_t m_iType;
};

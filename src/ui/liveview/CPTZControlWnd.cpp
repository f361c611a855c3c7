/*
 * Builds the panel window, binds it to the camera of a preview and turns button presses, arrow
 * keys and host calls into camera commands. A command goes out through m_pControl first; once it
 * succeeds, the flag on the channel is changed and the registry is told, which calls UpdateState
 * so that panels redraw from that flag. SetControlHandle is the one place where the camera
 * changes: it ends 3D positioning, swaps the camera, renews the registration and then refreshes
 * tables and buttons through signals. Most methods return early while no camera is bound, so an
 * unbound panel can stay open.
 */
#include "CPTZControlWnd.h"

#include <QTabBar>

#include "Public/GuiHelper.h"
#include "ui_CPTZControlWnd.h"

#include "CPTZControl.h"
#include "CPTZMgr.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CErrorMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <corlink/CorlinkLens.h>

#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <shared_mutex>

using Zelvio::CChannel;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// Half a blinking cycle: the picture changes every 500 ms, so the lit one comes back once a
// second.
constexpr int kBlinkMs = 500;
const char* const kPictures = ":/images/MainView/PTZ/";

// The name is appended to the resource folder: "light.png" becomes
// ":/images/MainView/PTZ/light.png". The timers ask for the same few pictures again and again,
// hence the cached icon.
QIcon Picture(const char* name)
{
    return qZelvio::CachedIcon(QString::fromLatin1(kPictures) + QString::fromLatin1(name));
}

CPTZMgr* Registry()
{
    return Zelvio::CSingleton<CPTZMgr>::Instance();
}

// Shared by key press and key release, so both name the same move. -1 means the key is no arrow;
// the callers test for 0 or more.
int ArrowCommand(int key)
{
    switch (key) {
    case Qt::Key_Left: return CORLINK_PTZ_LEFT;
    case Qt::Key_Up: return CORLINK_PTZ_UP;
    case Qt::Key_Right: return CORLINK_PTZ_RIGHT;
    case Qt::Key_Down: return CORLINK_PTZ_DOWN;
    default: return -1;
    }
}

// Commands that run from a start until a stop. The test relies on the library numbering them
// without gaps, 11 to 16 for the lens and 21 to 28 for the directions: 16 passes, 17 does not.
bool IsHoldCommand(unsigned command)
{
    return (command >= CORLINK_PTZ_ZOOM_IN && command <= CORLINK_PTZ_IRIS_CLOSE) ||
           (command >= CORLINK_PTZ_UP && command <= CORLINK_PTZ_DOWN_RIGHT);
}

}  // namespace

CPTZControlWnd::CPTZControlWnd(QWidget* parent, int32_t type)
    : CBaseDialog(parent, false, false, false), m_pUi(std::make_unique<Ui::CPTZControlClass>()), m_iType(type)
{
    // A tool window beside the play area, never modal. The new flags make
    // the dialog a window again, which styles every widget inside anew:
    // set before the form fills it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The two tables' selection colour, on their frame before the form is
    // built: set on each table afterwards, it styled it and its parts again.
    GetSetUpUiWidget()->setStyleSheet(TableSelectionSheet());
    m_pUi->setupUi(GetSetUpUiWidget());

    // Both timers are children of the window, which deletes them. They run only while the
    // channel's light or wiper flag is set.
    m_pLightTimer = new QTimer(this);
    m_pLightTimer->setObjectName(QStringLiteral("m_pLightTimer"));
    m_pWiperTimer = new QTimer(this);
    m_pWiperTimer->setObjectName(QStringLiteral("m_pWiperTimer"));
    // m_pControl is still null while the tabs are set up, so whatever runs in there has to cope
    // with that, as Bound does.
    SetupTabs();
    m_pControl = std::make_unique<CPTZControl>(parentWidget(), type);

    setModal(false);
    SetTitle(QStringLiteral("PTZ"));
    SetShowCloseBtn(true);

    connect(m_pUi->m_pBtnMiddle, &QPushButton::clicked, this, &CPTZControlWnd::OnAutoTurn);
    connect(m_pUi->m_pBtn3D, &QPushButton::clicked, this, &CPTZControlWnd::OnClickBtn3D);
    connect(m_pUi->m_pBtnKeyFocus, &QPushButton::clicked, this, &CPTZControlWnd::ClickBtnOneKeyFocus);
    connect(m_pUi->m_pBtnResetPos, &QPushButton::clicked, this, &CPTZControlWnd::ClickBtnResetPosition);
    connect(m_pUi->m_pBtnLight, &QPushButton::clicked, this, &CPTZControlWnd::OnClickBtnLight);
    connect(m_pUi->m_pBtnWiper, &QPushButton::clicked, this, &CPTZControlWnd::OnClickBtnWiper);
    // The toggle serves as the closing step too: the signal is emitted only while 3D positioning
    // is on, so the slot can only switch it off.
    connect(this, &CPTZControlWnd::SignalPTZWndClosed, this, &CPTZControlWnd::OnClickBtn3D);
    connect(m_pLightTimer, &QTimer::timeout, this, &CPTZControlWnd::OnUpdateLightIcon);
    connect(m_pWiperTimer, &QTimer::timeout, this, &CPTZControlWnd::OnUpdateWiperIcon);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CPTZControlWnd::OnClickedCloseBtn);
    // These three are signals of the panel to itself. Emitted on the same thread they run at once,
    // so SetControlHandle returns with tables and buttons already refreshed.
    connect(this, &CPTZControlWnd::UpdateBtnsStateSig, this, &CPTZControlWnd::OnUpdateBtnsState);
    connect(this, &CPTZControlWnd::UpdateTableSig, this, &CPTZControlWnd::OnUpdateTable);
    connect(this, &CPTZControlWnd::SetDefaultTableSig, this, &CPTZControlWnd::OnSetTablesDefault);

    // Wired, but not offered.
    m_pUi->m_pBtnKeyFocus->hide();
    m_pUi->m_pBtnResetPos->hide();
    m_pUi->m_pBtnKeyFocus->setToolTip(tr("One-Touch Focus"));
    m_pUi->m_pBtn3D->setToolTip(tr("3D Positioning"));
    m_pUi->m_pBtnLight->setToolTip(tr("Light"));
    m_pUi->m_pBtnWiper->setToolTip(tr("Wiper"));
    m_pUi->m_pBtnResetPos->setToolTip(tr("Lens Initialization"));

    // Moves and lens commands last as long as the button is held. The clicked signal comes after
    // the release, too late for a start, so eventFilter watches press and release itself.
    for (QWidget* button : { static_cast<QWidget*>(m_pUi->m_pBtnUp), static_cast<QWidget*>(m_pUi->m_pBtnDown),
                             static_cast<QWidget*>(m_pUi->m_pBtnLeft), static_cast<QWidget*>(m_pUi->m_pBtnRight),
                             static_cast<QWidget*>(m_pUi->m_pBtnLeftUp), static_cast<QWidget*>(m_pUi->m_pBtnRightUp),
                             static_cast<QWidget*>(m_pUi->m_pBtnLeftDown),
                             static_cast<QWidget*>(m_pUi->m_pBtnRightDown),
                             static_cast<QWidget*>(m_pUi->m_pBtnFocusDistanceAdd),
                             static_cast<QWidget*>(m_pUi->m_pBtnFocusDistanceSub),
                             static_cast<QWidget*>(m_pUi->m_pBtnFocusPointAdd),
                             static_cast<QWidget*>(m_pUi->m_pBtnFocusPointSub),
                             static_cast<QWidget*>(m_pUi->m_pBtnApertureAdd),
                             static_cast<QWidget*>(m_pUi->m_pBtnApertureSub) })
        button->installEventFilter(this);
    SetCloseBtnBehavior(false);
    // Three titles share the narrow panel: tight padding keeps each whole.
    m_pUi->m_pTabWidget->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab{padding:2px 3px;}"));

    // removeTab takes the page out of the tabs without deleting it, so later comparisons with
    // m_pTabCruise stay valid and simply don't match.
    if (type == 1) {
        m_pUi->m_pTabWidget->removeTab(m_pUi->m_pTabWidget->indexOf(m_pUi->m_pTabCruise));
        m_pUi->m_pBtn3D->hide();
    }
    // No camera is bound yet and the flags read false, so these calls give the buttons their off
    // look and leave both timers stopped.
    ShowHighlight(m_pUi->m_pBtnMiddle, false);
    ShowHighlight(m_pUi->m_pBtn3D, false);
    ShowLight();
    ShowWiper();
    UpdateBtnsPattern();
}

CPTZControlWnd::~CPTZControlWnd()
{
    // The registry keeps a pointer to this panel and would otherwise send later state changes to a
    // destroyed window.
    Registry()->RemoveList(this);
}

// The null test covers the time in the constructor before m_pControl exists.
bool CPTZControlWnd::Bound() const
{
    return m_pControl && m_pControl->IsValid();
}

int CPTZControlWnd::Speed() const
{
    return m_pUi->m_pSliderSpeed->value();
}

CHandle<CStream> CPTZControlWnd::GetStream() const
{
    return m_pControl->GetHStream();
}

CHandle<CChannel> CPTZControlWnd::GetHChannel() const
{
    return m_pControl->GetHChannel();
}

// Callers change the flag on the channel first, because UpdateState reads it back. The panel's own
// button is redrawn by this way too, not by the caller. The index is a preset number and matters
// for PTZStatePresetName alone.
void CPTZControlWnd::Broadcast(CChannelPTZState state, int index)
{
    Registry()->UpdateState(this, state, index);
}

void CPTZControlWnd::Notice(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

// An empty camera handle stands for unbinding from here on: it stays empty for a null preview and
// for one that is not previewing.
bool CPTZControlWnd::SetControlHandle(Zelvio::CPreviewStream* preview)
{
    CHandle<CStream> camera;
    if (preview && preview->IsPreviewing()) {
        camera = preview->GetStream();
        // Nothing to do when the same preview still shows the held camera. After an unbind the
        // held camera is empty while the preview's is not, so the same preview binds again
        // although m_pLastPreview still matches. Another preview of the same camera goes on, and
        // the right is checked anew.
        const CHandle<CStream> held = m_pControl->GetHStream();
        if (preview == m_pLastPreview && ((!held.Empty() && camera == held) || (camera.Empty() && held.Empty())))
            return true;
        if (!camera.Empty()) {
            // A user without the right gets a disabled panel and no message. The camera is bound
            // all the same, so its state is still shown.
            if (g_VerifyPrivilege(PermissionType::PTZControl, camera, this, qZelvio::NoPrivilegeShowNothing)) {
                SetEnableControl(true);
            } else {
                SetEnableControl(false);
            }
        }
        m_pLastPreview = preview;
    } else {
        SetEnableControl(false);
    }

    // Leaving a camera always ends its 3D positioning.
    if (Bound() && m_pControl->Is3DPosition()) {
        // Has to come before the new camera is set: the flag is written to the channel held at
        // this moment, and afterwards the old channel is out of reach.
        m_pControl->Set3DPosition(false);
        Broadcast(PTZState3DPosition);
    }
    // Back to the presets, so that the patrol of the next camera is not read from the device until
    // its tab is opened.
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pTabPreset);

    if (m_pControl->SetControlHandle(camera)) {
        // Taken out first in both cases: an unbound panel then stays out, and one with a new
        // camera is entered afresh.
        Registry()->RemoveList(this);
        // A zero channel is held as none: its tables show the defaults too.
        if (camera.Empty() || !Bound()) {
            emit SetDefaultTableSig();
        } else {
            Registry()->AddList(this);
            emit UpdateTableSig();
        }
        // Comes last, when the new camera is held, so the buttons and both blinking timers follow
        // the new channel's flags.
        emit UpdateBtnsStateSig();
    }
    return true;
}

void CPTZControlWnd::ClosePtzWnd()
{
    // Emitted while the camera is still bound. After the unbinding below, OnClickBtn3D would
    // return without doing anything, and a host listening to the signal could no longer ask for
    // the camera.
    if (Bound() && m_pControl->Is3DPosition())
        emit SignalPTZWndClosed();
    hide();
    SetControlHandle(nullptr);
}

void CPTZControlWnd::OnClickedCloseBtn()
{
    ClosePtzWnd();
}

bool CPTZControlWnd::PTZControl(unsigned type, unsigned arg, int speed)
{
    // No host can skip the right: refused silently, nothing sent.
    if (!Bound() || !g_VerifyPrivilege(PermissionType::PTZControl, GetStream(), this, qZelvio::NoPrivilegeShowNothing))
        return false;
    // Light, wiper and auto pan are toggles whose direction comes from the channel's flag, so arg
    // and speed are ignored for them. For a preset, arg is its number, counted from 1.
    switch (type) {
    case CORLINK_PTZ_LIGHT:
        return ChangeLightState();
    case CORLINK_PTZ_WIPER:
        return ChangeWiperState();
    case CORLINK_PTZ_AUTO_PAN:
        return ChangeAutoTurnState();
    case CORLINK_PTZ_PRESET_GOTO:
        if (!m_pControl->PTZPreset(CORLINK_PTZ_PRESET_GOTO, arg))
            return false;
        StopAutoPattern3DPos(true, true, false);
        return true;
    default:
        break;
    }
    // Commands outside the two hold ranges are refused here, so a host cannot pass an arbitrary
    // number on to the camera.
    if (!IsHoldCommand(type))
        return false;
    // With the slider at 4, a speed of 0 or -1 is sent as 4, while 7 is sent as 7.
    return SendHold(type, arg, speed <= 0 ? Speed() : speed);
}

bool CPTZControlWnd::SendHold(unsigned command, unsigned stop, int speed)
{
    if (!m_pControl->PTZControl(command, stop, speed))
        return false;
    // A start makes the camera leave auto pan or a running pattern, so these flags are dropped. A
    // stop merely ends the move and leaves them alone.
    if (stop == 0)
        StopAutoPattern3DPos(true, true, false);
    return true;
}

int CPTZControlWnd::HoldCommand(QObject* watched) const
{
    const struct {
        QWidget* button;
        int command;
    } buttons[] = {
        { m_pUi->m_pBtnUp, CORLINK_PTZ_UP },
        { m_pUi->m_pBtnDown, CORLINK_PTZ_DOWN },
        { m_pUi->m_pBtnLeft, CORLINK_PTZ_LEFT },
        { m_pUi->m_pBtnRight, CORLINK_PTZ_RIGHT },
        { m_pUi->m_pBtnLeftUp, CORLINK_PTZ_UP_LEFT },
        { m_pUi->m_pBtnRightUp, CORLINK_PTZ_UP_RIGHT },
        { m_pUi->m_pBtnLeftDown, CORLINK_PTZ_DOWN_LEFT },
        { m_pUi->m_pBtnRightDown, CORLINK_PTZ_DOWN_RIGHT },
        { m_pUi->m_pBtnFocusDistanceAdd, CORLINK_PTZ_ZOOM_IN },
        { m_pUi->m_pBtnFocusDistanceSub, CORLINK_PTZ_ZOOM_OUT },
        { m_pUi->m_pBtnFocusPointAdd, CORLINK_PTZ_FOCUS_NEAR },
        { m_pUi->m_pBtnFocusPointSub, CORLINK_PTZ_FOCUS_FAR },
        { m_pUi->m_pBtnApertureAdd, CORLINK_PTZ_IRIS_OPEN },
        { m_pUi->m_pBtnApertureSub, CORLINK_PTZ_IRIS_CLOSE },
    };
    // An event filter sees the mouse events of a disabled button as well, so the state is tested
    // here. isEnabled is also false while an enclosing widget is disabled.
    for (const auto& entry : buttons)
        if (entry.button == watched)
            return entry.button->isEnabled() ? entry.command : -1;
    return -1;
}

bool CPTZControlWnd::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && Bound() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Press sends the start, release the stop of the same command. Mouse events of other
        // watched widgets give -1 and pass by.
        const int command = HoldCommand(watched);
        if (command >= 0) {
            if (type == QEvent::MouseButtonPress)
                SendHold(unsigned(command), 0, Speed());
            else
                m_pControl->PTZControl(unsigned(command), 1, Speed());
        }
    }
    // The event is always handed on, so the button still draws itself pressed and released.
    return CBaseDialog::eventFilter(watched, event);
}

void CPTZControlWnd::keyPressEvent(QKeyEvent* event)
{
    const int command = ArrowCommand(event->key());
    // Arrow keys end here even when the panel is disabled, so they never reach the base dialog.
    // Speed 0 makes PTZControl take the slider's value.
    if (command >= 0) {
        if (IsEnableControl())
            PTZControl(unsigned(command), 0, 0);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // The same steps in the same order as ClosePtzWnd; returning afterwards keeps Escape from
        // the base dialog.
        if (Bound() && m_pControl->Is3DPosition())
            emit SignalPTZWndClosed();
        hide();
        SetControlHandle(nullptr);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        accept();
        break;
    default:
        break;
    }
    CBaseDialog::keyPressEvent(event);
}

void CPTZControlWnd::keyReleaseEvent(QKeyEvent* event)
{
    const int command = ArrowCommand(event->key());
    if (command >= 0) {
        if (IsEnableControl())
            PTZControl(unsigned(command), 1, 0);
        return;
    }
    CBaseDialog::keyReleaseEvent(event);
}

bool CPTZControlWnd::ChangeLightState()
{
    if (!Bound())
        return false;
    // The flag gives the stop argument: a light that is on gets 1 and goes off, one that is off
    // gets 0 and goes on. If the command fails the flag stays, so the button keeps showing the
    // last state that was accepted.
    const bool on = m_pControl->IsLight();
    if (!m_pControl->PTZControl(CORLINK_PTZ_LIGHT, on ? 1 : 0, Speed()))
        return false;
    m_pControl->SetLight(!on);
    Broadcast(PTZStateLight);
    return true;
}

bool CPTZControlWnd::ChangeWiperState()
{
    if (!Bound())
        return false;
    const bool on = m_pControl->IsWiper();
    if (!m_pControl->PTZControl(CORLINK_PTZ_WIPER, on ? 1 : 0, Speed()))
        return false;
    m_pControl->SetWiper(!on);
    Broadcast(PTZStateWiper);
    return true;
}

bool CPTZControlWnd::ChangeAutoTurnState()
{
    if (!Bound())
        return false;
    if (m_pControl->IsAutoTurn()) {
        if (!m_pControl->PTZControl(CORLINK_PTZ_AUTO_PAN, 1, Speed()))
            return false;
        m_pControl->SetAutoTurn(false, Speed());
        Broadcast(PTZStateAutoTurn);
        return true;
    }
    if (!m_pControl->PTZControl(CORLINK_PTZ_AUTO_PAN, 0, Speed()))
        return false;
    m_pControl->SetAutoTurn(true, Speed());
    Broadcast(PTZStateAutoTurn);
    // The first argument is false because the auto pan flag was set just above and would be
    // cleared again; only a running pattern is forgotten.
    StopAutoPattern3DPos(false, true, false);
    return true;
}

void CPTZControlWnd::OnAutoTurn()
{
    ChangeAutoTurnState();
}

void CPTZControlWnd::OnClickBtnLight()
{
    ChangeLightState();
}

void CPTZControlWnd::OnClickBtnWiper()
{
    ChangeWiperState();
}

void CPTZControlWnd::OnClickBtn3D()
{
    if (!Bound())
        return;
    // No command is sent for 3D positioning itself: the flag changes, and the host is asked by
    // signal only when it is switched on.
    if (m_pControl->Is3DPosition()) {
        m_pControl->Set3DPosition(false);
        Broadcast(PTZState3DPosition);
        return;
    }
    m_pControl->Set3DPosition(true);
    Broadcast(PTZState3DPosition);
    emit SignalOpen3DPos();
}

// Clears flags and sends nothing to the camera. The pattern buttons are set directly since
// UpdateState has no case for patterns. Callers that have just set one of the flags must pass
// false for it.
void CPTZControlWnd::StopAutoPattern3DPos(bool autoTurn, bool pattern, bool position3D)
{
    if (!Bound())
        return;
    if (autoTurn && m_pControl->IsAutoTurn()) {
        m_pControl->SetAutoTurn(false, 0);
        Broadcast(PTZStateAutoTurn);
    }
    if (pattern && m_pControl->IsRunPattern()) {
        m_pControl->SetRunPattern(false);
        UpdateBtnsPattern();
    }
    if (position3D && m_pControl->Is3DPosition()) {
        m_pControl->Set3DPosition(false);
        Broadcast(PTZState3DPosition);
    }
}

bool CPTZControlWnd::PTZSelZoomIn(CORLINK_POINT_FRAME* frame)
{
    return m_pControl->PTZSelZoomIn(frame);
}

void CPTZControlWnd::Set3DsetVisible(bool visible)
{
    m_pUi->m_pBtn3D->setVisible(visible);
}

void CPTZControlWnd::SetEnableControl(bool enable)
{
    // A disabled panel shows the preset tab, which keeps the patrol tab from reading the device
    // while the user has no control.
    if (!enable)
        m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pTabPreset);
    m_pUi->m_pContentFrame->setEnabled(enable);
}

bool CPTZControlWnd::IsEnableControl() const
{
    return m_pUi->m_pContentFrame->isEnabled();
}

void CPTZControlWnd::ShowHighlight(QAbstractButton* button, bool on)
{
    button->setStyleSheet(on ? QStringLiteral("QPushButton{border-image:url(:/images/button/button_hover.png); "
                                              "border:none;}")
                             : QStringLiteral("QPushButton{border-image:url(:/images/button/button.png);} "
                                              "QPushButton:hover{border-image:url(:/images/button/button_hover.png);}"));
}

void CPTZControlWnd::ShowLight()
{
    if (m_pControl->IsLight()) {
        m_pUi->m_pBtnLight->setIcon(Picture("light.png"));
        m_pUi->m_pBtnLight->setCheckable(true);
        // Restarting a running timer would begin its interval anew with each refresh and upset the
        // blinking.
        if (!m_pLightTimer->isActive())
            m_pLightTimer->start(kBlinkMs);
    } else {
        m_pLightTimer->stop();
        m_pUi->m_pBtnLight->setCheckable(false);
        m_pUi->m_pBtnLight->setIcon(Picture("LightFalse.png"));
    }
}

void CPTZControlWnd::ShowWiper()
{
    if (m_pControl->IsWiper()) {
        m_pUi->m_pBtnWiper->setIcon(Picture("rain_brush.png"));
        m_pUi->m_pBtnWiper->setCheckable(true);
        if (!m_pWiperTimer->isActive())
            m_pWiperTimer->start(kBlinkMs);
    } else {
        m_pWiperTimer->stop();
        m_pUi->m_pBtnWiper->setCheckable(false);
        m_pUi->m_pBtnWiper->setIcon(Picture("WiperLeft.png"));
    }
}

// The checkable property carries the blinking phase.
void CPTZControlWnd::OnUpdateLightIcon()
{
    // After ShowLight the button is checkable and lit. At 500 ms it gets the dark picture and
    // loses the property, at 1000 ms both come back.
    const bool lit = m_pUi->m_pBtnLight->isCheckable();
    m_pUi->m_pBtnLight->setIcon(Picture(lit ? "LightFalse.png" : "light.png"));
    m_pUi->m_pBtnLight->setCheckable(!lit);
}

void CPTZControlWnd::OnUpdateWiperIcon()
{
    const bool wiping = m_pUi->m_pBtnWiper->isCheckable();
    m_pUi->m_pBtnWiper->setIcon(Picture(wiping ? "WiperLeft.png" : "rain_brush.png"));
    m_pUi->m_pBtnWiper->setCheckable(!wiping);
}

void CPTZControlWnd::OnUpdateBtnsState()
{
    // Redraws everything from the channel's flags. Without a camera they all read false, which
    // turns the highlights off and stops the timers.
    ShowHighlight(m_pUi->m_pBtnMiddle, m_pControl->IsAutoTurn());
    ShowHighlight(m_pUi->m_pBtn3D, m_pControl->Is3DPosition());
    ShowLight();
    ShowWiper();
    UpdateBtnsPattern();
}

void CPTZControlWnd::UpdateState(CChannelPTZState state, int index)
{
    switch (state) {
    case PTZState3DPosition:
        ShowHighlight(m_pUi->m_pBtn3D, m_pControl->Is3DPosition());
        break;
    case PTZStateAutoTurn:
        ShowHighlight(m_pUi->m_pBtnMiddle, m_pControl->IsAutoTurn());
        break;
    case PTZStateLight:
        ShowLight();
        break;
    case PTZStateWiper:
        ShowWiper();
        break;
    case PTZStatePresetName:
        // The index counts from 1 and the rows from 0: preset 5 is row 4. The default index of -1
        // fails the test and changes nothing.
        if (index >= 1 && index <= m_pUi->m_pTreeViewPreset->GetRowCount()) {
            m_pUi->m_pTreeViewPreset->SetText(index - 1, 1, PresetDisplayName(unsigned(index)));
            // The patrol table shows preset names too. It is read again only while visible;
            // otherwise OnTabChanged reads it when the tab is opened.
            if (m_pUi->m_pTabWidget->currentWidget() == m_pUi->m_pTabCruise)
                GetPatrolInfo();
        }
        break;
    }
}

bool CPTZControlWnd::LensCall(bool focus)
{
    if (!Bound())
        return false;
    CHandle<CChannel> channel = GetHChannel();
    int32_t channelNo = -1;
    try {
        // The channel's data is read under its shared lock, which ends with this block, so it is
        // not held during the device call below.
        auto target = channel.CurrentLink();
        std::shared_lock<std::shared_mutex> lock(target->m_dataMutex);
        channelNo = int32_t(target->m_struChannel.ChannelNo);
    } catch (const Zelvio::CHandleException&) {
        channelNo = -1;
    }
    CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(channel);
    if (device.Empty())
        return false;
    int32_t userId = -1;
    try {
        userId = device->m_lUserID.load();
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    // Any result but 0 counts as success.
    if ((focus ? CORLINK_FocusOnePush(userId, channelNo) : CORLINK_ResetLens(userId, channelNo)) != 0)
        return true;
    // Fetched straight after the failed call, before another library call can replace the error.
    const uint32_t error = CORLINK_GetLastError();
    const QString reason = Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(
        Zelvio::CErrorMgr::CreateModuleCode(Zelvio::CErrorMgr::MAIN_PTZ_AND_CONFIG, Zelvio::CErrorMgr::SUB_DEVICE_SDK),
        error);
    Notice((focus ? tr("Onekey focus failed.") : tr("Reset length failed.")) + QLatin1Char(' ') + reason);
    return false;
}

void CPTZControlWnd::ClickBtnOneKeyFocus()
{
    LensCall(true);
}

void CPTZControlWnd::ClickBtnResetPosition()
{
    LensCall(false);
}

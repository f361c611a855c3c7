/*
 * Turns tool bar clicks, mouse events over the video and state signals into calls on the stream in
 * m_pPreviewStream or on the PTZ panel. The constructor wires the bar, the panel and the play
 * frame to the slots; the record, talk and sound icons change when a state signal arrives, not in
 * the click itself. The event filter feeds press and move points to m_rect, and the release turns
 * the rectangle into a zoom region or a 3D positioning frame. The draw callback reads the same
 * rectangle through a registry of window numbers under a mutex, which a window enters when made
 * and leaves when destroyed.
 */
#include "CEMapPreviewPlayDlg.h"

#include "CEMapPreviewBottom.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/PreviewStarter.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Frame/CViewStoregeManager.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "MainViewBusiness/CSoundTalkMgr.h"
#include "MainViewBusiness/MainViewBusiness.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "StreamConfig/CStreamConfig.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CPreviewPlayFrame.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CRecord.h"
#include "Public/CHandleException.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

#include <map>
#include <mutex>

namespace {

using State = Zelvio::CObservablePreview::StateType;
using TalkState = Zelvio::CObservableStreamVoiceIntercom::StateType;

const char kZoomOnLook[] = "QToolButton{border-image: url(:/images/MainView/Preview/hover.png);}";
const char kNormalLook[] = "QToolButton{border: 1px solid transparent; color: white;}"
                           "QToolButton:hover{border-image: url(:/images/MainView/Preview/hover.png);}";

// The player calls the draw callback from its own thread with the number a
// window registered; a window that went is simply no longer found.
std::mutex g_drawMutex;
// The pointers are borrowed: the constructor enters the address of the window's m_rect and the
// destructor takes it out, both under g_drawMutex.
std::map<int, const CRectSelection*> g_drawWindows;
// Counts up and takes no number back when a window goes, so a late callback with an old number
// finds no entry instead of another window's rectangle.
int g_drawNext = 1;

// Uses the "QObject" translation context, so these texts are looked up there and not under this
// class's own name, as tr() would do.
QString Text(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Can be null, so callers test the result before they show a message through it.
CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

// x and y are the hot spot in the picture's pixels; with the default of -1 Qt puts it at the
// picture's centre.
QCursor PictureCursor(const char* path, int x = -1, int y = -1)
{
    return QCursor(QPixmap(QString::fromLatin1(path)), x, y);
}

}  // namespace

// Static because the player takes a plain function pointer. The lock is held through Draw, so a
// destructor on another thread waits in its erase until the drawing is done, and the rectangle
// cannot go while it is read.
void CEMapPreviewPlayDlg::DrawFun3D_Emap(int, void* context, int user)
{
    std::lock_guard<std::mutex> lock(g_drawMutex);
    const auto found = g_drawWindows.find(user);
    if (found != g_drawWindows.end())
        found->second->Draw(context);
}

CEMapPreviewPlayDlg::CEMapPreviewPlayDlg(QWidget* parent) : CPreviewPlayDlg(parent)
{
    {
        std::lock_guard<std::mutex> lock(g_drawMutex);
        m_iDrawUser = g_drawNext++;
        g_drawWindows[m_iDrawUser] = &m_rect;
    }
    // Without tracking Qt sends move events only while a button is down, and the cursor would not
    // follow the pointer across the PTZ grid.
    m_pRenderWnd->setMouseTracking(true);
    m_pRenderWnd->installEventFilter(this);
    m_pToolBar = new CEMapPreviewBottom(m_pPlayFrame);
    m_pToolBar->setStyleSheet(QStringLiteral("border: none;"));
    m_pToolBar->setMouseTracking(true);
    // Lets eventFilter see the pointer enter the bar, where the video's zoom or PTZ cursor has to
    // give way to the arrow.
    m_pToolBar->installEventFilter(this);
    m_pToolBar->hide();
    m_pPTZWnd = new CPTZControlWnd(this, 0);
    m_pPTZWnd->hide();

    connect(m_pPTZWnd, &CBaseDialog::ClickedCloseBtnSig, this, &CEMapPreviewPlayDlg::ClosePTZ);
    connect(m_pPTZWnd, &CPTZControlWnd::SignalOpen3DPos, this, &CEMapPreviewPlayDlg::OnOpen3DPos);
    connect(m_pPlayFrame, &CPreviewPlayFrame::MouseEnterSig, this, &CEMapPreviewPlayDlg::MouseEnter);
    connect(m_pPlayFrame, &CPreviewPlayFrame::MouseLeaveSig, this, &CEMapPreviewPlayDlg::MouseLeave);
    // Queued, so the slot runs from this window's event loop and not inside the emitter's call. By
    // then the window may have another camera, which is why VoidTalkChanged compares keys.
    connect(m_pPlayFrame, &CBasePreviewPlayFrame::SignalUpdateTalkState, this, &CEMapPreviewPlayDlg::VoidTalkChanged,
            Qt::QueuedConnection);
    // Pairs a button with the slot its click calls. The member pointer type takes slots without
    // arguments only; the checked flag of clicked is dropped.
    const std::pair<CEMapPreviewBottom::Button, void (CEMapPreviewPlayDlg::*)()> actions[] = {
        {CEMapPreviewBottom::Snapshot, &CEMapPreviewPlayDlg::Snapshot},
        {CEMapPreviewBottom::Record, &CEMapPreviewPlayDlg::PreviewRecord},
        {CEMapPreviewBottom::VoiceTalk, &CEMapPreviewPlayDlg::VoiceTalk},
        {CEMapPreviewBottom::DigitalZoom, &CEMapPreviewPlayDlg::OnEZoom},
        {CEMapPreviewBottom::PTZ, &CEMapPreviewPlayDlg::ShowPTZ},
        {CEMapPreviewBottom::CameraConfigure, &CEMapPreviewPlayDlg::ShowStreamConfig},
        {CEMapPreviewBottom::Voice, &CEMapPreviewPlayDlg::VoiceCtrl},
    };
    for (const auto& action : actions)
        connect(m_pToolBar->GetButton(action.first), &QToolButton::clicked, this, action.second);
    connect(m_pPlayFrame->GetPreviewStreamMgr(), &CPreviewStreamMgr::UpdatePlayStateSig, this,
            &CEMapPreviewPlayDlg::UpdatePreviewState, Qt::QueuedConnection);
}

CEMapPreviewPlayDlg::~CEMapPreviewPlayDlg()
{
    // The callback comes off the stream before the registry entry goes, and without g_drawMutex
    // held: if this call waited for a drawing that itself waits for the mutex, neither would go
    // on.
    if (m_pPreviewStream)
        m_pPreviewStream->RegisterDrawFun(nullptr, 0);
    std::lock_guard<std::mutex> lock(g_drawMutex);
    g_drawWindows.erase(m_iDrawUser);
}

bool CEMapPreviewPlayDlg::IsPreviewing() const
{
    return m_pPreviewStream && m_pPreviewStream->IsPreviewing();
}

Zelvio::CHandle<Zelvio::CStream> CEMapPreviewPlayDlg::Camera() const
{
    return m_pPlayFrame->GetHStream();
}

// Empty for an empty handle and also when reading the camera throws, so messages can be put
// together without a test of their own.
QString CEMapPreviewPlayDlg::CameraName() const
{
    const Zelvio::CHandle<Zelvio::CStream> camera = Camera();
    try {
        return camera.Empty() ? QString() : qZelvio::ConvertToUnicode(camera->GetStreamData().Name, false);
    } catch (const Zelvio::CHandleException&) {
        return QString();
    }
}

// IsPreviewing comes first, so PTZ_Is3DPosition is not asked about a null or idle stream. A handle
// exception counts as no 3D positioning.
bool CEMapPreviewPlayDlg::Is3DPosition() const
{
    try {
        return IsPreviewing() && PTZ_Is3DPosition(m_pPreviewStream);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

// ---- the tool bar's actions

void CEMapPreviewPlayDlg::Snapshot()
{
    if (!IsPreviewing())
        return;
    QString path;
    // path is an output of MainView_Snapshot, and the signal goes out only when that call reports
    // success.
    if (MainView_Snapshot(m_pPreviewStream, path, this))
        emit SnapshotSig(path);
}

// One button starts and stops, and the privilege is needed for both. The icon is left alone here:
// UpdatePreviewState changes it on STATE_RECORD_STARTED and STATE_RECORD_STOPPED.
void CEMapPreviewPlayDlg::PreviewRecord()
{
    if (!IsPreviewing())
        return;
    if (!g_VerifyPrivilege(PermissionType::Record, Camera(), this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    if (m_pPreviewStream->GetRecord().IsRecording()) {
        m_pPreviewStream->GetRecord().StopRecord();
        return;
    }
    if (!m_pPreviewStream->StartRecord()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(m_pPreviewStream, CameraName(), Text("Start recording failed."), this);
    }
}

// Needs a camera but no running preview, unlike the recording and the sound. Whether a click
// starts or stops is read from the talk manager, not from a flag in this window; the icon follows
// later in VoidTalkChanged.
void CEMapPreviewPlayDlg::VoiceTalk()
{
    Zelvio::CHandle<Zelvio::CStream> camera = Camera();
    if (camera.Empty())
        return;
    if (!g_VerifyPrivilege(PermissionType::TwoWayAudio, camera, this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    CSoundTalkMgr* talk = m_pPlayFrame->GetSoundTalkMgr();
    if (talk->IsVoiceTalk(camera)) {
        talk->StopVoiceTalk(camera);
        g_WriteUserLog(Zelvio::tagOperationLog::StopVoiceTalk, camera);
    } else {
        talk->StartVoiceTalk(camera);
        g_WriteUserLog(Zelvio::tagOperationLog::StartVoiceTalk, camera);
    }
}

// Zoom and PTZ steering both take the left button over the picture, so opening the zoom ends the
// steering. Closing the zoom does not bring the steering back.
void CEMapPreviewPlayDlg::OnEZoom()
{
    SetZoomOpen(!m_bZoom);
    if (m_bZoom)
        m_bPTZMouse = false;
}

void CEMapPreviewPlayDlg::SetZoomOpen(bool open)
{
    m_bZoom = open;
    QToolButton* button = m_pToolBar->GetButton(CEMapPreviewBottom::DigitalZoom);
    if (open) {
        button->setStyleSheet(QString::fromLatin1(kZoomOnLook));
        if (m_pPTZWnd->isVisible())
            m_pPTZWnd->StopAutoPattern3DPos(false, false, true);
        // VideoFilter sets this cursor again on mouse moves; setting it here shows it at once,
        // before the pointer moves.
        setCursor(PictureCursor(":/images/cursor/EZoom.png", 11, 11));
        return;
    }
    // Only closing touches the displayed region, and only on a stream that plays. Opening sets
    // none, because the region is known only once a drag has ended in VideoFilter.
    if (IsPreviewing())
        m_pPreviewStream->SetDisplayRegion(2, 2, 1, 1);
    button->setStyleSheet(QString::fromLatin1(kNormalLook));
}

// The zoom and 3D positioning share the dragged rectangle, and the release handler tests m_bZoom
// first. With the zoom left open a drag would go on zooming and no positioning frame would be
// sent.
void CEMapPreviewPlayDlg::OnOpen3DPos()
{
    SetZoomOpen(false);
    m_bPTZMouse = false;
}

void CEMapPreviewPlayDlg::ShowPTZ()
{
    if (!g_VerifyPrivilege(PermissionType::PTZControl, Camera(), this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    m_bPTZMouse = !m_bPTZMouse;
    m_pPTZWnd->resize(205, 390);
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // Places the panel 2 pixels right of the window with the tops level: a window at screen x 100
    // and 400 wide puts the panel at x 502.
    m_pPTZWnd->move(topLeft.x() + width() + 2, topLeft.y());
    m_pPTZWnd->show();
    // Handed over at each opening, so the panel steers the stream the window holds now and not one
    // from an earlier opening.
    m_pPTZWnd->SetControlHandle(m_pPreviewStream);
}

// Called from the panel's close button; from then on PTZControlByMouse returns at once and presses
// on the video steer nothing.
void CEMapPreviewPlayDlg::ClosePTZ()
{
    m_bPTZMouse = false;
}

void CEMapPreviewPlayDlg::ShowStreamConfig()
{
    const Zelvio::CHandle<Zelvio::CStream> camera = Camera();
    if (!g_VerifyPrivilege(PermissionType::CameraConfiguration, camera, this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    if (camera.Empty())
        return;
    CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    views->ShowView(qZelvio::struFrameTypeData::CameraConfiguration);
    // The cast gives null when there is no such view or it is of another type; the view has then
    // been asked for, but no camera is chosen in it.
    if (auto* config = dynamic_cast<CStreamConfig*>(views->GetViewByType(qZelvio::struFrameTypeData::CameraConfiguration)))
        config->ChangeToStream(camera);
}

// Toggles by asking the play stream whether its sound is open. The icon is changed by
// STATE_SOUND_TAKEN and STATE_SOUND_LOST, so it also follows sound changes that did not start with
// this button.
void CEMapPreviewPlayDlg::VoiceCtrl()
{
    if (!IsPreviewing())
        return;
    if (m_pPreviewStream->m_playStream.IsSoundOpen()) {
        m_pPreviewStream->m_playStream.CloseSound();
    } else if (!m_pPreviewStream->m_playStream.OpenSound()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(&m_pPreviewStream->m_playStream, CameraName(), Text("Open sound failed."),
                                         this);
    }
}

// Sets the buttons in both directions, so a window that showed a zero channel gets them back with
// an ordinary camera. Record and Voice are not in the list and keep their state on a zero channel.
void CEMapPreviewPlayDlg::FilterFunctionByChannelType()
{
    const bool zero = StreamIsZeroChannel(Camera());
    for (CEMapPreviewBottom::Button button :
         {CEMapPreviewBottom::Snapshot, CEMapPreviewBottom::VoiceTalk, CEMapPreviewBottom::DigitalZoom,
          CEMapPreviewBottom::PTZ, CEMapPreviewBottom::CameraState, CEMapPreviewBottom::CameraConfigure})
        m_pToolBar->GetButton(button)->setEnabled(!zero);
}

// ---- states

void CEMapPreviewPlayDlg::UpdatePreviewState(Zelvio::CObservablePreview::StateType state, unsigned int streamLsh)
{
    CBusinessInterfaceMgr* presenter = Presenter();
    switch (int(state)) {
    case State::STATE_PREVIEW_STARTED:
        FilterFunctionByChannelType();
        break;
    case State::STATE_PREVIEW_STOPPED: {
        m_pToolBar->hide();
        // Lets Qt paint the area again, in case updates were turned off while the video ran.
        m_pRenderWnd->setUpdatesEnabled(true);
        // A recording that outlives the preview is ended here; its icon is set back by the state
        // that follows.
        if (m_pPreviewStream && m_pPreviewStream->GetRecord().IsRecording())
            m_pPreviewStream->GetRecord().StopRecord();
        Zelvio::CHandle<Zelvio::CGroup> group;
        Zelvio::CHandle<Zelvio::CStream> camera;
        // unsigned(-1) stands for no camera, and the handle then stays empty. The key that came
        // with the signal is used rather than Camera(), because the signal is queued and the
        // window may have moved on to another camera.
        if (streamLsh != unsigned(-1))
            Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, streamLsh);
        g_WriteUserLog(Zelvio::tagOperationLog::StopPreview, camera);
        break;
    }
    case State::STATE_RECORD_STARTED:
        m_pToolBar->GetButton(CEMapPreviewBottom::Record)->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/Recording.png")));
        break;
    case State::STATE_RECORD_STOPPED:
        m_pToolBar->GetButton(CEMapPreviewBottom::Record)->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/record.png")));
        break;
    case State::STATE_RECORD_FILE_DONE:
        m_pPlayFrame->SetPreviewRecordFinishFile();
        break;
    case State::STATE_DISK_FULL:
        if (presenter)
            presenter->ShowInformationAtScreenRightBottom(Text("The disk free space is not enough for recording."),
                                                          this, false);
        break;
    case State::STATE_RECORD_REFUSED:
        if (presenter)
            presenter->ShowLastErrorInfo(m_pPreviewStream, CameraName(), Text("Start recording failed."), this);
        break;
    case State::STATE_STREAM_CONNECTED: {
        Zelvio::CHandle<Zelvio::CGroup> group;
        Zelvio::CHandle<Zelvio::CStream> camera;
        if (streamLsh != unsigned(-1))
            Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, streamLsh);
        QString name;
        // A camera that cannot be read leaves the name empty; the notice about the reconnect is
        // shown all the same.
        try {
            name = camera.Empty() ? QString() : qZelvio::ConvertToUnicode(camera->GetStreamData().Name, false);
        } catch (const Zelvio::CHandleException&) {
        }
        if (presenter)
            presenter->ShowInfoAtRightBottomANDAddEvent(name + QLatin1Char(' ') + Text("Reconnect successful."), this,
                                                        false);
        break;
    }
    // Reports only, and leaves the stream and the tool bar as they are; a later
    // STATE_STREAM_CONNECTED announces the success.
    case State::STATE_STREAM_FAILED:
        if (presenter)
            presenter->ShowLastErrorInfo(m_pPreviewStream, CameraName(), Text("Get stream failed, begin reconnect."),
                                         this);
        break;
    case State::STATE_SOUND_TAKEN:
        m_pToolBar->GetButton(CEMapPreviewBottom::Voice)->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/OpenSound.png")));
        break;
    case State::STATE_SOUND_LOST:
        m_pToolBar->GetButton(CEMapPreviewBottom::Voice)->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/CloseSound.png")));
        break;
    default:
        break;
    }
}

// The signal names the camera by key. States of other cameras, states without a key and a camera
// that cannot be read are dropped, so the talk button shows the talk of this window's own camera.
void CEMapPreviewPlayDlg::VoidTalkChanged(Zelvio::CObservableStreamVoiceIntercom::StateType state,
                                          unsigned int streamLsh)
{
    if (streamLsh == unsigned(-1))
        return;
    const Zelvio::CHandle<Zelvio::CStream> camera = Camera();
    try {
        if (camera.Empty() || camera->GetStreamData().LSH != streamLsh)
            return;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    QToolButton* button = m_pToolBar->GetButton(CEMapPreviewBottom::VoiceTalk);
    switch (int(state)) {
    case TalkState::STATE_STARTED:
        button->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/Talking.png")));
        break;
    case TalkState::STATE_STOPPED:
        button->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/speech.png")));
        break;
    case TalkState::STATE_BROKEN:
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(Text("Voice talk exception."), this, false);
        break;
    default:
        break;
    }
}

// ---- the tool bar's visibility

void CEMapPreviewPlayDlg::MouseEnter()
{
    if (!IsShowPlayWndToolsBar())
        return;
    // Raised first, so that the bar lies above its sibling widgets in the play frame, the video
    // among them.
    m_pToolBar->raise();
    m_pToolBar->show();
}

// The bar stays while it reports the pointer as its own, else it would vanish just as the user
// reaches for a button.
void CEMapPreviewPlayDlg::MouseLeave()
{
    if (!m_pToolBar->IsMouseEnterExtend())
        m_pToolBar->hide();
    setCursor(Qt::ArrowCursor);
}

void CEMapPreviewPlayDlg::showEvent(QShowEvent* event)
{
    CPreviewPlayDlg::showEvent(event);
}

// The panel is a window part placed beside this one, so it is hidden along with it instead of
// staying on the screen alone.
void CEMapPreviewPlayDlg::hideEvent(QHideEvent* event)
{
    m_pPTZWnd->hide();
    CPreviewPlayDlg::hideEvent(event);
}

// ---- the mouse over the video

int CEMapPreviewPlayDlg::MouseCommand(int w, int h, int x, int y)
{
    static const int kCommands[3][3] = {{25, 21, 26}, {23, 29, 24}, {27, 22, 28}};
    // Integer thirds: in a picture 300 by 300 both are 100, so a press at (50, 250) is column 0,
    // row 2 and gives 27, and (150, 150) gives 29. At width 100 the third is 33: columns are 0 to
    // 33, 34 to 65 and from 66 on.
    const int w3 = w / 3;
    const int h3 = h / 3;
    const int column = x <= w3 ? 0 : (x >= 2 * w3 ? 2 : 1);
    const int row = y <= h3 ? 0 : (y >= 2 * h3 ? 2 : 1);
    return kCommands[row][column];
}

void CEMapPreviewPlayDlg::PTZControlByMouse(QMouseEvent* event)
{
    if (!m_bPTZMouse)
        return;
    const int h = m_pRenderWnd->height();
    const QPoint at = event->position().toPoint();
    // Presses at the height of the tool bar do not steer: with h 300 and a bar 40 high, y from 260
    // on is ignored. The second test keeps a high bar from taking more than the bottom row: with h
    // 90 and the same bar, y 50 still steers, being above 60.
    if (at.y() >= h - m_pToolBar->height() && at.y() >= 2 * (h / 3))
        return;
    const int command = MouseCommand(m_pRenderWnd->width(), h, at.x(), at.y());
    unsigned stop = 0;
    // The centre works as a toggle: stop is 1 when the camera is already turning by itself and 0
    // otherwise. The directions go out with 0 and are ended by the release in VideoFilter.
    if (command == 29) {
        try {
            stop = PTZ_IsAutoTurn(m_pPreviewStream) ? 1 : 0;
        } catch (const Zelvio::CHandleException&) {
            return;
        }
    }
    m_pPTZWnd->PTZControl(unsigned(command), stop, 0);
}

// Divides the picture as MouseCommand does, so the cursor shows what a press would do; change both
// together. The pictures lie row by row: row 2, column 1 gives index 7, the one for down.
void CEMapPreviewPlayDlg::SetPTZMouse(QMouseEvent* event)
{
    static const char* const kCursors[9] = {
        ":/images/cursor/Ptz_UpLeft.png",   ":/images/cursor/PTZ_Up.png",   ":/images/cursor/Ptz_UpRight.png",
        ":/images/cursor/Ptz_Left.png",     ":/images/cursor/Ptz_Auto.png", ":/images/cursor/Ptz_Right.png",
        ":/images/cursor/Ptz_DownLeft.png", ":/images/cursor/Ptz_Down.png", ":/images/cursor/Ptz_DownRight.png",
    };
    const int w = m_pRenderWnd->width();
    const int h = m_pRenderWnd->height();
    const QPoint at = event->position().toPoint();
    // While a button is held Qt sends moves from outside the widget too, so y can reach the height
    // or more.
    if (at.y() >= h) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const int column = at.x() <= w / 3 ? 0 : (at.x() < 2 * (w / 3) ? 1 : 2);
    const int row = at.y() <= h / 3 ? 0 : (at.y() < 2 * (h / 3) ? 1 : 2);
    setCursor(PictureCursor(kCursors[row * 3 + column]));
}

void CEMapPreviewPlayDlg::DrawRectWithOpenGL(void* context)
{
    m_rect.Draw(context);
}

bool CEMapPreviewPlayDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pToolBar && event->type() == QEvent::Enter)
        setCursor(Qt::ArrowCursor);
    // Keeps the bar along the video's lower edge: at 400 by 300 with a bar 40 high it goes to (0,
    // 260), 400 wide. The coordinates are the play frame's, so this counts on the video starting
    // at the frame's top left corner.
    if (watched == m_pRenderWnd && event->type() == QEvent::Resize)
        m_pToolBar->setGeometry(0, m_pRenderWnd->height() - m_pToolBar->height(), m_pRenderWnd->width(),
                                m_pToolBar->height());
    // The IsPreviewing test is VideoFilter's precondition: that method uses m_pPreviewStream
    // without testing it again.
    if (watched == m_pRenderWnd && IsPreviewing())
        VideoFilter(event);
    return CPreviewPlayDlg::eventFilter(watched, event);
}

// Returns false in all its branches, and the caller ignores the value: the mouse is watched here,
// not consumed, and the base class still gets the event.
bool CEMapPreviewPlayDlg::VideoFilter(QEvent* event)
{
    const int w = m_pRenderWnd->width();
    const int h = m_pRenderWnd->height();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool position3D = Is3DPosition();
        if (mouse->button() == Qt::LeftButton && (position3D || m_bZoom)) {
            // Taken at each press, since the window may have been resized since the last drag.
            m_rect.SetSurfaceSize(m_pRenderWnd->size());
            m_rect.Press(mouse->position().toPoint());
            // Registered for the length of a drag; the release passes nullptr. The player gets the
            // window's number and not a pointer, and DrawFun3D_Emap looks the rectangle up by it.
            if (!m_pPreviewStream->RegisterDrawFun(&CEMapPreviewPlayDlg::DrawFun3D_Emap, m_iDrawUser)) {
                if (CBusinessInterfaceMgr* presenter = Presenter())
                    presenter->ShowLastErrorInfo(m_pPreviewStream, CameraName(), Text("Start 3D position failed."),
                                                 this);
            }
        }
        // With 3D positioning a press begins a rectangle and must not move the camera as well.
        if (!position3D)
            PTZControlByMouse(mouse);
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool position3D = Is3DPosition();
        if ((mouse->buttons() & Qt::LeftButton) && (position3D || m_bZoom))
            m_rect.Move(mouse->position().toPoint());
        if (m_pPTZWnd->isVisible() && !position3D)
            SetPTZMouse(mouse);
        // Set after the grid cursor above, so the zoom cursor wins when the panel is open and the
        // zoom is on.
        if (m_pPTZWnd->isVisible() && position3D)
            setCursor(PictureCursor(":/images/cursor/3DPosition.png", 14, 14));
        else if (m_bZoom)
            setCursor(PictureCursor(":/images/cursor/EZoom.png", 11, 11));
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint press = m_rect.PressPoint();
        const QPoint current = m_rect.CurrentPoint();
        if (m_bZoom) {
            float region[4];
            // A drag that yields no region leaves the picture as it is, but the callback is still
            // removed below, or the rectangle would stay on the video.
            if (CRectSelection::ZoomRegion(press, current, w, h, region))
                m_pPreviewStream->SetDisplayRegion(region[0], region[1], region[2], region[3]);
            m_pPreviewStream->RegisterDrawFun(nullptr, 0);
        } else if (Is3DPosition()) {
            // A click without sideways movement sends no frame. The size tests guard the divisions
            // below.
            if (press.x() != current.x() && w > 0 && h > 0) {
                m_pPTZWnd->StopAutoPattern3DPos(true, true, false);
                CORLINK_POINT_FRAME frame{};
                // Scales pixels to 0 to 255, multiplying first because the integer quotient alone
                // would be 0: x 102 in a picture 510 wide becomes 51. The corners are not sorted,
                // so a drag to the left sends an xTop greater than xBottom.
                frame.xTop = press.x() * 255 / w;
                frame.yTop = press.y() * 255 / h;
                frame.xBottom = current.x() * 255 / w;
                frame.yBottom = current.y() * 255 / h;
                frame.counter = 0;
                m_pPTZWnd->PTZSelZoomIn(&frame);
            }
            m_pPreviewStream->RegisterDrawFun(nullptr, 0);
        }
        // Ends the movement a press began. A release in the centre sends nothing, so auto pan goes
        // on until it is pressed again.
        if (m_pPTZWnd->isVisible()
            && MouseCommand(w, h, mouse->position().toPoint().x(), mouse->position().toPoint().y()) != 29)
            m_pPTZWnd->PTZControl(28, 1, 0);
        return false;
    }
    default:
        return false;
    }
}

/*
 * Shows the recorded playback of one camera in a frame with a title, a clock, tool buttons and a
 * context menu. Buttons and menu actions lead to slots that ask the playback engine or the player
 * to act. The outcome comes back from the player through Update, which posts it to the GUI thread,
 * where OnPlayerState changes icons, texts and enabled controls. m_mutex guards m_pPlayer, which
 * the notifying thread reads too. SetId must come before SetPlayBackEvent, because the index picks
 * the player.
 */
#include "CEventPlaybackPlayWnd.h"

#include "CEventPlaybackPlayWndPrivate.h"
#include "CEventSearchDownLoad.h"
#include "HandleTarget.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Event/CStreamPlayerEvent.h"
#include "Event/PostEvent.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "liveview/CPlayWndBottom.h"
#include "liveview/CPlayWndGroup.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackEvent.h"
#include "Playback/CStreamPlayer.h"
#include "PreviewEx/COtherWorkState.h"
#include "Public/CSingleton.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

using Zelvio::CHandle;
using Zelvio::CStream;
using PlayerStates = Zelvio::StreamPlayerStates;

namespace {

// Height of the strip above the video. The callers of LayoutVideo take it off the area's height,
// and LayoutVideo adds it to the top offset, so both sides must use the same value.
constexpr int kTitleHeight = 18;
// Shown until SetOSDTime delivers a first time, and again after a stop.
const char* const kEmptyTime = "0000-00-00 00:00:00";
const char* const kButtonStyle
    = " QToolButton{border: transparent;color: rgb(255, 255, 255);}QToolButton:hover{border-image: "
      "url(:/images/MainView/Preview/hover.png);}";

// A player's state as the window's own event, so every change is shown on
// the GUI thread in the order it happened.
class PlayerStateEvent : public QEvent {
public:
    // The type number given here is the one customEvent lets through.
    explicit PlayerStateEvent(const qZelvio::CStreamPlayerEvent& state)
        : QEvent(QEvent::Type(qZelvio::CStreamPlayerEvent::kType)), m_state(state)
    {
    }
    qZelvio::CStreamPlayerEvent m_state;
};

QToolButton* NewButton(QWidget* parent, const QString& tip, const char* icon, bool enabled)
{
    auto* button = new QToolButton(parent);
    // Equal minimum and maximum sizes fix the button at 22 by 22 pixels, whatever its icon or
    // style.
    button->setMinimumSize(22, 22);
    button->setMaximumSize(22, 22);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    button->setToolTip(tip);
    button->setIcon(qZelvio::CachedIcon(QString::fromLatin1(icon)));
    button->setEnabled(enabled);
    return button;
}

QAction* NewAction(QObject* parent, const QString& text, const char* icon, bool enabled)
{
    auto* action = new QAction(qZelvio::CachedIcon(QString::fromLatin1(icon)), text, parent);
    action->setEnabled(enabled);
    return action;
}

// The window keeps camera keys as signed numbers while the user manager takes unsigned ones; the
// conversion is made here for all the slots that check a privilege.
bool Permitted(Zelvio::tagPermissionData::PermissionType type, int streamLSH)
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(type, unsigned(streamLSH));
}

}  // namespace

CEventPlaybackPlayWnd::CEventPlaybackPlayWnd(QWidget* parent, const QString& name)
    : CPlayerFrame(parent, name), m_pPrivate(std::make_unique<CEventPlaybackPlayWndPrivate>())
{
    qZelvio::CStreamPlayerEvent::RegisterMetaType();
    m_pPrivate->m_pWnd = this;
    SetShowSlider(false);
    // There is no camera yet; SetStream turns this on and Reset turns it off again.
    m_bShowBottom = false;

    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("m_pTitlelabel"));
    m_pTitleLabel->setStyleSheet(QStringLiteral(
        "QLabel#m_pTitlelabel{border-image:url(:/images/title/title_bg.png);color:rgb(255,255,255);}"));
    m_pTimeLabel = new QLabel(QString::fromLatin1(kEmptyTime), this);
    m_pTimeLabel->setObjectName(QStringLiteral("m_pTimeLabel"));
    m_pTimeLabel->setStyleSheet(QStringLiteral("QLabel#m_pTimeLabel{border-image:url(:/images/title/title_bg.png);"
                                               "color:rgb(0,255,0);font-size:11px;}"));
    m_pPlayWnd->setObjectName(QStringLiteral("m_pframePlay"));
    m_pPlayWnd->setStyleSheet(QStringLiteral("QFrame#m_pframePlay{background-color: rgb(77,82 ,86);}"));

    // Made in the strip that shows them.
    CPlayWndBottom* bottom = GetPlayBottom();
    QWidget* strip = bottom->ButtonParent();
    m_pDownloadBtn = NewButton(strip, tr("Download"), ":/images/MainView/Preview/DownLoad.png", true);
    m_pCaptureBtn = NewButton(strip, tr("Capture"), ":/images/MainView/Preview/snapshot.png", false);
    m_pRecordBtn = NewButton(strip, tr("Start Recording"), ":/images/MainView/Preview/record.png", false);
    m_pSoundBtn = NewButton(strip, tr("Open Sound"), ":/images/public/Volume/CloseSound.png", false);
    m_pPrivate->m_pSwitchChannelBtn
        = NewButton(strip, tr("Switch a channel"), ":/images/MainView/Preview/Switchcamera.png", true);
    connect(m_pDownloadBtn, &QToolButton::clicked, this, &CEventPlaybackPlayWnd::OnDownLoad);
    connect(m_pCaptureBtn, &QToolButton::clicked, this, &CEventPlaybackPlayWnd::OnSnapshot);
    connect(m_pRecordBtn, &QToolButton::clicked, this, &CEventPlaybackPlayWnd::OnRecord);
    connect(m_pSoundBtn, &QToolButton::clicked, this, &CEventPlaybackPlayWnd::OnOpenVoice);
    connect(m_pPrivate->m_pSwitchChannelBtn, &QToolButton::clicked, this, &CEventPlaybackPlayWnd::OnSelectChannel);

    QList<QAbstractButton*> leading;
    QList<QAbstractButton*> trailing{m_pCaptureBtn, m_pRecordBtn, m_pPrivate->m_pSwitchChannelBtn, m_pDownloadBtn,
                                     m_pSoundBtn};
    bottom->AddButtons(leading, trailing);
    bottom->LayoutAll();

    connect(m_pPlayWnd, &QWidget::customContextMenuRequested, this, &CEventPlaybackPlayWnd::RightMouseResponse);

    m_pDownloadAct = NewAction(this, tr("DownLoad"), ":/images/MainView/Preview/DownLoad.png", true);
    m_pSnapshotAct = NewAction(this, tr("Snapshot"), ":/images/MainView/Preview/snapshot.png", false);
    m_pRecordAct = NewAction(this, tr("Start Recording"), ":/images/MainView/Preview/record.png", false);
    m_pSoundAct = NewAction(this, tr("Open Sound"), ":/images/public/Volume/CloseSound.png", false);
    m_pPrivate->m_pChannelMenu = new QMenu(tr("Select a channel"), this);
    m_pPrivate->m_pChannelMenu->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/Switchcamera.png")));
    m_pFullScreenAct = NewAction(this, tr("Full Screen"), ":/images/MenuBar/FullScreen.png", true);
    // These actions share the slots of the buttons, so the privilege and disk space checks hold on
    // both ways in. Only the channel choice differs: the button builds a popup first, while the
    // submenu goes straight to OnSelectAct.
    connect(m_pDownloadAct, &QAction::triggered, this, &CEventPlaybackPlayWnd::OnDownLoad);
    connect(m_pSnapshotAct, &QAction::triggered, this, &CEventPlaybackPlayWnd::OnSnapshot);
    connect(m_pRecordAct, &QAction::triggered, this, &CEventPlaybackPlayWnd::OnRecord);
    connect(m_pSoundAct, &QAction::triggered, this, &CEventPlaybackPlayWnd::OnOpenVoice);
    connect(m_pPrivate->m_pChannelMenu, &QMenu::triggered, this, &CEventPlaybackPlayWnd::OnSelectAct);
    connect(m_pFullScreenAct, &QAction::triggered, this, &CEventPlaybackPlayWnd::FullScreenCtrl);
    // Both need a camera: SetStream enables them and Reset disables them. Capture, record and
    // sound wait longer, until the player reports that it plays.
    m_pPrivate->m_pChannelMenu->setEnabled(false);
    m_pDownloadAct->setEnabled(false);
}

CEventPlaybackPlayWnd::~CEventPlaybackPlayWnd()
{
    // No player notification may reach a window half gone.
    UnregisterAll();
    // A stop whose notice never arrived would leave the camera in use.
    if (m_iInUseLSH != -1)
        Zelvio::COtherWorkState::DelStreamWorkState(unsigned(m_iInUseLSH));
    if (m_pGroup)
        m_pGroup->Forget(this);
    m_pGroup = nullptr;
    // The dialog was given the raw pointer held by m_pPrivate. Left to Qt's deletion of child
    // widgets, it would go only after this class's members, and so after that object.
    delete m_pDownload;
    m_pDownload = nullptr;
}

QToolButton* CEventPlaybackPlayWnd::SwitchChannelButton() const
{
    return m_pPrivate->m_pSwitchChannelBtn;
}

QMenu* CEventPlaybackPlayWnd::ChannelMenu() const
{
    return m_pPrivate->m_pChannelMenu;
}

// Call it once per window: the text is appended to m_strPrefix, and a second call would add
// another. The index counts from 0 and the title from 1, so index 0 reads "Window01:" when
// untranslated.
void CEventPlaybackPlayWnd::SetId(unsigned int index)
{
    m_uIndex = index;
    m_strPrefix += QStringLiteral(" ") + tr("Window") + QStringLiteral("0") + QString::number(index + 1)
                   + QStringLiteral(":");
    ShowTitle(m_strPrefix);
}

// A null engine detaches the window from its player. Any earlier player is unregistered before the
// pointer changes, and both happen under the lock Update takes.
void CEventPlaybackPlayWnd::SetPlayBackEvent(Zelvio::CPlaybackEvent* engine)
{
    m_pPlaybackEvent = engine;
    Zelvio::CStreamPlayer* player = engine ? engine->GetStreamPlayer(m_uIndex) : nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (m_pPlayer)
            UnregisterWith(m_pPlayer);
        m_pPlayer = player;
    }
    // Registered after the swap, so that a notification from the new player finds it in m_pPlayer.
    if (player)
        RegisterWith(player);
}

void CEventPlaybackPlayWnd::SetScaleType(int type)
{
    m_iScaleType = type;
    // The same area as resizeEvent computes; a change to the borders or the title strip has to be
    // made in both places.
    LayoutVideo(width() - 2 * m_iBorderWidth, height() - 2 * m_iBorderHeight - kTitleHeight);
}

// Gives a ratio, not a size in pixels: type 1 is 4 by 3 and type 2 is 16 by 9. Other types give -1
// for both, which LayoutVideo hands on to GetShowWindowsSize.
int CEventPlaybackPlayWnd::GetStreamSize(int& w, int& h) const
{
    if (m_iScaleType == 1) {
        w = 4;
        h = 3;
    } else if (m_iScaleType == 2) {
        w = 16;
        h = 9;
    } else {
        w = -1;
        h = -1;
    }
    return m_iScaleType;
}

void CEventPlaybackPlayWnd::SetStream(const CHandle<CStream>& camera)
{
    m_hStream = camera;
    // The keys are kept as plain numbers, so that log rows and privilege checks need not go
    // through the handle again.
    if (CStream* stream = qZelvio::HandleTarget(camera)) {
        const Zelvio::tagStreamData data = stream->GetStreamData();
        m_iStreamLSH = int(data.LSH);
        m_iGroupLSH = int(data.GroupLSH);
    }
    m_bShowBottom = true;
    m_pPrivate->m_pChannelMenu->setEnabled(true);
    m_pDownloadAct->setEnabled(true);
}

void CEventPlaybackPlayWnd::SetGroupAndStreamName(QString group, const QString& camera)
{
    m_strGroupName = group;
    m_strStreamName = camera;
    ShowTitle(m_strPrefix + m_strGroupName + QStringLiteral(" ") + m_strStreamName);
}

void CEventPlaybackPlayWnd::Reset()
{
    // First: the dialog going frees the controls its download blocked.
    delete m_pDownload;
    m_pDownload = nullptr;
    m_bShowBottom = false;
    m_pPrivate->m_pChannelMenu->setEnabled(false);
    m_pDownloadAct->setEnabled(false);
    m_strGroupName.clear();
    m_strStreamName.clear();
    ShowTitle(m_strPrefix);
    // The empty handle is what makes snapshot, recording, download and double click do nothing
    // from now on. The player is left alone here; SetPlayBackEvent detaches it.
    m_hStream = CHandle<CStream>();
    m_strState.clear();
}

void CEventPlaybackPlayWnd::SetOSDTime(long seconds)
{
    // A negative time leaves the clock text as it is; 0 passes and is shown.
    if (seconds < 0)
        return;
    m_pTimeLabel->setText(qZelvio::LocalDateTimeText(seconds));
}

void CEventPlaybackPlayWnd::setObjectName(const QString& name)
{
    QObject::setObjectName(name);
    SetBorderColor(0);
}

QString CEventPlaybackPlayWnd::GetTitle() const
{
    return m_strTitle;
}

QString CEventPlaybackPlayWnd::GetTimeText() const
{
    return m_pTimeLabel->text();
}

void CEventPlaybackPlayWnd::OnPause()
{
    // Has to be set before the pause notice is handled. OnPlayerState uses it to tell a pause
    // asked for here from one the player made by itself.
    m_bPauseRequest = true;
}

void CEventPlaybackPlayWnd::Update()
{
    // On the notifying thread: the state is read now and shown later.
    QMutexLocker lock(&m_mutex);
    // The lock keeps SetPlayBackEvent from exchanging the player while its state is read. Qt's
    // queue owns the posted event and deletes it after delivery.
    if (m_pPlayer)
        qZelvio::PostEvent(
            this, new PlayerStateEvent(qZelvio::CStreamPlayerEvent(m_pPlayer, unsigned(m_iStreamLSH))));
}

void CEventPlaybackPlayWnd::customEvent(QEvent* event)
{
    if (event->type() != QEvent::Type(qZelvio::CStreamPlayerEvent::kType))
        return;
    // The type number alone does not prove the class; an event of another class with the same
    // number fails the cast and is ignored.
    auto* state = dynamic_cast<PlayerStateEvent*>(event);
    if (state)
        OnPlayerState(state->m_state.GetState(), state->m_state.GetValue());
}

// Runs on the GUI thread, called from customEvent. The slots only request a change, and the
// controls follow here once the player reports it, so a refused request leaves them unchanged.
void CEventPlaybackPlayWnd::OnPlayerState(unsigned int state, unsigned int streamLSH)
{
    switch (state) {
    case PlayerStates::StatePlayStart:
        PlayState();
        // OnSelectAct leaves the new camera pending after a switch. It becomes the current one
        // only when playing starts, and until then logs and privilege checks still use the old
        // key.
        if (!m_hPendingStream.Empty()) {
            m_hStream = m_hPendingStream;
            if (CStream* stream = qZelvio::HandleTarget(m_hStream)) {
                const Zelvio::tagStreamData data = stream->GetStreamData();
                m_iStreamLSH = int(data.LSH);
                m_iGroupLSH = int(data.GroupLSH);
            }
            m_hPendingStream = CHandle<CStream>();
        }
        // The new camera is marked in use before the earlier mark is released. With 5 in use and 8
        // starting, 8 is added, 5 is released and m_iInUseLSH becomes 8. When adding fails, the
        // old mark stays recorded.
        if (Zelvio::COtherWorkState::AddStreamWorkState(m_hStream)) {
            if (m_iInUseLSH != -1)
                Zelvio::COtherWorkState::DelStreamWorkState(unsigned(m_iInUseLSH));
            m_iInUseLSH = m_iStreamLSH;
        }
        break;
    case PlayerStates::StatePlayJump:
        // A jump stays on the same camera, so the controls are refreshed but no camera is taken
        // over or marked.
        PlayState();
        break;
    case PlayerStates::StatePlayStop:
        m_strState.clear();
        StopState(streamLSH);
        break;
    case PlayerStates::StatePlayEnd:
        m_strState.clear();
        StopState(streamLSH);
        Toast(tr("Play complete."));
        break;
    case PlayerStates::StatePlayException:
        m_strState.clear();
        StopState(streamLSH);
        ToastAndEvent(tr("Network exception occurs during VOD, VOD is terminated."));
        break;
    case PlayerStates::StatePlayPause:
        // A pause nobody asked for through OnPause is shown as synchronizing. The request flag is
        // cleared below, so that the next pause is judged anew.
        if (!m_bPauseRequest)
            m_strState = tr("Synchronizing");
        RefreshTitle();
        m_bPauseRequest = false;
        SetCaptureEnabled(false);
        break;
    case PlayerStates::StatePlayResume:
        SetCaptureEnabled(true);
        m_strState.clear();
        break;
    case PlayerStates::StatePlayFast:
    case PlayerStates::StatePlaySlow:
        m_strState.clear();
        break;
    case PlayerStates::StatePlayFrame:
        m_strState.clear();
        // Capture stays off while stepping by frames, until StatePlayNormal or another state
        // enables it again.
        SetCaptureEnabled(false);
        break;
    case PlayerStates::StatePlayNormal:
        m_strState.clear();
        SetCaptureEnabled(true);
        break;
    // The texts name what the next click will do, so a running recording offers to stop. The log
    // row carries no file key yet; the flags passed as false say that the unsigned(-1) keys do not
    // count.
    case PlayerStates::StateClipStart: {
        const QIcon icon = qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/Recording.png"));
        m_pRecordBtn->setIcon(icon);
        m_pRecordAct->setIcon(icon);
        m_pRecordAct->setText(tr("Stop Recording"));
        m_pRecordAct->setToolTip(tr("Stop Recording"));
        m_pRecordBtn->setText(tr("Stop Recording"));
        m_pRecordBtn->setToolTip(tr("Stop Recording"));
        WriteLog(Zelvio::tagOperationLog::StartPlayback, tr("Remote Start Recording"),
                 unsigned(m_iStreamLSH), false, unsigned(-1), false, unsigned(-1));
        break;
    }
    case PlayerStates::StateClipStop: {
        const QIcon icon = qZelvio::CachedIcon(QStringLiteral(":/images/MainView/Preview/record.png"));
        m_pRecordBtn->setIcon(icon);
        m_pRecordAct->setIcon(icon);
        m_pRecordAct->setText(tr("Start Recording"));
        m_pRecordAct->setToolTip(tr("Start Recording"));
        m_pRecordBtn->setText(tr("Start Recording"));
        m_pRecordBtn->setToolTip(tr("Start Recording"));
        break;
    }
    case PlayerStates::StateClipFileDone: {
        Zelvio::tagClipFileData clip;
        {
            // The clip data is copied out under the lock, so the log and the message below run
            // without holding it.
            QMutexLocker lock(&m_mutex);
            if (m_pPlayer)
                clip = m_pPlayer->GetLastClipFile();
        }
        WriteLog(Zelvio::tagOperationLog::StopPlayback, tr("Remote Stop Recording"), streamLSH, false,
                 unsigned(-1), true, clip.LSH);
        // The path comes as bytes in the system's local encoding and is shown as a path only when
        // it is not empty.
        const QString path = QString::fromLocal8Bit(clip.FilePath);
        if (!path.isEmpty())
            Toast(path, true);
        break;
    }
    case PlayerStates::StateGetStreamTimeout:
        ToastAndEvent(tr("get stream timeout."));
        break;
    // The signal tells listeners the window's index and its sound state, so controls outside this
    // window can follow.
    case PlayerStates::StateSoundOpen: {
        const QIcon icon = qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/OpenSound.png"));
        m_pSoundBtn->setIcon(icon);
        m_pSoundAct->setIcon(icon);
        m_pSoundAct->setText(tr("Close Sound"));
        m_pSoundAct->setToolTip(tr("Close Sound"));
        m_pSoundBtn->setText(tr("Close Sound"));
        m_pSoundBtn->setToolTip(tr("Close Sound"));
        emit SignalVoiceStateChanged(int(m_uIndex), true);
        break;
    }
    case PlayerStates::StateSoundClose: {
        const QIcon icon = qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/CloseSound.png"));
        m_pSoundBtn->setIcon(icon);
        m_pSoundAct->setIcon(icon);
        m_pSoundAct->setText(tr("Open Sound"));
        m_pSoundAct->setToolTip(tr("Open Sound"));
        m_pSoundBtn->setText(tr("Open Sound"));
        m_pSoundBtn->setToolTip(tr("Open Sound"));
        emit SignalVoiceStateChanged(int(m_uIndex), false);
        break;
    }
    default:
        break;
    }
}

void CEventPlaybackPlayWnd::PlayState()
{
    m_strState.clear();
    RefreshTitle();
    // Each button has a menu action with the same function, and the two lists must be changed
    // together, here and in StopState.
    for (QToolButton* button : {m_pCaptureBtn, m_pRecordBtn, m_pSoundBtn})
        button->setEnabled(true);
    for (QAction* action : {m_pSnapshotAct, m_pRecordAct, m_pSoundAct})
        action->setEnabled(true);
    emit SignalVoiceEnableChanded(int(m_uIndex), true);
    // The player draws into the surface now.
    m_pPlayWnd->setUpdatesEnabled(false);
}

void CEventPlaybackPlayWnd::StopState(unsigned int streamLSH)
{
    m_pTimeLabel->setText(QString::fromLatin1(kEmptyTime));
    for (QToolButton* button : {m_pCaptureBtn, m_pRecordBtn, m_pSoundBtn})
        button->setEnabled(false);
    for (QAction* action : {m_pSnapshotAct, m_pRecordAct, m_pSoundAct})
        action->setEnabled(false);
    emit SignalVoiceEnableChanded(int(m_uIndex), false);
    // A stopped window shows its background, not the last picture.
    m_pPlayWnd->setUpdatesEnabled(true);
    // Comes after updates are switched on again, because Qt ignores repaint requests for a widget
    // whose updates are disabled.
    m_pPlayWnd->ClearPicture();
    Zelvio::COtherWorkState::DelStreamWorkState(streamLSH);
    // With -1 neither the destructor nor the next play start releases a camera a second time.
    m_iInUseLSH = -1;
}

void CEventPlaybackPlayWnd::RefreshTitle()
{
    // Unlike the titles put together in SetGroupAndStreamName and OnSelectAct, this one includes
    // the player state.
    ShowTitle(TitleText(m_strPrefix, m_strGroupName, m_strStreamName, m_strState));
}

void CEventPlaybackPlayWnd::ShowTitle(const QString& title)
{
    // The full text is kept here because the label may hold a shortened one. resizeEvent passes it
    // in again to fit it to the new width.
    m_strTitle = title;
    // The cameras of one device differ at their names' end.
    qZelvio::SetElidedText(m_pTitleLabel, m_strTitle, Qt::ElideMiddle);
}

// Recording and sound are not touched: a paused picture blocks only the capture.
void CEventPlaybackPlayWnd::SetCaptureEnabled(bool enabled)
{
    m_pCaptureBtn->setEnabled(enabled);
    m_pSnapshotAct->setEnabled(enabled);
}

// Read from the camera object at the time of the call, and empty once that object is gone. It can
// differ from m_strStreamName, which OnSelectAct fills with the channel's name.
QString CEventPlaybackPlayWnd::CameraName() const
{
    CStream* stream = qZelvio::HandleTarget(m_hStream);
    return stream ? qZelvio::ConvertToUnicode(stream->GetStreamData().Name, false) : QString();
}

// The click handlers call this first, so the window becomes the selected one even when the action
// itself is then refused.
void CEventPlaybackPlayWnd::SelectInGroup()
{
    if (m_pGroup)
        m_pGroup->NextSelectState(this);
}

void CEventPlaybackPlayWnd::Toast(const QString& text, bool isPath)
{
    // Without a presenter the message is dropped; callers need not check for one.
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, isPath);
}

void CEventPlaybackPlayWnd::ToastAndEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, this, false);
}

void CEventPlaybackPlayWnd::WriteLog(int type, const QString& text, unsigned int streamLSH, bool snapshot,
                                     unsigned int snapshotKey, bool clip, unsigned int clipKey, long time)
{
    // A negative time leaves HappenTime as MakeOperationLog returned it. The two file keys have a
    // meaning only together with their flags.
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text,
                                                            unsigned(m_iGroupLSH), streamLSH);
    if (time >= 0)
        row.HappenTime = time;
    row.IsSnapshot = snapshot;
    row.SnapShotFileLSH = snapshotKey;
    row.IsClip = clip;
    row.ClipFileLSH = clipKey;
    qZelvio::AddOperationLog(row);
}

Zelvio::CStreamPlayer* CEventPlaybackPlayWnd::CurrentPlayer() const
{
    // The lock covers the reading of the pointer and ends with this call; it does not keep the
    // player alive for the caller.
    QMutexLocker lock(&m_mutex);
    return m_pPlayer;
}

// The checks run from the cheapest to the nearest to the engine: player and camera, privilege,
// disk space, then the channel. The first two refusals after the pointer test tell the user why; a
// missing channel ends the slot silently.
void CEventPlaybackPlayWnd::OnSnapshot()
{
    SelectInGroup();
    Zelvio::CStreamPlayer* player = CurrentPlayer();
    if (!player || m_hStream.Empty() || !m_pPlaybackEvent)
        return;
    if (!Permitted(Zelvio::tagPermissionData::Snapshot, m_iStreamLSH)) {
        Toast(CameraName() + QStringLiteral(" ") + tr("No remote snapshot privilege."));
        return;
    }
    // Zero means enough space; another value is the code whose text is shown.
    if (const uint8_t code = CheckSnapshotSpace(GetSnapshotPicPath())) {
        ToastAndEvent(Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(code));
        return;
    }
    // The index must fall inside the list of playing channels: with four playing, windows 0 to 3
    // pass and window 4 returns.
    if (m_uIndex >= m_pPlaybackEvent->GetPlayChannels().size() || !player->IsPlayback())
        return;
    if (m_pPlaybackEvent->Snapshot(m_uIndex)) {
        // The file is read straight after the successful call. The log row takes the picture's own
        // creation time, so that the two agree.
        const Zelvio::tagSnapshotFileData shot = player->GetLastSnapshotFile();
        WriteLog(Zelvio::tagOperationLog::PlaybackSnapshot, tr("Remote Capture"), unsigned(m_iStreamLSH),
                 true, shot.LSH, false, unsigned(-1), long(shot.CreateTime));
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowSnapshotAtScreenRightBottom(QString::fromLocal8Bit(shot.FilePath), this);
    } else if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
        presenter->ShowLastErrorInfo(player, CameraName(), tr("Snapshot failed."), this);
    }
}

void CEventPlaybackPlayWnd::OnRecord()
{
    SelectInGroup();
    Zelvio::CStreamPlayer* player = CurrentPlayer();
    if (!player || m_hStream.Empty() || !m_pPlaybackEvent)
        return;
    if (!Permitted(Zelvio::tagPermissionData::RemoteRecord, m_iStreamLSH)) {
        ToastAndEvent(CameraName() + QStringLiteral(" ") + tr("No remote record privilege."));
        return;
    }
    if (const uint8_t code = CheckVedioSpace(GetRecordPath())) {
        ToastAndEvent(Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(code));
        return;
    }
    if (m_uIndex >= m_pPlaybackEvent->GetPlayChannels().size() || !player->IsPlayback())
        return;
    // One slot both starts and stops, decided by the engine's state and not by the button. The
    // finished file is reported later through StateClipFileDone, which writes the log row and
    // shows the path.
    if (m_pPlaybackEvent->IsClips(m_uIndex)) {
        m_pPlaybackEvent->StopClips(m_uIndex);
    } else if (!m_pPlaybackEvent->StartClips(m_uIndex)) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(player, CameraName(), tr("start recording failed."), this);
    }
}

void CEventPlaybackPlayWnd::OnOpenVoice()
{
    SelectInGroup();
    Zelvio::CStreamPlayer* player = CurrentPlayer();
    if (!player)
        return;
    // The sound state is asked of the stream itself, so no flag here can disagree with it. On
    // failure the error is also read from the stream, being the object that failed.
    Zelvio::CPlayStream& sound = player->GetPlayStream();
    if (sound.IsSoundOpen()) {
        sound.CloseSound();
    } else if (!sound.OpenSound()) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(&sound, QString(), tr("Open sound failed."), this);
    }
}

void CEventPlaybackPlayWnd::OnDownLoad()
{
    SelectInGroup();
    if (m_hStream.Empty() || !m_pPlaybackEvent)
        return;
    if (!Permitted(Zelvio::tagPermissionData::DownloadRemoteFile, m_iStreamLSH)) {
        Toast(CameraName() + QStringLiteral(" ") + tr("No remote download privilege."));
        return;
    }
    const std::vector<unsigned> channels = m_pPlaybackEvent->GetPlayChannels();
    if (m_uIndex >= channels.size())
        return;
    // The files are kept by channel number, not by window index. For window 1 with channels 3 and
    // 7 playing, the key is 7.
    const auto found = m_pPlaybackEvent->ChannelFiles.find(channels[m_uIndex]);
    if (found == m_pPlaybackEvent->ChannelFiles.end())
        return;
    const QString title = m_strPrefix + m_strGroupName + QStringLiteral(" ") + m_strStreamName;
    // The dialog is kept and shown again on later clicks, and its file list is taken only when it
    // is made. Reset and a channel switch delete it, so the next click builds one for the current
    // files.
    if (!m_pDownload) {
        std::vector<Zelvio::CPlaybackFile*> files = found->second.Files();
        m_pDownload = new CEventSearchDownLoad(m_pPrivate.get(), files,
                                               m_pPlaybackEvent->GetStreamDownloader(m_uIndex), title, this);
    }
    // Set on each click, since names and keys can change while the dialog is kept.
    m_pDownload->SetDownLoadTitle(title);
    m_pDownload->SetGroupAndStreamLSH(unsigned(m_iGroupLSH), unsigned(m_iStreamLSH));
    m_pDownload->show();
}

// Offers the group's channels that no window is playing. With channels 1 to 4 in the group and 1
// and 3 playing, the entries are 2 and 4. Without a group or an engine the menu stays as it was.
void CEventPlaybackPlayWnd::FillChannelEntries(QMenu* menu) const
{
    if (!m_pGroup || !m_pPlaybackEvent)
        return;
    const std::vector<unsigned> playing = m_pPlaybackEvent->GetPlayChannels();
    for (unsigned channel : m_pGroup->GetChannels()) {
        if (std::find(playing.begin(), playing.end(), channel) != playing.end())
            continue;
        QAction* action = menu->addAction(qZelvio::CachedIcon(QStringLiteral(":/images/public/TreeView/camera.png")),
                                          tr("Channel_") + QString::number(channel));
        // OnSelectAct reads the number back from here, so the visible text can be translated
        // freely.
        action->setData(channel);
    }
}

QMenu* CEventPlaybackPlayWnd::BuildChannelMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    connect(menu, &QMenu::triggered, this, &CEventPlaybackPlayWnd::OnSelectAct);
    FillChannelEntries(menu);
    return menu;
}

void CEventPlaybackPlayWnd::OnSelectChannel()
{
    SelectInGroup();
    if (!m_pPlaybackEvent || m_uIndex >= m_pPlaybackEvent->GetPlayChannels().size())
        return;
    // Built anew for each click, because the playing channels change. popup returns at once while
    // the menu is still open, so the menu must delete itself on closing.
    QMenu* menu = BuildChannelMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

void CEventPlaybackPlayWnd::OnSelectAct(QAction* action)
{
    if (!action || !m_pGroup || !m_pPlaybackEvent)
        return;
    const unsigned channel = action->data().toUInt();
    // Looks for the group's camera on the chosen channel. Cameras without an object or a channel
    // are passed over, and the search ends at the first match even if the switch fails.
    for (const CHandle<CStream>& camera : m_pGroup->GetStreams()) {
        CStream* stream = qZelvio::HandleTarget(camera);
        if (!stream)
            continue;
        Zelvio::CChannel* target = qZelvio::HandleTarget(stream->m_hChannel);
        if (!target || target->m_struChannel.ChannelNo != channel)
            continue;
        const Zelvio::tagStreamData data = stream->GetStreamData();
        if (m_pPlaybackEvent->SwitchChannel(m_uIndex, channel, data.Name, data.LSH)) {
            // The title changes at once, but m_hStream waits for StatePlayStart. A failed switch
            // leaves camera, title and dialog as they were.
            m_hPendingStream = camera;
            m_strStreamName = qZelvio::ConvertToUnicode(target->m_struChannel.Name, false);
            ShowTitle(m_strPrefix + m_strGroupName + QStringLiteral(" ") + m_strStreamName);
            // The dialog was built with the files of the previous channel and must not be shown
            // for the new one.
            delete m_pDownload;
            m_pDownload = nullptr;
        }
        break;
    }
}

// The point in the signal is not used: popup needs a position on the screen, which QCursor::pos
// gives.
void CEventPlaybackPlayWnd::RightMouseResponse(QPoint)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_pSnapshotAct);
    menu->addAction(m_pRecordAct);
    menu->addAction(m_pDownloadAct);
    menu->addAction(m_pSoundAct);
    QMenu* channels = m_pPrivate->m_pChannelMenu;
    // This submenu belongs to the window and outlives the popup, so its old entries are removed
    // before it is filled again. The shared actions likewise stay when the popup deletes itself.
    channels->clear();
    FillChannelEntries(channels);
    menu->addMenu(channels);
    menu->addSeparator();
    // Full screen is recognised by the parent being a frameless window; without a parent it counts
    // as not full.
    const bool full = parentWidget() && (parentWidget()->windowFlags() & Qt::FramelessWindowHint);
    m_pFullScreenAct->setText(full ? tr("Exit Full Screen") : tr("Full Screen"));
    menu->addAction(m_pFullScreenAct);
    menu->popup(QCursor::pos());
}

void CEventPlaybackPlayWnd::mousePressEvent(QMouseEvent* event)
{
    SelectInGroup();
    Zelvio::CStreamPlayer* player = CurrentPlayer();
    // A click changes nothing about the sound, but listeners get this window's state, as it is now
    // the selected one.
    if (player)
        emit SignalVoiceStateChanged(int(m_uIndex), player->GetPlayStream().IsSoundOpen());
    CPlayerFrame::mousePressEvent(event);
}

void CEventPlaybackPlayWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // An empty window reports no double click, though the base class still handles the event.
    if (!m_hStream.Empty())
        emit DoubleClicked(int(m_uIndex));
    CPlayerFrame::mouseDoubleClickEvent(event);
}

void CEventPlaybackPlayWnd::paintEvent(QPaintEvent* event)
{
    Zelvio::CStreamPlayer* player = CurrentPlayer();
    // PlayState turned off updates for the video surface, so the player is asked to draw its
    // picture again when this frame is painted.
    if (player)
        player->RefreshPlay();
    CPlayerFrame::paintEvent(event);
}

void CEventPlaybackPlayWnd::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    const int mx = m_iBorderWidth;
    const int my = m_iBorderHeight;
    LayoutVideo(w - 2 * mx, h - 2 * my - kTitleHeight);
    // QRect built from two points includes both corners, hence the -1 terms: the strip covers 18
    // rows. The clock keeps a width of 125 pixels; with a width of 400 and a border of 2 it runs
    // from 271 to 395.
    m_pTitleLabel->setGeometry(QRect(QPoint(mx, my), QPoint(w - mx - 126, my + kTitleHeight - 1)));
    m_pTimeLabel->setGeometry(QRect(QPoint(w - 2 * mx - 125, my), QPoint(w - 2 * mx - 1, my + kTitleHeight - 1)));
    // Repeated after the label has its new geometry, because the shortened text depends on the
    // width.
    ShowTitle(m_strTitle);
    CPlayerFrame::resizeEvent(event);
}

// Centres the picture in the area below the title. If the helper gives 266 by 200 for an area of
// 400 by 200 and the border is 2, the left edge is 67 + 2 = 69 and the top is 0 + 2 + 18 = 20.
void CEventPlaybackPlayWnd::LayoutVideo(int areaW, int areaH)
{
    int ratioW = 0, ratioH = 0;
    GetStreamSize(ratioW, ratioH);
    int w = areaW, h = areaH;
    // A very small window makes the area negative: a height of 10 with a border of 2 leaves 10 - 4
    // - 18 = -12, which is passed on as 0.
    qZelvio::GetShowWindowsSize(ratioW, ratioH, std::max(areaW, 0), std::max(areaH, 0), w, h);
    m_pPlayWnd->setGeometry((areaW - w) / 2 + m_iBorderWidth, (areaH - h) / 2 + m_iBorderHeight + kTitleHeight,
                            std::max(w, 0), std::max(h, 0));
}

/*
 * Runs one window of the live view, which shows a camera's live stream or, in playback mode, its
 * recordings. StartPreview() and StopPreview() only ask the engine; its state changes come back
 * later through UpdatePreviewState(), which sets the menus, the button strip, the PTZ panel and
 * the saved work state. The strip and both video surfaces are made on first need, and settings
 * made earlier are stored and applied then. The flag m_bPlaybackMode decides which player, menu
 * and buttons the shared actions and queries use.
 */
#include "CPreviewPlayWnd.h"

#include "CRectSelection.h"
#include "PlayWndShared.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/PreviewStarter.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainerHost.h"
#include "MainView/CMainViewPageHost.h"
#include "MainViewBusiness/CPlayBackSearch.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "MainViewBusiness/CSoundTalkMgr.h"
#include "MainViewBusiness/MainViewBusiness.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"
#include "StreamConfig/CStreamConfig.h"
#include "Widget/CSpeedLabel.h"
#include "liveview/CPTZControlWnd.h"
#include "liveview/CPreviewPlayBottom.h"
#include "liveview/CRemoteSearchDownLoad.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Log/LogService.h"
#include "Playback/CPlaybackRemote.h"
#include "PreviewEx/CPreviewStream.h"
#include "PreviewEx/CPreviewStreamCycle.h"
#include "PreviewEx/CRecord.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QCursor>
#include <QShowEvent>
#include <QDebug>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <mutex>
#include <optional>
#include <shared_mutex>

using Zelvio::CHandle;
using Zelvio::CPreviewStream;
using Zelvio::CStream;
using State = Zelvio::CObservablePreview::StateType;

namespace {

const char* const kRecordIcon = ":/images/MainView/Preview/record.png";
const char* const kRecordingIcon = ":/images/MainView/Preview/Recording.png";
const char* const kSoundOnIcon = ":/images/public/Volume/OpenSound.png";
const char* const kSoundOffIcon = ":/images/public/Volume/CloseSound.png";

// Looks texts up under the class's own context, the one QT_TR_NOOP also files its strings under
// inside the class's methods.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CPreviewPlayWnd", text);
}

using PlayWndShared::KeyOf;
using PlayWndShared::Presenter;

}  // namespace

CPreviewPlayWnd::CPreviewPlayWnd(int id, QWidget* parent) : CBasePreviewPlayFrame(parent), m_uWndId(unsigned(id))
{
    setObjectName(QStringLiteral("CPreviewPlayWnd"));
    m_pPreview = GetPreviewStreamMgr()->GetPreviewStream();

    m_pCycle = std::make_unique<Zelvio::CPreviewStreamCycle>();
    // The entries must exist before Reset() below, which disables them and changes their icons and
    // texts.
    CreateMenu();
    CreateInput();
    setAcceptDrops(true);

    m_pPlayBackSearch = std::make_unique<CPlayBackSearch>(id);
    // Queued, so a state is handled from the event loop and not inside the engine call that caused
    // it. A stop is therefore seen after StopPreview() has returned, which is why that method
    // notes the user beforehand.
    connect(GetPreviewStreamMgr(), &CPreviewStreamMgr::UpdatePlayStateSig, this, &CPreviewPlayWnd::UpdatePreviewState,
            Qt::QueuedConnection);

    // Without this policy Qt does not emit customContextMenuRequested, and ShowMenu() would not
    // run.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CPreviewPlayWnd::ShowMenu);
    setMouseTracking(true);

    m_pSpaceTimer = new QTimer(this);
    m_pSpaceTimer->setInterval(3000);
    m_pTimeTimer = new QTimer(this);
    m_pTimeTimer->setInterval(500);

    // Clears the selection flag before Reset() reads it, and Reset() also needs the time timer
    // made just above, because it stops it.
    SetBorderColor(0);
    Reset();
    setFocusPolicy(Qt::StrongFocus);

    connect(this, &CPreviewPlayWnd::SignalPreviewWndEnableUpdate, this, &CPreviewPlayWnd::OnPreviewWndEnableUpdate);
    connect(this, &CPreviewPlayWnd::SignalShowMessage, this, &CPreviewPlayWnd::OnShowMessage);
    connect(this, &CPreviewPlayWnd::SignalCloseDownload, this, &CPreviewPlayWnd::OnCloseDownload);
    ConnectPlayback();
}

CPreviewPlayWnd::~CPreviewPlayWnd()
{
    DestroyInput();
    // The cycle ends before the preview it drives, so that it cannot start the next camera on a
    // preview that has just been stopped.
    if (m_pCycle)
        m_pCycle->StopCycle();
    if (m_pPreview && m_pPreview->IsPreviewing())
        m_pPreview->StopPreview();
    // Deleted at once and before the search object, because the list may still refer to playback
    // objects that belong to it.
    delete m_pRemoteDownload.data();
    m_pPlayBackSearch.reset();
    m_pCycle.reset();
}

// What the window set on one strip button before the strip was built.
struct CPreviewPlayWnd::StripLook {
    StripButton button = nullptr;
    // An empty optional means the window did not touch that property, so the strip keeps its own
    // default for it.
    std::optional<bool> enabled;
    std::optional<QIcon> icon;
    std::optional<QString> tip;
    std::optional<QString> sheet;
};

// Builds the strip on the first call, even from const code. Callers that just read or set
// something use StripEnabled() and the SetStrip methods instead, which do not build it.
CPreviewPlayBottom* CPreviewPlayWnd::ToolBar() const
{
    if (!m_pToolBar)
        const_cast<CPreviewPlayWnd*>(this)->BuildToolBar();
    return m_pToolBar;
}

CPreviewPlayBottom* CPreviewPlayWnd::BuildToolBar()
{
    // A window of its own, over the native video window.
    auto* bar = new CPreviewPlayBottom(this, Qt::Dialog | Qt::FramelessWindowHint, true);
    bar->installEventFilter(this);
    bar->setMouseTracking(true);
    bar->hide();
    // A new strip is taken to show the live set already, so the layout work is skipped for it.
    // Another state set earlier is applied here, before the single buttons get their stored looks.
    if (m_stripState != CPreviewPlayBottom::Live)
        bar->SetPlayState(m_stripState, m_bStripTags);
    for (const StripLook& look : m_stripPending) {
        // The stored key is a pointer to a member, so it can name a button before any strip object
        // exists and is resolved on the new strip here.
        QToolButton* button = bar->*look.button;
        if (look.enabled)
            button->setEnabled(*look.enabled);
        if (look.icon)
            button->setIcon(*look.icon);
        if (look.tip)
            button->setToolTip(*look.tip);
        // Setting a style sheet makes Qt polish the button again, so an equal sheet is skipped.
        if (look.sheet && button->styleSheet() != *look.sheet)
            button->setStyleSheet(*look.sheet);
    }
    // From now on the setters write to the buttons directly; kept entries would be out of date.
    m_stripPending.clear();

    connect(bar->m_pBtnSnapshot, &QToolButton::clicked, this, &CPreviewPlayWnd::Snapshot);
    connect(bar->m_pBtnRecord, &QToolButton::clicked, this, &CPreviewPlayWnd::LocalRecord);
    connect(bar->m_pBtnEZoom, &QToolButton::clicked, this, &CPreviewPlayWnd::EZoom);
    connect(bar->m_pBtnPTZ, &QToolButton::clicked, this, &CPreviewPlayWnd::ShowPTZ);
    connect(bar->m_pBtnStreamState, &QToolButton::clicked, this, &CPreviewPlayWnd::ShowStreamState);
    connect(bar->m_pBtnStreamConfig, &QToolButton::clicked, this, &CPreviewPlayWnd::ShowStreamConfig);
    connect(bar->m_pBtnStopPreview, &QToolButton::clicked, this, &CPreviewPlayWnd::StopPreviewSlot);
    connect(bar->m_pBtnSwitch, &QToolButton::clicked, this, &CPreviewPlayWnd::SwitchState);
    connect(bar->m_pBtnSound, &QToolButton::clicked, this, &CPreviewPlayWnd::VoiceCtrl);
    connect(bar->m_pBtnPlay, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackStartPlay);
    connect(bar->m_pBtnStop, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackStopPlay);
    connect(bar->m_pBtnFast, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackFast);
    connect(bar->m_pBtnSlow, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackSlow);
    connect(bar->m_pBtnFrame, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackFrame);
    connect(bar->m_pBtnQuickAddTag, &QToolButton::clicked, this, &CPreviewPlayWnd::OnSlotQuickAddTag);
    connect(bar->m_pBtnCustomAddTag, &QToolButton::clicked, this, &CPreviewPlayWnd::OnSlotCustomAddTag);
    connect(bar->m_pBtnDownLoadTag, &QToolButton::clicked, this, &CPreviewPlayWnd::OnSlotDownLoadTag);
    connect(bar->m_pBtnPlaybackSnapshot, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackSnapshot);
    connect(bar->m_pBtnPlaybackRecord, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackRecord);
    connect(bar->m_pBtnPlaybackVoice, &QToolButton::clicked, this, &CPreviewPlayWnd::PlaybackVoiceCtrl);
    connect(bar, &CPlayWndBottom::SignalWndClicked, this, &CPreviewPlayWnd::ChildWndClicked);
    m_pToolBar = bar;
    return bar;
}

// Finds the button's stored entry or appends an empty one, so there is one entry per button and
// later settings merge into it: disabling a button and then changing its icon fills two fields of
// the same entry. The reference is meant to be used before the next call, which may append and
// move the entries.
CPreviewPlayWnd::StripLook& CPreviewPlayWnd::PendingLook(StripButton button)
{
    for (StripLook& look : m_stripPending) {
        if (look.button == button)
            return look;
    }
    m_stripPending.push_back(StripLook{button, {}, {}, {}, {}});
    return m_stripPending.back();
}

bool CPreviewPlayWnd::StripEnabled(StripButton button) const
{
    // Read without building the strip: the page asks the selected window
    // whenever it plays. The strip is a window of its own, so its buttons
    // answer for themselves; a new one starts with these enabled.
    if (m_pToolBar)
        return (m_pToolBar->*button)->isEnabled();
    for (const StripLook& look : m_stripPending) {
        if (look.button == button)
            return look.enabled.value_or(true);
    }
    return true;
}

// Like the two setters after it, writes to the button when the strip exists and to the pending
// entry otherwise. Callers need not know which, and a window whose strip is never opened never
// pays for one.
void CPreviewPlayWnd::SetStripEnabled(std::initializer_list<StripButton> buttons, bool enabled)
{
    for (StripButton button : buttons) {
        if (m_pToolBar)
            (m_pToolBar->*button)->setEnabled(enabled);
        else
            PendingLook(button).enabled = enabled;
    }
}

void CPreviewPlayWnd::SetStripLook(StripButton button, const QIcon& icon, const QString& tip)
{
    if (m_pToolBar) {
        (m_pToolBar->*button)->setIcon(icon);
        (m_pToolBar->*button)->setToolTip(tip);
        return;
    }
    StripLook& look = PendingLook(button);
    look.icon = icon;
    look.tip = tip;
}

void CPreviewPlayWnd::SetStripSheet(StripButton button, const QString& sheet)
{
    if (m_pToolBar)
        (m_pToolBar->*button)->setStyleSheet(sheet);
    else
        PendingLook(button).sheet = sheet;
}

void CPreviewPlayWnd::SetStripState(CPreviewPlayBottom::State state, bool showTagButtons)
{
    // Remembered with or without a strip: StripState() answers from here, and BuildToolBar()
    // applies it to a strip made later.
    m_stripState = state;
    m_bStripTags = showTagButtons;
    if (m_pToolBar)
        m_pToolBar->SetPlayState(state, showTagButtons);
}

CPreviewPlayBottom::State CPreviewPlayWnd::StripState() const
{
    return m_stripState;
}

void CPreviewPlayWnd::HideToolBar()
{
    // A strip that was not built is not visible either, so there is no need to make one just to
    // hide it.
    if (m_pToolBar)
        m_pToolBar->hide();
}

CSpeedLabel* CPreviewPlayWnd::SpeedLabel()
{
    if (!m_pSpeedLabel) {
        // A window of its own like the strip, so it can lie over the native video. It starts
        // hidden, and the caller that wants it shows it.
        m_pSpeedLabel = new CSpeedLabel(this, Qt::Dialog | Qt::FramelessWindowHint);
        m_pSpeedLabel->setAlignment(Qt::AlignCenter);
        m_pSpeedLabel->setObjectName(QStringLiteral("m_pSpeedLabel"));
        m_pSpeedLabel->setStyleSheet(
            QStringLiteral("QLabel{background-color:rgb(0,0,0);color:rgb(255,255,255);font-size:14px;}"));
        m_pSpeedLabel->hide();
    }
    return m_pSpeedLabel;
}

void CPreviewPlayWnd::HideSpeedLabel()
{
    if (m_pSpeedLabel)
        m_pSpeedLabel->hide();
}

CMainViewContainerHost* CPreviewPlayWnd::Container()
{
    return CMainViewContainerHost::Instance();
}

// Gives an empty text for an empty handle and also for one whose access throws, so the messages
// built from it can still be shown when the camera has gone.
QString CPreviewPlayWnd::CameraName(const CHandle<CStream>& camera) const
{
    try {
        return camera.Empty() ? QString() : qZelvio::ConvertToUnicode(camera->GetStreamData().Name, false);
    } catch (const Zelvio::CHandleException&) {
        return QString();
    }
}

// Fills both menus with entries that call a slot of this window, and keeps the entry pointers
// because the state methods enable and relabel them later. Texts are stored as untranslated source
// here.
void CPreviewPlayWnd::CreateMenu()
{
    // Whole literals: 64 windows each joining 19 paths cost more than the
    // rest of their menus.
    auto live = [this](const QString& icon, const char* text, void (CPreviewPlayWnd::*slot)()) {
        // Live entries start disabled, since there is no camera yet; SetStartPreviewState()
        // enables them through EnableLiveEntries().
        return m_liveMenu.Add(icon, text, [this, slot] { (this->*slot)(); }, false);
    };
    m_pActSnapshot = live(QStringLiteral(":/images/MainView/Preview/snapshot.png"),
                          QT_TR_NOOP("Snapshot"), &CPreviewPlayWnd::Snapshot);
    m_pActRecord = live(kRecordIcon, QT_TR_NOOP("Start Recording"), &CPreviewPlayWnd::LocalRecord);
    m_liveMenu.AddSeparator();
    m_pActPTZ = live(QStringLiteral(":/images/MainView/Preview/PTZ.png"),
                     QT_TR_NOOP("PTZ Control"), &CPreviewPlayWnd::ShowPTZ);
    m_pActEZoom = live(QStringLiteral(":/images/MainView/Preview/eZoom.png"),
                       QT_TR_NOOP("Zoom"), &CPreviewPlayWnd::EZoom);
    m_pActStreamState = live(QStringLiteral(":/images/MainView/Preview/StreamState.png"),
                             QT_TR_NOOP("Camera State"), &CPreviewPlayWnd::ShowStreamState);
    m_pActStreamConfig = live(QStringLiteral(":/images/MainView/Preview/stream_configure.png"),
                              QT_TR_NOOP("Camera Configure"), &CPreviewPlayWnd::ShowStreamConfig);
    m_pActCheckTime = live(QStringLiteral(":/images/MainView/Preview/Synchronization.png"),
                           QT_TR_NOOP("Synchronize Time"), &CPreviewPlayWnd::CheckTime);
    m_pActSound = live(kSoundOffIcon, QT_TR_NOOP("Open Sound"), &CPreviewPlayWnd::VoiceCtrl);
    m_liveMenu.AddSeparator();
    m_pActStopPreview = live(QStringLiteral(":/images/MainView/ButtonIcon/StopViewing.png"),
                             QT_TR_NOOP("Stop Preview"), &CPreviewPlayWnd::StopPreviewSlot);
    m_pActPlayback = live(QStringLiteral(":/images/MainView/Preview/playback.png"),
                          QT_TR_NOOP("Playback"), &CPreviewPlayWnd::SwitchState);
    m_liveMenu.AddSeparator();

    // Each playback entry brings its own first state: Start, Download Tag and Preview can be used
    // before anything plays back, while the others wait for a running playback.
    auto back = [this](const QString& icon, const char* text, void (CPreviewPlayWnd::*slot)(), bool enabled) {
        return m_playbackMenu.Add(icon, text, [this, slot] { (this->*slot)(); }, enabled);
    };
    m_pActPlay = back(QStringLiteral(":/images/MainView/PlayBack/play.png"),
                      QT_TR_NOOP("Start"), &CPreviewPlayWnd::PlaybackStartPlay, true);
    m_pActStop = back(QStringLiteral(":/images/MainView/PlayBack/stop.png"),
                      QT_TR_NOOP("Stop"), &CPreviewPlayWnd::PlaybackStopPlay, false);
    m_pActFast = back(QStringLiteral(":/images/MainView/PlayBack/playfastly.png"),
                      QT_TR_NOOP("Fast"), &CPreviewPlayWnd::PlaybackFast, false);
    m_pActSlow = back(QStringLiteral(":/images/MainView/PlayBack/playslowly.png"),
                      QT_TR_NOOP("Slow"), &CPreviewPlayWnd::PlaybackSlow, false);
    m_pActFrame = back(QStringLiteral(":/images/MainView/PlayBack/forwardplay.png"),
                       QT_TR_NOOP("Play Single Frame"), &CPreviewPlayWnd::PlaybackFrame, false);
    m_playbackMenu.AddSeparator();
    m_pActQuickTag = back(QStringLiteral(":/images/MainView/Preview/QuickAddTag.png"),
                          QT_TR_NOOP("Quick Add Tag"), &CPreviewPlayWnd::OnSlotQuickAddTag, false);
    m_pActCustomTag = back(QStringLiteral(":/images/MainView/Preview/CustomAddTag.png"),
                           QT_TR_NOOP("Custom Add Tag"), &CPreviewPlayWnd::OnSlotCustomAddTag, false);
    m_pActDownloadTag = back(QStringLiteral(":/images/MainView/Preview/DownLoadTag.png"),
                             QT_TR_NOOP("Download Tag"), &CPreviewPlayWnd::OnSlotDownLoadTag, true);
    m_pActPlaybackSnapshot = back(QStringLiteral(":/images/MainView/Preview/snapshot.png"),
                                  QT_TR_NOOP("Snapshot"), &CPreviewPlayWnd::PlaybackSnapshot, false);
    m_pActPlaybackRecord = back(kRecordIcon, QT_TR_NOOP("Start Recording"), &CPreviewPlayWnd::PlaybackRecord, false);
    m_pActPlaybackSound = back(kSoundOffIcon, QT_TR_NOOP("Open Sound"), &CPreviewPlayWnd::PlaybackVoiceCtrl, false);
    m_playbackMenu.AddSeparator();
    m_pActPreview = back(QStringLiteral(":/images/MainView/Preview/playback.png"),
                         QT_TR_NOOP("Preview"), &CPreviewPlayWnd::SwitchState, true);
    m_playbackMenu.AddSeparator();
}

void CPreviewPlayWnd::ShowMenu(const QPoint&)
{
    if (m_bPlaybackMode) {
        GetPlaybackMenu()->exec(QCursor::pos());
        return;
    }
    // The recording states change the strip's button but not this entry, so its text and icon are
    // worked out here, right before the menu opens.
    if (IsPreviewing()) {
        m_pActRecord->setEnabled(true);
        const bool recording = IsLocalRecord();
        m_pActRecord->setText(recording ? Tr("Stop Recording") : Tr("Start Recording"));
        m_pActRecord->setIcon(QIcon(recording ? kRecordingIcon : kRecordIcon));
    } else {
        m_pActRecord->setEnabled(false);
        m_pActRecord->setText(Tr("Start Recording"));
    }
    GetLiveMenu()->exec(QCursor::pos());
}

// Switches the menu entries and the matching strip buttons together, so the two cannot disagree.
// It knows nothing of the camera; limits for a certain camera have to be applied after it.
void CPreviewPlayWnd::EnableLiveEntries(bool enable)
{
    for (Entry* action : {m_pActRecord, m_pActSnapshot, m_pActPTZ, m_pActEZoom, m_pActStreamState, m_pActCheckTime,
                            m_pActStreamConfig, m_pActPlayback, m_pActSound, m_pActStopPreview})
        action->setEnabled(enable);
    using B = CPreviewPlayBottom;
    SetStripEnabled({&B::m_pBtnSnapshot, &B::m_pBtnRecord, &B::m_pBtnEZoom, &B::m_pBtnPTZ, &B::m_pBtnStreamState,
                     &B::m_pBtnStreamConfig, &B::m_pBtnSwitch, &B::m_pBtnSound, &B::m_pBtnStopPreview},
                    enable);
}

void CPreviewPlayWnd::SetNormalLook(StripButton button)
{
    // The strip's own sheet holds the normal look.
    if (!m_pToolBar || !(m_pToolBar->*button)->styleSheet().isEmpty())
        SetStripSheet(button, QString());
}

void CPreviewPlayWnd::LeavePlaybackMode()
{
    if (!m_bPlaybackMode)
        return;
    // Cleared before PreviewSurface() is called, because a surface made while the flag is set is
    // hidden at once. m_pCurFrame has to follow as well, since showEvent() shows that frame again.
    m_bPlaybackMode = false;
    if (m_pPlaybackFrame)
        m_pPlaybackFrame->hide();
    PreviewSurface()->show();
    m_pPreviewFrame->raise();
    m_pCurFrame = m_pPreviewFrame;
}

void CPreviewPlayWnd::Reset()
{
    // Brings entries, strip, labels and surfaces to the look of a window that plays nothing. It
    // does not stop the engine or a playback; that is up to the caller.
    EnableLiveEntries(false);
    // The live set is laid out already when the strip shows it: laying it
    // out again only polishes its buttons again (the strip's own resize lays
    // out a new width).
    if (StripState() != CPreviewPlayBottom::Live)
        SetStripState(CPreviewPlayBottom::Live, false);
    HideToolBar();
    HideSpeedLabel();
    emit SignalPreviewWndEnableUpdate(1);
    LeavePlaybackMode();
    SetPTZOpen(false);
    if (m_bSelected)
        emit SignalResetCalenderStatus();

    // The playback controls' stopped look.
    using B = CPreviewPlayBottom;
    SetStripLook(&B::m_pBtnPlay, qZelvio::CachedIcon(QStringLiteral(":/images/MainView/PlayBack/play.png")),
                 Tr("Play"));
    m_pActPlay->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/PlayBack/play.png")));
    m_pActPlay->setText(Tr("Play"));
    SetStripEnabled({&B::m_pBtnStop, &B::m_pBtnFast, &B::m_pBtnSlow, &B::m_pBtnFrame, &B::m_pBtnQuickAddTag,
                     &B::m_pBtnCustomAddTag},
                    false);
    for (Entry* action : {m_pActStop, m_pActFast, m_pActSlow, m_pActFrame})
        action->setEnabled(false);
    OnPlaybackWndEnableUpdate(1);
    m_iLastPlaybackState = 5;
    m_pTimeTimer->stop();
}

// ---- start and stop

bool CPreviewPlayWnd::StartPreview(CHandle<CStream>& camera)
{
    // The running camera is stopped before the new one is checked, so when the login or the
    // privilege fails the window ends up empty and not back on the old camera.
    if (IsPreviewing()) {
        StopAllWhenStopPreview();
        m_pPreview->StopPreview();
    }
    if (!Mainview_LoginDevice(camera, this))
        return false;
    // This check shows no message of its own; the refusal is told through SignalShowMessage
    // together with the camera's name.
    if (!g_VerifyPrivilege_NoInfo(PermissionType::Preview, camera)) {
        emit SignalShowMessage(Tr("Information"),
                               CameraName(camera) + ' ' + QCoreApplication::translate("QObject", "No preview privilege."));
        return false;
    }
    // The result tells whether the start was accepted. Enabling the entries and updating the icons
    // follow later in SetStartPreviewState(), when the engine reports the start.
    return g_StartPreview(m_pPreview, camera, PreviewSurface()->GetWindowId(), this);
}

bool CPreviewPlayWnd::StartPreview(QStandardItem* item)
{
    // Finds the camera by position: the parent's row is the group's index in the model and the
    // item's row is the camera's index in that group. The second camera under the third group is
    // GetGroup(2) and then GetStream(1), so the tree must keep the order of the groups. An item
    // without a parent is a group and is refused.
    auto* model = dynamic_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::MainviewGroup));
    if (!model || !item || !item->parent())
        return false;
    const int row = item->row();
    const int groupRow = item->parent()->row();
    if (row < 0 || groupRow < 0)
        return false;
    CHandle<Zelvio::CGroup> group = model->GetGroup(groupRow);
    if (group.Empty())
        return false;
    CHandle<CStream> camera = group->GetStream(static_cast<unsigned long>(row));
    if (camera.Empty())
        return false;
    return StartPreview(camera);
}

void CPreviewPlayWnd::StopPreview()
{
    // Whatever depends on the preview ends first, while its stream is still there, and this
    // happens even when no preview runs.
    StopAllWhenStopPreview();
    // The user is noted for a running preview alone, because SetStopPreivewState() is what uses
    // and clears the note. Noted without a stop to follow, it would be charged with a later one.
    if (IsPreviewing()) {
        // The stop is told later; by then another user may have logged in.
        m_uStopUserLSH = g_CurrentUserLSH();
        m_pPreview->StopPreview();
    }
}

void CPreviewPlayWnd::StopAllWhenStopPreview()
{
    if (m_pPTZWnd && m_pPTZWnd->isVisible()) {
        // Sent while the panel still controls this preview, hence before the disconnect on the
        // next line.
        m_pPTZWnd->StopAutoPattern3DPos(false, false, true);
        ConnectPtzControl(false);
    }
    g_StopRemotePlayback(m_pPlayBackSearch->GetPlaybackRemote());
    emit SignalCloseDownload();
    // The recording ends before the caller stops the preview that feeds it.
    if (IsLocalRecord())
        m_pPreview->GetRecord().StopRecord();
    if (m_pPreview && m_pPreview->m_playStream.IsSoundOpen())
        m_pPreview->m_playStream.CloseSound();
}

void CPreviewPlayWnd::OnCloseDownload()
{
    // Taken off first, so that the stop look that follows finds none.
    QWidget* list = m_pRemoteDownload.data();
    // Detached now: it may outlive this window's engine until it is deleted.
    if (CRemoteSearchDownLoad* tags = GetRemoteDownload()) {
        std::vector<Zelvio::CPlaybackFile*> none;
        tags->SetDownloadFiles(none, nullptr, false);
    }
    // The pointer is dropped before the list is hidden and deleted, and deleteLater() leaves the
    // list alive until the event loop runs again, so a call still inside it can finish.
    m_pRemoteDownload.clear();
    if (list) {
        list->hide();
        list->deleteLater();
    }
}

// ---- the preview's states

void CPreviewPlayWnd::SetVoiceTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType state,
                                        unsigned int streamLsh)
{
    ZLOG(DBG, "[ovb][CPreviewPlayWnd::SetVoiceTalkState]StateType:%d", int(state));
    CBasePreviewPlayFrame::SetVoiceTalkState(state, streamLsh);
}

void CPreviewPlayWnd::UpdatePreviewState(State statePlay, uint uStreamLsh)
{
    CHandle<Zelvio::CGroup> group;
    CHandle<CStream> camera;
    // unsigned(-1) stands for no camera, and an id that is no longer found leaves the handle empty
    // too. The cases have to cope with that: the start look is skipped, and messages go out
    // without a name.
    if (uStreamLsh != unsigned(-1))
        Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, uStreamLsh);
    switch (int(statePlay)) {
    case State::STATE_PREVIEW_STARTED:
        SetStartPreviewState(camera);
        break;
    case State::STATE_PREVIEW_STOPPED:
        SetStopPreivewState(camera, uStreamLsh);
        break;
    case State::STATE_RECORD_STARTED:
        HideSpeedLabel();
        // Shows what the engine reported, whoever started the recording. The container is told as
        // well, so the camera's mark follows.
        SetStripLook(&CPreviewPlayBottom::m_pBtnRecord, qZelvio::CachedIcon(kRecordingIcon), Tr("Stop recording"));
        if (CMainViewContainerHost* container = Container())
            container->SetStreamRecordState(true, uStreamLsh);
        break;
    case State::STATE_RECORD_STOPPED:
        HideSpeedLabel();
        SetStripLook(&CPreviewPlayBottom::m_pBtnRecord, qZelvio::CachedIcon(kRecordIcon), Tr("Start recording"));
        // Names the finished file, if there is a name and the window belongs to a page.
        if (Page() && !m_strRecordFileName.isEmpty()) {
            if (CBusinessInterfaceMgr* presenter = Presenter())
                presenter->ShowInformationAtScreenRightBottom(m_strRecordFileName, this, true);
        }
        if (CMainViewContainerHost* container = Container())
            container->SetStreamRecordState(false, uStreamLsh);
        break;
    case State::STATE_RECORD_FILE_DONE:
        SetPreviewRecordFinishFile();
        break;
    case State::STATE_DISK_FULL:
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(
                QCoreApplication::translate("QObject", "The disk free space is not enough for recording."), this,
                false);
        break;
    case State::STATE_RECORD_REFUSED:
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(m_pPreview, CameraName(camera),
                                         QCoreApplication::translate("QObject", "start recording failed."), this);
        break;
    case State::STATE_STREAM_CONNECTED:
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(
                CameraName(camera) + ' ' + QCoreApplication::translate("QObject", "Reconnect successful."), this,
                false);
        break;
    case State::STATE_STREAM_FAILED:
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(m_pPreview, CameraName(camera),
                                         QCoreApplication::translate("QObject", "Get stream failed, begin reconnect."),
                                         this);
        break;
    case State::STATE_SOUND_TAKEN:
        // The sound look is set in these two cases and not in VoiceCtrl(), so it also follows when
        // the sound opens or closes by another way than this window's own button. Strip and menu
        // change together.
        SetStripLook(&CPreviewPlayBottom::m_pBtnSound, QIcon(kSoundOnIcon), Tr("Close Sound"));
        m_pActSound->setIcon(QIcon(kSoundOnIcon));
        m_pActSound->setText(Tr("Close Sound"));
        break;
    case State::STATE_SOUND_LOST:
        SetStripLook(&CPreviewPlayBottom::m_pBtnSound, QIcon(kSoundOffIcon), Tr("Open Sound"));
        m_pActSound->setIcon(QIcon(kSoundOffIcon));
        m_pActSound->setText(Tr("Open Sound"));
        break;
    default:
        // A state not handled here leaves the page's bottom bar alone; the handled ones go on to
        // refresh it.
        return;
    }
    if (CMainViewPageHost* page = Page())
        page->UpdateBottomState();
}

void CPreviewPlayWnd::SetStartPreviewState(CHandle<CStream> camera)
{
    // Does nothing for a camera that was deleted or has no item in the container by the time the
    // queued state arrives.
    CMainViewContainerHost* container = Container();
    if (!container || camera.Empty() || !container->GetStreamItem(camera))
        return;
    // Order matters: this enables the full set, then the filter takes away what the camera's
    // channel type does not offer. The other way round the filter would be undone.
    EnableLiveEntries(true);
    FilterFunctionByChannelType(camera);
    // Turns off Qt's updates of the surface while the engine draws its pictures there.
    emit SignalPreviewWndEnableUpdate(0);
    // While the page cycles through cameras, a single window must not be stopped by itself, so the
    // stop command that was just enabled is taken back in both places.
    if (Page() && Page()->IsMultiCyclePreview()) {
        m_pActStopPreview->setEnabled(false);
        SetStripEnabled({&CPreviewPlayBottom::m_pBtnStopPreview}, false);
    }
    const unsigned int key = KeyOf(camera);
    emit PreviewStartSig(key);
    if (Page())
        container->UpdateStreamIcon(camera);
    if (m_bSelected)
        emit SignalStartCheckRemoteFile();
    // Only the selected window takes the panel: a group starting on the
    // panel's page would otherwise hand it to whichever window came last.
    if (m_pPTZWnd && (HoldsPtzPanel() || (m_bSelected && Page() && container->GetShowPtzMainView() == Page())))
        ConnectPtzControl(true);
    // Deleting before adding keeps one record per camera, with the window it plays in now. While
    // the container counts the state as saved, the records are left as they are.
    if (!container->IsStateSaved() && key != unsigned(-1)) {
        Zelvio::CPreviewWorkState& work = Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState;
        work.DelStreamPreview(key);
        work.AddStreamPreview(camera, int32_t(m_uWndId));
    }
}

void CPreviewPlayWnd::SetStopPreivewState(CHandle<CStream> camera, unsigned int streamLsh)
{
    // Handles the stop after the fact, so the camera handle may be empty; steps that need the
    // camera test for it, and the rest runs anyway.
    EnableLiveEntries(false);
    if (m_pRemoteDownload)
        m_pRemoteDownload->hide();
    if (!camera.Empty()) {
        // The log row names the user who asked for the stop, as noted by StopPreview(). A stop
        // that came about otherwise has no note and goes to the current user.
        if (m_uStopUserLSH)
            g_WriteUserLog(Zelvio::tagOperationLog::StopPreview, camera, *m_uStopUserLSH);
        else
            g_WriteUserLog(Zelvio::tagOperationLog::StopPreview, camera);
    }
    // Cleared even when no row was written, so that the note cannot reach the next stop.
    m_uStopUserLSH.reset();
    // Has to come before LeavePlaybackMode(), which clears the flag tested here.
    if (m_bPlaybackMode)
        SetStripState(CPreviewPlayBottom::Live, false);
    HideToolBar();
    HideSpeedLabel();
    // In a page's cycle the next camera follows shortly, so the surface's updates stay off between
    // two cameras. Otherwise they are turned on again for the empty window.
    CMainViewContainerHost* container = Container();
    if (!container || !container->IsPlayWndInCyclePreview(int(m_uWndId)))
        emit SignalPreviewWndEnableUpdate(1);
    LeavePlaybackMode();
    // Dropped before update(), or the repaint would bring the last picture of the stopped camera
    // back through Redraw().
    if (m_pPreviewFrame)
        m_pPreviewFrame->ClearPicture();
    emit PreviewStopSig(streamLsh);
    update();
    // Lets go of the panel when it shows this camera; a panel that another window's camera holds
    // stays connected.
    ConnectPtzControl(false);
    SetNormalLook(&CPreviewPlayBottom::m_pBtnPTZ);
    SetZoomOpen(false);
    if (Page() && container && !camera.Empty() && container->GetStreamItem(camera))
        container->UpdateStreamIcon(camera);
    if (m_bSelected)
        emit SignalResetCalenderStatus();
    // The same camera can play in more than one window, so its record is removed when no window
    // shows it any longer. Without a container both answers are false and the record goes.
    if (streamLsh != unsigned(-1) && !camera.Empty()) {
        const bool shown = container && container->IsStreamPreview(camera);
        const bool saved = container && container->IsStateSaved();
        if (!shown && !saved)
            Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->m_PreviewWorkState.DelStreamPreview(streamLsh);
    }
}

void CPreviewPlayWnd::FilterFunctionByChannelType(const CHandle<CStream>& camera)
{
    // A zero channel loses snapshot, PTZ, camera state, playback and sound; recording, zoom,
    // configuration and stop stay as EnableLiveEntries() left them.
    const bool full = !StreamIsZeroChannel(camera);
    using B = CPreviewPlayBottom;
    SetStripEnabled({&B::m_pBtnSnapshot, &B::m_pBtnPTZ, &B::m_pBtnStreamState, &B::m_pBtnSwitch, &B::m_pBtnSound},
                    full);
    for (Entry* action : {m_pActSnapshot, m_pActPTZ, m_pActStreamState, m_pActPlayback, m_pActSound})
        action->setEnabled(full);
}

// ---- selection, look and layout

void CPreviewPlayWnd::SingleClick()
{
    // Makes this window the selected one and points the PTZ panel at its camera. Most actions of
    // the window call it, so that using a button also selects the window it belongs to.
    if (CMainViewPageHost* page = Page()) {
        ConnectPtzControl(true);
        if (m_pPTZWnd) {
            // A missing PTZ privilege is told just when the panel can be seen; a plain click on a
            // window with the panel hidden should not bring up a message.
            const auto way =
                m_pPTZWnd->isVisible() ? qZelvio::NoPrivilegeShowAtRightBottom : qZelvio::NoPrivilegeShowNothing;
            m_pPTZWnd->SetEnableControl(g_VerifyPrivilege(PermissionType::PTZControl, GetPreviewStream(), this, way));
        }
        page->SetSelectedPlayWnd(this, false);
    }
    setFocus(Qt::OtherFocusReason);
}

void CPreviewPlayWnd::SetBorderColor(int color)
{
    // 1 selects and 0 deselects; other values change nothing. The colour itself is chosen in
    // paintEvent() from the flag.
    if (color != 0 && color != 1)
        return;
    m_bSelected = color == 1;
    update();
}

void CPreviewPlayWnd::ConnectPtzControl(bool connect)
{
    if (!m_pPTZWnd || !m_pPreview)
        return;
    // Connecting takes the panel from whichever window had it. Disconnecting works for the holder
    // alone, so a window that stops cannot cut off the camera another window is controlling.
    if (connect)
        m_pPTZWnd->SetControlHandle(m_pPreview);
    else if (HoldsPtzPanel())
        m_pPTZWnd->SetControlHandle(nullptr);
}

bool CPreviewPlayWnd::HoldsPtzPanel() const
{
    // The preview keeps its camera after a stop, so the stop look still matches.
    if (!m_pPTZWnd || !m_pPreview)
        return false;
    // Cameras are compared by key, not by handle. The test against unsigned(-1) is needed because
    // a panel without a camera and a preview without one would otherwise count as a match.
    const unsigned int held = KeyOf(m_pPTZWnd->GetStream());
    return held != unsigned(-1) && held == KeyOf(m_pPreview->GetStream());
}

bool CPreviewPlayWnd::PTZControl(int command, int stop, int value)
{
    TakePtzPanel();
    if (!m_pPTZWnd)
        return false;
    ConnectPtzControl(true);
    // A movement is sent as a pair, first with stop 0 and then with another value. Without the
    // privilege the message comes with the start, and the stop that follows stays silent, so one
    // press gives one message.
    const auto way = stop == 0 ? qZelvio::NoPrivilegeShowAtRightBottom : qZelvio::NoPrivilegeShowNothing;
    bool sent = false;
    if (g_VerifyPrivilege(PermissionType::PTZControl, GetPreviewStream(), this, way)) {
        // The panel's own controls are enabled or disabled with the same answer, so they agree
        // with what this command was allowed to do.
        m_pPTZWnd->SetEnableControl(true);
        sent = m_pPTZWnd->PTZControl(unsigned(command), unsigned(stop), value);
    } else {
        m_pPTZWnd->SetEnableControl(false);
    }
    qDebug("[ovk][CPreviewPlayWnd::PTZControl]command [%d] stop [%d]", command, stop);
    return sent;
}

void CPreviewPlayWnd::SetPTZOpen(bool)
{
    // The argument makes no difference: the button has the normal look for an open and for a
    // closed panel.
    SetNormalLook(&CPreviewPlayBottom::m_pBtnPTZ);
}

void CPreviewPlayWnd::SetZoomOpen(bool open)
{
    // Can be called with false when the zoom is closed already, as ShowPTZ() and the stop look do.
    // The display region is set back only while a preview runs, but the button's look is restored
    // in either case.
    m_bDigitalZoom = open;
    if (open) {
        SetStripSheet(&CPreviewPlayBottom::m_pBtnEZoom,
                      QStringLiteral("QToolButton{border-image: url(:/images/MainView/Preview/hover.png);}"));
        emit SignalOpenEZoom();
    } else {
        if (m_pPreview && m_pPreview->IsPreviewing())
            m_pPreview->SetDisplayRegion(2, 2, 1, 1);
        SetNormalLook(&CPreviewPlayBottom::m_pBtnEZoom);
    }
    SetPTZMouse(-1);
}

void CPreviewPlayWnd::SetPreviewWindowUpdateEnabled(bool enabled)
{
    emit SignalPreviewWndEnableUpdate(enabled ? 1 : 0);
}

void CPreviewPlayWnd::OnPreviewWndEnableUpdate(int enable)
{
    // Kept as well as applied, because the surface may not exist yet; WatchSurface() gives the
    // stored value to one made later. OnPlaybackWndEnableUpdate() does the same for the playback
    // surface.
    m_bPreviewUpdates = enable != 0;
    if (m_pPreviewFrame)
        m_pPreviewFrame->setUpdatesEnabled(m_bPreviewUpdates);
}

void CPreviewPlayWnd::OnPlaybackWndEnableUpdate(int enable)
{
    m_bPlaybackUpdates = enable != 0;
    if (m_pPlaybackFrame)
        m_pPlaybackFrame->setUpdatesEnabled(m_bPlaybackUpdates);
}

CVideoSurfaceFrame* CPreviewPlayWnd::PreviewSurface()
{
    // Made when the window first shows or plays: of the 64 windows most stay
    // hidden behind a layout of a few.
    if (!m_pPreviewFrame) {
        m_pPreviewFrame = new CVideoSurfaceFrame(this);
        // Beneath the strip and labels made before it, as when it was the
        // window's first child.
        const QObjectList& children = this->children();
        if (std::any_of(children.begin(), children.end(),
                        [this](QObject* child) { return child != m_pPreviewFrame && child->isWidgetType(); }))
            m_pPreviewFrame->lower();
        // Once SetViewWindowSize() has run, its result is used; before the first layout only the
        // margins are known, so the surface is just moved and sized by the next resize.
        if (m_bVideoPlaced)
            m_pPreviewFrame->setGeometry(m_iVideoLeft, m_iVideoTop, m_iVideoWidth, m_iVideoHeight);
        else
            m_pPreviewFrame->move(m_iMarginX, m_iMarginY);
        WatchSurface(m_pPreviewFrame, m_bPreviewUpdates);
        // Qt does not show a child that is made after its parent became visible, so that has to be
        // done here. In playback mode the other surface is in front and this one stays hidden.
        if (m_bPlaybackMode)
            m_pPreviewFrame->hide();
        else if (isVisible())
            m_pPreviewFrame->show();
        if (!m_pCurFrame)
            m_pCurFrame = m_pPreviewFrame;
    }
    return m_pPreviewFrame;
}

CVideoSurfaceFrame* CPreviewPlayWnd::PlaybackSurface()
{
    // Made when the window first plays back: most of the windows never do.
    if (!m_pPlaybackFrame) {
        m_pPlaybackFrame = new CVideoSurfaceFrame(this);
        // Stays hidden until playback mode shows it. The geometry comes from the last layout, as
        // SetViewWindowSize() could not place a surface that did not exist.
        m_pPlaybackFrame->hide();
        m_pPlaybackFrame->setGeometry(m_iVideoLeft, m_iVideoTop, m_iVideoWidth, m_iVideoHeight);
        WatchSurface(m_pPlaybackFrame, m_bPlaybackUpdates);
    }
    return m_pPlaybackFrame;
}

void CPreviewPlayWnd::WatchSurface(CVideoSurfaceFrame* surface, bool updates)
{
    // The window follows the mouse on the surface (3D positioning and zoom
    // boxes), and the surface holds its repaints as the window was told to
    // before it was made.
    surface->installEventFilter(this);
    surface->setMouseTracking(true);
    surface->setUpdatesEnabled(updates);
}

void CPreviewPlayWnd::SetScaleType(int type)
{
    m_iScaleType = type;
    // Lays the video out again at the window's present size, with the same margins that
    // resizeEvent() takes off.
    SetViewWindowSize(width() - 2 * m_iMarginX, height() - 2 * m_iMarginY);
}

void CPreviewPlayWnd::SetViewWindowSize(int width, int height)
{
    int a = 0;
    int b = 0;
    // Type 1 keeps the picture at 4:3 and type 2 at 16:9; with another type it fills the area.
    if (m_iScaleType == 1) {
        a = 4;
        b = 3;
    } else if (m_iScaleType == 2) {
        a = 16;
        b = 9;
    }
    if (a == 0 || width <= 0 || height <= 0) {
        // In a very small window the margins can exceed the size and make it negative; the surface
        // then gets 0 and not a negative size.
        m_iVideoWidth = qMax(width, 0);
        m_iVideoHeight = qMax(height, 0);
    } else {
        qZelvio::GetShowWindowsSize(a, b, width, height, m_iVideoWidth, m_iVideoHeight);
    }
    // Centres the picture in the area and adds the margin. If 4:3 in an area of 800 x 450 comes
    // out as 600 x 450, the left edge lies at (800 - 600) / 2 = 100 plus the margin, and the top
    // at 0 plus the margin.
    m_iVideoLeft = (width - m_iVideoWidth) / 2 + m_iMarginX;
    m_iVideoTop = (height - m_iVideoHeight) / 2 + m_iMarginY;
    // From now on a surface made later takes its place from the stored values.
    m_bVideoPlaced = true;
    for (QFrame* frame : {static_cast<QFrame*>(m_pPreviewFrame), static_cast<QFrame*>(m_pPlaybackFrame)}) {
        if (frame)
            frame->setGeometry(m_iVideoLeft, m_iVideoTop, m_iVideoWidth, m_iVideoHeight);
    }
}

int CPreviewPlayWnd::GetStreamSize(int& width, int& height) const
{
    // Gives the ratio of the chosen scale type and not a size in pixels; -1 by -1 means that the
    // picture fills the window.
    if (m_iScaleType == 2) {
        width = 16;
        height = 9;
    } else if (m_iScaleType == 1) {
        width = 4;
        height = 3;
    } else {
        width = -1;
        height = -1;
    }
    return m_iScaleType;
}

void CPreviewPlayWnd::showEvent(QShowEvent* event)
{
    // Its native video window is made anew when the window moves to another
    // page or top level, and comes back hidden: the current one must show.
    if (!m_bPlaybackMode)
        PreviewSurface();
    // isHidden() is also true for a frame hidden on purpose, so m_pCurFrame must be the frame of
    // the present mode; LeavePlaybackMode() sees to that for the live one.
    if (m_pCurFrame && m_pCurFrame->isHidden())
        m_pCurFrame->show();
    CBasePreviewPlayFrame::showEvent(event);
}

void CPreviewPlayWnd::resizeEvent(QResizeEvent* event)
{
    SetViewWindowSize(event->size().width() - 2 * m_iMarginX, event->size().height() - 2 * m_iMarginY);
    CBasePreviewPlayFrame::resizeEvent(event);
}

void CPreviewPlayWnd::paintEvent(QPaintEvent* event)
{
    // The players draw only when they get a picture; a repaint of the
    // window shows the last one again at once.
    if (m_pPreviewFrame)
        m_pPreviewFrame->Redraw();
    if (m_bPlaybackMode && m_pPlaybackFrame)
        m_pPlaybackFrame->Redraw();
    // Painted, not styled: a style sheet of the window's own polished all its
    // children again at every change of the selection.
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(77, 82, 86));
    painter.setPen(m_bSelected ? Qt::yellow : Qt::black);
    // A pen one pixel wide draws a rectangle one pixel beyond its width and height. For a window
    // of 100 x 80 the shrunk rectangle is 99 x 79 and its last lines fall on column 99 and row 79,
    // still inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- queries

void* CPreviewPlayWnd::GetPreviewWindowHandle() const
{
    // Makes the surface when there is none, although the method is const: a caller that asks for
    // the handle needs a real window to draw in.
    return const_cast<CPreviewPlayWnd*>(this)->PreviewSurface()->GetWindowId();
}

bool CPreviewPlayWnd::IsPreviewing() const
{
    return m_pPreview && m_pPreview->IsPreviewing();
}

bool CPreviewPlayWnd::IsPlaybacking() const
{
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch ? m_pPlayBackSearch->GetPlaybackRemote() : nullptr;
    return playback && playback->GetPlayer().IsPlayback();
}

bool CPreviewPlayWnd::IsLocalRecord() const
{
    return m_pPreview && m_pPreview->GetRecord().IsRecording();
}

bool CPreviewPlayWnd::IsRecord() const
{
    return m_bPlaybackMode ? IsPlaybackRecord() : IsLocalRecord();
}

bool CPreviewPlayWnd::IsOpenVoice() const
{
    // Playback sound counts as open only while the window also has a running preview; this test
    // comes before the choice of the mode.
    if (!IsPreviewing())
        return false;
    if (m_bPlaybackMode) {
        Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
        return playback && playback->GetPlayer().GetPlayStream().IsSoundOpen();
    }
    return m_pPreview->m_playStream.IsSoundOpen();
}

bool CPreviewPlayWnd::IsEnableRecord() const
{
    using B = CPreviewPlayBottom;
    // The enabled state of the strip's button is the answer, so what the state methods allow and
    // what the page offers come from the same place. The mode picks the button, and
    // IsEnableSnapshot() works alike.
    return StripEnabled(m_bPlaybackMode ? &B::m_pBtnPlaybackRecord : &B::m_pBtnRecord);
}

bool CPreviewPlayWnd::IsEnableSnapshot() const
{
    using B = CPreviewPlayBottom;
    return StripEnabled(m_bPlaybackMode ? &B::m_pBtnPlaybackSnapshot : &B::m_pBtnSnapshot);
}

bool CPreviewPlayWnd::IsSingalCyclePreview() const
{
    return m_pCycle && m_pCycle->IsRunning();
}

bool CPreviewPlayWnd::IsStreamSingalCyclePreview(const CHandle<CStream>& camera) const
{
    return IsSingalCyclePreview() && m_pCycle->IsStreamInCycle(camera);
}

bool CPreviewPlayWnd::IsPreviewWindowEnableUpdate() const
{
    CMainViewContainerHost* container = Container();
    // False while the page's cycle uses this window, the same condition under which the stop look
    // leaves the surface's updates off.
    return !container || !container->IsPlayWndInCyclePreview(int(m_uWndId));
}

CHandle<CStream> CPreviewPlayWnd::GetPreviewStream() const
{
    // Tests the preview first because the engine keeps its camera after a stop; asking it directly
    // would name a camera that no longer plays.
    return IsPreviewing() ? m_pPreview->GetStream() : CHandle<CStream>();
}

int CPreviewPlayWnd::GetPreviewStreamDeviceType() const
{
    CHandle<CStream> camera = GetPreviewStream();
    try {
        CHandle<Zelvio::CDevice> device = GetHDeviceByHStream(camera);
        if (device.Empty())
            return -1;
        // Shared lock, because the device's data may be changed on another thread while the type
        // is read. A handle that cannot be used any more throws and ends in -1 as well.
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        return int(device->m_struDevice.DVRType);
    } catch (const Zelvio::CHandleException&) {
        return -1;
    }
}

int CPreviewPlayWnd::GetCycleGroupLsh() const
{
    if (!IsSingalCyclePreview())
        return -1;
    const std::vector<CHandle<CStream>> cameras = m_pCycle->GetAllStreams();
    if (cameras.empty())
        return -1;
    try {
        // Takes the group of the first camera for the whole cycle. For a list put together from
        // several groups the others are not reported.
        return int(cameras.front()->GetStreamData().GroupLSH);
    } catch (const Zelvio::CHandleException&) {
        return -1;
    }
}

int CPreviewPlayWnd::GetCycleTime() const
{
    return int(m_pCycle->GetCycleTime());
}

unsigned short CPreviewPlayWnd::GetVolume() const
{
    // Playback and live picture have separate streams with a volume each, and a player that does
    // not exist counts as 0.
    if (m_bPlaybackMode) {
        Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
        return playback ? playback->GetPlayer().GetPlayStream().GetVolume() : 0;
    }
    return m_pPreview ? m_pPreview->m_playStream.GetVolume() : 0;
}

// ---- actions on the camera

void CPreviewPlayWnd::Snapshot()
{
    SingleClick();
    if (!IsPreviewing())
        return;
    QString path;
    // Both calls fill in the path of the saved picture, which the page then shows. They are given
    // this window as well, for what they have to tell the user.
    const bool taken = m_bPlaybackMode
                           ? g_RemotePlayback_Snapshot(m_pPlayBackSearch->GetPlaybackRemote(), path, this)
                           : MainView_Snapshot(m_pPreview, path, this);
    if (taken && Page())
        Page()->ShowSnapshotWnd(path);
}

bool CPreviewPlayWnd::Record()
{
    // True says that the request was passed on, not that a recording runs; IsRecord() tells that.
    if (m_bPlaybackMode) {
        PlaybackRecord();
        return true;
    }
    LocalRecord();
    return true;
}

void CPreviewPlayWnd::LocalRecord()
{
    SingleClick();
    // Works as a switch: without a recording it starts one through the checks of
    // UiStartLocalRecord(), otherwise it stops the running one. LocalRecordSignal goes out after a
    // start that worked and after the stop.
    if (!IsLocalRecord()) {
        UiStartLocalRecord(GetHStream());
    } else if (IsPreviewing()) {
        m_pPreview->GetRecord().StopRecord();
        emit LocalRecordSignal();
    }
}

bool CPreviewPlayWnd::UiStartLocalRecord(CHandle<CStream> camera)
{
    if (!IsPreviewing())
        return false;
    if (!g_VerifyPrivilege(PermissionType::Record, camera, this, qZelvio::NoPrivilegeShowAtRightBottom))
        return false;
    CMainViewContainerHost* container = Container();
    // The camera may already be recorded through another window. The user is asked first, and that
    // recording is stopped before this one starts.
    if (container && container->IsStreamRecord(camera)) {
        const int answer = CWarningDlg::CheckMessageInfo(
            Tr("Start Record"),
            Tr("This camera is recording, continue will stop recording first. Are you sure you want to continue?"),
            this);
        // Cancel keeps the other recording; the caller is told all is well.
        if (answer != QDialog::Accepted)
            return true;
        container->StopStreamRecord(camera);
    }
    // A refusal by the engine is shown here with its last error; the strip's look changes later,
    // with the state the engine reports.
    if (m_pPreview->StartRecord()) {
        emit LocalRecordSignal();
        return true;
    }
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowLastErrorInfo(m_pPreview, CameraName(camera),
                                     QCoreApplication::translate("QObject", "start recording failed."), this);
    return false;
}

bool CPreviewPlayWnd::StopLocalRecord()
{
    if (!IsPreviewing())
        return false;
    // The result is true whenever a preview runs, also when there was no recording to stop.
    m_pPreview->GetRecord().StopRecord();
    emit LocalRecordSignal();
    return true;
}

void CPreviewPlayWnd::VoiceCtrl()
{
    if (IsPreviewing()) {
        // Switches the sound of the live stream and reports a failed opening. The button and the
        // menu entry change when the engine reports the new sound state, so a failure leaves them
        // as they were.
        if (m_pPreview->m_playStream.IsSoundOpen()) {
            m_pPreview->m_playStream.CloseSound();
        } else if (!m_pPreview->m_playStream.OpenSound()) {
            if (CBusinessInterfaceMgr* presenter = Presenter())
                presenter->ShowLastErrorInfo(&m_pPreview->m_playStream, CameraName(GetHStream()),
                                             QCoreApplication::translate("QObject", "Open sound failed."), this);
        }
    }
    SingleClick();
}

bool CPreviewPlayWnd::OpenVoice()
{
    // Gives the result back without a message, unlike VoiceCtrl(). A window in playback mode acts
    // on the playback stream, and without a playback object the answer is false; CloseVoice() and
    // SetVolume() follow the same rule.
    if (m_bPlaybackMode) {
        Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
        return playback && playback->GetPlayer().GetPlayStream().OpenSound();
    }
    return m_pPreview && m_pPreview->m_playStream.OpenSound();
}

bool CPreviewPlayWnd::CloseVoice()
{
    if (m_bPlaybackMode) {
        Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
        return playback && playback->GetPlayer().GetPlayStream().CloseSound();
    }
    return m_pPreview && m_pPreview->m_playStream.CloseSound();
}

bool CPreviewPlayWnd::SetVolume(unsigned short volume)
{
    if (m_bPlaybackMode) {
        Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
        return playback && playback->GetPlayer().GetPlayStream().SetVolume(volume);
    }
    return m_pPreview && m_pPreview->m_playStream.SetVolume(volume);
}

void CPreviewPlayWnd::VoiceTalk()
{
    SingleClick();
    CHandle<CStream> camera = GetHStream();
    // Needs a camera but not a running preview.
    if (!camera.Empty())
        GetSoundTalkMgr()->StartVoiceTalk(camera);
}

void CPreviewPlayWnd::CheckTime()
{
    SingleClick();
    if (!IsPreviewing())
        return;
    CHandle<CStream> camera = GetHStream();
    // The success message needs a page to belong to; the clock is set either way.
    if (CheckDeviceTime(camera, this) && Page()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(
                QCoreApplication::translate("QObject", "Synchronize time successful."), this, false);
    }
}

void CPreviewPlayWnd::ShowStreamState()
{
    SingleClick();
    if (Page())
        Page()->ShowStreamState(GetHStream());
}

void CPreviewPlayWnd::ShowStreamConfig()
{
    SingleClick();
    CHandle<CStream> camera = GetHStream();
    if (camera.Empty())
        return;
    // The privilege is checked before the view is switched, so a refused user stays on this page
    // with the message.
    if (!g_VerifyPrivilege(PermissionType::CameraConfiguration, camera, this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    if (!IsPreviewing())
        return;
    CViewStoregeManager* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
    views->ShowView(qZelvio::struFrameTypeData::CameraConfiguration);
    // The view is looked up after ShowView(), and the camera is handed over when it has the
    // expected type.
    if (auto* config = dynamic_cast<CStreamConfig*>(views->GetViewByType(qZelvio::struFrameTypeData::CameraConfiguration)))
        config->ChangeToStream(camera);
    // When both views share a frame, full screen is left so that the configuration opens in the
    // normal frame.
    if (Page() && Page()->IsMainViewAndStreamConfigInSameFrame() && Page()->IsFullScreen())
        Page()->FullScreenCtrl();
}

void CPreviewPlayWnd::TakePtzPanel()
{
    // The return value is not used: the container is expected to set m_pPTZWnd during the call.
    // Callers therefore test the pointer again afterwards, as it stays null without a container.
    if (m_pPTZWnd)
        return;
    if (CMainViewContainerHost* container = Container())
        container->GetPTZWnd();
}

void CPreviewPlayWnd::ShowPTZ()
{
    TakePtzPanel();
    if (m_pPTZWnd) {
        // Placed before it is shown, so the panel does not appear at its old position first.
        if (CMainViewContainerHost* container = Container())
            m_pPTZWnd->move(container->GetPTZPos(Page()));
        if (m_pPTZWnd->isHidden())
            m_pPTZWnd->show();
        // Zoom and 3D positioning both work with the mouse on the picture, so the zoom is closed
        // when the panel opens.
        SetZoomOpen(false);
    }
    // Comes last, when the panel is visible: SingleClick() connects it to this camera and, because
    // it can be seen, tells the user about a missing privilege.
    SingleClick();
}

void CPreviewPlayWnd::EZoom()
{
    SingleClick();
    SetZoomOpen(!m_bDigitalZoom);
    if (m_bDigitalZoom)
        SetNormalLook(&CPreviewPlayBottom::m_pBtnPTZ);
}

void CPreviewPlayWnd::CloseEZoom()
{
    SetZoomOpen(false);
}

void CPreviewPlayWnd::FullScreenCtrl()
{
    if (Page())
        Page()->FullScreenCtrl();
}

void CPreviewPlayWnd::StopPreviewSlot()
{
    // The stop goes through the page and not straight to StopPreview(), which leaves the page in
    // charge of its windows.
    if (Page())
        Page()->StopPlayWndPreview(this);
    SingleClick();
}

void CPreviewPlayWnd::OnShowMessage(QString, QString text)
{
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowEventInformation(text, false);
}

void CPreviewPlayWnd::SetMainviewWnd(QWidget* page)
{
    m_pMainView = page;
    // Stays null for a widget that is not a CMainViewPageHost, and the calls to the page are
    // guarded for that.
    m_pPage = dynamic_cast<CMainViewPageHost*>(page);
}

// ---- the window's own cycle

bool CPreviewPlayWnd::StartGroupCyclePreview(CHandle<Zelvio::CGroup> group, int seconds)
{
    if (!g_VerifyPrivilege_GroupPreview(group, this))
        return false;
    std::vector<CHandle<CStream>> cameras;
    try {
        // Reading the cameras throws when the group has gone in the meantime; that counts as a
        // failed start.
        group->GetAllStreams(cameras);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    return StartMultiStreamPreview(cameras, seconds);
}

bool CPreviewPlayWnd::StartMultiStreamPreview(const std::vector<CHandle<CStream>>& cameras, int seconds)
{
    // Refused before the conversion below, where -1 would turn into 4294967295 seconds.
    if (seconds < 0)
        return false;
    // The cycle gets one window and one preview, so the cameras of the list take turns in this
    // window on the same engine object. Starting needs the parameters to be accepted first.
    if (!m_pCycle->SetParams({PreviewSurface()->GetWindowId()}, {m_pPreview}, cameras, uint32_t(seconds)))
        return false;
    return m_pCycle->StartCycle();
}

void CPreviewPlayWnd::StopCyclePreview()
{
    if (!IsSingalCyclePreview())
        return;
    m_pCycle->StopCycle();
    // Turns the surface's updates on again, since no next camera is coming.
    emit SignalPreviewWndEnableUpdate(1);
}

bool CPreviewPlayWnd::NextCycle()
{
    return IsSingalCyclePreview() && m_pCycle->NextCycle();
}

bool CPreviewPlayWnd::PrevCycle()
{
    return IsSingalCyclePreview() && m_pCycle->PrevCycle();
}

bool CPreviewPlayWnd::TemporaryCyclePreview(const CHandle<CStream>& camera)
{
    // Shows a camera in between and works only while the window's own cycle runs; otherwise the
    // answer is false and nothing changes.
    return IsSingalCyclePreview() && m_pCycle->TemporaryPreview(camera, PreviewSurface()->GetWindowId());
}

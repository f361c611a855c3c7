// A playback window's play commands and its reactions to its engine's
// notices. Every slot runs on the GUI thread; the engine's notices of what a
// command caused come back later through the queued event of Update.
#include "CPlaybackWnd.h"

#include "CPlaybackDownLoad.h"
#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackWndPrivate.h"
#include "CPlayWndDrawRegistry.h"
#include "CSmartMenu.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "EventSearch/HandleTarget.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CSpeedLabel.h"
#include "Widget/CToolButton.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"
#include "PreviewEx/COtherWorkState.h"
#include "PreviewEx/CSoundControler.h"
#include "Public/CSingleton.h"

#include <QAction>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using Zelvio::CPlaybackRemote;
using Zelvio::tagOperationLog;

namespace {

// Milliseconds, as SetPlayState hands it to QTimer::start, so the timer ticks a little over three
// times a second while the window plays.
constexpr int kOSDInterval = 300;
// SetStopState puts this in the time label, so a stopped window does not keep the time of its last
// picture.
const char* const kEmptyOSDTime = "0000-00-00 00:00:00";
const char* const kIconRecordOff = ":/images/MainView/Preview/record.png";
const char* const kIconRecordOn = ":/images/MainView/Preview/Recording.png";
const char* const kIconSoundOpen = ":/images/public/Volume/OpenSound.png";
const char* const kIconSoundClosed = ":/images/public/Volume/CloseSound.png";
const char* const kPlayBarLook
    = "QToolButton{border-image:url(:/images/MainView/PlayBack/playbar_normal.png); border: none;}\n"
      "QToolButton:hover{border-image:url(:/images/MainView/PlayBack/playbar_hover.png); border: none;}";

// The engine's notice codes the window reacts to.
enum Notice : uint32_t {
    // These numbers are compared with event.GetState() in OnPlaybackRemoteEvent, so they must stay
    // equal to what the engine sends. A code outside the list falls to the default branch there
    // and changes nothing.
    Started = 1,
    PlayingAgain = 2,
    LockControls = 3,
    UnlockControls = 4,
    Stopped = 5,
    FilesEnded = 6,
    StreamBroken = 7,
    Paused = 8,
    Resumed = 9,
    SpeedUp = 10,
    SpeedDown = 11,
    SteppedFrame = 12,
    NormalSpeed = 13,
    ClipStarted = 14,
    ClipStopped = 15,
    ClipSaved = 16,
    ClipFailed = 17,
    SoundOpened = 18,
    SoundClosed = 19,
};

// Callers treat code 0 as no error and test for it first, so this is asked only for a real error.
QString ErrorText(uint8_t code)
{
    return Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(code);
}

}  // namespace

// Without a presenter instance the text is dropped silently. ClipSaved is the case here that
// passes link as true, together with the path of the saved clip.
void CPlaybackWnd::Toast(const QString& text, bool link)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, link);
}

// Goes through the presenter call that also adds an event; the commands use it for disk space
// errors, while plain notices go through Toast.
void CPlaybackWnd::ToastAndEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, this, false);
}

// The text arrives untranslated: callers mark it with QT_TR_NOOP so that the translation tools
// find it, and tr looks it up here. A clipLsh below 0, the default, leaves the row without a clip;
// 0 and above link the row to that clip.
void CPlaybackWnd::WriteLog(int type, const char* text, int clipLsh)
{
    tagOperationLog row = qZelvio::MakeOperationLog(tagOperationLog::LogTypeEnum(type), tr(text),
                                                    uint32_t(m_nGroupLsh), uint32_t(m_nStreamLsh));
    row.DeviceLSH = uint32_t(-1);
    if (clipLsh >= 0) {
        row.IsClip = true;
        row.ClipFileLSH = uint32_t(clipLsh);
    }
    qZelvio::AddOperationLog(row);
}

// The camera is read from the engine, not from m_nStreamLsh. With no engine or no bound camera the
// answer is false and nothing is shown; a toast appears only when the camera exists and the user
// lacks the right on it. Callers that go on after true can therefore rely on both engine and
// camera being there.
bool CPlaybackWnd::MayUse(int right, const char* refusal)
{
    CPlaybackRemote* engine = Engine();
    Zelvio::CStream* camera = engine ? qZelvio::HandleTarget(engine->GetStream()) : nullptr;
    if (!camera)
        return false;
    const Zelvio::tagStreamData row = camera->GetStreamData();
    if (Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::PermissionType(right), row.LSH))
        return true;
    Toast(qZelvio::ConvertToUnicode(row.Name, false) + QStringLiteral(" ") + tr(refusal));
    return false;
}

// ---- engine notices --------------------------------------------------------

void CPlaybackWnd::OnPlaybackRemoteEvent(const qZelvio::CPlaybackRemoteEvent& event)
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    switch (event.GetState()) {
    case Started:
        // The draw function is registered again on each start, before SignalPlay goes out;
        // m_iDrawUser is the value registered along with it.
        if (CPlaybackRemote* engine = Engine())
            engine->GetPlayer().RegisterDrawFun(&CPlayWndDrawRegistry::DrawFun, d->m_iDrawUser);
        emit SignalPlay(int(m_uWndId));
        SetPlayState();
        WriteLog(tagOperationLog::StartRemotePlayback, QT_TR_NOOP("Start Remote Playback"));
        // Looked up afresh instead of reusing the pointer from above, because slots connected
        // directly to SignalPlay have already run by now and may have changed the page.
        if (CPlaybackRemote* engine = Engine()) {
            const Zelvio::CHandle<Zelvio::CStream> stream = engine->GetStream();
            // The key is remembered only when the registration succeeded. SetStopState takes it
            // out again when the stop notice for the same camera arrives.
            if (Zelvio::COtherWorkState::AddStreamWorkState(stream))
                d->m_streamsInUse.push_back(stream->GetStreamData().LSH);
        }
        break;
    // Only the controls are restored here: unlike Started, this writes no log row and registers
    // neither the draw function nor the camera.
    case PlayingAgain:
        SetPlayState();
        break;
    case LockControls:
        SetButtonState(false);
        break;
    case UnlockControls:
        SetButtonState(true);
        // Once its controls are released, a window of the synchronized group is set to the speed
        // the page holds for it, so that it runs in step with the others. Windows numbered
        // kSyncWindows or higher keep their own speed.
        if (page->IsSyncPlayback() && m_uWndId < unsigned(CPlayBackWidgetPrivate::kSyncWindows)) {
            if (CPlaybackRemote* engine = Engine())
                engine->GetPlayer().SetSpeedTo(page->GroupSpeed(int(m_uWndId)));
        }
        break;
    // The three ways playback can end share SetStopState and differ only in the toast: a plain
    // stop shows none, the end of the files and a broken stream each show their own.
    case Stopped:
        SetStopState(event);
        break;
    case FilesEnded:
        SetStopState(event);
        Toast(m_strWndName + tr("Playback complete."));
        break;
    case StreamBroken:
        SetStopState(event);
        Toast(m_strWndName + tr("Network exception occurs during VOD, VOD is terminated."));
        break;
    case Paused: {
        // This enables the play button too, but the EnableTool call further down has the last
        // word: it turns play off again while the window is only waiting for the group.
        ShowPlayButton(true, true);
        EnableSteps(false);
        EnableTool(ToolFrame, m_pActFrame, false);
        // A pause of the group waiting for a slower window is not the user's.
        const bool waiting = page->IsSyncPlayback() && !m_bUserPause;
        if (waiting) {
            // The state must be set before the title is rebuilt. UnPauseState clears it again, for
            // instance on Resumed.
            m_strState = tr("Synchronizing");
            UpdateTitleName();
        }
        // Example: in group mode with m_bUserPause false, waiting is true, so play is visible but
        // disabled and the title says "Synchronizing". After OnPause set the flag, waiting is
        // false and play can be clicked.
        EnableTool(ToolPlay, m_pActPlay, !waiting);
        // The flag counts for one pause notice only; left set, it would make a later pause by the
        // group look like the user's.
        m_bUserPause = false;
        break;
    }
    case Resumed:
        ShowPlayButton(false, false);
        EnableSteps(true);
        EnableTool(ToolFrame, m_pActFrame, true);
        UnPauseState();
        break;
    // The buttons stay as they are; only the state text and the speed label need to follow the new
    // speed.
    case SpeedUp:
    case SpeedDown:
        UnPauseState();
        break;
    // After a single step the picture stands still, so play is offered and the speed and snapshot
    // controls go off as in a pause. The frame control is left as it was.
    case SteppedFrame:
        UnPauseState();
        ShowPlayButton(true, true);
        EnableSteps(false);
        EnableTool(ToolStop, m_pActStop, true);
        break;
    // Puts the controls back to plain playing, whichever of a pause, a frame step or a changed
    // speed came before.
    case NormalSpeed:
        ShowPlayButton(false, false);
        EnableTool(ToolStop, m_pActStop, true);
        EnableTool(ToolFrame, m_pActFrame, true);
        EnableSteps(true);
        UnPauseState();
        break;
    case ClipStarted:
        SetRecordLook(true);
        WriteLog(tagOperationLog::StartPlayback, QT_TR_NOOP("Remote Start Recording"));
        break;
    case ClipStopped:
        SetRecordLook(false);
        // Set when OnUpdateOSDTime ended the clip for lack of space. The reason is shown once the
        // clip has really stopped, then cleared so that the next ordinary stop does not repeat it.
        if (m_uClipError != 0) {
            ToastAndEvent(ErrorText(uint8_t(m_uClipError)));
            m_uClipError = 0;
        }
        break;
    case ClipSaved: {
        const Zelvio::tagClipFileData& clip = event.GetPlayerClip();
        // The log row is written on this notice rather than on ClipStopped, because this event
        // carries the clip record whose LSH the row refers to.
        WriteLog(tagOperationLog::StopPlayback, QT_TR_NOOP("Remote Stop Recording"), int(clip.LSH));
        const QString path = qZelvio::ConvertToUnicode(clip.FilePath);
        if (!path.isEmpty())
            Toast(path, true);
        break;
    }
    case ClipFailed:
        // The space is checked again to find a reason to show; when the check returns 0 there is
        // no message.
        if (const uint8_t code = CheckVedioSpace(QString()))
            ToastAndEvent(ErrorText(code));
        break;
    case SoundOpened:
        SetSoundLook(true);
        page->SetVoiceState(m_uWndId, true);
        // The volume control belongs to the page and stands for the selected window, so sound
        // opened in another window must not move it.
        if (page->m_pVolumeBtn && int(m_uWndId) == page->m_iSelectedWnd)
            page->m_pVolumeBtn->SetVolumeValue(Zelvio::CSingleton<Zelvio::CSoundControler>::Instance()->GetVolume());
        break;
    case SoundClosed:
        SetSoundLook(false);
        page->SetVoiceState(m_uWndId, false);
        break;
    default:
        break;
    }
}

// Called with (true, true) for a paused or stopped window and (false, false) for a playing one. In
// the strip one button of the pair is hidden; the menu entries are only enabled or disabled. Pause
// is always enabled exactly when play is not shown.
void CPlaybackWnd::ShowPlayButton(bool play, bool playEnabled)
{
    SetToolVisible(ToolPlay, play);
    SetToolVisible(ToolPause, !play);
    m_pActPause->setEnabled(!play);
    SetToolEnabled(ToolPause, !play);
    EnableTool(ToolPlay, m_pActPlay, playEnabled);
}

// The snapshot goes on and off together with the two speed controls, so a pause disables it as
// well.
void CPlaybackWnd::EnableSteps(bool on)
{
    EnableTool(ToolFast, m_pActFast, on);
    EnableTool(ToolSlow, m_pActSlow, on);
    EnableTool(ToolCapture, m_pActSnapshot, on);
}

// Called from the clip notices, not from OnRecord, so the look follows what the engine really
// does. The text names what the next click will do: while recording it reads "Stop Recording".
void CPlaybackWnd::SetRecordLook(bool recording)
{
    const QIcon icon = qZelvio::CachedIcon(QString::fromLatin1(recording ? kIconRecordOn : kIconRecordOff));
    const QString text = recording ? tr("Stop Recording") : tr("Start Recording");
    SetToolLook(ToolRecord, icon, text);
    m_pActRecord->setIcon(icon);
    m_pActRecord->setText(text);
    m_pActRecord->setToolTip(text);
}

// Like the record look, this follows the engine's notices, and the text names the next action, not
// the present state.
void CPlaybackWnd::SetSoundLook(bool open)
{
    const QIcon icon = qZelvio::CachedIcon(QString::fromLatin1(open ? kIconSoundOpen : kIconSoundClosed));
    const QString text = open ? tr("Close Sound") : tr("Open Sound");
    SetToolLook(ToolSound, icon, text);
    m_pActSound->setIcon(icon);
    m_pActSound->setText(text);
    m_pActSound->setToolTip(text);
}

// Runs on Started and on PlayingAgain, so everything here must bear being repeated; starting the
// running timer again merely restarts its interval.
void CPlaybackWnd::SetPlayState()
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    UnPauseState();
    m_pOSDTimer->start(kOSDInterval);
    EnableTool(ToolFrame, m_pActFrame, true);
    EnableSteps(true);
    EnableTool(ToolStop, m_pActStop, true);
    EnableTool(ToolRecord, m_pActRecord, true);
    EnableTool(ToolSound, m_pActSound, true);
    page->SetVoiceEnable(m_uWndId, true);
    ShowPlayButton(false, false);
    EnableTool(ToolZoom, m_pActZoom, true);
    // The player draws into the frame from now on.
    m_pPlayWnd->setUpdatesEnabled(false);
    // Smart search depends on the window's camera, so the page is asked at each start instead of
    // enabling it like the other tools.
    const bool smart = page->IsSupportSmart(int(m_uWndId));
    SetToolEnabled(ToolSmart, smart);
    m_pSmartMenu->setEnabled(smart);
    UpdateTagToolBar();
}

// The counterpart of SetPlayState. The camera to release is taken from the event's key, not from
// the engine.
void CPlaybackWnd::SetStopState(const qZelvio::CPlaybackRemoteEvent& event)
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    UnPauseState();
    // Play stays enabled, so a stopped window can be started again with OnPlay.
    ShowPlayButton(true, true);
    EnableTool(ToolStop, m_pActStop, false);
    EnableTool(ToolFrame, m_pActFrame, false);
    EnableTool(ToolFast, m_pActFast, false);
    EnableTool(ToolSlow, m_pActSlow, false);
    if (page->m_pDrawAreaBtn)
        page->m_pDrawAreaBtn->setStyleSheet(QString::fromLatin1(kPlayBarLook));
    m_bDigitalZoom = false;
    m_bDrawArea = false;
    EnableTool(ToolCapture, m_pActSnapshot, false);
    EnableTool(ToolRecord, m_pActRecord, false);
    EnableTool(ToolSound, m_pActSound, false);
    page->SetVoiceEnable(m_uWndId, false);
    EnableTool(ToolZoom, m_pActZoom, false);
    SetToolEnabled(ToolSmart, false);
    m_pSmartMenu->setEnabled(false);
    if (page->m_pDynamicFrame)
        page->m_pDynamicFrame->hide();
    // Takes back the setUpdatesEnabled(false) of SetPlayState; without it Qt would not repaint the
    // frame after the player has stopped.
    m_pPlayWnd->setUpdatesEnabled(true);
    m_pPlayWnd->update();
    Zelvio::COtherWorkState::DelStreamWorkState(event.GetCameraKey());
    // One entry is erased per stop, matching the one pushed per start: if a key is held twice, one
    // stop leaves it held once.
    auto held = std::find(d->m_streamsInUse.begin(), d->m_streamsInUse.end(), event.GetCameraKey());
    if (held != d->m_streamsInUse.end())
        d->m_streamsInUse.erase(held);
    ClearArea();
    // The timer is stopped along with the reset of the label, as a later tick could write a
    // picture time over the empty one.
    m_pOSDTimer->stop();
    m_pTimeLabel->setText(QString::fromLatin1(kEmptyOSDTime));
    // Must come after UnPauseState, which calls ShowSpeedText and may bring the label up again.
    m_pSpeedLabel->hide();
    SetToolHighlighted(ToolZoom, false);
    UpdateTagToolBar();
    WriteLog(tagOperationLog::StopRemotePlayback, QT_TR_NOOP("Stop Remote Playback"));
}

void CPlaybackWnd::UnPauseState()
{
    m_strState.clear();
    UpdateTitleName();
    ShowSpeedText();
}

// Changes only whether the controls can be used; which of play and pause is visible stays as
// ShowPlayButton left it.
void CPlaybackWnd::SetButtonState(bool on)
{
    EnableTool(ToolPlay, m_pActPlay, on);
    EnableTool(ToolPause, m_pActPause, on);
    EnableTool(ToolFrame, m_pActFrame, on);
    EnableTool(ToolFast, m_pActFast, on);
    EnableTool(ToolSlow, m_pActSlow, on);
}

// ---- commands --------------------------------------------------------------

void CPlaybackWnd::OnPlay()
{
    CPlaybackRemote* engine = Engine();
    if (!engine || !MayUse(Zelvio::tagPermissionData::PlaybackRemoteFile, QT_TR_NOOP("No remote playback privilege.")))
        return;
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    // Play has two meanings: an idle window starts its playback, while one already playing, paused
    // or at another speed goes back to normal play below. The buttons change later, with the
    // notice.
    if (!EngineIsPlaying()) {
        if (!engine->StartPlayback(reinterpret_cast<void*>(GetPlayWndId()), 0)) {
            page->ShowErrorCode(int(m_uWndId));
            return;
        }
        // A window that joins a running group starts at the speed the page holds for it, not at
        // its own.
        if (page->IsSyncPlayback() && m_uWndId < unsigned(CPlayBackWidgetPrivate::kSyncWindows))
            engine->GetPlayer().SetSpeedTo(page->GroupSpeed(int(m_uWndId)));
        return;
    }
    // In group mode the whole group returns to normal play, not just this window.
    const bool normal = page->IsSyncPlayback() ? page->SyncNormal() : engine->Normal();
    if (!normal)
        page->ShowErrorCode(int(m_uWndId));
}

void CPlaybackWnd::OnPause()
{
    // Done before the engine is looked up, so the click selects the window even when it has no
    // engine.
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    // Kept even when the pause fails: the notice that follows tells the two
    // kinds of pause apart by it.
    m_bUserPause = true;
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    const bool paused = page->IsSyncPlayback() ? page->m_pSynPlayback->SyncPause(true) : engine->Pause(true);
    if (!paused)
        page->ShowErrorCode(int(m_uWndId));
}

void CPlaybackWnd::OnStop()
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    engine->StopPlayback();
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    // Once this window has stopped, the group is put back to normal play; the result is not
    // reported.
    if (page->IsSyncPlayback())
        page->SyncNormal();
}

void CPlaybackWnd::OnFastPlay()
{
    StepSpeed(true);
}

void CPlaybackWnd::OnSlowPlay()
{
    StepSpeed(false);
}

void CPlaybackWnd::StepSpeed(bool faster)
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    // A null group means the window plays alone and the step goes to its own engine. With faster
    // true, that is SyncFast for a group and Fast for a single window.
    Zelvio::SynPlaybackRemote* group = page->IsSyncPlayback() ? page->m_pSynPlayback : nullptr;
    // Beyond 8x or 1/8x the engine refuses; that shows nothing.
    const bool stepped = group ? (faster ? group->SyncFast() : group->SyncSlow())
                               : (faster ? engine->Fast() : engine->Slow());
    // The label is refreshed at once; the SpeedUp or SpeedDown notice refreshes it again through
    // UnPauseState.
    if (stepped)
        ShowSpeedText();
}

void CPlaybackWnd::OnSingleFrame()
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    // In group mode all its windows step through the group object and the outcome is not reported;
    // alone, a refused step shows the engine's error.
    if (page->IsSyncPlayback())
        page->m_pSynPlayback->SyncFrame();
    else if (!engine->Frame())
        page->ShowErrorCode(int(m_uWndId));
}

void CPlaybackWnd::OnSnapshot()
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    if (!engine || !MayUse(Zelvio::tagPermissionData::Snapshot, QT_TR_NOOP("No remote snapshot privilege.")))
        return;
    // The space check returns 0 when there is room, so a nonzero code ends the command before the
    // engine is asked.
    if (const uint8_t code = CheckSnapshotSpace(QString())) {
        ToastAndEvent(ErrorText(code));
        return;
    }
    if (!engine->Snapshot()) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(engine, m_strStreamName, tr("Snapshot failed."), this);
        return;
    }
    // Snapshot only tells whether it worked; the file's path, number and time are read back from
    // the player.
    const Zelvio::tagSnapshotFileData shot = engine->GetPlayer().GetLastSnapshotFile();
    // Built here instead of through WriteLog, because a snapshot row also needs the file's LSH and
    // its creation time. Taking HappenTime from the file keeps the row and the file at the same
    // moment.
    tagOperationLog row = qZelvio::MakeOperationLog(tagOperationLog::PlaybackSnapshot, tr("Remote Capture"),
                                                    uint32_t(m_nGroupLsh), uint32_t(m_nStreamLsh));
    row.DeviceLSH = uint32_t(-1);
    row.HappenTime = shot.CreateTime;
    row.IsSnapshot = true;
    row.SnapShotFileLSH = uint32_t(shot.LSH);
    qZelvio::AddOperationLog(row);
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowSnapshotAtScreenRightBottom(QString::fromLocal8Bit(shot.FilePath), this);
}

void CPlaybackWnd::OnRecord()
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    // The camera is checked here because the stop path below returns before MayUse, which would
    // otherwise do it.
    if (!engine || qZelvio::HandleTarget(engine->GetStream()) == nullptr)
        return;
    // Stopping a clip is never refused: neither the right nor the free space
    // may keep a clip running the user wants to end.
    if (engine->GetPlayer().IsClips()) {
        engine->GetPlayer().StopClips();
        return;
    }
    if (!MayUse(Zelvio::tagPermissionData::RemoteRecord, QT_TR_NOOP("No remote record privilege.")))
        return;
    if (const uint8_t code = CheckVedioSpace(QString())) {
        ToastAndEvent(ErrorText(code));
        return;
    }
    // Success shows nothing here; the ClipStarted notice changes the button and writes the log
    // row.
    if (!engine->StartClips()) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(engine, m_strStreamName, tr("start recording failed."), this);
    }
}

void CPlaybackWnd::OnDownLoad()
{
    OnSelectedThis();
    if (!MayUse(Zelvio::tagPermissionData::DownloadRemoteFile, QT_TR_NOOP("No remote download privilege.")))
        return;
    // The QPointer turns null when the dialog is destroyed, and then a new one is made. Connecting
    // only at creation keeps repeated requests from stacking up connections.
    if (!m_pDownLoadDlg) {
        m_pDownLoadDlg = new CPlaybackDownLoad(d->m_pPagePrivate, int(m_uWndId), this);
        connect(m_pDownLoadDlg, &CPlaybackDownLoad::SignalBeginDownLoad, this, &CPlaybackWnd::OnSetDownState);
    }
    // Title and file list are set on each request, since the dialog outlives a change of the
    // window's camera.
    m_pDownLoadDlg->SetDownLoadTitle(m_strWndName + m_strGroupName + QStringLiteral(" ") + m_strStreamName);
    m_pDownLoadDlg->InitDownloadFiles();
    m_pDownLoadDlg->show();
}

void CPlaybackWnd::OnSetDownState()
{
    // Only the dialog of the last run hears the engine's download states.
    disconnect(this, &CPlaybackWnd::SignalPlaybackDownLoadEvent, nullptr, nullptr);
    // Since the old connection was dropped first, a second run still delivers each event once.
    // Being queued, the dialog's slot runs from the event loop and not inside the emit.
    if (m_pDownLoadDlg)
        connect(this, &CPlaybackWnd::SignalPlaybackDownLoadEvent, m_pDownLoadDlg.data(),
                &CPlaybackDownLoad::OnPlaybackRemoteEvent, Qt::QueuedConnection);
}

void CPlaybackWnd::OnOpenVoice()
{
    OnSelectedThis();
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    Zelvio::CPlayStream& stream = engine->GetPlayer().GetPlayStream();
    // A toggle judged by the stream's real state, not by the button's look; the look changes with
    // the SoundOpened or SoundClosed notice.
    if (stream.IsSoundOpen())
        stream.CloseSound();
    else if (!engine->OpenSound())
        d->m_pPagePrivate->ShowErrorCode(int(m_uWndId));
}

void CPlaybackWnd::OnUpdateOSDTime()
{
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    Zelvio::CMixStreamPlayerEx& player = engine->GetPlayer();
    // While a clip runs, the free space is checked on each call. On a shortage the clip is
    // stopped, and the code waits in m_uClipError until ClipStopped shows it.
    if (player.IsClips()) {
        m_uClipError = CheckVedioSpace(QString());
        if (m_uClipError != 0)
            player.StopClips();
    }
    // Going through int turns a 32-bit value of all ones into -1, which the tests for shown >= 0
    // below take as no picture time.
    const long shown = long(int(player.GetOSDTime()));
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    // The event buttons and the time bar are shared by the page's windows, so only the selected
    // one may drive them; the others update just their own time label.
    if (int(m_uWndId) == page->m_iSelectedWnd) {
        if (page->m_pPreviousEventBtn)
            page->m_pPreviousEventBtn->setEnabled(engine->HasPrevSmartFile(shown));
        if (page->m_pNextEventBtn)
            page->m_pNextEventBtn->setEnabled(engine->HasNextSmartFile(shown));
        // The bar's cursor and caption follow the picture the selected window
        // shows, as the other time bars do; left where the start put it, at
        // noon, they named a time that was not playing.
        if (shown >= 0 && page->m_pMultiTimeSlider)
            page->m_pMultiTimeSlider->OnPlayTime(QDateTime::fromSecsSinceEpoch(shown));
    }
    // With no valid picture time the label keeps its last text.
    if (shown >= 0)
        m_pTimeLabel->setText(qZelvio::LocalDateTimeText(shown));
}

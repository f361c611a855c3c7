// The live play window's instant playback: the switch between the live
// picture and the playback of the camera's last minutes, the playback
// controls and their looks, clips, tags and the tag download list.
#include "CPreviewPlayWnd.h"

#include "PlayWndShared.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/PreviewStarter.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "MainView/CMainViewPageHost.h"
#include "MainViewBusiness/CPlayBackSearch.h"
#include "MainViewBusiness/CPreviewStreamMgr.h"
#include "MainViewBusiness/TagName.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "Public/TimeSlider/CLineEditDialog.h"
#include "Widget/CSpeedLabel.h"
#include "liveview/CRemoteSearchDownLoad.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Log/LogService.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackFileList.h"
#include "Playback/CPlaybackRemote.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QTimer>
#include <QToolButton>

using Zelvio::CHandle;
using Zelvio::CStream;
using PlayState = Zelvio::PlaybackRemoteStates;

namespace {

// Qt resource paths; the look methods below turn them into icons through qZelvio::CachedIcon,
// giving the strip button and its matching entry the same picture.
const char* const kPlayIcon = ":/images/MainView/PlayBack/play.png";
const char* const kPauseIcon = ":/images/MainView/PlayBack/pause.png";
const char* const kRecordIcon = ":/images/MainView/Preview/record.png";
const char* const kRecordingIcon = ":/images/MainView/Preview/Recording.png";
const char* const kSoundOnIcon = ":/images/public/Volume/OpenSound.png";
const char* const kSoundOffIcon = ":/images/public/Volume/CloseSound.png";

// Looks the text up in the "QObject" translation context, whereas tr() in this class uses the
// class's own context. A text moved from one to the other loses its translation unless the
// translation files move with it.
QString Shared(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

using PlayWndShared::KeyOf;
using PlayWndShared::Presenter;

}  // namespace

// Both search signals are queued, so their slots run from this window's event loop after the
// emitter has gone on. The looks and m_iLastPlaybackState therefore follow the player with a
// delay. Queued arguments are copied, so a type added to these signals must be known to Qt's
// meta-type system.
void CPreviewPlayWnd::ConnectPlayback()
{
    connect(m_pPlayBackSearch.get(), &CPlayBackSearch::UpdatePlayStateSig, this,
            &CPreviewPlayWnd::UpdatePlaybackState, Qt::QueuedConnection);
    connect(m_pPlayBackSearch.get(), &CPlayBackSearch::SignalUpdateSwitchFile, this,
            &CPreviewPlayWnd::OnSlotUpdateSwitchFile, Qt::QueuedConnection);
    connect(m_pSpaceTimer, &QTimer::timeout, this, &CPreviewPlayWnd::CheckPlaybackVedioSpace);
    connect(m_pTimeTimer, &QTimer::timeout, this, &CPreviewPlayWnd::UpdatePlaybackTime);
    // The strip's playback buttons are connected when it is built.
}

// ---- queries

bool CPreviewPlayWnd::IsPlaybackRecord() const
{
    // No search or no remote playback counts as not recording, so callers need no check first. A
    // true result also proves that both pointers are set, which CheckPlaybackVedioSpace relies on.
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch ? m_pPlayBackSearch->GetPlaybackRemote() : nullptr;
    return playback && playback->GetPlayer().IsClips();
}

// A download shows in two places: the list's own state and the downloader's current index. Either
// one is enough, and an index of 0 already counts, since the first file has that index; a negative
// one means none is running.
bool CPreviewPlayWnd::IsDownloadTag() const
{
    if (CRemoteSearchDownLoad* list = GetRemoteDownload(); list && list->IsDownloading())
        return true;
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch ? m_pPlayBackSearch->GetPlaybackRemote() : nullptr;
    return playback && playback->GetDownloader().GetCurrentIndex() >= 0;
}

CRemoteSearchDownLoad* CPreviewPlayWnd::GetRemoteDownload() const
{
    // Null until OnSlotDownLoadTag has built the list, because qobject_cast passes null through.
    // Callers must check the result.
    return qobject_cast<CRemoteSearchDownLoad*>(m_pRemoteDownload.data());
}

QDate CPreviewPlayWnd::GetSearchDate() const
{
    return m_pPlayBackSearch ? m_pPlayBackSearch->GetSearchDay() : QDate();
}

// The search argument is ignored; the start comes from a static function and so is the same for
// whichever window asks.
time_t CPreviewPlayWnd::GetStartPlaybackTime(CPlayBackSearch*) const
{
    return CPlayBackSearch::InstantStartTime();
}

// The player's speed is a step, shown as a power of two: step 2 gives 1 << 2, "4x"; step -1 gives
// "1/2x"; step 0, or no playback, gives "1x". Steps beyond 3 either way are capped, so 5 still
// reads "8x". Besides returning the text it writes it to the speed label, which is why
// UpdatePlaybackState calls it and drops the result.
QString CPreviewPlayWnd::GetPlaySpeed()
{
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    const int step = playback ? playback->GetPlayer().GetSpeed() : 0;
    QString text;
    if (step < 0)
        text = QStringLiteral("1/") + QString::number(1 << qMin(-step, 3));
    else
        text = QString::number(1 << qMin(step, 3));
    text += QLatin1Char('x');
    SpeedLabel()->setText(text);
    return text;
}

// ---- entering and leaving playback mode

void CPreviewPlayWnd::ShowTagEntries(bool shown)
{
    for (Entry* action : {m_pActQuickTag, m_pActCustomTag, m_pActDownloadTag})
        action->setVisible(shown);
}

// The strip's state is what decides the direction. The strip is changed first and PlayStateChanged
// then reads the new state back from it, so that call has to stay last.
void CPreviewPlayWnd::SwitchState()
{
    SingleClick();
    if (StripState() == CPreviewPlayBottom::Playback) {
        HideSpeedLabel();
        SetStripState(CPreviewPlayBottom::Live, false);
    } else {
        // Only entering playback needs the privilege; going back to live is not checked. A refusal
        // returns before the strip or the window has changed, so the live picture simply stays.
        if (!g_VerifyPrivilege(PermissionType::PlaybackRemoteFile, GetPreviewStream(), this,
                               qZelvio::NoPrivilegeShowAtRightBottom))
            return;
        // A negative type means there is no device type to ask about. It must be caught before the
        // cast, which would turn -1 into 65535 and query the abilities of that type instead.
        const int type = GetPreviewStreamDeviceType();
        const bool tags =
            type >= 0 && Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance()->IsSupportDownloadTag(
                             static_cast<unsigned short>(type));
        SetStripState(CPreviewPlayBottom::Playback, tags);
        ShowTagEntries(tags);
    }
    PlayStateChanged(StripState());
}

// Carries a mode change through to the players and frames. Entering playback only prepares the
// surface and announces it with SwitchToPlayBack; no stream is started here. Leaving stops the
// remote playback and its download before the window drops its playback mode.
void CPreviewPlayWnd::PlayStateChanged(CPreviewPlayBottom::State state)
{
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    if (state == CPreviewPlayBottom::Playback) {
        // The live player goes on decoding; only its picture is held back.
        if (m_pPreview)
            m_pPreview->Display(false);
        m_bPlaybackMode = true;
        if (m_pPreviewFrame)
            m_pPreviewFrame->hide();
        PlaybackSurface()->show();
        m_pPlaybackFrame->raise();
        m_pCurFrame = m_pPlaybackFrame;
        emit SwitchToPlayBack();
    } else {
        if (m_pPreview)
            m_pPreview->Display(true);
        // The playback may be missing, but the picture and the mode must still go back to live, so
        // only the two stop calls depend on it.
        if (playback) {
            g_StopRemotePlayback(playback);
            playback->StopDownload();
        }
        LeavePlaybackMode();
    }
    // Done last, so that the page is told of the selection with the new mode already in place.
    // Windows that are not selected leave the page alone.
    if (m_bSelected && Page())
        Page()->SetSelectedPlayWnd(this, true);
}

// ---- starting the playback

void CPreviewPlayWnd::RecordPlaybackStartTime()
{
    // The start is taken once and kept. PlaybackFromStartTime and a later press of Play after a
    // stop both use this stored value, so this has to run before either of them.
    m_tPlaybackStart = GetStartPlaybackTime(m_pPlayBackSearch.get());
}

void CPreviewPlayWnd::PlaybackFromStartTime()
{
    if (m_pPlayBackSearch)
        StartPlayBack(long(m_tPlaybackStart));
}

// Serves both as start and as seek. While something is playing, the existing playback is moved to
// the new time; otherwise a new one is started in the playback surface's native window.
void CPreviewPlayWnd::StartPlayBack(long time)
{
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    if (!playback)
        return;
    if (IsPlaybacking()) {
        g_RemotePlaybackByTime(playback, time, this);
        return;
    }
    // The slider is set before the start is requested, so it already stands at the wanted time
    // while the stream is being opened. UpdatePlaybackTime then moves it on from the player's own
    // clock.
    if (Page())
        Page()->SetTimeSlider(time);
    g_StartRemotePlayback(playback, PlaybackSurface()->GetWindowId(), time, this);
}

void CPreviewPlayWnd::StopPlayback()
{
    g_StopRemotePlayback(m_pPlayBackSearch->GetPlaybackRemote());
}

// ---- the looks

void CPreviewPlayWnd::SetPlaybackEntriesEnabled(std::initializer_list<StripButton> buttons,
                                                const std::vector<Entry*>& entries, bool enabled)
{
    // Controls exist both as strip buttons and as entries, and both lists are switched in one call
    // to keep them in step. A control left out of one list will differ between the two. The
    // entries are dereferenced unchecked, so they must have been built before the first playback
    // state arrives.
    SetStripEnabled(buttons, enabled);
    for (Entry* entry : entries)
        entry->setEnabled(enabled);
}

// Used for a fresh start and for a jump. The tag buttons are not in the lists because being
// playable is not enough for them: OnSlotUpdateSwitchFile decides by the type of the current file.
void CPreviewPlayWnd::SetPlayingLook()
{
    using B = CPreviewPlayBottom;
    SetStripLook(&B::m_pBtnPlay, qZelvio::CachedIcon(QString::fromLatin1(kPauseIcon)), tr("Pause"));
    m_pActPlay->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kPauseIcon)));
    m_pActPlay->setText(tr("Pause"));
    SetPlaybackEntriesEnabled({&B::m_pBtnPlaybackSnapshot, &B::m_pBtnStop, &B::m_pBtnFast, &B::m_pBtnSlow,
                               &B::m_pBtnFrame, &B::m_pBtnPlaybackVoice, &B::m_pBtnPlaybackRecord},
                              {m_pActStop, m_pActFast, m_pActSlow, m_pActFrame, m_pActPlaybackSound,
                               m_pActPlaybackRecord, m_pActPlaybackSnapshot},
                              true);
    OnSlotUpdateSwitchFile();
    // The player draws into the frame itself.
    OnPlaybackWndEnableUpdate(0);
}

// Pause and single frame share the play icon and switch off speed and snapshot. The difference is
// the frame button: after a single frame it is left as it was, so the user can step on to the next
// picture, while a plain pause disables it.
void CPreviewPlayWnd::SetPausedLook(bool singleFrame)
{
    using B = CPreviewPlayBottom;
    SetStripLook(&B::m_pBtnPlay, qZelvio::CachedIcon(QString::fromLatin1(kPlayIcon)), tr("Normal Play"));
    m_pActPlay->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kPlayIcon)));
    m_pActPlay->setText(tr("Normal Play"));
    if (singleFrame)
        SetPlaybackEntriesEnabled({&B::m_pBtnFast, &B::m_pBtnSlow, &B::m_pBtnPlaybackSnapshot},
                                  {m_pActFast, m_pActSlow, m_pActPlaybackSnapshot}, false);
    else
        SetPlaybackEntriesEnabled({&B::m_pBtnFast, &B::m_pBtnSlow, &B::m_pBtnFrame, &B::m_pBtnPlaybackSnapshot},
                                  {m_pActFast, m_pActSlow, m_pActFrame, m_pActPlaybackSnapshot}, false);
}

// Undoes what SetPausedLook switched off. It always enables the frame button too, since the look
// being left may have been either of the two paused ones.
void CPreviewPlayWnd::SetResumedLook(bool normal)
{
    using B = CPreviewPlayBottom;
    SetStripLook(&B::m_pBtnPlay, qZelvio::CachedIcon(QString::fromLatin1(kPauseIcon)), tr("Pause"));
    m_pActPlay->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kPauseIcon)));
    m_pActPlay->setText(tr("Pause"));
    SetPlaybackEntriesEnabled({&B::m_pBtnFast, &B::m_pBtnSlow, &B::m_pBtnFrame, &B::m_pBtnPlaybackSnapshot},
                              {m_pActFast, m_pActSlow, m_pActFrame, m_pActPlaybackSnapshot}, true);
    if (normal)
        SetStripEnabled({&B::m_pBtnStop}, true);
}

// The common end for stop, end and exception: all three leave the same look and the same
// m_iLastPlaybackState. The camera is needed only for the log line and may be empty.
void CPreviewPlayWnd::SetStopPlaybackState(const CHandle<CStream>& camera)
{
    using B = CPreviewPlayBottom;
    SetStripLook(&B::m_pBtnPlay, qZelvio::CachedIcon(QString::fromLatin1(kPlayIcon)), tr("Play"));
    m_pActPlay->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kPlayIcon)));
    m_pActPlay->setText(tr("Play"));
    SetPlaybackEntriesEnabled({&B::m_pBtnStop, &B::m_pBtnFast, &B::m_pBtnSlow, &B::m_pBtnFrame,
                               &B::m_pBtnPlaybackVoice, &B::m_pBtnPlaybackRecord, &B::m_pBtnPlaybackSnapshot,
                               &B::m_pBtnCustomAddTag, &B::m_pBtnQuickAddTag},
                              {m_pActStop, m_pActFast, m_pActSlow, m_pActFrame, m_pActPlaybackSound,
                               m_pActPlaybackRecord, m_pActPlaybackSnapshot, m_pActQuickTag, m_pActCustomTag},
                              false);
    // Reverses the call made in SetPlayingLook; with the player gone, nothing else would repaint
    // the frame.
    OnPlaybackWndEnableUpdate(1);
    m_iLastPlaybackState = 5;
    // Without this the 500 ms timer started in StatePlayStart would go on firing with no playback
    // to read a time from.
    m_pTimeTimer->stop();
    if (!camera.Empty())
        ZLOG(INF, "[ovb][CPreviewPlayWnd::UpdatePlayState]Stop [State %d] Remote Playback %d", 5,
             int(KeyOf(camera)));
}

// ---- the playback's states

void CPreviewPlayWnd::ToastPath(const char* path)
{
    // The path comes as bytes in the local 8-bit encoding, not UTF-8, so it must be converted with
    // that codec or non-ASCII folder names turn to garbage. A null or empty path shows nothing,
    // which lets the callers pass FilePath on unchecked.
    const QString text = QString::fromLocal8Bit(path);
    if (!text.isEmpty() && Presenter())
        Presenter()->ShowInformationAtScreenRightBottom(text, this, true);
}

// The one place where the player's notices become visible. The control methods mostly just ask the
// player for something; the icon, text and enabled state change when the matching state arrives
// here. m_iLastPlaybackState is kept for PlaybackStartPlay, so a state that changes what the play
// button should do must also be recorded.
void CPreviewPlayWnd::UpdatePlaybackState(Zelvio::CObservablePlaybackRemote::StateType statePlay,
                                          tagRemotePlaybackData struData, unsigned int uStreamLsh)
{
    CHandle<Zelvio::CGroup> group;
    CHandle<CStream> camera;
    // The value unsigned(-1) stands for no stream. The handles then stay empty, and the branches
    // that log or report for a camera check for that.
    if (uStreamLsh != unsigned(-1))
        Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, uStreamLsh);
    qDebug("[ovb][CPreviewPlayWnd::UpdatePlaybackState]camera [%s] state [%d]", qPrintable(CameraName(camera)),
           int(statePlay));
    CRemoteSearchDownLoad* list = GetRemoteDownload();
    const int state = int(statePlay);
    switch (state) {
    case PlayState::StatePlayStart:
        SetPlayingLook();
        // Twice a second is how often UpdatePlaybackTime moves the time slider.
        m_pTimeTimer->start(500);
        ZLOG(INF, "[ovb][CPreviewPlayWnd::UpdatePlayState]Start Remote Playback %d", int(uStreamLsh));
        m_iLastPlaybackState = state;
        break;
    case PlayState::StatePlayJump:
        SetPlayingLook();
        break;
    case PlayState::StatePlayStop:
        SetStopPlaybackState(camera);
        break;
    case PlayState::StatePlayEnd:
    case PlayState::StatePlayException:
        // Stops asked for are logged where they are asked; these are not.
        if (!camera.Empty())
            g_WriteUserLog(Zelvio::tagOperationLog::StopRemotePlayback, camera);
        SetStopPlaybackState(camera);
        // A normal end is only an information notice. An exception is reported as an event of the
        // camera, so it needs both a page and a camera that was found.
        if (state == PlayState::StatePlayEnd) {
            if (Presenter())
                Presenter()->ShowInformationAtScreenRightBottom(Shared("Playback finished."), this, false);
        } else if (Page() && !camera.Empty()) {
            g_EventInfoException(camera, UI_Exception_Playback, this);
        }
        break;
    case PlayState::StatePlayPause:
        SetPausedLook(false);
        m_iLastPlaybackState = state;
        break;
    case PlayState::StatePlayResume:
        SetResumedLook(false);
        m_iLastPlaybackState = state;
        break;
    // The play button keeps its pause look, as the picture is still running. Only the state is
    // recorded; the new speed is shown by GetPlaySpeed() after the switch.
    case PlayState::StatePlayFast:
    case PlayState::StatePlaySlow:
        m_iLastPlaybackState = state;
        break;
    case PlayState::StatePlayFrame:
        SetPausedLook(true);
        m_iLastPlaybackState = state;
        break;
    case PlayState::StatePlayNormal:
        SetResumedLook(true);
        m_iLastPlaybackState = state;
        break;
    // Clip, sound and download states do not touch m_iLastPlaybackState. They run alongside the
    // playback, and recording them would make the play button forget whether it should pause or
    // resume.
    case PlayState::StateClipStart:
        SetStripLook(&CPreviewPlayBottom::m_pBtnPlaybackRecord, qZelvio::CachedIcon(QString::fromLatin1(kRecordingIcon)),
                     tr("Stop Recording"));
        m_pActPlaybackRecord->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kRecordingIcon)));
        m_pActPlaybackRecord->setText(tr("Stop Recording"));
        break;
    case PlayState::StateClipStop:
        SetStripLook(&CPreviewPlayBottom::m_pBtnPlaybackRecord, qZelvio::CachedIcon(QString::fromLatin1(kRecordIcon)),
                     tr("Start Recording"));
        m_pActPlaybackRecord->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kRecordIcon)));
        m_pActPlaybackRecord->setText(tr("Start Recording"));
        // The space check matters only while a clip is being written; PlaybackRecord starts the
        // timer again with the next clip.
        m_pSpaceTimer->stop();
        break;
    case PlayState::StateClipFileDone:
        if (Page()) {
            ToastPath(struData.FilePath);
            // The result of the last space check, left behind by CheckPlaybackVedioSpace, is shown
            // after the path of the saved file. It is cleared once shown, otherwise the notice of
            // the next clip would repeat it.
            if (m_iPlaybackSpaceResult != 0 && Presenter()) {
                Presenter()->ShowInfoAtRightBottomANDAddEvent(
                    Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(uint32_t(m_iPlaybackSpaceResult)),
                    this, false);
                m_iPlaybackSpaceResult = 0;
            }
        }
        break;
    case PlayState::StateSoundOpen:
        SetStripLook(&CPreviewPlayBottom::m_pBtnPlaybackVoice, qZelvio::CachedIcon(QString::fromLatin1(kSoundOnIcon)),
                     tr("Close Voice"));
        m_pActPlaybackSound->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kSoundOnIcon)));
        m_pActPlaybackSound->setText(tr("Close Voice"));
        break;
    case PlayState::StateSoundClose:
        SetStripLook(&CPreviewPlayBottom::m_pBtnPlaybackVoice, qZelvio::CachedIcon(QString::fromLatin1(kSoundOffIcon)),
                     tr("Open Voice"));
        m_pActPlaybackSound->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kSoundOffIcon)));
        m_pActPlaybackSound->setText(tr("Open Sound"));
        break;
    case PlayState::StateDownloadStart:
    case PlayState::StateFileStart:
        if (list)
            list->SetState(statePlay, struData);
        break;
    // A stopped download and a finished file both report where the data went. The list gets the
    // state whether or not the window is on a page; only the notice needs the page.
    case PlayState::StateDownloadStop:
    case PlayState::StateFileDone:
        if (list)
            list->SetState(statePlay, struData);
        if (Page())
            ToastPath(struData.FilePath);
        break;
    case PlayState::StateDownloadEnd:
        if (list)
            list->SetState(statePlay, struData);
        if (Page() && Presenter())
            Presenter()->ShowInformationAtScreenRightBottom(Shared("Download complete!"), this, false);
        break;
    case PlayState::StateDownloadException:
        // The list leaves its downloading state on a page or not.
        if (list)
            list->SetState(statePlay, struData);
        if (Page() && !camera.Empty())
            g_EventInfoException(camera, UI_Exception_Download, this);
        break;
    default:
        break;
    }
    // Runs after every state, including those the switch ignores, so the speed text and the page's
    // bottom bar never depend on a single branch remembering to refresh them. The bar shows the
    // selected window, so other windows skip it.
    GetPlaySpeed();
    if (m_bSelected && Page())
        Page()->UpdateBottomState();
}

// ---- the controls

void CPreviewPlayWnd::PlaybackStartPlay()
{
    SingleClick();
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    if (!playback)
        return;
    // One button, three meanings, chosen by the last recorded state: a running picture, at
    // whatever speed, is paused; a finished one is started again; a paused or single-framed one
    // goes back to normal play. Other values do nothing.
    switch (m_iLastPlaybackState) {
    case PlayState::StatePlayStart:
    case PlayState::StatePlayResume:
    case PlayState::StatePlayFast:
    case PlayState::StatePlaySlow:
    case PlayState::StatePlayNormal:
        playback->Pause(true);
        break;
    case PlayState::StatePlayStop:
    case PlayState::StatePlayEnd:
    case PlayState::StatePlayException:
        // Again from the instant playback's start, not from where it ended.
        StartPlayBack(long(m_tPlaybackStart));
        break;
    case PlayState::StatePlayPause:
    case PlayState::StatePlayFrame:
        playback->Normal();
        break;
    default:
        break;
    }
}

// Requests the stop only. The buttons are reset when StatePlayStop reaches UpdatePlaybackState.
void CPreviewPlayWnd::PlaybackStopPlay()
{
    SingleClick();
    if (Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote())
        g_StopRemotePlayback(playback);
}

void CPreviewPlayWnd::PlaybackFast()
{
    SingleClick();
    if (Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote())
        playback->Fast();
}

void CPreviewPlayWnd::PlaybackSlow()
{
    SingleClick();
    if (Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote())
        playback->Slow();
}

void CPreviewPlayWnd::PlaybackFrame()
{
    SingleClick();
    if (Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote())
        playback->Frame();
}

void CPreviewPlayWnd::PlaybackSnapshot()
{
    SingleClick();
    QString path;
    // The snapshot window opens only if the picture was saved, since only then is there a file at
    // path to show.
    if (g_RemotePlayback_Snapshot(m_pPlayBackSearch->GetPlaybackRemote(), path, this) && Page())
        Page()->ShowSnapshotWnd(path);
}

// Toggles by the stream's actual sound state rather than by the icon, which changes later, with
// StateSoundOpen or StateSoundClose.
void CPreviewPlayWnd::PlaybackVoiceCtrl()
{
    if (Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote()) {
        if (playback->GetPlayer().GetPlayStream().IsSoundOpen())
            playback->GetPlayer().GetPlayStream().CloseSound();
        else
            playback->OpenSound();
    }
    SingleClick();
}

// ---- clips

void CPreviewPlayWnd::PlaybackRecord()
{
    const CHandle<CStream> camera = GetPreviewStream();
    // The right is checked on every press, before the method looks at whether a clip is already
    // running.
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::RemoteRecord, KeyOf(camera))) {
        if (Presenter())
            Presenter()->ShowInformationAtScreenRightBottom(
                CameraName(camera) + Shared(" No remote record privilege."), this, false);
        return;
    }
    SingleClick();
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    if (!playback)
        return;
    // The stop comes before the disk check on purpose of order: a full disk must not keep a
    // running clip from being ended.
    if (IsPlaybackRecord()) {
        playback->GetPlayer().StopClips();
        return;
    }
    const uint8_t space = CheckVedioSpace(QString());
    if (space != HDSpaceEnough) {
        if (Presenter())
            Presenter()->ShowInfoAtRightBottomANDAddEvent(
                Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(space), this, false);
        return;
    }
    // The disk can fill up while the clip grows, so the check just made is repeated every 3000 ms
    // by CheckPlaybackVedioSpace. The timer starts only if the clip did.
    if (playback->StartClips())
        m_pSpaceTimer->start(3000);
    else if (Presenter())
        Presenter()->ShowLastErrorInfo(playback, CameraName(camera), Shared("start recording failed."), this);
}

void CPreviewPlayWnd::CheckPlaybackVedioSpace()
{
    // A tick may still arrive after the clip has ended some other way, for instance before
    // StateClipStop was handled. The timer then ends itself.
    if (!IsPlaybackRecord()) {
        m_pSpaceTimer->stop();
        return;
    }
    // Stored in a member because the reason is needed later: StopClips() leads to
    // StateClipFileDone, and that branch shows the message. The stop below needs no null check, as
    // IsPlaybackRecord() was true.
    m_iPlaybackSpaceResult = CheckVedioSpace(QString());
    // The clip's file notice tells why it ended.
    if (m_iPlaybackSpaceResult != HDSpaceEnough)
        m_pPlayBackSearch->GetPlaybackRemote()->GetPlayer().StopClips();
}

void CPreviewPlayWnd::UpdatePlaybackTime()
{
    // The slider belongs to the page and is shared by its windows, so only the selected one in
    // playback mode may move it; otherwise several playbacks would pull it back and forth.
    if (!m_bPlaybackMode || !m_bSelected || !Page() || !IsPlaybacking())
        return;
    // The player gives unsigned(-1) when it has no picture time. Passing that on would throw the
    // slider to a meaningless position, so it stays where it is.
    const unsigned int shown = m_pPlayBackSearch->GetPlaybackRemote()->GetPlayer().GetOSDTime();
    if (shown != unsigned(-1))
        Page()->SetTimeSlider(long(shown));
}

// ---- tags

void CPreviewPlayWnd::OnSlotUpdateSwitchFile()
{
    // Tagging stays off unless a file is being played and its type allows it; with no playback or
    // no current file, the buttons are disabled. It runs at each file switch and from
    // SetPlayingLook, because neighbouring files can differ in type.
    bool allowed = false;
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    if (playback && playback->GetPlayer().IsPlayback()) {
        if (const Zelvio::CPlaybackFile* file = playback->GetPlayer().GetCurPlayFile()) {
            // A range test on the enum, both ends included. It depends on the order of the file
            // types in CPlaybackFile: a new type placed between these two becomes taggable without
            // any change here.
            const int type = int(file->GetFileType());
            // Network-storage recordings take tags too: the engine keeps no
            // flag that forbids them.
            allowed = type >= Zelvio::CPlaybackFile::DVRContinuous && type <= Zelvio::CPlaybackFile::NASContinuous;
        }
    }
    SetStripEnabled({&CPreviewPlayBottom::m_pBtnQuickAddTag, &CPreviewPlayBottom::m_pBtnCustomAddTag}, allowed);
    m_pActQuickTag->setEnabled(allowed);
    m_pActCustomTag->setEnabled(allowed);
}

// The gate for both ways of adding a tag. With nothing playing it refuses silently; during a
// download it tells the user what to stop first.
bool CPreviewPlayWnd::CanTag()
{
    if (!IsPlaybacking())
        return false;
    if (IsDownloadTag()) {
        if (Presenter())
            Presenter()->ShowInformationAtScreenRightBottom(tr("Please stop download first."), this, false);
        return false;
    }
    return true;
}

// Shared by the quick and the custom tag. Callers go through CanTag() first; this method itself
// checks only that a playback exists. Failure is shown to the user here, so the callers can ignore
// the result.
bool CPreviewPlayWnd::AddTag(const std::string& name)
{
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    if (!playback)
        return false;
    if (playback->InsertLabelFile(name)) {
        // The new tag is listed once the search comes back; the playback
        // goes on where it is.
        m_pPlayBackSearch->ReStartSearch();
        if (m_bSelected && Page())
            Page()->UpdateBottomState();
        return true;
    }
    if (Presenter())
        Presenter()->ShowLastErrorInfo(playback, QString(), Shared("Add tag failed!"), m_pMainView ? m_pMainView : this);
    return false;
}

void CPreviewPlayWnd::OnSlotQuickAddTag()
{
    if (CanTag())
        AddTag(std::string());
}

void CPreviewPlayWnd::OnSlotCustomAddTag()
{
    if (!CanTag())
        return;
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    // Held in a QPointer because its parent may be destroyed while exec() runs and would take the
    // dialog with it. The pointer is then null, and deleting null does nothing; a plain pointer
    // would be deleted twice.
    QPointer<CLineEditDialog> dialog = new CLineEditDialog(m_pMainView ? m_pMainView : this);
    dialog->SetTitle(tr("Add Custom Tag"));
    const unsigned int shown = playback->GetPlayer().GetOSDTime();
    if (shown != unsigned(-1))
        dialog->SetTagTime(qZelvio::LocalDateTimeText(qint64(shown)));
    // The dialog lives only for the exec() below, so a name is saved while the playback is held
    // and the tag lands at the moment the user chose.
    connect(dialog.data(), &CLineEditDialog::SignalSaveInput, this, &CPreviewPlayWnd::OnSlotSaveTag);
    // Must be read before pausing. The StatePlayPause notice is delivered inside the dialog's
    // event loop and changes m_iLastPlaybackState, so afterwards a playback that had been running
    // would look as if the user had paused it.
    const bool paused = m_iLastPlaybackState == PlayState::StatePlayPause
                        || m_iLastPlaybackState == PlayState::StatePlayFrame;
    playback->Pause(true);
    // Tested first once exec() returns: if the window is gone, neither IsPlaybacking() nor any
    // member may be touched.
    QPointer<CPreviewPlayWnd> self(this);
    dialog->exec();
    delete dialog.data();
    // The nested loop may have ended the playback or the window itself.
    if (!self || paused || !IsPlaybacking())
        return;
    // Reached only if this method caused the pause. A playback the user had paused or was stepping
    // through stays still.
    playback->Pause(false);
}

void CPreviewPlayWnd::OnSlotSaveTag(const QString& name)
{
    // The typed name is a QString, while the device takes a std::string in its own form, so it
    // must pass through this conversion.
    AddTag(qZelvio::TagNameToDevice(name));
}

// ---- the tag download list

void CPreviewPlayWnd::OnSlotDownLoadTag()
{
    SingleClick();
    Zelvio::CPlaybackRemote* playback = m_pPlayBackSearch->GetPlaybackRemote();
    Zelvio::CPlaybackFileList tags;
    m_pPlayBackSearch->GetTagFiles(tags);
    CRemoteSearchDownLoad* list = GetRemoteDownload();
    // Built on the first request and reused afterwards, so the tag ability passed to the
    // constructor is settled at that moment.
    if (!list) {
        const int type = GetPreviewStreamDeviceType();
        const bool tagDevice =
            type >= 0 && Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance()->IsSupportDownloadTag(
                             static_cast<unsigned short>(type));
        list = new CRemoteSearchDownLoad(m_pMainView ? m_pMainView : this, tagDevice);
        m_pRemoteDownload = list;
    }
    // While a download is running, its title and files are left untouched and the list is merely
    // brought to the front; new files would pull the rows from under the running download.
    if (!IsDownloadTag()) {
        // From now on OnUpdateDownLoadTag may refill the list. Before the first request there is
        // nothing to keep up to date.
        m_bDownloadShown = true;
        list->SetTitle(tr("Files download") + QLatin1Char('(') + GetGroupStreamName(GetHStream(), QStringLiteral(" "))
                       + QLatin1Char(')'));
        std::vector<Zelvio::CPlaybackFile*> files(tags.begin(), tags.end());
        list->SetDownloadFiles(files, playback, true);
    }
    list->show();
    list->raise();
}

// Refills the list with the search's current tags, without showing or raising it. It leaves a
// running download alone for the same reason as OnSlotDownLoadTag, so tags found meanwhile appear
// only at a later refill.
void CPreviewPlayWnd::OnUpdateDownLoadTag()
{
    if (!m_bDownloadShown)
        return;
    Zelvio::CPlaybackFileList tags;
    m_pPlayBackSearch->GetTagFiles(tags);
    CRemoteSearchDownLoad* list = GetRemoteDownload();
    if (!list || IsDownloadTag())
        return;
    std::vector<Zelvio::CPlaybackFile*> files(tags.begin(), tags.end());
    list->SetDownloadFiles(files, m_pPlayBackSearch->GetPlaybackRemote(), true);
}

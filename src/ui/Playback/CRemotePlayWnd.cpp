/*
 * Plays one recording from a device in a window and keeps the form's controls in step with the
 * player. SetParams() and SetPlaybackFile() come before OnStartPlay(), since they give the player
 * its login, channel, video window and file. The speed and pause slots just pass the request on;
 * looks, labels and log rows change when the player reports a state to OnEngineState(). While
 * playing, OnTimer() moves the slider and the time by the clock of the pictures, and
 * OnSliderChanged() turns a slider position back into a time in the file.
 */
#include "CRemotePlayWnd.h"

#include "CPlayWndDrawRegistry.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CPlaySlider.h"
#include "liveview/CPlayWndFrame.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <vector>

namespace {


// Reads the device's fields as local time of this computer. struct tm counts years from 1900 and
// months from 0, so year 2024 and month 3 become 124 and 2; tm_isdst -1 lets mktime() work out
// daylight saving. A time mktime() cannot represent comes back as -1, which SetPlaybackFile()
// refuses as a start.
time_t RemoteFileTime(const CORLINK_TIME& time)
{
    struct tm local = {};
    local.tm_year = int(time.year) - 1900;
    local.tm_mon = int(time.month) - 1;
    local.tm_mday = int(time.day);
    local.tm_hour = int(time.hour);
    local.tm_min = int(time.minute);
    local.tm_sec = int(time.second);
    local.tm_isdst = -1;
    return mktime(&local);
}

}  // namespace

CRemotePlayWnd::CRemotePlayWnd(QWidget* parent) : CFilePlayWnd(parent, Ui_CPlayWndForm::Remote)
{
    connect(this, &CRemotePlayWnd::SignalStateStopPlay, this, &CRemotePlayWnd::OnStateStopPlayEvent);
    connect(this, &CRemotePlayWnd::SignalFilePlayEnd, this, &CRemotePlayWnd::OnStopPlay);
    connect(this, &CRemotePlayWnd::SignalStateOpenSound, this, &CRemotePlayWnd::OnStateOpenSound);
    connect(this, &CRemotePlayWnd::SignalStateCloseSound, this, &CRemotePlayWnd::OnStateCloseSound);
    m_pUi->m_pBtnSnapshot->hide();
    FinishSetup(&m_player);
}

CRemotePlayWnd::~CRemotePlayWnd()
{
    // Unregistering comes before the stop, so that the stop is not reported to a window that is
    // already being destroyed.
    UnregisterAll();
    m_player.StopPlayback(false);
}

unsigned short CRemotePlayWnd::EngineVolume() const
{
    return const_cast<Zelvio::CStreamPlayer&>(m_player).GetPlayStream().GetVolume();
}

bool CRemotePlayWnd::SetParams(int loginId, const std::string& name, unsigned deviceId, unsigned channelId,
                               unsigned channelNo)
{
    if (m_player.IsPlayback())
        return false;
    m_strName = name;
    m_uDeviceId = deviceId;
    m_uChannelId = channelId;
    m_uChannelNo = channelNo;
    auto param = std::make_unique<Zelvio::CStreamPlayerParam>();
    param->WindowHandle = m_pUi->m_pVideoSurface->GetWindowId();
    param->DeviceUserID = loginId;
    param->ChannelNo = channelNo;
    param->StreamLSH = unsigned(-1);
    param->ChannelLSH = channelId;
    // The player owns the parameters once it has accepted them, hence the release() after success.
    // When it refuses, the unique_ptr still owns them and frees them on return.
    if (!m_player.SetParams(param.get()))
        return false;
    param.release();
    return true;
}

bool CRemotePlayWnd::SetPlaybackFile(const CORLINK_FINDDATA_V30& file)
{
    if (m_player.IsPlayback())
        return false;
    // One byte longer than the device's field and zeroed, so a name that fills the whole field
    // without a terminator still ends in one.
    char name[sizeof file.fileName + 1] = {0};
    std::memcpy(name, file.fileName, sizeof file.fileName);
    const time_t start = RemoteFileTime(file.startTime);
    const time_t stop = RemoteFileTime(file.stopTime);
    // Also keeps m_lDuration above zero, which the slider arithmetic divides by.
    if (start < 0 || start >= stop)
        return false;
    // The player is handed a plain pointer, so m_pFile has to keep the file alive for as long as
    // the player may use it. Replacing it drops the previous file, which is one reason a call
    // during playback is refused above.
    m_pFile = std::make_shared<Zelvio::CSimplePlaybackFile>(name, file.fileSize, long(start), long(stop));
    m_lDuration = long(stop - start);
    const std::vector<Zelvio::CPlaybackFile*> files{m_pFile.get()};
    return m_player.SetPlaybackFiles(files);
}

int CRemotePlayWnd::OnStartPlay()
{
    // The draw function is registered after a successful start. The slot returns 0 in both cases,
    // so a caller learns of a failure from the player's state and not from the result.
    if (m_player.StartPlayback(0))
        m_player.RegisterDrawFun(&CPlayWndDrawRegistry::DrawFun, DrawUser());
    else if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(&m_player, QString(), tr("Start remote playback failed!"), this);
    return 0;
}

int CRemotePlayWnd::OnStopPlay()
{
    m_player.StopPlayback(false);
    LeaveZoom();
    return 0;
}

void CRemotePlayWnd::OnEngineState(int code)
{
    using States = Zelvio::StreamPlayerStates;
    Ui_CPlayWndForm& ui = *m_pUi;
    switch (code) {
    case States::StatePlayStart:
        // Forgets the first picture of the previous run; SetWndPlayedTime() takes the next picture
        // time it sees as the new zero point.
        m_firstPictureTime = -1;
        ShowStartedLook(int(m_lDuration));
        WriteLog(Zelvio::tagOperationLog::StartRemotePlayback, tr("Start Remote Playback"));
        ui.m_pLabelSpeed->show();
        break;
    case States::StatePlayJump:
        ui.SetLook(Ui_CPlayWndForm::Playing);
        break;
    // A stop by the user, the end of the file and an error leave the window in the same stopped
    // look and write the same log row.
    case States::StatePlayStop:
    case States::StatePlayEnd:
    case States::StatePlayException:
        ui.m_pLabelState->setText(QStringLiteral("00:00:00/00:00:00"));
        emit SignalStateStopPlay();
        WriteLog(Zelvio::tagOperationLog::StopRemotePlayback, tr("Stop Remote Playback"));
        break;
    case States::StatePlayPause:
        ui.SetLook(Ui_CPlayWndForm::Paused);
        break;
    case States::StatePlayFast:
    case States::StatePlaySlow:
        FastSlowStateChanged();
        break;
    case States::StatePlayFrame:
        ui.SetLook(Ui_CPlayWndForm::FrameStep);
        // OnTimer() skips a stepping stream, so the time and the slider are brought up to date
        // here, once for each frame step.
        SetWndPlayedTime(true, true);
        break;
    case States::StatePlayNormal:
        ui.SetLook(Ui_CPlayWndForm::Playing);
        ui.m_pLabelSpeed->setText(QStringLiteral("X1"));
        break;
    case States::StateSoundOpen:
        emit SignalStateOpenSound();
        break;
    case States::StateSoundClose:
        emit SignalStateCloseSound();
        break;
    default:
        break;
    }
}

void CRemotePlayWnd::WriteLog(int type, const QString& text)
{
    // An NVR's Files page has no device key to give: its rows name none.
    Zelvio::tagUserData user;
    // Without a logged-in user no row is written.
    if (!Zelvio::CUserMgr::Instance()->GetCurrentUserData(user))
        return;
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text);
    row.DeviceLSH = m_uDeviceId;
    qZelvio::AddOperationLog(row);
}

void CRemotePlayWnd::OnStateStopPlayEvent()
{
    ShowStoppedLook(-1);
}

void CRemotePlayWnd::OnStateOpenSound()
{
    m_pUi->ShowSoundOpen(true, m_player.GetPlayStream().GetVolume());
}

void CRemotePlayWnd::OnStateCloseSound()
{
    m_pUi->ShowSoundOpen(false, m_player.GetPlayStream().GetVolume());
}

void CRemotePlayWnd::FastSlowStateChanged()
{
    m_pUi->SetLook(Ui_CPlayWndForm::Playing);
    m_pUi->m_pLabelSpeed->setText(Ui_CPlayWndForm::SpeedText(m_player.GetSpeed()));
}

void CRemotePlayWnd::SetWndPlayedTime(bool moveSlider, bool setText)
{
    if (!m_player.IsPlayback())
        return;
    const unsigned shown = m_player.GetOSDTime();
    // The player answers unsigned(-1) while it has no picture time; taking that as a time would
    // spoil the zero point set below.
    if (shown == unsigned(-1))
        return;
    const time_t current = time_t(shown);
    if (m_firstPictureTime == -1)
        m_firstPictureTime = current;
    const long elapsed = long(current - m_firstPictureTime);
    // The first picture gives 0 elapsed seconds and so changes nothing; the display starts to move
    // with the first later second.
    if (elapsed <= 0 || m_lDuration <= 0)
        return;
    if (setText)
        m_pUi->m_pLabelState->setText(Ui_CPlayWndForm::TimeText(int(elapsed), TotalText()));
    // The slider runs in percent, rounded to the nearest step: 31 seconds into a file of 120 give
    // 25.83, and adding 0.5 before the cut sets 26.
    if (moveSlider)
        m_pUi->m_pSlider->setValue(int(double(elapsed) * 100.0 / double(m_lDuration) + 0.5));
}

int CRemotePlayWnd::OnTimer()
{
    Zelvio::CPlayStream& stream = m_player.GetPlayStream();
    // During a drag the time text goes on, but the slider is left to the user's hand until
    // OnSliderChanged() clears the flag.
    if (!stream.m_bPaused && !stream.m_bStepping)
        SetWndPlayedTime(!m_bSliderDragging, true);
    return 0;
}

int CRemotePlayWnd::OnSliderChanged(int iPos)
{
    m_bSliderDragging = false;
    if (m_player.IsPlayback() && m_pFile) {
        // Undoes the percent scale: position 50 in a file of 120 seconds gives 50 * 120 = 6000,
        // times 0.01 is 60, so playback jumps to 60 seconds after the file's start time.
        const uint32_t share = uint32_t(iPos) * uint32_t(m_lDuration);
        m_player.SetPlaybackTime(long(double(m_pFile->GetStreamBegTime()) + double(share) * 0.01 + 0.5));
    }
    return 0;
}

int CRemotePlayWnd::OnSlow()
{
    m_player.Slow();
    return 0;
}

int CRemotePlayWnd::OnFast()
{
    m_player.Fast();
    return 0;
}

int CRemotePlayWnd::OnFrame()
{
    m_player.Frame();
    return 0;
}

int CRemotePlayWnd::OnNormal()
{
    m_player.Normal();
    return 0;
}

int CRemotePlayWnd::OnPause()
{
    m_player.Pause(true);
    return 0;
}

int CRemotePlayWnd::OnSnapshot()
{
    Zelvio::CPlayStream& stream = m_player.GetPlayStream();
    if (!m_player.IsPlayback() || stream.m_bPaused || stream.m_bStepping || !m_player.Snapshot())
        return 0;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowSnapshotAtScreenRightBottom(
            qZelvio::ConvertToUnicode(m_player.GetLastSnapshotFile().FilePath, false), this);
    return 0;
}

void CRemotePlayWnd::ReportSoundFailure()
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(tr("The video file does not support voice."), this, false);
}

void CRemotePlayWnd::paintEvent(QPaintEvent* event)
{
    if (m_player.IsPlayback())
        m_player.RefreshPlay();
    QWidget::paintEvent(event);
}

void CRemotePlayWnd::closeEvent(QCloseEvent* event)
{
    // The player stops before the zoom and the window size are put back, and the event goes
    // straight to CBaseDialog at the end.
    m_player.StopPlayback(false);
    LeaveZoom();
    OnCifBtnClicked();
    CBaseDialog::closeEvent(event);
}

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

constexpr int kRemoteWindowHeightCif = 408;
constexpr int kRemoteWindowHeight4Cif = 696;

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

CRemotePlayWnd::CRemotePlayWnd(QWidget* parent)
    : CBaseDialog(parent, false, true, true, false, true), m_pUi(std::make_unique<Ui_CPlayWndForm>())
{
    m_pUi->setupUi(GetSetUpUiWidget(), Ui_CPlayWndForm::Remote);
    SetTitle(tr("Player"));
    SetShowCloseBtn(true);

    CifButton()->show();
    Cif4Button()->show();
    connect(CifButton(), &QAbstractButton::clicked, this, &CRemotePlayWnd::OnCifBtnClicked);
    connect(Cif4Button(), &QAbstractButton::clicked, this, &CRemotePlayWnd::On4CifBtnClicked);
    OnCifBtnClicked();

    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CRemotePlayWnd::OnTimer);

    Ui_CPlayWndForm& ui = *m_pUi;
    connect(ui.m_pBtnPlay, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnStartPlay);
    connect(ui.m_pBtnNormal, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnNormal);
    connect(ui.m_pBtnPause, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnPause);
    connect(ui.m_pBtnStop, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnStopPlay);
    connect(ui.m_pBtnSlow, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnSlow);
    connect(ui.m_pBtnFast, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnFast);
    connect(ui.m_pBtnFrame, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnFrame);
    connect(ui.m_pBtnZoom, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnEnableZoom);
    connect(ui.m_pBtnSnapshot, &QAbstractButton::clicked, this, &CRemotePlayWnd::OnSnapshot);
    connect(ui.m_pBtnToOpenSound, &CVolumeButton::SignalVoiceOpened, this, &CRemotePlayWnd::OnOpenVoiceClicked);
    connect(ui.m_pBtnToCloseSound, &CVolumeButton::SignalVoiceOpened, this, &CRemotePlayWnd::OnCloseVoiceClicked);
    connect(ui.m_pBtnToCloseSound, &CVolumeButton::SignalVolumeValueChanged, this,
            &CRemotePlayWnd::OnVolumeChanged);
    connect(ui.m_pSlider, &CPlaySlider::SliderMousePress, this, &CRemotePlayWnd::OnMousePressSlider);
    connect(ui.m_pSlider, &CPlaySlider::SliderMouseRelease, this, &CRemotePlayWnd::OnSliderChanged);
    connect(this, &CRemotePlayWnd::SignalStateStopPlay, this, &CRemotePlayWnd::OnStateStopPlayEvent);
    connect(this, &CRemotePlayWnd::SignalFilePlayEnd, this, &CRemotePlayWnd::OnStopPlay);
    connect(this, &CRemotePlayWnd::SignalStateOpenSound, this, &CRemotePlayWnd::OnStateOpenSound);
    connect(this, &CRemotePlayWnd::SignalStateCloseSound, this, &CRemotePlayWnd::OnStateCloseSound);

    ui.m_pBtnToOpenSound->SetPopupIcon(QIcon(QStringLiteral(":/images/public/Volume/CloseSound.png")));
    ui.m_pBtnToCloseSound->SetPopupIcon(QIcon(QStringLiteral(":/images/public/Volume/OpenSound.png")));
    ui.m_pBtnToOpenSound->SetVoiceOpened(false);
    ui.m_pBtnToCloseSound->SetVoiceOpened(true);
    ui.ShowStopped(m_player.GetPlayStream().GetVolume());
    ui.m_pSlider->setEnabled(true);
    ui.m_pBtnSnapshot->hide();

    ui.m_pFramePlayWnd->installEventFilter(this);
    installEventFilter(this);

    const QPoint speedPos = ui.m_pLabelSpeed->pos();
    ui.m_pLabelSpeed->setParent(ui.frameContent);
    ui.m_pLabelSpeed->move(speedPos);
    ui.m_pLabelSpeed->raise();
    ui.m_pLabelSpeed->hide();
    ui.m_pLabelState->setText(QStringLiteral("00:00:00/00:00:00"));
    m_iDrawUser = CPlayWndDrawRegistry::Add(ui.m_pFramePlayWnd, &m_bZoom);
    m_player.RegisterObserver(this);
}

CRemotePlayWnd::~CRemotePlayWnd()
{
    UnregisterAll();
    CPlayWndDrawRegistry::Remove(m_iDrawUser);
    m_player.StopPlayback(false);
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
    if (!m_player.SetParams(param.get()))
        return false;
    param.release();
    return true;
}

bool CRemotePlayWnd::SetPlaybackFile(const CORLINK_FINDDATA_V30& file)
{
    if (m_player.IsPlayback())
        return false;
    char name[sizeof file.fileName + 1] = {0};
    std::memcpy(name, file.fileName, sizeof file.fileName);
    const time_t start = RemoteFileTime(file.startTime);
    const time_t stop = RemoteFileTime(file.stopTime);
    if (start < 0 || start >= stop)
        return false;
    m_pFile = std::make_shared<Zelvio::CSimplePlaybackFile>(name, file.fileSize, long(start), long(stop));
    m_lDuration = long(stop - start);
    const std::vector<Zelvio::CPlaybackFile*> files{m_pFile.get()};
    return m_player.SetPlaybackFiles(files);
}

void CRemotePlayWnd::AdjustPlayWndSize(PlayWndSizeLevel level)
{
    Ui_CPlayWndForm::ApplySize(this, m_pUi->m_pFramePlayWnd, kRemoteWindowHeightCif, kRemoteWindowHeight4Cif,
                               level);
}

void CRemotePlayWnd::OnCifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSizeCif);
    AdjustPlayWndSize(PlayWndSizeCif);
}

void CRemotePlayWnd::On4CifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSize4Cif);
    AdjustPlayWndSize(PlayWndSize4Cif);
}

int CRemotePlayWnd::OnStartPlay()
{
    if (m_player.StartPlayback(0))
        m_player.RegisterDrawFun(&CPlayWndDrawRegistry::DrawFun, m_iDrawUser);
    else if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(&m_player, QString(), tr("Start remote playback failed!"), this);
    return 0;
}

int CRemotePlayWnd::OnStopPlay()
{
    m_player.StopPlayback(false);
    if (m_bZoom)
        OnEnableZoom();
    return 0;
}

void CRemotePlayWnd::Update()
{
    // The worker thread's codes (next file, end, failure) are only copied
    // here; the widgets follow on the GUI thread.
    const int code = int(m_player.GetState());
    if (QThread::currentThread() == thread())
        OnPlayerState(code);
    else
        QMetaObject::invokeMethod(this, [this, code]() { OnPlayerState(code); }, Qt::QueuedConnection);
}

void CRemotePlayWnd::OnPlayerState(int code)
{
    using States = Zelvio::StreamPlayerStates;
    Ui_CPlayWndForm& ui = *m_pUi;
    switch (code) {
    case States::StatePlayStart:
        OnStarted();
        break;
    case States::StatePlayJump:
        ui.SetLook(Ui_CPlayWndForm::Playing);
        break;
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

void CRemotePlayWnd::OnStarted()
{
    m_firstPictureTime = -1;
    m_totalTime = QTime(0, 0, 0).addSecs(int(m_lDuration));
    m_pUi->ShowStarted(m_player.GetPlayStream().GetVolume(), m_totalTime.toString(Qt::TextDate));
    m_pTimer->start(1000);
    WriteLog(Zelvio::tagOperationLog::StartRemotePlayback, tr("Start Remote Playback"));
    m_pUi->m_pLabelSpeed->show();
}

void CRemotePlayWnd::WriteLog(int type, const QString& text)
{
    // The openers give no device key yet; without one there is no log.
    Zelvio::tagUserData user;
    if (m_uDeviceId == unsigned(-1) || !Zelvio::CUserMgr::Instance()->GetCurrentUserData(user))
        return;
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text);
    row.DeviceLSH = m_uDeviceId;
    qZelvio::AddOperationLog(row);
}

void CRemotePlayWnd::OnStateStopPlayEvent()
{
    m_pUi->ShowStopped(-1);
    m_pTimer->stop();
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
    if (shown == unsigned(-1))
        return;
    const time_t current = time_t(shown);
    if (m_firstPictureTime == -1)
        m_firstPictureTime = current;
    const long elapsed = long(current - m_firstPictureTime);
    if (elapsed <= 0 || m_lDuration <= 0)
        return;
    if (setText)
        m_pUi->m_pLabelState->setText(Ui_CPlayWndForm::TimeText(int(elapsed), m_totalTime.toString(Qt::TextDate)));
    if (moveSlider)
        m_pUi->m_pSlider->setValue(int(double(elapsed) * 100.0 / double(m_lDuration) + 0.5));
}

int CRemotePlayWnd::OnTimer()
{
    Zelvio::CPlayStream& stream = m_player.GetPlayStream();
    if (!stream.m_bPaused && !stream.m_bStepping)
        SetWndPlayedTime(!m_bSliderDragging, true);
    return 0;
}

int CRemotePlayWnd::OnMousePressSlider(int)
{
    m_bSliderDragging = true;
    return 0;
}

int CRemotePlayWnd::OnSliderChanged(int iPos)
{
    m_bSliderDragging = false;
    if (m_player.IsPlayback() && m_pFile) {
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

void CRemotePlayWnd::OnOpenVoiceClicked(bool bOpen)
{
    if (!bOpen)
        return;
    if (m_player.GetPlayStream().OpenSound())
        m_pUi->m_pBtnToCloseSound->ShowVolumeWidget();
    else if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(tr("The video file does not support voice."), this, false);
}

void CRemotePlayWnd::OnCloseVoiceClicked(bool bClose)
{
    if (!bClose)
        m_player.GetPlayStream().CloseSound();
    m_pUi->m_pBtnToOpenSound->ShowVolumeWidget();
}

void CRemotePlayWnd::OnVolumeChanged(int iValue)
{
    m_player.GetPlayStream().SetVolume((unsigned short)iValue);
    m_pUi->m_pBtnToCloseSound->SetVolumeValue(iValue);
}

int CRemotePlayWnd::OnEnableZoom()
{
    m_bZoom = !m_bZoom;
    m_pUi->ShowZoom(m_bZoom);
    if (!m_bZoom)
        m_player.SetDisplayRegion(0, 0, 0, 0);
    m_pUi->m_pFramePlayWnd->SetZoomCursor(m_bZoom);
    return 0;
}

bool CRemotePlayWnd::eventFilter(QObject* watched, QEvent* event)
{
    Ui_CPlayWndForm& ui = *m_pUi;
    if (watched == ui.m_pFramePlayWnd) {
        if (event->type() == QEvent::MouseButtonRelease && m_bZoom) {
            CPlayWndFrame* frame = ui.m_pFramePlayWnd;
            m_player.SetDisplayRegion(float(frame->StartX()), float(frame->StartY()), float(frame->EndX()),
                                      float(frame->EndY()));
        } else if (event->type() == QEvent::Resize) {
            ui.m_pLabelSpeed->move(ui.m_pFramePlayWnd->width() - ui.m_pLabelSpeed->width(), 0);
        }
    } else if (watched == this) {
        if (event->type() == QEvent::Leave)
            ui.m_pLabelSpeed->hide();
        else if (event->type() == QEvent::Enter && m_player.IsPlayback())
            ui.m_pLabelSpeed->show();
    }
    return CBaseDialog::eventFilter(watched, event);
}

void CRemotePlayWnd::paintEvent(QPaintEvent* event)
{
    if (m_player.IsPlayback())
        m_player.RefreshPlay();
    QWidget::paintEvent(event);
}

void CRemotePlayWnd::closeEvent(QCloseEvent* event)
{
    m_player.StopPlayback(false);
    if (m_bZoom)
        OnEnableZoom();
    OnCifBtnClicked();
    CBaseDialog::closeEvent(event);
}

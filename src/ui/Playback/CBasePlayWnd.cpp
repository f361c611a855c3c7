#include "CBasePlayWnd.h"

#include "CPlayWndDrawRegistry.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Frame/CViewStoregeManager.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CPlaySlider.h"
#include "liveview/CPlayWndFrame.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <zorp/Zorp.h>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <ctime>

namespace {

constexpr int kLocalWindowHeightCif = 408;
constexpr int kLocalWindowHeight4Cif = 696;
constexpr size_t kMaxFileNameBytes = 255;

CBusinessInterfaceMgr* LocalPlayerPresenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

// The B frames the play-performance setting drops: 1 or 2, else none.
unsigned LocalPlayerBFrames()
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (!settings)
        return 0;
    const int performance = int(settings->GetSystemParamData().PlayPerformance);
    return performance == 1 || performance == 2 ? unsigned(performance) : 0;
}

// The one file of a drag or a drop, empty unless there is exactly one URL.
QString LocalPlayerDroppedFile(const QMimeData* data)
{
    if (!data || data->urls().size() != 1)
        return QString();
    return data->urls().first().toLocalFile();
}

// The rule a chosen and a dropped file share: a name ending in ".mp4" (in
// this case) of at most 255 bytes in the local encoding.
bool LocalPlayerFileFits(const QString& file, std::string& name)
{
    name = qZelvio::ConvertFromUnicodeQString(file, false);
    return file.endsWith(QLatin1String(".mp4")) && name.size() <= kMaxFileNameBytes;
}

}  // namespace

CBasePlayWnd::CBasePlayWnd(QWidget* parent, bool showOpenFile)
    : CBaseDialog(parent, false, true, true, false, true), m_pUi(std::make_unique<Ui_CPlayWndForm>())
{
    setWindowFlags(windowFlags() | Qt::Tool);
    m_pUi->setupUi(GetSetUpUiWidget(), Ui_CPlayWndForm::Local);
    SetTitle(tr("Player"));
    SetShowCloseBtn(true);
    setAcceptDrops(true);

    CifButton()->show();
    Cif4Button()->show();
    connect(CifButton(), &QAbstractButton::clicked, this, &CBasePlayWnd::OnCifBtnClicked);
    connect(Cif4Button(), &QAbstractButton::clicked, this, &CBasePlayWnd::On4CifBtnClicked);
    OnCifBtnClicked();

    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CBasePlayWnd::OnTimer);

    Ui_CPlayWndForm& ui = *m_pUi;
    connect(ui.m_pBtnPlay, &QAbstractButton::clicked, this, &CBasePlayWnd::OnStartPlay);
    connect(ui.m_pBtnNormal, &QAbstractButton::clicked, this, &CBasePlayWnd::OnNormal);
    connect(ui.m_pBtnPause, &QAbstractButton::clicked, this, &CBasePlayWnd::OnPause);
    connect(ui.m_pBtnStop, &QAbstractButton::clicked, this, &CBasePlayWnd::OnStopPlay);
    connect(ui.m_pBtnSlow, &QAbstractButton::clicked, this, &CBasePlayWnd::OnSlow);
    connect(ui.m_pBtnFast, &QAbstractButton::clicked, this, &CBasePlayWnd::OnFast);
    connect(ui.m_pBtnFrame, &QAbstractButton::clicked, this, &CBasePlayWnd::OnFrame);
    connect(ui.m_pBtnZoom, &QAbstractButton::clicked, this, &CBasePlayWnd::OnEnableZoom);
    connect(ui.m_pBtnSnapshot, &QAbstractButton::clicked, this, &CBasePlayWnd::OnSnapshot);
    connect(ui.m_pBtnToOpenSound, &CVolumeButton::SignalVoiceOpened, this, &CBasePlayWnd::OnOpenVoiceClicked);
    connect(ui.m_pBtnToCloseSound, &CVolumeButton::SignalVoiceOpened, this, &CBasePlayWnd::OnCloseVoiceClicked);
    connect(ui.m_pBtnToCloseSound, &CVolumeButton::SignalVolumeValueChanged, this, &CBasePlayWnd::OnVolumeChanged);
    connect(ui.m_pSlider, &CPlaySlider::SliderMousePress, this, &CBasePlayWnd::OnMousePressSlider);
    connect(ui.m_pSlider, &CPlaySlider::SliderMouseRelease, this, &CBasePlayWnd::SliderChanged);
    connect(this, &CBasePlayWnd::StateStopPlaySignal, this, &CBasePlayWnd::OnStateStopPlayEvent);
    connect(this, &CBasePlayWnd::SignalFilePlayEnd, this, &CBasePlayWnd::OnStopPlay);

    ui.m_pBtnToOpenSound->SetPopupIcon(QIcon(QStringLiteral(":/images/public/Volume/CloseSound.png")));
    ui.m_pBtnToCloseSound->SetPopupIcon(QIcon(QStringLiteral(":/images/public/Volume/OpenSound.png")));
    ui.m_pBtnToOpenSound->SetVoiceOpened(false);
    ui.m_pBtnToCloseSound->SetVoiceOpened(true);

    ui.ShowStopped(m_player.GetVolume());
    // A new window's slider stays enabled at 0.
    ui.m_pSlider->setEnabled(true);

    ui.m_pFramePlayWnd->installEventFilter(this);
    installEventFilter(this);

    if (showOpenFile)
        connect(ui.m_pBtnPath, &QAbstractButton::clicked, this, &CBasePlayWnd::OpenFile);
    else
        ui.m_pBtnPath->hide();

    const QPoint speedPos = ui.m_pLabelSpeed->pos();
    ui.m_pLabelSpeed->setParent(ui.frameContent);
    ui.m_pLabelSpeed->move(speedPos);
    ui.m_pLabelSpeed->raise();
    ui.m_pLabelSpeed->hide();

    ui.m_pLabelState->setText(QStringLiteral("00:00:00/00:00:00"));
    m_iDrawUser = CPlayWndDrawRegistry::Add(ui.m_pFramePlayWnd, &m_bZoom);
    m_player.RegisterObserver(this);
}

CBasePlayWnd::~CBasePlayWnd()
{
    UnregisterAll();
    CPlayWndDrawRegistry::Remove(m_iDrawUser);
    m_player.StopPlay();
}

void CBasePlayWnd::SetPlayFileName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxFileNameBytes)
        return;
    m_strFileName = name;
}

void CBasePlayWnd::SetPlayFileNameQStr(const QString& name)
{
    SetPlayFileName(qZelvio::ConvertFromUnicodeQString(name, false));
}

void CBasePlayWnd::AdjustPlayWndSize(PlayWndSizeLevel level)
{
    Ui_CPlayWndForm::ApplySize(this, m_pUi->m_pFramePlayWnd, kLocalWindowHeightCif, kLocalWindowHeight4Cif, level);
}

void CBasePlayWnd::OnCifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSizeCif);
    AdjustPlayWndSize(PlayWndSizeCif);
}

void CBasePlayWnd::On4CifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSize4Cif);
    AdjustPlayWndSize(PlayWndSize4Cif);
}

int CBasePlayWnd::OnStartPlay()
{
    if (m_strFileName.empty())
        return -1;
    const unsigned bFrames = LocalPlayerBFrames();
    if (m_player.StartPlay(m_strFileName, m_pUi->m_pVideoSurface->GetWindowId())) {
        m_player.ThrowBFrame(bFrames);
        m_player.RegisterDrawFun(&CPlayWndDrawRegistry::DrawFun, m_iDrawUser);
    } else if (CBusinessInterfaceMgr* presenter = LocalPlayerPresenter()) {
        presenter->ShowLastErrorInfo(&m_player, QString(), tr("Start playback failed!"), this);
    }
    return 0;
}

void CBasePlayWnd::Update()
{
    // Only the code is read on the engine's thread; the widgets follow on
    // the GUI thread.
    const int code = int(m_player.GetState());
    if (QThread::currentThread() == thread())
        OnEngineState(code);
    else
        QMetaObject::invokeMethod(this, [this, code]() { OnEngineState(code); }, Qt::QueuedConnection);
}

void CBasePlayWnd::OnEngineState(int code)
{
    using States = Zelvio::PlaybackLocalStates;
    Ui_CPlayWndForm& ui = *m_pUi;
    switch (code) {
    case States::STATE_PLAY_START:
        OnStarted();
        break;
    case States::STATE_PLAY_STOP:
        ui.m_pLabelState->setText(QStringLiteral("00:00:00/00:00:00"));
        emit StateStopPlaySignal();
        WriteLog(Zelvio::tagOperationLog::StopLocalPlayback, tr("Stop Local Playback"));
        break;
    case States::STATE_PAUSE:
        ui.SetLook(Ui_CPlayWndForm::Paused);
        break;
    case States::STATE_FRAME:
        ui.SetLook(Ui_CPlayWndForm::FrameStep);
        ui.m_pSlider->setValue(m_player.GetPlayPos());
        break;
    case States::STATE_FAST:
    case States::STATE_SLOW:
        ui.SetLook(Ui_CPlayWndForm::Playing);
        ui.m_pLabelSpeed->setText(Ui_CPlayWndForm::SpeedText(m_player.SpeedStep));
        break;
    case States::STATE_NORMAL:
        ui.SetLook(Ui_CPlayWndForm::Playing);
        ui.m_pLabelSpeed->setText(QStringLiteral("X1"));
        break;
    case States::STATE_SOUND_OPEN:
    case States::STATE_SOUND_LOST:
        ui.ShowSoundOpen(code == States::STATE_SOUND_OPEN, m_player.GetVolume());
        break;
    case States::STATE_FILE_END:
        emit SignalFilePlayEnd();
        break;
    default:
        break;
    }
}

void CBasePlayWnd::OnStarted()
{
    m_totalTime = QTime(0, 0, 0).addSecs(int(m_player.FileTotalTime));
    m_pUi->ShowStarted(m_player.GetVolume(), m_totalTime.toString(Qt::TextDate));
    m_pTimer->start(1000);
    WriteLog(Zelvio::tagOperationLog::StartLocalPlayback, tr("Start Local Playback"));
    m_pUi->m_pLabelSpeed->show();
}

void CBasePlayWnd::WriteLog(int type, const QString& text)
{
    Zelvio::tagOperationLog row =
        qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text, GroupLSH, StreamLSH);
    row.DeviceLSH = DeviceLSH;
    qZelvio::AddOperationLog(row);
}

void CBasePlayWnd::OnStateStopPlayEvent()
{
    m_pUi->ShowStopped(m_player.GetVolume());
    m_pTimer->stop();
}

int CBasePlayWnd::OnStopPlay()
{
    m_player.StopPlay();
    if (m_bZoom)
        OnEnableZoom();
    return 0;
}

int CBasePlayWnd::OnSlow()
{
    m_player.Slow();
    return 0;
}

int CBasePlayWnd::OnFast()
{
    m_player.Fast();
    return 0;
}

int CBasePlayWnd::OnFrame()
{
    m_player.Frame();
    return 0;
}

int CBasePlayWnd::OnNormal()
{
    m_player.Normal();
    return 0;
}

int CBasePlayWnd::OnPause()
{
    m_player.Pause(true);
    return 0;
}

void CBasePlayWnd::ShowPlayedTime()
{
    m_pUi->m_pLabelState->setText(
        Ui_CPlayWndForm::TimeText(int(m_player.GetPlayedTime()), m_totalTime.toString(Qt::TextDate)));
}

int CBasePlayWnd::OnTimer()
{
    if (m_bSliderDragging)
        return -1;
    if (!m_player.m_bPaused && !m_player.m_bStepping)
        m_pUi->m_pSlider->setValue(m_player.GetPlayPos());
    if (m_player.m_bOpen)
        ShowPlayedTime();
    return 0;
}

int CBasePlayWnd::OnMousePressSlider(int)
{
    m_bSliderDragging = true;
    return 0;
}

int CBasePlayWnd::SliderChanged(int iPos)
{
    m_bSliderDragging = false;
    if (m_player.m_bOpen && m_player.SetPlayPos(iPos))
        ShowPlayedTime();
    return 0;
}

int CBasePlayWnd::OnSnapshot()
{
    if (!m_player.m_bOpen || m_player.m_bPaused || m_player.m_bStepping)
        return 0;
    CBusinessInterfaceMgr* presenter = LocalPlayerPresenter();
    if (!m_player.Snapshot(std::string())) {
        if (presenter)
            presenter->ShowLastErrorInfo(&m_player, QString(), tr("Snapshot failed!"), this);
        return 0;
    }
    QWidget* mainWindow = Zelvio::CSingleton<CViewStoregeManager>::Instance()->GetMainWindow();
    if (!qobject_cast<CMainWindow*>(mainWindow))
        return 0;
    const std::string path = m_player.GetSnapshotPath();
    if (presenter)
        presenter->ShowSnapshotAtScreenRightBottom(qZelvio::ConvertToUnicode(path.c_str(), false), this);
    if (StreamLSH == unsigned(-1))
        return 0;
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    unsigned int size = 0;
    ZORP_FILE file = ZORP_OpenFile(path.c_str(), ZORP_FILE_READ, ZORP_FILE_ATTR_NORMAL);
    if (file != ZORP_INVALID_FILE) {
        ZORP_FILE_STAT info;
        if (ZORP_FileStat(file, &info) == 0)
            size = unsigned(info.size);
        ZORP_CloseFile(file);
    }
    Zelvio::CSingleton<Zelvio::CFileMgr>::Instance()->AddSnapshotFile(ChannelLSH, StreamLSH, long(time(nullptr)),
                                                                      name, path, size);
    return 0;
}

void CBasePlayWnd::OnOpenVoiceClicked(bool bOpen)
{
    if (!bOpen)
        return;
    if (m_player.OpenSound()) {
        m_pUi->m_pBtnToCloseSound->ShowVolumeWidget();
    } else if (CBusinessInterfaceMgr* presenter = LocalPlayerPresenter()) {
        // The engine's reason follows the text, so a refused output is told
        // apart from a file without sound.
        presenter->ShowLastErrorInfo(&m_player, QString(), tr("The video file does not support voice."), this);
    }
}

void CBasePlayWnd::OnCloseVoiceClicked(bool bClose)
{
    if (!bClose)
        m_player.CloseSound();
    m_pUi->m_pBtnToOpenSound->ShowVolumeWidget();
}

void CBasePlayWnd::OnVolumeChanged(int iValue)
{
    m_player.SetVolume((unsigned short)iValue);
    m_pUi->m_pBtnToCloseSound->SetVolumeValue(iValue);
}

int CBasePlayWnd::OnEnableZoom()
{
    m_bZoom = !m_bZoom;
    m_pUi->ShowZoom(m_bZoom);
    if (!m_bZoom)
        m_player.SetDisplayRegion(0, 0, 0, 0);
    m_pUi->m_pFramePlayWnd->SetZoomCursor(m_bZoom);
    return 0;
}

void CBasePlayWnd::OpenFile()
{
    const QString start =
        m_strFileName.empty() ? GetRecordPath() : qZelvio::ConvertToUnicode(m_strFileName.c_str(), false);
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Select Video File"), start,
                                                        tr("Video Files") + QStringLiteral(" (*.mp4)"));
    if (chosen.isEmpty())
        return;
    std::string name;
    if (!LocalPlayerFileFits(chosen, name))
        return;
    m_strFileName = name;
    OnStartPlay();
}

bool CBasePlayWnd::DropEvent(QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        std::string name;
        if (LocalPlayerFileFits(LocalPlayerDroppedFile(drag->mimeData()), name))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = LocalPlayerDroppedFile(drop->mimeData());
    drop->acceptProposedAction();
    if (drop->mimeData() && drop->mimeData()->urls().size() == 1) {
        std::string name;
        if (!LocalPlayerFileFits(file, name))
            return true;
        m_player.StopPlay();
        if (m_bZoom)
            OnEnableZoom();
        m_strFileName = name;
        OnStartPlay();
    }
    return true;
}

bool CBasePlayWnd::eventFilter(QObject* watched, QEvent* event)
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
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::Drop:
            return DropEvent(event);
        case QEvent::Enter:
            if (m_player.m_bOpen)
                ui.m_pLabelSpeed->show();
            break;
        case QEvent::Leave:
            ui.m_pLabelSpeed->hide();
            break;
        default:
            break;
        }
    }
    return CBaseDialog::eventFilter(watched, event);
}

void CBasePlayWnd::paintEvent(QPaintEvent* event)
{
    m_player.RefreshPlay();
    QWidget::paintEvent(event);
}

void CBasePlayWnd::closeEvent(QCloseEvent* event)
{
    m_player.StopPlay();
    if (m_bZoom)
        OnEnableZoom();
    m_strFileName.clear();
    OnCifBtnClicked();
    CBaseDialog::closeEvent(event);
}

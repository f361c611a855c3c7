#include "CBasePlayWnd.h"

#include "CPlayWndDrawRegistry.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Frame/CViewStoregeManager.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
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

CBasePlayWnd::CBasePlayWnd(QWidget* parent, bool showOpenFile) : CFilePlayWnd(parent, Ui_CPlayWndForm::Local)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    setAcceptDrops(true);
    connect(this, &CBasePlayWnd::StateStopPlaySignal, this, &CBasePlayWnd::OnStateStopPlayEvent);
    connect(this, &CBasePlayWnd::SignalFilePlayEnd, this, &CBasePlayWnd::OnStopPlay);
    if (showOpenFile)
        connect(m_pUi->m_pBtnPath, &QAbstractButton::clicked, this, &CBasePlayWnd::OpenFile);
    else
        m_pUi->m_pBtnPath->hide();
    FinishSetup(&m_player);
}

CBasePlayWnd::~CBasePlayWnd()
{
    UnregisterAll();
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

int CBasePlayWnd::OnStartPlay()
{
    if (m_strFileName.empty())
        return -1;
    const unsigned bFrames = LocalPlayerBFrames();
    if (m_player.StartPlay(m_strFileName, m_pUi->m_pVideoSurface->GetWindowId())) {
        m_player.ThrowBFrame(bFrames);
        m_player.RegisterDrawFun(&CPlayWndDrawRegistry::DrawFun, DrawUser());
    } else if (CBusinessInterfaceMgr* presenter = LocalPlayerPresenter()) {
        presenter->ShowLastErrorInfo(&m_player, QString(), tr("Start playback failed!"), this);
    }
    return 0;
}

void CBasePlayWnd::OnEngineState(int code)
{
    using States = Zelvio::PlaybackLocalStates;
    Ui_CPlayWndForm& ui = *m_pUi;
    switch (code) {
    case States::STATE_PLAY_START:
        ShowStartedLook(int(m_player.FileTotalTime));
        WriteLog(Zelvio::tagOperationLog::StartLocalPlayback, tr("Start Local Playback"));
        ui.m_pLabelSpeed->show();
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

void CBasePlayWnd::WriteLog(int type, const QString& text)
{
    Zelvio::tagOperationLog row =
        qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text, GroupLSH, StreamLSH);
    row.DeviceLSH = DeviceLSH;
    qZelvio::AddOperationLog(row);
}

void CBasePlayWnd::OnStateStopPlayEvent()
{
    ShowStoppedLook(m_player.GetVolume());
}

int CBasePlayWnd::OnStopPlay()
{
    m_player.StopPlay();
    LeaveZoom();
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
        Ui_CPlayWndForm::TimeText(int(m_player.GetPlayedTime()), TotalText()));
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
    // A file of no camera's gets no row: its picture stays as it is.
    if (StreamLSH == unsigned(-1)) {
        Zelvio::COwnFileJournal::Instance().End(path);
        return 0;
    }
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

void CBasePlayWnd::ReportSoundFailure()
{
    // The engine's reason follows the text, so a refused output is told
    // apart from a file without sound.
    if (CBusinessInterfaceMgr* presenter = LocalPlayerPresenter())
        presenter->ShowLastErrorInfo(&m_player, QString(), tr("The video file does not support voice."), this);
}

void CBasePlayWnd::OpenFile()
{
    const QString start = qZelvio::GetStartFolder(
        m_strFileName.empty() ? GetRecordPath() : qZelvio::ConvertToUnicode(m_strFileName.c_str(), false));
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
        LeaveZoom();
        m_strFileName = name;
        OnStartPlay();
    }
    return true;
}

bool CBasePlayWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop))
        return DropEvent(event);
    return CFilePlayWnd::eventFilter(watched, event);
}

void CBasePlayWnd::paintEvent(QPaintEvent* event)
{
    m_player.RefreshPlay();
    QWidget::paintEvent(event);
}

void CBasePlayWnd::closeEvent(QCloseEvent* event)
{
    m_player.StopPlay();
    LeaveZoom();
    m_strFileName.clear();
    OnCifBtnClicked();
    CBaseDialog::closeEvent(event);
}

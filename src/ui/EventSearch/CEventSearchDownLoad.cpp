#include "CEventSearchDownLoad.h"

#include "CEventPlaybackPlayWndPrivate.h"
#include "CEventSearchDownLoadForm.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Public/DateTimeText.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CStreamDownloader.h"
#include "Public/CSingleton.h"

#include <QDateTime>
#include <QMenu>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

using States = Zelvio::StreamDownloaderStates;

namespace {

QString LocalText(long seconds)
{
    return qZelvio::LocalDateTimeText(seconds);
}

}  // namespace

CEventSearchDownLoad::CEventSearchDownLoad(CEventPlaybackPlayWndPrivate* windowPart,
                                           std::vector<Zelvio::CPlaybackFile*> files,
                                           Zelvio::CStreamDownloader* downloader, const QString& title,
                                           QWidget* parent)
    : CBaseDialog(parent, false), m_ui(std::make_unique<Ui_CEventSearchDownLoadClass>()), m_pWindowPart(windowPart),
      m_strTitle(title)
{
    SetTitle(tr("Files download") + QStringLiteral("(") + title + QStringLiteral(")"));
    // A frameless tool window over its parent.
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x9));
    // The window's other controls stay usable while it is up.
    setWindowModality(Qt::NonModal);
    m_pCheckTimer = new QTimer(this);
    connect(m_pCheckTimer, &QTimer::timeout, this, &CEventSearchDownLoad::OnDownLoadCheck);
    SetShowCloseBtn(true);
    m_ui->setupUi(GetSetUpUiWidget());
    resize(650, 600);
    connect(m_ui->m_pDownloadBtn, &QPushButton::clicked, this, &CEventSearchDownLoad::OnDownLoad);
    connect(m_ui->m_pStopBtn, &QPushButton::clicked, this, &CEventSearchDownLoad::OnStop);
    connect(m_ui->m_pCancelBtn, &QPushButton::clicked, this, &QWidget::close);

    m_pModel = new QStandardItemModel(0, 4, m_ui->m_pViewLog);
    m_pModel->setHorizontalHeaderLabels({tr("ID"), tr("Start Time"), tr("End Time"), tr("Status")});
    m_pModel->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    m_ui->m_pViewLog->setModel(m_pModel);
    const int widths[] = {50, 200, 200, 90};
    for (int column = 0; column < 4; ++column)
        m_ui->m_pViewLog->setColumnWidth(column, widths[column]);
    connect(m_ui->m_pViewLog, &CTableView::SignalHeaderCheckStateChanged, this,
            &CEventSearchDownLoad::OnHearderCheckStateChanged);

    qZelvio::CStreamDownloaderEvent::RegisterMetaType();
    connect(this, &CEventSearchDownLoad::SignalStreamDownloaderEvent, this,
            &CEventSearchDownLoad::OnStreamDownloaderEvent, Qt::QueuedConnection);
    SetDownloadFiles(files, downloader);
}

CEventSearchDownLoad::~CEventSearchDownLoad()
{
    // Stop observing first: the stop below must not reach a dialog half gone.
    UnregisterAll();
    if (m_pDownloader)
        m_pDownloader->StopDownload(false);
    m_pCheckTimer->stop();
    // Otherwise the window's switch would stay blocked for good.
    if (m_bBlocking)
        SetWindowSwitchEnabled(true);
    m_pDownloader = nullptr;
    m_iGroupLSH = -1;
    m_iStreamLSH = -1;
}

CTableView* CEventSearchDownLoad::Table() const
{
    return m_ui->m_pViewLog;
}

CPushButton* CEventSearchDownLoad::DownloadButton() const
{
    return m_ui->m_pDownloadBtn;
}

CPushButton* CEventSearchDownLoad::StopButton() const
{
    return m_ui->m_pStopBtn;
}

QString CEventSearchDownLoad::StatusText(int row) const
{
    const QStandardItem* cell = m_pModel->item(row, 3);
    return cell ? cell->text() : QString();
}

void CEventSearchDownLoad::SetDownLoadTitle(QString title)
{
    SetTitle(tr("Files download") + QStringLiteral("(") + title + QStringLiteral(")"));
}

void CEventSearchDownLoad::SetGroupAndStreamLSH(unsigned int group, unsigned int stream)
{
    m_iGroupLSH = int(group);
    m_iStreamLSH = int(stream);
}

void CEventSearchDownLoad::SetDownloadFiles(std::vector<Zelvio::CPlaybackFile*>& files,
                                            Zelvio::CStreamDownloader* downloader)
{
    m_files = files;
    if (downloader != m_pDownloader) {
        if (m_pDownloader)
            UnregisterWith(m_pDownloader);
        m_pDownloader = downloader;
        if (m_pDownloader)
            RegisterWith(m_pDownloader);
    }
    if (m_files.empty())
        m_ui->m_pDownloadBtn->setEnabled(false);
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_statusCells.clear();
    for (size_t row = 0; row < m_files.size(); ++row) {
        const Zelvio::CPlaybackFile* file = m_files[row];
        auto* number = new QStandardItem(QString::number(row + 1));
        number->setCheckable(true);
        number->setCheckState(Qt::Unchecked);
        QList<QStandardItem*> cells{number, new QStandardItem(LocalText(file->BegTime)),
                                    new QStandardItem(LocalText(file->EndTime)), new QStandardItem(tr("Wait"))};
        for (QStandardItem* cell : cells)
            cell->setEditable(false);
        m_pModel->appendRow(cells);
    }
}

bool CEventSearchDownLoad::IsEnableDownLoad()
{
    if (!m_pDownloader)
        return false;
    m_iSpaceError = CheckVedioSpace(GetRecordPath());
    if (m_iSpaceError == 0)
        return true;
    m_pDownloader->StopDownload(false);
    m_pCheckTimer->stop();
    ToastAndEvent(Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(uint32_t(m_iSpaceError)));
    return false;
}

void CEventSearchDownLoad::OnDownLoadCheck()
{
    IsEnableDownLoad();
}

void CEventSearchDownLoad::Update()
{
    // On the downloader's thread: a snapshot now, shown on the GUI thread.
    if (m_pDownloader)
        emit SignalStreamDownloaderEvent(qZelvio::CStreamDownloaderEvent(m_pDownloader));
}

void CEventSearchDownLoad::OnHearderCheckStateChanged()
{
    if (m_pDownloader && m_pDownloader->GetCurrentIndex() != -1)
        return;
    const QVariant state = m_pModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole);
    m_ui->m_pDownloadBtn->setEnabled(state.isValid() && state.toInt() != Qt::Unchecked);
}

void CEventSearchDownLoad::OnDownLoad()
{
    if (!IsEnableDownLoad())
        return;
    m_statusCells.clear();
    std::vector<Zelvio::CPlaybackFile*> chosen;
    for (int row = 0; row < m_pModel->rowCount() && size_t(row) < m_files.size(); ++row) {
        if (m_pModel->item(row, 0)->checkState() != Qt::Unchecked) {
            chosen.push_back(m_files[size_t(row)]);
            m_statusCells.append(m_pModel->item(row, 3));
        }
    }
    if (chosen.empty()) {
        Toast(tr("Please select download file."), false);
        return;
    }
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::DownloadRemoteFile,
                                                          unsigned(m_iStreamLSH))) {
        Toast(tr("No remote download privilege."), false);
        return;
    }
    if (m_pDownloader->Download(chosen, {}, {})) {
        m_pCheckTimer->start(1000);
    } else if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
        presenter->ShowLastErrorInfo(m_pDownloader, QString(), tr("Start remote download failed!"), this);
    }
}

void CEventSearchDownLoad::OnStop()
{
    if (m_pDownloader)
        m_pDownloader->StopDownload(false);
    m_pCheckTimer->stop();
}

void CEventSearchDownLoad::SetWindowSwitchEnabled(bool enabled)
{
    if (!m_pWindowPart)
        return;
    if (m_pWindowPart->m_pSwitchChannelBtn)
        m_pWindowPart->m_pSwitchChannelBtn->setEnabled(enabled);
    if (m_pWindowPart->m_pChannelMenu)
        m_pWindowPart->m_pChannelMenu->setEnabled(enabled);
}

void CEventSearchDownLoad::EndOfDownload()
{
    m_ui->m_pViewLog->setEnabled(true);
    m_bBlocking = false;
    OnHearderCheckStateChanged();
    m_ui->m_pStopBtn->setEnabled(false);
    SetWindowSwitchEnabled(true);
}

void CEventSearchDownLoad::WriteLog(int type, const QString& text)
{
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text,
                                                       unsigned(m_iGroupLSH), unsigned(m_iStreamLSH)));
}

void CEventSearchDownLoad::Toast(const QString& text, bool isPath)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, isPath);
}

void CEventSearchDownLoad::ToastAndEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, this, false);
}

void CEventSearchDownLoad::OnStreamDownloaderEvent(const qZelvio::CStreamDownloaderEvent& event)
{
    const int cells = int(m_statusCells.size());
    const int current = event.GetCurrentIndex();
    const int last = event.GetLastIndex();
    switch (event.GetState()) {
    case States::StateDownloadStart:
        m_bBlocking = true;
        SetWindowSwitchEnabled(false);
        m_ui->m_pViewLog->setEnabled(false);
        m_ui->m_pDownloadBtn->setEnabled(false);
        m_ui->m_pStopBtn->setEnabled(true);
        WriteLog(Zelvio::tagOperationLog::StartPlaybackDownload, tr("Start Remote Files Download"));
        break;
    case States::StateDownloadStop:
        EndOfDownload();
        WriteLog(Zelvio::tagOperationLog::StopPlaybackDownload, tr("Stop Remote Files Download"));
        if (last != -1 && last < cells) {
            m_statusCells[last]->setText(tr("Manual Stop"));
            Toast(QString::fromLocal8Bit(event.GetClipFile().FilePath), true);
            if (m_iSpaceError != 0) {
                ToastAndEvent(
                    Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(uint32_t(m_iSpaceError)));
                m_iSpaceError = 0;
            }
        }
        break;
    case States::StateDownloadEnd:
        EndOfDownload();
        WriteLog(Zelvio::tagOperationLog::StopPlaybackDownload, tr("Stop Remote Files Download"));
        Toast(m_strTitle + tr("Download Completed."), false);
        break;
    case States::StateDownloadException:
        EndOfDownload();
        WriteLog(Zelvio::tagOperationLog::StopPlaybackDownload, tr("Stop Remote Files Download"));
        Toast(m_strTitle + tr("Download Exception"), false);
        if (last != -1 && last < cells)
            m_statusCells[last]->setText(tr("Download Exception"));
        break;
    case States::StateFileStart:
        if (current != -1 && current < cells)
            m_statusCells[current]->setText(tr("Downloading"));
        break;
    case States::StateFileDone:
        if (current != -1 && current < cells) {
            QStandardItem* status = m_statusCells[current];
            status->setText(tr("Download Completed"));
            if (QStandardItem* check = m_pModel->item(status->row(), 0))
                check->setCheckState(Qt::Unchecked);
            Toast(QString::fromLocal8Bit(event.GetClipFile().FilePath), true);
        }
        break;
    default:
        break;
    }
}

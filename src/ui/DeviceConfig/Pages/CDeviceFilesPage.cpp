#include "CDeviceFilesPage.h"

#include "DeviceConfig/DeviceSdkError.h"
#include "RemoteSearchSupport.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Dialogs/DiskDialogChannels.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "Dialog/CProgress.h"
#include "Event/RemoteSearchEvents.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Playback/CPicturePlayWnd.h"
#include "Playback/CPlaybackPicture.h"
#include "Playback/CRemotePlayWnd.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "Widget/CPushButton.h"

#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

#include <cstring>

using namespace RemoteSearchSupport;

namespace {

constexpr unsigned short kTypeWithoutAttribute = 2301;

// The lock filter of an attribute item: "Unlocked" 0, "Locked" 1, "All" both.
uint32_t LockFilter(int attribute)
{
    switch (attribute) {
    case 2: return 1;
    case 1: return 0;
    case 0: return CORLINK_ANY_LOCK_STATE;
    default: return 0;
    }
}

int CameraCode(const QComboBox* box)
{
    return box->currentData(Qt::UserRole).toInt();
}

}  // namespace

CDeviceFilesPage::CDeviceFilesPage(const Context& context)
    : CDeviceConfigPage(context), m_pPlaybackPicture(std::make_unique<Zelvio::CPlaybackPicture>()),
      m_pSnapshotThread(std::make_unique<RemoteSnapshotSearchThread>(m_pPlaybackPicture.get()))
{
    connect(m_ui.m_pFileSearchBtn, &QPushButton::clicked, this, &CDeviceFilesPage::QueryRemoteFile);
    connect(m_ui.m_pSnapshotSearchBtn, &QPushButton::clicked, this, &CDeviceFilesPage::OnSnapshotSearchClick);
    connect(m_ui.m_pRecordFileRadio, &QRadioButton::clicked, this, &CDeviceFilesPage::OnRecordFileRadioClick);
    connect(m_ui.m_pSnapshotFileRadio, &QRadioButton::clicked, this, &CDeviceFilesPage::OnSnapshotFileRadioClick);
    connect(m_ui.m_pFileTableView, &CTableView::ClickedBtn, this, &CDeviceFilesPage::OnRecordFileListClick);
    connect(m_ui.m_pSnapshotFileList, &CTableView::ClickedBtn, this, &CDeviceFilesPage::OnSnapshotListClick);
    connect(m_ui.m_pFileBackupBtn, &QPushButton::clicked, this, &CDeviceFilesPage::BackupFile);
    connect(m_ui.m_pBtnExportPic, &QPushButton::clicked, this, &CDeviceFilesPage::OnExportPicture);
    // The columns past the headers hand each row's file or picture over;
    // nothing shows in them.
    const std::pair<CTableView*, int> handOvers[] = { { m_ui.m_pFileTableView, RemoteFileSearchThread::kRecordColumn },
        { m_ui.m_pSnapshotFileList, RemoteSnapshotSearchThread::kPictureColumn } };
    for (const auto& table : handOvers) {
        for (int column = table.first->model()->columnCount(); column <= table.second; ++column) {
            table.first->SetHeaderLabel(column, QString());
            table.first->setColumnHidden(column, true);
        }
    }
}

// The window stopped both searches before its members go; the threads' own
// destructors wait for them again, the pictures' before the engine goes.
CDeviceFilesPage::~CDeviceFilesPage() = default;

CRemotePlayWnd* CDeviceFilesPage::RemotePlayer() const
{
    return m_pRemotePlayWnd;
}

CPicturePlayWnd* CDeviceFilesPage::PictureViewer() const
{
    return m_pPicturePlayWnd;
}

void CDeviceFilesPage::FirstSelection()
{
    const Zelvio::CDeviceAbilityMgr abilities;
    const unsigned short type = m_state.DeviceType();
    InitDisplaySnapshotFile(abilities.IsSupportSnapshotBackup(type));
    const Zelvio::BasicCapability& capability = m_state.basicCapability;
    if (capability.valid && capability.SoftwareCapability.valid && !capability.SoftwareCapability.BackupSupport)
        m_ui.m_pFileBackupBtn->hide();
    if (type == kTypeWithoutAttribute) {
        m_ui.label_20->hide();
        m_ui.m_pcomboBoxAttribute->hide();
    }
    FillCameras();
    connect(&m_fileThread, &RemoteFileSearchThread::SetFileInfoToView, this, &CDeviceFilesPage::OnFileRows,
            Qt::UniqueConnection);
    connect(&m_fileThread, &RemoteFileSearchThread::SetFileInfoNullToView, this,
            &CDeviceFilesPage::OnSetFileInfoNullToView, Qt::UniqueConnection);
    connect(m_pSnapshotThread.get(), &RemoteSnapshotSearchThread::SignalSetSnapshotInfo, this,
            &CDeviceFilesPage::OnSnapshotRows, Qt::UniqueConnection);
    connect(m_pSnapshotThread.get(), &RemoteSnapshotSearchThread::SignalSnapshotSearchException, this,
            &CDeviceFilesPage::OnSnapshotSearchException, Qt::UniqueConnection);
}

void CDeviceFilesPage::FillCameras()
{
    const tagCORLINK_IPPARACFG_V40* ip
        = m_state.bIpParaOk && m_state.ipParaV40.Allocated() ? &m_state.ipParaV40.Loaded() : nullptr;
    const std::vector<DiskDialogChannel> cameras = ListDiskDialogChannels(
        m_state.devCfgV40.Loaded().device.channelCount, ip, CDeviceConfig::tr("Camera "),
        CDeviceConfig::tr("IP Camera "));
    for (QComboBox* box : { static_cast<QComboBox*>(m_ui.m_pcomboBoxChannel),
                            static_cast<QComboBox*>(m_ui.m_pSnapshotChannelCmb) }) {
        box->clear();
        for (const DiskDialogChannel& camera : cameras)
            box->addItem(camera.name, camera.slot);
    }
}

void CDeviceFilesPage::Stop()
{
    // The record search, then the pictures' search, then the pictures: the
    // table lets go of them before the engine forgets them.
    m_bOpen = false;
    EndFileSearch();
    m_pPlaybackPicture->StopFind = true;
    EndSnapshotSearch();
    m_ui.m_pSnapshotFileList->Clear();
    m_pPlaybackPicture->Clear();
}

void CDeviceFilesPage::EndFileSearch()
{
    m_bAcceptFiles = false;
    m_window.SetSearchWake(RemoteFileEvent::kType, nullptr);
    m_fileThread.StopAndWait();
    CloseSearchProgress(m_pProgress);
}

void CDeviceFilesPage::EndSnapshotSearch()
{
    m_bAcceptSnapshots = false;
    m_window.SetSearchWake(RemoteSnapshotEvent::kType, nullptr);
    m_pSnapshotThread->StopAndWait();
    CloseSearchProgress(m_pProgress);
}

// ------------------------------------------------------------------ views

void CDeviceFilesPage::InitDisplaySnapshotFile(bool show)
{
    m_ui.m_pRecordFileRadio->setVisible(show);
    m_ui.m_pSnapshotFileRadio->setVisible(show);
    m_ui.m_pRecordFileRadio->setChecked(true);
    OnRecordFileRadioClick();
}

void CDeviceFilesPage::OnRecordFileRadioClick()
{
    m_ui.m_pFileStackWidget->setCurrentIndex(0);
    m_bRecordFileView = true;
    m_ui.m_pBtnExportPic->hide();
}

void CDeviceFilesPage::OnSnapshotFileRadioClick()
{
    m_ui.m_pFileStackWidget->setCurrentIndex(1);
    m_bRecordFileView = false;
    m_ui.m_pBtnExportPic->show();
}

// ----------------------------------------------------------- record files

void CDeviceFilesPage::QueryRemoteFile()
{
    m_ui.m_pFileTableView->Clear();
    const std::unique_ptr<CProgress> progress = SearchProgress(m_window, [this] { OnCancelFindFile(); });
    CORLINK_FILECOND condition;
    memset(&condition, 0, sizeof condition);
    condition.channel = CameraCode(m_ui.m_pcomboBoxChannel) + 1;
    condition.fileType = CORLINK_ANY_RECORD_TYPE;
    condition.lockState = LockFilter(m_ui.m_pcomboBoxAttribute->currentData(Qt::UserRole).toInt());
    const QDateTime from = m_ui.m_pFileStartDateTimeEdit->dateTime();
    const QDateTime to = m_ui.m_pFileStopDateTimeEdit->dateTime();
    condition.startTime = DeviceTime(from);
    condition.stopTime = DeviceTime(to);
    if (to < from) {
        ShowToast(QObject::tr("The start time should be earlier than end time."));
        return;
    }
    if (m_fileThread.isRunning())
        return;
    const int handle = CORLINK_FindFile_V30(m_state.userId, &condition);
    if (handle < 0) {
        if (DeviceSdkError::IsRightRefused(CORLINK_GetLastError()))
            ShowDeviceEvent(CDeviceConfig::tr("No query file privilege."));
        return;
    }
    m_fileThread.SetFileInfo(handle);
    m_bAcceptFiles = true;
    m_window.SetSearchWake(RemoteFileEvent::kType, [this] { m_fileThread.StartNow(); });
    m_fileThread.StartSearch();
    AddSearchLog(m_state.userId, QObject::tr("Remote File Query"));
    RunSearchProgress(*progress, m_pProgress);
    m_lRecordChannel = condition.channel;
}

void CDeviceFilesPage::OnCancelFindFile()
{
    EndFileSearch();
}

void CDeviceFilesPage::OnFileRows(QList<CTreeViewItem*> rows, int delivered, int total)
{
    if (TakePage(m_fileThread, rows, m_bAcceptFiles))
        m_window.OnSetFileInfoToView(rows, delivered, total);
}

void CDeviceFilesPage::OnSetFileInfoNullToView()
{
    if (!m_bAcceptFiles)
        return;
    emit m_window.SetProgressChanged(ProgressInfo { 1, 1 });
    ShowToast(CDeviceConfig::tr("No file found!"));
}

void CDeviceFilesPage::OnRecordFileListClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The device's key lets the player log its starts and stops.
    PlayRecordFile(m_pRemotePlayWnd, m_window, *m_ui.m_pFileTableView, index.row(), m_state.userId,
                   DeviceKey(m_state.userId), m_lRecordChannel);
}

// --------------------------------------------------------------- pictures

void CDeviceFilesPage::OnSnapshotSearchClick()
{
    // The rows let go of the engine's pictures before it forgets them.
    m_ui.m_pSnapshotFileList->Clear();
    const std::unique_ptr<CProgress> progress = SearchProgress(m_window, [this] { OnCancelSearchSnapshot(); });
    CORLINK_FIND_PICTURE_PARAM param;
    memset(&param, 0, sizeof param);
    param.pictureType = uint8_t(m_ui.m_pSnapshotTypeCmb->currentData(Qt::UserRole).toInt() & 0xFF);
    param.channel = CameraCode(m_ui.m_pSnapshotChannelCmb) + 1;
    const QDateTime from = m_ui.m_pSnapshotStartDateTime->dateTime();
    const QDateTime to = m_ui.m_pSnapshotStopDateTime->dateTime();
    param.startTime = DeviceTime(from);
    param.stopTime = DeviceTime(to);
    if (to < from) {
        ShowToast(QObject::tr("The start time should be earlier than end time."));
        return;
    }
    if (m_pSnapshotThread->isRunning())
        return;
    m_pSnapshotThread->SetSearchInfo(m_state.userId, param);
    m_bAcceptSnapshots = true;
    m_window.SetSearchWake(RemoteSnapshotEvent::kType, [this] { m_pSnapshotThread->StartNow(); });
    m_pSnapshotThread->StartSearch();
    AddSearchLog(m_state.userId, QObject::tr("Remote SnapshotFile Query"));
    RunSearchProgress(*progress, m_pProgress);
}

void CDeviceFilesPage::OnCancelSearchSnapshot()
{
    EndSnapshotSearch();
}

void CDeviceFilesPage::OnSnapshotRows(QList<CTreeViewItem*> rows, int delivered, int total)
{
    if (TakePage(*m_pSnapshotThread, rows, m_bAcceptSnapshots))
        m_window.OnSetSnapshotInfo(rows, delivered, total);
}

void CDeviceFilesPage::OnSnapshotSearchException(int code)
{
    // A cancel makes a search under way fail, and that is said; nothing is
    // said once the window closes.
    if (!m_bOpen)
        return;
    emit m_window.SetProgressChanged(ProgressInfo { 1, 1 });
    switch (code) {
    case RemoteSnapshotSearchThread::kNothingFound:
        ShowToast(CDeviceConfig::tr("No file found."));
        break;
    case RemoteSnapshotSearchThread::kNoPrivilege:
        ShowToast(CDeviceConfig::tr("No query file privilege."));
        break;
    case RemoteSnapshotSearchThread::kSearchFailed:
        ShowToast(CDeviceConfig::tr("Query remote snapshot file failed!"));
        break;
    default:
        break;
    }
}

void CDeviceFilesPage::OnSnapshotListClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_iCurPictureRow = index.row();
    if (!m_pPicturePlayWnd) {
        m_pPicturePlayWnd = new CPicturePlayWnd(&m_window);
        m_pPicturePlayWnd->SetParams(m_pPlaybackPicture.get());
        connect(m_pPicturePlayWnd, &CPicturePlayWnd::SignalBeforePicture, this,
                &CDeviceFilesPage::OnClickBeforePicture);
        connect(m_pPicturePlayWnd, &CPicturePlayWnd::SignalNextPicture, this, &CDeviceFilesPage::OnClickNextPicture);
    }
    m_pPicturePlayWnd->StartPlayByIndex(m_iCurPictureRow);
    if (!m_pPicturePlayWnd->isVisible())
        m_pPicturePlayWnd->show();
}

void CDeviceFilesPage::OnClickBeforePicture()
{
    FollowViewer(-1);
}

void CDeviceFilesPage::OnClickNextPicture()
{
    FollowViewer(1);
}

void CDeviceFilesPage::FollowViewer(int step)
{
    // The count of the engine now: a search since the click may have
    // changed it.
    const int count = int(m_pPlaybackPicture->GetPictureCount());
    if (count <= 0)
        return;
    m_iCurPictureRow = ((m_iCurPictureRow + step) % count + count) % count;
    m_ui.m_pSnapshotFileList->setCurrentIndex(
        m_ui.m_pSnapshotFileList->SetIndex(m_iCurPictureRow, RemoteSnapshotSearchThread::kPictureColumn));
}

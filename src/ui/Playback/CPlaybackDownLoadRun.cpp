// The download dialog's runs: starting each kind, the engine's download
// states, the disk guard and the speed limit.
#include "CPlaybackDownLoad.h"

#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackDownloadForm.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "EventSearch/HandleTarget.h"
#include "Public/CDateTimeEdit.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CStandardItemModel.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackFileList.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/CStreamDownloader.h"
#include "Public/CSingleton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItem>
#include <QTimer>

namespace {

constexpr unsigned kNoResumeKey = 0xFFFFFFFFu;
constexpr int kStatusColumn = 4;

}  // namespace

void CPlaybackDownLoad::OnDownLoad()
{
    if (!IsEnableDownLoad())
        return;
    Zelvio::CPlaybackRemote* remote = Remote();
    const Zelvio::CStream* camera = qZelvio::HandleTarget(remote->GetStream());
    const Zelvio::tagStreamData row = camera ? camera->GetStreamData() : Zelvio::tagStreamData();
    const unsigned key = camera ? unsigned(row.LSH) : unsigned(-1);
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::DownloadRemoteFile, key)) {
        Notice((camera ? qZelvio::ConvertToUnicode(row.Name, false) : QString()) + QStringLiteral(" ") +
               tr("No remote download privilege."));
        return;
    }
    if (remote->GetDownloader().GetCurrentIndex() != -1)
        return;
    emit SignalBeginDownLoad();
    InitTimeDownLoadProgress();
    if (CheckTimeOverlap())
        return;
    // Nothing of what was checked has a recording: the press says so.
    if (!DownloadSwitch())
        Notice(tr("No file found!"));
}

bool CPlaybackDownLoad::DownloadSwitch()
{
    if (HeaderState(m_pFileModel) != 0)
        return DownloadByFile();
    // Periods without recordings are dropped; the tags come next then.
    if (AnyPeriodChecked() && DownloadByTime())
        return true;
    return HeaderState(m_pTagModel) != 0 && DownloadByTag();
}

bool CPlaybackDownLoad::DownloadByFile()
{
    return DownloadRows(0, m_pFileModel, m_pPage->m_mapRecordFiles.value(unsigned(m_iWindowIndex)));
}

bool CPlaybackDownLoad::DownloadByTag()
{
    return DownloadRows(2, m_pTagModel, m_pPage->m_mapTagFiles.value(unsigned(m_iWindowIndex)));
}

bool CPlaybackDownLoad::DownloadRows(int mode, const CStandardItemModel* model,
                                     const Zelvio::CPlaybackFileList& files)
{
    m_iMode = mode;
    m_runStatusItems.clear();
    // A copy taken at the press: a new search may replace the page's list mid-run.
    const size_t count = std::min(files.size(), size_t(model->rowCount()));
    std::vector<size_t> picked;
    std::vector<unsigned long> positions;
    std::vector<unsigned int> keys;
    for (size_t row = 0; row < count; ++row) {
        if (model->item(int(row), 0)->checkState() == Qt::Unchecked)
            continue;
        QStandardItem* status = model->item(int(row), kStatusColumn);
        const QVariant key = status->data(kResumeRole);
        if (key.isValid() && key.toUInt() != kNoResumeKey) {
            positions.push_back(static_cast<unsigned long>(picked.size()));
            keys.push_back(key.toUInt());
        }
        picked.push_back(row);
        m_runStatusItems.append(status);
    }
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return false;
    StartedOrFailed(remote->StartDownload(files.Picked(picked), positions, keys));
    return true;
}

void CPlaybackDownLoad::StartedOrFailed(bool started)
{
    if (started) {
        m_pCheckTimer->start(1000);
        return;
    }
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(Remote(), QString(), tr("Start remote download failed!"), this);
}

bool CPlaybackDownLoad::DownloadByTime()
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return false;
    m_iMode = 1;
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        if (!m_ui->PeriodBox(period)->isChecked())
            continue;
        const QDateTime begin = m_ui->BeginEdit(period)->dateTime();
        const QDateTime end = m_ui->EndEdit(period)->dateTime();
        if (IsHasFile(begin, end)) {
            StartedOrFailed(remote->StartDownloadByTime(long(begin.toSecsSinceEpoch()), long(end.toSecsSinceEpoch())));
            return true;
        }
        // Nothing recorded there: dropped without a word.
        m_ui->PeriodBox(period)->setChecked(false);
    }
    return false;
}

bool CPlaybackDownLoad::IsEnableDownLoad()
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return false;
    if (remote->GetDownloader().GetCurrentIndex() == -1)
        return true;
    const unsigned code = CheckVedioSpace(QString());
    if (code == 0)
        return true;
    m_uPendingDiskError = code;
    OnStopDonload();
    NoticeAndEvent(Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(code));
    return false;
}

void CPlaybackDownLoad::OnDownLoadCheck()
{
    IsEnableDownLoad();
    CheckTimeDownLoadProgress(kNoResumeKey);
    CheckHDFreeSpace();
}

void CPlaybackDownLoad::InitTimeDownLoadProgress()
{
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period)
        m_ui->PeriodBar(period)->setValue(0);
}

void CPlaybackDownLoad::CheckTimeDownLoadProgress(unsigned position)
{
    if (m_iMode != 1)
        return;
    if (position == kNoResumeKey) {
        Zelvio::CPlaybackRemote* remote = Remote();
        if (!remote || remote->GetDownloader().GetCurrentIndex() == -1)
            return;
        position = unsigned(remote->GetDownloader().GetTotalDownloadPos());
    }
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        if (m_ui->PeriodBox(period)->isChecked()) {
            m_ui->PeriodBar(period)->setValue(int(position));
            return;
        }
    }
}

QStandardItem* CPlaybackDownLoad::RunStatus(int index) const
{
    return index >= 0 && index < m_runStatusItems.size() ? m_runStatusItems[index] : nullptr;
}

void CPlaybackDownLoad::EndOfRun()
{
    m_pCheckTimer->stop();
    UpdateState(false);
    OnUpdateDownloadBtnState();
}

void CPlaybackDownLoad::WriteLog(int type, const QString& text, const qZelvio::CPlaybackRemoteEvent& event)
{
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text,
                                                       event.GetGroupKey(), event.GetCameraKey()));
}

void CPlaybackDownLoad::OnPlaybackRemoteEvent(const qZelvio::CPlaybackRemoteEvent& event)
{
    const bool byRows = m_iMode != 1;
    const QString path = QString::fromLocal8Bit(event.GetDownloadClip().FilePath);
    switch (event.GetState()) {
    case 21:
        UpdateState(true);
        OnUpdateDownloadBtnState();
        WriteLog(Zelvio::tagOperationLog::StartPlaybackDownload, tr("Start Remote Files Download"), event);
        break;
    case 22:
        EndOfRun();
        // The run ends in full whatever index the engine stopped at.
        if (!byRows) {
            CheckTimeDownLoadProgress(unsigned(event.GetTotalProgress()));
        } else if (QStandardItem* status = RunStatus(event.GetLastIndex())) {
            status->setText(tr("Manual Stop"));
            status->setData(kNoResumeKey, kResumeRole);
        }
        Notice(path, true);
        WriteLog(Zelvio::tagOperationLog::StopPlaybackDownload, tr("Stop Remote Files Download"), event);
        if (m_uPendingDiskError != 0) {
            NoticeAndEvent(Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(m_uPendingDiskError));
            m_uPendingDiskError = 0;
        }
        break;
    case 23:
        EndOfRun();
        WriteLog(Zelvio::tagOperationLog::StopPlaybackDownload, tr("Stop Remote Files Download"), event);
        if (!byRows) {
            CheckTimeDownLoadProgress(unsigned(event.GetTotalProgress()));
            for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
                if (m_ui->PeriodBox(period)->isChecked()) {
                    m_ui->PeriodBox(period)->setChecked(false);
                    break;
                }
            }
        }
        // What is left may have nothing recorded: the run just done ends the press.
        if (!IsHasFile() || !DownloadSwitch())
            Notice(m_strTitle + tr("Download Completed."));
        break;
    case 24:
        EndOfRun();
        Notice(m_strTitle + tr("Download Exception."));
        if (!byRows) {
            CheckTimeDownLoadProgress(unsigned(event.GetTotalProgress()));
        } else if (QStandardItem* status = RunStatus(event.GetLastIndex())) {
            status->setText(tr("Download Exception"));
            status->setData(event.GetValue(), kResumeRole);
        }
        break;
    case 25:
        if (QStandardItem* status = byRows ? RunStatus(event.GetCurrentIndex()) : nullptr)
            status->setText(tr("Downloading"));
        break;
    case 26:
        if (byRows) {
            QStandardItem* status = RunStatus(event.GetCurrentIndex());
            if (!status)
                break;
            status->setText(tr("Download Completed"));
            status->setData(kNoResumeKey, kResumeRole);
            status->model()->item(status->row(), 0)->setCheckState(Qt::Unchecked);
        }
        Notice(path, true);
        break;
    default:
        break;
    }
}

void CPlaybackDownLoad::OnSetFlowControl()
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return;
    if (remote->GetDownloader().GetCurrentIndex() == -1) {
        Notice(tr("Flow control set when downloading."));
        return;
    }
    const unsigned speed = m_ui->m_pSpeedLineEdit->text().toUInt();
    Notice(remote->GetDownloader().SetDownloadSpeed(speed) ? tr("Flow control set successful.")
                                                           : tr("Flow control set failed."));
}

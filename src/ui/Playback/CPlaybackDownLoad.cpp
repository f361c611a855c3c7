#include "CPlaybackDownLoad.h"

#include "CDataDistributionThread.h"
#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackDownloadForm.h"

#include "BusinessRelated/DiskSpace.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CProgress.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CIntValidator.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CStandardItemModel.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/CStreamDownloader.h"
#include "Public/CSingleton.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItem>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTagTab = 2;

QString DownloadTimeText(long seconds)
{
    return qZelvio::LocalDateTimeText(seconds);
}

QDateTime EndOfToday()
{
    return QDateTime(QDate::currentDate(), QTime(23, 59, 59));
}

}  // namespace

CPlaybackDownLoad::CPlaybackDownLoad(CPlayBackWidgetPrivate* page, int windowIndex, QWidget* parent)
    : CBaseDialog(parent, false, false, false, false, true), m_ui(std::make_unique<Ui_CPlaybackDownloadClass>()),
      m_pPage(page), m_iWindowIndex(windowIndex)
{
    m_ui->setupUi(GetSetUpUiWidget());
    m_ui->m_pSpeedLineEdit->setValidator(new CIntValidator(0, 32768, this));
    setWindowFlags(windowFlags() | Qt::Popup);
    m_ui->m_pStopBtn->setEnabled(false);
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period)
        m_ui->EndEdit(period)->setDateTime(EndOfToday());

    m_pCheckTimer = new QTimer(this);
    m_pCheckTimer->setInterval(1000);
    connect(m_pCheckTimer, &QTimer::timeout, this, &CPlaybackDownLoad::OnDownLoadCheck);
    connect(m_ui->m_pDownloadBtn, &QPushButton::clicked, this, &CPlaybackDownLoad::OnDownLoad);
    connect(m_ui->m_pSetSpeedBtn, &QPushButton::clicked, this, &CPlaybackDownLoad::OnSetFlowControl);
    SetShowCloseBtn(true);
    // Drawn at 650 by 640, wider where its tables' columns need it.
    SetLeastSize(QSize(650, 640));
    connect(m_ui->m_pStopBtn, &QPushButton::clicked, this, &CPlaybackDownLoad::OnStopDonload);
    connect(m_ui->m_pCancelBtn, &QPushButton::clicked, this, &QWidget::close);

    m_pFileModel = NewTable(m_ui->m_pFileView,
                            {tr("Index"), tr("Start Time"), tr("End Time"), tr("Size"), tr("Status")}, true);
    m_pTagModel = NewTable(m_ui->m_pTagsView,
                           {tr("Index"), tr("Tag Name"), tr("Tag Time"), tr("Size"), tr("Status")}, false);
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        connect(m_ui->PeriodBox(period), &QCheckBox::stateChanged, this, &CPlaybackDownLoad::OnSelectFileSizeChanged);
        for (CDateTimeEdit* edit : {m_ui->BeginEdit(period), m_ui->EndEdit(period)})
            connect(edit, &QDateTimeEdit::dateTimeChanged, this, &CPlaybackDownLoad::OnSelectFileSizeChanged);
    }
    m_ui->m_pDownloadTabWidget->setCurrentIndex(0);
}

CPlaybackDownLoad::~CPlaybackDownLoad() = default;

CStandardItemModel* CPlaybackDownLoad::NewTable(CTableView* view, const QStringList& headers, bool widenStatus)
{
    auto* model = new CStandardItemModel(view);
    model->setColumnCount(int(headers.size()));
    model->setHorizontalHeaderLabels(headers);
    model->setHeaderData(0, Qt::Horizontal, 0, Qt::CheckStateRole);
    view->setModel(model);
    // The widths are the least, the status's too, so the dialog grows to
    // them instead of scrolling the status out of sight.
    QList<int> widths{60, 160, 160};
    if (widenStatus)
        widths << view->columnWidth(3) << 160;
    view->SetColumnWidths(widths);
    // The first title stands beside the header's check box.
    view->WidenColumnToContents(0);
    // Every column stays in sight, the status too: the dialog grows.
    view->SetColumnsInSight(true);
    connect(view, &CTableView::SignalHeaderCheckStateChanged, this, &CPlaybackDownLoad::OnUpdateDownloadBtnState);
    connect(model, &QStandardItemModel::itemChanged, this, &CPlaybackDownLoad::OnSelectFileSizeChanged);
    return model;
}

void CPlaybackDownLoad::SetDownLoadTitle(QString title)
{
    m_strTitle = title;
    SetTitle(tr("Files download") + QStringLiteral("(") + title + QStringLiteral(")"));
}

void CPlaybackDownLoad::Notice(const QString& text, bool isPath)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, isPath);
}

void CPlaybackDownLoad::NoticeAndEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, this, false);
}

Zelvio::CPlaybackRemote* CPlaybackDownLoad::Remote() const
{
    return m_pPage ? m_pPage->GetPlaybackRemote(m_iWindowIndex) : nullptr;
}

void CPlaybackDownLoad::InitDownloadFiles()
{
    if (!m_bNeedsFilling)
        return;
    m_bNeedsFilling = false;
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return;
    const bool tags = m_pPage->IsSupportTag(m_iWindowIndex);
    m_ui->m_pFlowLabel->setVisible(tags);
    m_ui->m_pSpeedLineEdit->setVisible(tags);
    m_ui->m_pSetSpeedBtn->setVisible(tags);
    m_ui->m_pDownloadTabWidget->setTabEnabled(kTagTab, tags);

    long from = 0;
    long to = 0;
    int type = 0;
    Zelvio::LockedType::Type locked = Zelvio::LockedType::All;
    std::string card;
    remote->GetFindRecordCondition(from, to, type, locked, card);
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        m_ui->BeginEdit(period)->setDateTime(QDateTime::fromSecsSinceEpoch(from));
        m_ui->EndEdit(period)->setDateTime(QDateTime::fromSecsSinceEpoch(to));
    }

    m_pFileModel->removeRows(0, m_pFileModel->rowCount());
    {
        CProgress progress(this);
        progress.SetShowCancelBtn(false);
        CDataDistributionThread thread(CPlayBackWidgetPrivate::FilesOf(m_pPage->m_mapRecordFiles, m_iWindowIndex),
                                       this);
        m_pFillThread = &thread;
        connect(&thread, &CDataDistributionThread::SignalProgressChanged, &progress,
                qOverload<int, int>(&CProgress::OnProgressChanged), Qt::QueuedConnection);
        connect(this, &CPlaybackDownLoad::SignalFinishedRev, &thread, &CDataDistributionThread::OnStartNow);
        connect(&thread, &CDataDistributionThread::SendFinished, &progress, &CBaseDialog::OnConfirmBtnClicked);
        connect(&thread, &CDataDistributionThread::SignalSendItems, this, &CPlaybackDownLoad::OnRevItems);
        thread.StartThread();
        progress.exec();
        m_pFillThread = nullptr;
    }

    m_pTagModel->removeRows(0, m_pTagModel->rowCount());
    const std::vector<Zelvio::CPlaybackFile*> found = CPlayBackWidgetPrivate::FilesOf(m_pPage->m_mapTagFiles,
                                                                                     m_iWindowIndex);
    for (size_t row = 0; row < found.size(); ++row)
        InsertLabelFile(int(row), found[row]);
    OnUpdateDownloadBtnState();
}

void CPlaybackDownLoad::OnStopDonload()
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return;
    remote->StopDownload();
    m_pCheckTimer->stop();
}

void CPlaybackDownLoad::OnRevItems(QList<QStandardItem*> row)
{
    // Rows of an earlier or abandoned fill stay with their thread, which frees them.
    if (!m_pFillThread || !m_pFillThread->TakeRow(row))
        return;
    m_pFileModel->appendRow(row);
    emit SignalFinishedRev();
}

void CPlaybackDownLoad::Reset()
{
    m_bNeedsFilling = true;
    ResetPeriods();
    m_ui->m_pSpeedLineEdit->clear();
}

void CPlaybackDownLoad::ResetPeriods()
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        m_ui->PeriodBar(period)->setValue(0);
        m_ui->PeriodBox(period)->setChecked(false);
        m_ui->BeginEdit(period)->setDateTime(now);
        m_ui->EndEdit(period)->setDateTime(EndOfToday());
    }
}

void CPlaybackDownLoad::InsertLabelFile(Zelvio::CPlaybackFile* tag)
{
    if (!m_pPage)
        return;
    const std::vector<Zelvio::CPlaybackFile*> tags = CPlayBackWidgetPrivate::FilesOf(m_pPage->m_mapTagFiles,
                                                                                    m_iWindowIndex);
    const auto found = std::find(tags.cbegin(), tags.cend(), tag);
    if (found != tags.cend())
        InsertLabelFile(int(found - tags.cbegin()), tag);
}

void CPlaybackDownLoad::InsertLabelFile(int row, Zelvio::CPlaybackFile* tag)
{
    Zelvio::CPlaybackRemote* remote = Remote();
    const uint64_t size = remote ? remote->CalculateTotalSize(tag->BegTime, tag->EndTime) : 0;
    auto* number = new QStandardItem(QString::number(row + 1));
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    number->setData(QVariant::fromValue<quint64>(size), kSizeRole);
    QList<QStandardItem*> cells{number, new QStandardItem(QString::fromLocal8Bit(tag->FileName.c_str())),
                                new QStandardItem(DownloadTimeText(tag->BegTime)),
                                new QStandardItem(qZelvio::GetFileSize(size)), new QStandardItem(tr("Wait"))};
    for (QStandardItem* cell : cells)
        cell->setEditable(false);
    m_pTagModel->insertRow(std::clamp(row, 0, m_pTagModel->rowCount()), cells);
    UpdateTagIndex(row);
}

void CPlaybackDownLoad::DeleteLabelFiles(int row)
{
    if (m_pTagModel->removeRows(row, 1))
        UpdateTagIndex(0);
}

void CPlaybackDownLoad::UpdateTagIndex(int from)
{
    for (int row = std::max(from, 0); row < m_pTagModel->rowCount(); ++row)
        m_pTagModel->setData(m_pTagModel->index(row, 0), QString::number(row + 1), Qt::EditRole);
}

uint64_t CPlaybackDownLoad::CheckedSize(const CStandardItemModel* model)
{
    uint64_t total = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* number = model->item(row, 0);
        if (number && number->checkState() != Qt::Unchecked)
            total += number->data(kSizeRole).toULongLong();
    }
    return total;
}

uint64_t CPlaybackDownLoad::GetFileSizeByFile() const
{
    return CheckedSize(m_pFileModel);
}

uint64_t CPlaybackDownLoad::GetFileSizeByTag() const
{
    return CheckedSize(m_pTagModel);
}

uint64_t CPlaybackDownLoad::GetFileSizeByTime() const
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return 0;
    uint64_t total = 0;
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        if (m_ui->PeriodBox(period)->isChecked())
            total += remote->CalculateTotalSize(long(m_ui->BeginEdit(period)->dateTime().toSecsSinceEpoch()),
                                                long(m_ui->EndEdit(period)->dateTime().toSecsSinceEpoch()));
    }
    return total;
}

void CPlaybackDownLoad::OnSelectFileSizeChanged()
{
    m_ui->m_pAllFileLabel->setText(qZelvio::GetFileSize(GetFileSizeByFile() + GetFileSizeByTime() +
                                                        GetFileSizeByTag()));
    CheckHDFreeSpace();
    OnUpdateDownloadBtnState();
}

void CPlaybackDownLoad::CheckHDFreeSpace()
{
    unsigned long long total = 0;
    unsigned long long free = 0;
    if (GetHDSpace(GetRecordPath(), total, free))
        m_ui->m_pHardSpaceLabel->setText(qZelvio::GetFileSize(free));
    else
        m_ui->m_pHardSpaceLabel->setText(tr("Get hard device information failed."));
}

int CPlaybackDownLoad::HeaderState(const CStandardItemModel* model)
{
    return model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
}

bool CPlaybackDownLoad::AnyPeriodChecked() const
{
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        if (m_ui->PeriodBox(period)->isChecked())
            return true;
    }
    return false;
}

void CPlaybackDownLoad::OnUpdateDownloadBtnState()
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return;
    if (remote->GetDownloader().GetCurrentIndex() != -1) {
        m_ui->m_pDownloadBtn->setEnabled(false);
        return;
    }
    m_ui->m_pDownloadBtn->setEnabled(IsHasFile());
}

bool CPlaybackDownLoad::IsHasFile() const
{
    return HeaderState(m_pFileModel) != 0 || AnyPeriodChecked() || HeaderState(m_pTagModel) != 0;
}

bool CPlaybackDownLoad::IsHasFile(const QDateTime& begin, const QDateTime& end) const
{
    if (!m_pPage)
        return false;
    for (const Zelvio::CPlaybackFile* file : CPlayBackWidgetPrivate::FilesOf(m_pPage->m_mapRecordFiles,
                                                                            m_iWindowIndex)) {
        const QDateTime fileBegin = QDateTime::fromSecsSinceEpoch(file->BegTime);
        const QDateTime fileEnd = QDateTime::fromSecsSinceEpoch(file->EndTime);
        const auto within = [&](const QDateTime& t) { return fileBegin <= t && t <= fileEnd; };
        if (within(begin) || within(end) || (fileBegin >= begin && fileEnd <= end))
            return true;
    }
    return false;
}

bool CPlaybackDownLoad::CheckTimeOverlap()
{
    QList<std::pair<QDateTime, QDateTime>> kept;
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        if (!m_ui->PeriodBox(period)->isChecked())
            continue;
        const QDateTime begin = m_ui->BeginEdit(period)->dateTime();
        const QDateTime end = m_ui->EndEdit(period)->dateTime();
        if (begin >= end) {
            Notice(tr("The segment") + QStringLiteral(" %1 ").arg(period + 1) +
                   tr("the start time should be earlier than end time."));
            return true;
        }
        kept.append({begin, end});
    }
    for (int a = 0; a < kept.size(); ++a) {
        for (int b = 0; b < kept.size(); ++b) {
            const auto within = [&](const QDateTime& t) { return kept[a].first <= t && t <= kept[a].second; };
            if (a != b && (within(kept[b].first) || within(kept[b].second))) {
                Notice(tr("The time cross."));
                return true;
            }
        }
    }
    return false;
}

void CPlaybackDownLoad::UpdateState(bool downloading)
{
    m_ui->m_pFileView->setEnabled(!downloading);
    m_ui->m_pTagsView->setEnabled(!downloading);
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        m_ui->PeriodBox(period)->setEnabled(!downloading);
        const bool editable = !downloading && m_ui->PeriodBox(period)->isChecked();
        m_ui->BeginEdit(period)->setEnabled(editable);
        m_ui->EndEdit(period)->setEnabled(editable);
    }
    m_ui->m_pStopBtn->setEnabled(downloading);
    m_ui->m_pSetSpeedBtn->setEnabled(downloading);
}

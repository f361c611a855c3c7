#include "CDisplayPicture.h"

#include "CCopyFileThread.h"
#include "CPictureFilterBarForm.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/SendEmail.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Dialog/ChaseDialog.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPicLabelList.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "Public/Table/StreamComboModel.h"
#include "Widget/CPageInfo.h"
#include "Widget/CPushButton.h"
#include "liveview/SnapShotDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>

namespace {

QString SharedText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

}  // namespace

CDisplayPicture::CDisplayPicture(QWidget* parent) : CDisplayPicture(parent, QString(), QString())
{
}

CDisplayPicture::CDisplayPicture(QWidget* parent, const QString& name, const QString& styleSheet)
    : QFrame(parent), m_pFilterUi(std::make_unique<Ui_CPictureFilterBar>()),
      m_pStreamModel(std::make_unique<StreamComboModel>(true))
{
    if (!name.isEmpty())
        setObjectName(name);
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    m_pTitle = new QLabel(tr("Local Snapshots"), this);
    m_pTitle->setObjectName(QStringLiteral("m_pTitle"));
    m_pTitle->setMinimumHeight(30);
    m_pTitle->setStyleSheet(QStringLiteral("padding: 0px;"));
    m_pFilterFrame = new QFrame(this);
    m_pFilterUi->setupUi(m_pFilterFrame);
    m_pPicList = new CPicLabelList(172, 120, this);
    m_pPicList->setObjectName(QStringLiteral("m_pPicList"));
    m_pPicList->SetShowStyle(QStringLiteral("QFrame#m_pPicList{background: rgb(213, 213, 213);}"));
    m_pPicList->SetModel(&m_itemModel);
    m_pPageInfo = new CPageInfo(this);
    m_pPageInfo->HideAllPage();

    m_pStreamModel->LoadStreamInfo(nullptr, -1);
    m_pFilterUi->m_pComboStream->setModel(m_pStreamModel.get());

    connect(m_pPicList, &CPicLabelList::SignalSetPageInfo, this, &CDisplayPicture::OnSetPageInfo);
    connect(m_pPicList, &CPicLabelList::SignalLabelDbClicked, this, &CDisplayPicture::OnLabelDbClicked);
    connect(m_pPicList, &CPicLabelList::SignalLabelClicked, this, &CDisplayPicture::OnLabelClicked);
    connect(m_pPageInfo, &CPageInfo::SignalShowPage, m_pPicList, &CPicLabelList::OnShowPage);
    connect(m_pFilterUi->m_pSearchBtn, &QAbstractButton::clicked, this, &CDisplayPicture::OnSearch);
}

CDisplayPicture::~CDisplayPicture() = default;

QDateTime CDisplayPicture::StartTime() const
{
    return m_pFilterUi->m_pEditStartDateTime->dateTime();
}

QDateTime CDisplayPicture::StopTime() const
{
    return m_pFilterUi->m_pEditStopDateTime->dateTime();
}

void CDisplayPicture::Toast(const QString& text) const
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, const_cast<CDisplayPicture*>(this), false);
}

void CDisplayPicture::ToastAndEvent(const QString& text) const
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, const_cast<CDisplayPicture*>(this), false);
}

bool CDisplayPicture::SetStreamComboBoxModel(QModelIndex& index)
{
    if (!index.isValid())
        return false;
    CComboBox* combo = m_pFilterUi->m_pComboStream;
    disconnect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDisplayPicture::StreamComboSelected);
    QAbstractItemModel* groups =
        CModelManager::Exists() ? CModelManager::Instance()->GetModel(CModelManager::Group) : nullptr;
    m_pStreamModel->LoadStreamInfo(groups, index.row());
    combo->setModel(m_pStreamModel.get());
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDisplayPicture::StreamComboSelected);
    return true;
}

void CDisplayPicture::ClearResult()
{
    m_pPicList->DelPics(m_keys);
    m_keys.clear();
    m_pPageInfo->HideAllPage();
}

bool CDisplayPicture::OpenForGroup(Zelvio::CHandle<Zelvio::CGroup>& group)
{
    m_bOpened = true;
    if (group.Empty())
        return false;
    m_hGroup = group;
    ClearResult();
    m_pFilterUi->m_pEditStopDateTime->setTime(QTime(23, 59, 59));
    m_pFilterUi->m_pEditStopDateTime->setDate(QDate::currentDate());
    return true;
}

int CDisplayPicture::SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group)
{
    if (!OpenForGroup(group))
        return -1;
    std::vector<Zelvio::tagSnapshotFileData> records;
    Zelvio::CSingleton<Zelvio::CFileMgr>::Instance()->FindSnapshotFilesByGroup(
        records, long(StartTime().toSecsSinceEpoch()), long(StopTime().toSecsSinceEpoch()), m_hGroup);
    return ShowPicList(records);
}

bool CDisplayPicture::SearchSpan(long& start, long& stop) const
{
    const QDateTime from = StartTime();
    const QDateTime to = StopTime();
    if (to < from) {
        Toast(SharedText("The start time should be earlier than  end time."));
        return false;
    }
    if (from.addMonths(1) < to) {
        Toast(SharedText("Only support the snapshot query within one month period."));
        return false;
    }
    start = long(from.toSecsSinceEpoch());
    stop = long(to.toSecsSinceEpoch());
    return true;
}

int CDisplayPicture::SelectedStreamKey() const
{
    const CComboBox* combo = m_pFilterUi->m_pComboStream;
    const int row = combo->currentIndex();
    if (row <= 0 || !combo->model())
        return -1;
    return combo->model()->data(combo->model()->index(row, 0), Qt::UserRole).toInt();
}

void CDisplayPicture::SearchPicture()
{
    long start = 0;
    long stop = 0;
    if (!SearchSpan(start, stop))
        return;
    std::vector<Zelvio::tagSnapshotFileData> records;
    Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
    const int stream = SelectedStreamKey();
    if (stream >= 0)
        files->FindSnapshotFilesByStream(records, start, stop, unsigned(stream));
    else
        files->FindSnapshotFilesByGroup(records, start, stop, m_hGroup);
    ClearResult();
    ShowPicList(records);
}

void CDisplayPicture::OnSearch()
{
    m_pPicList->SetNoSelectedPic();
    SearchPicture();
}

void CDisplayPicture::StreamComboSelected(int)
{
    m_pPicList->SetNoSelectedPic();
    SearchPicture();
}

int CDisplayPicture::ShowPictures(const QString& title, const QList<QString>& thumbnails, const QList<QString>& tips)
{
    m_pTitle->setText(title);
    m_iRecordCount = thumbnails.size();
    if (thumbnails.isEmpty())
        return -1;
    m_keys = m_pPicList->AddPics(thumbnails);
    m_pPicList->SetLabelTips(tips);
    m_pPicList->setVisible(true);
    return 0;
}

void CDisplayPicture::SetItemRoles(int position, const char* path, const char* name, uint key, uint stream)
{
    CDataItem* item = position < m_keys.size() ? m_itemModel.GetItem(m_keys[position]) : nullptr;
    if (!item)
        return;
    item->SetData(qZelvio::ConvertToUnicode(path, false), RolePath);
    item->SetData(qZelvio::ConvertToUnicode(name, false), RoleName);
    item->SetData(key, RoleKey);
    item->SetData(stream, RoleStream);
}

int CDisplayPicture::ShowPicList(const std::vector<Zelvio::tagSnapshotFileData>& records)
{
    QList<QString> paths;
    QList<QString> tips;
    for (const Zelvio::tagSnapshotFileData& record : records) {
        paths << qZelvio::ConvertToUnicode(record.FilePath, false);
        tips << GetPicTooltip(record);
    }
    if (ShowPictures(tr("Local Snapshots"), paths, tips) != 0)
        return -1;
    SetPrivateData(records);
    return 0;
}

void CDisplayPicture::SetPrivateData(const std::vector<Zelvio::tagSnapshotFileData>& records)
{
    for (size_t i = 0; i < records.size(); ++i)
        SetItemRoles(int(i), records[i].FilePath, records[i].FileName, records[i].LSH, records[i].StreamLSH);
}

QString CDisplayPicture::GetPicTooltip(const Zelvio::tagSnapshotFileData& record) const
{
    const uint size = uint(record.FileSize);
    const uint kb = size > 1023 ? size >> 10 : 1;
    return QStringList{tr("Name:") + QLatin1Char(' ') + qZelvio::ConvertToUnicode(record.FileName, false),
                       tr("Path:") + QLatin1Char(' ') + qZelvio::ConvertToUnicode(record.FilePath, false),
                       tr("Size(KB):") + QString::number(kb),
                       tr("Create Time:") + QLatin1Char(' ')
                           + qZelvio::LocalDateTimeText(qint64(record.CreateTime))}
        .join(QLatin1Char('\n'));
}

void CDisplayPicture::OnSetPageInfo(uint uiTotalPageNum, uint uiCurPage)
{
    m_pPageInfo->SetPageInfo(int(uiTotalPageNum));
    m_pPageInfo->ShowSelectedPage(uiCurPage);
}

void CDisplayPicture::OnLabelClicked()
{
    if (QApplication::keyboardModifiers() != Qt::ControlModifier)
        m_pPicList->SetNoSelectedPic();
}

void CDisplayPicture::OnLabelDbClicked(uint uLsh)
{
    if (m_bOpened && m_keys.contains(uLsh))
        ShowPicsMgr(uLsh);
}

void CDisplayPicture::ShowPicsMgr(uint key)
{
    CDataItem* item = m_itemModel.GetItem(key);
    if (!item)
        return;
    if (!m_pViewer)
        m_pViewer = new SnapShotDialog(this);
    m_pViewer->SetSnapFile(item->GetData(RolePath).toString());
    m_pViewer->show();
}

QList<CDataItem*> CDisplayPicture::SelectedItems()
{
    m_selectionModel.ClearAll();
    QList<CDataItem*> items;
    for (uint key : m_pPicList->GetSelectedPics(&m_selectionModel))
        if (CDataItem* item = m_selectionModel.GetItem(key))
            items << item;
    return items;
}

QStringList CDisplayPicture::SelectedPaths()
{
    QStringList paths;
    for (CDataItem* item : SelectedItems())
        paths << item->GetData(RolePath).toString();
    return paths;
}

bool CDisplayPicture::RemoveSelected(const QString& emptyText, const QString& title, const QString& question,
                                     const QString& failedText, const Remover& remove)
{
    m_selectionModel.ClearAll();
    const QList<uint> selected = m_pPicList->GetSelectedPics(&m_selectionModel);
    if (selected.isEmpty()) {
        Toast(emptyText);
        return false;
    }
    if (CWarningDlg::CheckMessageInfo(title, question, this) != QDialog::Accepted)
        return true;
    Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
    bool allDone = true;
    uint64_t error = 0;
    for (uint key : selected) {
        CDataItem* item = m_selectionModel.GetItem(key);
        if (item && !remove(files, item->GetData(RoleKey).toUInt())) {
            allDone = false;
            error = files->GetLastErrorCode();
        }
    }
    if (!allDone) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(uint32_t(error >> 32), uint32_t(error), QString(), failedText, this);
        return false;
    }
    uint next = m_pPicList->GetNextPicLsh(selected.last());
    m_pPicList->DelPics(selected);
    for (uint key : selected)
        m_keys.removeAll(key);
    if (next == uint(-1))
        next = m_pPicList->GetFirstPicLsh();
    if (next != uint(-1))
        m_pPicList->SetPicSelected(next);
    return true;
}

bool CDisplayPicture::RemovePicture()
{
    return RemoveSelected(SharedText("Please choose a picture."), tr("Delete File"),
                          tr("Are you sure you want to delete selected files?"), tr("Remove file failed!"),
                          [](Zelvio::CFileMgr* files, uint key) { return files->DelSnapshotFile(key, true); });
}

bool CDisplayPicture::HasPermissionForAll(const QList<CDataItem*>& items, int permission) const
{
    for (CDataItem* item : items)
        if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(
                Zelvio::tagPermissionData::PermissionType(permission), item->GetData(RoleStream).toUInt()))
            return false;
    return true;
}

bool CDisplayPicture::SaveAs()
{
    const QList<CDataItem*> items = SelectedItems();
    if (items.isEmpty()) {
        Toast(SharedText("Please choose a picture."));
        return false;
    }
    if (!HasPermissionForAll(items, Zelvio::tagPermissionData::BackupLocalSnapshotFile)) {
        ToastAndEvent(SharedText("No backup capture file privilege."));
        return false;
    }
    QStringList paths;
    for (CDataItem* item : items)
        paths << item->GetData(RolePath).toString();
    return SaveAsFiles(paths, true, true);
}

bool CDisplayPicture::GetSaveAsInfo(QStringList sources, QStringList& targets, bool pictures)
{
    targets.clear();
    if (sources.isEmpty())
        return false;
    if (sources.size() == 1) {
        const QString filter = pictures ? tr("Image Files") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp)")
                                        : tr("Video Files") + QStringLiteral(" (*.mp4)");
        QString chosen = QFileDialog::getSaveFileName(this, tr("Save as"), sources.first(), filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty())
            return false;
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += pictures ? QStringLiteral(".jpg") : QStringLiteral(".mp4");
        targets << chosen;
        return true;
    }
    QString folder = QFileDialog::getExistingDirectory(this, tr("Save as"), sources.first(),
                                                       QFileDialog::ShowDirsOnly | QFileDialog::DontConfirmOverwrite);
    if (folder.isEmpty())
        return false;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    for (const QString& source : sources)
        targets << folder + QFileInfo(source).fileName();
    return true;
}

qint64 CDisplayPicture::GetTotalFilesSize(QStringList files)
{
    qint64 total = 0;
    for (const QString& file : files)
        total += QFileInfo(file).size();
    return total;
}

bool CDisplayPicture::IsFileExist(QStringList targets, QStringList& existing)
{
    existing.clear();
    for (const QString& target : targets)
        if (QFileInfo::exists(target))
            existing << target;
    return !existing.isEmpty();
}

QString CDisplayPicture::GetFailedFileInfo(QStringList files)
{
    QString text;
    for (const QString& file : files)
        text += QLatin1Char('\n') + QFileInfo(file).fileName();
    return text;
}

bool CDisplayPicture::SaveAsFiles(QStringList sources, bool pictures, bool overwrite)
{
    QStringList targets;
    if (!GetSaveAsInfo(sources, targets, pictures))
        return false;
    const uint8_t space =
        CheckHDSpace(QFileInfo(targets.first()).absolutePath(), (unsigned long long)GetTotalFilesSize(sources));
    if (space != HDSpaceEnough) {
        ToastAndEvent(Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(space));
        return false;
    }
    QStringList existing;
    if (IsFileExist(targets, existing)
        && CWarningDlg::CheckMessageInfo(tr("Information"),
                                         tr("Some files are already exist, do you want overwrite them?"), this)
               != QDialog::Accepted)
        return false;
    ChaseDialog wait(this, QStringLiteral(":/images/Loading.gif"), tr("Writing..."), true);
    connect(this, &CDisplayPicture::StopSaveChase, &wait, &ChaseDialog::OnImmediatelyStopChase);
    CCopyFileThread copier;
    copier.SetFileInfo(sources, targets, overwrite);
    connect(&copier, &CCopyFileThread::SendSaveFinish, this, &CDisplayPicture::OnSaveAsFinished,
            Qt::QueuedConnection);
    connect(&wait, &ChaseDialog::SignalCancel, &copier, &CCopyFileThread::OnStopCopyFileThread,
            Qt::DirectConnection);
    copier.start(QThread::InheritPriority);
    wait.exec();
    copier.wait();
    return true;
}

void CDisplayPicture::OnSaveAsFinished(bool bSuccess, QStringList listFailedFiles)
{
    emit StopSaveChase();
    if (bSuccess)
        Toast(tr("Save as successed."));
    else
        Toast(tr("Files:") + GetFailedFileInfo(listFailedFiles) + QLatin1Char('\n') + tr("Save as failed!"));
}

qint64 CDisplayPicture::MailSize(const QStringList& paths, const QString& tooBigText, bool addEvent) const
{
    const qint64 total = GetTotalFilesSize(paths);
    if (total <= kMaxMailBytes)
        return total;
    if (addEvent)
        ToastAndEvent(tooBigText);
    else
        Toast(tooBigText);
    return -1;
}

bool CDisplayPicture::SendEmailWithFile()
{
    const QStringList paths = SelectedPaths();
    if (paths.isEmpty()) {
        Toast(tr("Please choose a picture."));
        return false;
    }
    if (MailSize(paths, tr("The size of file(s) should be less than 5M."), false) < 0)
        return false;
    SendEmail(tr("Snapshot"), tr("Picture"), paths, this);
    return true;
}

void CDisplayPicture::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Sized at its first layout, not when built: sizing styles the whole
    // bar, which a browser made but not yet shown need not pay for.
    if (!m_bFilterSized) {
        m_pFilterFrame->adjustSize();
        m_bFilterSized = true;
    }
    const int w = width();
    const int h = height();
    const int f = m_pFilterFrame->height();
    const int l = m_pTitle->height();
    const int p = m_pPageInfo->height();
    m_pFilterFrame->setGeometry(10, 10, w - 20, f);
    m_pTitle->setGeometry(10, f + 10, w - 20, l);
    m_pPicList->setGeometry(10, f + l + 20, w - 20, h - p - f - l - 20);
    m_pPageInfo->setGeometry(10, h - p, w - 20, p);
}

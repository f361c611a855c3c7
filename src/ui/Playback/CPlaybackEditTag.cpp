#include "CPlaybackEditTag.h"

#include "CPlayBackWidgetPrivate.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "MainViewBusiness/TagName.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "Public/TimeSlider/CLineEditDialog.h"

#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/CStreamDownloader.h"

#include <QDateTime>
#include <QGridLayout>
#include <QPointer>
#include <QStandardItemModel>

#include <algorithm>

namespace {

QStandardItem* ButtonCell(const char* icon)
{
    auto* cell = new QStandardItem(qZelvio::CachedIcon(QString::fromLatin1(icon)), QString());
    cell->setData(1, CTableView::kButtonRole);
    return cell;
}

}  // namespace

CPlaybackEditTag::CPlaybackEditTag(CPlayBackWidgetPrivate* page, int windowIndex, QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_pPage(page), m_iWindowIndex(windowIndex)
{
    SetShowCloseBtn(true);
    SetShowOKBtn(false);
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("CPlaybackEditTagClass"));
    auto* layout = new QGridLayout(form);
    layout->setVerticalSpacing(8);
    m_pViewLog = new CTableView(form);
    m_pViewLog->setObjectName(QStringLiteral("m_pViewLog"));
    layout->addWidget(m_pViewLog, 0, 0);
    // The size is the least: the dialog grows to keep every column in sight.
    SetLeastSize(QSize(650, 600));
    m_pViewLog->SetColumnsInSight(true);
    m_pViewLog->SetOpenMouseState(true);

    m_pModel = new QStandardItemModel(m_pViewLog);
    m_pModel->setHorizontalHeaderLabels(
        {tr("Index"), tr("Tag Name"), tr("Tag Time"), tr("Edit"), tr("Delete"), tr("Location")});
    m_pViewLog->setModel(m_pModel);
    // The time column as wide as a time needs in the view's fonts.
    m_pViewLog->SetColumnWidths({60, 170, 140, 60, 60, 70},
                                {QString(), QString(), QStringLiteral("0000-00-00 00:00:00000")});
    const std::vector<Zelvio::CPlaybackFile*> tags = CPlayBackWidgetPrivate::FilesOf(page->m_mapTagFiles, windowIndex);
    for (size_t row = 0; row < tags.size(); ++row)
        InsertLabelFile(int(row), tags[row]);
    connect(m_pViewLog, &CTableView::ClickedBtn, this, &CPlaybackEditTag::OnClickAction);
}

CPlaybackEditTag::~CPlaybackEditTag() = default;

Zelvio::CPlaybackRemote* CPlaybackEditTag::Remote() const
{
    return m_pPage ? m_pPage->GetPlaybackRemote(m_iWindowIndex) : nullptr;
}

void CPlaybackEditTag::InsertLabelFile(Zelvio::CPlaybackFile* tag)
{
    const std::vector<Zelvio::CPlaybackFile*> tags = CPlayBackWidgetPrivate::FilesOf(m_pPage->m_mapTagFiles,
                                                                                    m_iWindowIndex);
    const auto found = std::find(tags.cbegin(), tags.cend(), tag);
    if (found != tags.cend())
        InsertLabelFile(int(found - tags.cbegin()), tag);
}

void CPlaybackEditTag::InsertLabelFile(int row, Zelvio::CPlaybackFile* tag)
{
    const unsigned time = unsigned(tag->BegTime);
    auto* when = new QStandardItem(qZelvio::LocalDateTimeText(tag->BegTime));
    when->setData(time, kTimeRole);
    QStandardItem* location = ButtonCell(":/images/MainView/Preview/playback.png");
    location->setData(time, kTimeRole);
    QList<QStandardItem*> cells{new QStandardItem(QString::number(row + 1)),
                                new QStandardItem(qZelvio::ConvertToUnicode(tag->FileName.c_str())),
                                when,
                                ButtonCell(":/images/Playback/Edit.png"),
                                ButtonCell(":/images/Playback/Delete.png"),
                                location};
    for (QStandardItem* cell : cells)
        cell->setEditable(false);
    m_pModel->insertRow(std::clamp(row, 0, m_pModel->rowCount()), cells);
    UpdateTagIndex(row);
}

void CPlaybackEditTag::UpdateTagIndex(int from)
{
    for (int row = std::max(from, 0); row < m_pModel->rowCount(); ++row)
        m_pModel->setData(m_pModel->index(row, IndexColumn), QString::number(row + 1), Qt::EditRole);
}

bool CPlaybackEditTag::MayChange()
{
    Zelvio::CPlaybackRemote* remote = Remote();
    return remote
           && g_VerifyPrivilege(Zelvio::tagPermissionData::PlaybackRemoteFile, remote->GetStream(), this,
                                qZelvio::NoPrivilegeShowAtRightBottom);
}

void CPlaybackEditTag::OnClickAction(const QModelIndex& index)
{
    switch (index.column()) {
    case LocationColumn:
        emit SignalSetPlaybackTime(m_iWindowIndex, time_t(index.data(kTimeRole).toUInt()));
        break;
    case DeleteColumn:
        DeleteRow(index.row());
        break;
    case EditColumn:
        RenameRow(index.row());
        break;
    default:
        break;
    }
}

void CPlaybackEditTag::DeleteRow(int row)
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote)
        return;
    if (remote->GetDownloader().GetCurrentIndex() != -1) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(tr("Please stop download tag first."), this, false);
        return;
    }
    if (!MayChange())
        return;
    if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure you want to delete the tag?"), this) != 1)
        return;
    const long time = long(m_pModel->index(row, TimeColumn).data(kTimeRole).toUInt());
    // The question ran a loop of its own: the window may have lost its engine.
    remote = Remote();
    if (!remote || !remote->DeleteLabelFiles(time))
        return;
    if (m_pModel->removeRows(row, 1)) {
        UpdateTagIndex(row);
        emit SignalDeleteTag(row);
    }
}

void CPlaybackEditTag::RenameRow(int row)
{
    if (!MayChange())
        return;
    QPointer<CLineEditDialog> dialog = new CLineEditDialog(this);
    m_uEditedTagTime = m_pModel->index(row, TimeColumn).data(kTimeRole).toUInt();
    dialog->SetTagTime(m_pModel->index(row, TimeColumn).data().toString());
    dialog->SetInputText(m_pModel->index(row, NameColumn).data().toString());
    connect(dialog.data(), &CLineEditDialog::SignalSaveInput, this, &CPlaybackEditTag::OnAddTag);
    dialog->exec();
    delete dialog.data();
}

void CPlaybackEditTag::OnAddTag(const QString& name)
{
    Zelvio::CPlaybackRemote* remote = Remote();
    if (!remote || !MayChange())
        return;
    if (!remote->ModifyLabelFile(qZelvio::TagNameToDevice(name), long(m_uEditedTagTime)))
        return;
    // The row of the tag that was opened, whichever row is current now.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->index(row, TimeColumn).data(kTimeRole).toUInt() == m_uEditedTagTime) {
            m_pModel->setData(m_pModel->index(row, NameColumn), name, Qt::EditRole);
            break;
        }
    }
}

// The playback page's search commands: the ticked cameras, or those dropped
// on a window, bound to windows and fresh engines, the conditions and the
// time bar's filters set, and the search run behind the wait dialog.
#include "CPlayBackWidget.h"

#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackGroupView.h"
#include "CPlaybackSearchThread.h"
#include "CPlaybackWidgetForm.h"
#include "CPlaybackWnd.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/ChaseDialog.h"
#include "EventSearch/HandleTarget.h"
#include "Public/CComboBox.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/GuiHelper.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"
#include "Public/CSingleton.h"

#include <QCheckBox>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <algorithm>
#include <memory>

using Zelvio::CHandle;
using Zelvio::CPlaybackRemote;
using Zelvio::CStream;
using Split = CInterfaceSplitManager::SplitType;

namespace {

constexpr int kAllTypes = 255;
// These two levels are filter ids of the time bar only. They share one number space with the
// record types from the combo box and must not collide with them.
constexpr int kSmartLevel = 100;
constexpr int kTagLevel = 101;

}  // namespace

void CPlayBackWidget::Toast(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

bool CPlayBackWidget::MayPlayBack(const CHandle<CStream>& camera)
{
    // A camera that is gone is refused silently; only a missing privilege is reported, with the
    // camera's name.
    CStream* stream = qZelvio::HandleTarget(camera);
    if (!stream)
        return false;
    const Zelvio::tagStreamData row = stream->GetStreamData();
    if (Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::PlaybackRemoteFile, row.LSH))
        return true;
    Toast(qZelvio::ConvertToUnicode(row.Name) + QStringLiteral(" ") + tr("No remote playback privilege."));
    return false;
}

bool CPlayBackWidget::CardNumberMissing()
{
    // True means the search must not start. A box that is unticked or disabled sets no card
    // condition, and text made only of spaces counts as empty.
    if (!ui->m_pCardCkBox->isChecked() || !ui->m_pCardCkBox->isEnabled()
        || !ui->m_pCardLEdit->text().trimmed().isEmpty())
        return false;
    Toast(tr("Card cannot be empty."));
    return true;
}

// Gives each camera the next window from first on, with a new engine in place of the one the
// window had. With first = 14 and four cameras, windows 14 and 15 are filled and the loop stops at
// kWindowCount.
void CPlayBackWidget::BindCameras(const std::vector<CHandle<CStream>>& cameras, int first)
{
    int window = first;
    for (const CHandle<CStream>& camera : cameras) {
        CHandle<Zelvio::CDevice> device = qZelvio::HandleTarget(camera) ? GetHDeviceByHStream(
                                                                               const_cast<CHandle<CStream>&>(camera))
                                                                         : CHandle<Zelvio::CDevice>();
        // A device that stays off line shows up as a failed search.
        if (Zelvio::CDevice* host = qZelvio::HandleTarget(device); host && !host->m_bOnline.load())
            host->Login();
        if (window >= CPlayBackWidgetPrivate::kWindowCount)
            break;
        auto* engine = new CPlaybackRemote;
        // From here the page state owns the engine and the window observes it; the previous engine
        // of this window is already deleted.
        m_pPrivate->SetPlaybackRemote(window, engine);
        CPlaybackWnd* playback = m_pPrivate->m_vecPlaybackWnd[window];
        playback->SetStream(camera);
        if (CStream* stream = qZelvio::HandleTarget(camera)) {
            const Zelvio::tagStreamData row = stream->GetStreamData();
            Zelvio::tagOperationLog log = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::StartRemotePlayback,
                                                                    tr("Remote Recording Files Query"),
                                                                    row.GroupLSH, row.LSH);
            log.DeviceLSH = uint32_t(-1);
            qZelvio::AddOperationLog(log);
        }
        // Only the first four windows can belong to the synchronous group. The group is given the
        // window's native id as the surface to play on.
        if (window < CPlayBackWidgetPrivate::kSyncWindows && m_pPrivate->m_pSynPlayback)
            m_pPrivate->m_pSynPlayback->AddPlaybackRemote(engine, reinterpret_cast<void*>(playback->GetPlayWndId()));
        ++window;
    }
}

// Picks a layout large enough for the last window bound: end is one past it. Three cameras from
// window 4 give end = 7 and so a 3x3 layout, although 2x2 would hold three.
void CPlayBackWidget::LayoutAfterBinding(int count, int end)
{
    CInterfaceSplitManager* layouts = m_pPrivate->m_pSplitManager;
    QCheckBox* sync = ui->m_pSynchronousChkBox;
    Split split = layouts->GetSplitType();
    if (sync->isEnabled() && sync->isChecked()) {
        split = Split::SPLIT_2X2_4;
    } else if (end >= 10) {
        split = Split::SPLIT_4X4_16;
        sync->setEnabled(false);
    } else if (end >= 5) {
        split = Split::SPLIT_3X3_9;
        sync->setEnabled(false);
    } else if (end >= 2) {
        split = Split::SPLIT_2X2_4;
    }
    // The layout only grows, and never for a single camera.
    if (count != 1 && layouts->GetSplitType() < split)
        layouts->ReDisplay(split);
    // Decided from the layout really in force, which may differ from the split picked above, and
    // so it overrides the disabling done there. Synchronous playback is offered in the 2x2 layout
    // only.
    sync->setEnabled(layouts->GetSplitType() == Split::SPLIT_2X2_4);
}

void CPlayBackWidget::ReadSearchConditions()
{
    QDate first;
    QDate last;
    ui->m_pCalendarWidget->GetSelectedDate(first, last);
    // Both ends are included: one selected day runs from 00:00:00 to 23:59:59 local time. The
    // times are taken before the two dates are passed on to GetRangDate, and the slider gets what
    // the variables hold after that call.
    m_pPrivate->m_tmSearchBegin = time_t(QDateTime(first, QTime(0, 0, 0)).toSecsSinceEpoch());
    m_pPrivate->m_tmSearchEnd = time_t(QDateTime(last, QTime(23, 59, 59)).toSecsSinceEpoch());
    GetRangDate(first, last);
    ui->m_pMultiTimeSlider->SetTimeRange(first, last);
    // The same test of ticked and enabled as in CardNumberMissing; otherwise an empty string
    // stands for no card condition.
    m_pPrivate->m_strCardNo = ui->m_pCardCkBox->isChecked() && ui->m_pCardCkBox->isEnabled()
                                  ? ui->m_pCardLEdit->text().toLocal8Bit().toStdString()
                                  : std::string();
    m_pPrivate->m_iRecordType = ui->m_pRecordTypeComboBox->currentData(Qt::UserRole).toInt();
}

// Fills the filter list of each time bar row from first on, at most up to the last window. It
// reads m_iRecordType and asks the engines what their devices support, so the conditions must be
// read and the cameras bound before.
void CPlayBackWidget::SetTimeLevels(int first, int count)
{
    CMultiTimeSlider* slider = ui->m_pMultiTimeSlider;
    CComboBox* types = ui->m_pRecordTypeComboBox;
    const int type = m_pPrivate->m_iRecordType;
    QList<CTimeSliderFilterPopup::Filter> levels;
    const auto add = [&](int item) {
        levels.append({ types->itemIcon(item), types->itemText(item), types->itemData(item).toInt() });
    };
    for (int row = first; row < first + count && row < CPlayBackWidgetPrivate::kWindowCount; ++row) {
        levels.clear();
        if (type == kAllTypes) {
            for (int item = 0; item < types->count(); ++item) {
                // With all types chosen, each single type gets its own filter and the entry for
                // all is left out.
                if (types->itemData(item).toInt() != kAllTypes)
                    add(item);
            }
        } else {
            add(types->currentIndex());
            // Motion and alarm also cover the records of both.
            if (type == 1 || type == 2) {
                for (int also : {3, 4}) {
                    const int item = types->findData(also, Qt::UserRole);
                    // findData returns -1 for a type the combo box does not hold, and that type is
                    // skipped. Type 1 thus gives up to three filters: itself, 3 and 4.
                    if (item >= 0)
                        add(item);
                }
            }
        }
        // Read once: an icon made from its file reads the picture again.
        static const QIcon tagIcon(QStringLiteral(":images/public/Timeslider/IconTag.png"));
        static const QIcon smartIcon(QStringLiteral(":images/public/Timeslider/IconSmart.png"));
        if (m_pPrivate->IsSupportTag(row))
            levels.append({ tagIcon, tr("Tag"), kTagLevel });
        if (m_pPrivate->IsSupportSmart(row))
            levels.append({ smartIcon, tr("Smart Search"), kSmartLevel });
        slider->SetTimeLevels(row, levels);
    }
}

// One camera without the privilege fails the whole request. The list may then be partly filled, so
// callers must drop it on false; MayPlayBack has already told the user why.
bool CPlayBackWidget::CamerasOf(const std::vector<QModelIndex>& rows, std::vector<CHandle<CStream>>& cameras)
{
    for (const QModelIndex& row : rows) {
        const CHandle<CStream> camera = m_pGroupModel->GetHStreamByIndex(row);
        if (camera.Empty())
            continue;
        if (!MayPlayBack(camera))
            return false;
        cameras.push_back(camera);
    }
    return true;
}

// The order matters: SetTimeLevels needs the engines from BindCameras and the record type from
// ReadSearchConditions, and RunSearch comes last because it blocks in the wait dialog until the
// search ends. The result is false when the dialog was cancelled.
bool CPlayBackWidget::SearchIn(const std::vector<CHandle<CStream>>& cameras, int first, int count)
{
    m_pPrivate->m_iFirstSearchWnd = first;
    m_pPrivate->m_iSearchCount = count;
    BindCameras(cameras, first);
    LayoutAfterBinding(count, first + count);
    ReadSearchConditions();
    SetTimeLevels(first, count);
    return RunSearch();
}

bool CPlayBackWidget::RunSearch()
{
    // The thread object lives on the stack, so the function must not return before search.wait()
    // has.
    CPlaybackSearchThread search(m_pPrivate, CPlaybackSearchThread::AllFile);
    // One wait dialog for every search: made, styled and laid out once. A
    // search started while it waits gets one of its own.
    const auto make = [this] {
        return new ChaseDialog(this, QStringLiteral(":/images/Loading.gif"), tr("Search..."), true);
    };
    std::unique_ptr<ChaseDialog> inner;
    if (!m_pSearchChase)
        m_pSearchChase = make();
    else if (m_pSearchChase->isVisible())
        inner.reset(make());
    ChaseDialog& chase = inner ? *inner : *m_pSearchChase;
    chase.ReadyForNextWait();
    // The connections below go with this search's thread.
    // The dialog's own check comes every half second; the end closes it at
    // once, its check is left for an end heard before the dialog's loop.
    connect(&search, &CPlaybackSearchThread::SendWriteOver, &chase, &ChaseDialog::SetStopChase);
    connect(&search, &CPlaybackSearchThread::SendWriteOver, &chase, &ChaseDialog::OnImmediatelyStopChase,
            Qt::QueuedConnection);
    // A direct connection runs OnStopThread at once in the thread that emits the cancel signal,
    // without needing an event loop in the search thread.
    connect(&chase, &ChaseDialog::SignalCancel, &search, &CPlaybackSearchThread::OnStopThread,
            Qt::DirectConnection);
    search.StartThread();
    const bool accepted = chase.exec() == QDialog::Accepted;
    // A cancelled search still ends the engine call it is in; what it found
    // until then is shown too.
    search.wait();
    // Results are taken over only after wait(), when the search thread can no longer be writing
    // them.
    search.TakeOver();
    OnSearchFinished();
    return accepted;
}

void CPlayBackWidget::OnSearchPlayback()
{
    if (!m_pGroupModel)
        return;
    std::vector<CHandle<CStream>> cameras;
    if (!CamerasOf(m_pGroupModel->CheckedCameras(), cameras))
        return;
    if (cameras.empty()) {
        Toast(tr("Please select a camera to search."));
        return;
    }
    if (cameras.size() > size_t(CPlaybackGroupModel::kMaxChecked) || CardNumberMissing())
        return;
    // With no window selected the index is -1 and the search starts at window 0. With window 6
    // selected and three cameras ticked, windows 6 to 8 are used. A cancelled search leaves the
    // ticks in place for another try.
    if (!SearchIn(cameras, std::max(m_pPrivate->m_iSelectedWnd, 0), int(cameras.size())))
        return;
    // The ticked rows are fetched afresh because the wait dialog ran an event loop, during which
    // the model may have changed and made earlier indexes stale.
    for (const QModelIndex& row : m_pGroupModel->CheckedCameras())
        m_pGroupModel->setData(row, Qt::Unchecked, Qt::CheckStateRole);
}

void CPlayBackWidget::OnSearchSelected(int iId)
{
    if (!m_pGroupModel || iId < 0 || iId >= CPlayBackWidgetPrivate::kWindowCount || CardNumberMissing())
        return;
    QModelIndexList selected = ui->m_pPlayBackTreeView->selectionModel()->selectedIndexes();
    // The selection model promises no order. Sorting, by row number first, makes the cameras fill
    // the windows in a repeatable sequence.
    std::sort(selected.begin(), selected.end());
    // Group rows cannot be dragged; one selected beside cameras is skipped.
    std::vector<CHandle<CStream>> cameras;
    if (!CamerasOf(std::vector<QModelIndex>(selected.begin(), selected.end()), cameras))
        return;
    if (cameras.empty())
        return;
    // Binding stops at a zero channel; a zero channel alone does nothing.
    const auto zero = std::find_if(cameras.begin(), cameras.end(),
                                   [](const CHandle<CStream>& camera) { return StreamIsZeroChannel(camera); });
    if (zero == cameras.begin() && cameras.size() == 1)
        return;
    const int count = int(cameras.size());
    cameras.erase(zero, cameras.end());
    if (!SearchIn(cameras, iId, count))
        return;
    // Playback starts only after a search that was not cancelled, and the loop stays within the
    // existing windows when the drop was near the last one.
    for (int window = iId; window < iId + count && window < m_pPrivate->m_vecPlaybackWnd.size(); ++window)
        m_pPrivate->m_vecPlaybackWnd[window]->OnPlay();
}

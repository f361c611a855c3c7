// The playback page's start of playback at a clicked time, alone or for the
// synchronous group, and the selection of a window, which loads its last
// search conditions back into the left panel.
#include "CPlayBackWidget.h"

#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackGroupView.h"
#include "CPlaybackWidgetForm.h"
#include "CPlaybackWnd.h"

#include "EventSearch/HandleTarget.h"
#include "Public/CComboBox.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/GuiHelper.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QLineEdit>

using Zelvio::CPlaybackRemote;

namespace {

// Same privilege test as MayPlayBack but without the message, since the group start checks up to
// four windows and would otherwise show one message for each refused camera. The engine must not
// be null; a camera that is gone gives false.
bool MayPlayQuietly(const CPlaybackRemote* engine)
{
    const Zelvio::CStream* camera = qZelvio::HandleTarget(engine->GetStream());
    return camera
           && Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::PlaybackRemoteFile,
                                                                 camera->GetStreamData().LSH);
}

}  // namespace

void CPlayBackWidget::OnStartPlayback(int iIndex, time_t tmClick)
{
    // The index comes from the time bar row and is checked once here, because the code below
    // indexes m_vecPlaybackWnd directly.
    if (iIndex < 0 || iIndex >= m_pPrivate->m_vecPlaybackWnd.size())
        return;
    QCheckBox* sync = ui->m_pSynchronousChkBox;
    if (sync->isEnabled() && sync->isChecked() && iIndex < CPlayBackWidgetPrivate::kSyncWindows) {
        // Every idle window of the group starts at the time, then all of
        // them move there together.
        const QMap<unsigned int, CPlaybackRemote*> engines = m_pPrivate->EnginesSnapshot();
        // Walks a copy of the engine map, so a change to the map during StartPlayback does not
        // disturb the iterators.
        for (auto entry = engines.cbegin(); entry != engines.cend(); ++entry) {
            const int window = int(entry.key());
            CPlaybackRemote* engine = entry.value();
            if (!engine || window >= CPlayBackWidgetPrivate::kSyncWindows || engine->GetStream().Empty())
                continue;
            // Windows already playing are not started again; SetSyncPlaybackTime moves them below.
            // One failed start reports its error and the others still go on.
            if (!MayPlayQuietly(engine) || CPlayBackWidgetPrivate::IsPlaying(engine))
                continue;
            auto* frame = reinterpret_cast<void*>(m_pPrivate->m_vecPlaybackWnd[window]->GetPlayWndId());
            if (!engine->StartPlayback(frame, long(tmClick)))
                m_pPrivate->ShowErrorCode(window);
        }
        if (m_pPrivate->m_pSynPlayback)
            m_pPrivate->m_pSynPlayback->SetSyncPlaybackTime(long(tmClick));
        // The clicked window takes over the group's speed step. With cameras in windows 0, 1 and 3
        // and a click in row 0, it gets the step of window 3; without another camera it gets 0.
        if (CPlaybackRemote* engine = m_pPrivate->GetPlaybackRemote(iIndex))
            engine->GetPlayer().SetSpeedTo(m_pPrivate->GroupSpeed(iIndex));
        return;
    }
    CPlaybackRemote* engine = m_pPrivate->GetPlaybackRemote(iIndex);
    if (!engine || !MayPlayBack(engine->GetStream()))
        return;
    // A playing engine only jumps to the new time; an idle one is started on the window's native
    // surface. Both report failure by their result, so one error path serves both.
    const bool done = CPlayBackWidgetPrivate::IsPlaying(engine)
                          ? engine->SetPlaybackTime(long(tmClick))
                          : engine->StartPlayback(
                              reinterpret_cast<void*>(m_pPrivate->m_vecPlaybackWnd[iIndex]->GetPlayWndId()),
                              long(tmClick));
    if (!done)
        m_pPrivate->ShowErrorCode(iIndex);
}

void CPlayBackWidget::OnSelectedPlaybackWnd(int window)
{
    // Done before the early returns, so the tool frames follow the selection even for a window
    // without a camera.
    OnShowToolBar(window);
    CPlaybackRemote* engine = m_pPrivate->GetPlaybackRemote(window);
    if (!engine || engine->GetStream().Empty()) {
        if (m_pPrivate->m_pDynamicFrame)
            m_pPrivate->m_pDynamicFrame->hide();
        InitSearchCondition();
        return;
    }
    if (m_pGroupModel) {
        const QModelIndex row = m_pGroupModel->GetStreamIndex(engine->GetStream());
        if (row.isValid())
            ui->m_pPlayBackTreeView->setCurrentIndex(row);
    }
    long from = 0;
    long to = 0;
    int type = 255;
    Zelvio::LockedType::Type locked = Zelvio::LockedType::All;
    std::string card;
    engine->GetFindRecordCondition(from, to, type, locked, card);
    // The begin time staying 0 means the engine has no stored search, and the left panel keeps
    // what it shows.
    if (from == 0)
        return;
    if (!card.empty()) {
        const QModelIndex current = ui->m_pPlayBackTreeView->currentIndex();
        // The card fields are filled in either case but can be edited only while the current
        // camera row is ticked. The row was made current above, so this normally looks at the
        // selected window's camera.
        const bool checked = current.isValid() && current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        ui->m_pCardCkBox->setChecked(true);
        ui->m_pCardLEdit->setText(qZelvio::ConvertToUnicode(card.c_str()));
        ui->m_pCardCkBox->setEnabled(checked);
        ui->m_pCardLEdit->setEnabled(checked);
    } else {
        ui->m_pCardCkBox->setChecked(false);
        ui->m_pCardLEdit->clear();
    }
    CComboBox* types = ui->m_pRecordTypeComboBox;
    // 255, all types, maps straight to the first entry. A type the combo box does not hold gives
    // -1 and leaves the choice unchanged.
    const int item = type == 255 ? 0 : types->findData(type, Qt::UserRole);
    if (item >= 0)
        types->setCurrentIndex(item);
    const QDate first = QDateTime::fromSecsSinceEpoch(from).date();
    ui->m_pCalendarWidget->SetSelectedDate(first, QDateTime::fromSecsSinceEpoch(to).date());
    QDate day = first;
    // A search can span several days. While playing, the slider goes to the day on screen: for a
    // search over three days now playing in the second, that is the second day, not the first.
    if (CPlayBackWidgetPrivate::IsPlaying(engine))
        day = QDateTime::fromSecsSinceEpoch(qint64(engine->GetPlayer().GetOSDTime())).date();
    ui->m_pMultiTimeSlider->OnPlayTime(QDateTime(day, QTime(12, 0, 0)));
}

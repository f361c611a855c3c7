// A playback window's tags: quick and named adds at the picture's time, the
// tag editor, the marks on the window's time row and the tag controls.
#include "CPlaybackWnd.h"

#include "CPlaybackDownLoad.h"
#include "CPlaybackEditTag.h"
#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackWndPrivate.h"
#include "CPlaybackSearchThread.h"
#include "CPlaybackTagToolBar.h"
#include "Dialog/ChaseDialog.h"
#include "Public/DateTimeText.h"
#include "liveview/CVideoSurfaceFrame.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/SynPlaybackRemote.h"
#include "CTagMenu.h"

#include "CBusinessInterfaceMgr.h"
#include "Event/TimeLevel.h"
#include "EventSearch/HandleTarget.h"
#include "MainViewBusiness/TagName.h"
#include "Public/TimeSlider/CLineEditDialog.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"

#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CHandleException.h"

#include <QBrush>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

using Zelvio::CPlaybackRemote;

CPlaybackEditTag* CPlaybackWnd::EditTagDialog() const
{
    return m_pEditTagDlg.data();
}

QToolButton* CPlaybackWnd::TagButton()
{
    return ToolButton(ToolTag);
}

bool CPlaybackWnd::SwitchToolMode(int mode, QWidget* panel)
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    int& current = page->m_mapToolMode[int(m_uWndId)];
    if (current == mode && int(m_uWndId) == page->m_iSelectedWnd) {
        if (panel)
            panel->hide();
        current = 0;
        OnSelectedThis();
        return false;
    }
    // One side panel at a time: the new one replaces the other.
    current = mode;
    OnSelectedThis();
    return true;
}

void CPlaybackWnd::OnOpenTag()
{
    if (SwitchToolMode(2, d->m_pPagePrivate->m_pTagToolBar))
        emit SignalShowTagToolBar(int(m_uWndId));
}

void CPlaybackWnd::UpdateTagToolBar()
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    CPlaybackRemote* engine = Engine();
    if (!engine) {
        if (page->m_pLabelConnectMode && int(m_uWndId) == page->m_iSelectedWnd)
            page->m_pLabelConnectMode->hide();
        return;
    }
    try {
        page->SetVoiceState(m_uWndId, engine->GetPlayer().GetPlayStream().IsSoundOpen());
        page->SetLinkMode(m_uWndId, engine->GetLinkMode());
        const bool tags = page->IsSupportTag(int(m_uWndId));
        SetToolEnabled(ToolTag, tags);
        m_pTagMenu->setEnabled(tags);
        if (!tags || int(m_uWndId) != page->m_iSelectedWnd)
            return;
        bool canAdd = false;
        if (CPlayBackWidgetPrivate::IsPlaying(engine)) {
            // Recordings of the device, its events and tags, and those of a
            // network disk: the engine keeps no flag that tells a disk read
            // apart from the device's stream.
            if (const Zelvio::CPlaybackFile* file = engine->GetPlayer().GetCurPlayFile()) {
                const int type = int(file->GetFileType());
                canAdd = type >= Zelvio::CPlaybackFile::DVRContinuous && type <= Zelvio::CPlaybackFile::NASContinuous;
            }
        }
        emit SignalEnableAddTag(canAdd);
    } catch (const Zelvio::CHandleException&) {
        // The camera went meanwhile: the controls keep their state.
    }
}

bool CPlaybackWnd::MayTag()
{
    CPlaybackRemote* engine = Engine();
    if (!CPlayBackWidgetPrivate::IsPlaying(engine))
        return false;
    if (CPlayBackWidgetPrivate::IsDownloading(engine)) {
        Toast(tr("Please stop download first."));
        return false;
    }
    // The editor and the bar outlive a change of user: the right is asked now.
    return MayUse(Zelvio::tagPermissionData::PlaybackRemoteFile, QT_TR_NOOP("No remote playback privilege."));
}

void CPlaybackWnd::TagAdded(Zelvio::CPlaybackFile* tag)
{
    if (!tag) {
        d->m_pPagePrivate->ShowErrorCode(int(m_uWndId));
        return;
    }
    // Both dialogs find the new row's place in the reloaded list.
    OnReLoadTag();
    if (m_pDownLoadDlg)
        m_pDownLoadDlg->InsertLabelFile(tag);
    if (m_pEditTagDlg)
        m_pEditTagDlg->InsertLabelFile(tag);
}

void CPlaybackWnd::OnAddDefaultTag()
{
    if (!MayTag())
        return;
    TagAdded(Engine()->InsertLabelFile(std::string()));
}

void CPlaybackWnd::OnAddCustomTag()
{
    if (!MayTag())
        return;
    CPlaybackRemote* engine = Engine();
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    // Windows in step pause and go on together: one paused alone is set going
    // again by the group's next pass while the name is typed, and is left
    // behind the others.
    const bool inStep = page->IsSyncPlayback() && m_uWndId < unsigned(CPlayBackWidgetPrivate::kSyncWindows);
    const bool paused = inStep ? page->IsSyncPause() : !m_pActPause->isEnabled();
    m_bUserPause = true;
    if (inStep) {
        // Each window of the group shows the pause as the user's, not as
        // waiting for a slower window.
        for (int w = 0; w < CPlayBackWidgetPrivate::kSyncWindows; ++w) {
            CPlaybackWnd* window = page->m_vecPlaybackWnd.value(w);
            if (window && CPlayBackWidgetPrivate::IsPlaying(page->GetPlaybackRemote(w)))
                window->m_bUserPause = true;
        }
        page->m_pSynPlayback->SyncPause(true);
    } else {
        engine->Pause(true);
    }
    QPointer<CLineEditDialog> dialog = new CLineEditDialog(this);
    dialog->SetTitle(tr("Add Custom Tag"));
    const unsigned int shown = engine->GetPlayer().GetOSDTime();
    if (shown != unsigned(-1))
        dialog->SetTagTime(qZelvio::LocalDateTimeText(qint64(shown)));
    connect(dialog.data(), &CLineEditDialog::SignalSaveInput, this, &CPlaybackWnd::OnAddTag);
    QPointer<CPlaybackWnd> self(this);
    dialog->exec();
    delete dialog.data();
    // The dialog's loop may have reset the window or ended its engine.
    if (!self || paused)
        return;
    if (inStep) {
        if (page->IsSyncPlayback())
            page->m_pSynPlayback->SyncPause(false);
    } else if (CPlaybackRemote* now = Engine(); now == engine && CPlayBackWidgetPrivate::IsPlaying(now)) {
        now->Pause(false);
    }
}

void CPlaybackWnd::OnAddTag(const QString& name)
{
    CPlaybackRemote* engine = Engine();
    if (!CPlayBackWidgetPrivate::IsPlaying(engine)
        || !MayUse(Zelvio::tagPermissionData::PlaybackRemoteFile, QT_TR_NOOP("No remote playback privilege.")))
        return;
    TagAdded(engine->InsertLabelFile(qZelvio::TagNameToDevice(name)));
}

void CPlaybackWnd::OnEditTag()
{
    if (!m_pEditTagDlg) {
        m_pEditTagDlg = new CPlaybackEditTag(d->m_pPagePrivate, int(m_uWndId), this);
        connect(m_pEditTagDlg, &CPlaybackEditTag::SignalDeleteTag, this, &CPlaybackWnd::OnDeleteTag);
        connect(m_pEditTagDlg, &CPlaybackEditTag::SignalSetPlaybackTime, this, &CPlaybackWnd::SignalSetPlaybackTime);
    }
    m_pEditTagDlg->SetTitle(tr("Tag files edit") + QStringLiteral("(") + m_strWndName + m_strGroupName
                            + QStringLiteral(" ") + m_strStreamName + QStringLiteral(")"));
    m_pEditTagDlg->show();
}

void CPlaybackWnd::OnDeleteTag(int row)
{
    if (m_pDownLoadDlg)
        m_pDownLoadDlg->DeleteLabelFiles(row);
    OnReLoadTag();
}

void CPlaybackWnd::OnReLoadTag()
{
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    const Zelvio::CPlaybackFileList tags = engine->GetLabelFiles();
    QList<CDateTimePair> periods;
    for (const Zelvio::CPlaybackFile* tag : tags) {
        CDateTimePair period(tag->BegTime, tag->EndTime);
        period.SetData(int(qZelvio::TimeLevelTag), CDateTimePair::kLevelRole);
        period.SetData(QBrush(QColor(255, 239, 11)), CDateTimePair::kBrushRole);
        periods.append(period);
    }
    page->m_mapTagFiles[m_uWndId] = tags;
    page->m_mapTagPeriods[m_uWndId] = periods;
    if (CMultiTimeSlider* slider = page->m_pMultiTimeSlider) {
        slider->RemoveTimeByTimeLevel(qZelvio::TimeLevelTag, int(m_uWndId));
        slider->AddTime(periods, int(m_uWndId));
    }
}

void CPlaybackWnd::OnSearchTag()
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    if (!page)
        return;
    page->m_iFirstSearchWnd = int(m_uWndId);
    page->m_iSearchCount = 1;
    CPlaybackSearchThread search(page, CPlaybackSearchThread::TagFile);
    ChaseDialog chase(this, QStringLiteral(":/images/Loading.gif"), tr("Search..."), true);
    connect(&search, &CPlaybackSearchThread::SendWriteOver, &chase, &ChaseDialog::SetStopChase);
    connect(&chase, &ChaseDialog::SignalCancel, &search, &CPlaybackSearchThread::OnStopThread,
            Qt::DirectConnection);
    search.StartThread();
    chase.exec();
    // The found tags reach the page state only on this thread, after the end.
    search.wait();
    search.TakeOver();
    OnSearchTagFinished();
}

void CPlaybackWnd::OnSearchTagFinished()
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    CMultiTimeSlider* slider = page ? page->m_pMultiTimeSlider : nullptr;
    if (!slider)
        return;
    slider->RemoveTimeByTimeLevel(qZelvio::TimeLevelTag, int(m_uWndId));
    QList<CDateTimePair> periods = page->m_mapTagPeriods.value(m_uWndId);
    slider->AddTime(periods, int(m_uWndId));
}

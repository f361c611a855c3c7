// The main view page's share of instant playback: the time slider that
// shows the selected window's recordings and tags, the search for the date
// label's day, the calendar's day marks, tag changes from the slider, and
// the file tools of the local snapshot and clip browsers.
#include "CMainViewMulit.h"

#include "ui_CMainViewMulit.h"

#include "CMainViewContainer.h"
#include "MainViewText.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CheckRemoteFileExistThread/CCheckRemoteFileExistThread.h"
#include "Dialog/CWarningDlg.h"
#include "DisplayPicture/CDisplayPicture.h"
#include "DisplayPicture/CDisplayPlayBackVideo.h"
#include "Event/CDateTimePair.h"
#include "Frame/CViewStoregeManager.h"
#include "MainViewBusiness/CPlayBackSearch.h"
#include "MainViewBusiness/TagName.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/Calendar/CCalendarLabel.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/ItemType.h"
#include "Public/TimeSlider/CTagTimeSlider.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackFileList.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CSingleton.h"

#include <QDateTime>
#include <QDialog>
#include <QToolButton>

using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

using MainViewText::PageText;
using MainViewText::Shared;

// May return null. The handlers below test for that, so with no instance a message is dropped and
// the handler still returns as it would have.
CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

// Widens the seconds to 64 bits before the conversion, because long has only 32 bits on some
// platforms.
QDateTime Local(long seconds)
{
    return CDateTimePair::Local(qint64(seconds));
}

// At their initial values: nothing to send with.
bool IsEmailUnset(const Zelvio::tagEmailData& mail)
{
    // All seven fields must hold their initial value for the settings to count as unset. One
    // difference is enough to make them set: a port of 587 with every string empty gives false.
    return mail.SMTPAddr[0] == '\0' && mail.SMTPPort == 25 && mail.SMTPUserName[0] == '\0' && mail.SMTPPwd[0] == '\0'
           && mail.EmailFrom[0] == '\0' && mail.EmailTo[0] == '\0' && !mail.IsSSL;
}

}  // namespace

// Meant to run once per page. The connections are plain ones, so a second call would make each
// slot run twice per signal.
void CMainViewMulit::ConnectPlaybackTools()
{
    Ui::CMainViewMulitWndClass& ui = *m_pUi;
    CTagTimeSlider* slider = ui.m_pTimeSlider;
    connect(slider, &CTimeSlider::MouseEnter, this, &CMainViewMulit::OnEnterTimeSliderArea);
    connect(slider, &CTimeSlider::MouseLeave, this, &CMainViewMulit::OnLeaveTimeSliderArea);
    // MouseClick is overloaded, so the time_t form has to be named explicitly for the connection
    // to compile.
    connect(slider, qOverload<time_t>(&CTimeSlider::MouseClick), this, &CMainViewMulit::OnTimeSliderClicked);
    connect(slider, &CTagTimeSlider::SignalDelTag, this, &CMainViewMulit::OnSlotDelTag);
    connect(slider, &CTagTimeSlider::SignalSetTagLable, this, &CMainViewMulit::OnModifyTagName);
    connect(ui.m_pDate, &CCalendarLabel::clicked, this, &CMainViewMulit::OnCalenderClick);
    connect(ui.m_pDate, &CCalendarLabel::CurrentPageChanged, this, &CMainViewMulit::OnCalcPageChanged);
    connect(ui.m_pBtnSave, &QToolButton::clicked, this, &CMainViewMulit::OnSaveBtnClicked);
    connect(ui.m_pBtnRemove, &QToolButton::clicked, this, &CMainViewMulit::OnRemoveBtnClicked);
    connect(ui.m_pBtnSendEmail, &QToolButton::clicked, this, &CMainViewMulit::OnSendEmailBtnClicked);
}

// Ties a window's search to this page or unties it. A window without a search is skipped in both
// directions. Connecting the same window twice without a disconnect between would deliver every
// finish twice.
void CMainViewMulit::ConnectWindowPlayback(CPreviewPlayWnd* window, bool on)
{
    CPlayBackSearch* search = window->GetPlaybackPtr();
    if (!search)
        return;
    if (!on) {
        // The null signal and null slot act as wildcards: everything connected from this search to
        // this page goes, not only SearchFinish.
        disconnect(search, nullptr, this, nullptr);
        return;
    }
    // Queued, so the slot runs from the event loop after the emitter has returned. The selection
    // can change in between, which is why SetPlaybackSearchFinishState compares the window with
    // the selected one again.
    connect(search, &CPlayBackSearch::SearchFinish, this, &CMainViewMulit::OnPlaybackSearchFinish,
            Qt::QueuedConnection);
}

// ---- the slider

void CMainViewMulit::SetTimeSlider(long t)
{
    // The cast selects the overload that takes seconds; OnTimeSliderClicked uses the one for a
    // QDateTime. The value must not be negative, since -1 would wrap to the largest unsigned
    // number.
    m_pUi->m_pTimeSlider->OnPlayTime(unsigned(t));
}

// Draws the results a search already holds and starts nothing itself. It does not clear the
// slider: both callers call Reset first, so a null search leaves an empty bar instead of another
// window's recordings.
void CMainViewMulit::SetPlayBackSlider(CPlayBackSearch* search)
{
    if (!search)
        return;
    CTagTimeSlider* slider = m_pUi->m_pTimeSlider;
    Zelvio::CPlaybackFileList files;
    search->GetResult(files);
    QList<CDateTimePair> periods;
    for (const Zelvio::CPlaybackFile* file : files)
        periods.append(CDateTimePair(Local(file->BegTime), Local(file->EndTime)));
    const QDate day = search->GetSearchDay();
    // A search without a valid day falls back to the date label, so the slider is still given a
    // day to show.
    slider->OnSetCurTime(day.isValid() ? day : m_pUi->m_pDate->getDate());
    slider->AddTime(periods);
    Zelvio::CPlaybackFileList tags;
    // Without tag files the recordings added above stay drawn, only without marks.
    if (!search->GetTagFiles(tags))
        return;
    QList<CDateTimePair> marks;
    for (const Zelvio::CPlaybackFile* tag : tags) {
        CDateTimePair mark(Local(tag->BegTime), Local(tag->EndTime));
        // The tag's name travels as extra data of its time pair, converted from the device's text.
        // OnModifyTagName converts the other way when a name is changed.
        mark.SetData(qZelvio::ConvertToUnicode(tag->FileName.c_str(), false), CDateTimePair::kTagNameRole);
        marks.append(mark);
    }
    slider->AddTagTime(marks);
}

// Moves the bar from the remembered search to that of the given window, which must not be null.
// The remembered search is stopped before its pointer is replaced; afterwards the page would have
// no hold on it and it would run on.
void CMainViewMulit::RefreshPlaybackBar(CPreviewPlayWnd* selected)
{
    if (m_pPlaybackSearch)
        m_pPlaybackSearch->StopSearch();
    m_pUi->m_pTimeSlider->Reset();
    m_pPlaybackSearch = selected->GetPlaybackPtr();
    SetPlayBackSlider(m_pPlaybackSearch);
    m_pUi->m_pBtnLocalRecord->setToolTip(selected->IsRecord() ? PageText("Stop Recording")
                                                              : PageText("Start Recording"));
}

void CMainViewMulit::OnTimeSliderClicked(time_t t)
{
    if (!m_pSelectedPlayWnd)
        return;
    m_pUi->m_pTimeSlider->OnPlayTime(QDateTime::fromSecsSinceEpoch(qint64(t)));
    m_pSelectedPlayWnd->StartPlayBack(long(t));
}

void CMainViewMulit::OnEnterTimeSliderArea()
{
    m_pUi->m_pTimeSlider->ShowMaxsize();
    SetMainToolBarVisiable(false);
}

// Undoes OnEnterTimeSliderArea, but the main tool bar returns only when the tree's current item is
// a group or a camera. With a file item or no current item it stays hidden.
void CMainViewMulit::OnLeaveTimeSliderArea()
{
    m_pUi->m_pTimeSlider->ShowNormalSize();
    qZelvio::ItemType type{};
    const QModelIndex current = m_pUi->m_pGroupTree->currentIndex();
    // The order of the tests matters: the model and index are checked before GetItemType is
    // called, and type is read only after that call has succeeded.
    if (m_pGroupModel && current.isValid() && m_pGroupModel->GetItemType(current, type)
        && (type == qZelvio::ItemGroup || type == qZelvio::ItemStream))
        SetMainToolBarVisiable(true);
}

// ---- searches

bool CMainViewMulit::OnSearchPlayBackFile()
{
    return SearchPlayBackFile();
}

// Starts a search for the selected window's camera on the date label's day. True means only that
// the search has started; its results arrive later through OnPlaybackSearchFinish. False means
// that no window is selected, or that the search could not start, which is also reported to the
// user.
bool CMainViewMulit::SearchPlayBackFile()
{
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (!selected)
        return false;
    // The remembered search may belong to a window selected earlier, so it is stopped before the
    // pointer moves to the selected window's own search.
    if (m_pPlaybackSearch)
        m_pPlaybackSearch->StopSearch();
    selected->StopPlayback();
    m_pPlaybackSearch = selected->GetPlaybackPtr();
    CHandle<CStream> camera = selected->GetHStream();
    QDate day = m_pUi->m_pDate->getDate();
    if (!m_pPlaybackSearch || !m_pPlaybackSearch->StartSearch(camera, day)) {
        if (Presenter())
            Presenter()->ShowInfoAtRightBottomANDAddEvent(Shared("Search failed!"), this, false);
        return false;
    }
    return true;
}

// With a container the finish is handed to it by window id. Without one the page looks for the id
// among the windows it holds; an id that matches none is ignored.
void CMainViewMulit::OnPlaybackSearchFinish(int id, bool restarted)
{
    if (CMainViewContainer* container = CMainViewContainer::Get()) {
        container->PlaybackSearchFinish(id, restarted);
        return;
    }
    for (CPreviewPlayWnd* window : m_vecPlayWnds) {
        if (int(window->GetWndNOInMaiview()) == id)
            SetPlaybackSearchFinishState(window, restarted);
    }
}

void CMainViewMulit::SetPlaybackSearchFinishState(CPreviewPlayWnd* window, bool restarted)
{
    // Only the selected window may change the slider, because the bar shows one window at a time
    // and m_pPlaybackSearch, read below, is the selected window's. A finish for another window is
    // dropped here.
    if (!window || !IsContainWindow(window) || window != m_pSelectedPlayWnd)
        return;
    m_pUi->m_pTimeSlider->Reset();
    SetPlayBackSlider(m_pPlaybackSearch);
    window->OnUpdateDownLoadTag();
    if (restarted)
        return;
    // The start time has to be recorded first, as the next call plays from it.
    window->RecordPlaybackStartTime();
    window->PlaybackFromStartTime();
}

void CMainViewMulit::OnCalenderClick(QDate date)
{
    SetCurrentDate(date);
}

void CMainViewMulit::SetCurrentDate(QDate date)
{
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (!selected)
        return;
    m_pUi->m_pTimeSlider->Reset();
    m_pUi->m_pTimeSlider->OnSetCurTime(date);
    // Without a live view in the window only the slider moves to the new day; no search or check
    // of recordings follows.
    if (!selected->IsPreviewing())
        return;
    if (date == selected->GetSearchDate())
        return;
    if (selected->GetWndState())
        SearchPlayBackFile();
    OnCheckRemoteFile();
}

// ---- the calendar's day marks

void CMainViewMulit::ResetCheckResoult()
{
    // A calendar not built yet has no marks.
    if (m_pUi->m_pDate->HasCalendarWidget())
        m_pUi->m_pDate->GetCalendarWidget()->RemoveAllDayTick(CCalendarWidget::DayTick0);
}

void CMainViewMulit::OnResetCheckResoult()
{
    ResetCheckResoult();
}

// Old marks go first, so a page without a selected window or camera shows none instead of those of
// the previous camera. The check then covers the month the calendar shows.
void CMainViewMulit::CheckRemoteFile()
{
    ResetCheckResoult();
    if (!m_pSelectedPlayWnd || !m_pCheckThread)
        return;
    CHandle<CStream> camera = m_pSelectedPlayWnd->GetHStream();
    if (camera.Empty())
        return;
    const CCalendarWidget* calendar = m_pUi->m_pDate->GetCalendarWidget();
    CheckOneMonthRemoteFile(camera, calendar->YearShown(), calendar->MonthShown());
}

void CMainViewMulit::OnCheckRemoteFile()
{
    CheckRemoteFile();
}

void CMainViewMulit::CheckOneMonthRemoteFile(CHandle<CStream>& camera, int year, int month)
{
    if (camera.Empty() || year > 9999 || month < 1 || month > 12 || !m_pCheckThread)
        return;
    const QDate first(year, month, 1);
    // QDate has no year 0, so that year passes the range test above and is stopped here.
    if (!first.isValid())
        return;
    // The first day counts as one of the month's days, hence the minus one: February 2024 has 29
    // days, and 1 February plus 28 gives the 29th.
    const QDate last = first.addDays(first.daysInMonth() - 1);
    // Without a task the thread finds nothing and the month stays unmarked.
    m_pCheckThread->StartCheck(first, last, camera, false);
}

// Takes year and month from the signal instead of asking the calendar, and clears the marks of the
// page just left.
void CMainViewMulit::OnCalcPageChanged(int year, int month)
{
    ResetCheckResoult();
    if (!m_pSelectedPlayWnd || !m_pCheckThread)
        return;
    CHandle<CStream> camera = m_pSelectedPlayWnd->GetHStream();
    if (!camera.Empty())
        CheckOneMonthRemoteFile(camera, year, month);
}

// Only adds ticks. CheckRemoteFile and OnCalcPageChanged clear the old ones before they start a
// check. The check thread must exist here, as it is used without a test.
void CMainViewMulit::OnRemoteCheckFinish()
{
    std::vector<QDate> days;
    m_pCheckThread->GetExistFileDate(days);
    CCalendarWidget* calendar = m_pUi->m_pDate->GetCalendarWidget();
    for (const QDate& day : days)
        calendar->SetDayTick(day, CCalendarWidget::DayTick0);
}

// ---- tags on the slider

void CMainViewMulit::OnSlotDelTag(time_t t)
{
    CPreviewPlayWnd* selected = m_pSelectedPlayWnd;
    if (!selected)
        return;
    // A tag cannot be deleted while the window is downloading one; the user is told to stop the
    // download first.
    if (selected->IsDownloadTag()) {
        if (Presenter())
            Presenter()->ShowInformationAtScreenRightBottom(Shared("Please stop download tag first."), this, false);
        return;
    }
    if (!m_pPlaybackSearch || !m_pPlaybackSearch->GetPlaybackRemote())
        return;
    // The slider is drawn again when the new search ends.
    if (m_pPlaybackSearch->GetPlaybackRemote()->DeleteLabelFiles(long(t)))
        m_pPlaybackSearch->ReStartSearch();
}

// Sends the new name in the device's form, with the time identifying the tag. Unlike a deletion,
// this starts no new search.
void CMainViewMulit::OnModifyTagName(QString name, time_t t)
{
    if (!m_pPlaybackSearch || !m_pPlaybackSearch->GetPlaybackRemote())
        return;
    m_pPlaybackSearch->GetPlaybackRemote()->ModifyLabelFile(qZelvio::TagNameToDevice(name), long(t));
}

// ---- file tools

CDisplayPicture* CMainViewMulit::ShownBrowser() const
{
    if (m_pDisplayPic && m_pDisplayPic->isVisible())
        return m_pDisplayPic;
    // Also reached when neither browser is visible, so the result can be a hidden clip browser, or
    // null if none was made. The file tools test for null.
    return m_pDisplayVideo;
}

void CMainViewMulit::OnSaveBtnClicked()
{
    if (CDisplayPicture* browser = ShownBrowser())
        browser->SaveAs();
}

void CMainViewMulit::OnRemoveBtnClicked()
{
    if (CDisplayPicture* browser = ShownBrowser())
        browser->RemovePicture();
}

// The checks run in order: the user's privilege, then the mail settings, then a browser to send
// from. The first that fails ends the click.
void CMainViewMulit::OnSendEmailBtnClicked()
{
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::SendEmail,
                                                          Zelvio::CUser::s_uNoneParam)) {
        if (Presenter())
            Presenter()->ShowInfoAtRightBottomANDAddEvent(Shared("No email privilege."), this, false);
        return;
    }
    const Zelvio::CEmailCfg* mail = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetEmailCfg();
    if (!mail || IsEmailUnset(mail->GetEmailData())) {
        const int answer =
            CWarningDlg::CheckMessageInfo(Shared("Information"), Shared("Do you want to configure email?"), this);
        if (answer == QDialog::Accepted)
            Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowSystemOptionWidget(3);
        // Returns whatever the answer was. After configuring email the user has to click again to
        // send.
        return;
    }
    if (CDisplayPicture* browser = ShownBrowser())
        browser->SendEmailWithFile();
}

// The remote playback page in the client started in process on the demo
// world: opened from the control panel, the first "Lobby" camera ticked, the
// calendar marking the days its recorder holds, four titled windows and the
// sixteen rows of the time bar on the X screen; then the "Lobby" cameras
// searched and played, alone and in step; a window's files downloaded from
// its menu; tags added and edited and a drawn area searched for motion from
// the floating tool bars; and the client closed from the X screen while the
// calendar still checks a month at the recorder's pace.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "SimWorld.h"
#include "UiTestSupport.h"
#include "XInput.h"

#include "ControlPanel/CControlPanelFrame.h"
#include "Dialog/CProgress.h"
#include "Dialog/ChaseDialog.h"
#include "Frame/CViewStoregeManager.h"
#include "Frame/CWindowTitle.h"
#include "MainWindow/CMainWindow.h"
#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackGroupModel.h"
#include "Playback/CPlaybackDownLoad.h"
#include "Playback/CPlaybackDownloadForm.h"
#include "Playback/CPlaybackEditTag.h"
#include "Playback/CPlaybackTagToolBar.h"
#include "Playback/CPlaybackTagToolBarForm.h"
#include "Playback/CPlaybackGroupView.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CPlaybackWnd.h"
#include "Playback/CRecordFileTypeModel.h"
#include "Public/CComboBox.h"
#include "Public/CModelManager.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/TimeSlider/CLineEditDialog.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CStandardItemModel.h"
#include "Public/Table/CTableView.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Public/TimeSlider/CTimeSliderFilterPopup.h"
#include "Widget/CPushButton.h"
#include "Widget/CListWidget.h"
#include "liveview/CInterfaceSplitManager.h"
#include "BusinessRelated/DiskSpace.h"

#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CSingleton.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <corlink/CorlinkSim.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <set>

using namespace ZelvioTest;

namespace {

class PlaybackClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "the page's windows are native video windows, which need the X screen";
        ClientRunTest::SetUp();
    }
    SeededBusiness m_business;
};

// The days of the month on which the camera has recordings, found by a
// search of its own.
std::set<QDate> RecordedDays(const Zelvio::CHandle<Zelvio::CStream>& camera, const QDate& month)
{
    Zelvio::CPlaybackRemote engine;
    engine.SetStream(camera);
    const QDate first(month.year(), month.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    Zelvio::CPlaybackFileList files;
    std::set<QDate> days;
    if (!engine.FindRocordFiles(files, long(QDateTime(first, QTime(0, 0)).toSecsSinceEpoch()),
                                long(QDateTime(last, QTime(23, 59, 59)).toSecsSinceEpoch()), 255,
                                Zelvio::LockedType::All, ""))
        return days;
    for (Zelvio::CPlaybackFile* file : files) {
        for (QDate day = QDateTime::fromSecsSinceEpoch(file->GetStreamBegTime()).date();
             day <= QDateTime::fromSecsSinceEpoch(file->GetStreamEndTime() - 1).date(); day = day.addDays(1)) {
            if (day >= first && day <= last)
                days.insert(day);
        }
    }
    return days;
}

// The whole screen, the control panel shown. Without a window manager
// nothing maximizes: so that the camera titles fit beside the picture times.
void ShowPanelOnTheWholeScreen(CMainWindow* window)
{
    window->showMaximized();
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(qZelvio::struFrameTypeData::ControlPanel);
}

// A walk's first stages: the control panel over the whole screen (Waiting),
// then its Playback tile clicked (Panel), on to Page.
template <typename Stage>
void StepToThePlaybackPage(ClientStages<Stage>& stages, CMainWindow* window)
{
    if (stages.At(Stage::Waiting)) {
        ShowPanelOnTheWholeScreen(window);
        stages.Next(Stage::Panel);
    } else if (stages.At(Stage::Panel) && ClickTile(window, qZelvio::struFrameTypeData::Playback)) {
        stages.Next(Stage::Page);
    }
}

// The playback page once it shows its filled tree, expanded.
CPlayBackWidget* ReadyPage(CMainWindow* window)
{
    auto* page = window->findChild<CPlayBackWidget*>();
    if (!page || !page->isVisible() || !page->GroupModel() || page->GroupModel()->rowCount() == 0)
        return nullptr;
    page->Form()->m_pPlayBackTreeView->expandAll();
    return page;
}

// Ticks the first "Lobby" camera and searches, outside this pass: the wait
// dialog runs a loop of its own.
void SearchFirstCamera(CPlayBackWidget* page, bool& done)
{
    done = false;
    QTimer::singleShot(0, page, [page, &done] {
        CPlaybackGroupModel* model = page->GroupModel();
        model->setData(model->index(0, 0, model->index(0, 0)), Qt::Checked, Qt::CheckStateRole);
        page->Form()->m_pSearchBtn->click();
        done = true;
    });
}

// The first "Lobby" camera clicked on the X screen: the click selects it,
// which starts the calendar's check of its month, and ticks its box.
void ClickFirstCamera(XInput& input, CPlayBackWidget* page)
{
    CPlaybackGroupView* tree = page->Form()->m_pPlayBackTreeView;
    CPlaybackGroupModel* model = page->GroupModel();
    const QModelIndex first = model->index(0, 0, model->index(0, 0));
    tree->scrollTo(first);
    input.Click(tree->viewport(), tree->visualRect(first).center());
}

// The modal dialogs that close by themselves when their work is done: the
// passes wait for them, no answer is given.
bool ProgressOrWait(QWidget* modal)
{
    return qobject_cast<CProgress*>(modal) || qobject_cast<ChaseDialog*>(modal);
}

std::set<QDate> MarkedDays(CCalendarWidget* calendar, const QDate& month)
{
    std::set<QDate> days;
    const QDate first(month.year(), month.month(), 1);
    for (QDate day = first; day < first.addMonths(1); day = day.addDays(1)) {
        if (calendar->IsHasDayTick(day))
            days.insert(day);
    }
    return days;
}

}  // namespace

TEST_F(PlaybackClientTest, ThePageOpensFromTheControlPanelAndMarksTheDaysOfTheTickedCamera)
{
    enum Stage { Waiting, Panel, Page, Marks, Done };
    ClientStages<Stage> stages(Waiting);
    CPlayBackWidget* page = nullptr;
    QString lobby;
    QStringList titles;
    int windowsShown = 0;
    std::vector<int> checked;
    std::set<QDate> marked;
    std::set<QDate> recorded;
    bool treeBeforePage = true;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (stages.Idle(window, Waiting, Done, 30000))
            return;
        switch (stages.Current()) {
        case Waiting:
            treeBeforePage = CModelManager::Instance()->FindModel(CModelManager::PlaybackGroup) != nullptr;
            window->showMaximized();
            Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(qZelvio::struFrameTypeData::ControlPanel);
            stages.Next(Panel);
            return;
        case Panel:
            if (ClickTile(window, qZelvio::struFrameTypeData::Playback))
                stages.Next(Page);
            return;
        case Page: {
            page = window->findChild<CPlayBackWidget*>();
            if (!page || !page->isVisible() || !stages.Stood(500))
                return;
            CPlaybackGroupView* tree = page->Form()->m_pPlayBackTreeView;
            CPlaybackGroupModel* model = page->GroupModel();
            if (!model || model->rowCount() == 0)
                return;
            const QModelIndex group = model->index(0, 0);
            lobby = group.data().toString();
            tree->expand(group);
            const QModelIndex first = model->index(0, 0, group);
            tree->scrollTo(first);
            // A click selects the camera and ticks its box.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(first).center());
            stages.Next(Marks);
            return;
        }
        case Marks: {
            CPlaybackGroupModel* model = page->GroupModel();
            const QModelIndex first = model->index(0, 0, model->index(0, 0));
            CCalendarWidget* calendar = page->Form()->m_pCalendarWidget;
            const QDate today = QDate::currentDate();
            marked = MarkedDays(calendar, today);
            if (marked.empty() && !stages.Stood(15000))
                return;
            if (!stages.Stood(1000))
                return;  // the marks painted
            recorded = RecordedDays(model->GetHStreamByIndex(first), today);
            checked.clear();
            for (const QModelIndex& camera : model->CheckedCameras())
                checked.push_back(camera.row());
            for (CPlaybackWnd* playback : page->State()->m_vecPlaybackWnd) {
                if (playback->isVisible()) {
                    ++windowsShown;
                    titles << playback->GetTitle();
                }
            }
            Keep(XScreen(), QStringLiteral("pb-page.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }),
              0);
    EXPECT_EQ(stages.Current(), Done);
    // The start builds the page, not its tree of every camera: the tree
    // comes with the page's first showing.
    EXPECT_FALSE(treeBeforePage);
    EXPECT_EQ(lobby, QStringLiteral("Lobby"));
    EXPECT_EQ(checked, (std::vector<int>{0}));
    EXPECT_EQ(windowsShown, 4);
    EXPECT_EQ(titles, (QStringList{QStringLiteral(" Window01:"), QStringLiteral(" Window02:"),
                                   QStringLiteral(" Window03:"), QStringLiteral(" Window04:")}));
    EXPECT_FALSE(recorded.empty()) << "the demo recorder keeps a week of the first camera";
    EXPECT_EQ(marked, recorded);
}

namespace {

// Whether the middle of the window's play frame differs from the empty
// frame's grey on the grabbed screen.
bool ShowsPlayback(const QImage& screen, CPlaybackWnd* window)
{
    QWidget* frame = window->PlayFrame();
    const QPoint middle = frame->mapToGlobal(frame->rect().center());
    return screen.pixelColor(middle) != QColor(77, 82, 86);
}

}  // namespace

TEST_F(PlaybackClientTest, TheLobbyCamerasAreSearchedAndPlayedAloneThenInStep)
{
    enum Stage { Waiting, Panel, Page, Searching, Playing, Sync, SyncSearched, SyncPlaying, Naming, Named, Done };
    ClientStages<Stage> stages(Waiting);
    CPlayBackWidget* page = nullptr;
    bool searchDone = false;
    int rowsWithPeriods = 0;
    bool firstShown = false;
    time_t clicked = 0;
    std::vector<long> syncTimes;
    int syncShown = 0;
    // A custom tag on the first window while the four play in step: the
    // windows' times when the name dialog came, while it stood, and after.
    std::vector<long> atDialog, whileTyped, afterwards;
    QString shownTime;
    long tagTime = -1;
    const auto windowTimes = [&] {
        std::vector<long> times;
        for (int row = 0; row < 4; ++row) {
            if (Zelvio::CPlaybackRemote* engine = page->State()->GetPlaybackRemote(row);
                engine && engine->GetPlayer().IsPlayback())
                times.push_back(long(int(engine->GetPlayer().GetOSDTime())));
        }
        return times;
    };

    const auto search = [&] {
        searchDone = false;
        // The wait dialog runs its own loop: outside this pass. It is left
        // to close by itself: answered, it would cancel the search after the
        // camera it is at, as soon as a busy recorder kept it up.
        QTimer::singleShot(0, page, [&] {
            CPlaybackGroupModel* model = page->GroupModel();
            const QModelIndex lobby = model->index(0, 0);
            for (int row = 0; row < model->rowCount(lobby); ++row)
                model->setData(model->index(row, 0, lobby), Qt::Checked, Qt::CheckStateRole);
            page->Form()->m_pSearchBtn->click();
            searchDone = true;
        });
    };
    const auto clickRow = [&] { emit page->Form()->m_pMultiTimeSlider->MouseClick(0, clicked); };

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Panel:
            StepToThePlaybackPage(stages, window);
            return;
        case Page: {
            page = ReadyPage(window);
            if (!page || !stages.Stood(500))
                return;
            search();
            stages.Next(Searching);
            return;
        }
        case Searching: {
            if (!searchDone)
                return;
            CPlayBackWidgetPrivate* state = page->State();
            rowsWithPeriods = 0;
            for (int row = 0; row < 4; ++row)
                rowsWithPeriods += state->m_mapRecordPeriods.value(unsigned(row)).isEmpty() ? 0 : 1;
            const QList<CDateTimePair> periods = state->m_mapRecordPeriods.value(0);
            if (periods.isEmpty()) {
                stages.Finish(Done, window);
                return;
            }
            // An hour before the end of the last file: the live hour is short.
            clicked = time_t(periods.back().m_begin.toSecsSinceEpoch()) - 3600;
            clickRow();
            stages.Next(Playing);
            return;
        }
        case Playing: {
            if (!stages.Stood(2500))
                return;
            const QImage screen = XScreen();
            firstShown = ShowsPlayback(screen, page->State()->m_vecPlaybackWnd[0]);
            if (!firstShown && !stages.Stood(10000))
                return;
            Keep(screen, QStringLiteral("pb-search.png"));
            page->Form()->m_pStopAllBtn->click();
            page->Form()->m_pSynchronousChkBox->setChecked(true);
            stages.Next(Sync);
            return;
        }
        case Sync:
            if (!stages.Stood(500))
                return;
            search();
            stages.Next(SyncSearched);
            return;
        case SyncSearched:
            if (!searchDone)
                return;
            clickRow();
            stages.Next(SyncPlaying);
            return;
        case SyncPlaying: {
            if (!stages.Stood(3000))
                return;
            const QImage screen = XScreen();
            CPlayBackWidgetPrivate* state = page->State();
            syncShown = 0;
            syncTimes.clear();
            for (int row = 0; row < 4; ++row) {
                CPlaybackWnd* playback = state->m_vecPlaybackWnd[row];
                if (!ShowsPlayback(screen, playback))
                    continue;
                ++syncShown;
                syncTimes.push_back(long(int(state->GetPlaybackRemote(row)->GetPlayer().GetOSDTime())));
            }
            if (syncShown < rowsWithPeriods && !stages.Stood(12000))
                return;
            Keep(screen, QStringLiteral("pb-sync.png"));
            // The dialog runs a loop of its own: outside this pass.
            CPlaybackWnd* first = state->m_vecPlaybackWnd[0];
            QTimer::singleShot(0, first, [first] { first->OnAddCustomTag(); });
            stages.Next(Naming);
            return;
        }
        case Naming: {
            auto* dialog = qobject_cast<CLineEditDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (atDialog.empty()) {
                atDialog = windowTimes();
                shownTime = dialog->TimeEdit()->text();
            }
            // A user takes a while over the name.
            if (!stages.Stood(2500))
                return;
            whileTyped = windowTimes();
            Keep(XScreen(), QStringLiteral("pb-custom-tag.png"));
            dialog->NameEdit()->setText(QStringLiteral("Lift door"));
            dialog->accept();
            stages.Next(Named);
            return;
        }
        case Named: {
            if (QApplication::activeModalWidget() || !stages.Stood(2500))
                return;
            afterwards = windowTimes();
            for (const Zelvio::CPlaybackFile* tag : page->State()->GetPlaybackRemote(0)->GetLabelFiles()) {
                if (tag->GetFileType() == Zelvio::CPlaybackFile::DVRLabel && tag->FileName == "Lift door")
                    tagTime = tag->BegTime;
            }
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}, [](QWidget* modal) { return ProgressOrWait(modal) || qobject_cast<CLineEditDialog*>(modal) != nullptr; }),
              0);
    EXPECT_EQ(stages.Current(), Done);
    EXPECT_GE(rowsWithPeriods, 3);
    EXPECT_TRUE(firstShown);
    EXPECT_EQ(syncShown, rowsWithPeriods);
    ASSERT_FALSE(syncTimes.empty());
    const auto [least, most] = std::minmax_element(syncTimes.begin(), syncTimes.end());
    // In step: no window more than the group's allowance ahead.
    EXPECT_LE(*most - *least, 3);
    EXPECT_GE(*least, long(clicked));

    // While the name is typed every window of the group stands still, the
    // tag goes where the dialog said, and afterwards the windows go on as
    // far apart as they were.
    ASSERT_FALSE(afterwards.empty()) << "the tag's dialog was not walked";
    ASSERT_EQ(atDialog.size(), size_t(syncShown));
    EXPECT_EQ(whileTyped, atDialog);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(tagTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(),
              shownTime.toStdString());
    ASSERT_EQ(afterwards.size(), atDialog.size());
    for (size_t w = 1; w < atDialog.size(); ++w) {
        SCOPED_TRACE(w);
        EXPECT_GT(afterwards[0], atDialog[0]) << "the group plays on";
        EXPECT_LE(std::abs((afterwards[w] - afterwards[0]) - (atDialog[w] - atDialog[0])), 1);
    }
}

TEST_F(PlaybackClientTest, AWindowsFilesAreDownloadedFromItsMenu)
{
    enum Stage { Waiting, Panel, Page, Searching, Filled, Downloading, Completing, Done };
    ClientStages<Stage> stages(Waiting);
    CPlayBackWidget* page = nullptr;
    CPlaybackDownLoad* dialog = nullptr;
    bool searchDone = false;
    int found = 0;
    QString sizeText;
    QString freeText;
    QString status;
    uintmax_t downloaded = 0;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Panel:
            StepToThePlaybackPage(stages, window);
            return;
        case Page: {
            page = ReadyPage(window);
            if (!page || !stages.Stood(500))
                return;
            // Yesterday, whole: in the first hour of today the recorder
            // has only one file of it.
            const QDate yesterday = QDate::currentDate().addDays(-1);
            page->Form()->m_pCalendarWidget->SetSelectedDate(yesterday, yesterday);
            SearchFirstCamera(page, searchDone);
            stages.Next(Searching);
            return;
        }
        case Searching:
            if (!searchDone)
                return;
            found = int(CPlayBackWidgetPrivate::FilesOf(page->State()->m_mapRecordFiles, 0).size());
            if (found < 2) {
                stages.Finish(Done, window);
                return;
            }
            // The entry of the window's context menu; the rows come one at a
            // time from their thread behind a modal progress dialog.
            QTimer::singleShot(0, page, [&] {
                page->State()->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
                dialog = page->State()->m_vecPlaybackWnd[0]->DownLoadDialog();
            });
            stages.Next(Filled);
            return;
        case Filled: {
            if (!dialog)
                return;
            CStandardItemModel* files = dialog->FileModel();
            if (files->rowCount() < found)
                return;
            // The recorder gives each file a few pictures, then holds it.
            CorlinkSim_SetPlaybackAllowance("dvr", 25);
            files->item(found - 1, 0)->setCheckState(Qt::Checked);
            files->item(found - 2, 0)->setCheckState(Qt::Checked);
            dialog->Form()->m_pFileView->scrollToBottom();
            dialog->Form()->m_pDownloadBtn->click();
            stages.Next(Downloading);
            return;
        }
        case Downloading:
            if (dialog->FileModel()->item(found - 2, 4)->text() != QStringLiteral("Downloading") || !stages.Stood(1000))
                return;
            sizeText = dialog->Form()->m_pAllFileLabel->text();
            freeText = dialog->Form()->m_pHardSpaceLabel->text();
            Keep(XScreen(), QStringLiteral("pb-download.png"));
            CorlinkSim_SetPlaybackAllowance("dvr", -1);
            stages.Next(Completing);
            return;
        case Completing: {
            status = dialog->FileModel()->item(found - 2, 4)->text();
            if (status != QStringLiteral("Download Completed"))
                return;
            const std::filesystem::path folder(GetRecordPath().toStdString());
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file() && entry.path().extension() == ".mp4")
                    downloaded = std::max(downloaded, entry.file_size());
            }
            dialog->Form()->m_pStopBtn->click();
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}, ProgressOrWait),
              0);
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
    EXPECT_EQ(stages.Current(), Done);
    EXPECT_GE(found, 2);
    EXPECT_FALSE(sizeText.isEmpty());
    EXPECT_FALSE(freeText.isEmpty());
    EXPECT_EQ(status, QStringLiteral("Download Completed"));
    EXPECT_GT(downloaded, 0u);
}

TEST_F(PlaybackClientTest, TagsAndASmartSearchFromTheWindowsFloatingBars)
{
    // The floating bars of the play windows are on.
    WriteFile(m_dir.Path() / "Setup.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Setup><ShowPlayWndToolsBar><Value>1</Value></ShowPlayWndToolsBar></Setup>\n");
    enum Stage { Waiting, Panel, Page, Searching, Playing, Tagged, Editing, Drawing, Searched, Done };
    ClientStages<Stage> stages(Waiting);
    CPlayBackWidget* page = nullptr;
    CPlaybackWnd* playback = nullptr;
    bool searchDone = false;
    bool smartDone = false;
    bool barsShown = false;
    int tagsBefore = -1;
    int tagRows = -1;
    int marks = 0;
    int smartPeriods = 0;
    time_t clicked = 0;

    const auto drag = [&](double fromX, double fromY, double toX, double toY) {
        QWidget* frame = playback->PlayFrame();
        const QPoint from(int(frame->width() * fromX), int(frame->height() * fromY));
        const QPoint to(int(frame->width() * toX), int(frame->height() * toY));
        QTest::mousePress(frame, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, frame->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
        QTest::mouseRelease(frame, Qt::LeftButton, {}, to);
    };

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Panel:
            StepToThePlaybackPage(stages, window);
            return;
        case Page: {
            page = ReadyPage(window);
            if (!page || !stages.Stood(500))
                return;
            page->Form()->m_pOneCutBtn->click();
            // The week: the smart search runs over all of it.
            page->Form()->m_pCalendarWidget->SetSelectedDate(QDate::currentDate().addDays(-6), QDate::currentDate());
            SearchFirstCamera(page, searchDone);
            stages.Next(Searching);
            return;
        }
        case Searching: {
            if (!searchDone)
                return;
            playback = page->State()->m_vecPlaybackWnd[0];
            const QList<CDateTimePair> periods = page->State()->m_mapRecordPeriods.value(0);
            if (periods.isEmpty()) {
                stages.Finish(Done, window);
                return;
            }
            clicked = time_t(periods.back().m_begin.toSecsSinceEpoch()) - 3 * 3600;
            emit page->Form()->m_pMultiTimeSlider->MouseClick(0, clicked);
            stages.Next(Playing);
            return;
        }
        case Playing: {
            if (!stages.Stood(2500) || !playback->PauseAction()->isEnabled())
                return;
            barsShown = playback->IsShowBottom();
            tagsBefore = int(CPlayBackWidgetPrivate::FilesOf(page->State()->m_mapTagFiles, 0).size());
            // Tag Control opens the bar under the window; its quick add tags
            // the picture's moment, its edit button opens the editor.
            playback->TagButton()->click();
            CPlaybackTagToolBar* bar = page->State()->m_pTagToolBar;
            bar->Form()->m_pDefaultAddTagBtn->click();
            bar->Form()->m_pOpeBtn->click();
            stages.Next(Tagged);
            return;
        }
        case Tagged: {
            CPlaybackEditTag* editor = playback->EditTagDialog();
            if (!editor || !editor->isVisible() || !stages.Stood(1500))
                return;
            tagRows = editor->Model()->rowCount();
            marks = int(page->State()->m_mapTagPeriods.value(0).size());
            // The new tag is the latest.
            editor->View()->scrollToBottom();
            editor->move(window->geometry().topLeft() + QPoint(window->width() - editor->width() - 40, 110));
            stages.Next(Editing);
            return;
        }
        case Editing: {
            if (!stages.Stood(800))
                return;
            Keep(XScreen(), QStringLiteral("pb-tags.png"));
            playback->EditTagDialog()->close();
            // The smart-search panel: an area over the picture's middle, searched.
            playback->SmartButton()->click();
            page->State()->m_pDrawAreaBtn->click();
            drag(0.05, 0.05, 0.95, 0.95);
            QTimer::singleShot(0, page, [&] {
                page->State()->m_pAnalysisBtn->click();
                smartDone = true;
            });
            stages.Next(Drawing);
            return;
        }
        case Drawing:
            if (!smartDone)
                return;
            smartPeriods = int(page->State()->m_mapSmartPeriods.value(0).size());
            if (smartPeriods > 0) {
                // The row shows the continuous files and the motion found,
                // around the first hit.
                CMultiTimeSlider* slider = page->Form()->m_pMultiTimeSlider;
                if (CTimeSliderFilterPopup* filters = slider->FilterPopup(0)) {
                    for (int level : {1, 2, 3, 4})
                        if (QCheckBox* box = filters->BoxOf(level))
                            box->setChecked(false);
                    filters->OnClickOkBtn();
                }
                slider->OnPlayTime(page->State()->m_mapSmartPeriods.value(0).first().m_begin);
            }
            // The finished search cleared the area: drawn again to be seen.
            page->State()->m_pDrawAreaBtn->click();
            if (!playback->IsDrawArea())
                page->State()->m_pDrawAreaBtn->click();
            drag(0.2, 0.2, 0.8, 0.75);
            stages.Next(Searched);
            return;
        case Searched:
            if (!stages.Stood(1500))
                return;
            Keep(XScreen(), QStringLiteral("pb-smart.png"));
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }, {}, ProgressOrWait),
              0);
    EXPECT_EQ(stages.Current(), Done);
    EXPECT_TRUE(barsShown) << "the setting shows the windows' floating bars";
    EXPECT_GE(tagsBefore, 0);
    EXPECT_EQ(tagRows, tagsBefore + 1);
    EXPECT_EQ(marks, tagsBefore + 1);
    EXPECT_GT(smartPeriods, 0);
}

namespace {

// The demo world with the first Lobby camera recording the whole month
// shown in minute files: its calendar's day check takes a dozen pages, each
// answered after the recorder's latency.
class PlaybackExitClientTest : public PlaybackClientTest {
protected:
    static constexpr uint32_t kLatencyMs = 1000;

    void SetUp() override
    {
        PlaybackClientTest::SetUp();
        if (IsSkipped())
            return;
        std::ifstream in(DemoWorldPath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const auto midnight = [](const QDate& day) { return day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
        const QString month = QStringLiteral(R"(<recordings channels="1" start="%1" end="%2" length="60"/>)")
                                  .arg(midnight(first), midnight(first.addMonths(1)));
        QString world = QString::fromStdString(text.str());
        world.replace(QRegularExpression(QStringLiteral(R"(<recordings channels="1 33"([^>]*)/>)")),
                      month + QStringLiteral(R"(<recordings channels="33"\1/>)"));
        CorlinkSim_Reset();
        std::string error;
        ASSERT_TRUE(CorlinkSim_LoadWorld(world.toStdString(), &error)) << error;
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            std::string error;
            EXPECT_TRUE(CorlinkSim_LoadWorldFile(DemoWorldPath(), &error)) << error;
        }
        PlaybackClientTest::TearDown();
    }
};

}  // namespace

TEST_F(PlaybackExitClientTest, AnExitWhileTheCalendarChecksTheMonthAsksTheRecorderForNoFurtherPage)
{
    enum Stage { Waiting, Panel, Page, Searching, Searched, Quitting, Done };
    ClientStages<Stage> stages(Waiting);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    CPlayBackWidget* page = nullptr;
    bool marksBeforeQuit = true;
    bool confirmed = false;
    uint64_t pagesAtQuit = 0;
    const auto pages = [] { return CorlinkSim_CallCount("CORLINK_FindFile_V30"); };
    const auto isQuestion = [](QWidget* modal) { return Describe(modal).text == kQuitText; };

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done) || confirmed)
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        switch (stages.Current()) {
        case Waiting:
        case Panel:
            StepToThePlaybackPage(stages, window);
            return;
        case Page: {
            page = ReadyPage(window);
            if (!page || modal || !stages.Stood(500))
                return;
            // From here on the recorder answers at its pace.
            ASSERT_TRUE(CorlinkSim_SetLatency("dvr", kLatencyMs));
            // Then the search.
            ClickFirstCamera(input, page);
            stages.Next(Searching);
            return;
        }
        case Searching:
            if (page->GroupModel()->CheckedCameras().empty() || !stages.Stood(200))
                return;
            input.Click(page->Form()->m_pSearchBtn);
            stages.Next(Searched);
            return;
        case Searched: {
            // The wait dialog came and went, and the first window has its files.
            if (modal || page->State()->m_mapRecordPeriods.value(0).isEmpty())
                return;
            auto* bar = window->findChild<CWindowTitle*>();
            input.Click(bar->findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")));
            stages.Next(Quitting);
            return;
        }
        case Quitting:
            if (!modal || !isQuestion(modal) || !modal->isVisible())
                return;
            marksBeforeQuit = !MarkedDays(page->Form()->m_pCalendarWidget, QDate::currentDate()).empty();
            pagesAtQuit = pages();
            confirmed = true;
            input.Click(modal->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")));
            return;
        case Done:
            return;
        }
    }, {}, isQuestion),
              0);
    EXPECT_TRUE(confirmed) << "stood at stage " << stages.Current();
    // The check was still paging through the month when the exit began.
    EXPECT_FALSE(marksBeforeQuit);
    // At most the page the recorder was asked for as the exit began: not
    // the rest of the month.
    EXPECT_LE(pages(), pagesAtQuit + 1);
}

namespace {

// The demo's seeding and, on the first start, the Central NVR beside it,
// logged in, with the Lobby DVR's channels it records (analog 1 and IP 1)
// marked as its channel page marks them on a save. The NVR keeps a copy of
// each of Camera01's files and, as a PC recorder, finds it both under its
// own channel and by the source device.
class RecorderSeededBusiness : public SeededBusiness {
public:
    void StartModules(int sdkLogLevel) override
    {
        SeededBusiness::StartModules(sdkLogLevel);
        std::vector<Zelvio::CHandle<Zelvio::CNVR>> stored;
        Zelvio::CNVRMgr::Instance()->GetAllNVRs(stored);
        if (!stored.empty())
            return;
        const Zelvio::CHandle<Zelvio::CNVR> nvr
            = Zelvio::CNVRMgr::Instance()->CreateNVRByIP("Central NVR", "127.0.0.10", 8000, "admin", "Demo12345");
        nvr->Login();
        std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
        Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Lobby DVR")->GetAllChannels(channels);
        for (const auto& channel : channels) {
            if (channel->m_struChannel.ChannelNo == 1 || channel->m_struChannel.ChannelNo == 33)
                channel->SetNVR(nvr);
        }
    }
};

struct FileTypeCase {
    const char* name;
    int type;  // the item data of the page's file type box
};

void PrintTo(const FileTypeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlaybackRecorderClientTest : public PlaybackClientTest, public testing::WithParamInterface<FileTypeCase> {
protected:
    void SetUp() override
    {
        PlaybackClientTest::SetUp();
        if (IsSkipped())
            return;
        // The world the client will find, so its recordings can be read first.
        std::string error;
        ASSERT_TRUE(CorlinkSim_LoadWorldFile(DemoWorldPath(), &error)) << error;
    }
    void TearDown() override
    {
        // The test's downloads flowed as fast as the client took them.
        if (!IsSkipped()) {
            std::string error;
            EXPECT_TRUE(CorlinkSim_LoadWorldFile(DemoWorldPath(), &error)) << error;
        }
        PlaybackClientTest::TearDown();
    }
    RecorderSeededBusiness m_recorded;
};

// The begin times of the downloaded files in the folder, from their names
// (camera, begin and end, a number), in order.
QStringList DownloadedBegins(const QString& folder)
{
    const QRegularExpression stamps(QStringLiteral(R"(_(\d{14})_\d{14}_\d+\.mp4$)"));
    QStringList begins;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.toStdString())) {
        const QRegularExpressionMatch match = stamps.match(QString::fromStdString(entry.path().filename().string()));
        if (entry.is_regular_file() && match.hasMatch())
            begins << QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMddhhmmss"))
                          .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    begins.sort();
    return begins;
}

}  // namespace

// Camera01 is kept by its DVR and by the NVR: its download list shows each
// file of the day once, and "Download all" (the header's box, then
// "DownLoad") writes each recording once; for every type and for one.
TEST_P(PlaybackRecorderClientTest, EachFileIsOneRowAndOneDownloadThoughTheNVRKeepsItToo)
{
    enum Stage { Waiting, Panel, Page, Ticked, Typing, Typed, Searched, Menu, Filled, AllTicked, Downloading, Done };
    ClientStages<Stage> stages(Waiting);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with the XTest extension";
    const int type = GetParam().type;

    // Yesterday, whole, as the DVR recorded it: the files of the type that
    // end after the day's start, one each.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const time_t from = QDateTime(yesterday, QTime(0, 0)).toSecsSinceEpoch();
    const time_t to = QDateTime(yesterday, QTime(23, 59, 59)).toSecsSinceEpoch();
    std::vector<CorlinkSim_RecordFile> recorded;
    ASSERT_TRUE(CorlinkSim_RecordFiles("dvr", 1, from, to, &recorded));
    QStringList expected;
    for (const CorlinkSim_RecordFile& file : recorded) {
        if (file.end > from && (type == CRecordFileTypeModel::kAllTypes || file.type == type))
            expected << QDateTime::fromSecsSinceEpoch(file.begin).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    ASSERT_GE(expected.size(), 2);

    CPlayBackWidget* page = nullptr;
    CPlaybackWnd* playWindow = nullptr;
    CPlaybackDownLoad* dialog = nullptr;
    QStringList rows;
    QStringList statuses;
    QStringList downloaded;
    const auto column = [&](int index) {
        QStringList texts;
        for (int row = 0; row < dialog->FileModel()->rowCount(); ++row)
            texts << dialog->FileModel()->item(row, index)->text();
        return texts;
    };

    EXPECT_EQ(RunClient(m_recorded, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(stages.At(Downloading) ? 180000 : 40000)) {
            stages.Finish(Done, window);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        switch (stages.Current()) {
        case Waiting:
            ShowPanelOnTheWholeScreen(window);
            stages.Next(Panel);
            return;
        case Panel: {
            auto* panel = window->findChild<CControlPanelFrame*>();
            if (!panel || !panel->isVisible() || !stages.Stood(300))
                return;
            for (CListWidget* list : panel->findChildren<CListWidget*>()) {
                for (int row = 0; row < list->count(); ++row) {
                    QListWidgetItem* item = list->item(row);
                    if (item->data(Qt::UserRole).toInt() == qZelvio::struFrameTypeData::Playback) {
                        input.Click(list->viewport(), list->visualItemRect(item).center());
                        stages.Next(Page);
                        return;
                    }
                }
            }
            return;
        }
        case Page: {
            page = ReadyPage(window);
            if (!page || modal || !stages.Stood(500))
                return;
            page->Form()->m_pCalendarWidget->SetSelectedDate(yesterday, yesterday);
            ClickFirstCamera(input, page);
            stages.Next(Ticked);
            return;
        }
        case Ticked:
            if (page->GroupModel()->CheckedCameras().empty() || modal || !stages.Stood(200))
                return;
            if (type == CRecordFileTypeModel::kAllTypes) {
                stages.Next(Typed);
                return;
            }
            input.Click(page->Form()->m_pRecordTypeComboBox);
            stages.Next(Typing);
            return;
        case Typing: {
            QComboBox* box = page->Form()->m_pRecordTypeComboBox;
            QAbstractItemView* list = box->view();
            if (!list->isVisible() || !stages.Stood(200))
                return;
            const QModelIndexList found
                = box->model()->match(box->model()->index(0, 0), Qt::UserRole, type, 1, Qt::MatchExactly);
            if (found.isEmpty()) {
                stages.Finish(Done, window);
                return;
            }
            input.Click(list->viewport(), list->visualRect(found.first()).center());
            stages.Next(Typed);
            return;
        }
        case Typed:
            if (page->Form()->m_pRecordTypeComboBox->view()->isVisible() || !stages.Stood(200))
                return;
            if (page->Form()->m_pRecordTypeComboBox->currentData(Qt::UserRole).toInt() != type) {
                stages.Finish(Done, window);
                return;
            }
            input.Click(page->Form()->m_pSearchBtn);
            stages.Next(Searched);
            return;
        case Searched:
            // The wait dialog came and went, and the first window has its files.
            if (modal || page->State()->m_mapRecordPeriods.value(0).isEmpty() || !stages.Stood(300))
                return;
            playWindow = page->State()->m_vecPlaybackWnd[0];
            input.Click(playWindow, 3);
            stages.Next(Menu);
            return;
        case Menu: {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible() || !stages.Stood(200))
                return;
            input.Click(menu, menu->actionGeometry(playWindow->DownLoadAction()).center());
            stages.Next(Filled);
            return;
        }
        case Filled: {
            // The rows come one at a time behind a modal progress dialog.
            dialog = playWindow->DownLoadDialog();
            if (!dialog || !dialog->isVisible() || modal || !stages.Stood(500))
                return;
            rows = column(1);
            Keep(XScreen(), QStringLiteral("pb-download-rows-%1.png").arg(QString::fromLatin1(GetParam().name)));
            for (const char* id : {"dvr", "nvr"})
                CorlinkSim_SetPlaybackRate(id, 0);
            CHeaderView* header = dialog->Form()->m_pFileView->HeaderView();
            input.Click(header, header->CheckBoxRect().center());
            stages.Next(AllTicked);
            return;
        }
        case AllTicked:
            if (dialog->Form()->m_pFileView->HeaderView()->model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole)
                        .toInt()
                    != Qt::Checked
                || !dialog->Form()->m_pDownloadBtn->isEnabled())
                return;
            input.Click(dialog->Form()->m_pDownloadBtn);
            stages.Next(Downloading);
            return;
        case Downloading:
            statuses = column(4);
            if (statuses.count(QStringLiteral("Download Completed")) != statuses.size()
                || dialog->Form()->m_pStopBtn->isEnabled())
                return;
            downloaded = DownloadedBegins(GetRecordPath());
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }, {}, ProgressOrWait),
              0);
    EXPECT_EQ(stages.Current(), Done);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(statuses, QStringList(expected.size(), QStringLiteral("Download Completed")));
    EXPECT_EQ(downloaded, expected);
}

INSTANTIATE_TEST_SUITE_P(Types, PlaybackRecorderClientTest,
                         testing::Values(FileTypeCase{"All", CRecordFileTypeModel::kAllTypes},
                                         FileTypeCase{"Alarm", 2}),
                         [](const testing::TestParamInfo<FileTypeCase>& info) { return std::string(info.param.name); });

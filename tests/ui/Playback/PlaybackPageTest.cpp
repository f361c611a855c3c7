// The playback page: layouts and the selected window, synchronous playback
// and the layout buttons, the state's engines and results, the range of the
// time bar, closing while something plays, the tree's menu, the calendar's
// day marks and the card-number box.
#include "PlaybackPageFixture.h"

#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackGroupView.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CPlaybackWnd.h"
#include "Playback/CRecordFileTypeModel.h"
#include "CheckRemoteFileExistThread/CCheckRemoteFileExistThread.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CInterfaceSplitManager.h"

#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"

#include <QPointer>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <ctime>
#include <functional>
#include <memory>

using namespace ZelvioTest;
using Zelvio::CPlaybackRemote;
using Split = CInterfaceSplitManager::SplitType;

namespace {

// Most tests here bypass the search button: they bind engines to windows directly through the
// page's state, then read the state, the widgets and the calendar marks. Where the page answers
// through the event loop, the tests wait for the result with WaitForUi.
class PlaybackPageTest : public PlaybackWidgetTestBase {
protected:
    void TearDown() override
    {
        // The page goes first, so it is gone before the simulator settings change and before the
        // base class clears the shared models. The base's own reset then finds an empty pointer.
        m_page.reset();
        // The search hook and the allowance are set by device id and not held by the fixture, so
        // they are put back after each test. The device id "dvr" is the same in every world built
        // here.
        CorlinkSim_SetSearchHook("dvr", nullptr);
        CorlinkSim_SetPlaybackAllowance("dvr", -1);
        PlaybackWidgetTestBase::TearDown();
    }
    // A new engine for the window, bound to the camera.
    CPlaybackRemote* Bind(int window, int camera)
    {
        // The engine is handed to the state, and the tests never delete it. The order matters:
        // installing an engine unbinds its window, so a stream set before SetPlaybackRemote would
        // be lost again.
        auto* engine = new CPlaybackRemote;
        state->SetPlaybackRemote(window, engine);
        state->m_vecPlaybackWnd[window]->SetStream(m_cameras[size_t(camera)]);
        return engine;
    }
    // Both days count whole, from 00:00:00 of the first to 23:59:59 of the last in local time. The
    // result is true only if the call succeeds and finds a file, so a day without recordings, such
    // as 2026-10-01, gives false.
    static bool Search(CPlaybackRemote* engine, const QDate& first, const QDate& last)
    {
        Zelvio::CPlaybackFileList files;
        return engine->FindRocordFiles(files, long(QDateTime(first, QTime(0, 0)).toSecsSinceEpoch()),
                                       long(QDateTime(last, QTime(23, 59, 59)).toSecsSinceEpoch()), 255,
                                       Zelvio::LockedType::All, "")
               && !files.empty();
    }
    // Starts playback only after a search of 2026-11-02 has found files, so it needs an engine
    // bound to a camera that recorded that day. The picture goes to m_screen instead of to the
    // window.
    bool Play(CPlaybackRemote* engine)
    {
        CorlinkSim_SetPlaybackAllowance("dvr", 0);
        return Search(engine, QDate(2026, 11, 2), QDate(2026, 11, 2)) && engine->StartPlayback(&m_screen, 0);
    }
    // Reads the marks back day by day over 92 days, October to December, so a mark in a month
    // beside the expected one shows up too. The days come out in ascending order and compare
    // directly with DaysOf.
    std::vector<QDate> Marked() const
    {
        std::vector<QDate> days;
        for (QDate day(2026, 10, 1); day <= QDate(2026, 12, 31); day = day.addDays(1)) {
            if (ui->m_pCalendarWidget->IsHasDayTick(day))
                days.push_back(day);
        }
        return days;
    }
    void MakeCurrent(int camera)
    {
        ui->m_pPlayBackTreeView->setCurrentIndex(Row(camera));
    }

    // As a member it is destroyed only after TearDown has run, so it outlives the page whose
    // engines draw into it.
    PlaybackScreen m_screen;
};

// Both ends are included: 2026-11-02 to 2026-11-08 gives seven days. A start after the end gives
// an empty list.
std::vector<QDate> DaysOf(QDate from, QDate to)
{
    std::vector<QDate> days;
    for (QDate day = from; day <= to; day = day.addDays(1))
        days.push_back(day);
    return days;
}

}  // namespace

// All sixteen windows exist in every layout, which shows only the first of them. A selected index
// below the layout's window count stays, and a higher one falls back to 0: in nine windows 8 stays
// but 11 becomes 0.
TEST_F(PlaybackPageTest, ALayoutKeepsASelectedWindowInsideIt)
{
    EXPECT_EQ(m_page->GetType(), 5);
    EXPECT_EQ(state->m_iSelectedWnd, 0);
    EXPECT_EQ(state->m_pSplitManager->GetSplitType(), Split::SPLIT_2X2_4);
    ASSERT_EQ(state->m_vecPlaybackWnd.size(), 16);

    struct Case {
        int selected;
        QToolButton* Ui_CPlaybackWidgetClass::*button;
        Split split;
        int expected;
    };
    // The cases run in turn on one page, so each selection is made under the layout the case
    // before left. Window 3, for example, is selected while a single window is shown, and then
    // stays selected when four are.
    const Case cases[] = {
        {11, &Ui_CPlaybackWidgetClass::m_pNineBtn, Split::SPLIT_3X3_9, 0},
        {8, &Ui_CPlaybackWidgetClass::m_pNineBtn, Split::SPLIT_3X3_9, 8},
        {5, &Ui_CPlaybackWidgetClass::m_pOneCutBtn, Split::SPLIT_1X1_1, 0},
        {0, &Ui_CPlaybackWidgetClass::m_pOneCutBtn, Split::SPLIT_1X1_1, 0},
        {3, &Ui_CPlaybackWidgetClass::m_pFourCutBtn, Split::SPLIT_2X2_4, 3},
        {4, &Ui_CPlaybackWidgetClass::m_pFourCutBtn, Split::SPLIT_2X2_4, 0},
        {15, &Ui_CPlaybackWidgetClass::m_pMoreCutBtn, Split::SPLIT_4X4_16, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        state->SetSelectWnd(c.selected);
        (ui->*c.button)->click();
        EXPECT_EQ(state->m_pSplitManager->GetSplitType(), c.split);
        EXPECT_EQ(state->m_iSelectedWnd, c.expected);
        EXPECT_TRUE(state->m_vecPlaybackWnd[c.expected]->IsSelected());
    }
    // Outside the windows nothing changes.
    state->SetSelectWnd(7);
    // These are the values just outside 0 to 15 and one far off. Window 7 was selected beforehand
    // so that an ignored call can be told from a fall back to window 0.
    for (int outside : {-1, 16, 99}) {
        state->SetSelectWnd(outside);
        EXPECT_EQ(state->m_iSelectedWnd, 7);
        EXPECT_TRUE(state->m_vecPlaybackWnd[7]->IsSelected());
    }
}

TEST_F(PlaybackPageTest, SynchronousPlaybackIsOnlyOfferedInFourWindowsAndHoldsTheLayout)
{
    QCheckBox* sync = ui->m_pSynchronousChkBox;
    EXPECT_TRUE(sync->isEnabled());
    EXPECT_FALSE(sync->isChecked());
    // Only the first click turns the box off. The other two prove that it stays off when one
    // unsuitable layout follows another.
    for (QToolButton* button : {ui->m_pOneCutBtn, ui->m_pNineBtn, ui->m_pMoreCutBtn}) {
        button->click();
        EXPECT_FALSE(sync->isEnabled()) << button->objectName().toStdString();
    }
    ui->m_pFourCutBtn->click();
    ASSERT_TRUE(sync->isEnabled());

    // With no engine in the selected window, only the group's thread starts.
    sync->setChecked(true);
    EXPECT_TRUE(state->IsSyncPlayback());
    // The button of the current layout is locked as well. A disabled button ignores clicks, which
    // is what holds the four windows while synchronous playback is on.
    for (QToolButton* button : {ui->m_pOneCutBtn, ui->m_pFourCutBtn, ui->m_pNineBtn, ui->m_pMoreCutBtn})
        EXPECT_FALSE(button->isEnabled());
    sync->setChecked(false);
    EXPECT_FALSE(state->IsSyncPlayback());
    for (QToolButton* button : {ui->m_pOneCutBtn, ui->m_pFourCutBtn, ui->m_pNineBtn, ui->m_pMoreCutBtn})
        EXPECT_TRUE(button->isEnabled());
}

// Sixteen windows a page leave a title little room beside the time: each
// shows its title whole or cut by an ellipsis with the whole title as its tool
// tip, and says the whole title.
TEST_F(PlaybackPageTest, SixteenWindowsShowTheirTitlesWholeOrCutWithTheWholeAsToolTip)
{
    for (int window = 0; window < 16; ++window)
        Bind(window, window);
    ui->m_pMoreCutBtn->click();
    ASSERT_EQ(state->m_pSplitManager->GetSplitType(), Split::SPLIT_4X4_16);
    // How much of a title fits depends on the real width of its label, so the page is sized, shown
    // and given its pending events before any title is read.
    m_page->resize(1280, 900);
    m_page->show();
    ASSERT_TRUE(WaitForUi([&] { return m_page->isVisible(); }));
    QCoreApplication::processEvents();
    const QString name = QString::fromStdString(m_cameras[0]->GetStreamData().Name);
    EXPECT_TRUE(state->m_vecPlaybackWnd[0]->GetTitle().startsWith(QStringLiteral(" Window01:")));
    EXPECT_TRUE(state->m_vecPlaybackWnd[0]->GetTitle().endsWith(QLatin1Char(' ') + name))
        << state->m_vecPlaybackWnd[0]->GetTitle().toStdString();
    // The cameras of one device differ at the end of their names: that end
    // shows in every cut title, so the windows' cameras can be told apart.
    for (int window = 0; window < 16; ++window) {
        const CPlaybackWnd* shown = state->m_vecPlaybackWnd[window];
        const auto* title = shown->findChild<QLabel*>(QStringLiteral("m_pTitlelabel"));
        ASSERT_NE(title, nullptr);
        const QString camera = QString::fromStdString(m_cameras[size_t(window)]->GetStreamData().Name);
        SCOPED_TRACE(title->text().toStdString());
        EXPECT_TRUE(title->text().endsWith(camera.right(2)));
        // A title that fits is the label's text itself. One that was cut must carry the whole
        // title in the tool tip, so either match is enough.
        EXPECT_TRUE(title->text() == shown->GetTitle() || title->toolTip() == shown->GetTitle());
    }
    Keep(Grab(*m_page), QStringLiteral("pb-4x4.png"));
}

TEST_F(PlaybackPageTest, EnginesAreReplacedAndClearedWithTheirWindowsResultsWhileTheSelectionStays)
{
    CPlaybackRemote* first = Bind(5, 0);
    EXPECT_EQ(state->GetPlaybackRemote(5), first);
    EXPECT_EQ(state->m_vecPlaybackWnd[5]->GetStreamLsh(), int(Key(m_cameras[0])));
    // The periods only have to exist, as the test asks whether the entries are dropped and never
    // looks at their times. The tool mode set below is checked only after Clear, not after the
    // change of engine.
    state->m_mapRecordPeriods[5] << CDateTimePair(QDateTime::currentDateTime(), QDateTime::currentDateTime());
    state->m_mapTagPeriods[5] << CDateTimePair(QDateTime::currentDateTime(), QDateTime::currentDateTime());
    state->m_mapToolMode[5] = 2;

    // A second engine stops the first, forgets the results, unbinds the window.
    CPlaybackRemote* second = Bind(5, 1);
    EXPECT_EQ(state->GetPlaybackRemote(5), second);
    EXPECT_TRUE(state->m_mapRecordPeriods.isEmpty());
    EXPECT_TRUE(state->m_mapTagPeriods.isEmpty());
    EXPECT_EQ(state->m_vecPlaybackWnd[5]->GetStreamLsh(), int(Key(m_cameras[1])));

    Bind(0, 2);
    state->m_mapRecordFiles[0] = Zelvio::CPlaybackFileList();
    state->m_mapSmartPeriods[0] << CDateTimePair();
    state->m_iSearchCount = 2;
    // A time far in the past makes it visible that Clear moves both ends to the present. The check
    // below allows five seconds for the run itself, but the two ends must be equal.
    state->m_tmSearchBegin = state->m_tmSearchEnd = 1000;
    state->SetSelectWnd(5);
    state->Clear();
    EXPECT_TRUE(state->m_mapPlaybackRemote.isEmpty());
    EXPECT_TRUE(state->m_mapRecordFiles.isEmpty());
    EXPECT_TRUE(state->m_mapSmartPeriods.isEmpty());
    EXPECT_TRUE(state->m_mapToolMode.isEmpty());
    EXPECT_EQ(state->m_iSearchCount, 0);
    EXPECT_NEAR(double(state->m_tmSearchBegin), double(time(nullptr)), 5.0);
    EXPECT_EQ(state->m_tmSearchBegin, state->m_tmSearchEnd);
    EXPECT_EQ(state->m_iSelectedWnd, 5);
    EXPECT_EQ(state->m_vecPlaybackWnd[5]->GetStreamLsh(), -1);
    // Titles count windows from one with two digits, so index 5 is Window06. The camera's name
    // would follow the last space, and here nothing does.
    EXPECT_EQ(state->m_vecPlaybackWnd[5]->GetTitle(), QStringLiteral(" Window06: "));
    // Without engines the queries give their neutral answers.
    EXPECT_EQ(state->GetSlowestPlayTimeId(), -1);
    EXPECT_TRUE(state->IsSyncPause());
    EXPECT_EQ(state->GetPlaybackRemoteEvent(5, 1, 1).GetState(), 0u);
    EXPECT_FALSE(state->IsSupportTag(5));
}

TEST_F(PlaybackPageTest, TheTimeBarRangeWidensToWhatOtherWindowsSearched)
{
    // These days lie after all recordings, so the search of window 1 can only pull the start
    // forward.
    ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 9), QDate(2026, 11, 10));
    QDate begin;
    QDate end;
    m_page->GetRangDate(begin, end);
    EXPECT_EQ(begin, QDate(2026, 11, 9));
    EXPECT_EQ(end, QDate(2026, 11, 10));

    // The selected window's own search does not count; another's a week earlier does.
    Search(Bind(0, 0), QDate(2026, 10, 1), QDate(2026, 10, 1));
    ASSERT_TRUE(Search(Bind(1, 0), QDate(2026, 11, 2), QDate(2026, 11, 3)));
    m_page->GetRangDate(begin, end);
    // The start becomes the earlier of the 9th and the 2nd. The end stays the later of the 10th
    // and the 3rd, so another window's search widens the calendar's range and never narrows it.
    EXPECT_EQ(begin, QDate(2026, 11, 2));
    EXPECT_EQ(end, QDate(2026, 11, 10));
}

TEST_F(PlaybackPageTest, ClosingWhilePlayingAsksAndCancelKeepsThePlayback)
{
    // Three checked cameras and the nine-window layout chosen below differ from the page's initial
    // state. This shows that cancelling keeps the cameras and that closing resets both.
    for (int i = 0; i < 3; ++i)
        Check(Row(i));
    CPlaybackRemote* engine = Bind(0, 0);
    ASSERT_TRUE(Play(engine));
    ASSERT_TRUE(CPlayBackWidgetPrivate::IsPlaying(engine));
    EXPECT_FALSE(m_page->IsEnableSwitch());
    ui->m_pNineBtn->click();

    QString asked;
    // The answer has to be arranged before IsClose is called, because that call returns only once
    // the box has been answered.
    AnswerNextModal([&](QWidget* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            asked += label->text();
        static_cast<QDialog*>(box)->reject();
    });
    EXPECT_FALSE(m_page->IsClose());
    EXPECT_TRUE(asked.contains(QStringLiteral("Do you want to stop playback?")));
    EXPECT_TRUE(CPlayBackWidgetPrivate::IsPlaying(engine));
    EXPECT_EQ(CheckedCameras().size(), 3u);

    AnswerNextModal([](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
    EXPECT_TRUE(m_page->IsClose());
    // From here on the engine pointer must not be used, since the state has let go of its engines.
    EXPECT_TRUE(state->m_mapPlaybackRemote.isEmpty());
    EXPECT_TRUE(CheckedCameras().empty()) << "the reset unchecks the cameras";
    EXPECT_EQ(state->m_pSplitManager->GetSplitType(), Split::SPLIT_2X2_4);
    EXPECT_TRUE(ui->m_pSynchronousChkBox->isEnabled());
    EXPECT_EQ(ui->m_pCalendarWidget->SelectedDate(), QDate::currentDate());
    // Nothing plays: no question.
    EXPECT_TRUE(m_page->IsEnableSwitch());
    // No answer is arranged for this call, so a box opened by mistake would not be dismissed by
    // the test.
    EXPECT_TRUE(m_page->IsClose());
}

TEST_F(PlaybackPageTest, OnlyAGroupOrTheEmptyTreeOpensTheExpandMenu)
{
    const Zelvio::CHandle<Zelvio::CGroup> yard = Zelvio::CGroupMgr::Instance()->CreateGroup("Yard");
    ASSERT_TRUE(m_model->addGroup(yard));
    yard->CreateStream(m_dvr->GetChannel(5), static_cast<unsigned long>(-1));
    // The new group's camera reaches the model through the event loop. The group is needed further
    // down: only with a second group can the tree be partly expanded.
    ASSERT_TRUE(WaitForUi([&] { return m_model->rowCount(m_model->index(1, 0)) == 1; }));
    CPlaybackGroupView* tree = ui->m_pPlayBackTreeView;
    QModelIndex camera = Row(0);
    emit tree->ItemRightClicked(camera);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QStringList entries;
    AnswerNextPopup<QMenu>([&](QMenu* menu) {
        for (QAction* action : menu->actions())
            entries << action->text();
        menu->close();
    });
    QModelIndex group = Row(0).parent();
    emit tree->ItemRightClicked(group);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("All Expand"), QStringLiteral("All Shrink")}));

    // Each action's icon is ticked while the tree is in its state.
    const QImage ticked = QIcon(QStringLiteral(":/images/public/CheckBox/checkbox.png")).pixmap(16).toImage();
    const QImage unticked = QIcon(QStringLiteral(":/images/public/CheckBox/uncheckbox.png")).pixmap(16).toImage();
    // Guards the comparisons below: if the pictures could not be loaded, both images would be null
    // and equal, and every icon check would pass without proving anything.
    ASSERT_NE(ticked, unticked);
    const auto shows = [](QAction* action, const QImage& image) {
        return action->icon().pixmap(16).toImage() == image;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool expandTicked;
        bool collapseTicked;
    };
    // The order matters: the last case collapses only the first group and relies on the case
    // before it having expanded everything, so "Yard" stays open.
    const Case cases[] = {
        {"all collapsed", [&] { tree->collapseAll(); }, false, true},
        {"all expanded", [&] { tree->expandAll(); }, true, false},
        {"some expanded", [&] { tree->collapse(m_model->index(0, 0)); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(shows(m_page->ExpandAllAction(), c.expandTicked ? ticked : unticked));
        EXPECT_TRUE(shows(m_page->CollapseAllAction(), c.collapseTicked ? ticked : unticked));
    }
}

TEST_F(PlaybackPageTest, TheCurrentCameraMarksTheDaysWithRecordingsOfTheMonthShown)
{
    ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 10), QDate(2026, 11, 10));
    MakeCurrent(0);
    ASSERT_TRUE(WaitForUi([&] { return !Marked().empty(); }));
    // The recording ends at 2026-11-09 00:00:00, so the 9th has no mark. The selected 10th has
    // none either, which shows that marks come from recordings and not from the selection.
    EXPECT_EQ(Marked(), DaysOf(QDate(2026, 11, 2), QDate(2026, 11, 8)));

    // A group row marks nothing.
    ui->m_pPlayBackTreeView->setCurrentIndex(Row(0).parent());
    ui->m_pPlayBackTreeView->selectionModel()->select(Row(0).parent(), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(WaitForUi([&] { return Marked().empty(); }));

    // The month before shows nothing; the next month shown checks that month.
    ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 10, 20), QDate(2026, 10, 20));
    MakeCurrent(1);
    ui->m_pPlayBackTreeView->selectionModel()->select(Row(1), QItemSelectionModel::ClearAndSelect);
    // No day is marked at this point anyway, so waiting for an empty list would succeed at once.
    // The pause gives a wrong mark time to appear.
    QTest::qWait(50);
    EXPECT_TRUE(WaitForUi([&] { return Marked().empty(); }));
    ui->m_pCalendarWidget->ShowNextMonth();
    ASSERT_TRUE(WaitForUi([&] { return !Marked().empty(); }));
    // Camera 1 is the recorder's second channel, as cameras count from 0 and channels from 1. It
    // recorded on this one day only.
    EXPECT_EQ(Marked(), (std::vector<QDate>{QDate(2026, 11, 5)}));
}

TEST_F(PlaybackPageTest, AFailedDayCheckMarksNothing)
{
    ASSERT_TRUE(CorlinkSim_SetSearchHook("dvr", [](const CorlinkSim_SearchStep&, uint32_t*) { return uint32_t(1004); }));
    int finished = 0;
    // The test waits for the end of the check and not for the marks, because the list of marks is
    // empty before the check has run as well.
    QObject::connect(m_page->CheckThread(), &CCheckRemoteFileExistThread::SignalCheckFinish, m_page.get(),
                     [&] { ++finished; });
    ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 10), QDate(2026, 11, 10));
    MakeCurrent(0);
    ui->m_pPlayBackTreeView->selectionModel()->select(Row(0), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(WaitForUi([&] { return finished > 0; }));
    EXPECT_TRUE(Marked().empty());
}

TEST_F(PlaybackPageTest, TheCardBoxIsOfferedOnlyWhileNoCameraOffACashMachineRecorderIsChecked)
{
    QCheckBox* card = ui->m_pCardCkBox;
    QLineEdit* number = ui->m_pCardLEdit;
    EXPECT_FALSE(card->isEnabled()) << "until the first change of the tree";
    EXPECT_FALSE(number->isEnabled());

    Check(Row(m_atmCamera));
    ASSERT_TRUE(card->isEnabled());
    EXPECT_FALSE(number->isEnabled());
    card->setChecked(true);
    EXPECT_TRUE(number->isEnabled());
    number->setText(QStringLiteral("12345"));
    // The list of record types follows the box: ten rows while it is ticked, and eight again once
    // it has been cleared.
    EXPECT_EQ(m_page->RecordTypeModel()->rowCount(), 10) << "the card list";

    // One camera of an ordinary recorder beside it clears and locks the box.
    Check(Row(0));
    EXPECT_FALSE(card->isEnabled());
    EXPECT_FALSE(card->isChecked());
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_FALSE(number->isEnabled());
    EXPECT_EQ(m_page->RecordTypeModel()->rowCount(), 8);

    Check(Row(0), false);
    Check(Row(m_atmCamera), false);
    EXPECT_TRUE(card->isEnabled()) << "no camera checked";
    // The card number takes digits only.
    card->setChecked(true);
    number->clear();
    // The characters are typed because setText would bypass the field's input check. The letter
    // and the dash are refused one by one, which leaves 123. The box was ticked first, as a
    // disabled field takes no keys.
    QTest::keyClicks(number, QStringLiteral("12a-3"));
    EXPECT_EQ(number->text(), QStringLiteral("123"));
}

TEST_F(PlaybackPageTest, AWindowWhoseCameraLeavesTheTreeIsResetAndItsResultsForgotten)
{
    CPlaybackRemote* leaving = Bind(2, 3);
    Bind(6, 4);
    for (int window : {2, 6})
        state->m_mapRecordPeriods[unsigned(window)] << CDateTimePair();
    // The camera is deleted from its group, not from the model, and the tree follows through the
    // event loop. Once the row is invalid, the window's reset can be checked.
    m_group->Delete(m_cameras[3]);
    ASSERT_TRUE(WaitForUi([&] { return !Row(m_cameras[3]).isValid(); }));
    EXPECT_EQ(state->m_vecPlaybackWnd[2]->GetStreamLsh(), -1);
    EXPECT_EQ(state->m_vecPlaybackWnd[2]->GetTitle(), QStringLiteral(" Window03: "));
    EXPECT_FALSE(state->m_mapRecordPeriods.contains(2));
    EXPECT_EQ(state->GetPlaybackRemote(2), leaving) << "the engine stays with its window";
    // The other window keeps its camera and results.
    EXPECT_EQ(state->m_vecPlaybackWnd[6]->GetStreamLsh(), int(Key(m_cameras[4])));
    EXPECT_TRUE(state->m_mapRecordPeriods.contains(6));
}

// The shared models go at shut-down while the page still lives: the page
// hears only that its tree went, never of rows removed by a model that is
// half destroyed, and it stays usable until it goes itself.
TEST_F(PlaybackPageTest, TheSharedModelsGoWhileThePageLivesAndItHearsOnlyThatTheyWent)
{
    ASSERT_GT(m_model->rowCount(), 0);
    Check(Row(0));
    Check(Row(1));
    // This pointer becomes null by itself when the model is destroyed, which a raw pointer would
    // not. It therefore proves that Clear really deleted the model and did not just drop it from
    // the registry.
    QPointer<QAbstractItemModel> tree(m_model);
    int removals = 0;
    QObject::connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, m_page.get(), [&removals] { ++removals; });
    CModelManager::Instance()->Clear();
    m_model = nullptr;
    EXPECT_TRUE(tree.isNull());
    EXPECT_EQ(removals, 0);
    QCoreApplication::processEvents();
    // Resizing makes the page lay itself out again without its models, and the events before and
    // after it deliver anything still queued from their removal.
    m_page->resize(1000, 800);
    QCoreApplication::processEvents();
}

// The playback page's search: the ticked cameras bound to windows and
// searched behind the wait dialog, the closing message, a cancel, what a
// search refuses to start with, and the colours of the found periods.
#include "PlaybackPageFixture.h"

#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackGroupView.h"
#include "Playback/CPlaybackSearchThread.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CPlaybackWnd.h"
#include "Public/CComboBox.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/ChaseDialog.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Public/TimeSlider/CTimeSliderFilterPopup.h"
#include "Widget/CPushButton.h"
#include "liveview/CInterfaceSplitManager.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>

#include <corlink/Corlink.h>

#include <cstring>

#include <algorithm>

#include <memory>
#include <optional>

using namespace ZelvioTest;
using Zelvio::CPlaybackRemote;
using SearchSplit = CInterfaceSplitManager::SplitType;

namespace {

// Runs searches through the real page and checks what reaches the page's state: engines and
// cameras per window, found periods, messages, ticks and layout. A test ticks tree rows and calls
// SearchTicked, which presses the button and lets queued messages in; the results then lie in maps
// keyed by window index. Held searches are steered by a timer set before the click, since the
// click does not return while the wait dialog is open. A search that ends clears the ticks, so
// each further search in a test has to tick its rows again.
class PlaybackSearchTest : public PlaybackWidgetTestBase {
protected:
    // The recorder keeps tags and searches smart; the cash machine recorded
    // six hours on 2026-11-03 in files of an hour, each with a card number.
    std::string World() const override
    {
        std::string world = WithTagRecorder(PlaybackPageTestBase::World());
        const std::string atm = R"(password="Secret-1" analog="1" firstChannel="1"/>)";
        // Turns the self-closing device element into one with a recordings child: six hours in
        // files of 3600 seconds give six files. The text searched for must occur in the base
        // world, otherwise find returns npos and replace throws.
        world.replace(world.find(atm), atm.size(), R"(password="Secret-1" analog="1" firstChannel="1">
    <recordings channels="1" start="2026-11-03 00:00:00" end="2026-11-03 06:00:00" length="3600" cards="yes"/>
  </device>)");
        return world;
    }
    void SetUp() override
    {
        PlaybackWidgetTestBase::SetUp();
        // Seven days, both ends included. With files of six hours that makes 7 x 4 = 28 periods
        // for the first camera, the number the tests below expect.
        ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 2), QDate(2026, 11, 8));
        // The worker's toasts come queued, as they do to the real page.
        CollectToasts(&m_toasts);
    }
    void TearDown() override
    {
        // The page goes before the simulated device is switched back on. The switch is restored
        // after every test, so the one that takes the device offline does not affect the next.
        m_page.reset();
        CorlinkSim_SetOnline("atm", true);
        PlaybackWidgetTestBase::TearDown();
    }
    // Searches and lets the queued messages arrive.
    void SearchTicked()
    {
        // Blocks until the search has ended or was cancelled, because the wait dialog runs its own
        // event loop inside the click.
        ui->m_pSearchBtn->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // A window without an entry counts as 0, the same as one with an empty list. Tests that must
    // tell the two apart ask the map with contains.
    int PeriodsOf(int window) const { return int(state->m_mapRecordPeriods.value(unsigned(window)).size()); }
    int Count(const QString& toast) const { return int(std::count(m_toasts.begin(), m_toasts.end(), toast)); }

    std::vector<QString> m_toasts;
};

// One camera that cannot be searched does not end the run: the remaining windows are still
// searched, and the failure is reported in one message at the end.
TEST_F(PlaybackSearchTest, AnOfflineDeviceIsListedOnceAndTheOtherWindowsGetTheirPeriods)
{
    Check(Row(0));
    Check(Row(m_atmCamera));
    Check(Row(1));
    ASSERT_TRUE(CorlinkSim_SetOnline("atm", false));
    SearchTicked();

    // Three windows from the first, the tree's order, the layout grown to four.
    ASSERT_EQ(state->m_iSearchCount, 3);
    std::vector<QString> failures;
    for (const QString& text : m_toasts) {
        if (text.startsWith("Failed to find file camera(s) are:"))
            failures.push_back(text);
    }
    ASSERT_EQ(failures.size(), 1u);
    const auto line = [](const Zelvio::CHandle<Zelvio::CStream>& camera) {
        return "\nHall: " + QString::fromUtf8(camera->GetStreamData().Name) + " ";
    };
    EXPECT_EQ(failures[0].count('\n'), 2) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(line(m_atmCamera))) << failures[0].toStdString();
    // The failure list takes the place of the completion message; the two are not shown together.
    EXPECT_EQ(m_toasts.size(), 1u);
    int found = 0;
    int empty = 0;
    // Counts instead of naming windows, since the cameras are bound in the tree's order and not in
    // the order they were ticked.
    for (int window = 0; window < 3; ++window)
        (PeriodsOf(window) > 0 ? found : empty) += 1;
    EXPECT_EQ(found, 2);
    EXPECT_EQ(empty, 1);
    // A search that ended clears the ticks.
    EXPECT_TRUE(CheckedCameras().empty());
    EXPECT_FALSE(Checked(Row(m_atmCamera)));
}

TEST_F(PlaybackSearchTest, ASearchThatFindsEverywhereSaysSoOnceAndClearsTheTicks)
{
    Check(Row(0));
    Check(Row(1));
    SearchTicked();

    // Comparing the whole list shows that the message comes once for the search and not once per
    // window.
    EXPECT_EQ(m_toasts, std::vector<QString>{"Searching completed."});
    // Seven days of six-hour files, and the second camera's one file.
    EXPECT_EQ(PeriodsOf(0), 28);
    EXPECT_EQ(PeriodsOf(1), 1);
    EXPECT_TRUE(CheckedCameras().empty());
}

TEST_F(PlaybackSearchTest, ACancelAfterTheFirstWindowSaysNothingAndKeepsTheTicks)
{
    Check(Row(0));
    Check(Row(1));
    SearchGate gate("dvr");
    // Stays empty if the timer never ran, which differs from false, where it ran but no search was
    // held. Only true means the cancel met a running search.
    std::optional<bool> held;
    // Runs inside the wait dialog's loop: the first search is held, then cancelled.
    QTimer::singleShot(0, m_page.get(), [&] {
        held = gate.WaitUntilHeld();
        // The dialog is created inside the click, so the test has no pointer to it and looks for
        // it among the visible top-level windows.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* chase = qobject_cast<ChaseDialog*>(window); chase && chase->isVisible())
                chase->reject();
        }
        // Opened only after the reject. The other way round, the first search could finish and the
        // second window be searched before the cancel was seen.
        gate.Open();
    });
    SearchTicked();

    ASSERT_EQ(held, std::optional<bool>(true));
    EXPECT_TRUE(m_toasts.empty());
    // The window searched keeps what it found; the next was never searched.
    EXPECT_EQ(PeriodsOf(0), 28);
    EXPECT_EQ(PeriodsOf(1), 0);
    // The ticks stay after a cancel, so the same search can be started again.
    EXPECT_EQ(CheckedCameras(), (std::vector<int>{0, 1}));
}

TEST_F(PlaybackSearchTest, ACameraRemovedWhileItsSearchRunsLeavesItsWindowReset)
{
    Check(Row(0));
    Check(Row(1));
    SearchGate gate("dvr");
    bool removed = false;
    // The engine's search holds its lock, which the camera's removal waits
    // for: the search goes on first, and the removal meets it wherever it is.
    QTimer::singleShot(0, m_page.get(), [&] {
        const bool held = gate.WaitUntilHeld();
        gate.Open();
        // The camera is removed only if a search was really held; otherwise removed stays false
        // and the assertion after the search fails.
        if (held) {
            m_group->Delete(m_cameras[0]);
            // Waits inside the dialog's loop until the tree has dropped the row, so the removal
            // has reached the page before the search returns.
            removed = WaitForUi([&] { return !Row(m_cameras[0]).isValid(); });
        }
    });
    SearchTicked();

    ASSERT_TRUE(removed);
    EXPECT_EQ(state->m_vecPlaybackWnd[0]->GetStreamLsh(), -1);
    // The entries must be gone, not just empty: PeriodsOf would give 0 in both cases.
    EXPECT_FALSE(state->m_mapRecordPeriods.contains(0));
    EXPECT_FALSE(state->m_mapRecordFiles.contains(0));
    EXPECT_EQ(PeriodsOf(1), 1);
    EXPECT_EQ(state->m_vecPlaybackWnd[1]->GetStreamLsh(), int(Key(m_cameras[1])));
}

TEST_F(PlaybackSearchTest, ASearchWithoutACameraOrWithAnEmptyCardNumberIsRefused)
{
    SearchTicked();
    EXPECT_EQ(Count("Please select a camera to search."), 1);

    // Only the cash machine's camera ticked lets a card number be given.
    Check(Row(m_atmCamera));
    ASSERT_TRUE(ui->m_pCardCkBox->isEnabled());
    ui->m_pCardCkBox->setChecked(true);
    // Blanks alone count as an empty card number.
    ui->m_pCardLEdit->setText("   ");
    SearchTicked();
    EXPECT_EQ(Count("Card cannot be empty."), 1);
    // Refused before any camera is bound: window 0 has no engine, and the tick stays for another
    // try.
    EXPECT_EQ(state->GetPlaybackRemote(0), nullptr);
    EXPECT_TRUE(Checked(Row(m_atmCamera)));
}

TEST_F(PlaybackSearchTest, TheCamerasFillTheWindowsFromTheSelectedOneAndTheLayoutGrows)
{
    // From window 11, ten cameras fill the last six of sixteen.
    state->SetSelectWnd(10);
    for (int camera = 0; camera < 10; ++camera)
        Check(Row(camera));
    SearchTicked();
    for (int window = 0; window < 16; ++window) {
        CPlaybackRemote* engine = state->GetPlaybackRemote(window);
        if (window < 10) {
            EXPECT_EQ(engine, nullptr) << window;
            continue;
        }
        ASSERT_NE(engine, nullptr) << window;
        EXPECT_EQ(engine->GetStream(), m_cameras[size_t(window - 10)]) << window;
        EXPECT_EQ(state->m_vecPlaybackWnd[window]->GetStreamLsh(), int(Key(m_cameras[size_t(window - 10)])));
    }
    EXPECT_EQ(state->m_pSplitManager->GetSplitType(), SearchSplit::SPLIT_4X4_16);
    // Playing in step is offered for up to four windows, so a layout of sixteen disables the box.
    EXPECT_FALSE(ui->m_pSynchronousChkBox->isEnabled());
}

TEST_F(PlaybackSearchTest, CamerasDroppedOnAWindowAreBoundFromItUpToAZeroChannel)
{
    QItemSelectionModel* selection = ui->m_pPlayBackTreeView->selectionModel();
    // Stands in for the mouse: it selects the rows in the tree and emits the signal of the target
    // window, which makes the page read the selection.
    const auto drop = [&](const std::vector<QModelIndex>& rows, int window) {
        selection->clearSelection();
        for (const QModelIndex& row : rows)
            selection->select(row, QItemSelectionModel::Select);
        emit state->m_vecPlaybackWnd[window]->SignalSearchSelected(window);
        QCoreApplication::processEvents();
    };
    // A zero channel alone is not searched.
    drop({Row(m_zero)}, 5);
    EXPECT_EQ(state->GetPlaybackRemote(5), nullptr);
    EXPECT_TRUE(m_toasts.empty());

    // The group row is skipped, the zero channel ends the binding.
    drop({Row(0).parent(), Row(1), Row(0), Row(m_zero)}, 5);
    for (int window : {5, 6}) {
        ASSERT_NE(state->GetPlaybackRemote(window), nullptr) << window;
        EXPECT_EQ(state->GetPlaybackRemote(window)->GetStream(), m_cameras[size_t(window - 5)]) << window;
    }
    EXPECT_EQ(state->GetPlaybackRemote(7), nullptr);
    EXPECT_EQ(PeriodsOf(5), 28);
    EXPECT_EQ(m_toasts, std::vector<QString>{"Searching completed."});
    // From window 6 the three cameras dropped need nine windows.
    EXPECT_EQ(state->m_pSplitManager->GetSplitType(), SearchSplit::SPLIT_3X3_9);
}

// The box and the layout limit each other: while ticked, a search for three cameras keeps the four
// windows; with nine windows chosen, the box cannot be used, even if only three cameras are
// searched.
TEST_F(PlaybackSearchTest, InStepTheLayoutStaysAtFourAndNineWindowsKeepTheBoxDisabled)
{
    ui->m_pSynchronousChkBox->setChecked(true);
    ASSERT_TRUE(state->IsSyncPlayback());
    for (int camera = 0; camera < 3; ++camera)
        Check(Row(camera));
    SearchTicked();
    EXPECT_EQ(state->m_pSplitManager->GetSplitType(), SearchSplit::SPLIT_2X2_4);
    EXPECT_TRUE(ui->m_pSynchronousChkBox->isEnabled());
    EXPECT_TRUE(ui->m_pSynchronousChkBox->isChecked());
    // The three engines joined the group: a second join is refused.
    for (int window = 0; window < 3; ++window) {
        CPlaybackRemote* engine = state->GetPlaybackRemote(window);
        ASSERT_NE(engine, nullptr);
        EXPECT_FALSE(state->m_pSynPlayback->AddPlaybackRemote(
            engine, reinterpret_cast<void*>(state->m_vecPlaybackWnd[window]->GetPlayWndId())));
    }
    // Leaves the synchronous mode before the page is switched to nine windows.
    ui->m_pSynchronousChkBox->setChecked(false);

    ui->m_pNineBtn->click();
    // The next cameras are bound from the selected window, so it is set back to the first.
    state->SetSelectWnd(0);
    for (int camera = 0; camera < 3; ++camera)
        Check(Row(camera));
    SearchTicked();
    EXPECT_EQ(state->m_pSplitManager->GetSplitType(), SearchSplit::SPLIT_3X3_9);
    EXPECT_FALSE(ui->m_pSynchronousChkBox->isEnabled());
}

TEST_F(PlaybackSearchTest, TheRecordTypeChosenGivesEachRowItsFilters)
{
    struct Case {
        int type;
        std::vector<int> levels;
        std::vector<int> absent;
    };
    // Type 255 stands for all types: it gives a box for each of them plus tags and smart search,
    // but none for 255 itself. Types 1 and 2 each bring 3 and 4 along but not one another, and
    // type 0 brings only itself.
    const Case cases[] = {
        {255, {0, 1, 2, 3, 4, 101, 100}, {255}},
        {1, {1, 3, 4}, {0, 2, 255}},
        {2, {2, 3, 4}, {0, 1, 255}},
        {0, {0}, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ui->m_pRecordTypeComboBox->setCurrentIndex(ui->m_pRecordTypeComboBox->findData(c.type, Qt::UserRole));
        // Ticked anew in each round, because the search before has cleared it.
        Check(Row(0));
        SearchTicked();
        CTimeSliderFilterPopup* filters = ui->m_pMultiTimeSlider->FilterPopup(0);
        ASSERT_NE(filters, nullptr);
        for (int level : c.levels)
            ASSERT_NE(filters->BoxOf(level), nullptr) << level;
        for (int level : c.absent)
            EXPECT_EQ(filters->BoxOf(level), nullptr) << level;
        if (c.type == 255) {
            EXPECT_EQ(filters->BoxOf(101)->text(), "Tag");
            EXPECT_EQ(filters->BoxOf(100)->text(), "Smart Search");
        }
    }
}

// The search is refused as a whole: the camera's name and the missing right are the only message,
// and the window gets no engine.
TEST_F(PlaybackSearchTest, ACameraWithoutTheRightStopsTheSearch)
{
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    Check(Row(0));
    SearchTicked();
    ASSERT_EQ(m_toasts.size(), 1u);
    EXPECT_EQ(m_toasts[0], QString::fromUtf8(m_cameras[0]->GetStreamData().Name) + " No remote playback privilege.");
    EXPECT_EQ(state->GetPlaybackRemote(0), nullptr);
}

TEST_F(PlaybackSearchTest, ACardNumberFindsOnlyThatCardsFiles)
{
    Check(Row(m_atmCamera));
    ui->m_pCardCkBox->setChecked(true);
    ui->m_pCardLEdit->setText("620000000002");
    SearchTicked();
    EXPECT_EQ(m_toasts, std::vector<QString>{"Searching completed."});
    // Each of the six files carries a card number and one matches. The second search, without the
    // card condition, finds all six.
    EXPECT_EQ(PeriodsOf(0), 1);

    Check(Row(m_atmCamera));
    ui->m_pCardCkBox->setChecked(false);
    SearchTicked();
    EXPECT_EQ(PeriodsOf(0), 6);
}

TEST_F(PlaybackSearchTest, ASmartSearchOverNoAreaNamesTheCameraAndFindsNothing)
{
    Check(Row(0));
    SearchTicked();
    ASSERT_EQ(PeriodsOf(0), 28);
    m_toasts.clear();
    // The window's area is empty: no motion lies inside it.
    {
        // Runs the smart search thread directly, without the page's button. It works on the
        // windows as the search before left them, so that search has to come first.
        CPlaybackSearchThread smart(state, CPlaybackSearchThread::SmartFile);
        smart.StartThread();
        ASSERT_TRUE(smart.wait(10000));
        // The results are taken over only once the thread has ended. The assertion on wait leaves
        // the test if it has not, instead of reading a result still being written.
        smart.TakeOver();
    }
    QCoreApplication::processEvents();
    const QString title = "Hall " + QString::fromUtf8(m_cameras[0]->GetStreamData().Name);
    EXPECT_EQ(Count(title + " no smart file."), 1);
    EXPECT_TRUE(state->m_mapSmartPeriods.value(0).isEmpty());
    // A smart search that finds nothing leaves the ordinary periods of the window untouched.
    EXPECT_EQ(PeriodsOf(0), 28);
}

TEST_F(PlaybackSearchTest, ATagAfterTheLastRecordingIsNotFound)
{
    // Tags are put in through a playback of the recorder.
    Check(Row(0));
    SearchTicked();
    CPlaybackRemote* engine = state->GetPlaybackRemote(0);
    ASSERT_NE(engine, nullptr);
    PlaybackScreen screen;
    // An open playback is needed for its stream handle, through which the tags are inserted. It is
    // therefore stopped only after both tags are in.
    ASSERT_TRUE(engine->StartPlayback(&screen, 0));
    const int32_t handle = engine->GetPlayer().GetStreamHandle();
    ASSERT_GE(handle, 0);
    const auto tag = [&](uint32_t day, uint32_t hour, const char* name) {
        CORLINK_RECORD_LABEL label{};
        label.size = sizeof(label);
        label.time = CORLINK_TIME{2026, 11, day, hour, 0, 0};
        // The label was zeroed before, so a name shorter than the field stays terminated.
        std::strncpy(label.labelName, name, sizeof(label.labelName));
        CORLINK_LABEL_IDENTIFY id{};
        return CORLINK_InsertRecordLabel(handle, &label, &id) == 1;
    };
    ASSERT_TRUE(tag(3, 10, "inside"));
    // The recordings end at midnight before the 9th.
    ASSERT_TRUE(tag(9, 6, "after"));
    engine->StopPlayback();

    // The range is widened to the 9th so that the late tag lies within the days searched. It is
    // then missing because no recording reaches it, not because of the dates.
    ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 2), QDate(2026, 11, 9));
    Check(Row(0));
    SearchTicked();
    const QList<CDateTimePair> tags = state->m_mapTagPeriods.value(0);
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags[0].m_begin.date(), QDate(2026, 11, 3));
}

TEST(PlaybackPeriodColours, EachRecordTypeGetsItsLevelAndColour)
{
    struct Case {
        bool card;
        int type;
        std::optional<QColor> colour;
    };
    const QColor blue(103, 121, 254);
    const QColor red(255, 0, 0);
    const QColor green(141, 239, 41);
    // The card flag changes the result for some types: 7 is red with a card and green without, 8
    // is red with a card and 9 green, but both have no colour without one.
    const Case cases[] = {
        {false, 0, blue}, {false, 1, red},  {false, 5, green},    {false, 6, blue},      {true, 7, red},
        {false, 7, green}, {true, 8, red},  {false, 8, std::nullopt}, {true, 9, green}, {false, 9, std::nullopt},
        {false, 12, std::nullopt},
    };
    for (const Case& c : cases) {
        CDateTimePair period(QDateTime(QDate(2026, 11, 2), QTime(0, 0)), QDateTime(QDate(2026, 11, 2), QTime(6, 0)));
        CPlaybackSearchThread::ParseFile(c.card, c.type, period);
        // The level is set to the type in every case, even where no colour is given, as for type
        // 12.
        EXPECT_EQ(period.GetData(CDateTimePair::kLevelRole).toInt(), c.type) << c.type;
        const QVariant brush = period.GetData(CDateTimePair::kBrushRole);
        if (c.colour) {
            ASSERT_TRUE(brush.canConvert<QBrush>()) << c.type << " card " << c.card;
            EXPECT_EQ(brush.value<QBrush>().color(), *c.colour) << c.type << " card " << c.card;
        } else {
            // A type without a colour must leave the brush unset rather than store a default one.
            EXPECT_FALSE(brush.isValid()) << c.type << " card " << c.card;
        }
    }
}

}  // namespace

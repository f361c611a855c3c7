// The download dialog of a playback window: the file rows handed over one at
// a time by their worker thread, the lists, the periods and their checks.
#include "PlaybackPageFixture.h"

#include "Playback/CDataDistributionThread.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackDownLoad.h"
#include "Playback/CPlaybackDownloadForm.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CPlaybackWnd.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/Table/CStandardItemModel.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"
#include "CBusinessInterfaceMgr.h"

#include "InfoMgr/UserMgr/CUserMgr.h"

#include <corlink/CorlinkSim.h>
#include <utilo/UtiloSim.h>

#include "Playback/CDVRContinuousFile.h"

#include "Public/GuiHelper.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QDateTime>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ZelvioTest;

namespace {

// Takes the rows as the dialog does: appends, then asks for the next.
struct DownloadRowSink {
    // Besides holding the rows, the model is the context object of the three connections, so their
    // lambdas run on the thread the model lives in and end with it.
    QStandardItemModel model;
    // One (index, count) pair for each progress signal; a run over three files leaves (0,3),
    // (1,3), (2,3).
    QList<std::pair<int, int>> progress;
    bool finished = false;

    // Call this before StartThread(), or the first signals find nobody connected. With answer
    // false a row is left to the thread and the next is not asked for, so the worker stays
    // waiting.
    void Attach(CDataDistributionThread& thread, bool answer)
    {
        QObject::connect(&thread, &CDataDistributionThread::SignalProgressChanged, &model,
                         [this](int index, int count) { progress.append({index, count}); });
        QObject::connect(&thread, &CDataDistributionThread::SendFinished, &model, [this] { finished = true; });
        QObject::connect(&thread, &CDataDistributionThread::SignalSendItems, &model,
                         [this, &thread, answer](QList<QStandardItem*> row) {
                             // The test of answer comes first, so TakeRow() is not called for a
                             // row that is to stay with the thread. When TakeRow() says no, the
                             // items belong to someone else and must not be touched.
                             if (!answer || !thread.TakeRow(row))
                                 return;
                             // appendRow() makes the model the owner of the items, which is right
                             // only after TakeRow() has released them from the thread.
                             model.appendRow(row);
                             // Asking for the next row comes last; the worker sleeps until this
                             // call, so leaving it out would stall the run after one row.
                             thread.OnStartNow();
                         });
    }
};

// The worker's signals reach this thread as queued calls. Without processEvents() in each round
// they would not be delivered, and a condition that depends on them could not become true.
bool PumpDownloadRowsUntil(const std::function<bool()>& condition)
{
    return WaitFor([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

// Builds back-to-back recordings of ten minutes from 10:00:00, each one MiB larger than the last:
// i = 0 is 10:00:00 to 10:09:59 with 1 MiB, i = 1 is 10:10:00 to 10:19:59 with 2 MiB. Differing
// sizes and times let a test notice swapped rows. The size is computed in unsigned, so with 32
// bits count must stay below 4096.
std::vector<std::unique_ptr<Zelvio::CPlaybackFile>> DownloadRowFiles(int count)
{
    std::vector<std::unique_ptr<Zelvio::CPlaybackFile>> files;
    const long base = QDateTime(QDate(2026, 12, 18), QTime(10, 0)).toSecsSinceEpoch();
    for (int i = 0; i < count; ++i)
        files.push_back(std::make_unique<Zelvio::CDVRContinuousFile>("f", 1024u * 1024u * unsigned(i + 1),
                                                                     base + i * 600, base + i * 600 + 599, 0, false));
    return files;
}

// The pointers are borrowed: the vector of owners has to outlive the thread that gets them. The
// tests declare files before the thread, so it is destroyed after it.
std::vector<Zelvio::CPlaybackFile*> DownloadRowPointers(const std::vector<std::unique_ptr<Zelvio::CPlaybackFile>>& files)
{
    std::vector<Zelvio::CPlaybackFile*> pointers;
    for (const auto& file : files)
        pointers.push_back(file.get());
    return pointers;
}

}  // namespace

TEST(PlaybackDownloadRows, HandsOverEveryFileInListOrderAndThenFinishes)
{
    // Zero is the edge case: no row and no progress, yet the finish signal must still come.
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        const auto files = DownloadRowFiles(count);
        DownloadRowSink sink;
        // Declared last, so it is destroyed first, while the sink and the files it works with
        // still exist.
        CDataDistributionThread thread(DownloadRowPointers(files), nullptr);
        sink.Attach(thread, true);
        thread.StartThread();
        // Queued calls to one receiver arrive in the order they were emitted, so once finished is
        // set the rows sent before it are already in the model.
        ASSERT_TRUE(PumpDownloadRowsUntil([&] { return sink.finished; }));
        // The finish signal is no proof that run() has returned, so the thread is joined before
        // the results are read.
        ASSERT_TRUE(thread.wait(10000));

        ASSERT_EQ(sink.model.rowCount(), count);
        ASSERT_EQ(sink.progress.size(), count);
        for (int row = 0; row < count; ++row) {
            // The index counts from zero, while the text in column 0 counts from one: row 0 of 3
            // reports (0,3) and shows "1".
            EXPECT_EQ(sink.progress[row], std::make_pair(row, count));
            const QStandardItem* number = sink.model.item(row, 0);
            EXPECT_EQ(number->text(), QString::number(row + 1));
            EXPECT_TRUE(number->isCheckable());
            EXPECT_EQ(number->checkState(), Qt::Unchecked);
            // Column 0 also carries the plain byte count as data; column 3 shows the same size as
            // formatted text, which would be of no use for adding up.
            EXPECT_EQ(number->data(Qt::UserRole + 112).toUInt(), files[size_t(row)]->FileSize);
            EXPECT_EQ(sink.model.item(row, 1)->text(),
                      QDateTime::fromSecsSinceEpoch(files[size_t(row)]->BegTime).toString("yyyy-MM-dd hh:mm:ss"));
            // The end is the file's own last second, so the first row ends at 10:09:59 and the
            // second begins at 10:10:00.
            EXPECT_EQ(sink.model.item(row, 2)->text(),
                      QDateTime::fromSecsSinceEpoch(files[size_t(row)]->EndTime).toString("yyyy-MM-dd hh:mm:ss"));
            EXPECT_EQ(sink.model.item(row, 3)->text(), qZelvio::GetFileSize(files[size_t(row)]->FileSize));
            EXPECT_EQ(sink.model.item(row, 4)->text(), QStringLiteral("Wait"));
            for (int column = 0; column < 5; ++column)
                EXPECT_FALSE(sink.model.item(row, column)->isEditable());
        }
    }
}

// Proves the handshake: one row is out at a time, and a row can be taken once. The slot here
// merely notes the pointers, so the test decides when to take a row and when to ask for more.
TEST(PlaybackDownloadRows, WaitsForEachRowToBeTakenBeforeBuildingTheNext)
{
    const auto files = DownloadRowFiles(3);
    // Holds copies of the pointers without owning the items. Declared before the thread, so the
    // slot has a valid list for as long as the thread object exists.
    QList<QList<QStandardItem*>> received;
    CDataDistributionThread thread(DownloadRowPointers(files), nullptr);
    // A QThread object lives in the thread that created it, not in the one it runs. With it as the
    // context the lambda is queued to the test's thread, and received needs no lock.
    QObject::connect(&thread, &CDataDistributionThread::SignalSendItems, &thread,
                     [&](QList<QStandardItem*> row) { received.append(row); });
    thread.StartThread();
    ASSERT_TRUE(PumpDownloadRowsUntil([&] { return received.size() == 1; }));
    // Nobody asked for the next row: the worker stays asleep.
    for (int spin = 0; spin < 20; ++spin)
        QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 1);
    EXPECT_TRUE(thread.isRunning());
    // The first call passes ownership to the test; the second finds the row already given away and
    // answers false, which guards against two owners.
    ASSERT_TRUE(thread.TakeRow(received[0]));
    EXPECT_FALSE(thread.TakeRow(received[0]));
    // These items were taken but not put into a model, so nobody else would free them.
    qDeleteAll(received[0]);
    thread.OnStartNow();
    // The second row proves that OnStartNow() woke the worker. It is deliberately left untaken.
    ASSERT_TRUE(PumpDownloadRowsUntil([&] { return received.size() == 2; }));
    // The thread is destroyed holding rows nobody took: freed with it (ASan).
}

// Nothing is taken or answered here, so after the first row the worker is asleep at the moment its
// object is destroyed. A destructor that did not wake it would hang in this test.
TEST(PlaybackDownloadRows, DestroyedWhileWaitingItEndsAndFreesTheRowsNeverTaken)
{
    const auto files = DownloadRowFiles(4);
    int received = 0;
    // Held by a unique_ptr so that the test can choose the moment of destruction and still look at
    // received afterwards.
    auto thread = std::make_unique<CDataDistributionThread>(DownloadRowPointers(files), nullptr);
    QObject::connect(thread.get(), &CDataDistributionThread::SignalSendItems, thread.get(),
                     [&](QList<QStandardItem*>) { ++received; });
    thread->StartThread();
    ASSERT_TRUE(PumpDownloadRowsUntil([&] { return received == 1; }));
    ASSERT_TRUE(thread->isRunning());
    // The destructor wakes the waiting worker, which sends the rest without
    // waiting; all four rows stay the thread's and go with it (ASan, TSan).
    thread.reset();
    // Rows sent during the destructor were queued to the thread object itself, and Qt drops the
    // pending calls of a destroyed receiver. Pumping now shows that none of them still runs, so
    // the count stays at 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 1);
}

// The stop or the destruction comes from the GUI thread while the worker is
// building and handing over rows that the receiver takes as they come: the
// worker ends, each row is the receiver's or freed with the thread (the
// sanitizers see a row lost, a race or a touch of a freed row).
TEST(PlaybackDownloadRows, StoppedOrDestroyedAmidTheRowsItEndsAndEachRowHasOneOwner)
{
    const auto files = DownloadRowFiles(200);
    // Four moments times two ways of ending give eight runs: 0 ends the thread straight after its
    // start, possibly before a row has come, and 60 ends it well inside the 200 rows.
    for (int after : {0, 1, 7, 60}) {
        for (bool destroy : {false, true}) {
            SCOPED_TRACE(testing::Message() << after << (destroy ? " destroyed" : " stopped"));
            QStandardItemModel model;
            bool finished = false;
            auto thread = std::make_unique<CDataDistributionThread>(DownloadRowPointers(files), nullptr);
            // The thread object is the receiver: what it queued goes with it.
            CDataDistributionThread* worker = thread.get();
            QObject::connect(worker, &CDataDistributionThread::SendFinished, worker, [&] { finished = true; });
            QObject::connect(worker, &CDataDistributionThread::SignalSendItems, worker,
                             [&model, worker](QList<QStandardItem*> row) {
                                 // A row that is no longer the thread's to give is dropped without
                                 // touching its items, and no further row is asked for.
                                 if (!worker->TakeRow(row))
                                     return;
                                 model.appendRow(row);
                                 worker->OnStartNow();
                             });
            thread->StartThread();
            // The comparison is >= because one round of events may deliver more than one row, and
            // the exact count could be stepped over.
            ASSERT_TRUE(PumpDownloadRowsUntil([&] { return model.rowCount() >= after; }));
            if (destroy) {
                thread.reset();
                // Calls queued to the destroyed thread are gone, so no slot can use the dangling
                // worker pointer here. For the same reason this branch does not wait for finished.
                QCoreApplication::processEvents();
                continue;
            }
            thread->StopThread();
            ASSERT_TRUE(thread->wait(10000));
            // A stopped run reports its finish as well. The signal is queued, so it may still be
            // undelivered when wait() returns, and events have to be pumped once more.
            ASSERT_TRUE(PumpDownloadRowsUntil([&] { return finished; }));
            // How many rows got through before the stop depends on timing, so only the upper bound
            // is fixed.
            EXPECT_LE(model.rowCount(), 200);
        }
    }
}

namespace {

// A searched window and its download dialog.
class PlaybackDownloadDialogTest : public PlaybackWidgetTestBase {
protected:
    // The order matters: the base set-up provides ui and state, the dates and the camera have to
    // be chosen before the search is clicked, and the dialog is made last so that the search
    // results are there for it.
    void SetUp() override
    {
        PlaybackWidgetTestBase::SetUp();
        ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 2), QDate(2026, 11, 3));
        CollectToasts(&m_toasts);
        Check(Row(0));
        ui->m_pSearchBtn->click();
        QCoreApplication::processEvents();
        // Drops whatever the search announced, so that each test compares only the notices it
        // caused itself.
        m_toasts.clear();
        m_dialog = std::make_unique<CPlaybackDownLoad>(state, 0, state->m_vecPlaybackWnd[0]);
    }
    // The dialog was built on state and one of its windows, so it has to go before the base takes
    // those down.
    void TearDown() override
    {
        m_dialog.reset();
        PlaybackWidgetTestBase::TearDown();
    }
    // Refers to the list kept in state for window 0 rather than to a copy, so a new search may
    // change what it shows. Tests that index it rely on the search having found enough files.
    const std::vector<Zelvio::CPlaybackFile*>& FoundFiles() const
    {
        return CPlayBackWidgetPrivate::FilesOf(state->m_mapRecordFiles, 0);
    }
    // Ticks the period and puts both ends on 2 November 2026, the first of the two days searched.
    // As only times are passed, a period cannot run past midnight.
    void SetPeriod(int period, const QTime& begin, const QTime& end)
    {
        Ui_CPlaybackDownloadClass* form = m_dialog->Form();
        form->PeriodBox(period)->setChecked(true);
        form->BeginEdit(period)->setDateTime(QDateTime(QDate(2026, 11, 2), begin));
        form->EndEdit(period)->setDateTime(QDateTime(QDate(2026, 11, 2), end));
    }
    // The number is a Qt::CheckState: 0 for no row ticked, 1 for some, 2 for all.
    int HeaderState() const
    {
        return m_dialog->FileModel()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
    }

    std::vector<QString> m_toasts;
    // Built by the fixture and unknown to the window: DownLoadDialog() returns a different one,
    // created when the window's own download action runs. Tests of the window must use that one.
    std::unique_ptr<CPlaybackDownLoad> m_dialog;
};

}  // namespace

TEST_F(PlaybackDownloadDialogTest, FillsTheWindowsFilesOnceAndCheckingARowEnablesDownload)
{
    m_dialog->SetDownLoadTitle(QStringLiteral(" Window01:Lobby Camera 01"));
    EXPECT_EQ(m_dialog->DownLoadTitle(), QStringLiteral(" Window01:Lobby Camera 01"));
    ASSERT_FALSE(FoundFiles().empty());
    m_dialog->InitDownloadFiles();
    CStandardItemModel* files = m_dialog->FileModel();
    // The dialog shows one row per file found, in the same order, which is what lets the tests use
    // a row number as an index into FoundFiles().
    ASSERT_EQ(files->rowCount(), int(FoundFiles().size()));
    for (int row = 0; row < files->rowCount(); ++row)
        EXPECT_EQ(files->item(row, 0)->data(CPlaybackDownLoad::kSizeRole).toUInt(), FoundFiles()[size_t(row)]->FileSize);
    EXPECT_FALSE(m_dialog->NeedsFilling());
    // With no row and no period ticked there is nothing to fetch, so the button is off.
    EXPECT_FALSE(m_dialog->Form()->m_pDownloadBtn->isEnabled());

    files->item(1, 0)->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    // One ticked row among several gives the header the partial state, Qt::PartiallyChecked.
    EXPECT_EQ(HeaderState(), 1);
    EXPECT_TRUE(m_dialog->Form()->m_pDownloadBtn->isEnabled());
    // Row 1 is the only one ticked, so the sum must equal that file's size alone; counting all
    // rows would give more.
    EXPECT_EQ(m_dialog->GetFileSizeByFile(), FoundFiles()[1]->FileSize);
    EXPECT_EQ(m_dialog->Form()->m_pAllFileLabel->text(), qZelvio::GetFileSize(FoundFiles()[1]->FileSize));
    EXPECT_FALSE(m_dialog->Form()->m_pHardSpaceLabel->text().isEmpty());
    files->item(1, 0)->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(HeaderState(), 0);
    EXPECT_FALSE(m_dialog->Form()->m_pDownloadBtn->isEnabled());

    // A second opening keeps the rows and their state.
    files->item(0, 0)->setCheckState(Qt::Checked);
    // NeedsFilling() is false by now, so this call must leave the model alone. A refill would
    // bring fresh, unticked items and lose the user's choice.
    m_dialog->InitDownloadFiles();
    EXPECT_EQ(files->item(0, 0)->checkState(), Qt::Checked);
}

TEST_F(PlaybackDownloadDialogTest, PeriodsThatShareAnInstantOrRunBackwardsAreRefusedByName)
{
    m_dialog->InitDownloadFiles();
    struct PeriodCase {
        QTime firstBegin, firstEnd, secondBegin, secondEnd;
        bool refused;
        QString notice;
    };
    // Both ends belong to a period. 10:00-11:00 and 11:00-12:00 share 11:00:00 and are refused,
    // while a second period from 11:00:01 is accepted. The second case lies wholly inside the
    // first period. The last has equal begin and end, so it is empty, and its notice counts from
    // one: box 0 is "segment 1".
    const PeriodCase cases[] = {
        {QTime(10, 0), QTime(11, 0), QTime(11, 0), QTime(12, 0), true, QStringLiteral("The time cross.")},
        {QTime(10, 0), QTime(12, 0), QTime(10, 30), QTime(11, 0), true, QStringLiteral("The time cross.")},
        {QTime(10, 0), QTime(11, 0), QTime(11, 0, 1), QTime(12, 0), false, QString()},
        {QTime(12, 0), QTime(12, 0), QTime(13, 0), QTime(14, 0), true,
         QStringLiteral("The segment 1 the start time should be earlier than end time.")},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.notice.toStdString() + c.secondBegin.toString().toStdString());
        m_toasts.clear();
        SetPeriod(0, c.firstBegin, c.firstEnd);
        SetPeriod(1, c.secondBegin, c.secondEnd);
        // True means that the periods are refused, not that they are in order.
        EXPECT_EQ(m_dialog->CheckTimeOverlap(), c.refused);
        QCoreApplication::processEvents();
        if (c.refused)
            EXPECT_EQ(m_toasts, std::vector<QString>{c.notice});
        else
            EXPECT_TRUE(m_toasts.empty());
    }
    // Ticked periods alone enable the button. No file row is ticked here, and the last pair was
    // even refused, so an enabled button does not mean valid periods.
    EXPECT_TRUE(m_dialog->Form()->m_pDownloadBtn->isEnabled());
}

TEST_F(PlaybackDownloadDialogTest, ResetClearsThePeriodsAndTheNextOpeningRefills)
{
    m_dialog->InitDownloadFiles();
    // Gives each period its own hour with a free hour between: period 0 is 01:00 to 02:00, period
    // 1 is 03:00 to 04:00. The times stay valid for up to eleven periods.
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period)
        SetPeriod(period, QTime(1 + 2 * period, 0), QTime(2 + 2 * period, 0));
    m_dialog->Form()->m_pSpeedLineEdit->setText(QStringLiteral("512"));
    // One second of slack on either side of the reset keeps the comparison valid if the edits drop
    // milliseconds or the clock moves on in between.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    m_dialog->Reset();
    EXPECT_TRUE(m_dialog->NeedsFilling());
    for (int period = 0; period < Ui_CPlaybackDownloadClass::kPeriodCount; ++period) {
        Ui_CPlaybackDownloadClass* form = m_dialog->Form();
        EXPECT_FALSE(form->PeriodBox(period)->isChecked());
        EXPECT_FALSE(form->BeginEdit(period)->isEnabled());
        EXPECT_GE(form->BeginEdit(period)->dateTime(), before);
        EXPECT_LE(form->BeginEdit(period)->dateTime(), QDateTime::currentDateTime().addSecs(1));
        // After a reset a period runs from now to the last second of today.
        EXPECT_EQ(form->EndEdit(period)->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    }
    EXPECT_TRUE(m_dialog->Form()->m_pSpeedLineEdit->text().isEmpty());
    m_dialog->InitDownloadFiles();
    // The refill must replace the old rows; adding to them would double the count.
    EXPECT_EQ(m_dialog->FileModel()->rowCount(), int(FoundFiles().size()));
}

TEST_F(PlaybackDownloadDialogTest, TheWindowOpensOneDialogTitledAnewAndItsResetClearsIt)
{
    CPlaybackWnd* window = state->m_vecPlaybackWnd[0];
    window->DownLoadAction()->trigger();
    // The dialog belongs to the window and is made by the first successful trigger, so the pointer
    // has to be fetched after it.
    CPlaybackDownLoad* dialog = window->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->DownLoadTitle().startsWith(QStringLiteral(" Window01:")));
    EXPECT_TRUE(dialog->DownLoadTitle().endsWith(
        QStringLiteral(" ") + QString::fromUtf8(m_cameras[0]->GetStreamData().Name)));
    EXPECT_EQ(dialog->FileModel()->rowCount(), int(FoundFiles().size()));
    dialog->FileModel()->item(0, 0)->setCheckState(Qt::Checked);
    dialog->Form()->PeriodBox(2)->setChecked(true);
    // Closing merely hides the dialog. The object, its rows and its ticks must survive, as the
    // pointer is used again below.
    dialog->close();
    // The button leads to the same dialog as the action: same pointer, visible again, tick kept.
    window->DownLoadButton()->click();
    EXPECT_EQ(window->DownLoadDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->FileModel()->item(0, 0)->checkState(), Qt::Checked);

    // The window's reset passes on to its dialog: it is hidden, its period boxes are cleared and
    // it is marked for refilling, but the object itself stays valid.
    window->Reset();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->NeedsFilling());
    EXPECT_FALSE(dialog->Form()->PeriodBox(2)->isChecked());
}

TEST_F(PlaybackDownloadDialogTest, WithoutTheDownloadRightTheWindowRefusesByName)
{
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    // The new account is an operator without the download right for this camera; logging it in
    // makes it the user whose rights the window checks.
    ASSERT_NE(users->RegisterUser("olga", "Olga-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(users->Login("olga", "Olga-Pass-1"));
    state->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
    QCoreApplication::processEvents();
    // The right is checked before the dialog is made, so a refusal leaves none behind.
    EXPECT_EQ(state->m_vecPlaybackWnd[0]->DownLoadDialog(), nullptr);
    EXPECT_EQ(m_toasts, std::vector<QString>{QString::fromUtf8(m_cameras[0]->GetStreamData().Name) +
                                             " No remote download privilege."});
}

// One press works through three runs: the ticked file, then period 0, then period 1. The rest of
// the test checks that nothing stays ticked or running once the last has ended.
TEST_F(PlaybackDownloadDialogTest, OnePressFetchesTheFilesThenEachPeriodAndEndsCompleted)
{
    CPlaybackWnd* window = state->m_vecPlaybackWnd[0];
    window->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = window->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->FileModel()->item(0, 0)->setCheckState(Qt::Checked);
    Ui_CPlaybackDownloadClass* form = dialog->Form();
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(FoundFiles()[0]->BegTime);
    form->PeriodBox(0)->setChecked(true);
    // Both periods lie inside the first file's time, 60 to 120 and 600 to 660 seconds after its
    // begin. The 480 seconds between them keep the overlap check satisfied.
    form->BeginEdit(0)->setDateTime(begin.addSecs(60));
    form->EndEdit(0)->setDateTime(begin.addSecs(120));
    form->PeriodBox(1)->setChecked(true);
    form->BeginEdit(1)->setDateTime(begin.addSecs(600));
    form->EndEdit(1)->setDateTime(begin.addSecs(660));
    m_toasts.clear();
    form->m_pDownloadBtn->click();
    const QString done = dialog->DownLoadTitle() + QStringLiteral("Download Completed.");
    // The notice is the sign that the whole press is over; the checks below would be too early
    // before it.
    ASSERT_TRUE(WaitForUi([&] { return std::find(m_toasts.begin(), m_toasts.end(), done) != m_toasts.end(); },
                          30000));
    EXPECT_EQ(dialog->FileModel()->item(0, 4)->text(), QStringLiteral("Download Completed"));
    // A finished row loses its tick, so another press would not fetch it again.
    EXPECT_EQ(dialog->FileModel()->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(form->PeriodBox(0)->isChecked());
    EXPECT_FALSE(form->PeriodBox(1)->isChecked());
    EXPECT_EQ(dialog->Mode(), 1);
    EXPECT_FALSE(dialog->CheckTimer()->isActive());
    // Three runs, three entries: one for the file and one for each period.
    EXPECT_EQ(Logs(804), "3");
    EXPECT_EQ(Logs(805), "3");
}

TEST_F(PlaybackDownloadDialogTest, APeriodWithoutRecordingsSaysNoFileFoundAndSetNeedsARun)
{
    state->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = state->m_vecPlaybackWnd[0]->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    Ui_CPlaybackDownloadClass* form = dialog->Form();
    form->PeriodBox(0)->setChecked(true);
    // This day lies outside the two days searched and holds no recordings in the simulated world.
    form->BeginEdit(0)->setDateTime(QDateTime(QDate(2026, 10, 1), QTime(10, 0)));
    form->EndEdit(0)->setDateTime(QDateTime(QDate(2026, 10, 1), QTime(11, 0)));
    m_toasts.clear();
    form->m_pDownloadBtn->click();
    QCoreApplication::processEvents();
    // The box is cleared although nothing was fetched, and no check timer is left running.
    EXPECT_FALSE(form->PeriodBox(0)->isChecked());
    EXPECT_FALSE(dialog->CheckTimer()->isActive());
    EXPECT_EQ(m_toasts, std::vector<QString>{QStringLiteral("No file found!")});
    // No entry is written, because a period without recordings does not become a run.
    EXPECT_EQ(Logs(804), "0");

    m_toasts.clear();
    form->m_pSpeedLineEdit->setText(QStringLiteral("512"));
    // Called directly because the button is hidden on a device of this kind. Without a running
    // download the speed goes nowhere and the user gets the notice instead.
    dialog->OnSetFlowControl();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_toasts, std::vector<QString>{QStringLiteral("Flow control set when downloading.")});
}

// Counterpart to the press that finds nothing at all: once a press has fetched something, an empty
// period is passed over silently and the press still ends as completed.
TEST_F(PlaybackDownloadDialogTest, APeriodWithoutRecordingsAfterARunIsSkippedAndThePressEndsCompleted)
{
    CPlaybackWnd* window = state->m_vecPlaybackWnd[0];
    window->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = window->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    Ui_CPlaybackDownloadClass* form = dialog->Form();
    const QDateTime recorded = QDateTime::fromSecsSinceEpoch(FoundFiles()[0]->BegTime).addSecs(60);
    const QDateTime empty(QDate(2026, 10, 1), QTime(10, 0));
    // In each case the empty period is box 1, so it comes after the part that does fetch
    // something, and each case adds exactly one run.
    const struct {
        const char* name;
        bool fileRow;
        bool recordedPeriod;
        int runs;
    } cases[] = {
        {"a file, then a period without recordings", true, false, 1},
        {"a period with recordings, then one without", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log goes on growing from case to case, so the runs are measured as a difference. If
        // it stood at 1 before the second case, it must stand at 2 after it.
        const std::string runsBefore = Logs(805);
        // The second case needs row 0 unticked and relies on the first case's finished download
        // having cleared it.
        if (c.fileRow)
            dialog->FileModel()->item(0, 0)->setCheckState(Qt::Checked);
        form->PeriodBox(0)->setChecked(c.recordedPeriod);
        form->BeginEdit(0)->setDateTime(recorded);
        form->EndEdit(0)->setDateTime(recorded.addSecs(60));
        form->PeriodBox(1)->setChecked(true);
        form->BeginEdit(1)->setDateTime(empty);
        form->EndEdit(1)->setDateTime(empty.addSecs(3600));
        m_toasts.clear();
        form->m_pDownloadBtn->click();
        const QString done = dialog->DownLoadTitle() + QStringLiteral("Download Completed.");
        // A failed wait does not abort the test here, so the second case is still tried.
        EXPECT_TRUE(WaitForUi([&] { return std::find(m_toasts.begin(), m_toasts.end(), done) != m_toasts.end(); },
                              30000));
        EXPECT_EQ(std::count(m_toasts.begin(), m_toasts.end(), QStringLiteral("No file found!")), 0);
        EXPECT_FALSE(form->PeriodBox(0)->isChecked());
        EXPECT_FALSE(form->PeriodBox(1)->isChecked());
        EXPECT_EQ(std::stoi(Logs(805)) - std::stoi(runsBefore), c.runs);
        EXPECT_FALSE(dialog->CheckTimer()->isActive());
    }
}

TEST_F(PlaybackDownloadDialogTest, AStopInsideAFileMarksItManualStopAndLogsTheEnd)
{
    state->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = state->m_vecPlaybackWnd[0]->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    // An allowance of 0 holds the stream back, so the first file stays under way for as long as
    // the test needs it.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    for (int row = 0; row < 3; ++row)
        dialog->FileModel()->item(row, 0)->setCheckState(Qt::Checked);
    dialog->Form()->m_pDownloadBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return dialog->FileModel()->item(0, 4)->text() == QStringLiteral("Downloading"); },
                          20000));
    EXPECT_TRUE(dialog->Form()->m_pStopBtn->isEnabled());
    // The file table is locked during a run, so that ticks cannot change under it; it must be open
    // again after the stop.
    EXPECT_FALSE(dialog->Form()->m_pFileView->isEnabled());
    dialog->Form()->m_pStopBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return dialog->FileModel()->item(0, 4)->text() == QStringLiteral("Manual Stop"); }));
    // Only the file under way is marked; rows it had not reached keep their state.
    EXPECT_EQ(dialog->FileModel()->item(1, 4)->text(), QStringLiteral("Wait"));
    // Unlike a finished row, a stopped one keeps its tick, so the next press includes it again.
    EXPECT_EQ(dialog->FileModel()->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(Logs(805), "1");
    EXPECT_TRUE(dialog->Form()->m_pFileView->isEnabled());
    // The allowance belongs to the simulated device, not to the dialog, so it is lifted again with
    // -1 at the end.
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
}

namespace {

// 1,073,741,824 bytes, in 64 bits because multiples such as 8 GiB do not fit into 32.
constexpr uint64_t kDownloadGiB = 1024ull * 1024ull * 1024ull;

// The same window and dialog on a recorder that keeps tags, opened from the
// window's menu.
class PlaybackTagDeviceDownloadTest : public PlaybackDownloadDialogTest {
protected:
    // The one difference from the parent fixture: the world gains a recorder with tags, while
    // search, dialog and helpers work as before.
    std::string World() const override
    {
        return WithTagRecorder(PlaybackPageTestBase::World());
    }
};

// The playback handle the download runs on, -1 when none is open.
int32_t OpenDownloadHandle()
{
    // Probes handles from 0 up to 4095 and takes the first that reports a speed. A speed of 0
    // still means an open handle; only -1 means closed. The answer is clear only while a single
    // playback is open.
    for (int32_t handle = 0; handle < 4096; ++handle) {
        if (CorlinkSim_PlaybackSpeed(handle) != -1)
            return handle;
    }
    return -1;
}

// The clips under folder and their sizes.
std::map<std::string, uintmax_t> FilesUnder(const std::string& folder)
{
    std::map<std::string, uintmax_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Counts clips alone, by the exact extension ".mp4"; whatever else lies in the folder is
        // left out.
        if (entry.is_regular_file() && entry.path().extension() == ".mp4")
            files[entry.path().string()] = entry.file_size();
    }
    return files;
}

}  // namespace

// The tag recorder's test below shows the other side: there the set button is shown and tab 2 can
// be chosen.
TEST_F(PlaybackDownloadDialogTest, ADeviceWithoutTagDownloadHidesTheFlowControlsAndTheTagTab)
{
    m_dialog->InitDownloadFiles();
    Ui_CPlaybackDownloadClass* form = m_dialog->Form();
    EXPECT_TRUE(form->m_pFlowLabel->isHidden());
    EXPECT_TRUE(form->m_pSpeedLineEdit->isHidden());
    EXPECT_TRUE(form->m_pSetSpeedBtn->isHidden());
    EXPECT_FALSE(form->m_pDownloadTabWidget->isTabEnabled(2));
}

TEST_F(PlaybackTagDeviceDownloadTest, SetPassesTheSpeedToTheRunningDownload)
{
    CPlaybackWnd* window = state->m_vecPlaybackWnd[0];
    window->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = window->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    Ui_CPlaybackDownloadClass* form = dialog->Form();
    EXPECT_FALSE(form->m_pSetSpeedBtn->isHidden());
    EXPECT_TRUE(form->m_pDownloadTabWidget->isTabEnabled(2));

    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    dialog->FileModel()->item(0, 0)->setCheckState(Qt::Checked);
    form->m_pDownloadBtn->click();
    // The set button becomes enabled once the download is under way, so waiting for it also makes
    // sure that a handle can be found.
    ASSERT_TRUE(WaitForUi([&] { return form->m_pSetSpeedBtn->isEnabled(); }, 20000));
    const int32_t handle = OpenDownloadHandle();
    ASSERT_NE(handle, -1);
    m_toasts.clear();
    form->m_pSpeedLineEdit->setText(QStringLiteral("512"));
    form->m_pSetSpeedBtn->click();
    EXPECT_EQ(CorlinkSim_PlaybackSpeed(handle), 512);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_toasts, std::vector<QString>{QStringLiteral("Flow control set successful.")});
    // An empty field lifts the limit.
    form->m_pSpeedLineEdit->clear();
    form->m_pSetSpeedBtn->click();
    // The device takes 0 as no limit, and an empty text must arrive as that value.
    EXPECT_EQ(CorlinkSim_PlaybackSpeed(handle), 0);
    form->m_pStopBtn->click();
    // The run has to be over before the test ends; the unlocked file table is the sign of it.
    EXPECT_TRUE(WaitForUi([&] { return form->m_pFileView->isEnabled(); }));
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
}

TEST_F(PlaybackDownloadDialogTest, ABrokenStreamIsMarkedAndTheNextPressResumesThatFileInPlace)
{
    state->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = state->m_vecPlaybackWnd[0]->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    // Ten frames pass and then the stream is held, so the broken file has a beginning that can be
    // resumed but cannot finish first.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 10));
    dialog->FileModel()->item(0, 0)->setCheckState(Qt::Checked);
    dialog->FileModel()->item(1, 0)->setCheckState(Qt::Checked);
    dialog->Form()->m_pDownloadBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return CorlinkSim_DevicePlaybackFramesSent("dvr") >= 10; }, 20000));
    ASSERT_TRUE(WaitForUi([&] { return dialog->FileModel()->item(0, 4)->text() == QStringLiteral("Downloading"); }));
    m_toasts.clear();
    // The result is the number of playbacks broken: one, as the files are fetched one after
    // another.
    ASSERT_EQ(CorlinkSim_BreakPlaybacks("dvr"), 1);
    QStandardItem* status = dialog->FileModel()->item(0, 4);
    ASSERT_TRUE(WaitForUi([&] { return status->text() == QStringLiteral("Download Exception"); }, 20000));
    EXPECT_NE(std::find(m_toasts.begin(), m_toasts.end(), dialog->DownLoadTitle() + "Download Exception."),
              m_toasts.end());
    EXPECT_EQ(dialog->FileModel()->item(1, 4)->text(), QStringLiteral("Wait"));
    EXPECT_TRUE(dialog->Form()->m_pDownloadBtn->isEnabled());
    // The status item keeps what the next press needs to resume. It must be present and must not
    // be 0xFFFFFFFF.
    const QVariant key = status->data(CPlaybackDownLoad::kResumeRole);
    ASSERT_TRUE(key.isValid());
    EXPECT_NE(key.toUInt(), 0xFFFFFFFFu);
    // Notes the partial clip's path and size, to compare with the folder after the resumed run.
    const auto broken = FilesUnder(m_dir.Dir());
    ASSERT_EQ(broken.size(), 1u);

    // The next press goes on in the same file, then fetches the second:
    // two files of six hours, seconds of work alone and many more on a busy
    // machine.
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
    dialog->Form()->m_pDownloadBtn->click();
    // The rows are fetched in order, so once the second is completed the first is done too.
    ASSERT_TRUE(WaitForUi([&] { return dialog->FileModel()->item(1, 4)->text() == QStringLiteral("Download Completed"); },
                          120000));
    EXPECT_EQ(status->text(), QStringLiteral("Download Completed"));
    const auto done = FilesUnder(m_dir.Dir());
    // Two clips for two files: a resume that started a new clip would leave three.
    ASSERT_EQ(done.size(), 2u);
    const auto resumed = done.find(broken.begin()->first);
    ASSERT_NE(resumed, done.end());
    // The same path with a larger size shows that the old clip was continued.
    EXPECT_GT(resumed->second, broken.begin()->second);
}

TEST_F(PlaybackDownloadDialogTest, AStopInAPeriodWithoutAFileRowStillEndsTheRunInFull)
{
    state->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = state->m_vecPlaybackWnd[0]->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    Ui_CPlaybackDownloadClass* form = dialog->Form();
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(FoundFiles()[0]->BegTime);
    form->PeriodBox(0)->setChecked(true);
    form->BeginEdit(0)->setDateTime(begin.addSecs(60));
    form->EndEdit(0)->setDateTime(begin.addSecs(600));
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 10));
    form->m_pDownloadBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return form->m_pStopBtn->isEnabled(); }, 20000));
    // Waits until frames have been sent, so that the stop meets a clip that is already being
    // written.
    ASSERT_TRUE(WaitForUi([&] { return CorlinkSim_DevicePlaybackFramesSent("dvr") >= 10; }));
    m_toasts.clear();
    form->m_pStopBtn->click();
    // No row to mark: the partial file's path, the log and the idle controls all the same.
    EXPECT_TRUE(WaitForUi([&] { return Logs(805) == "1"; }));
    EXPECT_TRUE(WaitForUi([&] { return form->m_pFileView->isEnabled(); }));
    EXPECT_TRUE(WaitForUi([&] {
        // The toast with the clip's path begins with the video folder, so the prefix identifies it
        // without knowing the file name.
        return std::any_of(m_toasts.begin(), m_toasts.end(),
                           [&](const QString& text) { return text.startsWith(QString::fromStdString(m_dir.Dir())); });
    }));
    // A stopped period stays ticked, as a stopped file row does.
    EXPECT_TRUE(form->PeriodBox(0)->isChecked());
    EXPECT_EQ(dialog->FileModel()->item(0, 4)->text(), QStringLiteral("Wait"));
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
}

TEST_F(PlaybackDownloadDialogTest, UnderTwoGibibytesTheRunStopsWithinATickAndSaysSoTwice)
{
    state->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = state->m_vecPlaybackWnd[0]->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string video = m_dir.Dir();
    // Plenty of room at first, so that the run can start; the shortage must come in the middle of
    // it.
    UtiloSim_SetFreeSpace(video.c_str(), 8 * kDownloadGiB);
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    dialog->FileModel()->item(0, 0)->setCheckState(Qt::Checked);
    dialog->FileModel()->item(1, 0)->setCheckState(Qt::Checked);
    dialog->Form()->m_pDownloadBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return dialog->FileModel()->item(0, 4)->text() == QStringLiteral("Downloading"); },
                          20000));
    m_toasts.clear();
    // 2,147,483,647 bytes, a single byte below two GiB, which tests the limit at its edge.
    UtiloSim_SetFreeSpace(video.c_str(), 2 * kDownloadGiB - 1);
    // The check timer's next tick stops the run.
    ASSERT_TRUE(WaitForUi([&] { return dialog->FileModel()->item(0, 4)->text() == QStringLiteral("Manual Stop"); },
                          3000));
    // The guard ends the whole run, not just the current file, so the second row is not begun.
    EXPECT_EQ(dialog->FileModel()->item(1, 4)->text(), QStringLiteral("Wait"));
    EXPECT_TRUE(WaitForUi([&] { return Logs(805) == "1"; }));
    QCoreApplication::processEvents();
    // Once when the guard stops the run and once when the stop is reported.
    EXPECT_EQ(std::count(m_toasts.begin(), m_toasts.end(), QStringLiteral("The space of hard drive is not enough.")),
              2);
    UtiloSim_SetFreeSpace(video.c_str(), 8 * kDownloadGiB);
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
}

TEST_F(PlaybackDownloadDialogTest, AStopInTheSecondOfThreeFilesKeepsTheFirstDoneAndTheThirdWaiting)
{
    state->m_vecPlaybackWnd[0]->DownLoadAction()->trigger();
    CPlaybackDownLoad* dialog = state->m_vecPlaybackWnd[0]->DownLoadDialog();
    ASSERT_NE(dialog, nullptr);
    CStandardItemModel* files = dialog->FileModel();
    for (int row = 0; row < 3; ++row)
        files->item(row, 0)->setCheckState(Qt::Checked);
    // The second file is held after a few frames from the moment the first
    // is reported done, so it is surely under way when the stop comes.
    QObject::connect(files, &QStandardItemModel::itemChanged, files, [files](QStandardItem* item) {
        if (item == files->item(0, 4) && item->text() == QStringLiteral("Download Completed"))
            CorlinkSim_SetPlaybackAllowance("dvr", 10);
    });
    m_toasts.clear();
    dialog->Form()->m_pDownloadBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return files->item(1, 4)->text() == QStringLiteral("Downloading"); }, 30000));
    dialog->Form()->m_pStopBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return files->item(1, 4)->text() == QStringLiteral("Manual Stop"); }));
    // A stop does not touch what is already finished.
    EXPECT_EQ(files->item(0, 4)->text(), QStringLiteral("Download Completed"));
    EXPECT_EQ(files->item(2, 4)->text(), QStringLiteral("Wait"));
    // The ticked files together make one run, so there is one entry although one file was
    // completed and another stopped.
    EXPECT_TRUE(WaitForUi([&] { return Logs(805) == "1"; }));
    // The finished first file's path was shown.
    const QString video = QString::fromStdString(m_dir.Dir());
    EXPECT_TRUE(WaitForUi([&] {
        return std::any_of(m_toasts.begin(), m_toasts.end(), [&](const QString& text) { return text.startsWith(video); });
    }));
    CorlinkSim_SetPlaybackAllowance("dvr", -1);
}

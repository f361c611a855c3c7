// The local log page: its type models, the search by span, type, user,
// group and camera, the paged hand-over of its worker and the action cells.
#include "LocalLogFixture.h"

#include "LocalLog/CLogSearchData.h"
#include "LocalLog/CLogSearchThread.h"
#include "LocalLog/CLogSubTypeModel.h"
#include "LocalLog/CLogTypeModel.h"
#include "Public/ColumnsCut.h"
#include "Public/Table/CTreeViewItem.h"
#include "liveview/SnapShotDialog.h"
#include "Toast/CInformationDlg.h"

#include "InfoMgr/FileMgr/CFileMgr.h"

#include <QTimer>

#include <memory>
#include <utility>

using namespace ZelvioTest;

namespace {

using Zelvio::tagOperationLog;

// A type outside the three rows, such as 3, gets an empty name, and the sub type model answers it
// with no rows at all.
TEST(LocalLogTypeModels, RowsValuesAndToolTips)
{
    CLogTypeModel types;
    ASSERT_EQ(types.rowCount(), 3);
    EXPECT_EQ(types.index(1, 0).data().toString(), "Operation Log");
    EXPECT_EQ(types.index(2, 0).data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(CLogTypeModel::GetLogName(CLogTypeModel::LogType(3)), "");

    CLogSubTypeModel subTypes;
    // Collects the stored values in row order and checks on the way that a row's tool tip repeats
    // its text. The first call below is made for that check alone.
    auto values = [&] {
        QList<int> out;
        for (int row = 0; row < subTypes.rowCount(); ++row) {
            EXPECT_EQ(subTypes.index(row, 0).data(Qt::ToolTipRole), subTypes.index(row, 0).data());
            out << subTypes.index(row, 0).data(Qt::UserRole).toInt();
        }
        return out;
    };
    // These rows are there before a type has been announced to the model.
    ASSERT_EQ(subTypes.rowCount(), 12);
    EXPECT_EQ(subTypes.index(0, 0).data().toString(), "All");
    values();
    subTypes.OnLogTypeChanged(1);
    const QList<int> operation = values();
    EXPECT_EQ(operation.size(), 19);
    // The operation values have gaps, so a row number does not equal its value. That is why "Log
    // Search" is looked up through the position of 13 in the list.
    for (int missing : {4, 7, 17, 20})
        EXPECT_FALSE(operation.contains(missing)) << missing;
    EXPECT_EQ(subTypes.index(operation.indexOf(13), 0).data().toString(), "Log Search");
    subTypes.OnLogTypeChanged(2);
    EXPECT_EQ(values(), QList<int>({-1, 0, 1, 2, 3}));
    EXPECT_EQ(subTypes.index(4, 0).data().toString(), "UnLock");
    subTypes.OnLogTypeChanged(3);
    EXPECT_EQ(subTypes.rowCount(), 0);
    EXPECT_EQ(subTypes.GetLogSubName(3, 0), "");
}


// The limits are probed to the second: 30 days less one second passes, one second more is refused.
// Equal ends are a valid span of zero length, and a start one second after the end is refused.
TEST_F(LocalLogPageTest, SpanRulesAndTheSearchLog)
{
    CLocalLogWidget page;
    Choose(Box(page, "pLogTypeCbox"), 1);
    const QDateTime june(QDate(2024, 6, 1), QTime(0, 0, 0));
    struct Case {
        QDateTime from, to;
        QString message;
    };
    const Case cases[] = {
        {june, QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59)), QString()},
        {june, june, QString()},
        {june, QDateTime(QDate(2024, 7, 1), QTime(0, 0, 0)), "Only support the log query within one month period."},
        {june.addSecs(1), june, "The start time should be earlier than  end time."},
    };
    for (const Case& c : cases) {
        // An accepted search adds exactly one record of its own and a refused one adds none, so
        // the count is compared with the one taken just before the click.
        const size_t before = SearchLogs();
        SetSpan(page, c.from, c.to);
        // Drops the message of the case before, which could otherwise be read as this one's;
        // accepted cases expect an empty text.
        delete CInformationDlg::Instance();
        page.on_pSearchBtn_clicked();
        EXPECT_EQ(Toast(), c.message) << c.to.toString().toStdString();
        EXPECT_EQ(SearchLogs(), before + (c.message.isEmpty() ? 1 : 0)) << c.to.toString().toStdString();
    }
}

// The two filters follow the chosen kinds: sub type 0 of the operation log disables both, sub type
// 2 enables both. Changing the log type must update them as well, so the group box goes off with
// type 2 and comes back with type 0.
TEST_F(LocalLogPageTest, SubTypesSwitchTheGroupAndCameraFilters)
{
    CLocalLogWidget page;
    CComboBox* group = Box(page, "pGroupCbox");
    Choose(Box(page, "pLogTypeCbox"), 1);
    Choose(Box(page, "pMinorTypeCbox"), 0);
    EXPECT_FALSE(group->isEnabled());
    EXPECT_FALSE(Box(page, "pStreamCBox")->isEnabled());
    Choose(Box(page, "pMinorTypeCbox"), 2);
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(Box(page, "pStreamCBox")->isEnabled());
    Choose(Box(page, "pLogTypeCbox"), 2);
    EXPECT_FALSE(group->isEnabled());
    Choose(Box(page, "pLogTypeCbox"), 0);
    EXPECT_TRUE(group->isEnabled());
    // Type 0 also changes the table: column 5 takes the alarm title and column 4 is hidden, though
    // its cells stay in the model.
    EXPECT_EQ(Table(page)->model()->headerData(5, Qt::Horizontal).toString(), "Alarm Detail");
    EXPECT_TRUE(Table(page)->isColumnHidden(4));
}

// "All User" asks for every listed user; one user for his own rows only.
TEST_F(LocalLogPageTest, SearchesByUserAndShowsRowsByTime)
{
    // Both calls start at m_base, so the users' records share the seconds m_base and m_base + 1.
    // Rows with equal times are therefore expected, and the order check below uses "not later
    // than" instead of "earlier than".
    AddOperations(3, "op1", tagOperationLog::AddDevice);
    AddOperations(2, "op2", tagOperationLog::AddDevice);
    CLocalLogWidget page;
    Choose(Box(page, "pLogTypeCbox"), 1);
    Choose(Box(page, "pMinorTypeCbox"), 0);
    SetSpan(page, QDateTime::fromSecsSinceEpoch(m_base), QDateTime::fromSecsSinceEpoch(m_base + 3600));
    CComboBox* users = Box(page, "pUserCbox");
    users->setCurrentIndex(0);
    page.on_pSearchBtn_clicked();
    ASSERT_EQ(Table(page)->model()->rowCount(), 5);
    EXPECT_EQ(Cell(page, 0, 0), "1");
    EXPECT_EQ(Cell(page, 4, 0), "5");
    for (int row = 1; row < 5; ++row)
        EXPECT_LE(Cell(page, row - 1, 1), Cell(page, row, 1));
    EXPECT_EQ(Cell(page, 0, 6, CLogSearchData::kClickableRole), "") << "no action without a file";

    users->setCurrentIndex(users->findText(QStringLiteral("op2")));
    page.on_pSearchBtn_clicked();
    ASSERT_EQ(Table(page)->model()->rowCount(), 2);
    EXPECT_EQ(Cell(page, 0, 3), "op2");

    // Nothing found: the dialog closes on its one empty page.
    SetSpan(page, QDateTime::fromSecsSinceEpoch(m_base - 7200), QDateTime::fromSecsSinceEpoch(m_base - 3600));
    // This span ends an hour before the first record. The two rows of the search before must be
    // gone, not left standing.
    page.on_pSearchBtn_clicked();
    EXPECT_EQ(Table(page)->model()->rowCount(), 0);
}

// A kind of log ("Remote Recording Files Query") or a camera's name may be
// wider than the column the page opens with: the columns widen to the rows
// found, so each shows whole.
TEST_F(LocalLogPageTest, TheFoundRowsShowTheirTextsWhole)
{
    Zelvio::CLocalLogMgr* logs = Zelvio::CLocalLogMgr::Instance();
    // Both the kind text and the camera of these records are filled, so the two columns that may
    // be too narrow have something to show.
    for (int i = 0; i < 2; ++i)
        logs->AddOperationLog(unsigned(-1), unsigned(-1), Cam(0), long(m_base + i),
                              tagOperationLog::StartRemotePlayback, "Remote Recording Files Query",
                              UserKey("admin"), false, unsigned(-1), false, unsigned(-1));
    logs->ExecuteCmd();
    CLocalLogWidget page;
    Choose(Box(page, "pLogTypeCbox"), 1);
    Choose(Box(page, "pMinorTypeCbox"), -1);
    SetSpan(page, QDateTime::fromSecsSinceEpoch(m_base), QDateTime::fromSecsSinceEpoch(m_base + 3600));
    Box(page, "pUserCbox")->setCurrentIndex(0);
    page.on_pSearchBtn_clicked();
    ASSERT_EQ(Table(page)->model()->rowCount(), 2);
    EXPECT_EQ(Cell(page, 0, 2), QStringLiteral("Remote Recording Files Query"));
    page.resize(1024, 600);
    page.show();
    // Column widths mean something once the page is laid out on screen, so the check waits for it
    // to be visible.
    ASSERT_TRUE(ZelvioTest::WaitForUi([&] { return page.isVisible(); }));
    // Wider columns may make the table scroll sideways; no text is cut.
    const QStringList cut = ZelvioTest::ColumnsCut(*Table(page)).filter(QStringLiteral("\" needs"));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

// The worker's pages as the page would take them: counts, running numbers.
TEST_F(LocalLogPageTest, WorkerHandsOverPagesOf500)
{
    // 1234 records make two full pages and a last one of 234.
    AddOperations(1234, "op1");
    CLogSearchThread thread;
    QObject receiver;
    QList<std::pair<int, int>> pages;
    QStringList ids;
    // The receiver lives in the GUI thread, so pages emitted by the worker are queued and handled
    // while WaitForUi runs the event loop.
    QObject::connect(&thread, &CLogSearchThread::SetInfoToView, &receiver,
                     [&](QList<CTreeViewItem*> items, int delivered, int total) {
                         // Claiming takes the rows over from the worker and has to come before
                         // they are deleted; otherwise both sides would free them. StartNow then
                         // lets the worker go on to its next page.
                         thread.ClaimPage(items);
                         pages << std::make_pair(delivered, total);
                         for (CTreeViewItem* item : items)
                             ids << item->data(0, Qt::DisplayRole).toString();
                         qDeleteAll(items);
                         thread.StartNow();
                     });
    thread.SetLogInfo(1, unsigned(-1), {UserKey("op1")}, unsigned(-1), unsigned(-1), long(m_base),
                      long(m_base + 5000));
    ASSERT_TRUE(thread.StartThread());
    // The worker is still busy at this point, since its first page cannot be taken before
    // WaitForUi below handles events.
    EXPECT_FALSE(thread.StartThread()) << "one search at a time";
    ASSERT_TRUE(WaitForUi([&] { return thread.isFinished(); }));
    // The first number is the running total, not the page's size: 500, then 1000, then 1234. Row
    // numbers run on across pages too, so the third page starts at 1001 and not at 1.
    EXPECT_EQ(pages, (QList<std::pair<int, int>>{{500, 1234}, {1000, 1234}, {1234, 1234}}));
    ASSERT_EQ(ids.size(), 1234);
    EXPECT_EQ(ids.first(), "1");
    EXPECT_EQ(ids.last(), "1234");
}

// A cancelled search, or a page destroyed amid one, leaves no late rows.
TEST_F(LocalLogPageTest, CancelStopsThePages)
{
    AddOperations(1500, "op1");
    {
        CLocalLogWidget page;
        Choose(Box(page, "pLogTypeCbox"), 1);
        SetSpan(page, QDateTime::fromSecsSinceEpoch(m_base), QDateTime::fromSecsSinceEpoch(m_base + 3600));
        // The search call blocks in its modal dialog, so the cancel must be queued beforehand. It
        // fires inside the dialog's event loop, waits there for the first 500 rows and then
        // rejects the dialog.
        QTimer::singleShot(0, &page, [&] {
            WaitForUi([&] { return Table(page)->model()->rowCount() >= 500; });
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        page.on_pSearchBtn_clicked();
        // Either one or two pages may have arrived by the time the dialog closes, so the count is
        // bounded instead of fixed. Without a dialog to reject, the search would run to 1500 and
        // fail the upper bound.
        const int shown = Table(page)->model()->rowCount();
        EXPECT_GE(shown, 500);
        EXPECT_LT(shown, 1500);
        // Gives a page still queued from the worker its chance to arrive; it must not add rows.
        QCoreApplication::processEvents();
        EXPECT_EQ(Table(page)->model()->rowCount(), shown) << "no page after the cancel";
    }
    {
        // The worker goes with a page never taken: it stops and frees it.
        auto thread = std::make_unique<CLogSearchThread>();
        QObject receiver;
        int pages = 0;
        // This handler neither claims the page nor calls StartNow, so the worker is left waiting
        // after the first of three pages and still owns those rows.
        QObject::connect(thread.get(), &CLogSearchThread::SetInfoToView, &receiver,
                         [&](QList<CTreeViewItem*>, int, int) { ++pages; });
        thread->SetLogInfo(1, unsigned(-1), {UserKey("op1")}, unsigned(-1), unsigned(-1), long(m_base),
                           long(m_base + 3600));
        ASSERT_TRUE(thread->StartThread());
        ASSERT_TRUE(WaitForUi([&] { return pages == 1; }));
        // Destruction has to end the waiting worker by itself. The events handled afterwards show
        // that no second page was sent.
        thread.reset();
        QCoreApplication::processEvents();
        EXPECT_EQ(pages, 1);
    }
}

// The worker stopped or destroyed at any point of its run, reading, sorting
// or handing over, from the GUI thread while it works: it ends there, and
// what it built is freed or claimed (the sanitizers see the rest). A page
// queued before the end reaches a receiver whose worker is gone: it must not
// touch the rows, which went with the worker.
TEST_F(LocalLogPageTest, TheWorkerStoppedOrDestroyedWhileItRunsEndsThere)
{
    AddOperations(1200, "op1");
    // Two bits of the round number give four endings, each run twice: round 0 stops at once, 1
    // stops after a page, 2 destroys at once, 3 destroys after a page, and 4 to 7 repeat them.
    for (int round = 0; round < 8; ++round) {
        std::unique_ptr<CLogSearchThread> thread = std::make_unique<CLogSearchThread>();
        QObject receiver;
        int pages = 0;
        QObject::connect(thread.get(), &CLogSearchThread::SetInfoToView, &receiver,
                         [&](QList<CTreeViewItem*> items, int, int) {
                             // The handler sees the pointer itself by reference. reset() clears it
                             // before deleting the worker, so a page arriving during or after the
                             // destruction finds null and leaves its dangling rows alone.
                             if (!thread)
                                 return;
                             ++pages;
                             thread->ClaimPage(items);
                             qDeleteAll(items);
                             thread->StartNow();
                         });
        thread->SetLogInfo(1, unsigned(-1), {UserKey("op1")}, unsigned(-1), unsigned(-1), long(m_base),
                           long(m_base + 3600));
        ASSERT_TRUE(thread->StartThread());
        // Odd rounds let the first page through, so the end meets the hand-over.
        if (round % 2 == 1) {
            ASSERT_TRUE(WaitForUi([&] { return pages >= 1; })) << round;
        }
        if (round % 4 < 2) {
            thread->stop();
            // The time limit turns a worker that does not react to stop() into a failed test
            // instead of a hang.
            ASSERT_TRUE(thread->wait(10000)) << round;
        }
        thread.reset();
        // Late pages are delivered here, within the round, while the receiver and the variables
        // its handler refers to still exist.
        QCoreApplication::processEvents();
    }
}

// An action cell carries both file keys, the clip first; a deleted clip is
// named, a snapshot on disk opens in the snapshot dialog.
TEST_F(LocalLogPageTest, ActionCellsOpenTheirFiles)
{
    Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
    // The path is registered with the file manager but no file is written there, which makes it
    // the missing clip. The snapshot below is a real picture, so its dialog has something to open.
    const std::string clipPath = m_dir.File("gone.mp4");
    const Zelvio::tagClipFileData clip = files->AddClipFile(unsigned(-1), Cam(0), Zelvio::tagClipFileData::LocalRecord,
                                                            long(m_base), "gone.mp4", "", clipPath, long(m_base),
                                                            long(m_base + 10), 10);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::string snapPath = m_dir.File("shot.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(snapPath)));
    const Zelvio::tagSnapshotFileData snap =
        files->AddSnapshotFile(unsigned(-1), Cam(0), long(m_base), "shot.png", snapPath, 100);
    Zelvio::CLocalLogMgr* logs = Zelvio::CLocalLogMgr::Instance();
    // The snapshot's flag and key come first in the call, the clip's second. The other record has
    // no clip and is one second later, which puts it in row 1.
    logs->AddOperationLog(unsigned(-1), unsigned(-1), Cam(0), long(m_base), tagOperationLog::LocalLogSearch, "both",
                          UserKey("admin"), true, snap.LSH, true, clip.LSH);
    logs->AddOperationLog(unsigned(-1), unsigned(-1), Cam(0), long(m_base + 1), tagOperationLog::LocalLogSearch,
                          "snap", UserKey("admin"), true, snap.LSH, false, unsigned(-1));
    logs->ExecuteCmd();

    CLocalLogWidget page;
    Choose(Box(page, "pLogTypeCbox"), 1);
    Choose(Box(page, "pMinorTypeCbox"), 13);
    Box(page, "pUserCbox")->setCurrentIndex(Box(page, "pUserCbox")->findText(QStringLiteral("admin")));
    // The span ends a minute after the base, so the search record the page writes for admin at the
    // current time does not join the two rows.
    SetSpan(page, QDateTime::fromSecsSinceEpoch(m_base), QDateTime::fromSecsSinceEpoch(m_base + 60));
    page.on_pSearchBtn_clicked();
    ASSERT_EQ(Table(page)->model()->rowCount(), 2);
    const QModelIndex both = Table(page)->model()->index(0, CLogSearchData::kActionColumn);
    // With both files present the cell shows the clip's icon, yet the snapshot's key is kept
    // beside it.
    EXPECT_EQ(both.data(CLogSearchData::kIconNameRole).toString(), ":/images/MenuBar/Video.png");
    EXPECT_EQ(both.data(CLogSearchData::kClipRole).toUInt(), clip.LSH);
    EXPECT_EQ(both.data(CLogSearchData::kSnapshotRole).toUInt(), snap.LSH);
    EXPECT_FALSE(Cell(page, 0, 5).isEmpty()) << "the camera's channel";

    delete CInformationDlg::Instance();
    // The clip is tried first here too: the message names the clip's path although the row also
    // has a snapshot that exists.
    page.OnClickAction(both);
    EXPECT_EQ(Toast(), QString::fromStdString(clipPath) + " is not exist.");
    page.OnClickAction(Table(page)->model()->index(1, CLogSearchData::kActionColumn));
    auto* dialog = page.findChild<SnapShotDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
}
// Alarm records fill the 10,000 rows before the decoder records, which
// would come first by time; what is shown is sorted oldest first.
TEST_F(LocalLogPageTest, AlarmRowsAreCutBeforeDecoderRows)
{
    Zelvio::CLocalLogMgr* logs = Zelvio::CLocalLogMgr::Instance();
    const unsigned int channel = m_device->GetChannel(0)->m_struChannel.LSH;
    // Times fall as i grows, from m_base + 20000 down to m_base + 10001, so the alarms are stored
    // newest first and the ascending order checked below has to come from sorting.
    for (int i = 0; i < CLogSearchThread::kMaxRows; ++i)
        logs->AddAlarmLog(DeviceKey(), channel, unsigned(-1), unsigned(-1), long(m_base + 20000 - i),
                          Zelvio::tagALarmLog::AlarmIn, "alarm", "detail", UserKey("admin"));
    // These five lie at m_base to m_base + 4, before the earliest alarm. If the rows were merged
    // by time before the cut, they would take rows 0 to 4.
    for (int i = 0; i < 5; ++i)
        logs->AddAlarmLog(unsigned(-1), unsigned(-1), unsigned(-1), 7, long(m_base + i),
                          Zelvio::tagALarmLog::AlarmIn, "decoder", "", UserKey("admin"));
    logs->ExecuteCmd();

    // No log type is chosen: the page opens on the alarm log. The span of one day covers both
    // groups of records, so the row limit alone keeps the decoder rows out.
    CLocalLogWidget page;
    Box(page, "pUserCbox")->setCurrentIndex(0);
    SetSpan(page, QDateTime::fromSecsSinceEpoch(m_base), QDateTime::fromSecsSinceEpoch(m_base + 86400));
    page.on_pSearchBtn_clicked();
    ASSERT_EQ(Table(page)->model()->rowCount(), CLogSearchThread::kMaxRows);
    EXPECT_EQ(Cell(page, 0, 2), "alarm");
    EXPECT_EQ(Cell(page, CLogSearchThread::kMaxRows - 1, 2), "alarm");
    // Comparing the texts is enough, as they start with the year and run down to the second:
    // 10:46:41 in the first row against 13:33:20 in the last, on the same day.
    EXPECT_LT(Cell(page, 0, 1), Cell(page, CLogSearchThread::kMaxRows - 1, 1));
    EXPECT_EQ(Cell(page, 0, 5), "detail") << "the alarm's detail";
    EXPECT_EQ(Cell(page, 0, 4), "Lobby DVR");
}


}  // namespace

// The NVR window's Files and Log rows over the NVR stand-in: the channel
// list, record files searched in pages and played, the log's type lists and
// searches, their refusals, empty results and a close amid busy answers.
#include "NVRMgr/ServerPagesFixture.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "Dialog/CProgress.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "NVRConfig/Pages/CNVRFilesPage.h"
#include "NVRConfig/Pages/CNVRLogPage.h"
#include "Playback/CRemotePlayWnd.h"
#include "Playback/CSimplePlaybackFile.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "RemoteFiles/RemoteFileSearchThread.h"
#include "UiTestSupport.h"

#include <corlink/CorlinkSim.h>

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace ZelvioTest {
namespace {

// The time is local, as the editors and the table show it, so one value can both place a recording
// and be compared with displayed text.
time_t Today(int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute, second)).toSecsSinceEpoch();
}

std::string SearchWorld()
{
    // Channel 1 holds 120 one-minute files, channel 2 one of 600 bytes.
    const std::string start = std::to_string(Today(1));
    // From 01:00 to 03:00 is 7200 seconds, which at 60 seconds a file gives channel 1 its 120
    // files. Channel 2 gets a single one-second file.
    const std::string end = std::to_string(Today(3));
    return R"(<world domain="zelvio.sim">
  <nvr id="central" name="Central NVR" serial="ZV-NVR0016-2026A0006" address="127.0.0.41" port="8000"
       password="Secret-1" ip="16" firstChannel="1" firstIpChannel="1" disks="4" typeName="NVR-16">
    <recordings channels="1" length="60" start=")" + start + R"(" end=")" + end + R"(" lockEvery="3"/>
    <recordings channels="2" length="1" start=")" + start + R"(" end=")" + std::to_string(Today(1) + 1) + R"("/>
  </nvr>
</world>)";
}

CorlinkSim_LogEntry Entry(time_t time, uint32_t major, uint32_t minor, const std::string& text = {})
{
    CorlinkSim_LogEntry entry;
    entry.time = time;
    entry.majorType = major;
    entry.minorType = minor;
    entry.description = text;
    return entry;
}

QStringList Items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

class NVRSearchPagesTest : public ServerPagesTest {
protected:
    const char* World() const override
    {
        // The string is static because the returned pointer has to outlive this call. It is also
        // built once, so tests sharing the process see the same recording times.
        static const std::string world = SearchWorld();
        return world.c_str();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, so its pages and search threads
        // do not outlast what they work on.
        m_window.reset();
        ServerPagesTest::TearDown();
    }

    // The window over the logged-in NVR with the row chosen.
    template <typename Page> Page& OpenRow(int row)
    {
        // The login is made once per test. A later call builds a new window over the same m_user,
        // which lets a test open several windows in turn.
        if (m_user < 0) {
            m_nvr = NVRMgr()->CreateNVRByIP("Central NVR", "127.0.0.41", 8000, "admin", "Secret-1");
            m_nvrs->AddNVR(m_nvr);
            EXPECT_TRUE(m_nvr->Login());
            m_user = m_nvr->GetUserID();
        }
        NVRConfigPageList pages = NVRConfigPages();
        // Each page factory is wrapped so that the fixture learns the address of the page the
        // window creates. Ownership still passes to the window.
        for (auto& entry : pages) {
            // Row and factory are copied into the lambda before entry.make is overwritten. Calling
            // through entry instead would make the wrapper call itself and would refer to a list
            // that has since been moved away.
            entry.make = [this, row = entry.row, make = entry.make](const CNVRConfigPage::Context& context) {
                std::unique_ptr<CNVRConfigPage> made = make(context);
                m_rows[row] = made.get();
                return made;
            };
        }
        m_window = std::make_unique<CNVRConfig>(nullptr, std::move(pages));
        // The user ID is set before ShowDeviceInfo(), which works on that login.
        m_window->SetUserID(m_user);
        EXPECT_TRUE(m_window->ShowDeviceInfo());
        m_window->Form().m_pListWidget->setCurrentRow(row);
        // Connected last, so progress is recorded only from here on. The window is the context
        // object, so the connection ends with it.
        QObject::connect(m_window.get(), &CNVRConfig::SetProgressChanged, m_window.get(),
                         [this](ProgressInfo info) { m_progress.push_back(info); });
        return PageAt<Page>(row);
    }
    // at() throws if no page was made for the row. The reference stays good only while the current
    // m_window lives.
    template <typename Page> Page& PageAt(int row) { return *dynamic_cast<Page*>(m_rows.at(row)); }
    Ui_NVRWndConfig& Ui() { return m_window->Form(); }

    template <typename Thread> void Run(Thread& thread, const std::function<void()>& search)
    {
        // Old progress is dropped first, so what a test reads afterwards belongs to this search
        // alone. A refused search that starts no thread passes the wait at once.
        m_progress.clear();
        search();
        EXPECT_TRUE(WaitForUi([&thread] { return !thread.isRunning(); }));
        // The thread may stop while signals it queued for the UI thread are still waiting. This
        // delivers them before the caller looks at the table.
        QCoreApplication::processEvents();
    }
    static QStringList Column(const CTableView* table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->GetRowCount(); ++row)
            texts << table->GetText(row, column);
        return texts;
    }
    std::vector<int> Percentages() const
    {
        std::vector<int> percentages;
        // Integer division rounds down: 50 of 120 gives 41, 100 of 120 gives 83, and 120 of 120
        // gives 100. Anything past the total is held at 100, and iTotal must not be zero.
        for (const ProgressInfo& info : m_progress)
            percentages.push_back(std::min(100, info.iCurrent * 100 / info.iTotal));
        return percentages;
    }
    static QStringList Numbers(int count)
    {
        QStringList ids;
        for (int i = 1; i <= count; ++i)
            ids << QString::number(i);
        return ids;
    }
    static void ClickCell(CTableView* table, int row, int column)
    {
        const QModelIndex index = table->SetIndex(row, column);
        // Scrolling comes first, since a row outside the visible part has no rectangle inside the
        // viewport and the click would miss it.
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    }
    static void Select(QComboBox* box, int code)
    {
        // Entries are chosen by the code stored with them, not by text or position. A failed
        // assertion here leaves only this helper, so the test goes on with the old choice.
        const int index = box->findData(code, Qt::UserRole);
        ASSERT_GE(index, 0) << code;
        box->setCurrentIndex(index);
    }

    HNVR m_nvr;
    // Stays at -1 until the first OpenRow, which takes that as the sign to log in.
    int m_user = -1;
    std::unique_ptr<CNVRConfig> m_window;
    std::vector<ProgressInfo> m_progress;
    // Plain pointers to pages the window owns. They dangle once m_window is reset, until the next
    // OpenRow replaces them.
    std::map<int, CNVRConfigPage*> m_rows;
};

// ------------------------------------------------------------------ files

TEST(NVRFilesChannelsTest, AnalogThenDigitalChannelsWithASourceKeepingTheirNumbers)
{
    auto ip = std::make_unique<tagCORLINK_IPPARACFG_V40>();
    memset(ip.get(), 0, sizeof *ip);
    RecordView record = RecordView::Of(*ip);
    // Writes one entry by byte offset: entries are 496 bytes apart, with the mode in the first
    // byte and the device flag in the sixth. Entry 3 thus begins at 19028 + 1488 = 20516.
    const auto entry = [&record](int index, int mode, int device) {
        record.SetUInt(19028 + 496 * size_t(index), 1, uint32_t(mode));
        record.SetUInt(19028 + 496 * size_t(index) + 5, 1, uint32_t(device));
    };
    record.SetUInt(12, 4, 6);
    record.SetUInt(16, 4, 1);
    // direct with a device, direct without, stream media, type 3, DDNS, IP server
    entry(0, 0, 1);
    entry(1, 0, 0);
    entry(2, 1, 0);
    entry(3, 3, 1);
    entry(4, 5, 0);
    entry(5, 2, 0);
    struct Case {
        int analog;
        int first;
        QStringList names;
        std::vector<int> indexes;
    };
    // Entries 1 and 3 are left out, yet the others keep their numbers, so entry 2 is still "IP
    // Camera03". In the second case the digital indexes start again at 0 after the analog ones, so
    // an index alone does not identify a channel.
    const Case cases[] = {
        { 0, 1, { "IP Camera01", "IP Camera03", "IP Camera05", "IP Camera06" }, { 0, 2, 4, 5 } },
        { 2, 1, { "Camera01", "Camera02", "IP Camera01", "IP Camera03", "IP Camera05", "IP Camera06" },
            { 0, 1, 0, 2, 4, 5 } },
        // The last entry is read; the item is the entry, whatever the start.
        { 0, 64, { "IP Camera01" }, { 63 } },
    };
    for (const Case& c : cases) {
        // The first digital channel changes with each case while the entries stay in place. With
        // 64 the list begins at entry 63, which becomes number 1 by name but keeps index 63.
        record.SetUInt(16, 4, uint32_t(c.first));
        // Entry 63 gets its source only for the case that starts there.
        if (c.first == 64)
            entry(63, 1, 0);
        QStringList names;
        std::vector<int> indexes;
        for (const CNVRFilesPage::Channel& channel : CNVRFilesPage::ListChannels(c.analog, ip.get())) {
            names << channel.name;
            indexes.push_back(channel.index);
        }
        EXPECT_EQ(names, c.names) << c.analog << " " << c.first;
        EXPECT_EQ(indexes, c.indexes) << c.analog << " " << c.first;
    }
    // Without a digital configuration and with no analog channels the list is empty, so a null
    // pointer is a permitted argument.
    EXPECT_TRUE(CNVRFilesPage::ListChannels(0, nullptr).empty());
}

TEST_F(NVRSearchPagesTest, OneHundredAndTwentyFilesArriveInPagesOfFiftyAndSmallOnesShowOneMegabyte)
{
    CNVRFilesPage& page = OpenRow<CNVRFilesPage>(CNVRConfig::kRowFiles);
    CTableView* files = Ui().m_pFileTableView;
    // The window is not shown in this test, so isVisible() would be false for any widget.
    // isVisibleTo() tells whether the box would appear together with the window.
    EXPECT_FALSE(Ui().m_pcomboBoxAttribute->isVisibleTo(m_window.get()));
    // The column is hidden but still filled, which is why its texts can be checked further down.
    EXPECT_TRUE(files->isColumnHidden(5));
    // Busy answers between the pages must not lose, repeat or reorder rows.
    CorlinkSim_SetSearchBusy("central", 3);
    CorlinkSim_ResetCallCounts();
    Run(page.FileThread(), [&page] { page.QueryRemoteFile(); });
    // One report per page: 50, 100 and then 120 files of 120.
    EXPECT_EQ(Percentages(), std::vector<int>({ 41, 83, 100 }));
    ASSERT_EQ(files->GetRowCount(), 120);
    // The numbering runs on across the pages and does not begin again at 1 with each.
    EXPECT_EQ(Column(files, 0), Numbers(120));
    // Locked and unlocked alike.
    EXPECT_TRUE(Column(files, 5).contains("Locked"));
    EXPECT_TRUE(Column(files, 5).contains("Unlocked"));
    EXPECT_EQ(files->GetText(0, 3), QDateTime::fromSecsSinceEpoch(Today(1)).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(page.RecordChannel(), 1);
    // A search handle left open after the last page would show up here.
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);

    std::vector<CorlinkSim_RecordFile> held;
    CorlinkSim_RecordFiles("central", 2, Today(0), Today(23, 59, 59), &held);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_LT(held[0].size, 1024u * 1024u);
    const int second = Ui().m_pcomboBoxChannel->findText("IP Camera02");
    ASSERT_GE(second, 0) << Items(Ui().m_pcomboBoxChannel).join(' ').toStdString();
    Ui().m_pcomboBoxChannel->setCurrentIndex(second);
    Run(page.FileThread(), [&page] { page.QueryRemoteFile(); });
    // The new result replaces the 120 rows of the search before it.
    ASSERT_EQ(files->GetRowCount(), 1);
    EXPECT_EQ(files->GetText(0, 2), "1M");
    EXPECT_EQ(page.RecordChannel(), 2);
}

// The search rows of both pages lie in the window: the start field is not
// under "Stop Time:" nor the stop field under the Search button.
TEST_F(NVRSearchPagesTest, TheSearchRowsOfFilesAndLogFitTheWindow)
{
    // Each row gets a window of its own, over the login made in the first pass.
    for (const int row : { int(CNVRConfig::kRowFiles), int(CNVRConfig::kRowLog) }) {
        if (row == CNVRConfig::kRowFiles)
            OpenRow<CNVRFilesPage>(row);
        else
            OpenRow<CNVRLogPage>(row);
        m_window->show();
        ASSERT_TRUE(WaitForUi([this] { return m_window->isVisible(); }));
        // Pending layout work is finished before the texts are measured against their widgets.
        QCoreApplication::processEvents();
        SCOPED_TRACE(testing::Message() << "row " << row);
        ExpectTextsFit(*m_window);
        m_window.reset();
    }
}

TEST_F(NVRSearchPagesTest, FileSearchRefusalsSayWhyAndAskNothing)
{
    CNVRFilesPage& page = OpenRow<CNVRFilesPage>(CNVRConfig::kRowFiles);
    Ui().m_pFileStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(12)));
    // The stop lies an hour before the start, so the range is refused before any request is made.
    Ui().m_pFileStopDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(11)));
    CorlinkSim_ResetCallCounts();
    Run(page.FileThread(), [&page] { page.QueryRemoteFile(); });
    EXPECT_EQ(Toast(), "The start time should be earlier than end time.");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 0u);
    EXPECT_TRUE(m_progress.empty());

    // The stop is still 11:00, so moving the start to midnight makes the range valid and the
    // request goes out.
    Ui().m_pFileStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(0)));
    // Error 13 is told as a missing privilege, in an event that names the NVR. It counts as a
    // refusal and not as an empty result, so no progress is reported.
    CorlinkSim_FailCall("central", "CORLINK_FindFile_V30", 13);
    m_events.clear();
    Run(page.FileThread(), [&page] { page.QueryRemoteFile(); });
    EXPECT_EQ(m_events, std::vector<QString>({ "Central NVR No privilege to query files." }));
    EXPECT_TRUE(m_progress.empty());

    // Another failure finds nothing.
    CorlinkSim_FailCall("central", "CORLINK_FindFile_V30", 17);
    Run(page.FileThread(), [&page] { page.QueryRemoteFile(); });
    EXPECT_EQ(Toast(), "No file found!");
    // An empty result still reports completion once, which sets it apart from the refusals above.
    EXPECT_EQ(Percentages(), std::vector<int>({ 100 }));
    // Zero takes the failure away again, so the next search is really answered.
    CorlinkSim_FailCall("central", "CORLINK_FindFile_V30", 0);

    // The recordings end at 03:00, so between 05:00 and 06:00 a search that succeeds has nothing
    // to return.
    Ui().m_pFileStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(5)));
    Ui().m_pFileStopDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(6)));
    Run(page.FileThread(), [&page] { page.QueryRemoteFile(); });
    EXPECT_EQ(Toast(), "No file found!");
    EXPECT_EQ(Ui().m_pFileTableView->GetRowCount(), 0);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(NVRSearchPagesTest, ViewPlaysOnTheLastSearchedChannelAndASecondViewReplacesTheFirst)
{
    CNVRFilesPage& page = OpenRow<CNVRFilesPage>(CNVRConfig::kRowFiles);
    // The window has to be shown for the mouse clicks to land on table cells and for the player to
    // count as visible.
    m_window->show();
    CTableView* files = Ui().m_pFileTableView;
    Run(page.FileThread(), [&page] { page.QueryRemoteFile(); });
    ASSERT_GE(files->GetRowCount(), 2);
    // A channel chosen but not searched does not count.
    Ui().m_pcomboBoxChannel->addItem("IP Camera05", 4);
    // The box now points at another channel, while playback must stay with the channel the listed
    // files came from.
    Ui().m_pcomboBoxChannel->setCurrentIndex(Ui().m_pcomboBoxChannel->count() - 1);
    // No player exists until a file is first viewed.
    EXPECT_EQ(page.RemotePlayer(), nullptr);
    ClickCell(files, 0, RemoteFileSearchThread::kPlayColumn);
    CRemotePlayWnd* player = page.RemotePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    ASSERT_NE(player->PlaybackFile(), nullptr);
    EXPECT_EQ(QString::fromStdString(player->PlaybackFile()->FileName), files->GetText(0, 1));
    EXPECT_EQ(page.RecordChannel(), 1);
    ClickCell(files, 1, RemoteFileSearchThread::kPlayColumn);
    // The same player window is used again and only its file changes.
    EXPECT_EQ(page.RemotePlayer(), player);
    EXPECT_EQ(QString::fromStdString(player->PlaybackFile()->FileName), files->GetText(1, 1));
    player->OnStopPlay();
    // Each start and stop is in the operation log, naming no device.
    const auto logs = [] {
        // The rows are read for the current user only and joined into one string, so a single
        // comparison covers their number, order, type and text. A row that names a device gets a
        // "!" and so fails it.
        Zelvio::tagUserData user;
        EXPECT_TRUE(Zelvio::CUserMgr::Instance()->GetCurrentUserData(user));
        std::vector<Zelvio::tagOperationLog> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Zelvio::tagOperationLog::CategoryPlayback, { user.LSH },
                                                 uint32_t(-1), uint32_t(-1), 0, 0x7fffffff, 100);
        // Sorting by LSH gives the text a fixed order, whatever order Select returns.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.LSH < b.LSH; });
        std::string text;
        for (const Zelvio::tagOperationLog& row : rows)
            text += std::to_string(int(row.LogType)) + ":" + row.Content + (row.DeviceLSH == uint32_t(-1) ? "" : "!")
                + "|";
        return text;
    };
    // There are two stops although OnStopPlay is called once: the second view stops the first
    // playback before it starts its own.
    const std::string all = "800:Start Remote Playback|801:Stop Remote Playback|800:Start Remote Playback|"
                            "801:Stop Remote Playback|";
    // The log is polled because its rows need not be there as soon as the player returns. On
    // failure the rows found are printed.
    EXPECT_TRUE(WaitForUi([&] { return logs() == all; })) << logs();
}

// -------------------------------------------------------------------- log

TEST_F(NVRSearchPagesTest, TheNVRTypeChoosesTheMajorTypesAndEachHasItsOwnMinorList)
{
    OpenRow<CNVRLogPage>(CNVRConfig::kRowLog);
    // The alarm group is not offered for this NVR, though MinorTypes() still has a list for it.
    EXPECT_EQ(Items(Ui().m_pMainTypecomboBox), QStringList({ "All", "Exception", "Operation", "Information" }));
    EXPECT_EQ(Items(Ui().m_pMinorTypecomboBox), QStringList({ "All" }));
    struct Case {
        int major;
        int count;
        int code;
        const char* text;
    };
    for (const Case& c : { Case { 2, 12, 0x2B, "IP camera has duplicated IP address" },
                           Case { 3, 67, 0x5C, "Local Formating HDD" }, Case { 4, 10, 0xA2, "SMART Information" },
                           Case { 0, 1, 0, "All" } }) {
        // A new major type refills the minor box and puts it back on "All", so no minor code of
        // the previous type stays chosen.
        Select(Ui().m_pMainTypecomboBox, c.major);
        QComboBox* minor = Ui().m_pMinorTypecomboBox;
        EXPECT_EQ(minor->count(), c.count) << c.major;
        EXPECT_EQ(minor->currentText(), "All") << c.major;
        const int index = minor->findData(c.code, Qt::UserRole);
        ASSERT_GE(index, 0) << c.major;
        EXPECT_EQ(minor->itemText(index), c.text);
        EXPECT_EQ(minor->itemData(index, Qt::ToolTipRole).toString(), c.text);
    }
    // The alarm group is the table's all the same.
    EXPECT_EQ(CNVRLogPage::MinorTypes(1).size(), 7u);
    // A major type outside the table yields an empty list.
    EXPECT_TRUE(CNVRLogPage::MinorTypes(5).empty());
    size_t all = 0;
    for (int major = 0; major <= 4; ++major)
        all += CNVRLogPage::MinorTypes(major).size();
    // The sum over types 0 to 4 is 1 + 7 + 12 + 67 + 10 = 97. The 7 are the alarm types, which the
    // box does not show.
    EXPECT_EQ(all, 97u);

    // Mode "All" disables the type boxes and the editors.
    Select(Ui().m_pQueryModecomboBox, 0);
    EXPECT_FALSE(Ui().m_pMainTypecomboBox->isEnabled());
    EXPECT_FALSE(Ui().m_pLogStartDateTimeEdit->isEnabled());
    Select(Ui().m_pQueryModecomboBox, 1);
    // Mode 1 searches by type: the type boxes come back while the time editors stay disabled.
    EXPECT_TRUE(Ui().m_pMinorTypecomboBox->isEnabled());
    EXPECT_FALSE(Ui().m_pLogStopDateTimeEdit->isEnabled());
}

TEST_F(NVRSearchPagesTest, OneHundredAndTwentyEntriesArriveInPagesAndBySmartTypeOnlySmartOnes)
{
    // One entry a minute from 01:00, the last at 02:58:00. The SMART entry follows one second
    // later and therefore lands in the last row, index 119.
    for (int i = 0; i < 119; ++i)
        CorlinkSim_AddLogEntry("central", Entry(Today(1) + 60 * i, 3, 0x70, std::to_string(i + 1)));
    CorlinkSim_AddLogEntry("central", Entry(Today(1) + 60 * 118 + 1, 4, 0xA2, "smart"));
    CNVRLogPage& page = OpenRow<CNVRLogPage>(CNVRConfig::kRowLog);
    CTableView* table = Ui().m_pLogTreeView;
    CorlinkSim_SetSearchBusy("central", 3);
    Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
    EXPECT_EQ(Percentages(), std::vector<int>({ 41, 83, 100 }));
    ASSERT_EQ(table->GetRowCount(), 120);
    EXPECT_EQ(Column(table, 0), Numbers(120));
    EXPECT_EQ(table->GetText(119, 8), "smart");
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);

    // By type, Information / SMART: only the SMART entry; by time with
    // the same choice, all of them.
    Select(Ui().m_pQueryModecomboBox, 1);
    // The major type has to be chosen before the minor one, because it decides which codes the
    // minor box holds.
    Select(Ui().m_pMainTypecomboBox, 4);
    Select(Ui().m_pMinorTypecomboBox, 0xA2);
    Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
    EXPECT_EQ(Column(table, 8), QStringList({ "smart" }));
    // Mode 2 searches by time and leaves the type choice out of account, so the 119 other entries
    // return.
    Select(Ui().m_pQueryModecomboBox, 2);
    Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
    EXPECT_EQ(table->GetRowCount(), 120);

    // By time, a stop before the start: refused without asking; by type the
    // times are not looked at.
    Ui().m_pLogStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(12)));
    Ui().m_pLogStopDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(11)));
    CorlinkSim_ResetCallCounts();
    Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
    EXPECT_EQ(Toast(), "The start time should be earlier than end time.");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindDVRLog_V30"), 0u);
    // A refused search also clears the rows of the search before it.
    EXPECT_EQ(table->GetRowCount(), 0);
    Select(Ui().m_pQueryModecomboBox, 1);
    Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
    // One accepted log search makes this call twice. The refused one before it added nothing to
    // the count since the reset.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindDVRLog_V30"), 2u);
    EXPECT_EQ(table->GetRowCount(), 1);
}

// The log's columns scroll sideways for what the window cannot show: they
// do not take the window to its screen's width as it opens, and searches one
// after another, each bringing a longer description and remote host, leave
// the window as wide as it opened.
TEST_F(NVRSearchPagesTest, LogSearchesLeaveTheWindowItsWidthAndTheTableScrolls)
{
    for (int i = 0; i < 20; ++i)
        CorlinkSim_AddLogEntry("central", Entry(Today(1) + 60 * i, 3, 0x70, std::to_string(i)));
    CNVRLogPage& page = OpenRow<CNVRLogPage>(CNVRConfig::kRowLog);
    m_window->show();
    ASSERT_TRUE(WaitForUi([this] { return m_window->isVisible(); }));
    QCoreApplication::processEvents();
    // The width is taken once the window has settled after opening, and the later ones are
    // compared with it.
    const int width = m_window->width();
    EXPECT_LT(width, m_window->screen()->availableGeometry().width());
    CTableView* table = Ui().m_pLogTreeView;
    std::vector<int> widths;
    for (int search = 1; search <= 4; ++search) {
        // Search 1 adds 60 characters of description and 8 of host, search 4 adds 240 and 32. Each
        // entry is longer than any before it, so a table that grew with its contents would widen
        // the window every time.
        CorlinkSim_LogEntry longer = Entry(Today(2) + search, 3, 0x70, std::string(60 * search, 'x'));
        longer.remoteHost = std::string(8 * search, 'h');
        CorlinkSim_AddLogEntry("central", longer);
        Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
        // Entries from earlier passes stay in the log, so the rows grow from 21 to 24.
        ASSERT_EQ(table->GetRowCount(), 20 + search);
        QCoreApplication::processEvents();
        widths.push_back(m_window->width());
    }
    EXPECT_EQ(widths, std::vector<int>(4, width));
    // A maximum above zero means the columns are wider than the view and can be scrolled.
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
}

TEST_F(NVRSearchPagesTest, ALogRefusalAsksAModalBoxAndNothingFoundIsANotice)
{
    CNVRLogPage& page = OpenRow<CNVRLogPage>(CNVRConfig::kRowLog);
    CorlinkSim_FailCall("central", "CORLINK_FindDVRLog_V30", 13);
    QString seen;
    // The answer is arranged before the search, since the modal box holds up the calling code
    // until somebody closes it.
    AnswerNextModal<CWarningDlg>([&seen](CWarningDlg* box) {
        seen = box->GetTitle() + ": " + box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(0);
    });
    CorlinkSim_ResetCallCounts();
    Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
    EXPECT_EQ(seen, "Information: No query log privilege.");
    // The search gives up after its first refused call and does not go on to the second.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindDVRLog_V30"), 1u);
    EXPECT_TRUE(m_progress.empty());

    CorlinkSim_FailCall("central", "CORLINK_FindDVRLog_V30", 0);
    // This world has no log entries, so once the failure is lifted the search succeeds and finds
    // nothing.
    Run(page.SearchThread(), [&page] { page.QueryRemoteLog(); });
    EXPECT_EQ(Toast(), "No log found!");
    EXPECT_EQ(Percentages(), std::vector<int>({ 100 }));
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(NVRSearchPagesTest, ClosingAmidBusyAnswersShowsNoRowAfterAndClosesEverySearch)
{
    // With entries in the log, a search that went on after the close would have rows to show.
    for (int i = 0; i < 10; ++i)
        CorlinkSim_AddLogEntry("central", Entry(Today(1) + i, 3, 0x70));
    for (bool log : { false, true }) {
        CNVRFilesPage& files = OpenRow<CNVRFilesPage>(CNVRConfig::kRowFiles);
        // Both pages belong to the one window, so the log page is looked up. A second OpenRow
        // would replace the window and leave the files reference dangling.
        CNVRLogPage& logs = PageAt<CNVRLogPage>(CNVRConfig::kRowLog);
        if (log)
            m_window->Form().m_pListWidget->setCurrentRow(CNVRConfig::kRowLog);
        // Under endless busy answers the search cannot finish by itself, so only the close can end
        // it.
        CorlinkSim_SetSearchBusy("central", CORLINK_SIM_ALWAYS);
        AnswerNextModal<CProgress>([this, log](CProgress* progress) {
            const char* next = log ? "CORLINK_FindNextLog_V30" : "CORLINK_FindNextFile_V30";
            // Waiting for more than three calls makes sure the close comes in the middle of the
            // polling and not before it.
            WaitForUi([next] { return CorlinkSim_CallCount(next) > 3; });
            m_window->OnClose();
            progress->reject();
        });
        CorlinkSim_ResetCallCounts();
        m_progress.clear();
        if (log)
            logs.QueryRemoteLog();
        else
            files.QueryRemoteFile();
        // The condition is never true, so this runs the event loop for the full time and gives any
        // late row or progress signal its chance to arrive.
        WaitForUi([] { return false; }, 50);
        EXPECT_FALSE(files.FileThread().isRunning());
        EXPECT_FALSE(logs.SearchThread().isRunning());
        EXPECT_EQ(Ui().m_pFileTableView->GetRowCount() + Ui().m_pLogTreeView->GetRowCount(), 0) << log;
        EXPECT_TRUE(m_progress.empty()) << log;
        EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0) << log;
        CorlinkSim_SetSearchBusy("central", 0);
        m_window.reset();
    }
}

}  // namespace
}  // namespace ZelvioTest

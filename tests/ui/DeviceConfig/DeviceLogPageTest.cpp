// The Log page over the device stand-in: the type texts and the minor-type
// lists, searches by mode with their handles, pages and refusals, the rows'
// texts, and the XML backup.
#include "DeviceConfig/RemoteSearchFixture.h"

#include "DeviceConfig/Pages/CDeviceLogPage.h"
#include "Dialog/CProgress.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "RemoteFiles/CRemoteLogItem.h"
#include "RemoteFiles/CRemoteLogTrans.h"
#include "Public/XmlText.h"
#include "RemoteFiles/CRemoteLogWriteThread.h"
#include "UiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <atomic>

namespace ZelvioTest {
namespace {

// The two recorders the tests choose between. Searches go to "rec" unless a test opens "nvr",
// whose type 2301 makes the page hide descriptions. The ids are the ones the CorlinkSim_ calls
// take, and the addresses have to agree with those handed to Open.
std::string LogPageWorld()
{
    return R"(<world domain="zelvio.sim">
  <device id="rec" name="Rec" type="186" profile="dvr" serial="ZV-L-REC" address="127.0.0.81" port="8000"
          password="Secret-1" analog="4"/>
  <device id="nvr" name="Nvr" type="2301" profile="dvr" serial="ZV-L-NVR" address="127.0.0.82" port="8000"
          password="Secret-1" ip="4" firstChannel="1" firstIpChannel="1"/>
</world>)";
}

// Builds a log entry with the operators and the host left at their defaults. Text comes before
// channel, so a test that wants a channel has to give a text as well. Channel 0, the default,
// shows as an empty channel name in the table.
CorlinkSim_LogEntry Entry(time_t time, uint32_t major, uint32_t minor, const std::string& text = {},
                          uint32_t channel = 0)
{
    CorlinkSim_LogEntry entry;
    entry.time = time;
    entry.majorType = major;
    entry.minorType = minor;
    entry.description = text;
    entry.channel = channel;
    return entry;
}

// Drives the real page against the simulated recorder. A test fills the recorder's log, opens the
// window, runs Query and reads the table back by column. The simulator's call counts and
// open-search count then show how the device was used.
class DeviceLogPageTest : public RemoteSearchPageTest<CDeviceLogPage, CDeviceConfig::kRowLog> {
protected:
    const char* World() const override
    {
        // Static, because the pointer handed out has to stay good after the return; a local string
        // would die with the call.
        static const std::string world = LogPageWorld();
        return world.c_str();
    }

    // Id and address have to name the same device of the world. A test may open more than once,
    // for another recorder or for a fresh window.
    CDeviceLogPage& Open(const std::string& id = "rec", const char* address = "127.0.0.81")
    {
        return OpenOn(id, address);
    }
    CTableView* Table() { return Ui().m_pLogTreeView; }

    // Picks by the code stored with the item, not by its position, so the order of a list does not
    // matter here. A failed assertion leaves this helper alone: the box keeps its former choice
    // and the calling test goes on.
    static void Select(QComboBox* box, int code)
    {
        const int index = box->findData(code, Qt::UserRole);
        ASSERT_GE(index, 0) << code;
        box->setCurrentIndex(index);
    }
    // Runs one search to its end. The minor type is chosen last because choosing a main type
    // refills the minor list. Codes left at 0 pick the entries standing for no restriction. The
    // recorded progress is emptied first, so that Percentages() afterwards tells of this search
    // alone.
    void Query(int mode, int major = 0, int minor = 0)
    {
        Select(Ui().m_pQueryModecomboBox, mode);
        Select(Ui().m_pMainTypecomboBox, major);
        Select(Ui().m_pMinorTypecomboBox, minor);
        m_progress.clear();
        // The progress dialog runs inside this call. A test that wants to cancel or close has to
        // set up its handler before it gets here.
        m_page->QueryRemoteLog();
        // The worker ends after the window's wake for the last page.
        EXPECT_TRUE(WaitForUi([this] { return !m_page->SearchThread().isRunning(); }));
        // The thread may have ended with its last messages still queued for the window; they are
        // delivered before the test looks at the table.
        QCoreApplication::processEvents();
    }
    QStringList Column(int column) { return RemoteSearchPageTest::Column(Table(), column); }
};

// ------------------------------------------------------------------ texts

TEST(RemoteLogTransTest, EntryTextsFollowTheirTablesAndTimesArePadded)
{
    const Zelvio::CRemoteLogTrans words;
    struct Case {
        int major;
        int minor;
        const char* majorText;
        const char* minorText;
    };
    // A minor code is looked up within its main type. A code the table lacks, such as 0x0B under
    // 1, gives an empty text, and an unknown main type such as 5 leaves both empty. These are the
    // texts of the table rows; the search form has its own, so 0x21 reads "Video Lost" here and
    // "Signal Lost" in the combo box.
    const Case cases[] = {
        { 1, 0x0B, "Alarm", "" },
        { 5, 0x03, "", "" },
        { 1, 0x07, "Alarm", "VCA Alarm Starts" },
        { 1, 0x08, "Alarm", "VCA Alarm Stops" },
        { 1, 0x09, "Alarm", "ITS Alarm Starts" },
        { 2, 0x21, "Exception", "Video Lost" },
        { 2, 0x2B, "Exception", "IPC Address Conflict" },
        { 2, 0x2C, "Exception", "" },
        { 2, 0x31, "Exception", "banir kosa pingtai" },
        { 2, 0x37, "Exception", "banir kosa pingtai" },
        { 3, 0x42, "Operation", "Trun Off" },
        { 3, 0x59, "Operation", "Local Configuration Time" },
        { 3, 0x93, "Operation", "vel dor zhuan yong" },
        { 3, 0x136, "Operation", "Remote Operation: Operate Tag" },
        { 4, 0xA2, "Information", "SMART Information" },
        { 4, 0xB5, "Information", "Delete Expired Picture Files" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(words.GetLogMajorType(c.major), QLatin1String(c.majorText)) << c.major;
        EXPECT_EQ(words.GetLogMinorType(c.major, c.minor), QLatin1String(c.minorText)) << c.major << " " << c.minor;
    }
    // The year is padded to four digits and the other fields to two.
    EXPECT_EQ(words.GetLogTime({ 2026, 5, 7, 9, 3, 5 }), "2026-05-07 09:03:05");
    EXPECT_EQ(words.GetLogTime({ 0, 1, 1, 0, 0, 0 }), "0000-01-01 00:00:00");
    // Fields out of their ranges are shown as the device gave them.
    EXPECT_EQ(words.GetLogTime({ 12026, 5, 7, 9, 3, 123 }), "12026-05-07 09:03:123");
    // The field is shown as a signed number: the largest unsigned value reads -1, which already
    // fills two places, hence the double dash.
    EXPECT_EQ(words.GetLogTime({ 2026, uint32_t(-1), 7, 9, 3, 5 }), "2026--1-07 09:03:05");
    // This lookup names no channel, even for 7, which a table row shows as "Camera 07". The row's
    // channel text therefore does not come from here.
    EXPECT_EQ(words.GetLogChanenlName(7), "");
}

TEST_F(DeviceLogPageTest, EachMainTypeOffersItsSearchListWithAllFirstAndTooltips)
{
    Open();
    QComboBox* major = Ui().m_pMainTypecomboBox;
    QComboBox* minor = Ui().m_pMinorTypecomboBox;
    struct Case {
        int major;
        int count;
        std::vector<std::pair<int, const char*>> offered;
        std::vector<int> notOffered;
    };
    // The counts include the leading "All", so main type 0 offers that one item and type 1 offers
    // sixteen codes besides it. Some codes in the last column do have a row text, such as 0x09
    // under type 1, and still must not be offered for searching.
    const Case cases[] = {
        { 0, 1, {}, {} },
        { 1, 17, { { 0x07, "Intelligent Alarm Starts" }, { 0x08, "Intelligent Alarm Stops" } }, { 0x09, 0x0A } },
        { 2, 15, { { 0x21, "Signal Lost" }, { 0x2B, "IP camera has duplicated IP address" } },
            { 0x31, 0x34, 0x37 } },
        { 3, 100, { { 0x42, "Turn Off" }, { 0x59, "Local Time Configuration" } }, { 0x91, 0x94 } },
        { 4, 13, { { 0xA2, "SMART Information" } }, {} },
    };
    for (const Case& c : cases) {
        Select(major, c.major);
        EXPECT_EQ(minor->count(), c.count) << c.major;
        EXPECT_EQ(minor->currentIndex(), 0) << c.major;
        EXPECT_EQ(minor->currentText(), "All");
        // A code that is not in the list gives index -1, whose item text is empty, so a missing
        // entry fails the comparison too.
        for (const auto& item : c.offered)
            EXPECT_EQ(minor->itemText(minor->findData(item.first)), QLatin1String(item.second)) << item.first;
        for (int code : c.notOffered)
            EXPECT_EQ(minor->findData(code), -1) << code;
        for (int index = 0; index < minor->count(); ++index)
            EXPECT_EQ(minor->itemData(index, Qt::ToolTipRole).toString(), minor->itemText(index));
    }
    // The search form's order, not the codes'.
    Select(major, 2);
    // 0x2F stands before 0x2D, so sorting the list by code would break this.
    EXPECT_EQ(minor->itemData(12).toInt(), 0x2F);
    EXPECT_EQ(minor->itemData(13).toInt(), 0x2D);
}

TEST_F(DeviceLogPageTest, ARecorderOfType201OffersOnlyExceptionAndOperation)
{
    // The recorder says it is of that type.
    CORLINK_DEVICECFG_V40 config {};
    // The whole configuration is read, one field changed, and all of it put back, so the
    // recorder's other settings stay as they were. This comes before Open, so that the page meets
    // the changed type from the start.
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_DEVICECFG_V40, 0, &config, sizeof config));
    config.deviceType = 201;
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_DEVICECFG_V40, 0, &config, sizeof config));
    Open();
    QStringList items;
    for (int index = 0; index < Ui().m_pMainTypecomboBox->count(); ++index)
        items << Ui().m_pMainTypecomboBox->itemText(index);
    EXPECT_EQ(items, QStringList({ "All", "Exception", "Operation" }));
}

TEST_F(DeviceLogPageTest, TheQueryModeEnablesTheFiltersItUses)
{
    Open();
    struct Case {
        int mode;
        bool types;
        bool times;
    };
    // Mode 0 comes last, straight after mode 3 has enabled everything, so it has to switch all
    // four filters off and cannot pass on what the window started with.
    for (const Case& c : { Case { 1, true, false }, Case { 2, false, true }, Case { 3, true, true },
                           Case { 0, false, false } }) {
        Select(Ui().m_pQueryModecomboBox, c.mode);
        EXPECT_EQ(Ui().m_pMainTypecomboBox->isEnabled(), c.types) << c.mode;
        EXPECT_EQ(Ui().m_pMinorTypecomboBox->isEnabled(), c.types) << c.mode;
        EXPECT_EQ(Ui().m_pLogStartDateTimeEdit->isEnabled(), c.times) << c.mode;
        EXPECT_EQ(Ui().m_pLogStopDateTimeEdit->isEnabled(), c.times) << c.mode;
    }
}

// --------------------------------------------------------------- searches

TEST_F(DeviceLogPageTest, TheQueryDecidesWhichSearchesAreReadAndEveryHandleCloses)
{
    // One entry for each of three main types, at rising times. The one of type 4 comes from a
    // different search handle than the other two.
    CorlinkSim_AddLogEntry("rec", Entry(Today(8), 1, 0x03, "motion"));
    CorlinkSim_AddLogEntry("rec", Entry(Today(9), 4, 0xA2, "smart"));
    CorlinkSim_AddLogEntry("rec", Entry(Today(10), 3, 0x70, "login"));
    Open();
    // Two handles are opened and closed whatever the query, but a filter by type reads just the
    // one that can hold matches. One match and its end answer make 2 calls; with both handles
    // read, three entries and two end answers make 5.
    struct Case {
        int mode;
        int major;
        int minor;
        QStringList descriptions;
        int nextCalls;  // an end answer after each handle read
    };
    // The second case carries a type choice over into mode 2, which filters by time: the choice
    // must be ignored and all three entries come.
    const Case cases[] = {
        { 1, 4, 0xA2, { "smart" }, 2 },
        { 2, 4, 0xA2, { "motion", "smart", "login" }, 5 },
        { 1, 1, 0, { "motion" }, 2 },
        { 0, 0, 0, { "motion", "smart", "login" }, 5 },
    };
    for (const Case& c : cases) {
        // The counts below are per search, so what earlier cases and the opening of the window
        // added is dropped.
        CorlinkSim_ResetCallCounts();
        Query(c.mode, c.major, c.minor);
        EXPECT_EQ(Column(8), c.descriptions) << c.mode << " " << c.major;
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindDVRLog_V30"), 2u);
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindNextLog_V30"), uint64_t(c.nextCalls)) << c.mode;
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindLogClose_V30"), 2u);
        // A handle left open would stay open on the recorder, so the searches here end by checking
        // this count.
        EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
    }
}

TEST_F(DeviceLogPageTest, EntriesGivenNewestFirstArriveOldestFirstInPagesOfFifty)
{
    // Main and SMART entries of one time: main first.
    for (int i = 0; i < 119; ++i)
        CorlinkSim_AddLogEntry("rec", Entry(Today(1) + 60 * i, 3, 0x70, std::to_string(i + 1)));
    // The same time as the last entry of the loop, where i is 118, so the tie between the two
    // handles decides which of them becomes row 120.
    CorlinkSim_AddLogEntry("rec", Entry(Today(1) + 60 * 118, 4, 0xA2, "120"));
    Open();
    // Busy answers in between must neither lose an entry nor add a page.
    CorlinkSim_SetSearchBusy("rec", 3);
    Query(0);
    // Three pages of 50, 50 and 20 out of 120, rounded down: 50 * 100 / 120 is 41, 100 * 100 / 120
    // is 83, and the last page makes 100.
    EXPECT_EQ(Percentages(), std::vector<int>({ 41, 83, 100 }));
    ASSERT_EQ(Table()->GetRowCount(), 120);
    // The descriptions were numbered by time from 1, so one list checks both the row numbers and
    // the order of the entries.
    QStringList ids;
    for (int i = 1; i <= 120; ++i)
        ids << QString::number(i);
    EXPECT_EQ(Column(0), ids);
    EXPECT_EQ(Column(8), ids);
    // The time is shown in local time, as QDateTime turns the seconds since the epoch into a date.
    EXPECT_EQ(Table()->GetText(0, 1), QDateTime::fromSecsSinceEpoch(Today(1)).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);

    // Exactly one page.
    for (int i = 0; i < 50; ++i)
        CorlinkSim_AddLogEntry("nvr", Entry(Today(2) + i, 2, 0x27));
    Open("nvr", "127.0.0.82");
    Query(0);
    // Fifty entries fill one page exactly: the progress goes to 100 in one step and no empty page
    // follows.
    EXPECT_EQ(Percentages(), std::vector<int>({ 100 }));
    EXPECT_EQ(Table()->GetRowCount(), 50);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(DeviceLogPageTest, RowsNameTheirChannelAndKeepTheirFieldsWhole)
{
    // Both operator names and the description are filled to a length at which a lost last
    // character would show.
    const std::string name16 = "ABCDEFGHIJKLMNOP";
    const std::string longText(CORLINK_LOG_DESCRIPTION, 'x');
    CorlinkSim_LogEntry named = Entry(Today(3), 3, 0x70, "first line\nsecond line", 0);
    named.localOperator = name16;
    named.remoteOperator = name16;
    named.remoteHost = "10.0.0.9";
    CorlinkSim_AddLogEntry("rec", named);
    CorlinkSim_AddLogEntry("rec", Entry(Today(4), 1, 0x03, "seven", 7));
    CorlinkSim_AddLogEntry("rec", Entry(Today(5), 1, 0x03, longText, 123));
    Open();
    Query(0);
    ASSERT_EQ(Table()->GetRowCount(), 3);
    // Channel 0 gives no name, and numbers are padded to two digits but not cut. The recorder has
    // four analog channels, so 7 and 123 show that a name is made from the number alone.
    EXPECT_EQ(Column(7), QStringList({ "", "Camera 07", "Camera 123" }));
    // The line break becomes a space in the cell and in its tooltip, which keeps the row to one
    // line.
    EXPECT_EQ(Table()->GetText(0, 8), "first line second line");
    EXPECT_EQ(Table()->GetUserDefineData(0, 8, Qt::ToolTipRole).toString(), "first line second line");
    EXPECT_EQ(Table()->GetText(0, 4), QString::fromStdString(name16));
    EXPECT_EQ(Table()->GetText(0, 5), QString::fromStdString(name16));
    EXPECT_EQ(Table()->GetText(0, 6), "10.0.0.9");
    EXPECT_EQ(Table()->GetText(0, 2), "Operation");
    EXPECT_EQ(Table()->GetText(0, 3), "Remote Login");
    EXPECT_EQ(Table()->GetText(2, 8).size(), qsizetype(CORLINK_LOG_DESCRIPTION));
}

// Rows of entries alike share their texts: a long log of repeated entries
// lists each text once, not once a row.
TEST_F(DeviceLogPageTest, RowsOfEntriesAlikeShareTheirTexts)
{
    // Even rows read "door closed" and odd rows "door opened". The 120 rows span three pages, so
    // the sharing has to reach across pages and not just within one.
    for (int i = 0; i < 120; ++i) {
        CorlinkSim_LogEntry entry = Entry(Today(1) + i, 1, 0x03, i % 2 ? "door opened" : "door closed", 7);
        entry.remoteOperator = "admin";
        entry.remoteHost = "10.0.0.9";
        CorlinkSim_AddLogEntry("rec", entry);
    }
    Open();
    Query(0);
    ASSERT_EQ(Table()->GetRowCount(), 120);
    EXPECT_EQ(Table()->GetText(0, 8), "door closed");
    EXPECT_EQ(Table()->GetText(119, 8), "door opened");
    EXPECT_EQ(Table()->GetText(119, 0), "120");
    // QString copies share one buffer until one of them is changed. Equal addresses therefore
    // prove that two cells hold the same string, and not merely equal ones.
    const auto buffer = [this](int row, int column) { return Table()->GetText(row, column).constData(); };
    // Row number and time are left out because they differ from row to row; the local operator is
    // not set on these entries. Rows 0 and 118 are alike, as are 1 and 119, and each pair lies on
    // different pages.
    for (int column : { 2, 3, 4, 6, 7, 8 }) {
        EXPECT_EQ(buffer(0, column), buffer(118, column)) << column;
        EXPECT_EQ(buffer(1, column), buffer(119, column)) << column;
    }
    // Different texts must have different buffers, which shows that the address comparison can
    // tell them apart.
    EXPECT_NE(buffer(0, 8), buffer(1, 8));
    // The tooltip uses the cell's string as well, instead of holding a second copy for each row.
    EXPECT_EQ(buffer(0, 8), Table()->GetUserDefineData(2, 8, Qt::ToolTipRole).toString().constData());
}

TEST_F(DeviceLogPageTest, ARecorderOfType2301ShowsNoDescriptions)
{
    // The recorder does deliver these texts. The page leaves them out for this type, in the cell
    // and the tooltip, while the rows themselves still appear.
    CorlinkSim_AddLogEntry("nvr", Entry(Today(3), 3, 0x70, "hidden"));
    CorlinkSim_AddLogEntry("nvr", Entry(Today(4), 3, 0x71, "hidden too"));
    Open("nvr", "127.0.0.82");
    Query(0);
    ASSERT_EQ(Table()->GetRowCount(), 2);
    EXPECT_EQ(Column(8), QStringList({ "", "" }));
    EXPECT_EQ(Table()->GetUserDefineData(1, 8, Qt::ToolTipRole).toString(), "");
}

// The table scrolls sideways for what its window cannot show: searches one
// after another, each bringing longer texts, leave the window as wide as it
// opened, and the widest text is reached by the table's scroll bar.
TEST_F(DeviceLogPageTest, SearchesLeaveTheWindowItsWidthAndTheTableScrolls)
{
    for (int i = 0; i < 20; ++i)
        CorlinkSim_AddLogEntry("rec", Entry(Today(1) + 60 * i, 3, 0x70, std::to_string(i)));
    Open();
    m_window->show();
    QCoreApplication::processEvents();
    // Taken after the window is shown and its events have run, so the layout has settled before
    // later widths are compared with it.
    const int width = m_window->width();
    std::vector<int> widths;
    // Each round adds an entry with a longer text, of 60, 120, 180 and 240 characters, and a
    // longer channel number. Earlier entries stay in the recorder's log, so the row count grows by
    // one a round.
    for (int search = 1; search <= 4; ++search) {
        CorlinkSim_AddLogEntry("rec", Entry(Today(2) + search, 3, 0x70, std::string(60 * search, 'x'),
                                            uint32_t(100 * search)));
        Query(0);
        ASSERT_EQ(Table()->GetRowCount(), 20 + search);
        // A resize caused by the new rows would come through the event loop; without this it could
        // be missed.
        QCoreApplication::processEvents();
        widths.push_back(m_window->width());
    }
    EXPECT_EQ(widths, std::vector<int>(4, width));
    // A maximum above zero means the columns are wider than the view, so the long texts can be
    // scrolled to.
    EXPECT_GT(Table()->horizontalScrollBar()->maximum(), 0);
}

// --------------------------------------------------------------- refusals

TEST_F(DeviceLogPageTest, AStopBeforeTheStartRefusesOnlyTheTimedModes)
{
    CorlinkSim_AddLogEntry("rec", Entry(Today(3), 3, 0x70, "one"));
    Open();
    Ui().m_pLogStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(12)));
    Ui().m_pLogStopDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(11)));
    // The refusal comes before the device is asked anything, so no search is opened and the table
    // stays empty.
    for (int mode : { 2, 3 }) {
        CorlinkSim_ResetCallCounts();
        Query(mode, 3, 0);
        EXPECT_EQ(Toast(), "The start time should be earlier than end time.") << mode;
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindDVRLog_V30"), 0u);
        EXPECT_EQ(Table()->GetRowCount(), 0);
    }
    // These modes do not use the time fields, so the reversed times still in them must not stop
    // the search.
    for (int mode : { 0, 1 }) {
        Query(mode, 3, 0);
        EXPECT_EQ(Table()->GetRowCount(), 1) << mode;
    }
    // Equal times search.
    Ui().m_pLogStopDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(3)));
    // Both bounds belong to the range: start, stop and entry all have the same time, and the entry
    // is found.
    Ui().m_pLogStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(3)));
    Query(2);
    EXPECT_EQ(Table()->GetRowCount(), 1);
}

TEST_F(DeviceLogPageTest, ARefusedOrEmptySearchSaysSoOnce)
{
    Open();
    // Error 13 is the one the page puts into words. The first open fails, so the second handle is
    // not tried and the message comes once, not once a handle.
    CorlinkSim_FailCall("rec", "CORLINK_FindDVRLog_V30", 13);
    m_events.clear();
    Query(0);
    EXPECT_EQ(m_events, std::vector<QString>({ "rec No query log privilege." }));
    EXPECT_EQ(Toast(), "rec No query log privilege.");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindDVRLog_V30"), 1u);
    EXPECT_EQ(Table()->GetRowCount(), 0);

    // Another error says nothing.
    CorlinkSim_FailCall("rec", "CORLINK_FindDVRLog_V30", 17);
    m_events.clear();
    Query(0);
    EXPECT_TRUE(m_events.empty());

    // Code 0 lifts the failure set before, so this search runs and finds an empty log.
    CorlinkSim_FailCall("rec", "CORLINK_FindDVRLog_V30", 0);
    Query(0);
    EXPECT_EQ(Toast(), "No log found!");
    // With no entries there is nothing to take a percentage of; the progress still has to reach
    // 100, once.
    EXPECT_EQ(Percentages(), std::vector<int>({ 100 }));
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(DeviceLogPageTest, ACancelKeepsTheRowsShownAndNothingComesAfter)
{
    for (int i = 0; i < 120; ++i)
        CorlinkSim_AddLogEntry("rec", Entry(Today(1) + i, 3, 0x70));
    Open();
    // Cancelled as the first page shows: the worker may have the second on
    // its way already.
    bool cancelled = false;
    // The cancel comes from within the first progress signal, while the dialog is still the active
    // modal window. The flag keeps a later signal from rejecting it again.
    QObject::connect(m_window.get(), &CDeviceConfig::SetProgressChanged, m_window.get(), [&](ProgressInfo) {
        if (auto* progress = qobject_cast<CProgress*>(QApplication::activeModalWidget()); progress && !cancelled) {
            cancelled = true;
            progress->reject();
        }
    });
    Query(0);
    EXPECT_TRUE(cancelled);
    // Waiting on a condition that never holds just lets events run for 100 ms. A second page
    // already queued by the worker would be delivered in that time and show up as more rows or
    // more progress.
    const size_t progressSeen = m_progress.size();
    WaitForUi([] { return false; }, 100);
    EXPECT_EQ(Table()->GetRowCount(), 50);
    EXPECT_EQ(m_progress.size(), progressSeen);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(DeviceLogPageTest, ACancelOrACloseAmidBusyAnswersClosesBothHandles)
{
    for (int i = 0; i < 10; ++i)
        CorlinkSim_AddLogEntry("rec", Entry(Today(1) + i, 3, 0x70));
    // Both ways of stopping have to end the same: no rows, no progress, and two closes for the two
    // handles.
    for (bool close : { false, true }) {
        Open();
        // The recorder answers busy without end, so no entry ever arrives and the search can end
        // only by being stopped.
        CorlinkSim_SetSearchBusy("rec", CORLINK_SIM_ALWAYS);
        AnswerNextModal<CProgress>([this, close](CProgress* progress) {
            // More than three calls show that the worker is already asking again after busy
            // answers when the stop comes.
            WaitForUi([] { return CorlinkSim_CallCount("CORLINK_FindNextLog_V30") > 3; });
            if (close)
                m_window->OnClose();
            progress->reject();
        });
        CorlinkSim_ResetCallCounts();
        Query(0);
        WaitForUi([] { return false; }, 50);
        EXPECT_EQ(Table()->GetRowCount(), 0) << close;
        EXPECT_TRUE(m_progress.empty()) << close;
        EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0) << close;
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindLogClose_V30"), 2u) << close;
        // The setting belongs to the recorder and not to the window, so it is taken back before
        // the next round opens on the same device.
        CorlinkSim_SetSearchBusy("rec", 0);
        m_window.reset();
    }
}

TEST_F(DeviceLogPageTest, AHundredThousandEntrySearchStopsOrClosesWhileItRuns)
{
    constexpr int kEntries = 100000;
    // Two entries share each second, so the whole log spans 50,000 seconds, a little under
    // fourteen hours.
    for (int i = 0; i < kEntries; ++i)
        CorlinkSim_AddLogEntry("rec", Entry(Today(0) + i / 2, 3, 0x70));
    struct Case {
        const char* name;
        int stopAt;  // rows delivered before the stop
        bool close;  // the window closed, not the search cancelled
    };
    const Case cases[] = {
        { "cancelled at the first page", 50, false },
        { "cancelled half way", kEntries / 2, false },
        { "window closed half way", kEntries / 2, true },
    };
    for (const Case& c : cases) {
        Open();
        m_progress.clear();
        bool reached = false;
        bool progressLeft = false;
        int delivered = 0;
        AnswerNextModal<CProgress>([&](CProgress* progress) {
            // Half of them listed: seconds alone, many more on a busy machine.
            reached = WaitForUi([&] { return !m_progress.empty() && m_progress.back().iCurrent >= c.stopAt; },
                                180000);
            // Read before the stop is asked for, as the least number of rows the table must still
            // hold afterwards.
            delivered = m_progress.empty() ? 0 : m_progress.back().iCurrent;
            if (!c.close) {
                progress->reject();
                return;
            }
            m_window->OnClose();
            // Closing the window ends the search and its progress dialog;
            // one still up is closed by the test, after a while.
            QPointer<CProgress> left(progress);
            // The guarded pointer turns null if the dialog is gone by the time the timer fires,
            // and then the flag is not touched. A dialog still up would keep the search call from
            // returning, so rejecting it lets the test fail instead of hang.
            QTimer::singleShot(20000, [&progressLeft, left] {
                if (left && left->isVisible()) {
                    progressLeft = true;
                    left->reject();
                }
            });
        });
        // Returns once the progress dialog has ended, so the handler above has run by the checks
        // that follow.
        m_page->QueryRemoteLog();
        EXPECT_TRUE(reached) << c.name;
        EXPECT_FALSE(progressLeft) << c.name;
        EXPECT_TRUE(WaitForUi([this] { return !m_page->SearchThread().isRunning(); })) << c.name;
        const size_t progressSeen = m_progress.size();
        const int shown = Table()->GetRowCount();
        WaitForUi([] { return false; }, 100);
        // What was taken stays, in order; nothing comes after the stop.
        EXPECT_EQ(Table()->GetRowCount(), shown) << c.name;
        // The table may hold more than was counted, as pages can arrive between the count and the
        // stop, but never fewer. Fewer than the whole log shows that the stop took effect.
        EXPECT_GE(shown, std::min(delivered, kEntries)) << c.name;
        EXPECT_LT(shown, kEntries) << c.name;
        EXPECT_EQ(m_progress.size(), progressSeen) << c.name;
        if (shown > 0) {
            // The first row is 1 and the last is numbered by the row count, so no page was lost or
            // listed twice.
            EXPECT_EQ(Table()->GetText(0, 0), "1") << c.name;
            EXPECT_EQ(Table()->GetText(shown - 1, 0), QString::number(shown)) << c.name;
        }
        EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0) << c.name;
        if (c.close) {
            EXPECT_FALSE(m_window->isVisible()) << c.name;
        }
        m_window.reset();
    }
}

// ----------------------------------------------------------------- memory

// A recorder whose own log is long enough that a search of it shows what a
// search holds: given by the world's <log> elements, as a demo world gives one.
std::string LongLogWorld(int entries)
{
    std::string world = "<world domain=\"zelvio.sim\"><device id=\"rec\" name=\"Rec\" type=\"186\" profile=\"dvr\""
                        " serial=\"ZV-L-REC\" address=\"127.0.0.81\" port=\"8000\" password=\"Secret-1\""
                        " analog=\"4\">";
    // One log element for each 100,000 entries, the last with what remains: 250,000 would give
    // counts of 100,000, 100,000 and 50,000, starting 0, 25,000 and 50,000 seconds into the log.
    for (int at = 0; at < entries; at += 100000)
        world += "<log time=\"" + std::to_string(Today(0) + at / 4) + "\" count=\""
            + std::to_string(std::min(100000, entries - at))
            + "\" every=\"0\" major=\"3\" minor=\"0x70\" remote=\"admin\" host=\"10.0.0.9\" channel=\"2\""
              " text=\"Remote login\"/>";
    return world + "</device></world>";
}

// The same page tests on a recorder whose long log comes with its world, so the tests need not add
// the entries one by one.
class LongDeviceLogTest : public DeviceLogPageTest {
protected:
    // More entries than the device library keeps of anything per call.
    static constexpr int kEntries = 100000;

    const char* World() const override
    {
        static const std::string world = LongLogWorld(kEntries);
        return world.c_str();
    }
    void TearDown() override
    {
        // A failed assertion leaves a test before its own cleanup, and the hook refers to that
        // test's local variables. It is removed here so that it cannot be called after they are
        // gone.
        CorlinkSim_SetSearchHook("rec", {});
        DeviceLogPageTest::TearDown();
    }
    // The rows of the last search let go of: only those of the table are left.
    static bool OnlyTheTablesRows(const CTableView* table)
    {
        // Old rows may be let go of a while after the search itself has ended, so the count is
        // waited for and not just compared once.
        return WaitForUi([table] { return CRemoteLogItem::Count() == table->GetRowCount(); }, 30000);
    }
};

// Searched again and again in one window, the log holds the rows of the last
// search alone, and the device library what it held after the first; closed,
// the window leaves no row. Each search had kept every call's name in the
// library, a million for a million entries.
TEST_F(LongDeviceLogTest, SearchesAgainHoldOnlyTheLastRowsAndAClosedWindowNone)
{
    // The count covers the rows alive in the whole process. Rows left by an earlier test would
    // falsify each comparison below, so the test stops here if there are any.
    ASSERT_EQ(CRemoteLogItem::Count(), 0);
    Open();
    size_t libraryHeld = 0;
    for (int search = 1; search <= 3; ++search) {
        Query(0);
        ASSERT_EQ(Table()->GetRowCount(), kEntries) << search;
        EXPECT_EQ(Table()->GetText(kEntries - 1, 0), QString::number(kEntries)) << search;
        EXPECT_TRUE(OnlyTheTablesRows(Table())) << search << ": " << CRemoteLogItem::Count();
        EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0) << search;
        EXPECT_EQ(CorlinkSim_SearchThreadCount(), 0) << search;
        // The first search sets the measure; the ones after it must leave the library's list of
        // calls at that same length.
        if (search == 1)
            libraryHeld = CorlinkSim_CallOrder().size();
        EXPECT_EQ(CorlinkSim_CallOrder().size(), libraryHeld) << search;
    }
    m_window->OnClose();
    m_window.reset();
    // The page went with its window, so the pointer is cleared to keep anything from using it.
    m_page = nullptr;
    EXPECT_EQ(CRemoteLogItem::Count(), 0);
}

// A cancel of a search that follows a whole one stops the device's search at
// once and leaves the table as a cancel on a page just opened does: empty
// while the entries are read, the new rows shown so far while they are
// listed. The old rows are gone and never come back.
TEST_F(LongDeviceLogTest, ACancelOfASearchAgainStopsTheDeviceAtOnceAndNoOldRowComesBack)
{
    struct Case {
        const char* name;
        bool listing;  // cancelled once rows of the new search are shown
    };
    for (const Case& c : { Case { "while reading", false }, Case { "while listing", true } }) {
        Open();
        Query(0);
        ASSERT_EQ(Table()->GetRowCount(), kEntries) << c.name;
        // The device holds the reader after a thousand entries until the
        // cancel, so that it comes while they are read.
        std::atomic<bool> held { !c.listing };
        // While held, each step from entry 1000 on is answered as still searching, so the reader
        // keeps asking but gets no further.
        CorlinkSim_SetSearchHook("rec", [&held](const CorlinkSim_SearchStep& step, uint32_t*) -> uint32_t {
            return held && step.entry >= 1000 ? CORLINK_ISFINDING : 0;
        });
        // The first, whole search made its own calls; from here on the counts belong to the search
        // that is cancelled.
        CorlinkSim_ResetCallCounts();
        m_progress.clear();
        bool cancelled = false, stoppedAtOnce = false;
        uint64_t readAtCancel = 0;
        // No table has -1 rows, so the later comparison fails if the handler never ran.
        int shownAtCancel = -1;
        AnswerNextModal<CProgress>([&](CProgress* progress) {
            // The reading case waits for more than 1100 calls. A thousand entries are given before
            // the hold, so the count can pass that only by answers that bring no entry: the reader
            // is then surely waiting at the hold.
            const bool reached = c.listing
                ? WaitForUi([&] { return Table()->GetRowCount() >= 5000; }, 60000)
                : WaitForUi([] { return CorlinkSim_CallCount("CORLINK_FindNextLog_V30") > 1100; }, 60000);
            EXPECT_TRUE(reached) << c.name;
            progress->reject();
            cancelled = true;
            // Back from the cancel: the device's search is closed and its
            // thread gone.
            stoppedAtOnce = !m_page->SearchThread().isRunning() && CorlinkSim_OpenSearchCount() == 0
                && CorlinkSim_SearchThreadCount() == 0;
            readAtCancel = CorlinkSim_CallCount("CORLINK_FindNextLog_V30");
            shownAtCancel = Table()->GetRowCount();
            // Let go only after the counts are taken. A search still alive would now read on, and
            // the number of calls compared below would grow.
            held = false;
        });
        m_page->QueryRemoteLog();
        ASSERT_TRUE(cancelled) << c.name;
        EXPECT_TRUE(stoppedAtOnce) << c.name;
        EXPECT_TRUE(OnlyTheTablesRows(Table())) << c.name << ": " << CRemoteLogItem::Count();
        WaitForUi([] { return false; }, 200);
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindNextLog_V30"), readAtCancel) << c.name;
        const int shown = Table()->GetRowCount();
        // The table must be just as the cancel left it: neither the rows of the first search nor
        // late rows of this one may have come in.
        EXPECT_EQ(shown, shownAtCancel) << c.name;
        if (c.listing) {
            EXPECT_GE(shown, 5000) << c.name;
            EXPECT_LT(shown, kEntries) << c.name;
            EXPECT_EQ(Table()->GetText(0, 0), "1") << c.name;
            EXPECT_EQ(Table()->GetText(shown - 1, 0), QString::number(shown)) << c.name;
        } else {
            EXPECT_EQ(shown, 0) << c.name;
        }
        EXPECT_EQ(CRemoteLogItem::Count(), shown) << c.name;
        // Removed before the variable it refers to goes out of scope at the end of this round.
        CorlinkSim_SetSearchHook("rec", {});
        m_window.reset();
        m_page = nullptr;
    }
}

// ----------------------------------------------------------------- backup

class RemoteLogExportTest : public DeviceLogPageTest {
protected:
    // Fills the log, opens a window and searches, so the table holds the given number of rows. The
    // first row has a text that XML must escape and the others have none; odd rows have channel 7
    // and even rows channel 0.
    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            CorlinkSim_AddLogEntry("rec", Entry(Today(1) + i, 1, 0x03, i == 0 ? "a & b < c" : "", i % 2 ? 7 : 0));
        Open();
        Query(0);
        ASSERT_EQ(Table()->GetRowCount(), rows);
    }
    QString Path(const QString& name) const { return m_files.filePath(name); }
    // A file that cannot be opened gives empty bytes, the same as an empty file, so a comparison
    // with expected content fails in both cases.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Each Log's children by name, in order, and the count of Logs elements.
    static std::vector<std::vector<std::pair<QString, QString>>> Logs(const QByteArray& xml, int* logsElements)
    {
        std::vector<std::vector<std::pair<QString, QString>>> logs;
        QXmlStreamReader reader(xml);
        // The names of the elements now open, outermost first. Comparing the whole path means that
        // a Log in the wrong place is not counted.
        QStringList path;
        *logsElements = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                path << reader.name().toString();
                if (path == QStringList({ "LogTypes", "RemoteLog", "Logs" }))
                    ++*logsElements;
                if (path == QStringList({ "LogTypes", "RemoteLog", "Logs", "Log" }))
                    logs.emplace_back();
                // Depth five is a field of a Log. Reading its text also consumes its end tag, so
                // the branch for end tags never sees it and the name has to be taken off here.
                if (path.size() == 5) {
                    const QString name = reader.name().toString();
                    logs.back().emplace_back(name, reader.readElementText());
                    path.removeLast();
                }
            } else if (reader.isEndElement()) {
                path.removeLast();
            }
        }
        // The loop ends at an error as well as at the end of the document, so a broken file is
        // told apart only by this check.
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return logs;
    }
    // Takes down the next warning box and returns its title and text. The handler is in place
    // before the action, as the box may come up during it; one that comes later is waited for up
    // to five seconds. An empty result means no warning came.
    QString WarningAfter(const std::function<void()>& action)
    {
        QString seen;
        AnswerNextModal<CWarningDlg>([&seen](CWarningDlg* box) {
            seen = box->GetTitle() + ": " + box->findChild<QLabel*>("m_pInfoLabel")->text();
            box->done(0);
        });
        action();
        WaitForUi([&seen] { return !seen.isEmpty(); }, 5000);
        return seen;
    }

    // The directory is created for the test and deleted together with it.
    QTemporaryDir m_files;
};

TEST_F(RemoteLogExportTest, TheFileHoldsTheTableRowByRowForTheViewer)
{
    Fill(120);
    // The name is given without an ending and the file is read back with one. It is read right
    // after the call, so the backup has to be complete when the call returns.
    m_page->OnBackUp(Path("log"));
    EXPECT_EQ(Toast(), "Backup successful.");
    const QByteArray xml = Read(Path("log.xml"));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    int logsElements = 0;
    const auto logs = Logs(xml, &logsElements);
    // All 120 rows lie in a single Logs element, however many pages the search brought.
    EXPECT_EQ(logsElements, 1);
    ASSERT_EQ(logs.size(), 120u);
    QStringList names;
    for (const auto& element : logs[0])
        names << element.first;
    EXPECT_EQ(names, QStringList({ "ID", "OperationTime", "MajorType", "MinorType", "RemoteOperator",
                                   "LocalOperator", "RemoteHostAddress", "ChannelName", "Description" }));
    for (const auto& log : logs)
        EXPECT_EQ(log.size(), 9u);
    // Comes back unchanged through the XML reader, so the ampersand and the angle bracket were
    // escaped in the file.
    EXPECT_EQ(logs[0][8].second, "a & b < c");
    EXPECT_EQ(logs[0][7].second, "");
    EXPECT_EQ(logs[1][7].second, "Camera 07");
    EXPECT_EQ(logs[119][0].second, "120");
    EXPECT_EQ(logs[5][2].second, "Alarm");
    EXPECT_EQ(logs[5][3].second, "Motion Detection Starts");
}

TEST_F(RemoteLogExportTest, OnlyANameEndingInXmlKeepsItAndAnOldFileIsReplaced)
{
    Fill(2);
    // A directory with .xml inside its name: the ending is judged at the end of the whole path, so
    // "x.xml.d/log" still gets its own.
    ASSERT_TRUE(QDir(m_files.path()).mkpath("x.xml.d"));
    const std::pair<const char*, const char*> cases[] = {
        { "log", "log.xml" }, { "a.xml", "a.xml" }, { "x.xml.d/log", "x.xml.d/log.xml" } };
    for (const auto& c : cases) {
        m_page->OnBackUp(Path(c.first));
        EXPECT_TRUE(QFile::exists(Path(c.second))) << c.first;
    }
    EXPECT_FALSE(QFile::exists(Path("x.xml.d/log")));

    QFile old(Path("old.xml"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than a backup of two rows. If the old bytes were overwritten but not cut off, the
    // rest would follow the document and the reader would report an error.
    old.write(QByteArray(100000, 'o'));
    old.close();
    m_page->OnBackUp(Path("old.xml"));
    int logsElements = 0;
    EXPECT_EQ(Logs(Read(Path("old.xml")), &logsElements).size(), 2u);
}

TEST_F(RemoteLogExportTest, FailuresSayWhatWentWrongAndLeaveTheOldFile)
{
    Open();
    // No search has run in this window, so the table is empty and the backup is turned down.
    m_page->OnClickRemoteLogBackup();
    EXPECT_EQ(Toast(), "No log files can be backed up.");

    Fill(3);
    // The directory does not exist, and the backup must not create it or the file in it.
    EXPECT_EQ(WarningAfter([&] { m_page->OnBackUp(Path("missing/log")); }), "Error: Open file failed!");
    EXPECT_FALSE(QFile::exists(Path("missing/log.xml")));

    // A device that takes the first bytes and then refuses.
    class FailingDevice : public QIODevice {
    public:
        explicit FailingDevice(QIODevice& file) : m_file(file) { open(QIODevice::WriteOnly); }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 size) override
        {
            // The check comes before the write, so the write that passes 300 bytes still goes
            // through and the next one fails. Writes of 200 and 200 are taken and a third is
            // refused, which leaves a file partly written.
            if (m_written > 300)
                return -1;
            m_written += size;
            return m_file.write(data, size);
        }

    private:
        QIODevice& m_file;
        qint64 m_written = 0;
    };
    QFile old(Path("kept.xml"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<kept/>");
    old.close();
    CRemoteLogWriteThread writer;
    writer.CopyRows(*Table()->model());
    QString reason;
    // The writer function is passed in, so the failing device sits between the XML and the file
    // that WriteFile opened, and the failure happens midway through the writing.
    EXPECT_EQ(CRemoteLogWriteThread::WriteFile(Path("kept.xml"), writer.CopiedRows(),
                                               [](QIODevice& file, const CRemoteLogWriteThread::Rows& rows) {
                                                   FailingDevice device(file);
                                                   return CRemoteLogWriteThread::WriteLogs(device, rows);
                                               },
                                               &reason),
              int(CRemoteLogWriteThread::kWriteFailed));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(Read(Path("kept.xml")), "<kept/>");
    // Nothing else whose name begins with "kept" may remain: a partly written file has to be
    // cleared away after the failure.
    EXPECT_EQ(QDir(m_files.path()).entryList({ "kept*" }, QDir::Files), QStringList({ "kept.xml" }));
    // The message names the file and why.
    EXPECT_EQ(WarningAfter([&] { m_page->OnWriteOver(CRemoteLogWriteThread::kWriteFailed, reason); }),
              "Error: " + Path("missing/log.xml") + " could not be written: " + reason);
}

// What a backup copied stands alone: the table may be emptied while the file
// is written. Rows of another model are written by their texts, nine a row.
TEST_F(RemoteLogExportTest, TheCopiedRowsOutliveTheTableAndRowsOfAnotherModelAreWrittenByTheirTexts)
{
    Fill(3);
    CRemoteLogWriteThread writer;
    writer.CopyRows(*Table()->model());
    // The table is emptied after the copy and before the write, and the wait lets any delayed
    // clean-up run. What is written below can then come only from the copied rows.
    Table()->Clear();
    WaitForUi([] { return false; }, 50);
    ASSERT_EQ(CRemoteLogWriteThread::WriteFile(Path("copied.xml"), writer.CopiedRows()),
              int(CRemoteLogWriteThread::kWritten));
    int logsElements = 0;
    auto logs = Logs(Read(Path("copied.xml")), &logsElements);
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0][8].second, "a & b < c");
    EXPECT_EQ(logs[2][0].second, "3");
    EXPECT_EQ(logs[1][7].second, "Camera 07");
    EXPECT_EQ(logs[2][3].second, "Motion Detection Starts");

    // Ten columns, one more than a Log has fields, each cell holding its row and column, so "1.8"
    // is the ninth cell of the second row.
    QStandardItemModel other(2, 10);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 10; ++column)
            other.setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
    }
    // Copying again replaces the three rows held before: the file below has two. The model is
    // cleared right after, so its texts must have been taken over by then.
    writer.CopyRows(other);
    other.clear();
    ASSERT_EQ(CRemoteLogWriteThread::WriteFile(Path("other.xml"), writer.CopiedRows()),
              int(CRemoteLogWriteThread::kWritten));
    logs = Logs(Read(Path("other.xml")), &logsElements);
    ASSERT_EQ(logs.size(), 2u);
    ASSERT_EQ(logs[1].size(), 9u);
    EXPECT_EQ(logs[1][0], std::make_pair(QString("ID"), QString("1.0")));
    EXPECT_EQ(logs[1][8], std::make_pair(QString("Description"), QString("1.8")));
}

// Entries holding characters XML cannot hold are backed up with each of
// them replaced, and the rest of the file is whole.
TEST_F(RemoteLogExportTest, EntriesHoldingControlCharactersAreBackedUpWithThemReplaced)
{
    // The control character 0x01 and the escape character 0x1b may not appear in XML 1.0, while
    // the tab of the second entry may and has to stay.
    CorlinkSim_AddLogEntry("rec", Entry(Today(1), 1, 0x03, "door\x01open\x1b[0m"));
    CorlinkSim_AddLogEntry("rec", Entry(Today(1) + 1, 1, 0x03, "tab\there"));
    CorlinkSim_AddLogEntry("rec", Entry(Today(1) + 2, 1, 0x03, "plain"));
    Open();
    Query(0);
    ASSERT_EQ(Table()->GetRowCount(), 3);
    // A refusal would come as a warning: taken down and kept.
    QString warned;
    // A warning box would hold the backup call in its own event loop, so a timer looks for one
    // every 5 ms and closes it. Unlike WarningAfter, this does not wait for a box when none comes.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&warned] {
        if (auto* box = qobject_cast<CWarningDlg*>(QApplication::activeModalWidget())) {
            warned = box->findChild<QLabel*>("m_pInfoLabel")->text();
            box->done(0);
        }
    });
    watch.start();
    m_page->OnBackUp(Path("odd"));
    watch.stop();
    EXPECT_EQ(warned, "");
    EXPECT_EQ(Toast(), "Backup successful.");
    int logsElements = 0;
    const auto logs = Logs(Read(Path("odd.xml")), &logsElements);
    ASSERT_EQ(logs.size(), 3u);
    // One replacement mark for each bad character: the "[0m" after the escape character is
    // ordinary text and is kept.
    EXPECT_EQ(logs[0][8].second, QString::fromUtf8("door\uFFFDopen\uFFFD[0m"));
    EXPECT_EQ(logs[1][8].second, "tab\there");
    EXPECT_EQ(logs[2][8].second, "plain");
}

TEST(XmlSafeTextTest, OnlyCharactersXmlCannotHoldAreReplaced)
{
    // Half of a surrogate pair is no character by itself and is replaced, while the complete pair
    // made from 0x1F600 must come through untouched.
    const QChar lone[] = { QChar(0xD800) };
    const char32_t high[] = { 0x1F600 };
    // Replacement is one for one, so five control characters give five marks and the length stays
    // the same. Markup characters are left alone here, since escaping them is not this function's
    // work. Tab, line feed and carriage return are the control characters below 0x20 that XML
    // allows.
    const std::pair<QString, QString> cases[] = {
        { "plain & <text>", "plain & <text>" },
        { QString("a") + QChar(0) + "b", QString::fromUtf8("a\uFFFDb") },
        { "\x01\x08\x0b\x0c\x1f", QString(5, QChar(0xFFFD)) },
        { "\t\n\r", "\t\n\r" },
        { QString(lone, 1) + "x", QString::fromUtf8("\uFFFDx") },
        { QString::fromUcs4(high, 1), QString::fromUcs4(high, 1) },
        { QString(QChar(0xFFFE)) + QChar(0xFFFF), QString(2, QChar(0xFFFD)) },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(qZelvio::XmlSafeText(c.first), c.second) << c.first.toStdString();
}

}  // namespace
}  // namespace ZelvioTest


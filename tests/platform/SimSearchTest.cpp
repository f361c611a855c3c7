/*
 * Runs the client's searches for files, tags, motion in an area and log entries, and compares the
 * results with the simulator's own catalogue or with the worlds written here. A search is opened
 * with a condition, read entry by entry until an answer other than success or busy, and then
 * closed by its handle. Times go into conditions and come back as local calendar fields, which two
 * helpers convert. The last tests look at the simulator itself: how far it reads ahead of a slow
 * reader and how many calls it remembers.
 */
#include "SimFixture.h"
#include "TestSupport.h"

#include <cstring>
#include <string>
#include <vector>

using ZelvioTest::LocalTime;

namespace {

// Channel 1: 200 days of hour files (4,800 files less every tenth hour),
// types 0 1 2, every fifth locked, a tag every 24th hour. Channel 2 records
// by card number. The NVR holds channel 1 as its 2, the PC recorder holds it.
const char* kWorld = R"(<world>
  <device id="dvr" serial="ZV-SRCH-1" address="127.0.0.40" password="pw" analog="2" alarmIn="1">
    <recordings channels="1" start="2026-01-01 00:00:00" end="2026-07-20 00:00:00" gapEvery="10"
                lockEvery="5" tagEvery="24"/>
    <recordings channels="2" start="2026-01-01 00:00:00" end="2026-01-02 00:00:00" types="3 8" cards="yes"/>
  </device>
  <nvr id="nvr" serial="ZV-SRCH-2" address="127.0.0.41" password="pw" ip="4" firstChannel="1" firstIpChannel="1">
    <holds device="dvr" channel="1" as="2"/>
  </nvr>
  <device id="pc" serial="ZV-SRCH-3" address="127.0.0.42" password="pw">
    <holds device="dvr" channel="1"/>
  </device>
</world>)";

// Splits a time into local calendar fields. struct tm counts years from 1900 and months from 0, so
// 126 and 0 become 2026 and 1.
CORLINK_TIME Fields(time_t time)
{
    struct tm local {};
    localtime_r(&time, &local);
    return CORLINK_TIME { uint32_t(local.tm_year + 1900), uint32_t(local.tm_mon + 1), uint32_t(local.tm_mday),
        uint32_t(local.tm_hour), uint32_t(local.tm_min), uint32_t(local.tm_sec) };
}

// The inverse of Fields, through the same local time zone, so that a time survives the way there
// and back.
time_t Seconds(const CORLINK_TIME& fields)
{
    return LocalTime(int(fields.year), int(fields.month), int(fields.day), int(fields.hour), int(fields.minute),
        int(fields.second));
}

class SimSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world = std::make_unique<ZelvioTest::SimWorld>(kWorld, false);
        m_dvr = Login("127.0.0.40");
        ASSERT_GE(m_dvr, 0);
    }

    static int32_t Login(const char* address)
    {
        CORLINK_DEVICEINFO_V30 info {};
        return CORLINK_Login_V30(address, 8000, "admin", "pw", &info);
    }

    // Fills a file search condition. The defaults of 255 for type and lock mean no filter, and an
    // empty card number switches the card filter off. Both ends of the range count, so callers
    // wanting one day stop a second before midnight.
    CORLINK_FILECOND Condition(int32_t channel, time_t from, time_t to, uint32_t type = 255, uint32_t lock = 255,
        const char* card = "") const
    {
        CORLINK_FILECOND condition {};
        condition.channel = channel;
        condition.fileType = type;
        condition.lockState = lock;
        condition.useCardNumber = *card ? 1 : 0;
        strncpy(condition.cardNumber, card, sizeof(condition.cardNumber));
        condition.startTime = Fields(from);
        condition.stopTime = Fields(to);
        return condition;
    }

    // Every entry of one open, and the code that ended it.
    template <typename Entry, typename Next>
    static std::vector<Entry> Drain(int32_t handle, Next next, int* end)
    {
        std::vector<Entry> entries;
        Entry entry {};
        // A busy answer is polled again without adding an entry. Any other answer but success ends
        // the loop and stays in *end, so the caller can tell a finished search from an empty or a
        // failed one. Closing the handle is left to the caller.
        while ((*end = next(handle, &entry)) == CORLINK_FILE_SUCCESS || *end == CORLINK_ISFINDING) {
            if (*end == CORLINK_FILE_SUCCESS)
                entries.push_back(entry);
            // Cleared before the next call, so that a field the call leaves alone cannot show the
            // previous entry's value.
            entry = Entry {};
        }
        return entries;
    }

    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    int32_t m_dvr = -1;
    const time_t m_start = LocalTime(2026, 1, 1, 0, 0, 0);
    const time_t m_end = LocalTime(2026, 7, 20, 0, 0, 0);
};

}  // namespace

TEST_F(SimSearchTest, FileSearchGivesTheCatalogueAtTheRecordOffsetsAtMostAPageAnOpen)
{
    std::vector<CorlinkSim_RecordFile> files;
    ASSERT_TRUE(CorlinkSim_RecordFiles("dvr", 1, m_start, m_end, &files));
    // The schedule gives 4800 hours less 480 gaps, 4320 files. If they fitted one page, the rest
    // of the test would show nothing about the page limit.
    ASSERT_GT(files.size(), size_t(CORLINK_SEARCH_PAGE));
    CORLINK_FILECOND condition = Condition(1, m_start, m_end);
    int32_t handle = CORLINK_FindFile_V30(m_dvr, &condition);
    ASSERT_GE(handle, 0) << CORLINK_GetLastError();
    int end = 0;
    auto found = Drain<CORLINK_FINDDATA_V30>(handle, CORLINK_FindNextFile_V30, &end);
    // A full page ends with the same answer as a finished search, so a client learns only from the
    // number of entries that there may be more.
    EXPECT_EQ(end, CORLINK_NOMOREFILE);
    EXPECT_EQ(CORLINK_FindClose_V30(handle), 1);
    ASSERT_EQ(found.size(), size_t(CORLINK_SEARCH_PAGE));
    for (size_t i : { size_t(0), size_t(1234), found.size() - 1 }) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&found[i]);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), strnlen(found[i].fileName, 100)), files[i].name);
        EXPECT_EQ(Seconds(found[i].startTime), files[i].begin);
        EXPECT_EQ(Seconds(found[i].stopTime), files[i].end);
        EXPECT_EQ(found[i].fileSize, files[i].size);
        // Read by offset and not by member name, so that a shift in the record's layout fails here
        // even if the simulator and the test share one header.
        EXPECT_EQ(bytes[185], files[i].type);
        EXPECT_EQ(bytes[152], 0);
    }
    // The next page starts at the last entry's end and holds the rest, that entry first.
    condition = Condition(1, Seconds(found.back().stopTime), m_end);
    handle = CORLINK_FindFile_V30(m_dvr, &condition);
    auto rest = Drain<CORLINK_FINDDATA_V30>(handle, CORLINK_FindNextFile_V30, &end);
    CORLINK_FindClose_V30(handle);
    // The page's last file ends exactly where this range starts, so it touches the range and is
    // found a second time; hence the 1 added.
    EXPECT_EQ(rest.size(), files.size() - CORLINK_SEARCH_PAGE + 1);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(SimSearchTest, FiltersAndRefusals)
{
    const time_t day = m_start + 86400 - 1;
    struct Case {
        const char* what;
        int32_t channel;
        uint32_t type, lock;
        const char* card;
        int expected;  // entries, or -error for a refused open
    };
    // Types go by the hour modulo 3 and locks by the hour modulo 5. Unlocked alarm files are hours
    // 2, 5, 8, 11, 14, 17, 20 and 23 less the locked 5 and 20, which leaves 6. Channel 2
    // alternates types 3 and 8, so 12 of its 24 hours have type 8.
    const Case cases[] = {
        { "every file of a day", 1, 255, 255, "", 22 },  // 24 hours less hours 9 and 19
        { "motion files", 1, 1, 255, "", 7 },  // hours 1, 4 ... 22 less 19
        { "locked files", 1, 255, 1, "", 5 },  // hours 0, 5, 10, 15, 20
        { "unlocked alarm files", 1, 2, 0, "", 6 },
        { "type 8 by card number", 2, 8, 255, "6200", 12 },
        { "a card number that no file has", 2, 255, 255, "7", 0 },
        { "type 8 without a card number", 1, 8, 255, "", -17 },
        { "type 10 by card number", 2, 10, 255, "6200", -17 },
        { "a lock filter of 2", 1, 255, 2, "", -17 },
        { "a channel the device lacks", 5, 255, 255, "", -4 },
    };
    for (const Case& c : cases) {
        CORLINK_FILECOND condition = Condition(c.channel, m_start, day, c.type, c.lock, c.card);
        int32_t handle = CORLINK_FindFile_V30(m_dvr, &condition);
        if (c.expected < 0) {
            EXPECT_EQ(handle, -1) << c.what;
            // Read right after the refused open, before another call can set a new error.
            EXPECT_EQ(CORLINK_GetLastError(), uint32_t(-c.expected)) << c.what;
            continue;
        }
        ASSERT_GE(handle, 0) << c.what;
        int end = 0;
        auto found = Drain<CORLINK_FINDDATA_V30>(handle, CORLINK_FindNextFile_V30, &end);
        CORLINK_FindClose_V30(handle);
        EXPECT_EQ(int(found.size()), c.expected) << c.what;
        // A search that gave nothing ends with its own answer, different from the one after the
        // last entry.
        EXPECT_EQ(end, found.empty() ? CORLINK_FILE_NOFIND : CORLINK_NOMOREFILE) << c.what;
        if (!found.empty() && *c.card) {
            EXPECT_NE(found[0].cardNumber[0], 0) << c.what;
        }
    }
    CORLINK_FILECOND backwards = Condition(1, day, m_start);
    EXPECT_EQ(CORLINK_FindFile_V30(m_dvr, &backwards), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
}

TEST_F(SimSearchTest, BusyAnswersAHookAndAClosedHandle)
{
    ASSERT_TRUE(CorlinkSim_SetSearchBusy("dvr", 3));
    // The hook is asked at a search's steps; 0 leaves the normal answer, and another value
    // replaces it along with the error. It checks the function's name because other calls may come
    // through it too. Entries count from 0, so the third one fails.
    ASSERT_TRUE(CorlinkSim_SetSearchHook("dvr", [](const CorlinkSim_SearchStep& step, uint32_t* error) -> uint32_t {
        if (step.function != "CORLINK_FindNextFile_V30" || step.entry != 2)
            return 0;
        *error = 41;
        return CORLINK_FILE_EXCEPTION;
    }));
    CORLINK_FILECOND condition = Condition(1, m_start, m_start + 86400);
    int32_t handle = CORLINK_FindFile_V30(m_dvr, &condition);
    CORLINK_FINDDATA_V30 entry {};
    std::vector<int> answers;
    for (int i = 0; i < 6; ++i)
        answers.push_back(CORLINK_FindNextFile_V30(handle, &entry));
    // Three busy answers come first and use up no entry, then entries 0 and 1, then the hook's
    // failure in place of entry 2.
    EXPECT_EQ(answers, (std::vector<int> { 1002, 1002, 1002, 1000, 1000, 1004 }));
    EXPECT_EQ(CORLINK_GetLastError(), 41u);
    EXPECT_EQ(CORLINK_FindClose_V30(handle), 1);
    // Closing makes the handle unknown: a read gives -1 with error 12, and a second close gives 0.
    EXPECT_EQ(CORLINK_FindNextFile_V30(handle, &entry), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 12u);
    EXPECT_EQ(CORLINK_FindClose_V30(handle), 0);

    // A search outliving its login fails instead of going on.
    CorlinkSim_SetSearchHook("dvr", nullptr);
    handle = CORLINK_FindFile_V30(m_dvr, &condition);
    CORLINK_Logout_V30(m_dvr);
    // The logout does not close the search. Its next read fails, and the handle still has to be
    // closed, which succeeds.
    EXPECT_EQ(CORLINK_FindNextFile_V30(handle, &entry), CORLINK_FILE_EXCEPTION);
    EXPECT_EQ(CORLINK_FindClose_V30(handle), 1);
}

TEST_F(SimSearchTest, RecordersFindTheirCopies)
{
    const time_t day = m_start + 86400 - 1;
    int32_t nvr = Login("127.0.0.41");
    CORLINK_FILECOND condition = Condition(2, m_start, day);
    int32_t handle = CORLINK_FindFile_V30(nvr, &condition);
    int end = 0;
    EXPECT_EQ(Drain<CORLINK_FINDDATA_V30>(handle, CORLINK_FindNextFile_V30, &end).size(), 22u);
    CORLINK_FindClose_V30(handle);

    int32_t pc = Login("127.0.0.42");
    struct Case {
        const char* address;
        uint16_t port;
        const char* serial;
        int32_t channel;
        size_t expected;
    };
    // The PC recorder finds a copy by its source's serial number or by address and port. A wrong
    // port or a channel it does not hold still opens a search, which then has no entries, so the
    // loop expects a valid handle in these cases too.
    const Case cases[] = {
        { "", 0, "ZV-SRCH-1", 1, 22 },
        { "127.0.0.40", 8000, "", 1, 22 },
        { "127.0.0.40", 8001, "", 1, 0 },
        { "", 0, "ZV-SRCH-1", 2, 0 },
    };
    for (const Case& c : cases) {
        CORLINK_FIND_FILE_LOCREC locrec {};
        locrec.size = sizeof(locrec);
        strncpy(locrec.deviceAddress, c.address, sizeof(locrec.deviceAddress));
        locrec.port = c.port;
        strncpy(locrec.serialNumber, c.serial, sizeof(locrec.serialNumber));
        locrec.channel = c.channel;
        locrec.fileType = 255;
        locrec.lockState = 255;
        locrec.startTime = Fields(m_start);
        locrec.stopTime = Fields(day);
        handle = CORLINK_FindFile_LOCREC(pc, &locrec);
        ASSERT_GE(handle, 0);
        auto found = Drain<CORLINK_FINDDATA_LOCREC>(handle, CORLINK_FindNextFile_LOCREC, &end);
        EXPECT_EQ(found.size(), c.expected) << c.address << c.serial;
        if (!found.empty()) {
            // The type is read by its offset in this record, which differs from the one in the
            // other file record.
            EXPECT_EQ(reinterpret_cast<const uint8_t*>(&found[1])[193], 1);  // hour 1: motion
        }
        EXPECT_EQ(CORLINK_FindClose_LOCREC(handle), 1);
    }
}

TEST_F(SimSearchTest, SmartHitsAreTheMotionsInsideTheArea)
{
    const time_t from = m_start, to = m_start + 3 * 86400;
    std::vector<CorlinkSim_RecordEvent> events;
    CorlinkSim_RecordEvents("dvr", 1, from, to, &events);
    std::vector<CorlinkSim_RecordEvent> motions;
    for (const auto& event : events) {
        if (event.kind == CORLINK_SIM_EVENT_MOTION)
            motions.push_back(event);
    }
    ASSERT_GT(motions.size(), 3u);
    // The area holds one cell of the first motion; it may lie in others too.
    // Every motion lies in the device's motion grid of 18 rows of 22 cells.
    for (const auto& motion : motions) {
        EXPECT_LE(motion.row + motion.rows, 18);
        EXPECT_LE(motion.column + motion.columns, 22);
    }
    // One row down and four columns right of the first motion's corner. The test needs that motion
    // to be at least 2 rows high and 5 columns wide, or the cell would lie outside it and hits[0]
    // would be another motion.
    const int cellRow = motions[0].row + 1, cellColumn = motions[0].column + 4;
    static CORLINK_SMART_SEARCH_PARAM condition {};
    condition.channel = 1;
    condition.startTime = Fields(from);
    condition.stopTime = Fields(to);
    condition.motionArea[cellRow][cellColumn] = 1;
    condition.sensitivity = 2;
    int32_t handle = CORLINK_SmartSearch(m_dvr, &condition);
    ASSERT_GE(handle, 0);
    int end = 0;
    auto hits = Drain<CORLINK_SMART_SEARCH_RET>(handle, CORLINK_SearchNextInfo, &end);
    EXPECT_EQ(CORLINK_StopSearch(handle), 1);
    // Counts the motions whose rectangle holds the cell. The far edges are outside: a motion at
    // row 3 with 2 rows covers rows 3 and 4, not 5.
    size_t expected = 0;
    for (const auto& motion : motions)
        expected += cellRow >= motion.row && cellRow < motion.row + motion.rows && cellColumn >= motion.column
                            && cellColumn < motion.column + motion.columns
                        ? 1
                        : 0;
    ASSERT_EQ(hits.size(), expected);
    EXPECT_EQ(Seconds(hits[0].startTime), motions[0].begin);
    EXPECT_EQ(Seconds(hits[0].stopTime), motions[0].end);
    // Sensitivity 2 was accepted above; 0 and 4 are refused.
    for (uint8_t sensitivity : { 0, 4 }) {
        condition.sensitivity = sensitivity;
        EXPECT_EQ(CORLINK_SmartSearch(m_dvr, &condition), -1);
        EXPECT_EQ(CORLINK_GetLastError(), 17u);
    }
}

TEST_F(SimSearchTest, TagsAreFoundRenamedAndDeleted)
{
    CORLINK_FIND_LABEL condition {};
    condition.size = sizeof(condition);
    condition.channel = 1;
    condition.startTime = Fields(m_start);
    condition.stopTime = Fields(m_start + 10 * 86400 - 1);
    // Searches again with the same condition and another name filter; an empty one finds all tags.
    // strncpy fills the rest of the field with zeros, so a shorter filter leaves nothing of the
    // one before: after "Tag 48" the empty string clears the field.
    auto search = [&](const char* filter) {
        strncpy(condition.labelName, filter, sizeof(condition.labelName));
        int32_t handle = CORLINK_FindRecordLabel(m_dvr, &condition);
        int end = 0;
        auto tags = Drain<CORLINK_FINDLABEL_DATA>(handle, CORLINK_FindNextLabel, &end);
        EXPECT_EQ(CORLINK_StopFindLabel(handle), 1);
        return tags;
    };
    auto tags = search("");
    // None of these hours is a gap, as the gaps are the hours ending in 9, so no tag is lost with
    // its file.
    ASSERT_EQ(tags.size(), 10u);  // hours 0, 24, ... 216
    EXPECT_EQ(Seconds(tags[0].time), m_start + 1800);
    EXPECT_EQ(search("Tag 48").size(), 1u);

    CORLINK_MODIFY_LABEL rename {};
    rename.labelId = tags[0].labelId;
    strcpy(rename.labelName, "Door opened");
    EXPECT_EQ(CORLINK_ModifyRecordLabel(m_dvr, &rename), 1);
    CORLINK_DEL_LABEL_PARAM remove {};
    remove.size = sizeof(remove);
    remove.mode = 1;
    remove.count = 1;
    remove.labelId[0] = tags[1].labelId;
    EXPECT_EQ(CORLINK_DelRecordLabel(m_dvr, &remove), 1);
    EXPECT_EQ(CORLINK_DelRecordLabel(m_dvr, &remove), 0);  // gone already
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    auto after = search("");
    ASSERT_EQ(after.size(), 9u);
    EXPECT_STREQ(after[0].labelName, "Door opened");
    // The renamed tag keeps its place at the front. The second one was deleted, so the former
    // third moves up.
    EXPECT_EQ(Seconds(after[1].time), Seconds(tags[2].time));
}

namespace {

// The first line stands for three entries, at 10:00, 10:01 and 10:02. The last has an escaped
// ampersand and line break in its text, to check that both arrive decoded.
const char* kLogWorld = R"(<world>
  <device id="dvr" serial="ZV-SRCH-LOG" address="127.0.0.43" password="pw" analog="2">
    <log time="2026-03-01 10:00:00" count="3" every="60" major="1" minor="0x03" channel="2" text="motion"/>
    <log time="2026-03-01 11:00:00" major="4" minor="0xA2" text="smart"/>
    <log time="2026-03-02 09:00:00" major="3" minor="0x70" remote="admin" host="10.0.0.9" text="a &amp; b&#10;c"/>
  </device>
</world>)";

// The descriptions of every entry a log search opened with these gives.
std::vector<std::string> ReadLog(int32_t user, int32_t mode, uint32_t major, uint32_t minor, time_t from, time_t to,
                                 int32_t smart)
{
    const CORLINK_TIME start = Fields(from);
    const CORLINK_TIME stop = Fields(to);
    const int32_t handle = CORLINK_FindDVRLog_V30(user, mode, major, minor, &start, &stop, smart);
    std::vector<std::string> texts;
    // A refusal becomes a text of its own, so that the table of cases can expect it in the same
    // column as the entries.
    if (handle < 0)
        return { "refused " + std::to_string(CORLINK_GetLastError()) };
    auto entry = std::make_unique<CORLINK_LOG_V30>();
    while (CORLINK_FindNextLog_V30(handle, entry.get()) == CORLINK_FILE_SUCCESS)
        texts.push_back(std::string(entry->description, strnlen(entry->description, sizeof entry->description)));
    EXPECT_EQ(CORLINK_FindLogClose_V30(handle), 1);
    return texts;
}

}  // namespace

TEST(SimLogSearchTest, ModesTypesTimesAndTheSmartFlagChooseTheEntriesNewestFirst)
{
    ZelvioTest::SimWorld world(kLogWorld, false);
    CORLINK_DEVICEINFO_V30 info {};
    const int32_t user = CORLINK_Login_V30("127.0.0.43", 8000, "admin", "pw", &info);
    ASSERT_GE(user, 0);
    const time_t day1 = LocalTime(2026, 3, 1, 0, 0, 0);
    const time_t day2 = LocalTime(2026, 3, 2, 0, 0, 0);
    struct Case {
        int32_t mode;
        uint32_t major;
        uint32_t minor;
        time_t from;
        time_t to;
        int32_t smart;
        std::vector<std::string> texts;
    };
    // Mode 0 uses neither type nor times, so a backwards range does no harm there; mode 1 uses the
    // type, mode 2 the times and mode 3 both. A minor type of 0 takes the whole major type. The
    // smart flag divides the log: 0 leaves smart entries out and 1 gives nothing else. In the mode
    // 3 case the range ends at 10:01, so the entry of 10:02 is missing.
    const Case cases[] = {
        { 0, 1, 3, day2, day1, 0, { "a & b\nc", "motion", "motion", "motion" } },
        { 0, 0, 0, 0, 0, 1, { "smart" } },
        { 1, 1, 0, 0, 0, 0, { "motion", "motion", "motion" } },
        { 1, 4, 0xA2, 0, 0, 0, {} },
        { 1, 4, 0xA2, 0, 0, 1, { "smart" } },
        { 2, 0, 0, day2, day2 + 86399, 0, { "a & b\nc" } },
        { 3, 1, 3, day1, day1 + 10 * 3600 + 60, 0, { "motion", "motion" } },
        // Times are read only where the mode uses them.
        { 2, 0, 0, day2, day1, 0, { "refused 17" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLog(user, c.mode, c.major, c.minor, c.from, c.to, c.smart), c.texts) << c.mode << " " << c.major;

    // The fields of an entry, and a refusal put in by a test.
    const CORLINK_TIME none {};
    // Major type 3 has a single entry, so the second read below already gives the end answer.
    const int32_t handle = CORLINK_FindDVRLog_V30(user, 1, 3, 0, &none, &none, 0);
    auto entry = std::make_unique<CORLINK_LOG_V30>();
    ASSERT_EQ(CORLINK_FindNextLog_V30(handle, entry.get()), CORLINK_FILE_SUCCESS);
    EXPECT_EQ(Seconds(entry->time), LocalTime(2026, 3, 2, 9, 0, 0));
    EXPECT_EQ(entry->majorType, 3u);
    EXPECT_EQ(entry->minorType, 0x70u);
    EXPECT_EQ(std::string(entry->remoteOperator), "admin");
    EXPECT_EQ(std::string(entry->remoteHost), "10.0.0.9");
    EXPECT_EQ(CORLINK_FindNextLog_V30(handle, entry.get()), CORLINK_NOMOREFILE);
    CORLINK_FindLogClose_V30(handle);
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_FindDVRLog_V30", 13));
    EXPECT_EQ(ReadLog(user, 0, 0, 0, 0, 0, 0), std::vector<std::string>({ "refused 13" }));
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);

    // A world whose entry has a time no clock reads stays unloaded.
    std::string error;
    EXPECT_FALSE(CorlinkSim_LoadWorld(R"(<world><device id="x" address="127.0.0.44" password="pw">
      <log time="yesterday"/></device></world>)", &error));
    EXPECT_NE(error.find("'time' must be seconds or YYYY-MM-DD HH:MM:SS, not 'yesterday'"), std::string::npos)
        << error;
}

// A long log is handed over as the client reads, as a device hands it over
// page by page: the device's thread goes a bounded way ahead of its reader
// and waits there, what the reader took is let go, a close while the device
// waits ends its thread, and a search read to its end still gives every
// entry, newest first, and the end answer.
TEST(SimLogSearchTest, ALongLogIsHeldOnlyABoundedWayAheadOfItsReader)
{
    constexpr uint64_t kEntries = 20000;
    // The older half shares one time, while the newer half has one entry a second. Together they
    // make the 20000 of kEntries; change the counts and the constant together.
    ZelvioTest::SimWorld world(R"(<world>
  <device id="dvr" serial="ZV-SRCH-LONG" address="127.0.0.45" password="pw">
    <log time="2026-03-01 10:00:00" count="10000" every="0" major="3" minor="0x70" text="older"/>
    <log time="2026-03-02 10:00:00" count="10000" every="1" major="3" minor="0x50" remote="admin" text="newer"/>
  </device>
</world>)",
                               false);
    CORLINK_DEVICEINFO_V30 info {};
    const int32_t user = CORLINK_Login_V30("127.0.0.45", 8000, "admin", "pw", &info);
    ASSERT_GE(user, 0);
    const CORLINK_TIME none {};
    auto entry = std::make_unique<CORLINK_LOG_V30>();
    const auto holdOf = [](int32_t handle) {
        CorlinkSim_SearchHold hold;
        EXPECT_TRUE(CorlinkSim_GetSearchHold(handle, &hold));
        return hold;
    };

    const int32_t handle = CORLINK_FindDVRLog_V30(user, 0, 0, 0, &none, &none, 0);
    ASSERT_GE(handle, 0);
    uint64_t taken = 0;
    // Stops at the start, after one entry, after a block, after the full distance ahead and at an
    // odd place far in. The count in taken goes on from stop to stop. The log must be longer than
    // four times the distance plus 7, or the device would be through at the last stop and not
    // waiting.
    for (uint64_t upTo : { uint64_t(0), uint64_t(1), uint64_t(CORLINK_SIM_SEARCH_BLOCK),
                           uint64_t(CORLINK_SIM_SEARCH_AHEAD), uint64_t(3 * CORLINK_SIM_SEARCH_AHEAD + 7) }) {
        for (; taken < upTo; ++taken)
            ASSERT_EQ(CORLINK_FindNextLog_V30(handle, entry.get()), CORLINK_FILE_SUCCESS) << taken;
        // The device goes on until it waits for the reader, or is through.
        ASSERT_TRUE(ZelvioTest::WaitFor([&] {
            // Either state ends the wait, so a device that ran to its end is reported by the check
            // on deviceWaits and not by a timeout.
            const CorlinkSim_SearchHold hold = holdOf(handle);
            return hold.deviceWaits || hold.deviceDone;
        })) << upTo;
        const CorlinkSim_SearchHold hold = holdOf(handle);
        EXPECT_EQ(hold.taken, taken);
        EXPECT_TRUE(hold.deviceWaits) << upTo;
        EXPECT_EQ(hold.joined, taken + CORLINK_SIM_SEARCH_AHEAD) << upTo;
        // What is held has its own limit at each stop, also after three full distances have been
        // read, so entries already taken cannot pile up.
        EXPECT_LE(hold.held, uint64_t(CORLINK_SIM_SEARCH_HELD)) << upTo;
    }
    EXPECT_EQ(CorlinkSim_SearchThreadCount(), 1);
    EXPECT_EQ(CORLINK_FindLogClose_V30(handle), 1);
    // Checked straight after the close, so the close must not return before the waiting thread has
    // ended.
    EXPECT_EQ(CorlinkSim_SearchThreadCount(), 0);
    EXPECT_EQ(CORLINK_FindNextLog_V30(handle, entry.get()), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 12u);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);

    // Read whole: newest first, then the end answer; an empty one says so.
    const int32_t whole = CORLINK_FindDVRLog_V30(user, 0, 0, 0, &none, &none, 0);
    ASSERT_GE(whole, 0);
    uint64_t read = 0, newer = 0;
    time_t last = 0;
    int answer = 0;
    while ((answer = CORLINK_FindNextLog_V30(whole, entry.get())) == CORLINK_FILE_SUCCESS) {
        const time_t time = Seconds(entry->time);
        // Equal times are allowed because the 10000 older entries share one.
        EXPECT_TRUE(read == 0 || time <= last) << read;
        last = time;
        newer += strcmp(entry->description, "newer") == 0 ? 1 : 0;
        ++read;
        // Looks at the hold four times in 20000 entries, at 4096, 8192, 12288 and 16384, to show
        // that the limit holds during a full read as well.
        if (read % 4096 == 0) {
            EXPECT_LE(holdOf(whole).held, uint64_t(CORLINK_SIM_SEARCH_HELD)) << read;
        }
    }
    EXPECT_EQ(answer, CORLINK_NOMOREFILE);
    EXPECT_EQ(read, kEntries);
    EXPECT_EQ(newer, kEntries / 2);
    EXPECT_EQ(last, LocalTime(2026, 3, 1, 10, 0, 0));
    // The hold can still be asked after the end answer, as long as the search is open.
    EXPECT_EQ(holdOf(whole).joined, kEntries);
    EXPECT_EQ(CORLINK_FindLogClose_V30(whole), 1);
    const int32_t empty = CORLINK_FindDVRLog_V30(user, 1, 1, 0, &none, &none, 0);
    EXPECT_EQ(CORLINK_FindNextLog_V30(empty, entry.get()), CORLINK_FILE_NOFIND);
    EXPECT_EQ(CORLINK_FindLogClose_V30(empty), 1);
    EXPECT_EQ(CorlinkSim_SearchThreadCount(), 0);
}

// A library keeps nothing of a call: a log read whole, one call an entry,
// leaves the order of the last calls only, while the counts count them all.
TEST(SimLogSearchTest, ALogReadWholeLeavesOnlyTheLastCallsInTheOrder)
{
    // A thousand entries more than the order keeps, so that its oldest calls must drop out.
    constexpr uint64_t kEntries = CORLINK_SIM_CALL_ORDER_KEPT + 1000;
    ZelvioTest::SimWorld world("<world><device id=\"dvr\" serial=\"ZV-SRCH-CALLS\" address=\"127.0.0.45\" password=\"pw\">"
                               "<log time=\"2026-03-01 10:00:00\" count=\"" + std::to_string(kEntries)
                                   + "\" every=\"1\" major=\"3\" minor=\"0x70\"/></device></world>",
                               false);
    CORLINK_DEVICEINFO_V30 info {};
    const int32_t user = CORLINK_Login_V30("127.0.0.45", 8000, "admin", "pw", &info);
    ASSERT_GE(user, 0);
    // Comes after the login, so that the counts and the order start with the search.
    CorlinkSim_ResetCallCounts();
    const CORLINK_TIME none {};
    const int32_t handle = CORLINK_FindDVRLog_V30(user, 0, 0, 0, &none, &none, 0);
    ASSERT_GE(handle, 0);
    auto entry = std::make_unique<CORLINK_LOG_V30>();
    while (CORLINK_FindNextLog_V30(handle, entry.get()) == CORLINK_FILE_SUCCESS) {
    }
    EXPECT_EQ(CORLINK_FindLogClose_V30(handle), 1);
    // One call more than there are entries: the last one gives the end answer.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindNextLog_V30"), kEntries + 1);
    const std::vector<std::string> order = CorlinkSim_CallOrder();
    ASSERT_EQ(order.size(), size_t(CORLINK_SIM_CALL_ORDER_KEPT));
    // One open, kEntries + 1 reads and one close are 1003 calls more than are kept. The open and
    // the first 1002 reads have dropped out, so the order starts with a read and ends with the
    // close.
    EXPECT_EQ(order.front(), "CORLINK_FindNextLog_V30");
    EXPECT_EQ(order.back(), "CORLINK_FindLogClose_V30");
    CORLINK_Logout_V30(user);
    EXPECT_EQ(CorlinkSim_CallOrder().back(), "CORLINK_Logout_V30");
    CorlinkSim_ResetCallCounts();
    EXPECT_TRUE(CorlinkSim_CallOrder().empty());
}

/*
 * Checks the searches for recordings, recorded days, motion hits and tags against a simulated
 * device whose content is known. The fixture builds the world and logs in to the device; a test
 * then runs a finder and compares its list with the simulator's own catalogue or with counts
 * worked out from the world. Counts of SDK calls show whether a search opened another page, or was
 * refused before it reached the device. Call counts, busy answers and search hooks are simulator
 * state shared by the searches of a test, so counts are reset just before the measured call and
 * hooks are removed after use.
 */
#include "Playback/CDVRContinuousFile.h"
#include "Playback/CDVRLabelFile.h"
#include "Playback/CNVRContinuousFile.h"
#include "Playback/CRemoteFindFile.h"
#include "Playback/CRemoteFindFileDatas.h"
#include "Playback/CRemoteFindLabelFile.h"
#include "Playback/CRemoteFindSmartFile.h"
#include "Public/CError.h"
#include "Public/CErrorMgr.h"
#include "Public/CTimeLimits.h"

#include "SimWorld.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Zelvio;
using ZelvioTest::LocalTime;

namespace {

// Channel 1: 200 days of hour files less every tenth hour (more than a page),
// tags every 24th hour. Channel 2: exactly 4,000 minute files. Channel 3:
// 600-second files. Channel 4 records by card number. Channel 5: one file
// from 23:00 to 01:00. The NVR and the PC recorder hold copies of channel 1.
const char* kWorld = R"(<world>
  <device id="dvr" serial="ZV-FIND-1" address="127.0.0.40" password="pw" analog="5" alarmIn="1">
    <recordings channels="1" start="2026-01-01 00:00:00" end="2026-07-20 00:00:00" gapEvery="10" tagEvery="24"/>
    <recordings channels="2" start="2026-01-01 00:00:00" end="2026-01-03 18:40:00" length="60" types="0"/>
    <recordings channels="3" start="2026-01-01 00:00:00" end="2026-01-01 01:00:00" length="600"/>
    <recordings channels="4" start="2026-01-01 00:00:00" end="2026-01-02 00:00:00" types="6 8" cards="yes"/>
    <recordings channels="5" start="2026-01-01 23:00:00" end="2026-01-02 01:00:00" length="7200"/>
  </device>
  <nvr id="nvr" serial="ZV-FIND-2" address="127.0.0.41" password="pw" ip="4" firstChannel="1" firstIpChannel="1">
    <holds device="dvr" channel="1" as="2"/>
  </nvr>
  <device id="pc" serial="ZV-FIND-3" address="127.0.0.42" password="pw">
    <holds device="dvr" channel="1"/>
  </device>
</world>)";

const std::map<unsigned, CORLINK_SINGLE_NET_DISK_INFO> kNoDisks;

class RemoteFindTest : public ::testing::Test {
protected:
    // Just the device is logged in here; tests that need the NVR or the PC recorder log in to them
    // on their own.
    void SetUp() override
    {
        m_world = std::make_unique<ZelvioTest::SimWorld>(kWorld, false);
        m_dvr = Login("127.0.0.40");
        ASSERT_GE(m_dvr, 0);
        // With no pause between tries a busy device costs no real time, and the bound of 50 is
        // what the busy test counts against. Changing it changes the 51 calls expected there.
        CTimeLimits::Set(CTimeLimits::SEARCH_BUSY_PAUSE, 0);
        CTimeLimits::Set(CTimeLimits::SEARCH_BUSY_WAIT, 50);
    }
    // The limits are static and would otherwise stay shortened for tests that run later in the
    // same process.
    void TearDown() override { CTimeLimits::Restore(); }

    // Gives a negative handle on failure. Some callers pass the result straight into a search,
    // which returns false for -1, so their ASSERT_TRUE catches a failed login too.
    static int32_t Login(const char* address)
    {
        CORLINK_DEVICEINFO_V30 info {};
        return CORLINK_Login_V30(address, 8000, "admin", "pw", &info);
    }

    // Searches the device itself, hence the false that is true for the NVR search below. The
    // defaults, type 255 and an empty card number, ask for every record type without a card
    // filter.
    bool FindOnDevice(CRemoteFindFile& finder, CPlaybackFileList& files, unsigned channel, long from, long to,
        int type = 255, const std::string& card = "")
    {
        return finder.FindRocordFiles(files, m_dvr, channel, kNoDisks, false, from, to, type, LockedType::All, card);
    }

    // The catalogue's files as a search from `from` gives them.
    static std::vector<CorlinkSim_RecordFile> Catalogue(const char* id, int32_t channel, long from, long to)
    {
        std::vector<CorlinkSim_RecordFile> files;
        CorlinkSim_RecordFiles(id, channel, from, to, &files);
        // The simulator can list a file that ends exactly at `from`, while the finder drops it.
        // Checking the front alone is enough because the files come in order of time.
        if (!files.empty() && files.front().end <= from)
            files.erase(files.begin());
        return files;
    }

    static uint64_t Code(CErrorMgr::ErrorMgrSubModule sub, uint32_t code)
    {
        return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, sub, code);
    }

    std::unique_ptr<ZelvioTest::SimWorld> m_world;
    int32_t m_dvr = -1;
    // These two match the start and end of channel 1 in kWorld; the expected counts depend on it.
    const long m_start = LocalTime(2026, 1, 1, 0, 0, 0);
    const long m_end = LocalTime(2026, 7, 20, 0, 0, 0);
};

}  // namespace

TEST_F(RemoteFindTest, RecordSearchPagesThroughTheCatalogueOnDeviceNvrAndPcRecorder)
{
    std::vector<CorlinkSim_RecordFile> expected = Catalogue("dvr", 1, m_start, m_end);
    // Guards the premise of the test: 200 days are about 4,800 hours, less every tenth about 4,320
    // files, so one page of 4,000 can't hold them.
    ASSERT_GT(expected.size(), 4000u);
    CorlinkSim_ResetCallCounts();
    CRemoteFindFile finder;
    CPlaybackFileList files;
    ASSERT_TRUE(FindOnDevice(finder, files, 1, m_start, m_end)) << finder.GetLastErrorCode();
    // One open for the full page and one for the rest, each with its close. The second page starts
    // at the last file of the first, so equal sizes below also show that this file was neither
    // lost nor doubled.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 2u);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindClose_V30"), 2u);
    ASSERT_EQ(files.size(), expected.size());
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_EQ(files[i]->FileName, expected[i].name) << i;
        ASSERT_EQ(files[i]->BegTime, long(expected[i].begin)) << i;
        ASSERT_EQ(files[i]->EndTime, long(expected[i].end)) << i;
        ASSERT_EQ(files[i]->GetFileType(), CPlaybackFile::DVRContinuous);
        ASSERT_EQ(static_cast<CDVRContinuousFile*>(files[i])->RecordType, expected[i].type) << i;
    }

    CPlaybackFileList nvrFiles;
    int32_t nvr = Login("127.0.0.41");
    // Channel 2, because the NVR holds the camera under that number (as="2" in kWorld). The finder
    // is used again on purpose: nothing of the device search may show up in this list.
    ASSERT_TRUE(finder.FindRocordFiles(nvrFiles, nvr, 2, kNoDisks, true, m_start, m_end, 255, LockedType::All, ""));
    ASSERT_EQ(nvrFiles.size(), expected.size());
    auto* nvrFile = static_cast<CNVRContinuousFile*>(nvrFiles[0]);
    EXPECT_EQ(nvrFile->GetFileType(), CPlaybackFile::NVRContinuous);
    EXPECT_FALSE(nvrFile->IsPCRecorderFile);

    // The PC recorder search also takes the device the recordings came from; address, port and
    // serial are those of "dvr" in kWorld.
    tagDeviceData source;
    strcpy(source.Address, "127.0.0.40");
    source.Port = 8000;
    strcpy(source.Identifier, "ZV-FIND-1");
    CPlaybackFileList pcFiles;
    ASSERT_TRUE(finder.FindRocordFiles(
        pcFiles, Login("127.0.0.42"), 1, m_start, m_end, 255, LockedType::All, "", source));
    ASSERT_EQ(pcFiles.size(), expected.size());
    // A set keeps one of each pointer, so equal sizes prove that no record was put in the list
    // twice.
    EXPECT_EQ(pcFiles.size(), std::set<CPlaybackFile*>(pcFiles.begin(), pcFiles.end()).size());
    EXPECT_TRUE(static_cast<CNVRContinuousFile*>(pcFiles.back())->IsPCRecorderFile);
    EXPECT_EQ(pcFiles.back()->FileName, expected.back().name);
}

TEST_F(RemoteFindTest, AFullPageSearchesOnFromItsLastFileWithoutADuplicate)
{
    // The end of channel 2: 66 hours 40 minutes of minute files are exactly 4,000, so the first
    // page is full though nothing follows it.
    const long lastEnd = LocalTime(2026, 1, 3, 18, 40, 0);
    struct Case {
        const char* what;
        long to;
        uint64_t opens;
    };
    const Case cases[] = {
        // The second pass gives the last file again: it is left out.
        { "a span up to the last file's end", lastEnd, 2 },
        // A second pass from past the span would only be refused.
        { "a span ending inside the last file", lastEnd - 1, 1 },
    };
    for (const Case& c : cases) {
        // Both spans must fill a page exactly, or the case would not test the page border. One
        // second less still reaches into the last file, so the count stays 4,000.
        ASSERT_EQ(CorlinkSim_RecordFileCount("dvr", 2, m_start, c.to), 4000) << c.what;
        CorlinkSim_ResetCallCounts();
        CRemoteFindFile finder;
        CPlaybackFileList files;
        ASSERT_TRUE(FindOnDevice(finder, files, 2, m_start, c.to)) << c.what << " " << finder.GetLastErrorCode();
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), c.opens) << c.what;
        ASSERT_EQ(files.size(), 4000u) << c.what;
        // The size alone would miss a last file listed twice in place of a lost one; different
        // begin times rule that out.
        EXPECT_NE(files[3998]->BegTime, files[3999]->BegTime) << c.what;
    }
}

TEST_F(RemoteFindTest, AFileRunningIntoTheStartIsCutAndOneEndingThereIsDropped)
{
    const long slot = m_start + 1200;  // the third 600-second file
    struct Case {
        const char* what;
        long from;
        long firstBegin;
        unsigned int firstSize;
    };
    // Both searches give the third to the sixth file of the hour. In the first case the third file
    // loses 150 of its 600 seconds, so its begin moves to the search start and its size shrinks by
    // the same share. In the second case the second file ends at the start and is dropped, and the
    // third stays whole.
    const Case cases[] = {
        // The whole file: its header and 600 s of "Camera 3" frames, 67 bytes each.
        { "150 s before the start", slot + 150, slot + 150, 753780 },  // three quarters of 1,005,040
        { "ending at the start", slot, slot, 1005040 },
    };
    for (const Case& c : cases) {
        CRemoteFindFile finder;
        CPlaybackFileList files;
        ASSERT_TRUE(FindOnDevice(finder, files, 3, c.from, m_start + 3600)) << c.what;
        ASSERT_EQ(files.size(), 4u) << c.what;
        EXPECT_EQ(files[0]->BegTime, c.firstBegin) << c.what;
        EXPECT_EQ(files[0]->FileSize, c.firstSize) << c.what;
    }
}

TEST_F(RemoteFindTest, RecordTypesAndCardNumbers)
{
    // The last second of January 1, so that the file beginning at midnight stays out. Channel 1
    // then has 24 hours less 2 gaps, 22 files.
    const long day = m_start + 86400 - 1;
    struct Case {
        const char* what;
        unsigned channel;
        int type;
        const char* card;
        bool ok;
        size_t files;
    };
    // Channel 4 has 24 hour files of types 6 and 8 in turn: type 8 finds 12 of them, type 255
    // finds both kinds. A card number is required for type 8 but does not make type 10 acceptable.
    const Case cases[] = {
        { "every type", 1, 255, "", true, 22 },
        { "type 8 without a card number", 4, 8, "", false, 0 },
        { "type 8 by card number", 4, 8, "6200", true, 12 },
        { "every type by card number", 4, 255, "6200", true, 24 },
        { "type 10 by card number", 4, 10, "6200", false, 0 },
        { "type -1", 1, -1, "", false, 0 },
    };
    for (const Case& c : cases) {
        CorlinkSim_ResetCallCounts();
        CRemoteFindFile finder;
        CPlaybackFileList files;
        EXPECT_EQ(FindOnDevice(finder, files, c.channel, m_start, day, c.type, c.card), c.ok) << c.what;
        EXPECT_EQ(files.size(), c.files) << c.what;
        // A refused argument is not a device failure: no search is opened and the error code stays
        // 0, so false with code 0 means the request itself was turned down.
        if (!c.ok) {
            EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 0u) << c.what;
            EXPECT_EQ(finder.GetLastErrorCode(), 0u) << c.what;
        } else if (*c.card) {
            EXPECT_TRUE(static_cast<CDVRContinuousFile*>(files[0])->HasCardNo) << c.what;
        }
    }
    CRemoteFindFile finder;
    CPlaybackFileList files;
    // Also refused: a handle of -1, a negative start, and a span whose start equals its end.
    EXPECT_FALSE(finder.FindRocordFiles(files, -1, 1, kNoDisks, false, m_start, day, 255, LockedType::All, ""));
    EXPECT_FALSE(FindOnDevice(finder, files, 1, -1, day));
    EXPECT_FALSE(FindOnDevice(finder, files, 1, day, day));
}

TEST_F(RemoteFindTest, BusyFailingAndStoppedDevices)
{
    const long day = m_start + 86400 - 1;
    CRemoteFindFile finder;
    CPlaybackFileList files;
    // Twenty busy answers stay below the bound of 50, so the search waits them out and still finds
    // the whole day.
    CorlinkSim_SetSearchBusy("dvr", 20);
    EXPECT_TRUE(FindOnDevice(finder, files, 1, m_start, day));
    EXPECT_EQ(files.size(), 22u);

    // A device that stays busy ends the search with an error after the bound.
    CorlinkSim_ResetCallCounts();
    CorlinkSim_SetSearchBusy("dvr", CORLINK_SIM_ALWAYS);
    EXPECT_FALSE(FindOnDevice(finder, files, 1, m_start, day));
    EXPECT_EQ(finder.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 16));
    // The first call and 50 retries. The single close shows that giving up does not leave the
    // search handle open.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindNextFile_V30"), 51u);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindClose_V30"), 1u);
    CorlinkSim_SetSearchBusy("dvr", 0);

    // A failure keeps what came before it; so does a next call the SDK refuses.
    for (uint32_t answer : { uint32_t(CORLINK_FILE_EXCEPTION), uint32_t(-1) }) {
        // Returning 0 lets the simulator answer by itself. Entries count from 0, so the answer at
        // entry 5 comes after five files were delivered, which is the size expected below.
        CorlinkSim_SetSearchHook("dvr", [answer](const CorlinkSim_SearchStep& step, uint32_t* error) -> uint32_t {
            *error = 41;
            return step.entry == 5 ? answer : 0;
        });
        EXPECT_FALSE(FindOnDevice(finder, files, 1, m_start, day));
        EXPECT_EQ(files.size(), 5u);
        EXPECT_EQ(CErrorMgr::SubModuleOf(finder.GetLastErrorCode()), CErrorMgr::SUB_DEVICE_SDK);
    }
    CorlinkSim_SetSearchHook("dvr", nullptr);

    // A stop asks the device nothing more: not the next page when it comes
    // as the device ends a full one, nothing at all when it came before.
    CorlinkSim_ResetCallCounts();
    // Entry 4,000 is the call after the last file of a full page, where the device would report
    // the end. The stop comes too late to lose that page but before the next is opened. The hook
    // refers to the finder, so it must be removed while the finder is alive.
    CorlinkSim_SetSearchHook("dvr", [&finder](const CorlinkSim_SearchStep& step, uint32_t*) -> uint32_t {
        if (step.entry == CRemoteFindFile::PAGE_SIZE)
            finder.StopFind = true;
        return 0;
    });
    EXPECT_FALSE(FindOnDevice(finder, files, 1, m_start, m_end));
    CorlinkSim_SetSearchHook("dvr", nullptr);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 1u);
    // The span holds more than a page, so without the stop a second open would follow. The files
    // already found are kept, though the result is false.
    EXPECT_EQ(files.size(), size_t(CRemoteFindFile::PAGE_SIZE));
    EXPECT_EQ(finder.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 22));

    CorlinkSim_ResetCallCounts();
    // StopFind is still set from the search before, as a new search does not clear it. The 4,000
    // files in the list are dropped even though the device is not asked.
    EXPECT_FALSE(FindOnDevice(finder, files, 1, m_start, day));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 0u);
    // Covers the whole test: busy, failed and stopped searches have all closed their handles.
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(RemoteFindTest, AFullPageThatDoesNotMoveOnEndsTheSearch)
{
    // The hook fills each open's page up to 4,000 with blank entries (begin
    // equal to end: skipped), after the real ones it lets through.
    struct Case {
        const char* what;
        uint32_t real;  // real entries at the start of each page
        uint64_t opens;
        size_t files;
    };
    // With no usable file there is no end time to search on from, so one open is enough. With one
    // file, 00:30 to 01:00 after the cut, the second page starts at 01:00 and gives that same file
    // again. It is left out and the search ends instead of asking from 01:00 for ever.
    const Case cases[] = {
        { "a page of skipped entries only", 0, 1, 0 },
        { "a page whose one file ends where it started", 1, 2, 1 },
    };
    for (const Case& c : cases) {
        // Counts calls for each search handle, so every page starts from 0 again. The map is
        // behind a shared_ptr because a lambda's own copies are const and the count has to last
        // between calls.
        auto calls = std::make_shared<std::map<int32_t, uint32_t>>();
        CorlinkSim_SetSearchHook("dvr", [calls, c](const CorlinkSim_SearchStep& step, uint32_t*) -> uint32_t {
            uint32_t call = (*calls)[step.handle]++;
            if (call < c.real)
                return 0;
            return call < CRemoteFindFile::PAGE_SIZE ? CORLINK_FILE_SUCCESS : CORLINK_NOMOREFILE;
        });
        CorlinkSim_ResetCallCounts();
        CRemoteFindFile finder;
        CPlaybackFileList files;
        // Ending this way counts as success: the device reported no error, it just had nothing
        // further to give.
        EXPECT_TRUE(FindOnDevice(finder, files, 1, m_start + 1800, m_end)) << c.what;
        EXPECT_EQ(files.size(), c.files) << c.what;
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), c.opens) << c.what;
    }
    CorlinkSim_SetSearchHook("dvr", nullptr);
}

TEST_F(RemoteFindTest, ListsHandedOutOutliveTheNextSearchAndTheFinder)
{
    CPlaybackFileList kept;
    {
        CRemoteFindFile finder;
        CPlaybackFileList files;
        ASSERT_TRUE(FindOnDevice(finder, files, 1, m_start, m_start + 86400));
        // Copies the list, not the records; the rest of the test shows that the records live on
        // through a new search, Clear and the end of the finder.
        kept = files;
        ASSERT_TRUE(FindOnDevice(finder, files, 3, m_start, m_start + 3600));
        EXPECT_EQ(files.size(), 6u);
        finder.Clear();
    }
    // One more than the 22 files of the day, because this span includes midnight itself and so the
    // file that begins there. The last check shows that its end is not cut to the span.
    ASSERT_EQ(kept.size(), 23u);
    EXPECT_EQ(kept[0]->FileName, Catalogue("dvr", 1, m_start, m_start + 86400)[0].name);
    EXPECT_EQ(kept.back()->EndTime, m_start + 86400 + 3600);
}

TEST_F(RemoteFindTest, DaysWithRecordings)
{
    CRemoteFindFileDatas finder;
    struct Case {
        const char* what;
        unsigned channel;
        long from, to;
        std::vector<long> days;
    };
    const long jan1 = m_start, jan2 = LocalTime(2026, 1, 2, 0, 0, 0), jan3 = LocalTime(2026, 1, 3, 0, 0, 0);
    // A day counts when a file begins on it: the file from 23:00 to 01:00 gives January 1 alone,
    // though it runs into January 2 and the span reaches there.
    const Case cases[] = {
        { "a file from 23:00 to 01:00", 5, jan1 + 3600, jan2 + 3600, { jan1 } },
        { "three days of minute files", 2, jan1 + 60, jan3 + 60, { jan1, jan2, jan3 } },
        { "a span with nothing", 5, jan3, jan3 + 3600, {} },
    };
    for (const Case& c : cases) {
        // The stray 42 shows that the list is replaced and not added to, also when nothing is
        // found or, further down, when the channel is -1.
        std::vector<long> days { 42 };
        finder.FindFileExistedDates(days, m_dvr, c.channel, c.from, c.to, 255, LockedType::All, "");
        EXPECT_EQ(days, c.days) << c.what;
    }
    std::vector<long> days { 42 };
    finder.FindFileExistedDates(days, m_dvr, static_cast<unsigned>(-1), jan1, jan2, 255, LockedType::All, "");
    EXPECT_TRUE(days.empty());

    // The time may lie anywhere in the day asked about: 00:00:05 finds the file that begins at
    // 23:00.
    EXPECT_TRUE(finder.IsFilesExisted(m_dvr, 5, jan1 + 5, 255, LockedType::All, ""));
    EXPECT_FALSE(finder.IsFilesExisted(m_dvr, 5, jan3, 255, LockedType::All, ""));
    // Type 8 without a card number throws here, where FindRocordFiles returns false. A plain false
    // would read as a day without recordings, so callers must be ready for the exception.
    EXPECT_THROW(finder.IsFilesExisted(m_dvr, 5, jan1, 8, LockedType::All, ""), CError);
}

TEST_F(RemoteFindTest, SmartHitsAreTheMotionsInsideTheMask)
{
    const long from = m_start + 1800, to = m_start + 2 * 86400;
    std::vector<CorlinkSim_RecordEvent> events;
    CorlinkSim_RecordEvents("dvr", 1, from, to, &events);
    static unsigned char mask[64][96];
    // The mask has 64 rows of 96 columns. Setting the first 48 bytes of each row must agree with
    // the test column < 48 that builds the expected hits; change both together.
    memset(mask, 0, sizeof(mask));
    std::vector<CorlinkSim_RecordEvent> expected;
    for (const auto& event : events) {
        // The left half of the picture.
        if (event.kind == CORLINK_SIM_EVENT_MOTION && event.column < 48)
            expected.push_back(event);
    }
    for (int row = 0; row < 64; ++row)
        memset(mask[row], 1, 48);
    ASSERT_FALSE(expected.empty());
    CRemoteFindSmartFile finder;
    CPlaybackFileList hits;
    ASSERT_TRUE(finder.FindSmartFiles(hits, m_dvr, 1, from, to, mask, 2));
    ASSERT_EQ(hits.size(), expected.size());
    EXPECT_EQ(hits[0]->GetFileType(), CPlaybackFile::DVRSmart);
    EXPECT_EQ(hits[0]->BegTime, long(expected[0].begin));
    EXPECT_EQ(hits.back()->EndTime, long(expected.back().end));
    CorlinkSim_ResetCallCounts();
    // 0 and 4 are refused before the device is asked, as the call count shows, while 2 was
    // accepted above.
    for (int sensitivity : { 0, 4 })
        EXPECT_FALSE(finder.FindSmartFiles(hits, m_dvr, 1, from, to, mask, sensitivity));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_SmartSearch"), 0u);
}

TEST_F(RemoteFindTest, TagsAreFoundRenamedAndDeleted)
{
    CRemoteFindLabelFile finder;
    CPlaybackFileList tags;
    ASSERT_TRUE(finder.FindLabelFiles(tags, m_dvr, 1, m_start, m_start + 5 * 86400, ""));
    // One tag for each of the five days, at 00:30. The sixth would be at 00:30 after the span's
    // end.
    ASSERT_EQ(tags.size(), 5u);
    const long first = m_start + 1800;
    EXPECT_EQ(tags[0]->BegTime, first);
    EXPECT_EQ(tags[0]->EndTime, first + 1);
    EXPECT_EQ(tags[0]->FileName, "Tag 0");
    EXPECT_FALSE(static_cast<CDVRLabelFile*>(tags[0])->LabelID.empty());

    CorlinkSim_ResetCallCounts();
    // Giving a tag the name it already has succeeds without a call to the device.
    EXPECT_TRUE(finder.ModifyLabelFile(m_dvr, "Tag 0", first));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_ModifyRecordLabel"), 0u);
    EXPECT_TRUE(finder.ModifyLabelFile(m_dvr, "Door", first));
    // The rename reaches the list handed out earlier, so finder and caller share these records.
    EXPECT_EQ(tags[0]->FileName, "Door");
    // A tag is picked by its begin time: one day after the first is the second tag. Ten seconds
    // after the first there is none, and the finder reports its own error 23.
    EXPECT_TRUE(finder.DeleteLabelFiles(m_dvr, first + 86400));
    EXPECT_FALSE(finder.DeleteLabelFiles(m_dvr, first + 10));
    EXPECT_EQ(finder.GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, 23));

    CPlaybackFileList again;
    ASSERT_TRUE(finder.FindLabelFiles(again, m_dvr, 1, m_start, m_start + 5 * 86400, ""));
    // A fresh search shows that the device itself was changed: the new name is there, and the
    // entry after it is now the tag of the third day.
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0]->FileName, "Door");
    EXPECT_EQ(again[1]->BegTime, first + 2 * 86400);
    // Part of the name is enough to find "Door". The size of 1 also shows that a filled list is
    // replaced by the new result.
    ASSERT_TRUE(finder.FindLabelFiles(again, m_dvr, 1, m_start, m_start + 5 * 86400, "Do"));
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(tags.size(), 5u);  // the first list keeps its own records
}

/*
 * Checks the playback records without any device: how a start time is located in a list, how two
 * lists are joined, which span each kind of record asks to have streamed, and how device times are
 * converted. The records are built by hand on plain second counts, and most tests run a table of
 * cases whose text names the row that failed. Lists hold bare pointers to records the test owns,
 * while Duplicate returns a new record that the caller has to free. Only the last test depends on
 * the process's time zone, which it sets and puts back.
 */
#include "Playback/CDVRContinuousFile.h"
#include "Playback/CDVREventFile.h"
#include "Playback/CDVRLabelFile.h"
#include "Playback/CDVRSmartFile.h"
#include "Playback/CNASContinuousFile.h"
#include "Playback/CNVRContinuousFile.h"
#include "Playback/CPlaybackFileList.h"
#include "Playback/CSimplePlaybackFile.h"
#include "Playback/Private/CDeviceTimeCache.h"
#include "Playback/Private/DeviceTime.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Zelvio;

namespace {

// Only a base for sums; the tests that use it never turn it into a date, so the time zone plays no
// part.
const long kTen = 36000;  // 10:00:00 of some day, as seconds

// The result only refers to the records, so the owning vector has to outlive it and must not drop
// an entry meanwhile.
std::vector<CPlaybackFile*> Pointers(std::vector<std::unique_ptr<CPlaybackFile>>& owned)
{
    std::vector<CPlaybackFile*> files;
    for (auto& file : owned)
        files.push_back(file.get());
    return files;
}

}  // namespace

// The rows follow one rule: the first record that ends after the time is taken, and the position
// is the time itself or, if that is earlier, the record's begin. So 250, in the gap between 200
// and 300, gives the second record at 300.
TEST(PlaybackFileTest, FindFileAndPosLocatesTheStartOfPlayback)
{
    std::vector<std::unique_ptr<CPlaybackFile>> owned;
    owned.emplace_back(new CSimplePlaybackFile("a", 1, 100, 200));
    owned.emplace_back(new CSimplePlaybackFile("b", 1, 300, 400));
    std::vector<CPlaybackFile*> files = Pointers(owned);
    // The index has no negative values, so the largest one stands for no record, together with the
    // position -1.
    const unsigned long none = static_cast<unsigned long>(-1);
    struct Case {
        const char* what;
        long t;
        bool found;
        unsigned long index;
        long position;
    };
    const Case cases[] = {
        { "before the first", 50, true, 0, 100 },
        { "at the first begin", 100, true, 0, 100 },
        { "inside the first", 150, true, 0, 150 },
        { "at the first end: the next", 200, true, 1, 300 },
        { "in the gap", 250, true, 1, 300 },
        { "inside the last", 399, true, 1, 399 },
        { "at the last end", 400, false, none, -1 },
        { "after the last", 500, false, none, -1 },
    };
    for (const Case& c : cases) {
        // No row expects a 7, so a call that left the result unwritten would fail, also where
        // nothing is found.
        std::pair<unsigned long, long> out(7, 7);
        EXPECT_EQ(CPlaybackFile::FindFileAndPos(out, files, c.t), c.found) << c.what;
        EXPECT_EQ(out, std::make_pair(c.index, c.position)) << c.what;
    }
    std::pair<unsigned long, long> out(7, 7);
    EXPECT_FALSE(CPlaybackFile::FindFileAndPos(out, std::vector<CPlaybackFile*>(), 150));
    EXPECT_EQ(out, std::make_pair(none, -1L));
    // Over a range the index counts from its first record.
    EXPECT_TRUE(CPlaybackFile::FindFileAndPos(out, files.cbegin() + 1, files.cend(), 150));
    // The record from 300 to 400 has index 1 in the whole list but 0 in a range that starts with
    // it. The time 150 lies before it, so the position becomes 300.
    EXPECT_EQ(out, std::make_pair(0UL, 300L));
    // An empty range finds nothing, just like the empty list above.
    EXPECT_FALSE(CPlaybackFile::FindFileAndPos(out, files.cbegin(), files.cbegin(), 150));
}

// The device's list joined with its recorder's: a recorder's record of the
// very file the device gave is left out, every other one stays, in order.
TEST(PlaybackFileTest, AJoinedListHoldsEachFileOnce)
{
    const long hour = 3600;
    CDVRContinuousFile device("ch01_1", 6000, kTen, kTen + hour, 0, false);
    CDVRContinuousFile deviceNext("ch01_2", 6000, kTen + hour, kTen + 2 * hour, 2, false);
    CNVRContinuousFile copy("ch01_1", 6000, kTen, kTen + hour, 0, false, false);
    // Differs from the record above in the last flag only, which must not make it count as another
    // file.
    CNVRContinuousFile copyBySource("ch01_1", 6000, kTen, kTen + hour, 0, false, true);
    // This record and the two after it each differ from the device's file in one property: the
    // name, the size, or an end 60 seconds earlier. One difference is enough to keep a record.
    CNVRContinuousFile ownName("rec_0001", 6000, kTen, kTen + hour, 0, false, false);
    CNVRContinuousFile otherSize("ch01_1", 5000, kTen, kTen + hour, 0, false, false);
    CNVRContinuousFile otherEnd("ch01_1", 6000, kTen, kTen + hour - 60, 0, false, false);
    CNVRContinuousFile earlier("ch01_0", 6000, kTen - hour, kTen, 0, false, false);
    // Records with the same begin keep their order, the first list's before the second's, as the
    // row with three other files shows.
    const struct {
        const char* what;
        std::vector<CPlaybackFile*> first, second, joined;
    } cases[] = {
        {"the recorder's copy of a device file", {&device, &deviceNext}, {&copy}, {&device, &deviceNext}},
        {"one file by the recorder's channel and by the source", {&copyBySource}, {&copy}, {&copyBySource}},
        {"another name, size or end: another file",
         {&device},
         {&ownName, &otherSize, &otherEnd},
         {&device, &ownName, &otherSize, &otherEnd}},
        {"an hour only the recorder has stays, in time order", {&device}, {&earlier, &copy}, {&earlier, &device}},
        {"nothing on the device", {}, {&copy, &ownName}, {&copy, &ownName}},
        {"nothing on the recorder", {&device}, {}, {&device}},
    };
    // Keyed by address, so a failure prints names instead of pointers. An address not in the map
    // makes at() throw, so the joined list has to hold the very records it was given and no
    // copies.
    const std::map<const CPlaybackFile*, std::string> names = {
        {&device, "device"}, {&deviceNext, "device's next"}, {&copy, "copy"}, {&copyBySource, "copy by source"},
        {&ownName, "own name"}, {&otherSize, "other size"}, {&otherEnd, "other end"}, {&earlier, "earlier"},
    };
    const auto named = [&](const std::vector<CPlaybackFile*>& files) {
        std::vector<std::string> list;
        for (const CPlaybackFile* file : files)
            list.push_back(names.at(file));
        return list;
    };
    for (const auto& c : cases) {
        // The records are local objects of the test, so none of the three lists may free them.
        const CPlaybackFileList joined = CPlaybackFileList::Join(CPlaybackFileList(nullptr, c.first),
                                                                 CPlaybackFileList(nullptr, c.second), true);
        EXPECT_EQ(named(joined.Files()), named(c.joined)) << c.what;
    }
}

TEST(PlaybackFileTest, KindsAndTheSpansAskedOfTheDevice)
{
    // Its stream start is moved to 5 seconds after the event's begin. One row of the table checks
    // that a copy returns to the usual start, and the end of the test that the original keeps the
    // moved one.
    CDVREventFile startedLater(kTen, kTen + 20);
    startedLater.StreamBegTime = kTen + 5;
    struct Case {
        const char* what;
        std::unique_ptr<CPlaybackFile> file;
        CPlaybackFile::Type type;
        long streamBegin, streamEnd;
    };
    // Events and tags are streamed with 30 seconds on both sides: an event of 20 seconds runs from
    // kTen - 30 to kTen + 50, and a tag, one second long, to kTen + 31. A smart hit gets one more
    // second at its end, and the files keep their own span.
    Case cases[] = {
        { "simple", std::make_unique<CSimplePlaybackFile>("s", 9, kTen, kTen + 20), CPlaybackFile::SimplePlayback,
            kTen, kTen + 20 },
        { "device file", std::make_unique<CDVRContinuousFile>("d", 9, kTen, kTen + 20, 2, true),
            CPlaybackFile::DVRContinuous, kTen, kTen + 20 },
        { "NVR file", std::make_unique<CNVRContinuousFile>("n", 9, kTen, kTen + 20, 1, false, true),
            CPlaybackFile::NVRContinuous, kTen, kTen + 20 },
        { "event", std::make_unique<CDVREventFile>(kTen, kTen + 20), CPlaybackFile::DVREvent, kTen - 30,
            kTen + 50 },
        { "event started later", std::unique_ptr<CPlaybackFile>(startedLater.Duplicate(kTen, -1)),
            CPlaybackFile::DVREvent, kTen - 30, kTen + 50 },  // a copy does not keep the start
        { "tag", std::make_unique<CDVRLabelFile>("t", "id", kTen), CPlaybackFile::DVRLabel, kTen - 30, kTen + 31 },
        { "smart hit", std::make_unique<CDVRSmartFile>(kTen, kTen + 20), CPlaybackFile::DVRSmart, kTen, kTen + 21 },
        { "network disk file", std::make_unique<CNASContinuousFile>("ab05x", 9, "nas/share", kTen, kTen + 20, 0, false),
            CPlaybackFile::NASContinuous, kTen, kTen + 20 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.file->GetFileType(), c.type) << c.what;
        EXPECT_EQ(c.file->GetStreamBegTime(), c.streamBegin) << c.what;
        EXPECT_EQ(c.file->GetStreamEndTime(), c.streamEnd) << c.what;
        // Both ends count as inside here, unlike in FindFileAndPos, where the end of a record
        // already belongs to the next one.
        EXPECT_TRUE(c.file->IsTimeIn(c.file->BegTime) && c.file->IsTimeIn(c.file->EndTime)) << c.what;
        EXPECT_FALSE(c.file->IsTimeIn(c.file->EndTime + 1)) << c.what;
        // A copy on a new span keeps the kind; -1 keeps the end (a tag is always a second long).
        std::unique_ptr<CPlaybackFile> copy(c.file->Duplicate(kTen + 2, -1));
        EXPECT_EQ(copy->GetFileType(), c.type) << c.what;
        EXPECT_EQ(copy->BegTime, kTen + 2) << c.what;
        // The copied tag begins at kTen + 2 and is a second long, so it ends at kTen + 3; the
        // other kinds keep the original's end.
        EXPECT_EQ(copy->EndTime, c.type == CPlaybackFile::DVRLabel ? kTen + 3 : c.file->EndTime) << c.what;
        // An end that is given replaces the old one, except for a tag, which ignores it.
        std::unique_ptr<CPlaybackFile> narrowed(c.file->Duplicate(kTen + 2, kTen + 9));
        EXPECT_EQ(narrowed->EndTime, c.type == CPlaybackFile::DVRLabel ? kTen + 3 : kTen + 9) << c.what;
    }
    EXPECT_EQ(startedLater.GetStreamBegTime(), kTen + 5);
    // Moving the start of the stream leaves its end alone, still 30 seconds after the event's.
    EXPECT_EQ(startedLater.GetStreamEndTime(), kTen + 50);

    // The type is not 0 and both flags are true, so a copy that left one of them at zero or false
    // would be noticed.
    CNVRContinuousFile nvr("n", 9, kTen, kTen + 20, 6, true, true);
    std::unique_ptr<CNVRContinuousFile> nvrCopy(static_cast<CNVRContinuousFile*>(nvr.Duplicate(kTen, kTen + 5)));
    EXPECT_EQ(nvrCopy->FileName, "n");
    EXPECT_EQ(nvrCopy->FileSize, 9u);
    EXPECT_EQ(nvrCopy->RecordType, 6);
    EXPECT_TRUE(nvrCopy->HasCardNo && nvrCopy->IsPCRecorderFile);
    CDVRLabelFile tag("Door", "ZVT-1-2", kTen);
    // Duplicate returns the base type, so the test casts to reach the tag's own fields. The ID
    // must survive, since the copy still stands for the same tag.
    std::unique_ptr<CDVRLabelFile> moved(static_cast<CDVRLabelFile*>(tag.Duplicate(kTen + 60, kTen + 600)));
    EXPECT_EQ(moved->LabelID, "ZVT-1-2");
    EXPECT_EQ(moved->FileName, "Door");
    EXPECT_EQ(moved->FileSize, 0u);
}

// The number is read after the two leading letters, with one digit or two: "ab7" gives 7 and
// "ab05_file" gives 5. Without a usable number there the result is -1.
TEST(PlaybackFileTest, NetworkDiskNumberComesFromTheName)
{
    struct Case {
        const char* name;
        int disk;
    };
    const Case cases[] = { { "ab05_file", 5 }, { "ab12", 12 }, { "ab7", 7 }, { "ab", -1 }, { "abcd", -1 },
        { "ab0x", -1 } };
    for (const Case& c : cases) {
        CNASContinuousFile file(c.name, 0, "nas/share", 0, 10, 0, false);
        EXPECT_EQ(file.DiskNo, c.disk) << c.name;
        std::unique_ptr<CPlaybackFile> copy(file.Duplicate(2, -1));
        // The copy is checked too, including the rows without a number, where it has to stay -1.
        EXPECT_EQ(static_cast<CNASContinuousFile*>(copy.get())->DiskNo, c.disk) << c.name;
        EXPECT_EQ(static_cast<CNASContinuousFile*>(copy.get())->ShareAddress, "nas/share") << c.name;
    }
}

// Walks through the three days around each clock change, turning every moment into device fields
// and back through the cache. The result must be the moment it started from.
TEST(PlaybackFileTest, DeviceTimesReadHourByHourAgreeWithTheCLibraryAcrossDaylightSavingChanges)
{
    const char* old = getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv pointed to. After that the old
    // pointer is only tested for null.
    std::string saved = old ? old : "";
    // One hour ahead of UTC, with summer time from the last Sunday of March to the last Sunday of
    // October. The C library takes the new value over with tzset.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    for (int month : { 3, 10 }) {
        CDeviceTimeCache cache;
        // In 2026 the clocks change on 29 March and 25 October, so starting a day earlier puts the
        // change on the second of the three days.
        const time_t from = ZelvioTest::LocalTime(2026, month, month == 3 ? 28 : 24, 0, 0, 0);
        // 433 seconds is 7 minutes 13, so each hour is read about eight times at shifting minutes
        // and seconds, and the cache has to answer within an hour as well as at its edges.
        for (time_t t = from; t < from + 3 * 86400; t += 433) {
            CORLINK_TIME fields = ToDeviceTime(long(t));
            long read = cache.FromDeviceTime(fields);
            // The repeated hour of October has two readings.
            bool repeated = month == 10 && fields.day == 25 && fields.hour == 2;
            // On 25 October the hour from 2:00 to 2:59 occurs twice and the fields do not say
            // which one is meant, so a reading an hour off is accepted there and nowhere else.
            if (repeated) {
                EXPECT_TRUE(read == t || read == t - 3600 || read == t + 3600) << t;
            } else {
                ASSERT_EQ(read, long(t)) << month << "-" << fields.day << " " << fields.hour << ":" << fields.minute;
            }
        }
    }
    // A variable that was not set before is removed rather than set to an empty text, which would
    // be a different state for the tests that follow.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

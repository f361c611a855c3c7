// The NVR's IP channel entries read and changed at their offsets, and a
// record schedule as the schedule editor's week.
#include "DeviceConfig/Dialogs/RecordView.h"
#include "NVRConfig/Channels/NVRChannelEntries.h"
#include "Public/Schedule/RecordScheduleWeek.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ZelvioTest {
namespace {

namespace Entries = NVRChannelEntries;
using Record = Entries::Record;

// The device table starts at byte 84 with 296 bytes a device, and 84 + 64 * 296 = 19028, so the
// channel entries follow right behind the 64th device.
constexpr size_t kEntry = 19028, kEntryBytes = 496, kDevice = 84, kDeviceBytes = 296;

// A zeroed record with 64 IP channels from the given one-based start. It lives on the heap because
// the entries alone end at byte 19028 + 64 * 496 = 50772.
std::unique_ptr<Record> Empty(uint32_t start = 1)
{
    auto record = std::make_unique<Record>();
    *record = Record {};
    record->firstDigitalChannel = start;
    record->digitalChannelCount = 64;
    return record;
}

// The view looks into the record itself: PutDirect writes through a temporary view, and the
// functions called afterwards find the bytes in the record.
RecordView View(Record& record)
{
    return RecordView::Of(record);
}

// Entries count from 0, so byte 5 of entry 1 is 19028 + 496 + 5 = 19529.
size_t At(int entry, size_t offset)
{
    return kEntry + kEntryBytes * size_t(entry) + offset;
}

// Device IDs count from 1, unlike entries: ID 1 starts at 84 and ID 2 at 380. ID 0 must not come
// here, since size_t(-1) would wrap the offset out of the record.
size_t DeviceAt(int id, size_t offset)
{
    return kDevice + kDeviceBytes * size_t(id - 1) + offset;
}

// Byte 5 takes the device ID and byte 6 the channel on that device. The mode byte is left alone,
// so the entry is a direct one only while that byte is 0, and the device's own table entry is not
// switched on.
void PutDirect(Record& record, int entry, int device)
{
    View(record).SetUInt(At(entry, 5), 1, uint32_t(device));
    View(record).SetUInt(At(entry, 6), 1, 1);
}

// The serial and the IP server are filled whatever the login type, so Add has to choose by
// loginType and cannot go by which strings are present. Type 0 is direct, 2 the IP server, 3 DDNS
// and 5 the device ID.
Entries::Camera CameraOf(int loginType, const char* address, int channel)
{
    Entries::Camera camera;
    camera.name = "Lobby";
    camera.address = address;
    camera.user = "admin";
    camera.password = "Secret-1";
    camera.serial = "ZV-T-LOBBY";
    camera.ipServer = "127.0.0.60";
    camera.port = 8000;
    camera.loginType = loginType;
    camera.channelNo = channel;
    return camera;
}

TEST(NVRChannelEntries, ListsFromTheStartChannelAndKnowsFreeAndForeignEntries)
{
    struct Case {
        uint32_t start;
        int firstEntry;
        int count;
    };
    // A start of 0 lists the same as 1. With start 33 the list opens at entry 32, yet its text is
    // numbered 01, and entry 63 becomes 32: the number counts from the start channel.
    for (const Case& c : { Case { 1, 0, 64 }, Case { 33, 32, 32 }, Case { 0, 0, 64 } }) {
        auto record = Empty(c.start);
        // Entries below the start channel are filled as well, so only the start can keep them out
        // of the list.
        for (int entry = 0; entry < 64; ++entry)
            PutDirect(*record, entry, 1);
        const std::vector<Entries::Item> items = Entries::ListItems(*record, 0, "Camera", "IP Camera");
        ASSERT_EQ(int(items.size()), c.count) << c.start;
        EXPECT_EQ(items.front().entry, c.firstEntry);
        EXPECT_EQ(items.front().text, "IP Camera01");
        EXPECT_EQ(items.back().entry, 63);
        EXPECT_EQ(items.back().text, QString::asprintf("IP Camera%02d", c.count));
    }

    auto record = Empty();
    // Mode 0 without a device is free and not in use; mode 3 the reverse
    // of free and never cleared.
    EXPECT_TRUE(Entries::IsFree(*record, 0));
    EXPECT_FALSE(Entries::InUse(*record, 0));
    View(*record).SetUInt(At(1, 0), 1, 3);
    EXPECT_FALSE(Entries::IsFree(*record, 1));
    EXPECT_FALSE(Entries::Clear(*record, 1));
    EXPECT_EQ(Entries::ModeOf(*record, 1), 3);
    // Analog channels lead, numbered by themselves.
    PutDirect(*record, 2, 1);
    // Two analog items and the direct entry 2 make three. The IP camera is numbered 03 after its
    // entry, although it is the first one listed.
    const std::vector<Entries::Item> items = Entries::ListItems(*record, 2, "Camera", "IP Camera");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Camera01");
    EXPECT_EQ(items[1].entry, 1);
    EXPECT_EQ(items[2].text, "IP Camera03");
    EXPECT_EQ(items[2].entry, 2);
}

TEST(NVRChannelEntries, AddsEachWayOfReachingACameraAndKnowsItAfterwards)
{
    struct Case {
        const char* what;
        Entries::Camera camera;
        bool relayed;
        uint8_t mode;
        // Where in the entry this mode keeps a two-byte port. None of the expected ports is the
        // camera's own 8000, so a value copied from there would fail.
        size_t portAt;
        uint32_t port;
    };
    Entries::Camera relayed = CameraOf(1, "lobby.zelvio.sim", 3);
    relayed.relayed = true;
    relayed.serverAddress = "127.0.0.20";
    const std::vector<Case> cases = {
        { "relayed", relayed, true, Entries::kRelayed, 156, 554 },
        { "IP server", CameraOf(2, "127.0.0.31", 1), false, Entries::kIpServer, 152, 7071 },
        { "DDNS", CameraOf(3, "127.0.0.31", 1), false, Entries::kDdns, 72, 80 },
    };
    for (const Case& c : cases) {
        auto record = Empty();
        // A leftover source address must not survive the domain.
        View(*record).SetText(At(0, 228), 16, "10.0.0.9", RecordCodec::Ascii);
        ASSERT_EQ(Entries::Add(*record, c.camera), 0) << c.what;
        const RecordView view = View(*record);
        EXPECT_EQ(Entries::ModeOf(*record, 0), c.mode) << c.what;
        EXPECT_EQ(view.UInt(At(0, c.portAt), 2), c.port) << c.what;
        EXPECT_TRUE(Entries::InUse(*record, 0)) << c.what;
        EXPECT_TRUE(Entries::AlreadyOn(*record, c.camera)) << c.what;
        if (c.mode == Entries::kRelayed) {
            EXPECT_EQ(view.Text(At(0, 384), 64, RecordCodec::Ascii), "lobby.zelvio.sim");
            EXPECT_EQ(view.Text(At(0, 228), 16, RecordCodec::Ascii), "");
            EXPECT_EQ(view.Text(At(0, 244), 128, RecordCodec::Ascii), "");
            EXPECT_EQ(view.UInt(At(0, 374), 1), 3u);
        }
        // Five is the length of "Lobby", the camera's name; the address and the serial have ten
        // characters each.
        if (c.mode == Entries::kDdns) {
            EXPECT_EQ(view.UInt(At(0, 74), 2), 5u) << "the alias's length goes with it";
        }
        EXPECT_TRUE(Entries::Clear(*record, 0)) << c.what;
        EXPECT_TRUE(Entries::IsFree(*record, 0)) << c.what;
        EXPECT_FALSE(Entries::AlreadyOn(*record, c.camera)) << c.what;
    }

    // Two channels of one direct device share its entry; the second delete
    // frees it. The same channel again is not added; device ID never is.
    auto record = Empty();
    const Entries::Camera first = CameraOf(0, "127.0.0.31", 1);
    const Entries::Camera second = CameraOf(0, "127.0.0.31", 2);
    ASSERT_EQ(Entries::Add(*record, first), 0);
    ASSERT_EQ(Entries::Add(*record, second), 1);
    // Taken once and used to the end: it reads the record as it is at the moment of the call, so
    // it also shows what the two deletes below change.
    RecordView view = View(*record);
    EXPECT_EQ(view.UInt(At(0, 5), 1), 1u);
    EXPECT_EQ(view.UInt(At(1, 5), 1), 1u);
    EXPECT_EQ(view.UInt(At(1, 6), 1), 2u);
    EXPECT_EQ(view.Text(DeviceAt(1, 116), 16, RecordCodec::Ascii), "127.0.0.31");
    EXPECT_EQ(view.UInt(DeviceAt(2, 0), 1), 0u);
    EXPECT_EQ(Entries::Add(*record, first), -1);
    EXPECT_EQ(Entries::Add(*record, CameraOf(5, "127.0.0.31", 4)), -1);
    EXPECT_EQ(Entries::InUseCount(*record), 2);
    // Entry 1 still names device 1, so the device's first byte must stay 1 here and drop to 0 only
    // with the next delete.
    ASSERT_TRUE(Entries::Clear(*record, 0));
    EXPECT_EQ(view.UInt(DeviceAt(1, 0), 1), 1u);
    ASSERT_TRUE(Entries::Clear(*record, 1));
    EXPECT_EQ(view.UInt(DeviceAt(1, 0), 1), 0u);
    EXPECT_EQ(Entries::InUseCount(*record), 0);
}

TEST(RecordScheduleWeek, ConvertsDaysEndsAndTypesBothWays)
{
    CORLINK_RECORD_V30 record {};
    // The all-day part starts at byte 8 with 4 bytes a day, a two-byte flag and then the type.
    // Seven days end at 36, where the segments start: 64 bytes a day, 8 a segment, holding start
    // hour and minute, stop hour and minute, and type.
    RecordView view = RecordView::Of(record);
    // Day 1 all day command; day 0 a segment to 24:00 of type 2; day 2 one
    // of an unknown type 7 ending 23:59.
    view.SetUInt(8 + 4, 2, 1);
    view.SetUInt(10 + 4, 1, 5);
    view.SetUInt(36 + 64 + 8, 1, 6);  // a stale second segment on day 1
    view.SetUInt(36 + 64 + 10, 1, 9);
    view.SetUInt(36, 1, 8);
    view.SetUInt(38, 1, 24);
    view.SetUInt(40, 1, 2);
    view.SetUInt(36 + 128 + 2, 1, 23);
    view.SetUInt(36 + 128 + 3, 1, 59);
    view.SetUInt(36 + 128 + 4, 1, 7);

    // Goes before ToWeek, so that day 1 reaches the week as one full-day segment of its all-day
    // type and the stale 6 to 9 one is gone.
    RecordScheduleWeek::SpreadAllDay(record);
    const ScheduleWeek week = RecordScheduleWeek::ToWeek(record);
    ASSERT_EQ(week.size(), 7);
    const ScheduleData allDay = week[1][0];
    EXPECT_EQ(allDay.timeStart, QTime(0, 0));
    // QTime has no 24:00, so the end of the day is held as 23:59:59 and goes back as hour 24,
    // minute 0. Day 2's plain 23:59 must come back as 23:59 and not be taken for it.
    EXPECT_EQ(allDay.timeStop, QTime(23, 59, 59));
    EXPECT_EQ(allDay.type, ScheduleTimeItem::Command);
    EXPECT_EQ(week[1][1].timeStart, week[1][1].timeStop) << "the day holds one segment only";
    EXPECT_EQ(week[0][0].timeStop, QTime(23, 59, 59));
    EXPECT_EQ(week[0][0].type, ScheduleTimeItem::Event);
    EXPECT_EQ(week[2][0].type, ScheduleTimeItem::Continuous);
    EXPECT_EQ(view.UInt(8 + 4, 2), 1u) << "showing keeps the flag";

    CORLINK_RECORD_V30 back {};
    RecordScheduleWeek::FromWeek(week, back);
    const RecordView written = RecordView::Of(back);
    EXPECT_EQ(written.UInt(38, 1), 24u);
    EXPECT_EQ(written.UInt(39, 1), 0u);
    EXPECT_EQ(written.UInt(40, 1), 3u) << "every event kind comes back as 3";
    EXPECT_EQ(written.UInt(36 + 64 + 2, 1), 24u);
    EXPECT_EQ(written.UInt(36 + 64 + 4, 1), 5u);
    EXPECT_EQ(written.UInt(8 + 4, 2), 0u) << "no day stays all-day";
    EXPECT_EQ(written.UInt(36 + 128 + 2, 1), 23u);
    EXPECT_EQ(written.UInt(36 + 128 + 3, 1), 59u);
    // The unknown type 7 was shown as Continuous, and that is written as 0, so the 7 does not
    // survive the round trip.
    EXPECT_EQ(written.UInt(36 + 128 + 4, 1), 0u);

    // A copy takes the segments only: the target's all-day flags stay.
    CORLINK_RECORD_V30 target {};
    RecordView::Of(target).SetUInt(8, 2, 1);
    RecordView::Of(target).SetUInt(10, 1, 4);
    RecordScheduleWeek::CopySegments(record, target);
    EXPECT_EQ(memcmp(target.segment, record.segment, sizeof record.segment), 0);
    EXPECT_EQ(RecordView::Of(target).UInt(8, 2), 1u);
    EXPECT_EQ(RecordView::Of(target).UInt(10, 1), 4u);
}

TEST(NVRChannelEntries, ACameraGoesOnNoChannelPastTheNVRsOwnCount)
{
    struct Case {
        const char* what;
        uint32_t start;
        uint32_t count;
        std::vector<int> used;
        int entry;
        int free;
    };
    // The usable entries run from start - 1 for count entries, cut off at the record's 64. Start
    // 60 with count 16 leaves entries 59 to 63, so five are free; start 33 with count 8 means
    // entries 32 to 39.
    const Case cases[] = {
        { "all sixteen used", 1, 16, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }, -1, 0 },
        { "the last of sixteen free", 1, 16, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 }, 15, 1 },
        { "from channel 33, eight used of eight", 33, 8, { 32, 33, 34, 35, 36, 37, 38, 39 }, -1, 0 },
        { "from channel 33, the first free", 33, 8, { 33 }, 32, 7 },
        { "a count past the record", 60, 16, {}, 59, 5 },
        { "no IP channels", 1, 0, {}, -1, 0 },
    };
    for (const Case& c : cases) {
        auto record = Empty(c.start);
        record->digitalChannelCount = c.count;
        for (int entry : c.used)
            PutDirect(*record, entry, 1);
        // Counted before Add, which takes one of the free entries when it succeeds.
        EXPECT_EQ(Entries::FreeCount(*record), c.free) << c.what;
        EXPECT_EQ(Entries::Add(*record, CameraOf(0, "127.0.0.9", 3)), c.entry) << c.what;
    }
}

}  // namespace
}  // namespace ZelvioTest

/*
 * Drives a simulated recorder through the CORLINK client calls and checks what comes back, while
 * CorlinkSim calls change the device behind the client's back or look at its state. The tests
 * share one fixture, which logs in to the recorder before each test and keeps the handle in
 * m_user; the CorlinkSim calls name that same recorder "dvr". Many blocks are read as raw bytes at
 * fixed offsets, which pins the layout itself and not only the struct that describes it. After a
 * refusal the error code is read before any other client call, so that it belongs to the refused
 * one. A test that goes on after a reboot has to log in again, because the reboot ends the session
 * in m_user.
 */
#include "SimFixture.h"
#include "StuckFifo.h"
#include "TestSupport.h"

#include <corlink/CorlinkUsers.h>

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using ZelvioTest::TempDir;

namespace {

// Copies the bytes instead of casting the pointer, so the read is valid at any alignment:
// Read<uint32_t>(ip, 16) takes bytes 16 to 19 in the host's byte order. The caller must keep
// offset + sizeof(T) inside the block, and T must be trivially copyable.
template <typename T> T Read(const std::vector<uint8_t>& block, size_t offset)
{
    T value;
    memcpy(&value, block.data() + offset, sizeof(T));
    return value;
}

// Adds one logged-in session and a checked block read to SimTest. GoogleTest builds a new fixture
// object for each test, so a handle replaced after a reboot does not reach the next test.
class SimConfigTest : public SimTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run before the login. If the login then fails, the fatal
        // assertion ends SetUp and GoogleTest skips the test body, so the tests can use m_user
        // without checking it first.
        SimTest::SetUp();
        m_user = Login("127.0.0.2", 8000);
        ASSERT_GE(m_user, 0);
    }

    // Reads a block that is expected to be there, with exactly the given size. It uses EXPECT
    // because the ASSERT macros need a function returning void; after a failure the caller still
    // gets a block of the right length and its own checks run on.
    std::vector<uint8_t> Get(uint32_t command, int32_t channel, uint32_t size)
    {
        // Filled with a pattern rather than zeros, so that bytes the call never wrote do not pass
        // for a zero the device reported.
        std::vector<uint8_t> block(size, 0xEE);
        uint32_t returned = 0;
        EXPECT_EQ(CORLINK_GetDVRConfig(m_user, command, channel, block.data(), size, &returned), 1)
            << command << " error " << CORLINK_GetLastError();
        EXPECT_EQ(returned, size);
        return block;
    }

    // -1 is no handle. Tests that reboot the recorder store their new login here, because Get
    // reads through this member.
    int32_t m_user = -1;
};

}  // namespace

TEST_F(SimConfigTest, EveryBlockHasItsSizeWordAndRefusesOtherSizes)
{
    struct Case {
        uint32_t command;
        int32_t channel;
        uint32_t size;
        // False for 118 alone: that block starts directly with the year, so its first word is data
        // and not its own size.
        bool sizeWord;
    };
    const Case cases[] = {
        { 100, 0, 132, true },
        { 118, 0, 24, false },
        { 1002, 1, 7752, true },
        { 1024, 32, 1020, true },
        { 1038, 0, 5508, true },
        { 1040, 33, 116, true },
        { 1050, 0, 2564, true },
        { 1062, 0, 50792, true },
        { 1100, -1, 180, true },
        { 1102, 1, 48, true },
        { 1107, 1, 76, true },
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = Get(c.command, c.channel, c.size);
        if (c.sizeWord) {
            EXPECT_EQ(Read<uint32_t>(block, 0), c.size) << c.command;
        }
        // One buffer serves both refusals, since it has room for the larger request. For 1102 the
        // accepted size is 48, and both 49 and 47 must answer 43: the size has to match exactly, a
        // larger buffer is not enough.
        std::vector<uint8_t> bigger(c.size + 1);
        EXPECT_EQ(CORLINK_GetDVRConfig(m_user, c.command, c.channel, bigger.data(), c.size + 1, nullptr), 0);
        EXPECT_EQ(CORLINK_GetLastError(), 43u) << c.command;
        EXPECT_EQ(CORLINK_GetDVRConfig(m_user, c.command, c.channel, bigger.data(), c.size - 1, nullptr), 0);
        EXPECT_EQ(CORLINK_GetLastError(), 43u) << c.command;
    }
}

TEST_F(SimConfigTest, WritableBlocksRoundTripAndOthersAreRefused)
{
    // 1100 reads this block and 1101 writes it, on channel -1 for the device as a whole.
    std::vector<uint8_t> parameters = Get(1100, -1, 180);
    EXPECT_EQ(parameters[164], 1);  // the demo recorder has an update
    // The only byte changed. Comparing the whole block after the write shows both that this byte
    // is stored and that the device left the other 179 as they were.
    parameters[170] = 9;
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, 1101, -1, parameters.data(), 180), 1);
    EXPECT_EQ(Get(1100, -1, 180), parameters);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 0);  // no upgrade asked for
    EXPECT_EQ(CORLINK_SetDVRConfig(m_user, 1101, -1, parameters.data(), 179), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 43u);

    // Starts zeroed and its size word is left that way; the read back further down checks that the
    // device supplies the 76 itself.
    CORLINK_ZERO_ZOOMCFG zoom {};
    zoom.x = 0.25f;
    zoom.y = 0.75f;
    zoom.fullScreen = 1;
    // For the zoom the lower number writes and the higher one reads, the reverse of 1100 and 1101.
    // One of the refusals below sends a write to 1107 for this reason.
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, 1106, 1, &zoom, sizeof(zoom)), 1);
    std::vector<uint8_t> readBack = Get(1107, 1, 76);
    // 0.25 and 0.75 are exact in binary, so comparing the floats for equality is sound. The fields
    // follow the size word: x at 4, y at 8, the full screen byte at 12.
    EXPECT_EQ(Read<float>(readBack, 4), 0.25f);
    EXPECT_EQ(Read<float>(readBack, 8), 0.75f);
    EXPECT_EQ(readBack[12], 1);
    EXPECT_EQ(Read<uint32_t>(readBack, 0), 76u);  // filled even though the writer left it 0

    struct Refusal {
        bool set;
        uint32_t command;
        int32_t channel;
        uint32_t size;
        uint32_t error;
    };
    // Each row with a known command and direction passes the right size, so the size check cannot
    // be what refuses it. In these rows 23 answers an unsupported command, 4 a channel that does
    // not exist and 17 a bad value.
    const Refusal refusals[] = {
        { false, 4242, 0, 100, 23 },  // no such command
        { true, 1062, 0, 50792, 23 },  // read-only block
        { true, 1107, 1, 76, 23 },  // the zoom is written with 1106
        { false, 1002, 5, 7752, 4 },  // analog channels are 1-4, IP 33-36
        { false, 1002, 37, 7752, 4 }, { false, 1102, 2, 48, 4 },  // one zero channel
        { false, 1024, 34, 1020, 4 },  // two IP alarm inputs: 32 and 33
        { true, 119, 0, 24, 17 },  // all zero is no time
    };
    for (const Refusal& r : refusals) {
        // Zero-filled, which is also the content under test in the last row: a time block with
        // year, month and day all 0.
        std::vector<uint8_t> block(r.size);
        int result = r.set
            ? CORLINK_SetDVRConfig(m_user, r.command, r.channel, block.data(), r.size)
            : CORLINK_GetDVRConfig(m_user, r.command, r.channel, block.data(), r.size, nullptr);
        EXPECT_EQ(result, 0) << r.command;
        EXPECT_EQ(CORLINK_GetLastError(), r.error) << r.command << " channel " << r.channel;
    }

    // A profile without IP channels does not know the IP commands at all.
    int32_t encoder = Login("127.0.0.3", 8000);
    ASSERT_GE(encoder, 0);
    std::vector<uint8_t> ipParameters(50792);
    // The command and size are the ones the recorder accepts, so the answer depends on the device
    // alone. It is 23, as for an unknown command, and not the channel error 4.
    EXPECT_EQ(CORLINK_GetDVRConfig(encoder, 1062, 0, ipParameters.data(), 50792, nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
}

TEST_F(SimConfigTest, TimeBlockSetsTheDeviceClock)
{
    // Six different values, so that two fields swapped on the way cannot go unnoticed.
    CORLINK_TIME when { 2031, 2, 3, 4, 5, 6 };
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, 119, 0, &when, sizeof(when)), 1);
    // 119 writes the clock and 118 reads it as six 32-bit words: year at 0, month at 4, day at 8,
    // hour at 12, with minute and second in the remaining eight bytes.
    std::vector<uint8_t> now = Get(118, 0, 24);
    EXPECT_EQ(Read<uint32_t>(now, 0), 2031u);
    EXPECT_EQ(Read<uint32_t>(now, 4), 2u);
    EXPECT_EQ(Read<uint32_t>(now, 8), 3u);
    EXPECT_EQ(Read<uint32_t>(now, 12), 4u);
    time_t clock = 0;
    ASSERT_TRUE(CorlinkSim_GetClock("dvr", &clock));
    struct tm local { };
    localtime_r(&clock, &local);
    // struct tm counts years from 1900 and months from 0, so 2031 becomes 131 and February 1. The
    // hour is the finest field compared; set to 4:05:06, the clock may run on for some seconds
    // without breaking the test.
    EXPECT_EQ(local.tm_year, 131);
    EXPECT_EQ(local.tm_mon, 1);
    EXPECT_EQ(local.tm_hour, 4);
}

TEST_F(SimConfigTest, BlocksDescribeTheDevice)
{
    // The block has its counts at the front, then one byte for each analog input from offset 20,
    // so input 4 is byte 23. The IP camera entries start at 19032 and are 496 bytes long: camera n
    // lies at 19032 + (n - 1) * 496, which puts camera 4 at 20520.
    std::vector<uint8_t> ip = Get(1062, 0, 50792);
    EXPECT_EQ(Read<uint32_t>(ip, 8), 4u);  // analog
    EXPECT_EQ(Read<uint32_t>(ip, 12), 4u);  // IP
    EXPECT_EQ(Read<uint32_t>(ip, 16), 33u);  // first IP channel
    EXPECT_EQ(ip[20], 1);
    EXPECT_EQ(ip[23], 0);  // analog input 4 is dead
    EXPECT_EQ(ip[19032], 1);  // IP camera 1 online
    EXPECT_EQ(ip[19032 + 3 * 496], 0);  // IP camera 4 off line

    // The name follows the 4-byte size word. The vector returned by Get is a temporary that lives
    // to the end of the full expression, long enough for the string to copy the bytes out of it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Get(1002, 1, 7752).data()) + 4, 8), "Entrance");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Get(1002, 33, 7752).data()) + 4, 8), "Car park");
    std::vector<uint8_t> alarmIn = Get(1024, 32, 1020);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(alarmIn.data()) + 4, 13), "Car park gate");
    EXPECT_EQ(alarmIn[364 + 32], 1);
    // Entries are 20 bytes apart behind the size word: the first two are in use and the third, at
    // 44, is empty. This agrees with the refusal test, where alarm inputs 32 and 33 exist and 34
    // does not.
    std::vector<uint8_t> ipAlarms = Get(1050, 0, 2564);
    EXPECT_EQ(ipAlarms[4], 1);
    EXPECT_EQ(ipAlarms[24], 2);
    EXPECT_EQ(ipAlarms[44], 0);
    // Disk records are 344 bytes long and start after the size word. The same byte, 148 into each
    // record, is set for the first disk and 0 for the second, where there is none.
    std::vector<uint8_t> disks = Get(1038, 0, 5508);
    EXPECT_NE(disks[4 + 148], 0);
    EXPECT_EQ(disks[4 + 344 + 148], 0);
    EXPECT_EQ(Read<uint32_t>(Get(100, 0, 132), 92), 0x00040001u);
    EXPECT_EQ(Get(1040, 1, 116)[5], 19);
    EXPECT_EQ(Get(1102, 1, 48)[4], 1);

    CORLINK_RTSPCFG rtsp {};
    ASSERT_EQ(CORLINK_GetRtspConfig(m_user, 0, &rtsp, sizeof(rtsp)), 1);
    // Joins two bytes, low one first: 554 is 2 * 256 + 42, so byte 4 holds 42 and byte 5 holds 2.
    // 554 is the standard RTSP port.
    EXPECT_EQ(
        reinterpret_cast<const uint8_t*>(&rtsp)[4] | reinterpret_cast<const uint8_t*>(&rtsp)[5] << 8, 554);
    EXPECT_EQ(CORLINK_GetRtspConfig(m_user, 0, &rtsp, 59), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 43u);

    auto state = std::make_unique<CORLINK_WORKSTATE_V30>();
    ASSERT_EQ(CORLINK_GetDVRWorkState_V30(m_user, state.get()), 1);
    // Slots are zero-based while channel numbers are not: slot 0 is channel 1, and the first IP
    // channel, 33, sits in slot 32 even though the recorder has only four analog inputs. Slot 3
    // has no signal, matching the dead input 4 in the block read above.
    EXPECT_EQ(state->channel[0].channelNumber, 1u);
    EXPECT_EQ(state->channel[0].signalLost, 0);
    EXPECT_EQ(state->channel[3].signalLost, 1);
    EXPECT_EQ(state->channel[32].channelNumber, 33u);
    EXPECT_EQ(state->channel[32].recording, 1);

    // The layout follows a change of the device; the blocks follow the layout.
    ASSERT_TRUE(CorlinkSim_SetChannelCounts("dvr", 2, 6, 0));
    // Read again because the earlier vector is only a copy. The device now has two analog inputs,
    // six IP channels and no zero channel; camera 6 lies at 19032 + 5 * 496 = 21512.
    ip = Get(1062, 0, 50792);
    EXPECT_EQ(Read<uint32_t>(ip, 8), 2u);
    EXPECT_EQ(Read<uint32_t>(ip, 12), 6u);
    EXPECT_EQ(ip[19032 + 5 * 496], 1);
    std::vector<uint8_t> zero(48);
    // The same request answered earlier in this test. With no zero channel left it is the channel
    // that is refused, with 4; the command itself stays known, otherwise the answer would be 23.
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 1102, 1, zero.data(), 48, nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
    // The number counts among the IP channels here, so 2 is the second camera, whose entry starts
    // at 19032 + 496 = 19528.
    ASSERT_TRUE(CorlinkSim_SetChannelOnline("dvr", true, 2, false));
    EXPECT_EQ(Get(1062, 0, 50792)[19032 + 496], 0);
}

TEST_F(SimConfigTest, TestControlReadsAndChangesStoredBlocks)
{
    CORLINK_COMPRESSIONCFG compression {};
    // Fetches the stored block first and changes one field, so that the rest of it stays valid
    // when it is put back. The main record's resolution is byte 5 of the block, which is what the
    // client reads afterwards.
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1040, 2, &compression, sizeof(compression)));
    compression.mainRecord.resolution = 27;
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1040, 2, &compression, sizeof(compression)));
    EXPECT_EQ(Get(1040, 2, 116)[5], 27);
    // Channel 1 keeps its 19, so the change to channel 2 did not go into a block shared by the
    // channels.
    EXPECT_EQ(Get(1040, 1, 116)[5], 19);  // per channel

    // Now the other direction: the client writes and the test control reads. A block written with
    // 1101 is found under its reading number 1100, and channel -1 from the client and channel 0
    // from the control reach the same block.
    std::vector<uint8_t> upgrade = Get(1100, -1, 180);
    upgrade[170] = 9;
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, 1101, -1, upgrade.data(), 180), 1);
    CORLINK_DEVICECFG_V40 stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1100, 0, &stored, sizeof(stored)));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&stored)[170], 9);
    // One byte short of the 116 that a compression block has: the test control checks sizes too,
    // and here it reports a refusal by its return value.
    EXPECT_FALSE(CorlinkSim_SetConfig("dvr", 1040, 2, &compression, 115));
}

TEST_F(SimConfigTest, RightsErrorsAreInjectedPerCommand)
{
    // The last argument is the error code the device answers from now on; passing 0 takes the
    // injection away again, as at the end of this test.
    ASSERT_TRUE(CorlinkSim_SetRightsError("dvr", 1062, 2));
    std::vector<uint8_t> ip(50792);
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 1062, 0, ip.data(), 50792, nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 2u);
    Get(1102, 1, 48);  // other commands still work

    // Command 0 stands for every command without an injection of its own. The write of 1101
    // therefore fails with 13, while 1062 keeps answering its own 2.
    ASSERT_TRUE(CorlinkSim_SetRightsError("dvr", 0, 13));
    std::vector<uint8_t> upgrade(180);
    EXPECT_EQ(CORLINK_SetDVRConfig(m_user, 1101, -1, upgrade.data(), 180), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 13u);
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 1062, 0, ip.data(), 50792, nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 2u);  // the command's own injection wins

    CorlinkSim_SetRightsError("dvr", 0, 0);
    CorlinkSim_SetRightsError("dvr", 1062, 0);
    // Both injections had to go for this to succeed: lifting just one would leave 1062 failing
    // with either 2 or 13. Get itself checks the success.
    Get(1062, 0, 50792);
}

TEST_F(SimConfigTest, CapabilitiesByAbilityNumber)
{
    auto ability = std::make_unique<CORLINK_PIC_ABILITY>();
    // This ability takes a 4-byte channel number as its request, in contrast to the text requests
    // tested further down.
    uint32_t channel = 1;
    ASSERT_EQ(CORLINK_GetDeviceAbility(m_user, 1026, &channel, 4, ability.get(), sizeof(*ability)), 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(ability.get());
    uint32_t entries;
    memcpy(&entries, bytes + 4, 4);
    ASSERT_GE(entries, 2u);
    const uint8_t* jpeg = nullptr;
    // Looks the entry up by its type word, so the order of the entries does not matter. They start
    // at byte 8, after the entry count at 4, and are 13352 bytes each; the loop ends at the first
    // one of type 1.
    for (uint32_t i = 0; i < entries && !jpeg; ++i) {
        uint32_t type;
        memcpy(&type, bytes + 8 + i * 13352, 4);
        if (type == 1)
            jpeg = bytes + 8 + i * 13352;
    }
    ASSERT_NE(jpeg, nullptr);
    uint32_t count, first;
    // Inside the entry the number of sizes is at 36 and the size codes follow at 40. The first
    // code, 5, is the one the capture test below uses to get a 1280x720 picture.
    memcpy(&count, jpeg + 36, 4);
    memcpy(&first, jpeg + 40, 4);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(first, 5u);

    // The recorder has channels 1 to 4 and 33 to 36, so 9 lies in the gap. The channel goes back
    // to 1 before the next call, which must fail for its buffer size and nothing else.
    channel = 9;
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 1026, &channel, 4, ability.get(), sizeof(*ability)), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
    channel = 1;
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 1026, &channel, 4, ability.get(), 1000), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 43u);

    std::vector<char> document(8192);
    ASSERT_EQ(CORLINK_GetDeviceAbility(m_user, 1, nullptr, 0, document.data(), 8192), 1);
    // rfind with position 0 can match only at the very start, which makes this a starts-with test
    // that does not search the rest of the document.
    EXPECT_EQ(std::string(document.data()).rfind("<BasicCapability version=\"2.0\"><HardwareCapability>", 0), 0u)
        << document.data();
    // Three refusals are told apart in this test: a buffer too small for the answer gives 43, an
    // ability number the device does not know gives 23, and a channel it lacks gives 4.
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 1, nullptr, 0, document.data(), 10), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 43u);
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 77, nullptr, 0, document.data(), 8192), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
}

// The compression limit query checks its request and answers the stream's
// frame rates; a test's lists replace any binary ability answer, counts and
// descriptions as given.
TEST_F(SimConfigTest, TheCompressionLimitQueryAndAbilityListOverrides)
{
    auto answer = std::make_unique<CORLINK_COMPRESSIONCFG_ABILITY>();
    // Collects the codes of the entries of type 4 in their order. It stops after 12 entries
    // whatever entryCount says, because the device can report a larger count than the record has
    // entries, as the 99 below shows.
    const auto frameRates = [&answer]() {
        std::vector<uint32_t> codes;
        for (uint32_t i = 0; i < answer->entryCount && i < 12; ++i) {
            if (answer->entry[i].type == 4)
                for (uint32_t n = 0; n < answer->entry[i].sizeCount; ++n)
                    codes.push_back(answer->entry[i].size[n].sizeCode);
        }
        return codes;
    };
    CORLINK_COMPRESSION_LIMIT request {};
    request.size = sizeof request;
    request.channel = 1;
    request.compression.mainRecord.resolution = 3;
    request.compression.network.resolution = 1;
    struct Case {
        uint8_t stream;
        uint32_t size;
        uint32_t error;
        // Compared only when error is 0; the refused rows leave it empty.
        std::vector<uint32_t> rates;
    };
    // Streams 1 to 3 are valid and 0 and 4 lie just outside. The last row has a valid stream but a
    // size word of 136 inside the record; the length passed to the call stays the same, so that 17
    // comes from the record's own size word.
    for (const Case& c : { Case { 1, 140, 0, { 0, 13, 14, 10, 5 } }, Case { 2, 140, 0, { 14, 10, 5 } },
                           Case { 3, 140, 0, { 14, 10, 5 } }, Case { 0, 140, 17, {} }, Case { 4, 140, 17, {} },
                           Case { 1, 136, 17, {} } }) {
        SCOPED_TRACE(int(c.stream));
        request.stream = c.stream;
        request.size = c.size;
        const int done = CORLINK_GetDeviceAbility(m_user, 1025, &request, sizeof request, answer.get(), sizeof *answer);
        EXPECT_EQ(done, c.error ? 0 : 1);
        if (c.error)
            EXPECT_EQ(CORLINK_GetLastError(), c.error);
        else
            EXPECT_EQ(frameRates(), c.rates);
    }
    // The last row left 136 in the size word. Without resetting it, the calls below would be
    // refused for that instead of for the short length and the missing channel.
    request.size = sizeof request;
    request.stream = 1;
    // Here the record is right and the length passed with it is too short.
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 1025, &request, 100, answer.get(), sizeof *answer), 0);
    request.channel = 9;
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 1025, &request, sizeof request, answer.get(), sizeof *answer), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);

    // Deliberately more than the answer can carry: a count of 99 with 13 lists behind it, the
    // first with 300 nodes, and 40-character names for 32-byte fields.
    CorlinkSim_AbilityLists lists;
    lists.listCount = 99;
    lists.lists.resize(13, CorlinkSim_AbilityList { 6, 300, {} });
    lists.lists[0].nodes.resize(300, CorlinkSim_AbilityNode { 23, std::string(40, 'x') });
    ASSERT_TRUE(CorlinkSim_SetAbilityLists("dvr", 1024, &lists));
    const uint32_t channel = 1;
    ASSERT_EQ(CORLINK_GetDeviceAbility(m_user, 1024, &channel, 4, answer.get(), sizeof *answer), 1);
    // The counts arrive unchanged although fewer entries come with them. A reader of such an
    // answer has to limit its own loops, as the lambda above does for the entries.
    EXPECT_EQ(answer->entryCount, 99u);
    EXPECT_EQ(answer->entry[11].type, 6u);
    EXPECT_EQ(answer->entry[0].sizeCount, 300u);
    EXPECT_EQ(answer->entry[0].size[255].sizeCode, 23u);
    // The 40 characters are cut to 32 and fill the field with no terminator, so the string has to
    // be built with an explicit length.
    EXPECT_EQ(std::string(answer->entry[0].size[0].name, 32), std::string(32, 'x'));
    // A null list removes the override, and the device's own four entries come back.
    ASSERT_TRUE(CorlinkSim_SetAbilityLists("dvr", 1024, nullptr));
    ASSERT_EQ(CORLINK_GetDeviceAbility(m_user, 1024, &channel, 4, answer.get(), sizeof *answer), 1);
    EXPECT_EQ(answer->entryCount, 4u);
}

TEST_F(SimConfigTest, CapabilityDocumentsFillTheBufferExactlyOrAnswerTooSmall)
{
    const std::string text = "<RAID version=\"2.0\"><RaidType><Range>1,5</Range></RaidType></RAID>";
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("dvr", 7, text));
    // The length without a terminator, 66 here, so the loop tries buffers of 65, 66 and 67 bytes.
    // At 65 the answer is 43, at 66 the text fits with no room for a terminator and still
    // succeeds, and at 67 the terminator is written.
    const uint32_t size = uint32_t(text.size());
    for (uint32_t buffer : { size - 1, size, size + 1 }) {
        SCOPED_TRACE(buffer);
        // Exactly as large as asked, so that a write past it is caught.
        std::unique_ptr<char[]> answer(new char[buffer]);
        // Without this fill the terminator check below could pass on a byte that happened to be
        // zero already.
        memset(answer.get(), 'x', buffer);
        const int done = CORLINK_GetDeviceAbility(m_user, 7, nullptr, 0, answer.get(), buffer);
        if (buffer < size) {
            EXPECT_EQ(done, 0);
            EXPECT_EQ(CORLINK_GetLastError(), 43u);
            continue;
        }
        ASSERT_EQ(done, 1);
        EXPECT_EQ(std::string(answer.get(), size), text);
        if (buffer > size) {
            EXPECT_EQ(answer[size], '\0');
        }
    }

    // Tests make a device refuse a number, or answer 43 below a size.
    std::vector<char> answer(1000);
    ASSERT_TRUE(CorlinkSim_SetAbilityBufferNeed("dvr", 7, 900));
    // The text needs only 66 bytes, so it is the set limit of 900 that refuses 899 and accepts
    // 900.
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 7, nullptr, 0, answer.data(), 899), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 43u);
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 7, nullptr, 0, answer.data(), 900), 1);
    ASSERT_TRUE(CorlinkSim_FailAbility("dvr", 7, 2));
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 7, nullptr, 0, answer.data(), 1000), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 2u);
    ASSERT_TRUE(CorlinkSim_FailAbility("dvr", 7, 0));
    // Error 0 lifts the refusal. The limit of 900 is still in force, which the 1000 bytes given
    // here satisfy.
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 7, nullptr, 0, answer.data(), 1000), 1);
    // The control calls return false for a device name that does not exist.
    EXPECT_FALSE(CorlinkSim_FailAbility("nobody", 7, 2));
}

TEST_F(SimConfigTest, CapabilityRequestsOfTheWrongShapeAreRefused)
{
    struct Case {
        uint32_t ability;
        const char* request;  // null: no request at all
        bool accepted;
    };
    // The rows show that a request must match one exact text, not just be equivalent XML. An empty
    // element and its self-closing form are not interchangeable, and single quotes, a line break,
    // an XML declaration, a space in a channel list or elements in another order are each refused.
    const Case cases[] = {
        { 1, nullptr, true },
        { 1, "<BasicCapability/>", false },
        { 7, "", false },  // a pointer, even to nothing, is a request
        { 4, "<CurrentCompressInfo><ChannelNumber>1</ChannelNumber><VideoEncodeType>1</VideoEncodeType>"
             "<VideoResolution>19</VideoResolution></CurrentCompressInfo>", true },
        { 4, "<CurrentCompressInfo><VideoEncodeType>1</VideoEncodeType><ChannelNumber>1</ChannelNumber>"
             "<VideoResolution>19</VideoResolution></CurrentCompressInfo>", false },  // out of order
        { 4, nullptr, false },
        { 9, "<CAMERAPARA><ChannelNumber>0xff</ChannelNumber></CAMERAPARA>", true },
        { 9, "<CAMERAPARA><ChannelNumber>1,2,33</ChannelNumber></CAMERAPARA>", true },
        { 9, "<CAMERAPARA><ChannelNumber>1, 2</ChannelNumber></CAMERAPARA>", false },
        { 9, "<CAMERAPARA><ChannelNumber></ChannelNumber></CAMERAPARA>", false },
        { 9, "<?xml version=\"1.0\"?><CAMERAPARA><ChannelNumber>1</ChannelNumber></CAMERAPARA>", false },
        { 9, "<CAMERAPARA>\n<ChannelNumber>1</ChannelNumber></CAMERAPARA>", false },
        { 8, "<AudioVideoCompressInfo></AudioVideoCompressInfo>", true },
        { 8, "<AudioVideoCompressInfo/>", false },
        { 8, "<AudioVideoCompressInfo><VideoChannelNumber>1</VideoChannelNumber></AudioVideoCompressInfo>", true },
        { 8, "<AudioVideoCompressInfo><VideoChannelNumber>1</VideoChannelNumber><AudioChannelNumber>1"
             "</AudioChannelNumber></AudioVideoCompressInfo>", false },
        { 10, "<AlarmAbility version=\"2.0\"><channelID>0xff</channelID></AlarmAbility>", true },
        { 10, "<AlarmAbility version='2.0'><channelID>0xff</channelID></AlarmAbility>", false },
        { 10, "<AlarmAbility><channelID>1</channelID></AlarmAbility>", false },
        { 11, "<DynChannelAbility version=\"2.0\"><channelNO>33</channelNO></DynChannelAbility>", true },
        { 11, "<DynChannelAbility version=\"2.0\"><channelNO>0xff</channelNO></DynChannelAbility>", false },
        { 13, "<NetAppAbility version=\"2.0\"><NTP/></NetAppAbility>", true },
        { 13, "<NetAppAbility version=\"2.0\"><NTP></NTP></NetAppAbility>", false },
        { 13, "<NetAppAbility version=\"2.0\"></NetAppAbility>", false },
        { 14, "<VideoPicAbility version=\"2.0\"><channelNO>1</channelNO><OSD/></VideoPicAbility>", true },
        { 14, "<VideoPicAbility version=\"2.0\"><OSD/><channelNO>1</channelNO></VideoPicAbility>", false },
        { 15, "<JpegCaptureAbility version=\"2.0\"><channelNO>1</channelNO></JpegCaptureAbility>", true },
        { 15, "<VideoPicAbility version=\"2.0\"><channelNO>1</channelNO></VideoPicAbility>", false },
    };
    std::vector<char> answer(65536);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ability) + " " + (c.request ? c.request : "(null)"));
        // A null request goes with length 0, and so does the empty string, so the row with ""
        // differs from a null request only in having a pointer.
        const int done = CORLINK_GetDeviceAbility(m_user, c.ability, c.request,
                                                  c.request ? uint32_t(strlen(c.request)) : 0, answer.data(), 65536);
        if (c.accepted) {
            EXPECT_EQ(done, 1) << CORLINK_GetLastError();
        } else {
            EXPECT_EQ(done, 0);
            EXPECT_EQ(CORLINK_GetLastError(), 17u);
        }
    }
    // The length counts the text without its terminator.
    const char* request = "<CAMERAPARA><ChannelNumber>1</ChannelNumber></CAMERAPARA>";
    // One more than strlen includes the closing zero byte, and that alone turns an accepted
    // request into a refused one.
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_user, 9, request, uint32_t(strlen(request) + 1), answer.data(), 65536), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);

    // A document given for one channel answers requests naming it; the log
    // keeps each request as it came.
    CorlinkSim_ClearCallLog();
    const std::string ip = "<VideoPicAbility version=\"2.0\"><channelNO>33</channelNO></VideoPicAbility>";
    const std::string analog = "<VideoPicAbility version=\"2.0\"><channelNO>1</channelNO></VideoPicAbility>";
    // The answer names the channel that was asked for: 33 in this call and 1 in the next, from the
    // same ability number.
    ASSERT_EQ(CORLINK_GetDeviceAbility(m_user, 14, ip.data(), uint32_t(ip.size()), answer.data(), 4096), 1);
    EXPECT_NE(std::string(answer.data()).find("<channelNO>33</channelNO>"), std::string::npos) << answer.data();
    ASSERT_EQ(CORLINK_GetDeviceAbility(m_user, 14, analog.data(), uint32_t(analog.size()), answer.data(), 4096), 1);
    EXPECT_NE(std::string(answer.data()).find("<channelNO>1</channelNO>"), std::string::npos) << answer.data();
    std::vector<CorlinkSim_AbilityCall> log = CorlinkSim_AbilityLog();
    // Exactly two entries because the log was cleared just before; the many requests of the table
    // above would otherwise be in it. Entries keep the order of the calls and also record the size
    // of the answer buffer, 4096.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].ability, 14u);
    EXPECT_TRUE(log[0].request);
    EXPECT_EQ(log[0].text, ip);
    EXPECT_EQ(log[1].size, 4096u);
}

TEST_F(SimConfigTest, JpegCaptureWritesAPictureOfTheChannelOrRefuses)
{
    TempDir dir;
    std::string path = dir.File("snap.jpg");
    CORLINK_JPEGPARA para { 5, 0 };
    ASSERT_EQ(CORLINK_CaptureJPEGPicture(m_user, 33, &para, path.c_str()), 1) << CORLINK_GetLastError();
    // Decoding the file with Qt shows that it is a real picture and not just a file with the right
    // name. The picture's text entries tell which device and channel it came from.
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "jpeg");
    QImage picture = reader.read();
    EXPECT_EQ(picture.size(), QSize(1280, 720));
    EXPECT_NE(picture.text("Device").indexOf(kDvrSerial), -1) << picture.text().toStdString();
    EXPECT_EQ(picture.text("Channel"), "Channel 33");

    para = { 3, 0 };  // 1600x1200 is not among the recorder's sizes
    std::string other = dir.File("other.jpg");
    EXPECT_EQ(CORLINK_CaptureJPEGPicture(m_user, 1, &para, other.c_str()), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    // The call writes into the caller's parameters: after this refusal the size code is 0xFFFF.
    // The record therefore has to be filled again before its next use.
    EXPECT_EQ(para.sizeCode, 0xFFFF);
    para = { 0, 0 };
    // The size is acceptable now, so the missing folder is what fails, with 34. After it comes a
    // channel the recorder does not have, with 4.
    EXPECT_EQ(CORLINK_CaptureJPEGPicture(m_user, 2, &para, dir.File("missing/dir/x.jpg").c_str()), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 34u);
    EXPECT_EQ(CORLINK_CaptureJPEGPicture(m_user, 40, &para, other.c_str()), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);

    int32_t refusing = Login("127.0.0.4", 8000);
    ASSERT_GE(refusing, 0);
    EXPECT_EQ(CORLINK_CaptureJPEGPicture(refusing, 1, &para, other.c_str()), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    // Three refused captures were given this path: a wrong size, a wrong channel and a device that
    // refuses. None of them may leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(SimConfigTest, DeviceRecordsCarryTheLayoutAndARestoreBringsBackTheDefaults)
{
    std::vector<uint8_t> device = Get(100, -1, 132);
    EXPECT_EQ(device[116], 4);  // local alarm inputs
    EXPECT_EQ(device[117], 2);  // local alarm outputs
    EXPECT_EQ(device[131], 4);  // IP channels
    std::vector<uint8_t> v40 = Get(1100, -1, 180);
    // The larger record repeats the smaller one in its first 132 bytes. The comparison starts at 4
    // because the size words differ, 180 against 132.
    EXPECT_EQ(std::vector<uint8_t>(v40.begin() + 4, v40.begin() + 132),
              std::vector<uint8_t>(device.begin() + 4, device.end()));
    EXPECT_EQ(v40[132], 1);  // zero channels
    EXPECT_EQ(v40[133], 1);  // support flags
    EXPECT_EQ(Read<uint16_t>(v40, 138), 186);  // device type: a recorder with tags

    // Written blocks are forgotten by a restore; the world's own stay.
    std::vector<uint8_t> nfs(1156, 0x42);
    // 231 writes and 230 reads. Filling the block with 0x42 makes any byte of it show whether the
    // write is still there: byte 100 is 0x42 before the restore and 0 after it.
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, 231, -1, nfs.data(), 1156), 1);
    EXPECT_EQ(Get(230, -1, 1156)[100], 0x42);
    ASSERT_EQ(CORLINK_RestoreConfig(m_user), 1);
    EXPECT_EQ(Get(230, -1, 1156)[100], 0);
    // The restore drops what clients wrote but not what the device is: it still has its four IP
    // channels.
    EXPECT_EQ(Get(100, -1, 132)[131], 4);

    // Alarm outputs exist for the local ones and the IP table's entries.
    std::vector<uint8_t> output(280);
    // Outputs count from 0 here. The recorder has two local ones, so 1 is the last of them and 2
    // is refused with 4. The number 1026 means something else as an ability number; the two ranges
    // are separate.
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 1026, 1, output.data(), 280, nullptr), 1);
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 1026, 2, output.data(), 280, nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 1026, 96, output.data(), 280, nullptr), 0);
    std::vector<uint8_t> protocol(812);
    // 16 is the last valid protocol index and 17 the first one outside.
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 6116, 16, protocol.data(), 812, nullptr), 1);
    EXPECT_EQ(CORLINK_GetDVRConfig(m_user, 6116, 17, protocol.data(), 812, nullptr), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
}

TEST_F(SimConfigTest, DeviceRecordsCarryTheWorldsModelVersionsAndAccounts)
{
    CORLINK_DEVICECFG_V40 v40 {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG_V40, 0, &v40, sizeof v40, nullptr), 1);
    // The name may fill its field without a terminator, so strnlen limits the length.
    EXPECT_EQ(std::string(v40.typeName, strnlen(v40.typeName, sizeof v40.typeName)), "DVR-4P4");
    EXPECT_EQ(v40.device.softwareBuildDate, uint32_t(25 << 16 | 12 << 8 | 1));
    EXPECT_EQ(v40.ipcPlug, 0);
    EXPECT_EQ(v40.device.recorderId, 1u);

    CORLINK_USER_V30 users {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_USERCFG_V30, 0, &users, sizeof users, nullptr), 1);
    const CORLINK_USER_INFO_V30& admin = users.user[0];
    EXPECT_STREQ(admin.userName, "admin");
    EXPECT_EQ(admin.level, 2);
    EXPECT_EQ(admin.remoteRight[3], 1);
    EXPECT_EQ(admin.localRight[9], 1);
    EXPECT_STREQ(admin.ipv4, "0.0.0.0");
    // The demo's operator may not change the recorder.
    EXPECT_STREQ(users.user[1].userName, "operator");
    EXPECT_EQ(users.user[1].level, 1);
    EXPECT_EQ(users.user[1].remoteRight[3], 0);
    EXPECT_EQ(users.user[1].remoteRight[4], 1);
    // An empty name marks a free slot: the demo has two accounts and the third slot is unused.
    EXPECT_EQ(users.user[2].userName[0], 0);

    // A world gives the rest; what is no date or too long is refused by name.
    std::string error;
    // The rights text lists the numbers that are granted, so "0 3" must set right 3 and leave
    // right 2 at 0, as checked below.
    ASSERT_TRUE(CorlinkSim_LoadWorld(R"(<world><device id="d" address="127.0.0.9" dsp="2.3" dspBuild="240229"
        panel="3" hardware="256" ipcPlug="yes"><user name="op" password="x" level="1" rights="0 3"
        ip="127.0.0.30" mac="02:00:00:00:00:0a"/></device></world>)", &error)) << error;
    const int32_t other = Login("127.0.0.9", 8000, nullptr, "");
    ASSERT_GE(other, 0);
    ASSERT_EQ(CORLINK_GetDVRConfig(other, CORLINK_GET_DEVICECFG_V40, 0, &v40, sizeof v40, nullptr), 1);
    // The part before the dot goes into the upper 16 bits and the part after it into the lower
    // ones: "2.3" becomes 0x00020003.
    EXPECT_EQ(v40.device.dspVersion, 0x00020003u);
    // The six digits are split into pairs, year, month and day, stored from bit 16, bit 8 and bit
    // 0: 240229 gives 24, 2 and 29.
    EXPECT_EQ(v40.device.dspBuildDate, uint32_t(24 << 16 | 2 << 8 | 29));
    EXPECT_EQ(v40.device.panelVersion, 3u);
    EXPECT_EQ(v40.device.hardwareVersion, 256u);
    EXPECT_EQ(v40.ipcPlug, 1);
    ASSERT_EQ(CORLINK_GetDVRConfig(other, CORLINK_GET_USERCFG_V30, 0, &users, sizeof users, nullptr), 1);
    const CORLINK_USER_INFO_V30& op = users.user[1];
    EXPECT_STREQ(op.userName, "op");
    EXPECT_EQ(op.level, 1);
    EXPECT_EQ(op.remoteRight[2], 0);
    EXPECT_EQ(op.remoteRight[3], 1);
    EXPECT_STREQ(op.ipv4, "127.0.0.30");
    EXPECT_EQ(op.mac[5], 0x0a);
    // Each fragment completes the device element opened in the loop, either closing it at once or
    // adding a user first. The faults are a month of 13, a name of 25 bytes and an address with
    // two of its six bytes; the error text must name the attribute in quotes.
    const std::pair<const char*, const char*> refused[] = {
        { R"(build="251301"/>)", "'build'" },
        { R"(typeName="A-MODEL-NAME-OF-25-BYTES!"/>)", "'typeName'" },
        { R"(><user name="op" mac="02:00"/></device>)", "'mac'" },
    };
    for (const auto& bad : refused) {
        std::string world = std::string(R"(<world><device id="d" address="127.0.0.9" )") + bad.first + "</world>";
        EXPECT_FALSE(CorlinkSim_LoadWorld(world, &error)) << bad.first;
        EXPECT_NE(error.find(bad.second), std::string::npos) << error;
    }
}

TEST_F(SimConfigTest, WrittenBlocksReachTheRestOfTheDevice)
{
    // A written user list is what logins check.
    CORLINK_USER_V30 users {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_USERCFG_V30, 0, &users, sizeof users, nullptr), 1);
    // Clears the whole field first. The copy writes 11 bytes and no terminator, so the rest of a
    // longer old password would otherwise stay behind it.
    memset(users.user[0].password, 0, sizeof users.user[0].password);
    memcpy(users.user[0].password, "Fresh-Pass1", 11);
    strcpy(users.user[1].userName, "viewer");
    strcpy(users.user[1].password, "Viewer-12");
    users.user[1].level = 0;
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, CORLINK_SET_USERCFG_V30, 0, &users, sizeof users), 1);
    // The default login still uses the old password and must fail now. The session in m_user,
    // opened before the change, goes on working and serves the calls that follow.
    EXPECT_LT(Login("127.0.0.2", 8000), 0);
    EXPECT_GE(Login("127.0.0.2", 8000, nullptr, "Fresh-Pass1"), 0);
    CORLINK_DEVICEINFO_V30 info {};
    EXPECT_GE(CORLINK_Login_V30("127.0.0.2", 8000, "viewer", "Viewer-12", &info), 0);

    // A password set alone shows in the list the device keeps.
    CORLINK_SINGLE_USER who { sizeof(CORLINK_SINGLE_USER), "admin", {} };
    CORLINK_SINGLE_PASSWORD secret { sizeof(CORLINK_SINGLE_PASSWORD), "Third-Pass3", {} };
    ASSERT_EQ(CORLINK_SetSingleUserPWD(m_user, &who, &secret), 1);
    CORLINK_USER_V30 kept {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_USERCFG_V30, 0, &kept, sizeof kept, nullptr), 1);
    EXPECT_EQ(std::string(kept.user[0].password, strnlen(kept.user[0].password, 16)), "Third-Pass3");
    // The account written earlier keeps its level, so setting one password did not replace the
    // rest of the list.
    EXPECT_EQ(kept.user[1].level, 0);

    // 101 and 1101 share their first 132 bytes, both ways.
    CORLINK_DEVICECFG_V40 v40 {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG_V40, 0, &v40, sizeof v40, nullptr), 1);
    // 15 characters and their terminator. The name and the recorder number lie in the part both
    // records share, so the older, shorter record must show them too.
    memcpy(v40.device.deviceName, "Renamed by 1101", 16);
    v40.device.recorderId = 7;
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, CORLINK_SET_DEVICECFG_V40, 0, &v40, sizeof v40), 1);
    CORLINK_DEVICECFG old {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG, 0, &old, sizeof old, nullptr), 1);
    EXPECT_STREQ(old.deviceName, "Renamed by 1101");
    EXPECT_EQ(old.recorderId, 7u);
    old.recycleRecord = 1;
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, CORLINK_SET_DEVICECFG, 0, &old, sizeof old), 1);
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG_V40, 0, &v40, sizeof v40, nullptr), 1);
    EXPECT_EQ(v40.device.recycleRecord, 1u);
    // The short record has no room for the device type and the type name. Writing it must leave
    // those at their former values rather than clear them.
    EXPECT_EQ(v40.deviceType, 186);
    EXPECT_EQ(std::string(v40.typeName, strnlen(v40.typeName, sizeof v40.typeName)), "DVR-4P4");
}

TEST_F(SimConfigTest, RebootTakesTheDeviceOffLineUntilItEnds)
{
    ASSERT_EQ(CORLINK_RebootDVR(m_user), 1);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 1);
    // While the device is restarting, a second reboot through the old handle and a new login both
    // fail with 7. The refused reboot is not counted either, which is why the count is 2 and not 3
    // after the next real one.
    EXPECT_EQ(CORLINK_RebootDVR(m_user), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    EXPECT_LT(Login("127.0.0.2", 8000), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    ASSERT_TRUE(CorlinkSim_EndReboot("dvr"));
    m_user = Login("127.0.0.2", 8000);
    ASSERT_GE(m_user, 0);

    // With a reboot time the device comes back by itself.
    ASSERT_TRUE(CorlinkSim_SetRebootTime("dvr", 1));
    ASSERT_EQ(CORLINK_RebootDVR(m_user), 1);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 2);
    // Tried until it answers, within a bound far above the reboot time.
    int32_t again = -1;
    // The steady clock is not affected by changes to the system time, so the bound holds even if
    // that is adjusted while the loop runs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (again < 0 && std::chrono::steady_clock::now() < giveUp)
        again = Login("127.0.0.2", 8000);
    EXPECT_GE(again, 0);
}

// The client asks for the offered firmware with the last update flag; the
// device takes it, restarts and from then on offers no update.
TEST_F(SimConfigTest, AnOnlineUpgradeTakesTheOfferedFirmwareAndRestartsTheDevice)
{
    CORLINK_DEVICECFG_V40 before {};
    ASSERT_EQ(
        CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG_V40, -1, &before, sizeof before, nullptr), 1);
    // The rest of the test needs an offer to accept. If the demo recorder stopped offering an
    // update, this would say so here instead of as a missing reboot later.
    ASSERT_EQ(before.updateFlags[0], 1);
    // Starts from the block just read, so that the request flag is the only difference the device
    // sees.
    CORLINK_DEVICECFG_V40 ask = before;
    ask.updateFlags[3] = 1;
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, CORLINK_SET_DEVICECFG_V40, -1, &ask, sizeof ask), 1);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 1);
    EXPECT_LT(Login("127.0.0.2", 8000), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 7u);
    ASSERT_TRUE(CorlinkSim_EndReboot("dvr"));
    m_user = Login("127.0.0.2", 8000);
    ASSERT_GE(m_user, 0);

    const uint32_t newer = before.device.softwareVersion + 1;
    CORLINK_DEVICECFG_V40 after {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG_V40, -1, &after, sizeof after, nullptr), 1);
    EXPECT_EQ(after.device.softwareVersion, newer);
    // Every flag is cleared, the offer as well as the request, so a client reading this block is
    // not told to update again.
    for (uint8_t flag : after.updateFlags)
        EXPECT_EQ(flag, 0);
    CORLINK_DEVICECFG old {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG, 0, &old, sizeof old, nullptr), 1);
    EXPECT_EQ(old.softwareVersion, newer);

    // Asking again with nothing offered is only a write: no restart, no
    // newer firmware, and the request is not read back as an offer.
    after.updateFlags[3] = 1;
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, CORLINK_SET_DEVICECFG_V40, -1, &after, sizeof after), 1);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 1);
    CORLINK_DEVICECFG_V40 again {};
    ASSERT_EQ(CORLINK_GetDVRConfig(m_user, CORLINK_GET_DEVICECFG_V40, -1, &again, sizeof again, nullptr), 1);
    EXPECT_EQ(again.device.softwareVersion, newer);
    for (uint8_t flag : again.updateFlags)
        EXPECT_EQ(flag, 0);
}

// A path naming a FIFO or a device is refused at once: the import never
// waits for a writer nor reads without end.
TEST_F(SimConfigTest, ConfigFileImportRefusesWhatIsNoRegularFile)
{
    TempDir dir;
    ZelvioTest::StuckFifo fifo(dir.Dir() + "fifo.bin");
    ASSERT_TRUE(fifo.Made());
    // Set to a value the call should not return, so that the 0 checked afterwards proves that the
    // call ran and refused.
    int imported = -1;
    ASSERT_TRUE(fifo.ReturnsAlone([&] { imported = CORLINK_SetConfigFile(m_user, fifo.Path().c_str()); }));
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(CORLINK_GetLastError(), 35u);
    // A source that never ends, one that ends at once and a folder. All three answer 35, like the
    // FIFO, so what counts is the kind of file and not what reading it would give.
    for (const char* device : { "/dev/zero", "/dev/null", "/" }) {
        EXPECT_EQ(CORLINK_SetConfigFile(m_user, device), 0) << device;
        EXPECT_EQ(CORLINK_GetLastError(), 35u) << device;
    }
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 0);
}

TEST_F(SimConfigTest, ConfigFileBringsBackTheDeviceAndRefusesForeignFiles)
{
    TempDir dir;
    const std::string path = dir.Dir() + "dvr.bin";
    std::vector<uint8_t> before = Get(1100, -1, 180);
    // An account of the user's own goes into the file with the rest.
    const auto setAccount = [&](const char* password) {
        auto users = std::make_unique<CORLINK_USER_V30>();
        std::vector<uint8_t> block = Get(1006, -1, sizeof(CORLINK_USER_V30));
        memcpy(users.get(), block.data(), sizeof(CORLINK_USER_V30));
        CORLINK_USER_INFO_V30& guard = users->user[5];
        memset(&guard, 0, sizeof guard);
        strcpy(guard.userName, "guard");
        strcpy(guard.password, password);
        strcpy(guard.ipv4, "0.0.0.0");
        guard.level = 1;
        guard.localRight[0] = 1;
        ASSERT_EQ(CORLINK_SetDVRConfig(m_user, 1007, -1, users.get(), sizeof(CORLINK_USER_V30)), 1)
            << CORLINK_GetLastError();
    };
    setAccount("Guard-Pass-1");
    // Kept to compare with after the import. It is taken after the first password is set and
    // before the file is written, so it is the state that the file holds.
    const std::vector<uint8_t> accounts = Get(1006, -1, sizeof(CORLINK_USER_V30));
    ASSERT_EQ(CORLINK_GetConfigFile(m_user, path.c_str()), 1);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.compare(0, 4, "ZVCF"), 0);
    // No password in clear.
    for (const char* secret : { "Demo12345", "Guard-Pass-1" })
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;

    std::vector<uint8_t> renamed = before;
    // Seven letters and the terminator, written behind the 4-byte size word.
    memcpy(renamed.data() + 4, "Renamed", 8);
    ASSERT_EQ(CORLINK_SetDVRConfig(m_user, 1101, -1, renamed.data(), 180), 1);
    setAccount("Changed-Pass-2");
    // Makes sure that the accounts really differ now; otherwise the final comparison would hold
    // even if the import left them alone.
    ASSERT_NE(Get(1006, -1, sizeof(CORLINK_USER_V30)), accounts);

    // Any damage refuses the whole file, and nothing is applied.
    struct Damage {
        const char* what;
        size_t offset;  // from the start; npos: the file cut short
    };
    // One damaged place in each part of the file, from the first byte to the last, and one file
    // cut to half its length.
    const Damage damages[] = {
        { "magic", 0 }, { "version", 4 }, { "type", 8 }, { "a block", 200 }, { "checksum", bytes.size() - 1 },
        { "cut", std::string::npos },
    };
    for (const Damage& damage : damages) {
        // A fresh copy each time, so every file has exactly one kind of damage. XOR with a
        // non-zero value changes the byte whatever it was.
        std::string bad = bytes;
        if (damage.offset == std::string::npos)
            bad.resize(bad.size() / 2);
        else
            bad[damage.offset] = char(bad[damage.offset] ^ 0x5A);
        const std::string badPath = dir.Dir() + "bad.bin";
        // The stream is a temporary and closes at the end of the statement, so the data is on file
        // before the import opens it. Truncating matters because every round uses the same path.
        std::ofstream(badPath, std::ios::binary | std::ios::trunc) << bad;
        EXPECT_EQ(CORLINK_SetConfigFile(m_user, badPath.c_str()), 0) << damage.what;
        EXPECT_EQ(CORLINK_GetLastError(), 17u) << damage.what;
        // The name must still be the changed one. Had part of the damaged file been applied, the
        // saved name would be back already.
        EXPECT_EQ(Get(1100, -1, 180), renamed) << damage.what;
    }
    EXPECT_EQ(CORLINK_SetConfigFile(m_user, (dir.Dir() + "none.bin").c_str()), 0);
    EXPECT_EQ(CORLINK_GetConfigFile(m_user, (dir.Dir() + "no/such/dir.bin").c_str()), 0);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 0);

    // The good file brings the name back and, on this device, reboots it.
    ASSERT_EQ(CORLINK_SetConfigFile(m_user, path.c_str()), 1);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 1);
    ASSERT_TRUE(CorlinkSim_EndReboot("dvr"));
    // The reboot ended the old session. The comparisons below read through Get, so m_user has to
    // be a valid login again.
    m_user = Login("127.0.0.2", 8000);
    ASSERT_GE(m_user, 0);
    EXPECT_EQ(Get(1100, -1, 180), before);
    EXPECT_EQ(Get(1006, -1, sizeof(CORLINK_USER_V30)), accounts);
}

TEST_F(SimConfigTest, UpgradesRunTheirScriptOneStepAQueryUntilClosed)
{
    TempDir dir;
    const std::string firmware = dir.Dir() + "fw.dav";
    std::ofstream(firmware, std::ios::binary) << "firmware";

    // The upgrade's own script: five queries to 100 %, then done, and done on.
    const int32_t first = CORLINK_Upgrade(m_user, firmware.c_str());
    ASSERT_GE(first, 0) << CORLINK_GetLastError();
    std::vector<std::pair<int, int>> seen;
    for (int query = 0; query < 7; ++query) {
        // Asking for the state moves the script on by one step, and asking for the progress
        // reports the step just reached. The order matters: with the progress asked first, each
        // pair would join a state with the progress of the step before.
        const int state = CORLINK_GetUpgradeState(first);
        seen.emplace_back(state, CORLINK_GetUpgradeProgress(first));
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>> {
                        { 2, 20 }, { 2, 40 }, { 2, 60 }, { 2, 80 }, { 2, 100 }, { 1, 100 }, { 1, 100 } }));

    // A script of the device's own, handles apart, and closed only once; a
    // silent step fails its queries and the script goes on after it.
    CorlinkSim_JobStep silent;
    silent.silent = true;
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_UPGRADE, { { 2, 0 }, silent, { 5, 0 } }));
    const int32_t second = CORLINK_Upgrade(m_user, firmware.c_str());
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    // The first upgrade is done but its handle is still open, and it counts until it is closed.
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 2);
    EXPECT_EQ(CORLINK_GetUpgradeProgress(second), 0);
    EXPECT_EQ(CORLINK_GetUpgradeState(second), 2);
    EXPECT_EQ(CORLINK_GetUpgradeState(second), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 10u);
    // The progress query does not move on, so it still meets the silent step and fails as well.
    // The next state query reaches the last step and answers 5.
    EXPECT_EQ(CORLINK_GetUpgradeProgress(second), -1);
    EXPECT_EQ(CORLINK_GetUpgradeState(second), 5);
    EXPECT_EQ(CORLINK_CloseUpgradeHandle(first), 1);
    EXPECT_EQ(CORLINK_CloseUpgradeHandle(second), 1);
    EXPECT_EQ(CORLINK_CloseUpgradeHandle(second), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 12u);
    EXPECT_EQ(CORLINK_GetUpgradeState(second), -1);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // Refusals open nothing: a file that cannot be read, a folder, the
    // device's own refusal.
    const struct {
        std::string path;
        uint32_t refusal;
        uint32_t error;
    } refused[] = { { dir.Dir() + "none.dav", 0, 35 }, { dir.Dir(), 0, 35 }, { firmware, 29, 29 } };
    for (const auto& r : refused) {
        ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_Upgrade", r.refusal));
        EXPECT_EQ(CORLINK_Upgrade(m_user, r.path.c_str()), -1) << r.path;
        EXPECT_EQ(CORLINK_GetLastError(), r.error) << r.path;
    }
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(SimConfigTest, TheWifiCardListsItsNetworksRenewsItsPinAndTakesCertificates)
{
    const int32_t encoder = Login("127.0.0.3", 8000);
    ASSERT_GE(encoder, 0);
    CORLINK_AP_INFO_LIST list {};
    uint32_t returned = 0;
    ASSERT_EQ(CORLINK_GetDVRConfig(encoder, CORLINK_GET_AP_INFO_LIST, -1, &list, sizeof list, &returned), 1);
    // A fatal check, because the entries up to index 3 are read next.
    ASSERT_EQ(list.count, 4u);
    EXPECT_STREQ(list.entry[1].ssid, "Warehouse-Staff");
    EXPECT_EQ(list.entry[1].security, 5u);
    EXPECT_EQ(list.entry[3].mode, 1u);

    // Each renewal a new PIN, its last digit the WPS checksum of the others.
    const auto pin = [&]() {
        CORLINK_PIN_PARAM record {};
        EXPECT_EQ(CORLINK_GetDVRConfig(encoder, CORLINK_GET_DEVICE_PIN, -1, &record, sizeof record, &returned), 1);
        return std::string(record.pin);
    };
    const std::string first = pin();
    ASSERT_TRUE(CORLINK_RemoteControl(encoder, CORLINK_REMOTE_UPDATE_PIN, nullptr, 0));
    const std::string second = pin();
    EXPECT_NE(second, first);
    // The digits are weighted 3 and 1 in turn, and the sum including the last digit must be a
    // multiple of 10. For 12345670 that is 3 + 2 + 9 + 4 + 15 + 6 + 21 + 0 = 60.
    for (const std::string& digits : { first, second }) {
        ASSERT_EQ(digits.size(), 8u);
        int sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += (digits[size_t(i)] - '0') * (i % 2 == 0 ? 3 : 1);
        EXPECT_EQ(sum % 10, 0) << digits;
    }
    CorlinkSim_WifiState state;
    ASSERT_TRUE(CorlinkSim_GetWifiState("encoder", &state));
    // Two reads and one renewal took place, so reading the PIN does not renew it.
    EXPECT_EQ(state.pinRenewals, 1);

    // Uploads: a request of the wrong shape or kind is refused; one that
    // runs to its end leaves its kind received.
    TempDir dir;
    const std::string path = dir.Dir() + "ca.pem";
    std::ofstream(path) << "certificate";
    CORLINK_UPLOAD_REQUEST request {};
    request.size = sizeof request;
    // Kind 3 is refused with 17 and kind 2 is accepted with the same file and size, so it is the
    // kind that decides. After it come a length 4 bytes short and a file that does not exist.
    request.kind = 3;
    EXPECT_EQ(CORLINK_UploadFile(encoder, 1, &request, sizeof request, path.c_str()), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    request.kind = 2;
    EXPECT_EQ(CORLINK_UploadFile(encoder, 1, &request, sizeof request - 4, path.c_str()), -1);
    EXPECT_EQ(CORLINK_UploadFile(encoder, 1, &request, sizeof request, (path + ".none").c_str()), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 35u);
    const int32_t handle = CORLINK_UploadFile(encoder, 1, &request, sizeof request, path.c_str());
    ASSERT_GE(handle, 0) << CORLINK_GetLastError();
    std::vector<std::pair<int, uint32_t>> seen;
    // Each query moves the upload one step: three with state 2, then 1 at 100, which is repeated
    // after the end.
    for (int query = 0; query < 5; ++query) {
        uint32_t progress = 0;
        const int upload = CORLINK_GetUploadState(handle, &progress);
        seen.emplace_back(upload, progress);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, uint32_t>> { { 2, 30 }, { 2, 60 }, { 2, 90 }, { 1, 100 }, { 1, 100 } }));
    ASSERT_TRUE(CorlinkSim_GetWifiState("encoder", &state));
    // Only the upload that ran to its end is recorded; the refused one of kind 3 left nothing.
    EXPECT_EQ(state.certificates, std::set<uint32_t> { 2 });
    EXPECT_EQ(CORLINK_UploadClose(handle), 1);
    EXPECT_EQ(CORLINK_UploadClose(handle), 0);
    ASSERT_TRUE(CorlinkSim_FailCall("encoder", "CORLINK_UploadFile", 29));
    EXPECT_EQ(CORLINK_UploadFile(encoder, 1, &request, sizeof request, path.c_str()), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 29u);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(SimConfigTest, AtmProtocolsComeFromTheProfileByInputMode)
{
    const int32_t branch = Login("127.0.0.5", 8010);
    ASSERT_GE(branch, 0);
    auto protocols = std::make_unique<CORLINK_ATM_PROTOCOL>();
    ASSERT_EQ(CORLINK_GetAtmProtocol(branch, protocols.get()), 1) << CORLINK_GetLastError();
    const auto names = [](const CORLINK_ATM_PROTOCOL_LIST& list) {
        std::vector<std::pair<uint32_t, std::string>> entries;
        // Reads as many entries as the list says it has. The name is limited to its 32 bytes in
        // case it fills the field.
        for (uint32_t i = 0; i < list.count; ++i)
            entries.emplace_back(list.entry[i].code, std::string(list.entry[i].name, strnlen(list.entry[i].name, 32)));
        return entries;
    };
    using Entries = std::vector<std::pair<uint32_t, std::string>>;
    // The four lists hold different names and codes, so entries filed under the wrong mode would
    // show.
    EXPECT_EQ(names(protocols->netListen), (Entries { { 1, "Teller Net A" }, { 2, "Teller Net B" } }));
    EXPECT_EQ(names(protocols->netProtocol), (Entries { { 11, "Kiosk IP A" }, { 12, "Kiosk IP B" } }));
    EXPECT_EQ(names(protocols->serialListen), (Entries { { 21, "Teller Serial A" }, { 22, "Teller Serial B" } }));
    EXPECT_EQ(names(protocols->serialProtocol), (Entries { { 31, "Kiosk Serial A" }, { 32, "Kiosk Serial B" } }));
    EXPECT_EQ(protocols->customCode, 99u);

    // A mode the lists do not have names its line.
    std::string error;
    EXPECT_FALSE(CorlinkSim_LoadWorld(R"(<world domain="zelvio.sim">
  <profile name="atm" base="dvr">
    <atmProtocol mode="4" code="1" name="Five"/>
  </profile>
</world>)", &error));
    EXPECT_NE(error.find("atmProtocol"), std::string::npos) << error;
    // The faulty element stands on the third line of the text given to LoadWorld, and the message
    // must contain that number.
    EXPECT_NE(error.find('3'), std::string::npos) << error;
}

TEST_F(SimConfigTest, BackupDisksAreListedAndABackupRunsAsAJobUntilStopped)
{
    auto list = std::make_unique<CORLINK_DISKLIST>();
    const auto names = [&] {
        std::vector<std::pair<std::string, uint32_t>> disks;
        // The count comes from the device and may exceed the list, as the 300 set below does, so
        // the loop stops at 256.
        for (uint32_t i = 0; i < std::min<uint32_t>(list->count, 256); ++i)
            disks.emplace_back(std::string(list->disk[i].name, strnlen(list->disk[i].name, 32)),
                               list->disk[i].freeSpace);
        return disks;
    };
    using Disks = std::vector<std::pair<std::string, uint32_t>>;
    ASSERT_EQ(CORLINK_GetDiskList(m_user, list.get()), 1) << CORLINK_GetLastError();
    EXPECT_EQ(names(), (Disks { { "USB1", 2048 }, { "eSATA1", 476837 } }));

    // A run-time change: one disk gone, a name filling its field, a count
    // larger than the list; a refused list.
    const std::string full(32, 'N');
    ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", { { full, 0 } }, 300));
    ASSERT_EQ(CORLINK_GetDiskList(m_user, list.get()), 1);
    EXPECT_EQ(list->count, 300u);
    EXPECT_EQ(std::string(list->disk[0].name, 32), full);
    // The same record held a second disk before this call, so an empty name here shows that the
    // old entry was cleared and not just left out of the count.
    EXPECT_EQ(list->disk[1].name[0], '\0');
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetDiskList", 23));
    EXPECT_EQ(CORLINK_GetDiskList(m_user, list.get()), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_GetDiskList", 0));
    ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", { { "USB1", 2048 }, { "Empty", 0 } }));

    CORLINK_BACKUP_LOG_PARAM param {};
    memcpy(param.diskName, "USB1", 4);
    param.hardDisk[0] = 1;
    param.hardDiskCount = 1;
    // Refusals open nothing: a wrong size, an unknown or full disk, the
    // device's own.
    const auto start = [&](const char* disk, uint32_t size) {
        CORLINK_BACKUP_LOG_PARAM asked = param;
        memset(asked.diskName, 0, sizeof asked.diskName);
        memcpy(asked.diskName, disk, strlen(disk));
        return CORLINK_Backup(m_user, CORLINK_BACKUP_LOG, &asked, size);
    };
    // The record is 196 bytes, so 195 is one short. USB2 is not in the list, Empty has no free
    // space, and the last row is a valid request that the device itself refuses with 510.
    const struct {
        const char* disk;
        uint32_t size;
        uint32_t refusal;
        uint32_t error;
    } refused[] = { { "USB1", 195, 0, 17 }, { "USB2", 196, 0, 506 }, { "Empty", 196, 0, 503 },
                    { "USB1", 196, 510, 510 } };
    for (const auto& r : refused) {
        ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_Backup", r.refusal));
        EXPECT_EQ(start(r.disk, r.size), -1) << r.disk;
        EXPECT_EQ(CORLINK_GetLastError(), r.error) << r.disk;
    }
    ASSERT_TRUE(CorlinkSim_FailCall("dvr", "CORLINK_Backup", 0));
    // The log holds accepted requests only, which is why the two backups started below are the
    // only ones in it at the end.
    EXPECT_TRUE(CorlinkSim_BackupRequests("dvr").empty());
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // The own script to 100; a scripted one with a silent poll, stopped.
    const int32_t first = start("USB1", 196);
    ASSERT_GE(first, 0) << CORLINK_GetLastError();
    std::vector<int32_t> states;
    for (int poll = 0; poll < 6; ++poll) {
        // A value that no step reports, so a poll that succeeded without writing the state would
        // be seen.
        int32_t state = -7;
        EXPECT_EQ(CORLINK_GetBackupProgress(first, &state), 1);
        states.push_back(state);
    }
    EXPECT_EQ(states, (std::vector<int32_t> { 20, 40, 60, 80, 100, 100 }));
    EXPECT_EQ(CORLINK_StopBackup(first), 1);
    CorlinkSim_JobStep silent;
    silent.silent = true;
    // The silent step costs one poll, which fails with 10 and does not end the job: the poll after
    // it answers 400.
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, { { 250, 0 }, silent, { 400, 0 } }));
    const int32_t second = start("USB1", 196);
    int32_t state = 0;
    EXPECT_EQ(CORLINK_GetBackupProgress(second, &state), 1);
    EXPECT_EQ(state, 250);
    EXPECT_EQ(CORLINK_GetBackupProgress(second, &state), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 10u);
    EXPECT_EQ(CORLINK_GetBackupProgress(second, &state), 1);
    EXPECT_EQ(state, 400);
    // Only the second job is open, since the first was stopped after reaching 100. Stopping takes
    // a handle once; afterwards both a second stop and a poll on it fail.
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 1);
    EXPECT_EQ(CORLINK_StopBackup(second), 1);
    EXPECT_EQ(CORLINK_StopBackup(second), 0);
    EXPECT_EQ(CORLINK_GetBackupProgress(second, &state), 0);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    const auto requests = CorlinkSim_BackupRequests("dvr");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].call, "CORLINK_Backup");
    EXPECT_EQ(requests[0].command, uint32_t(CORLINK_BACKUP_LOG));
    // Compares the logged request byte by byte with the prepared one. This works because the first
    // start put the same disk name into a zeroed field.
    EXPECT_EQ(requests[0].record, std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&param),
                                                       reinterpret_cast<const uint8_t*>(&param) + sizeof param));
}

// What a file or picture backup writes: the sizes its request lists, in
// whole megabytes rounded up, off the disk's room once the device says
// done, and once only; a backup that fails writes nothing.
TEST_F(SimConfigTest, ADoneBackupLeavesItsDiskLessRoomByWhatItWrote)
{
    constexpr uint32_t kMB = 1u << 20;
    // Returns -1 for a disk that is not listed, which cannot be confused with a full disk at 0.
    const auto room = [](const char* disk) {
        for (const CorlinkSim_BackupDisk& each : CorlinkSim_BackupDisks("dvr"))
            if (each.name == disk)
                return int64_t(each.freeSpace);
        return int64_t(-1);
    };
    // 359976141 bytes are 343.3 MB and count as 344, leaving 2048 - 344 = 1704. The sum is
    // rounded, not each file: three pictures of 204800 bytes make 0.59 MB and take 1, not 3. A
    // backup larger than the free space leaves 0 and not a negative amount.
    const struct {
        const char* what;
        bool pictures;
        std::vector<uint32_t> sizes;
        std::vector<CorlinkSim_JobStep> script;
        uint32_t before;
        int64_t after;
    } cases[] = {
        { "a recording of 343.3 MB", false, { 359976141u }, {}, 2048, 1704 },
        { "two recordings of whole megabytes", false, { 100 * kMB, 28 * kMB }, {}, 2048, 1920 },
        { "three pictures of 200 KB", true, { 204800, 204800, 204800 }, {}, 2048, 2047 },
        { "a backup the device fails", false, { 100 * kMB }, { { 20, 0 }, { 400, 0 } }, 2048, 2048 },
        { "more than the disk holds", false, { 5 * kMB }, {}, 2, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again in every round, so that one case does not start with the space the case before
        // it left.
        ASSERT_TRUE(CorlinkSim_SetBackupDisks("dvr", { { "USB1", c.before }, { "eSATA1", 4096 } }));
        // An empty script brings back the device's own, which runs to 100. It must be set in every
        // round, or the case after the failing one would fail too.
        ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, c.script));
        int32_t handle = -1;
        if (c.pictures) {
            auto request = std::make_unique<CORLINK_BACKUP_PICTURE_PARAM>();
            request->pictureCount = uint32_t(c.sizes.size());
            for (size_t i = 0; i < c.sizes.size(); ++i)
                request->picture[i].fileSize = c.sizes[i];
            memcpy(request->diskName, "USB1", 4);
            handle = CORLINK_BackupPicture(m_user, request.get());
        } else {
            auto request = std::make_unique<CORLINK_BACKUP_NAME_PARAM>();
            request->fileCount = uint32_t(c.sizes.size());
            for (size_t i = 0; i < c.sizes.size(); ++i)
                request->file[i].fileSize = c.sizes[i];
            memcpy(request->diskName, "USB1", 4);
            handle = CORLINK_BackupByName(m_user, request.get());
        }
        ASSERT_GE(handle, 0) << CORLINK_GetLastError();
        EXPECT_EQ(room("USB1"), c.before) << "written before the device said done";
        // Past the script's end: the last step answers on.
        for (int poll = 0; poll < 8; ++poll) {
            int32_t state = 0;
            EXPECT_EQ(CORLINK_GetBackupProgress(handle, &state), 1);
        }
        EXPECT_EQ(room("USB1"), c.after);
        // The second disk is there to show that the space is taken from the disk named in the
        // request.
        EXPECT_EQ(room("eSATA1"), 4096);
        EXPECT_EQ(CORLINK_StopBackup(handle), 1);
    }
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, {}));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(SimConfigTest, AFormattedDiskEndsAllFreeAndInvalidDisksCanBeDeleted)
{
    std::string error;
    // A device of its own with three disks: one good, one invalid with status 14 and no capacity,
    // and one with 5 free of 3000. The recorder used by the other tests stays as it is.
    ASSERT_TRUE(CorlinkSim_AddDevice(R"(<device id="disks" name="Disks" type="186" profile="dvr" serial="ZV-DISKS"
        address="127.0.0.91" port="8000" password="Demo12345" analog="1">
      <disk capacity="1000" free="10"/><disk capacity="0" free="0" status="14"/><disk capacity="3000" free="5"/>
    </device>)", &error)) << error;
    const int32_t user = Login("127.0.0.91", 8000);
    ASSERT_GE(user, 0);
    // Reads the disks anew on each call and reduces them to number, free space and status, so that
    // whole tables can be compared.
    const auto disks = [&] {
        auto cfg = std::make_unique<CORLINK_HDCFG>();
        uint32_t returned = 0;
        EXPECT_EQ(CORLINK_GetDVRConfig(user, CORLINK_GET_HDCFG, 0, cfg.get(), sizeof(CORLINK_HDCFG), &returned), 1);
        std::vector<std::vector<uint32_t>> rows;
        for (uint32_t i = 0; i < cfg->diskCount; ++i)
            rows.push_back({ cfg->disk[i].number, cfg->disk[i].freeSpace, cfg->disk[i].status });
        return rows;
    };
    using Rows = std::vector<std::vector<uint32_t>>;

    // The own script: 25, 50, 75, then done; the disk is free from then on.
    const int32_t handle = CORLINK_FormatDisk(user, 2);
    ASSERT_GE(handle, 0) << CORLINK_GetLastError();
    std::vector<std::vector<int32_t>> polls;
    for (int poll = 0; poll < 4; ++poll) {
        int32_t disk = -1, progress = -1, state = -1;
        EXPECT_EQ(CORLINK_GetFormatProgress(handle, &disk, &progress, &state), 1);
        polls.push_back({ disk, progress, state });
        // At 75 percent the disk still reports its old 5 free: the space changes when the job is
        // done, not little by little.
        if (poll == 2) {
            EXPECT_EQ(disks()[2][1], 5u);
        }
    }
    EXPECT_EQ(polls, (std::vector<std::vector<int32_t>> { { 2, 25, 0 }, { 2, 50, 0 }, { 2, 75, 0 }, { 2, 100, 1 } }));
    EXPECT_EQ(CORLINK_CloseFormatHandle(handle), 1);
    EXPECT_EQ(disks(), (Rows { { 0, 10, 0 }, { 1, 0, 14 }, { 2, 3000, 0 } }));

    // A failed end frees nothing; a silent poll answers false; refusals.
    CorlinkSim_JobStep silent;
    silent.silent = true;
    // A script step gives the state first and then the progress, while the poll hands back disk,
    // progress and state. The step { 2, 40 } is therefore read as { 0, 40, 2 } for disk 0.
    ASSERT_TRUE(CorlinkSim_SetJobScript("disks", CORLINK_SIM_JOB_FORMAT, { silent, { 2, 40 } }));
    const int32_t failing = CORLINK_FormatDisk(user, 0);
    int32_t disk = 0, progress = 0, state = 0;
    EXPECT_EQ(CORLINK_GetFormatProgress(failing, &disk, &progress, &state), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 10u);
    EXPECT_EQ(CORLINK_GetFormatProgress(failing, &disk, &progress, &state), 1);
    EXPECT_EQ(std::vector<int32_t>({ disk, progress, state }), std::vector<int32_t>({ 0, 40, 2 }));
    EXPECT_EQ(CORLINK_CloseFormatHandle(failing), 1);
    EXPECT_EQ(disks()[0][1], 10u);
    // The device has disks 0 to 2, so 3 is the first number without a disk.
    EXPECT_EQ(CORLINK_FormatDisk(user, 3), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    ASSERT_TRUE(CorlinkSim_FailCall("disks", "CORLINK_FormatDisk", 2));
    EXPECT_EQ(CORLINK_FormatDisk(user, 0), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 2u);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);

    // A configuration the client wrote loses the invalid disk too; its
    // numbers stay.
    auto cfg = std::make_unique<CORLINK_HDCFG>();
    uint32_t returned = 0;
    ASSERT_EQ(CORLINK_GetDVRConfig(user, CORLINK_GET_HDCFG, 0, cfg.get(), sizeof(CORLINK_HDCFG), &returned), 1);
    // Changing the group and writing the block back makes the device keep a configuration from the
    // client. The deletion has to work on that one as well as on the device's own list.
    cfg->disk[2].group = 5;
    ASSERT_EQ(CORLINK_SetDVRConfig(user, CORLINK_GET_HDCFG + 1, 0, cfg.get(), sizeof(CORLINK_HDCFG)), 1);
    CORLINK_INVALID_DISK_PARAM param {};
    ASSERT_EQ(CORLINK_RemoteControl(user, CORLINK_REMOTE_DEL_INVALID_DISK, &param, sizeof param), 1);
    // The invalid disk is gone, and the third one moved up to slot 1 but still has number 2. Its
    // group of 5 moved with it.
    EXPECT_EQ(disks(), (Rows { { 0, 10, 0 }, { 2, 3000, 0 } }));
    ASSERT_EQ(CORLINK_GetDVRConfig(user, CORLINK_GET_HDCFG, 0, cfg.get(), sizeof(CORLINK_HDCFG), &returned), 1);
    EXPECT_EQ(cfg->disk[1].group, 5u);
    CORLINK_WORKSTATE_V30 work {};
    ASSERT_EQ(CORLINK_GetDVRWorkState_V30(user, &work), 1);
    // The work state is indexed by disk number and not by position in the list: slot 2 still holds
    // the disk of 3000, and slot 1, whose disk was deleted, reads 0.
    EXPECT_EQ(work.disk[2].volume, 3000u);
    EXPECT_EQ(work.disk[1].volume, 0u);
    ASSERT_TRUE(CorlinkSim_RemoveDevice("disks"));
}

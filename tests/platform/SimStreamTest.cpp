#include <simstream/Encoder.h>
#include <simstream/Parser.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace SimStream;

namespace {

Encoder::Source Camera()
{
    Encoder::Source source;
    source.info.channel = 3;
    source.info.session = 7;
    source.info.device = "ZV-DVR0404-2026A0001";
    source.cameraName = "Entrance";
    source.start = 1790000000;  // in 2026
    return source;
}

// The bytes of frames first to first + count - 1, and where each begins.
std::vector<uint8_t> Frames(uint32_t count, std::vector<size_t>* starts = nullptr)
{
    Encoder encoder(Camera());
    std::vector<uint8_t> bytes, frame;
    for (uint32_t i = 0; i < count; ++i) {
        if (starts)
            starts->push_back(bytes.size());
        encoder.NextFrame(&frame);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

std::vector<uint32_t> Sequences(Parser& parser)
{
    std::vector<uint32_t> sequences;
    Packet packet;
    while (parser.Next(&packet))
        sequences.push_back(packet.sequence);
    return sequences;
}

}  // namespace

TEST(SimStreamTest, HeaderRoundTripsAndRejectsOtherBytes)
{
    StreamInfo info = Camera().info;
    SetSizeOf(1, &info);
    info.streamType = 1;
    info.zeroChannel = true;
    uint8_t header[kHeaderSize];
    WriteHeader(info, header);
    EXPECT_NE(header[0], 0);
    StreamInfo read;
    ASSERT_TRUE(ReadHeader(header, sizeof(header), &read));
    EXPECT_EQ(read.width, 352);
    EXPECT_EQ(read.height, 288);
    EXPECT_EQ(read.frameRate, 25);
    EXPECT_EQ(read.streamType, 1);
    EXPECT_TRUE(read.zeroChannel);
    EXPECT_EQ(read.channel, 3);
    EXPECT_EQ(read.session, 7u);
    EXPECT_EQ(read.device, "ZV-DVR0404-2026A0001");
    EXPECT_FALSE(ReadHeader(header, kHeaderSize - 1, &read));
    header[2] = kVersion + 1;
    EXPECT_FALSE(ReadHeader(header, sizeof(header), &read));
}

TEST(SimStreamTest, AMinuteOfFramesRoundTripsInChunksOfAnySize)
{
    const uint32_t count = 60 * kFrameRate;
    const std::vector<uint8_t> bytes = Frames(count);
    std::mt19937 random(25);
    Parser parser;
    std::vector<Packet> packets;
    std::vector<std::string> payloads;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = std::min<size_t>(bytes.size() - at, 1 + random() % 200);
        parser.Feed(bytes.data() + at, length);
        Packet packet;
        while (parser.Next(&packet)) {
            packets.push_back(packet);
            payloads.emplace_back(reinterpret_cast<const char*>(packet.payload), packet.payloadLength);
        }
        at += length;
    }
    ASSERT_EQ(packets.size(), count);
    EXPECT_EQ(parser.SkippedBytes(), 0u);
    EXPECT_EQ(parser.Buffered(), 0u);
    for (uint32_t n = 0; n < count; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(packets[n].sequence, n);
        EXPECT_EQ(packets[n].stamp, n * 40);
        EXPECT_EQ(packets[n].type, n % 25 == 0 ? PacketType::Key : PacketType::P);
        EXPECT_EQ(UnpackOsdTime(packets[n].osdTime), Camera().start + time_t(n / 25));
        EXPECT_EQ(payloads[n], "Entrance\nCH 3\nmain\nPTZ pan 0 tilt 0 zoom 1\n");
    }
    // Frames of a schedule are the same bytes without an encoder's history.
    std::vector<uint8_t> frame;
    Encoder::Frame(Camera(), 1234, &frame);
    const std::vector<uint8_t> tail = Frames(1235);
    EXPECT_EQ(frame, std::vector<uint8_t>(tail.end() - ptrdiff_t(frame.size()), tail.end()));
    // And the same again from one encoder that keeps its last second.
    Encoder recording(Camera());
    for (uint32_t n : {1234u, 1235u, 24u, 25u, 1234u}) {
        std::vector<uint8_t> kept;
        Encoder::Frame(Camera(), n, &frame);
        recording.RecordedFrame(n, &kept);
        EXPECT_EQ(kept, frame) << n;
    }
}

TEST(SimStreamTest, AKeyFrameRequestGivesTheNextFrameAndRestartsTheCount)
{
    Encoder encoder(Camera());
    std::vector<uint8_t> frame;
    std::string types;
    for (int n = 0; n < 60; ++n) {
        if (n == 10)
            encoder.RequestKeyFrame();
        types += encoder.NextFrame(&frame) == PacketType::Key ? 'K' : '.';
    }
    std::string expected(60, '.');
    expected[0] = expected[10] = expected[35] = 'K';
    EXPECT_EQ(types, expected);
}

// A cut at each byte of one packet, as a file's tail (the data begin there)
// and as an overwritten ring (the packet's rest is gone): the parser gives
// every whole packet after the cut and nothing of the cut one.
TEST(SimStreamTest, ParserResynchronisesAfterACutAtEveryByteOfAPacket)
{
    std::vector<size_t> starts;
    const std::vector<uint8_t> bytes = Frames(6, &starts);
    const size_t cutBegin = starts[2], cutEnd = starts[3];
    for (size_t offset = 0; offset < cutEnd - cutBegin; ++offset) {
        SCOPED_TRACE(offset);
        struct Case {
            const char* name;
            std::vector<uint8_t> data;
            std::vector<uint32_t> expected;
        };
        std::vector<uint8_t> ring(bytes.begin(), bytes.begin() + ptrdiff_t(cutBegin + offset));
        ring.insert(ring.end(), bytes.begin() + ptrdiff_t(cutEnd), bytes.end());
        const Case cases[] = {
            { "tail", std::vector<uint8_t>(bytes.begin() + ptrdiff_t(cutBegin + offset), bytes.end()),
              offset == 0 ? std::vector<uint32_t> { 2, 3, 4, 5 } : std::vector<uint32_t> { 3, 4, 5 } },
            { "ring", ring, { 0, 1, 3, 4, 5 } },
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            // Byte by byte, the hardest way to find a boundary.
            Parser parser;
            std::vector<uint32_t> sequences;
            for (uint8_t byte : test.data) {
                parser.Feed(&byte, 1);
                for (uint32_t sequence : Sequences(parser))
                    sequences.push_back(sequence);
            }
            EXPECT_EQ(sequences, test.expected);
        }
    }
}

TEST(SimStreamTest, OsdTimeUsesTheLocalCalendarAndMarksTimesItCannotHold)
{
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    struct tm local {};
    local.tm_year = 126;
    local.tm_mon = 6;
    local.tm_mday = 14;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
    local.tm_isdst = -1;
    const time_t when = mktime(&local);
    const uint32_t packed = PackOsdTime(when);
    EXPECT_EQ(packed >> 26, 26u);
    EXPECT_EQ((packed >> 22) & 0xF, 7u);
    EXPECT_EQ((packed >> 17) & 0x1F, 14u);
    EXPECT_EQ((packed >> 12) & 0x1F, 23u);
    EXPECT_EQ((packed >> 6) & 0x3F, 59u);
    EXPECT_EQ(packed & 0x3F, 58u);
    EXPECT_EQ(UnpackOsdTime(packed), when);
    EXPECT_EQ(PackOsdTime(0), kNoOsdTime);  // 1970
    EXPECT_EQ(UnpackOsdTime(kNoOsdTime), -1);
    unsetenv("TZ");
    tzset();
}

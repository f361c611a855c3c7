// The player stand-in: ports decode simulated streams and files into
// surfaces and callbacks.
#include "TestSupport.h"

#include <rendra/Rendra.h>
#include <rendra/RendraSim.h>
#include <rendra/RendraSurface.h>
#include "FramePainter.h"
#include <simstream/Encoder.h>
#include <simstream/SimStream.h>

#include <QDir>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

namespace {

using ZelvioTest::WaitFor;

// Keeps what each shown frame showed.
class RecordingSurface : public Rendra::Surface {
public:
    void Present(const Rendra::FrameInfo& frame, const QImage& picture) override
    {
        // Pictures arrive while the test thread reads, so the members are reached under the lock
        // and the readers hand out copies.
        std::lock_guard<std::mutex> guard(m_lock);
        m_frames.push_back(frame);
        m_last = picture;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_frames.size();
    }
    std::vector<Rendra::FrameInfo> Frames()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_frames;
    }
    QImage Last()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_last;
    }
    bool WaitFor(size_t count)
    {
        // The member's name hides the free function, hence the qualified call. It waits for at
        // least this many, as more frames may arrive between two looks.
        return ZelvioTest::WaitFor([&] { return Count() >= count; });
    }

private:
    std::mutex m_lock;
    std::vector<Rendra::FrameInfo> m_frames;
    QImage m_last;
};

// A fixed start, so that the stamped times and the JPEG description can be compared with
// constants.
const time_t kStart = ZelvioTest::LocalTime(2026, 12, 17, 9, 30, 0);

SimStream::Encoder::Source Camera(uint8_t streamType = 0)
{
    SimStream::Encoder::Source source;
    source.info.channel = 3;
    source.info.streamType = streamType;
    // The stream type decides the picture size: the tests expect 704 x 576 for type 0 and 352 x
    // 288 for type 1.
    SimStream::SetSizeOf(streamType, &source.info);
    source.cameraName = "Lobby";
    source.ptzState = "PTZ pan 12 tilt 3 zoom 2";
    source.start = kStart;
    return source;
}

// A port with a stream open on it, freed at the end.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is not tied to a port, so it is set before each test and put back after it; a
        // test may leave it manual or unpaced.
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        ASSERT_TRUE(Rendra4_GetPort(&m_port));
        Rendra::RegisterSurface(Window(), &m_surface);
    }
    void TearDown() override
    {
        // The surface is a member of this fixture, so it is withdrawn before the port goes.
        Rendra::UnregisterSurface(Window());
        Rendra4_FreePort(m_port);
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
    }
    // The surface's address serves as the window handle, a value that no other living object
    // shares.
    void* Window() { return &m_surface; }

    void Open(uint32_t mode, uint32_t buffer = 2097152, uint8_t streamType = 0)
    {
        m_encoder = std::make_unique<SimStream::Encoder>(Camera(streamType));
        uint8_t header[SimStream::kHeaderSize];
        m_encoder->Header(header);
        // The mode is set before the stream opens and the display buffers after it. A real-time
        // port gets 5 of them, the figure the skipping test counts with.
        ASSERT_TRUE(Rendra4_SetStreamOpenMode(m_port, mode));
        ASSERT_TRUE(Rendra4_OpenStream(m_port, header, sizeof header, buffer));
        ASSERT_TRUE(Rendra4_SetDisplayBuf(m_port, mode == RENDRA_STREAM_REALTIME ? 5 : 15));
    }
    // The next frames of the camera as one block.
    std::vector<uint8_t> Frames(int count)
    {
        std::vector<uint8_t> block, frame;
        for (int i = 0; i < count; ++i) {
            // The encoder goes on where the last call stopped: Frames(1) and then Frames(40) give
            // the sequences 0 and 1 to 40. Open has to come first, as it creates the encoder.
            m_encoder->NextFrame(&frame);
            block.insert(block.end(), frame.begin(), frame.end());
        }
        return block;
    }
    bool Input(const std::vector<uint8_t>& block)
    {
        return Rendra4_InputData(m_port, block.data(), uint32_t(block.size())) != 0;
    }

    int32_t m_port = -1;
    RecordingSurface m_surface;
    std::unique_ptr<SimStream::Encoder> m_encoder;
};

// The callbacks are plain functions without access to the fixture, so their results go into
// globals, atomic where the test reads them while the port plays.
std::atomic<int> g_draws{ 0 };
std::atomic<int> g_displays{ 0 };
std::string g_jpegPath;
std::atomic<bool> g_jpegWritten{ false };

void DrawMark(int, void* context, int user)
{
    auto* painter = static_cast<QPainter*>(context);
    // The user value becomes the red part of the colour, so 255 shows both that the callback
    // painted and that its argument came through.
    painter->fillRect(10, 10, 20, 20, QColor(user, 0, 0));
    ++g_draws;
}

void WriteJpegOnce(int, char* buffer, int size, int width, int height, int, int type, int)
{
    ++g_displays;
    // Writes until one attempt succeeds, so the file normally holds the first frame; a failed
    // attempt is repeated with the next one.
    if (!g_jpegPath.empty() && !g_jpegWritten)
        g_jpegWritten = Rendra4_ConvertToJpegFile(buffer, size, width, height, type, g_jpegPath.data()) != 0;
}

TEST_F(PlayerTest, LiveStreamDecodesIntoTheWindowWithCallbacks)
{
    ZelvioTest::TempDir dir;
    g_jpegPath = dir.File("snapshot.jpg");
    // The globals keep their values between tests, so they are reset before the port can call
    // back.
    g_draws = g_displays = 0;
    g_jpegWritten = false;
    Open(RENDRA_STREAM_REALTIME);
    ASSERT_TRUE(Rendra4_RegisterDrawFun(m_port, DrawMark, 255));
    ASSERT_TRUE(Rendra4_SetDisplayCallBack(m_port, WriteJpegOnce));
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));

    // Live data come a frame at a time, as a device sends them.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(Input(Frames(1)));
        // Waiting for each frame before the next goes in keeps the real-time port from falling
        // behind and skipping some.
        ASSERT_TRUE(m_surface.WaitFor(size_t(i + 1))) << i;
    }
    const std::vector<Rendra::FrameInfo> frames = m_surface.Frames();
    ASSERT_EQ(frames.size(), 50u);
    for (uint32_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].sequence, i);
        EXPECT_EQ(frames[i].camera, QStringLiteral("Lobby"));
        // The camera sends 25 frames a second, so frames 0 to 24 carry the start time and 25 to 49
        // the second after it.
        EXPECT_EQ(frames[i].packedTime, SimStream::PackOsdTime(kStart + time_t(i / 25)));
    }
    EXPECT_EQ(Rendra4_GetSpecialData(m_port), SimStream::PackOsdTime(kStart + 1));
    EXPECT_EQ(Rendra4_GetPlayedTime(m_port), 1u);  // 49 frames of 40 ms
    int32_t width = 0, height = 0;
    ASSERT_TRUE(Rendra4_GetPictureSize(m_port, &width, &height));
    EXPECT_EQ(QSize(width, height), QSize(704, 576));
    // Read once the window has its fiftieth frame, so both callbacks have to run before a frame is
    // presented.
    EXPECT_EQ(g_draws.load(), 50);
    EXPECT_EQ(g_displays.load(), 50);

    // The draw callback paints on the picture the window gets.
    const QImage last = m_surface.Last();
    ASSERT_EQ(last.size(), QSize(704, 576));
    // The point lies inside the square from 10 to 29 that DrawMark fills.
    EXPECT_EQ(last.pixelColor(20, 20), QColor(255, 0, 0));
    const QString dirPath = QString::fromUtf8(ZELVIO_ARTEFACT_DIR);
    QDir().mkpath(dirPath);
    EXPECT_TRUE(last.save(dirPath + "/player-frame.png", "PNG"));

    // A JPEG from the display callback: the frame's size, camera and time.
    ASSERT_TRUE(g_jpegWritten.load());
    QImageReader reader(QString::fromStdString(g_jpegPath));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QString description = reader.text(QStringLiteral("Description"));
    const QImage snapshot = reader.read();
    EXPECT_EQ(snapshot.size(), QSize(704, 576));
    EXPECT_EQ(description, QStringLiteral("Lobby 2026-12-17 09:30:00"));

    // Outside a callback a buffer is still written, without a description.
    QImage plain(64, 48, QImage::Format_RGB32);
    plain.fill(Qt::blue);
    const std::string plainPath = dir.File("plain.jpg");
    EXPECT_TRUE(Rendra4_ConvertToJpegFile(reinterpret_cast<char*>(plain.bits()), int(plain.sizeInBytes()), 64,
                                          48, RENDRA_FRAME_RGB32, const_cast<char*>(plainPath.c_str())));
    EXPECT_EQ(QImage(QString::fromStdString(plainPath)).size(), QSize(64, 48));
    // A picture of 64 x 48 at four bytes a pixel needs 12,288 bytes; a buffer of 16 is refused.
    EXPECT_FALSE(Rendra4_ConvertToJpegFile(reinterpret_cast<char*>(plain.bits()), 16, 64, 48, RENDRA_FRAME_RGB32,
                                           const_cast<char*>(plainPath.c_str())));
}

TEST_F(PlayerTest, RealTimePortSkipsWhatIsOlderThanItsDisplayBuffers)
{
    Open(RENDRA_STREAM_REALTIME);
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));
    ASSERT_TRUE(Input(Frames(1)));
    // The first picture has to be out before the pause. After it the port no longer waits for a
    // key frame, and the 40 frames pile up as a plain backlog.
    ASSERT_TRUE(m_surface.WaitFor(1));
    ASSERT_TRUE(Rendra4_Pause(m_port, 1));
    ASSERT_TRUE(Input(Frames(40)));
    ASSERT_TRUE(Rendra4_Pause(m_port, 0));
    // One frame before the pause and 40 after it: each ends up either shown or skipped, which
    // tells when the port is done.
    ASSERT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(m_port) + RendraSim_SkippedFrames(m_port) == 41; }));
    // In order, the newest shown, no more than the display buffers behind.
    const std::vector<Rendra::FrameInfo> frames = m_surface.Frames();
    // The frame shown before the pause, and at most the five display buffers.
    ASSERT_LE(frames.size(), 1u + 5u);
    EXPECT_EQ(frames.back().sequence, 40u);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_LT(frames[i - 1].sequence, frames[i].sequence);

    // A port that waits for its first picture starts at the latest key frame.
    ASSERT_TRUE(Rendra4_ResetSourceBuffer(m_port));
    ASSERT_TRUE(Input(Frames(30)));  // 41 to 70, with a key frame at 50
    ASSERT_TRUE(WaitFor([&] { return m_surface.Frames().back().sequence == 70; }));
    // The size of the earlier copy is the index of the first frame shown after the reset. Frames
    // 41 to 49 depend on a key frame that the reset took away, so 50 comes first.
    EXPECT_EQ(m_surface.Frames()[frames.size()].sequence, 50u);
}

// File mode follows the stamps at 2 to the power of the speed step.
TEST_F(PlayerTest, FileModePacesFramesBySpeedStep)
{
    RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    Open(RENDRA_STREAM_FILE);
    // Enough for the whole table: the first frame and two for each of the 11 steps make 23.
    ASSERT_TRUE(Input(Frames(60)));
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));
    ASSERT_TRUE(m_surface.WaitFor(1));  // the first frame shows at once

    struct Step {
        int speed;
        uint32_t interval;  // ms of the clock between two frames
    };
    // The interval is 40 ms divided by 2 to the power of the step. Step 4 gives 2.5 ms, which the
    // whole milliseconds of the clock turn into 3; step -4 gives 640.
    const Step steps[] = { { 0, 40 }, { 1, 20 }, { 2, 10 }, { 3, 5 }, { 4, 3 }, { 3, 5 }, { -1, 80 },
                           { -2, 160 }, { -3, 320 }, { -4, 640 }, { 0, 40 } };
    int speed = 0;
    size_t shown = 1;
    for (const Step& step : steps) {
        // Each call changes the speed by one step, so going from 3 to -1 takes four calls of Slow.
        while (speed < step.speed) {
            ASSERT_TRUE(Rendra4_Fast(m_port));
            ++speed;
        }
        while (speed > step.speed) {
            ASSERT_TRUE(Rendra4_Slow(m_port));
            --speed;
        }
        // Two frames' time gives two frames, no more.
        RendraSim_AdvanceClock(step.interval);
        RendraSim_AdvanceClock(step.interval);
        shown += 2;
        ASSERT_TRUE(m_surface.WaitFor(shown)) << "speed " << step.speed;
        // The wait above accepts more frames than asked for; this shows that no third one came.
        EXPECT_EQ(m_surface.Count(), shown) << "speed " << step.speed;
    }
    // The table ends at step 0. Four calls reach the fastest step, and the fifth is refused with
    // an error.
    ASSERT_TRUE(Rendra4_Fast(m_port) && Rendra4_Fast(m_port) && Rendra4_Fast(m_port) && Rendra4_Fast(m_port));
    EXPECT_FALSE(Rendra4_Fast(m_port));
    EXPECT_EQ(Rendra4_GetLastError(m_port), uint32_t(RENDRA_ERR_PARAMETER));
}

// A port asleep until the manual clock moves plays on once the clock is let go.
TEST_F(PlayerTest, LeavingTheManualClockWakesAWaitingPort)
{
    RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    Open(RENDRA_STREAM_FILE);
    ASSERT_TRUE(Input(Frames(20)));
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));
    ASSERT_TRUE(m_surface.WaitFor(1));
    // The second frame is due 40 ms of a clock that does not move; no wait for
    // the port to fall asleep is needed, as it cannot show a frame meanwhile.
    EXPECT_EQ(m_surface.Count(), 1u);
    // The change of clock itself has to wake the port. If it slept on for the manual time, the
    // other 19 frames would not come.
    RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
    EXPECT_TRUE(m_surface.WaitFor(20));
}

TEST_F(PlayerTest, PauseHoldsAndOneByOneShowsSingleFrames)
{
    RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    Open(RENDRA_STREAM_FILE);
    ASSERT_TRUE(Input(Frames(30)));
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));
    ASSERT_TRUE(m_surface.WaitFor(1));

    ASSERT_TRUE(Rendra4_Pause(m_port, 1));
    // Time for ten frames passes, and the pause lets none through.
    RendraSim_AdvanceClock(400);
    EXPECT_EQ(m_surface.Count(), 1u);
    ASSERT_TRUE(Rendra4_OneByOne(m_port));
    ASSERT_TRUE(m_surface.WaitFor(2));
    ASSERT_TRUE(Rendra4_OneByOne(m_port));
    ASSERT_TRUE(m_surface.WaitFor(3));
    RendraSim_AdvanceClock(400);  // stepping ignores the clock
    EXPECT_EQ(m_surface.Count(), 3u);
    EXPECT_EQ(m_surface.Frames().back().sequence, 2u);

    // Play leaves single frames: the pace goes on from the last frame shown.
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));
    // One frame's time after leaving single frames brings frame 3. The 800 ms that passed during
    // pause and stepping are not made up for.
    RendraSim_AdvanceClock(40);
    ASSERT_TRUE(m_surface.WaitFor(4));
    EXPECT_EQ(m_surface.Frames().back().sequence, 3u);
}

TEST_F(PlayerTest, SourceBufferTakesWholeBlocksThatFit)
{
    int32_t other = -1;
    ASSERT_TRUE(Rendra4_GetPort(&other));
    const unsigned char junk[40] = {};
    // A port without an open stream takes no data, which is an error of order. The zeroed bytes
    // are then refused as a header, and since nothing got opened, Play fails too.
    EXPECT_FALSE(Rendra4_InputData(other, junk, sizeof junk));
    EXPECT_EQ(Rendra4_GetLastError(other), uint32_t(RENDRA_ERR_ORDER));
    EXPECT_FALSE(Rendra4_OpenStream(other, junk, sizeof junk, 2097152));
    EXPECT_EQ(Rendra4_GetLastError(other), uint32_t(RENDRA_ERR_HEADER));
    EXPECT_FALSE(Rendra4_Play(other, nullptr));
    Rendra4_FreePort(other);
    // The number of a freed port is no longer valid, yet the error can still be asked for under
    // it.
    EXPECT_FALSE(Rendra4_Pause(other, 1));
    EXPECT_EQ(Rendra4_GetLastError(other), uint32_t(RENDRA_ERR_PORT));

    Open(RENDRA_STREAM_REALTIME, 4096);
    const std::vector<uint8_t> block = Frames(100);  // larger than the buffer
    ASSERT_GT(block.size(), 4096u);
    const std::vector<uint8_t> half(block.begin(), block.begin() + 2500);
    // A block larger than the whole buffer could never fit and has an error of its own, different
    // from a buffer that is full at the moment.
    EXPECT_FALSE(Input(block));
    EXPECT_EQ(Rendra4_GetLastError(m_port), uint32_t(RENDRA_ERR_BLOCK_TOO_BIG));
    EXPECT_TRUE(Input(half));
    // 2500 and 2500 bytes exceed the 4096 of the buffer. The block is refused as a whole, so the
    // fill below stays at 2500 and nothing is stored in part.
    EXPECT_FALSE(Input(half));  // not playing: nothing is taken out
    EXPECT_EQ(Rendra4_GetLastError(m_port), uint32_t(RENDRA_ERR_BUFFER_FULL));
    EXPECT_EQ(Rendra4_GetSourceBufferRemain(m_port), 2500u);
    ASSERT_TRUE(Rendra4_ResetSourceBuffer(m_port));
    EXPECT_EQ(Rendra4_GetSourceBufferRemain(m_port), 0u);
    EXPECT_TRUE(Input(half));
    ASSERT_TRUE(Rendra4_Play(m_port, nullptr));  // no window: only the callbacks
    // Frames count as shown without a window too, while the registered surface gets none.
    ASSERT_TRUE(WaitFor([&] { return RendraSim_ShownFrames(m_port) > 0; }));
    EXPECT_EQ(m_surface.Count(), 0u);
}

// Key frames first, thrown B frames and the display region.
TEST_F(PlayerTest, DisplayChoicesShapeWhatIsShown)
{
    // Unpaced time and file mode, so the result depends on the packet types and not on the speed
    // of the machine.
    RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
    Open(RENDRA_STREAM_FILE);
    const std::string payload = SimStream::FramePayload("Lobby", 3, 0, "PTZ");
    const SimStream::PacketType types[] = { SimStream::PacketType::P, SimStream::PacketType::Key,
                                            SimStream::PacketType::B, SimStream::PacketType::B,
                                            SimStream::PacketType::P, SimStream::PacketType::Audio,
                                            SimStream::PacketType::B, SimStream::PacketType::B,
                                            SimStream::PacketType::P };
    std::vector<uint8_t> block;
    uint32_t n = 0;
    for (SimStream::PacketType type : types) {
        std::vector<uint8_t> packet(SimStream::kPacketHeaderSize + payload.size());
        // The packets get numbers from 0 and stamps 40 ms apart, so a sequence below is the index
        // in the table of types.
        SimStream::WritePacket(type, SimStream::PackOsdTime(kStart), n * 40, n, payload.data(),
                               uint16_t(payload.size()), packet.data());
        block.insert(block.end(), packet.begin(), packet.end());
        ++n;
    }
    // Throws one B frame of the two between reference frames.
    ASSERT_TRUE(Rendra4_ThrowBFrameNum(m_port, 1));
    // From 176 to 528 and from 144 to 432: a region of 352 x 288, the size expected of the picture
    // below.
    const RENDRA_RECT zoom = { 176, 144, 528, 432 };
    ASSERT_TRUE(Rendra4_SetDisplayRegion(m_port, 0, &zoom, nullptr, 1));
    ASSERT_TRUE(Input(block));
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));
    ASSERT_TRUE(WaitFor([&] { return Rendra4_GetSourceBufferRemain(m_port) == 0; }));
    ASSERT_TRUE(m_surface.WaitFor(5));

    std::vector<uint32_t> sequences;
    for (const Rendra::FrameInfo& frame : m_surface.Frames())
        sequences.push_back(frame.sequence);
    // Frame 0 is a P frame with no key frame before it and is dropped. Of the B pairs 2, 3 and 6,
    // 7 the first of each is thrown, and 5 is sound.
    EXPECT_EQ(sequences, (std::vector<uint32_t>{ 1, 3, 4, 7, 8 }));
    EXPECT_EQ(m_surface.Last().size(), QSize(352, 288));

    // The whole picture again, and a key frame after a reset.
    ASSERT_TRUE(Rendra4_SetDisplayRegion(m_port, 0, nullptr, nullptr, 1));
    // After the reset the port waits for a key frame again, so the same block adds the same five
    // frames and the sixth picture is sequence 1.
    ASSERT_TRUE(Rendra4_ResetSourceBuffer(m_port));
    ASSERT_TRUE(Input(block));
    ASSERT_TRUE(m_surface.WaitFor(10));
    EXPECT_EQ(m_surface.Frames()[5].sequence, 1u);
    EXPECT_EQ(m_surface.Last().size(), QSize(704, 576));
}

int g_fileEnds = 0;
std::mutex g_fileEndLock;

void CountFileEnd(int, void*)
{
    // The end of the file is reported while the test polls the count, so writer and reader share
    // the lock.
    std::lock_guard<std::mutex> guard(g_fileEndLock);
    ++g_fileEnds;
}

int FileEnds()
{
    std::lock_guard<std::mutex> guard(g_fileEndLock);
    return g_fileEnds;
}

TEST_F(PlayerTest, FilePlaysToItsEndAndSeeksToKeyFrames)
{
    RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
    ZelvioTest::TempDir dir;
    const std::string path = dir.File("clip.zs");
    {
        // The block closes the file before the player opens it, so the frames are all written out.
        SimStream::Encoder encoder(Camera(1));
        uint8_t header[SimStream::kHeaderSize];
        encoder.Header(header);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        std::vector<uint8_t> frame;
        for (int i = 0; i < 100; ++i) {
            encoder.NextFrame(&frame);
            out.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
        }
    }
    EXPECT_FALSE(Rendra4_OpenFile(m_port, dir.File("missing.zs").c_str()));
    EXPECT_EQ(Rendra4_GetLastError(m_port), uint32_t(RENDRA_ERR_FILE));
    ASSERT_TRUE(Rendra4_OpenFile(m_port, path.c_str()));
    ASSERT_TRUE(Rendra4_SetFileEndCallback(m_port, CountFileEnd, nullptr));
    uint32_t first = 0, last = 0, count = 0;
    ASSERT_TRUE(Rendra4_GetFileTimeEx(m_port, &first, &last, &count));
    EXPECT_EQ(first, SimStream::PackOsdTime(kStart));
    // 100 frames at 25 a second last 4 seconds. The last frame falls into the second that starts 3
    // after the beginning, hence + 3 here and a file time of 4.
    EXPECT_EQ(last, SimStream::PackOsdTime(kStart + 3));
    EXPECT_EQ(count, 100u);
    EXPECT_EQ(Rendra4_GetFileTime(m_port), 4u);

    g_fileEnds = 0;
    ASSERT_TRUE(Rendra4_Play(m_port, Window()));
    ASSERT_TRUE(WaitFor([] { return FileEnds() == 1; }));
    EXPECT_EQ(m_surface.Count(), 100u);
    EXPECT_EQ(Rendra4_GetPlayPos(m_port), 1.0f);
    // The last frame is stamped 99 x 40 = 3960 ms, cut to whole seconds.
    EXPECT_EQ(Rendra4_GetPlayedTime(m_port), 3u);
    EXPECT_EQ(m_surface.Last().size(), QSize(352, 288));

    // The middle lies in the key-frame group of frames 50 to 74.
    ASSERT_TRUE(Rendra4_SetPlayPos(m_port, 0.55f));
    ASSERT_TRUE(WaitFor([] { return FileEnds() == 2; }));
    const std::vector<Rendra::FrameInfo> frames = m_surface.Frames();
    // Position 0.55 points at frame 55, and playing starts at the key frame before it, 50. Frames
    // 50 to 99 add 50 pictures to the first 100.
    ASSERT_EQ(frames.size(), 150u);
    EXPECT_EQ(frames[100].sequence, 50u);
    // A port that plays a file takes no stream data.
    EXPECT_FALSE(Rendra4_InputData(m_port, reinterpret_cast<const unsigned char*>("x"), 1));
    ASSERT_TRUE(Rendra4_CloseFile(m_port));
    // The first call closed the file, so there is nothing left to close.
    EXPECT_FALSE(Rendra4_CloseFile(m_port));
}

TEST_F(PlayerTest, OnePortOfTheProcessPlaysSound)
{
    int32_t other = -1;
    ASSERT_TRUE(Rendra4_GetPort(&other));
    // Sound needs an open stream or file on the port.
    EXPECT_FALSE(Rendra4_PlaySound(other));  // nothing open on it
    EXPECT_EQ(Rendra4_GetLastError(other), uint32_t(RENDRA_ERR_ORDER));

    Open(RENDRA_STREAM_REALTIME);
    ASSERT_TRUE(Rendra4_Play(m_port, nullptr));
    ASSERT_TRUE(Rendra4_SetVolume(m_port, 0x4000));
    ASSERT_TRUE(Rendra4_PlaySound(m_port));
    EXPECT_EQ(RendraSim_SoundPort(), m_port);
    EXPECT_EQ(Rendra4_GetVolume(m_port), 0x4000);

    std::vector<uint8_t> audio(SimStream::kPacketHeaderSize + 4);
    SimStream::WritePacket(SimStream::PacketType::Audio, SimStream::kNoOsdTime, 0, 0, "abcd", 4, audio.data());
    std::vector<uint8_t> block = Frames(1);
    // The sound packet follows a picture in the same block, so the port has to sort the two kinds.
    // The port has no window, and sound is still counted.
    block.insert(block.end(), audio.begin(), audio.end());
    ASSERT_TRUE(Input(block));
    ASSERT_TRUE(WaitFor([&] { return RendraSim_AudioFrames(m_port) == 1; }));

    uint8_t header[SimStream::kHeaderSize];
    m_encoder->Header(header);
    ASSERT_TRUE(Rendra4_OpenStream(other, header, sizeof header, 65536));
    ASSERT_TRUE(Rendra4_PlaySound(other));
    // The second port takes the sound over without the first being stopped.
    EXPECT_EQ(RendraSim_SoundPort(), other);
    ASSERT_TRUE(Rendra4_StopSound());
    // -1 means that no port plays sound.
    EXPECT_EQ(RendraSim_SoundPort(), -1);
    EXPECT_EQ(Rendra4_GetVolume(m_port), 0x4000);  // kept for the next time
    Rendra4_FreePort(other);
}

// A header is damaged or hostile when it announces a picture of no size or
// beyond the format's limits: the player refuses it before allocating.
TEST_F(PlayerTest, HeaderOutsideTheFormatsLimitsIsRefused)
{
    struct Case {
        uint16_t width, height;
        bool opens;
    };
    // The limits themselves still open, one beyond them does not, and a zero in either direction
    // is refused.
    const Case cases[] = {
        { 704, 576, true },
        { SimStream::kMaxWidth, SimStream::kMaxHeight, true },
        { 65535, 65535, false },
        { uint16_t(SimStream::kMaxWidth + 1), 576, false },
        { 704, uint16_t(SimStream::kMaxHeight + 1), false },
        { 0, 576, false },
        { 704, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SimStream::StreamInfo info;
        info.width = c.width;
        info.height = c.height;
        uint8_t header[SimStream::kHeaderSize];
        SimStream::WriteHeader(info, header);
        ASSERT_EQ(Rendra4_OpenStream(m_port, header, sizeof header, 65536) != 0, c.opens);
        if (c.opens) {
            int32_t width = 0, height = 0;
            EXPECT_TRUE(Rendra4_GetPictureSize(m_port, &width, &height));
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            // The port is used for the next case too, so a stream that opened is closed again.
            EXPECT_TRUE(Rendra4_CloseStream(m_port));
        } else {
            EXPECT_EQ(Rendra4_GetLastError(m_port), uint32_t(RENDRA_ERR_HEADER));
        }
    }

    // Random bytes behind a valid magic and version: whatever opens stays
    // within the limits.
    std::mt19937 random(72);
    int opened = 0;
    for (int i = 0; i < 2000; ++i) {
        uint8_t header[SimStream::kHeaderSize];
        for (uint8_t& byte : header)
            byte = uint8_t(random());
        header[0] = 'Z';
        header[1] = 'S';
        header[2] = SimStream::kVersion;
        // Width and height stand in two bytes each, the low one first. Clearing the upper half of
        // the high byte keeps every fourth header's sizes at 4095 or below, so some of them can
        // pass the limits.
        if (i % 4 == 0) {  // some small enough to open
            header[5] &= 0x0F;
            header[7] &= 0x0F;
        }
        if (!Rendra4_OpenStream(m_port, header, sizeof header, 65536)) {
            ASSERT_EQ(Rendra4_GetLastError(m_port), uint32_t(RENDRA_ERR_HEADER));
            continue;
        }
        ++opened;
        const int width = header[4] | header[5] << 8, height = header[6] | header[7] << 8;
        EXPECT_GT(width, 0);
        EXPECT_LE(width, int(SimStream::kMaxWidth));
        EXPECT_GT(height, 0);
        EXPECT_LE(height, int(SimStream::kMaxHeight));
        ASSERT_TRUE(Rendra4_CloseStream(m_port));
    }
    // Without a header that opened, the checks in the loop would not have run at all.
    EXPECT_GT(opened, 0);
}

// A picture that cannot be allocated is painted nowhere, and the painter
// recovers with the next sound frame. A size QImage refuses stands for the
// memory that was not there.
TEST(FramePainterTest, APictureThatCannotBeAllocatedPaintsNothing)
{
    Rendra::Packet frame;
    frame.kind = Rendra::PacketKind::Key;
    frame.camera = QStringLiteral("Lobby");
    // QImage gives a null image for a negative width, which takes the painter down the same path
    // as a failed allocation.
    frame.width = -1;
    frame.height = 576;
    Rendra::FramePainter painter;
    QImage picture;
    EXPECT_FALSE(painter.Paint(frame, picture, true));
    EXPECT_TRUE(picture.isNull());

    frame.width = 352;
    frame.height = 288;
    // The last argument is false here, and the painter still has to paint: the failed attempt must
    // not count as a picture already made.
    EXPECT_TRUE(painter.Paint(frame, picture, false));
    EXPECT_EQ(picture.size(), QSize(352, 288));
}

// The picture follows the channel's brightness level; no level is the
// device's middle one.
TEST(FramePainterTest, ThePictureGetsBrighterWithTheBrightnessLevel)
{
    // Each level gets a new painter and a new picture, so nothing painted at an earlier level is
    // reused. The result is the mean grey value of all pixels.
    auto meanAt = [](int level) {
        Rendra::Packet frame;
        frame.kind = Rendra::PacketKind::Key;
        frame.channel = 1;
        frame.width = 352;
        frame.height = 288;
        frame.brightness = level;
        Rendra::FramePainter painter;
        QImage picture;
        EXPECT_TRUE(painter.Paint(frame, picture, true));
        double sum = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                sum += qGray(picture.pixel(x, y));
        return sum / (picture.width() * picture.height());
    };
    // 0 stands for no level and has to look like 6.
    EXPECT_DOUBLE_EQ(meanAt(0), meanAt(6));
    double last = 0;
    for (int level : { 1, 3, 6, 8, 10 }) {
        const double mean = meanAt(level);
        // Strictly brighter from level to level; the start value 0 also rules out a black picture
        // at level 1.
        EXPECT_GT(mean, last) << level;
        last = mean;
    }

    // A level that changes between frames repaints the picture.
    Rendra::Packet frame;
    frame.kind = Rendra::PacketKind::Key;
    frame.width = 64;
    frame.height = 48;
    frame.brightness = 2;
    Rendra::FramePainter painter;
    QImage picture;
    ASSERT_TRUE(painter.Paint(frame, picture, true));
    const QRgb dark = picture.pixel(32, 24);
    frame.brightness = 9;
    // Size and kind stay the same and the last argument is false, so the changed level alone has
    // to bring about the repaint.
    ASSERT_TRUE(painter.Paint(frame, picture, false));
    EXPECT_GT(qGray(picture.pixel(32, 24)), qGray(dark));
}

}  // namespace

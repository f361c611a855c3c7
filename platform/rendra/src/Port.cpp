/*
 * Plays one port: callers buffer stream bytes or open an indexed file, and one decode thread turns
 * them into pictures. Play starts that thread in Run, which has Refill parse bytes, Append queue
 * the packets, DueIn tell how long to wait and Show hand out the frame. m_mutex guards the shared
 * state and m_wake tells Run to look again; parsing, painting and callbacks run with the mutex
 * released, and m_generation reveals a reset made meanwhile. The open mode must be set before a
 * source is opened, and a source opened before Play.
 */
#include "Port.h"

#include "Clock.h"
#include "Shared.h"
#include "Surfaces.h"
#include "rendra/RendraSim.h"

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Rendra {
namespace {

constexpr uint32_t kMinBuffer = 1024;
// 64 MiB; OpenStream accepts both limits themselves.
constexpr uint32_t kMaxBuffer = 64u << 20;
constexpr uint32_t kMaxDisplayBuf = 64;
// Each step doubles or halves the pace, so four steps reach 16 times or a sixteenth.
constexpr int kMaxSpeed = 4;
constexpr size_t kFileChunk = 64 * 1024;

}  // namespace

Port::Port(int number) : m_number(number) {}

Port::~Port()
{
    Shutdown();
}

// Closes whichever source is open and forgets the callbacks only afterwards, when the decode
// thread has been joined.
void Port::Shutdown()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (OnDecodeThread())
        return;  // from one of its own callbacks: the port is still in use
    CloseLocked(lock);
    m_drawFun = nullptr;
    m_displayCallback = nullptr;
    m_fileEndCallback = nullptr;
}

// Reads m_thread, so the caller must hold m_mutex. The closing and stopping methods ask it first,
// because a thread cannot join itself.
bool Port::OnDecodeThread() const
{
    return m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id();
}

bool Port::IsOpen()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_source != Source::None;
}

// ------------------------------------------------------------------ streams

uint32_t Port::SetStreamOpenMode(uint32_t mode)
{
    // The mode is fixed while a source is open: Append drops late frames by it and DueIn decides
    // by it whether to wait.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (mode != RENDRA_STREAM_REALTIME && mode != RENDRA_STREAM_FILE)
        return RENDRA_ERR_PARAMETER;
    if (m_source != Source::None)
        return RENDRA_ERR_ORDER;
    m_openMode = mode;
    return RENDRA_NOERROR;
}

uint32_t Port::OpenStream(const unsigned char* header, uint32_t size, uint32_t bufferSize)
{
    // The header is checked and read for the picture size, but its bytes are not buffered; Refill
    // passes the size to the decoder instead. On an error the port stays closed and unchanged.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::None)
        return RENDRA_ERR_ORDER;
    if (!header || size < StreamDecoder::kHeaderSize || bufferSize < kMinBuffer || bufferSize > kMaxBuffer)
        return RENDRA_ERR_PARAMETER;
    int width = 0, height = 0;
    if (!StreamDecoder::CheckHeader(header, size, width, height))
        return RENDRA_ERR_HEADER;
    Begin(Source::Stream, width, height);
    m_capacity = bufferSize;
    m_raw.clear();
    return RENDRA_NOERROR;
}

// Common start of a stream and a file, called with the mutex held; it does not start playing. The
// frame counters are zeroed here and not on closing, so they can still be read after a close.
void Port::Begin(Source source, int width, int height)
{
    m_source = source;
    m_width = width;
    m_height = height;
    ClearQueue();
    m_resetDecoder = true;
    m_needKey = true;
    m_shownAny = false;
    m_shownTime = RENDRA_NO_TIME;
    m_shown = m_skipped = m_audio = 0;
}

uint32_t Port::CloseStream()
{
    return Close(Source::Stream);
}

// The expected source must match, so CloseStream leaves an open file alone and CloseFile an open
// stream.
uint32_t Port::Close(Source source)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_source != source || OnDecodeThread())
        return RENDRA_ERR_ORDER;
    CloseLocked(lock);
    return RENDRA_NOERROR;
}

void Port::CloseLocked(std::unique_lock<std::mutex>& lock)
{
    // Must come first: the decode thread may be reading m_file with the mutex released, and only
    // the join makes it sure that it has finished.
    StopLocked(lock);
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_source = Source::None;
    m_raw.clear();
    // clear() alone would keep the stream's whole buffer allocated while the port is closed.
    m_raw.shrink_to_fit();
    ClearQueue();
    m_keys.clear();
    // The region goes with the source, whereas the open mode, display buffers, ThrowB count and
    // callbacks last until the next open.
    m_hasRegion = false;
    m_shownAny = false;
    m_shownTime = RENDRA_NO_TIME;
}

void Port::ClearQueue()
{
    m_queue.clear();
    m_queuedBytes = 0;
    m_queuedVideo = 0;
    m_heldBytes = 0;
    m_bRun = 0;
    // A Refill that is parsing without the mutex compares this number afterwards and discards its
    // packets, which belong to the state cleared here.
    ++m_generation;
}

uint32_t Port::InputData(const unsigned char* data, uint32_t size)
{
    // Takes a block whole or not at all. With a capacity of 4096 and 3000 bytes buffered, a block
    // of 1096 fits, one of 1097 gets RENDRA_ERR_BUFFER_FULL and may be offered again later, and
    // one of 5000 could never fit.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::Stream)
        return RENDRA_ERR_ORDER;
    if (!data || size == 0)
        return RENDRA_ERR_PARAMETER;
    if (size > m_capacity)
        return RENDRA_ERR_BLOCK_TOO_BIG;
    // Bytes count against the capacity from input until their packet leaves the queue: raw, then
    // held while being parsed, then queued.
    const size_t buffered = m_raw.size() + m_queuedBytes + m_heldBytes;
    if (buffered + size > m_capacity)
        return RENDRA_ERR_BUFFER_FULL;
    m_raw.insert(m_raw.end(), data, data + size);
    m_wake.notify_all();
    return RENDRA_NOERROR;
}

uint32_t Port::SourceRemain()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::Stream)
        return 0;
    return uint32_t(m_raw.size() + m_queuedBytes + m_heldBytes);
}

uint32_t Port::ResetSource()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::Stream)
        return RENDRA_ERR_ORDER;
    m_raw.clear();
    ClearQueue();
    // Only a flag, because the decode thread may be using the decoder without the mutex at this
    // moment; Refill does the reset.
    m_resetDecoder = true;
    m_needKey = true;
    // Without an anchor the next frame is due at once and sets the pace for those after it.
    m_anchored = false;
    m_wake.notify_all();
    return RENDRA_NOERROR;
}

uint32_t Port::SetDisplayBuf(uint32_t frames)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (frames == 0 || frames > kMaxDisplayBuf)
        return RENDRA_ERR_PARAMETER;
    // Takes effect when Append next queues packets of a real-time stream.
    m_displayBuf = frames;
    return RENDRA_NOERROR;
}

// -------------------------------------------------------------------- files

uint32_t Port::OpenFile(const char* path)
{
    // Everything up to Begin works on local variables, so a file that fails to open or to scan
    // leaves the port as it was. A file without video frames still opens, with no times and a
    // frame count of 0.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::None)
        return RENDRA_ERR_ORDER;
    if (!path || !*path)
        return RENDRA_ERR_PARAMETER;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return RENDRA_ERR_FILE;
    uint8_t header[StreamDecoder::kHeaderSize];
    int width = 0, height = 0;
    if (std::fread(header, 1, sizeof header, file) != sizeof header
        || !StreamDecoder::CheckHeader(header, sizeof header, width, height)) {
        std::fclose(file);
        return RENDRA_ERR_HEADER;
    }

    // One pass over the file finds its times and where its key frames start.
    StreamDecoder index;
    index.SetPictureSize(width, height);
    std::vector<KeyEntry> keys;
    uint32_t firstTime = RENDRA_NO_TIME, lastTime = RENDRA_NO_TIME, frames = 0;
    int32_t firstStamp = 0, lastStamp = 0;
    long offset = long(sizeof header);
    std::vector<uint8_t> chunk(kFileChunk);
    std::deque<Packet> packets;
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0)
            break;
        index.Feed(chunk.data(), got, packets);
        for (const Packet& packet : packets) {
            if (packet.IsVideo()) {
                if (frames == 0) {
                    firstTime = packet.packedTime;
                    firstStamp = packet.stamp;
                }
                lastTime = packet.packedTime;
                lastStamp = packet.stamp;
                ++frames;
                if (packet.kind == PacketKind::Key)
                    keys.push_back({ packet.stamp, offset });
            }
            // Added after the key entry is stored, so that the entry points at the packet's first
            // byte. Audio and info packets count too: after a first packet of 100 bytes, a key
            // frame is noted at the header size + 100.
            offset += long(packet.bytes);
        }
        packets.clear();
    }
    // fread returns 0 at the end and on a failure alike; only ferror tells them apart.
    if (std::ferror(file)) {
        std::fclose(file);
        return RENDRA_ERR_FILE;
    }
    // Back to the first packet; a successful seek also clears the end-of-file mark left by the
    // scan.
    std::fseek(file, long(sizeof header), SEEK_SET);

    Begin(Source::File, width, height);
    m_file = file;
    m_keys = std::move(keys);
    m_fileFirstTime = firstTime;
    m_fileLastTime = lastTime;
    m_fileFirstStamp = firstStamp;
    m_fileLastStamp = lastStamp;
    m_fileFrames = frames;
    m_fileEnd = false;
    m_endReported = false;
    // No seek is pending; any offset from 0 up would be carried out by Refill.
    m_seekTo = -1;
    return RENDRA_NOERROR;
}

uint32_t Port::CloseFile()
{
    return Close(Source::File);
}

uint32_t Port::SetFileEndCallback(RENDRA_FILE_END_CALLBACK callback, void* user)
{
    // The function and its user value change together under the mutex, and Run copies both under
    // it, so a callback never gets the other one's value.
    std::lock_guard<std::mutex> guard(m_mutex);
    m_fileEndCallback = callback;
    m_fileEndUser = user;
    return RENDRA_NOERROR;
}

uint32_t Port::FileTimes(uint32_t* first, uint32_t* last, uint32_t* frames, uint32_t* seconds)
{
    // Each pointer may be null when its value is not wanted.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::File)
        return RENDRA_ERR_ORDER;
    if (first)
        *first = m_fileFirstTime;
    if (last)
        *last = m_fileLastTime;
    if (frames)
        *frames = m_fileFrames;
    if (seconds) {
        // The last frame lasts as long as the one before it.
        const int64_t span = int64_t(m_fileLastStamp) - m_fileFirstStamp;
        // The mean distance between frames, added for the last one before rounding up to whole
        // seconds. 100 frames 40 ms apart span 3960 ms, and with 40 more make exactly 4 seconds;
        // 101 frames make 5.
        const int64_t frame = m_fileFrames > 1 ? span / (m_fileFrames - 1) : 0;
        *seconds = m_fileFrames == 0 ? 0 : uint32_t((span + frame + 999) / 1000);
    }
    return RENDRA_NOERROR;
}

uint32_t Port::PlayPos(float& position)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::File)
        return RENDRA_ERR_ORDER;
    const int64_t span = int64_t(m_fileLastStamp) - m_fileFirstStamp;
    // With no span to divide by, as in a file of one frame, the position jumps from 0 to 1 once
    // that frame was shown and the end was read.
    if (!m_shownAny || span <= 0)
        position = m_shownAny && m_fileEnd ? 1.0f : 0.0f;
    else
        position = std::clamp(float(double(m_shownStamp - m_fileFirstStamp) / double(span)), 0.0f, 1.0f);
    return RENDRA_NOERROR;
}

uint32_t Port::SetPlayPos(float position)
{
    // PlayPos keeps telling the old place until a frame from the new one is shown, since the last
    // shown stamp is not touched here.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source != Source::File)
        return RENDRA_ERR_ORDER;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(position >= 0.0f && position <= 1.0f))
        return RENDRA_ERR_PARAMETER;
    const int32_t target
        = m_fileFirstStamp + int32_t(std::lround(double(m_fileLastStamp - m_fileFirstStamp) * position));
    long offset = long(StreamDecoder::kHeaderSize);
    // The entries are in file order and the last one not past the target wins: with keys at 0,
    // 4000 and 8000 ms, a target of 5000 starts at 4000. Without a match, reading starts just
    // behind the header.
    for (const KeyEntry& key : m_keys)
        if (key.stamp <= target)
            offset = key.offset;
    // Left for Refill to carry out, as the decode thread may be in the middle of a read from the
    // same file.
    m_seekTo = offset;
    ClearQueue();
    m_resetDecoder = true;
    m_needKey = true;
    m_anchored = false;
    // Both flags are cleared so that a file played to its end goes on from here and reports its
    // end again.
    m_fileEnd = false;
    m_endReported = false;
    m_wake.notify_all();
    return RENDRA_NOERROR;
}

// ------------------------------------------------------------------ display

uint32_t Port::Play(void* window)
{
    // Calling it while already playing switches the window and ends a pause or stepping, but keeps
    // the running thread. A null window still plays: Show then skips only the presenting.
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_source == Source::None)
        return RENDRA_ERR_ORDER;
    if (m_failNextPlay != RENDRA_NOERROR) {
        const uint32_t error = m_failNextPlay;
        // Cleared as it is used, so only one call fails.
        m_failNextPlay = RENDRA_NOERROR;
        return error;
    }
    m_window = window;
    m_paused = false;
    m_stepping = false;
    m_steps = 0;
    Reanchor();
    if (!m_playing) {
        m_playing = true;
        // Must be false before the thread starts, since the last stop left it true and Run would
        // return at once. The new thread then waits for the mutex until this method returns.
        m_quit = false;
        m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_all();
    return RENDRA_NOERROR;
}

uint32_t Port::Stop()
{
    // Keeps the source and its queue, so a later Play goes on with the next frame. Stopping a port
    // that does not play is no error.
    std::unique_lock<std::mutex> lock(m_mutex);
    return StopLocked(lock);
}

uint32_t Port::StopLocked(std::unique_lock<std::mutex>& lock)
{
    if (OnDecodeThread())
        return RENDRA_ERR_ORDER;
    if (m_thread.joinable()) {
        m_quit = true;
        m_wake.notify_all();
        // Moved into a local variable because the mutex has to be released for the join: Run needs
        // it to wake from its wait or to finish a frame, and holding it here would block both
        // threads for good.
        std::thread thread = std::move(m_thread);
        lock.unlock();
        thread.join();
        lock.lock();
    }
    m_playing = false;
    m_window = nullptr;
    m_paused = false;
    m_stepping = false;
    m_steps = 0;
    m_speed = 0;
    m_anchored = false;
    return RENDRA_NOERROR;
}

uint32_t Port::Pause(bool pause)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_playing)
        return RENDRA_ERR_ORDER;
    if (m_paused != pause) {
        m_paused = pause;
        // Without a new anchor the time spent paused would count as played, and the frames after
        // it would rush by. If the last frame had stamp 1000, the one at 1040 comes 40 ms after
        // resuming at normal speed.
        Reanchor();
        m_wake.notify_all();
    }
    return RENDRA_NOERROR;
}

uint32_t Port::OneByOne()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_playing)
        return RENDRA_ERR_ORDER;
    m_paused = false;
    // Lasts until Play or a stop; Pause(false) does not end it.
    m_stepping = true;
    // Calls add up, and Show uses one step per frame, so skipped frames and audio cost none.
    ++m_steps;
    m_wake.notify_all();
    return RENDRA_NOERROR;
}

uint32_t Port::ChangeSpeed(int step)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_playing)
        return RENDRA_ERR_ORDER;
    // The step is relative to the present speed; one that would leave -4 to 4 is refused and
    // changes nothing.
    if (std::abs(m_speed + step) > kMaxSpeed)
        return RENDRA_ERR_PARAMETER;
    m_speed += step;
    Reanchor();
    m_wake.notify_all();
    return RENDRA_NOERROR;
}

void Port::Reanchor()
{
    // The next frame keeps its distance to the last one shown, at the new pace.
    m_anchored = m_shownAny;
    m_anchorClock = ClockNow();
    m_anchorStamp = m_shownStamp;
}

uint32_t Port::ThrowB(uint32_t count)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source == Source::None)
        return RENDRA_ERR_ORDER;
    // Only stores the limit; Run applies it from the next frame on.
    m_throwB = count;
    return RENDRA_NOERROR;
}

uint32_t Port::PictureSize(int32_t& width, int32_t& height)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source == Source::None)
        return RENDRA_ERR_ORDER;
    // The size comes from the header at first and follows the frames once Show has handled one.
    if (m_width <= 0 || m_height <= 0)
        return RENDRA_ERR_NO_PICTURE;
    width = m_width;
    height = m_height;
    return RENDRA_NOERROR;
}

uint32_t Port::SetRegion(uint32_t region, const RENDRA_RECT* rect, bool enable)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (region != 0)
        return RENDRA_ERR_PARAMETER;
    if (!rect || !enable) {
        m_hasRegion = false;
        return RENDRA_NOERROR;
    }
    if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top)
        return RENDRA_ERR_PARAMETER;
    // The right and bottom of the caller's rectangle lie just outside it, while QRect's corners
    // lie inside: 0, 0, 100, 50 is stored with the corner 99, 49 and is 100 x 50. Region adds the
    // 1 back.
    m_region = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    m_hasRegion = true;
    return RENDRA_NOERROR;
}

uint32_t Port::RegisterDrawFun(RENDRA_DRAW_FUN function, int user)
{
    // Show copies the function under the mutex, so a change made while a frame is being shown
    // counts from the next one. Null turns the drawing off.
    std::lock_guard<std::mutex> guard(m_mutex);
    m_drawFun = function;
    m_drawUser = user;
    return RENDRA_NOERROR;
}

uint32_t Port::SetDisplayCallBack(RENDRA_DISPLAY_CALLBACK callback)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_displayCallback = callback;
    return RENDRA_NOERROR;
}

uint32_t Port::SpecialData(uint32_t& packedTime)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source == Source::None)
        return RENDRA_ERR_ORDER;
    packedTime = m_shownAny ? m_shownTime : RENDRA_NO_TIME;
    return RENDRA_NOERROR;
}

uint32_t Port::PlayedTime(uint32_t& seconds)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_source == Source::None)
        return RENDRA_ERR_ORDER;
    // Stream time and not time spent playing: a file counts from its first frame even after a
    // seek, a stream from the first frame shown. 1999 ms give 1 second.
    const int32_t first = m_source == Source::File ? m_fileFirstStamp : m_firstStamp;
    seconds = m_shownAny && m_shownStamp > first ? uint32_t((m_shownStamp - first) / 1000) : 0;
    return RENDRA_NOERROR;
}

void Port::Wake()
{
    // Under the manual clock Run waits without a time limit, and AdvanceClock signals nobody, so a
    // port sees the new time only after this call or another wake-up.
    std::lock_guard<std::mutex> guard(m_mutex);
    m_wake.notify_all();
}

uint32_t Port::AudioFrames()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_audio;
}

uint32_t Port::ShownFrames()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_shown;
}

uint32_t Port::SkippedFrames()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_skipped;
}

uint32_t Port::DisplayBuf()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_displayBuf;
}

int Port::SpeedStep()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_speed;
}

uint32_t Port::ThrownB()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_throwB;
}

bool Port::Region(RENDRA_RECT& rect)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_hasRegion)
        return false;
    rect = { m_region.left(), m_region.top(), m_region.right() + 1, m_region.bottom() + 1 };
    return true;
}

void Port::FailNextPlay(uint32_t error)
{
    // Stays set across closing and opening until a Play uses it up; RENDRA_NOERROR cancels it.
    std::lock_guard<std::mutex> guard(m_mutex);
    m_failNextPlay = error;
}

// ------------------------------------------------------------ decode thread

void Port::Append(std::deque<Packet>& packets)
{
    // The byte and video counts must match the queue's content at all times, as InputData and the
    // dropping below rely on them.
    for (Packet& packet : packets) {
        m_queuedBytes += packet.bytes;
        if (packet.IsVideo())
            ++m_queuedVideo;
        m_queue.push_back(std::move(packet));
    }
    packets.clear();
    if (m_openMode != RENDRA_STREAM_REALTIME || m_source != Source::Stream)
        return;
    // Real time: frames older than the display buffers are never shown; a
    // port still waiting for a picture starts at the latest key frame.
    if (m_needKey) {
        auto key = std::find_if(m_queue.rbegin(), m_queue.rend(),
                                [](const Packet& packet) { return packet.kind == PacketKind::Key; });
        // No key frame yet: the packets stay queued and Run skips their video frames itself.
        if (key == m_queue.rend())
            return;
        // Counts the packets ahead of the latest key frame. For P, P, I, P the reverse iterator
        // stands 3 from rend(), so 2 are dropped and the key frame comes to the front.
        const size_t before = size_t(m_queue.rend() - key) - 1;
        for (size_t i = 0; i < before; ++i)
            DropFront();
        return;
    }
    // Takes packets of any kind from the front until few enough video frames are left: with 6
    // buffers and 9 queued frames, 3 go, along with the audio between them.
    while (m_queuedVideo > m_displayBuf && !m_queue.empty())
        DropFront();
}

void Port::DropFront()
{
    // Needs a queue that is not empty. The counts are taken before pop_front, which ends the life
    // of the packet referred to.
    const Packet& old = m_queue.front();
    if (old.IsVideo()) {
        --m_queuedVideo;
        ++m_skipped;
    }
    m_queuedBytes -= old.bytes;
    m_queue.pop_front();
}

bool Port::Refill(std::unique_lock<std::mutex>& lock)
{
    // Taken before the mutex is released, to be compared after it is held again. The result false
    // means there is nothing to read; true means Run should look again, even if the packets were
    // thrown away.
    const uint32_t generation = m_generation;
    if (m_resetDecoder) {
        m_decoder.Reset();
        m_decoder.SetPictureSize(m_width, m_height);
        m_resetDecoder = false;
    }
    std::deque<Packet> packets;
    if (m_source == Source::Stream) {
        if (m_raw.empty())
            return false;
        // Swapped, not copied: both buffers keep their capacity.
        m_parsing.clear();
        m_parsing.swap(m_raw);
        // The bytes count as buffered while they are parsed.
        m_heldBytes += m_parsing.size();
        lock.unlock();
        m_decoder.Feed(m_parsing.data(), m_parsing.size(), packets);
        const size_t held = m_decoder.Held();
        lock.lock();
        if (generation != m_generation)
            return true;  // reset meanwhile: forget what was parsed
        // Replaces the whole parsed size by what the decoder still holds; complete packets are
        // counted by Append from here on.
        m_heldBytes = held;
    } else {
        // Comes before the end-of-file test and on the thread that does the reading, so no seek
        // falls into a running fread.
        if (m_seekTo >= 0) {
            std::fseek(m_file, m_seekTo, SEEK_SET);
            m_seekTo = -1;
        }
        if (m_fileEnd)
            return false;
        m_fileChunk.resize(kFileChunk);
        // Stays valid without the mutex, because CloseLocked joins this thread before it closes
        // the file.
        std::FILE* file = m_file;
        lock.unlock();
        const size_t got = std::fread(m_fileChunk.data(), 1, m_fileChunk.size(), file);
        if (got > 0)
            m_decoder.Feed(m_fileChunk.data(), got, packets);
        lock.lock();
        if (generation != m_generation)
            return true;
        // Set only after the generation test: a seek made during the last read cleared the flag,
        // and setting it again would stop the file at the new place.
        if (got == 0)
            m_fileEnd = true;
    }
    Append(packets);
    return true;
}

int64_t Port::DueIn(const Packet& frame)
{
    // A real-time stream shows its frames as they come. A file is paced whatever the open mode
    // says.
    if (m_openMode != RENDRA_STREAM_FILE && m_source == Source::Stream)
        return 0;
    if (m_stepping || ClockKind() == RENDRA_CLOCK_UNPACED)
        return 0;
    const int64_t now = ClockNow();
    // The first frame is due now and becomes the point later ones are measured from. The anchor
    // then stays, so small delays do not add up from frame to frame.
    if (!m_anchored) {
        m_anchored = true;
        m_anchorClock = now;
        m_anchorStamp = frame.stamp;
        return 0;
    }
    // Divides the distance by 2 to the power of the speed: a frame 400 ms past the anchor waits
    // 200 ms at speed 1 and 800 ms at speed -1.
    const double distance = std::ldexp(double(int64_t(frame.stamp) - m_anchorStamp), -m_speed);
    // A stamp before the anchor gives a negative distance and is taken as due at the anchor.
    const int64_t due = m_anchorClock + int64_t(std::llround(std::max(0.0, distance)));
    return due > now ? due - now : 0;
}

void Port::Run()
{
    // Holds the mutex except in waits and where Refill, Show or the file-end callback release it.
    // Each of these is followed by a fresh pass through the loop, so no decision rests on old
    // state and a needless wake-up does nothing.
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        if (m_paused || (m_stepping && m_steps == 0)) {
            m_wake.wait(lock);
            continue;
        }
        const bool live = m_source == Source::Stream && m_openMode == RENDRA_STREAM_REALTIME;
        // A live stream is parsed even while frames are queued, so that Append can drop the old
        // ones. Otherwise bytes wait until the queue is empty, and the buffer fills until
        // InputData refuses more.
        if (m_queue.empty() || (live && !m_raw.empty())) {
            if (Refill(lock))
                continue;
            if (m_source == Source::File && m_fileEnd && !m_endReported && m_queue.empty()) {
                // Set before the callback, so that a SetPlayPos made within it can clear the flag
                // again and have the next end reported.
                m_endReported = true;
                RENDRA_FILE_END_CALLBACK callback = m_fileEndCallback;
                void* user = m_fileEndUser;
                if (callback) {
                    lock.unlock();
                    callback(m_number, user);
                    lock.lock();
                }
                continue;
            }
            m_wake.wait(lock);
            continue;
        }
        Packet& next = m_queue.front();
        if (!next.IsVideo()) {
            // Audio is counted only on the port that has the sound, and it never waits for its
            // time.
            if (next.kind == PacketKind::Audio && SoundPort() == m_number)
                ++m_audio;
            m_queuedBytes -= next.bytes;
            m_queue.pop_front();
            continue;
        }
        const bool isB = next.kind == PacketKind::B;
        // With m_throwB at 2, the run I B B B P loses its first two B frames and shows the third.
        const bool skip = (m_needKey && next.kind != PacketKind::Key) || (isB && m_bRun < m_throwB);
        if (!skip) {
            const int64_t wait = DueIn(next);
            if (wait > 0) {
                // The manual clock does not move by itself, so a time limit would mean nothing;
                // Wake ends this wait.
                if (ClockKind() == RENDRA_CLOCK_MANUAL)
                    m_wake.wait(lock);
                else
                    m_wake.wait_for(lock, std::chrono::milliseconds(wait));
                continue;
            }
        }
        // Skipped B frames count as well, or the limit would never be reached; any other kind
        // starts the run anew.
        m_bRun = isB ? m_bRun + 1 : 0;
        // Taken out of the queue before Show releases the mutex, since a reset may clear the queue
        // meanwhile.
        Packet frame = std::move(m_queue.front());
        m_queue.pop_front();
        m_queuedBytes -= frame.bytes;
        --m_queuedVideo;
        if (skip) {
            ++m_skipped;
            continue;
        }
        m_needKey = false;
        Show(frame, lock);
    }
}

void Port::Show(Packet& frame, std::unique_lock<std::mutex>& lock)
{
    if (m_steps > 0)
        --m_steps;
    // Copied while the mutex is held; the work below runs without it, so a callback may call the
    // port's own methods without blocking on it.
    RENDRA_DRAW_FUN drawFun = m_drawFun;
    const int drawUser = m_drawUser;
    RENDRA_DISPLAY_CALLBACK displayCallback = m_displayCallback;
    void* window = m_window;
    const bool hasRegion = m_hasRegion;
    const QRect region = m_region;
    if (frame.width <= 0 || frame.height <= 0) {
        // A frame that carries no size is painted at the last known one.
        frame.width = m_width;
        frame.height = m_height;
    }
    // The frame counts as shown from here, so that a change of pace made as
    // soon as its picture appears starts from it.
    if (!m_shownAny)
        m_firstStamp = frame.stamp;
    m_shownAny = true;
    m_shownTime = frame.packedTime;
    m_shownStamp = frame.stamp;
    m_width = frame.width;
    m_height = frame.height;
    lock.unlock();

    if (!m_painter.Paint(frame, m_picture, m_paintedOver || drawFun)) {
        // Nothing to show or hand out; the frame still counts as skipped.
        lock.lock();
        ++m_skipped;
        return;
    }
    // Remembers that foreign drawing is on the picture: after the function is removed, one more
    // whole repaint is needed to wipe it off.
    m_paintedOver = drawFun != nullptr;
    if (drawFun) {
        // Ends with this block, so the drawing is finished before the pixels are handed on.
        QPainter painter(&m_picture);
        drawFun(m_number, &painter, drawUser);
    }
    if (displayCallback) {
        CallbackFrame current;
        current.port = m_number;
        current.buffer = reinterpret_cast<const char*>(m_picture.constBits());
        current.description = frame.camera + QLatin1Char(' ') + FramePainter::TimeText(frame.packedTime);
        SetCallbackFrame(&current);
        displayCallback(m_number, reinterpret_cast<char*>(const_cast<uchar*>(m_picture.constBits())),
                        int(m_picture.sizeInBytes()), m_picture.width(), m_picture.height(), frame.stamp,
                        RENDRA_FRAME_RGB32, 0);
        // current lives only in this block, so the pointer to it must not outlast the callback.
        SetCallbackFrame(nullptr);
    }
    if (window) {
        FrameInfo info;
        info.port = m_number;
        info.sequence = frame.sequence;
        info.packedTime = frame.packedTime;
        info.stamp = frame.stamp;
        info.camera = frame.camera;
        // Clipped to the picture: in one 704 wide, a region from 600 to 800 shows the last 104
        // columns. A region wholly outside is not valid and the whole picture is shown.
        const QRect shown = hasRegion ? region.intersected(m_picture.rect()) : QRect();
        PresentTo(window, info, shown.isValid() && shown != m_picture.rect() ? m_picture.copy(shown) : m_picture);
    }

    // Run expects the mutex to be held again on return. The count rises only after the frame was
    // handed out.
    lock.lock();
    ++m_shown;
}

}  // namespace Rendra

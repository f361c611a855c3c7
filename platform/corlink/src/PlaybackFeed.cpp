#include "PlaybackFeed.h"

#include <corlink/CorlinkSim.h>

#include <algorithm>

namespace CorlinkSim {

namespace {

constexpr std::chrono::milliseconds kPaceSlice { 5 };

uint64_t FramesOf(const PlaybackFeed::Piece& piece)
{
    return uint64_t(piece.end - piece.begin) * SimStream::kFrameRate;
}

}  // namespace

PlaybackFeed::PlaybackFeed(const Setup& setup)
    : m_setup(setup)
{
    for (const Piece& piece : m_setup.pieces)
        m_total += FramesOf(piece);
}

PlaybackFeed::~PlaybackFeed()
{
    m_thread.Stop();
}

void PlaybackFeed::SetCallback(CORLINK_PLAYDATA_CALLBACK callback, uint32_t user)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A callback that replaces itself cannot wait for itself.
    if (!m_calling || m_callingThread != std::this_thread::get_id())
        m_idle.wait(lock, [this] { return !m_calling; });
    m_callback = callback;
    m_user = user;
    lock.unlock();
    m_thread.Wake();
}

void PlaybackFeed::Start()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_started)
            return;
        m_started = true;
        m_paceBase = Clock::now();
    }
    std::weak_ptr<PlaybackFeed> weak = shared_from_this();
    m_thread.SetPump([weak] {
        // Held while the pump runs: a callback may stop and drop the feed.
        PlaybackFeedPtr self = weak.lock();
        return self ? self->Pump() : Clock::time_point::max();
    });
}

void PlaybackFeed::Stop()
{
    m_thread.Stop();
}

void PlaybackFeed::Break()
{
    m_broken = true;
    m_thread.Wake();
}

bool PlaybackFeed::Position(uint32_t* percent) const
{
    if (m_broken)
        return false;
    {
        // The last frame counts once its call returned; an owner woken by
        // that call asks while it still runs. Bounded: that call may wait
        // for the asker.
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_calling && m_callingThread != std::this_thread::get_id() && m_sent + 1 >= m_total)
            m_idle.wait_for(lock, std::chrono::milliseconds(100), [this] { return !m_calling; });
    }
    const uint64_t sent = m_sent;
    *percent = m_total == 0 || sent >= m_total ? 100u : uint32_t(sent * 100 / m_total);
    return true;
}

bool PlaybackFeed::SetSpeed(uint32_t kilobitsPerSecond)
{
    if (m_broken)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_speed = kilobitsPerSecond;
        m_bytes = 0;
        m_paceBase = Clock::now();
    }
    m_thread.Wake();
    return true;
}

int64_t PlaybackFeed::Rate() const
{
    const int64_t device = m_setup.deviceRate, client = m_speed;
    if (device > 0 && client > 0)
        return std::min(device, client);
    return device > 0 ? device : client;
}

void PlaybackFeed::SetHook(std::shared_ptr<const CorlinkSim_PlaybackHook> hook)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_calling || m_callingThread != std::this_thread::get_id())
        m_idle.wait(lock, [this] { return !m_calling; });
    m_hook = std::move(hook);
}

void PlaybackFeed::SetAllowance(int64_t frames)
{
    m_allowance = frames;
    m_thread.Wake();
}

void PlaybackFeed::ResendHeader(bool newSession)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_headerSent = false;
        if (newSession)
            ++m_sessionShift;
    }
    m_thread.Wake();
}

void PlaybackFeed::MakeFrame(uint64_t i)
{
    while (i >= m_pieceFirst + FramesOf(m_setup.pieces[m_piece])) {
        m_pieceFirst += FramesOf(m_setup.pieces[m_piece]);
        ++m_piece;
    }
    const Piece& piece = m_setup.pieces[m_piece];
    const uint64_t n = uint64_t(piece.begin - piece.source.start) * SimStream::kFrameRate + (i - m_pieceFirst);
    if (m_encoderPiece != m_piece) {
        m_encoder = std::make_unique<SimStream::Encoder>(piece.source);
        m_encoderPiece = m_piece;
    }
    m_encoder->RecordedFrame(uint32_t(n), &m_frame);
}

PlaybackFeed::Clock::time_point PlaybackFeed::Pump()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_broken || !m_started || !m_callback)
        return Clock::time_point::max();
    unsigned type = CORLINK_DATA_STREAM;
    uint8_t header[SimStream::kHeaderSize];
    uint8_t* data;
    uint32_t length;
    const int64_t allowance = m_allowance;
    if (!m_headerSent) {
        if (allowance == CORLINK_SIM_HOLD_HEADER)
            return Clock::time_point::max();
        m_headerSent = true;
        SimStream::StreamInfo info = m_setup.info;
        info.session += m_sessionShift;
        SimStream::WriteHeader(info, header);
        type = CORLINK_DATA_HEADER;
        data = header;
        length = sizeof(header);
    } else {
        const uint64_t next = m_sent;
        if (next >= m_total || (allowance >= 0 && next >= uint64_t(allowance)))
            return Clock::time_point::max();
        if (const int64_t speed = Rate()) {
            const double bytesPerSecond = double(speed) * 1000.0 / 8.0;
            const auto due = m_paceBase
                + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(double(m_bytes) / bytesPerSecond));
            // Frames of a few dozen bytes go in runs of a few milliseconds'
            // worth rather than a wake-up each: the rate holds all the same.
            if (Clock::now() + kPaceSlice < due)
                return due;
        }
        MakeFrame(next);
        data = m_frame.data();
        length = uint32_t(m_frame.size());
        m_bytes += length;
    }
    CORLINK_PLAYDATA_CALLBACK callback = m_callback;
    const uint32_t user = m_user;
    const std::shared_ptr<const CorlinkSim_PlaybackHook> hook = type == CORLINK_DATA_STREAM ? m_hook : nullptr;
    m_calling = true;
    m_callingThread = std::this_thread::get_id();
    lock.unlock();
    callback(m_setup.handle, type, data, length, user);
    // Counted once the call returned: the position says what the owner has.
    if (type == CORLINK_DATA_STREAM)
        ++m_sent;
    if (hook)
        (*hook)(m_setup.handle, int64_t(m_sent.load()));
    lock.lock();
    m_calling = false;
    m_idle.notify_all();
    return Clock::now();
}

}  // namespace CorlinkSim

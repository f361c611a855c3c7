// One playback handle: the recorded frames of a span, one a call from a
// delivery thread of its own once started, as fast as the callback takes
// them, the device's own rate or the transfer speed set allow.
#pragma once

#include "DeliveryThread.h"
#include "SimDevice.h"

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>
#include <simstream/Encoder.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CorlinkSim {

class PlaybackFeed : public std::enable_shared_from_this<PlaybackFeed> {
public:
    // Part of one recorded file: its frames from begin up to end. Frame n of
    // the file (source.start its begin) is the same whatever span asks for it.
    struct Piece {
        SimStream::Encoder::Source source;
        time_t begin = 0;
        time_t end = 0;
    };
    struct Setup {
        int32_t handle = -1;
        int32_t userId = -1;
        DevicePtr device;
        SimStream::StreamInfo info;
        std::vector<Piece> pieces;
        // kbit/s the device sends at most (0: no limit of its own); a speed
        // the client sets paces it further, never beyond.
        int64_t deviceRate = 0;
        // The catalogue played, found again under the world's lock (tags go
        // into it).
        std::function<RecordCatalogue*(SimDevice&)> catalogue;
    };

    explicit PlaybackFeed(const Setup& setup);
    ~PlaybackFeed();
    PlaybackFeed(const PlaybackFeed&) = delete;
    PlaybackFeed& operator=(const PlaybackFeed&) = delete;

    int32_t Handle() const { return m_setup.handle; }
    int32_t UserId() const { return m_setup.userId; }
    const DevicePtr& Device() const { return m_setup.device; }
    // Under the world's lock; null when the catalogue is gone.
    RecordCatalogue* Catalogue() const
    {
        return m_setup.catalogue && m_setup.device ? m_setup.catalogue(*m_setup.device) : nullptr;
    }

    // Waits until no call of the old callback runs, unless on this feed's thread.
    void SetCallback(CORLINK_PLAYDATA_CALLBACK callback, uint32_t user);
    void Start();
    // Returns when no callback can run (from the feed's own callback:
    // nothing runs after it).
    void Stop();
    void Break();
    // False once broken.
    bool Position(uint32_t* percent) const;
    bool SetSpeed(uint32_t kilobitsPerSecond);
    int64_t FramesSent() const { return int64_t(m_sent.load()); }
    int64_t Speed() const { return m_speed.load(); }
    // Frames it may send in all, -1 any number, CORLINK_SIM_HOLD_HEADER not
    // even its header; a raised allowance lets it go on.
    void SetAllowance(int64_t frames);
    // The header goes out again before the next frame; a new session's
    // header with newSession.
    void ResendHeader(bool newSession);
    // Runs after each frame's callback returned (null: none); waits until no
    // call of the old one runs, unless on this feed's thread.
    void SetHook(std::shared_ptr<const CorlinkSim_PlaybackHook> hook);

private:
    using Clock = DeliveryThread::Clock;
    Clock::time_point Pump();
    // kbit/s the frames flow at, 0 as fast as the callback takes them.
    int64_t Rate() const;
    // Frame number i of the whole span.
    void MakeFrame(uint64_t i);

    const Setup m_setup;
    uint64_t m_total = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_idle;
    CORLINK_PLAYDATA_CALLBACK m_callback = nullptr;
    uint32_t m_user = 0;
    std::shared_ptr<const CorlinkSim_PlaybackHook> m_hook;
    bool m_calling = false;
    std::thread::id m_callingThread;
    bool m_started = false;
    bool m_headerSent = false;
    uint32_t m_sessionShift = 0;  // added to the session of the header sent
    std::atomic<bool> m_broken { false };
    std::atomic<uint64_t> m_sent { 0 };
    std::atomic<int64_t> m_speed { 0 };
    std::atomic<int64_t> m_allowance { -1 };
    uint64_t m_bytes = 0;  // sent since the pace base
    Clock::time_point m_paceBase;
    size_t m_piece = 0;  // where frame m_sent lies
    uint64_t m_pieceFirst = 0;  // the span's frame number of the piece's first frame
    std::vector<uint8_t> m_frame;
    // The encoder of the piece m_encoderPiece, made when the frames reach it.
    std::unique_ptr<SimStream::Encoder> m_encoder;
    size_t m_encoderPiece = size_t(-1);
    DeliveryThread m_thread;
};

using PlaybackFeedPtr = std::shared_ptr<PlaybackFeed>;

}  // namespace CorlinkSim

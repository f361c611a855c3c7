// One live stream of a simulated device as one play handle or relay
// receives it: header first, then a frame a call at the feed's pace, from a
// delivery thread of its own.
#pragma once

#include "DeliveryThread.h"
#include "Ptz.h"
#include "SimDevice.h"

#include <corlink/Corlink.h>
#include <simstream/Encoder.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CorlinkSim {

enum class FeedKind { Play, Zero, Push, Relay };

// What the device burns into a channel's pictures (its name and date, see
// SimStream::Encoder::Source::osd): a write of the channel's picture record
// changes it while its streams run.
class BurntInLine {
public:
    void Set(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (line == m_line)
            return;
        m_line = line;
        ++m_version;
    }
    // The line when it changed since version (which it then updates).
    bool LineSince(uint64_t* version, std::string* line) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (*version == m_version)
            return false;
        *version = m_version;
        *line = m_line;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_line;
    uint64_t m_version = 1;
};

// Kinds of stream in the test controls.
constexpr int kStreamMain = 0, kStreamSub = 1, kStreamZero = 2;

class LiveFeed : public std::enable_shared_from_this<LiveFeed> {
public:
    struct Setup {
        int32_t handle = -1;
        FeedKind kind = FeedKind::Play;
        int32_t userId = -1;  // the login of a play handle; -1 for a relay
        std::string server;  // the relaying stream-media server's name
        DevicePtr device;
        int streamKind = kStreamMain;  // main, sub or zero
        SimStream::Encoder::Source source;
        double pace = 25;
        bool stalled = false;
        PtzHeadPtr ptz;  // the channel's head; null for a zero channel
        std::shared_ptr<const std::atomic<uint32_t>> brightness;  // likewise
        std::shared_ptr<const BurntInLine> osd;  // likewise
    };

    explicit LiveFeed(const Setup& setup);
    ~LiveFeed();
    LiveFeed(const LiveFeed&) = delete;
    LiveFeed& operator=(const LiveFeed&) = delete;

    // Starts the delivery thread; nothing is sent while no callback is set.
    void Start(CORLINK_REALDATA_CALLBACK callback, void* user);
    // Waits until no call of the old callback runs, unless on this feed's thread.
    void SetCallback(CORLINK_REALDATA_CALLBACK callback, void* user);
    // Returns when no callback of the feed can run (from the feed's own
    // callback: nothing runs after it).
    void Stop();

    // The connection broke: nothing more is sent; a relay sends its end.
    void Break();
    void SetStalled(bool stalled);
    void RequestKeyFrame();
    void NewSession(uint32_t session, uint16_t width, uint16_t height);
    void SetPace(double framesPerSecond);
    void Advance(uint32_t milliseconds);

    int32_t Handle() const { return m_setup.handle; }
    FeedKind Kind() const { return m_setup.kind; }
    int32_t UserId() const { return m_setup.userId; }
    const std::string& Server() const { return m_setup.server; }
    const DevicePtr& Device() const { return m_setup.device; }
    int32_t Channel() const { return m_setup.source.info.channel; }
    int StreamKind() const { return m_setup.streamKind; }
    int64_t FramesSent() const { return m_framesSent.load(); }

private:
    using Clock = DeliveryThread::Clock;

    Clock::time_point Pump();
    // Calls the callback outside the lock; lock is held on entry and return.
    void Deliver(std::unique_lock<std::mutex>& lock, unsigned int type, unsigned char* data, unsigned int length);
    void Rebase(Clock::time_point now);

    const Setup m_setup;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    SimStream::Encoder m_encoder;
    CORLINK_REALDATA_CALLBACK m_callback = nullptr;
    void* m_user = nullptr;
    bool m_calling = false;
    std::thread::id m_callingThread;
    bool m_headerDue = true;
    bool m_stalled;
    bool m_broken = false;
    bool m_lostDue = false;
    double m_pace;
    Clock::time_point m_paceBase;
    uint64_t m_pacedFrames = 0;  // sent by the pace since m_paceBase
    uint64_t m_advancedFrames = 0;  // allowed by Advance, not yet sent
    uint32_t m_advanceRest = 0;  // milliseconds short of a frame
    uint8_t m_header[SimStream::kHeaderSize] {};
    std::vector<uint8_t> m_frame;
    uint64_t m_ptzVersion = 0;
    std::string m_ptzLine;
    std::string m_ptzPosition;
    uint32_t m_brightness = 0;
    uint64_t m_osdVersion = 0;
    std::string m_osdLine;
    std::atomic<int64_t> m_framesSent { 0 };
    DeliveryThread m_thread;
};

using LiveFeedPtr = std::shared_ptr<LiveFeed>;

}  // namespace CorlinkSim

/*
 * Sends one stream to one callback from a delivery thread. Pump takes a single step per call (a
 * relay's loss notice, a header, one frame or nothing) and returns the time of its next step. The
 * setters change state under m_mutex, and those that can make a step due call Wake, since a pump
 * that returned time_point::max() has no due time of its own. Deliver opens the mutex around the
 * callback, while m_calling and m_idle let SetCallback and SetStalled wait for a call in progress.
 */
#include "LiveFeed.h"

#include <corlink/CorlinkWorld.h>

#include <type_traits>

namespace CorlinkSim {

// Relays deliver through the same callback type.
static_assert(std::is_same<CorlinkWorld_RelayCallback, CORLINK_REALDATA_CALLBACK>::value, "callback");
// The relays hand on the same data types as the play handles.
static_assert(CORLINK_DATA_HEADER == CORLINK_WORLD_RELAY_HEADER && CORLINK_DATA_STREAM == CORLINK_WORLD_RELAY_DATA,
              "relay data types");

LiveFeed::LiveFeed(const Setup& setup)
    : m_setup(setup)
    , m_encoder(setup.source)
    , m_stalled(setup.stalled)
    , m_pace(setup.pace)
{
}

LiveFeed::~LiveFeed()
{
    // The pump's own reference can be the last one, so this may run on the delivery thread itself.
    m_thread.Stop();
}

void LiveFeed::Start(CORLINK_REALDATA_CALLBACK callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callback = callback;
        m_user = user;
        Rebase(Clock::now());
    }
    // A strong reference in the pump would keep the feed alive through its own thread. The feed
    // must already be owned by a shared_ptr here.
    std::weak_ptr<LiveFeed> weak = shared_from_this();
    m_thread.SetPump([weak] {
        // Held while the pump runs: a callback may stop and drop the feed.
        LiveFeedPtr self = weak.lock();
        return self ? self->Pump() : Clock::time_point::max();
    });
}

void LiveFeed::SetCallback(CORLINK_REALDATA_CALLBACK callback, void* user)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A callback that replaces itself cannot wait for itself.
    if (!m_calling || m_callingThread != std::this_thread::get_id())
        m_idle.wait(lock, [this] { return !m_calling; });
    // Time without a callback owes no frames. Replacing a callback that was set leaves the pace
    // running.
    if (!m_callback)
        Rebase(Clock::now());
    m_callback = callback;
    m_user = user;
    lock.unlock();
    m_thread.Wake();
}

void LiveFeed::Stop()
{
    m_thread.Stop();
}

void LiveFeed::Break()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_broken)
            return;
        m_broken = true;
        // A relay announces its end once; the other kinds just fall silent.
        m_lostDue = m_setup.kind == FeedKind::Relay;
    }
    m_thread.Wake();
}

void LiveFeed::SetStalled(bool stalled)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stalled == stalled)
            return;
        m_stalled = stalled;
        // Frames missed during a stall are not made up when it ends.
        Rebase(Clock::now());
        // A stall holds from the moment it returns: a block still being handed
        // over would otherwise reach the client after the caller moved on.
        if (stalled && (!m_calling || m_callingThread != std::this_thread::get_id()))
            m_idle.wait(lock, [this] { return !m_calling; });
    }
    m_thread.Wake();
}

void LiveFeed::RequestKeyFrame()
{
    // No wake is needed: this changes what the next frame holds, not when it is due.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_encoder.RequestKeyFrame();
}

void LiveFeed::NewSession(uint32_t session, uint16_t width, uint16_t height)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_encoder.NewSession(session, width, height);
        // The header goes out before the next frame, even at pace 0, where frames wait for
        // Advance.
        m_headerDue = true;
    }
    m_thread.Wake();
}

void LiveFeed::SetPace(double framesPerSecond)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pace = framesPerSecond;
        // The count belongs to the old rate. After 100 frames at 25 a second the next is due 4 s
        // from the base; at a new pace of 10 the same count would put it at 10 s.
        Rebase(Clock::now());
    }
    m_thread.Wake();
}

void LiveFeed::Advance(uint32_t milliseconds)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The rest carries over, so short steps add up. If a frame lasted 40 ms, two calls of 30
        // would allow one frame and leave 20.
        const uint64_t total = uint64_t(m_advanceRest) + milliseconds;
        m_advancedFrames += total / SimStream::kFrameMilliseconds;
        m_advanceRest = uint32_t(total % SimStream::kFrameMilliseconds);
    }
    m_thread.Wake();
}

// Call with m_mutex held. Frame 0 is due at the base itself, so the next paced frame can go at
// once.
void LiveFeed::Rebase(Clock::time_point now)
{
    m_paceBase = now;
    m_pacedFrames = 0;
}

LiveFeed::Clock::time_point LiveFeed::Pump()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Tested before m_broken, which would otherwise swallow the notice. A stall does not hold it
    // back either.
    if (m_lostDue) {
        m_lostDue = false;
        Deliver(lock, CORLINK_WORLD_RELAY_LOST, nullptr, 0);
        return Clock::time_point::max();
    }
    if (m_broken || m_stalled || !m_callback)
        return Clock::time_point::max();
    if (m_headerDue) {
        m_headerDue = false;
        m_encoder.Header(m_header);
        Deliver(lock, CORLINK_DATA_HEADER, m_header, SimStream::kHeaderSize);
        return Clock::now();
    }
    const Clock::time_point now = Clock::now();
    // Advanced frames go first and do not count towards the pace.
    if (m_advancedFrames > 0) {
        --m_advancedFrames;
    } else if (m_pace == 0) {
        return Clock::time_point::max();
    } else if (m_pace > 0) {
        // Due times count from the base, so small delays do not add up: at 25 a second, frame 50
        // is due 2 s after it. A negative pace enters no branch and sends without waiting.
        const auto due = m_paceBase
            + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(m_pacedFrames) / m_pace));
        if (now < due)
            return due;
        // A consumer that held the thread gets no burst of frames to catch up.
        if (now - due > std::chrono::seconds(1))
            Rebase(now);
        // Counted after a possible rebase, which puts the following frame one interval after now.
        ++m_pacedFrames;
    }
    if (m_setup.ptz && m_setup.ptz->LineSince(&m_ptzVersion, &m_ptzLine, &m_ptzPosition)) {
        m_encoder.SetPtzState(m_ptzLine);
        m_encoder.SetPtzPosition(m_ptzPosition);
    }
    if (m_setup.brightness && m_setup.brightness->load() != m_brightness) {
        m_brightness = m_setup.brightness->load();
        m_encoder.SetBrightness(m_brightness);
    }
    // m_osdVersion starts at 0 and a BurntInLine at 1, so the first frame takes the line up.
    if (m_setup.osd && m_setup.osd->LineSince(&m_osdVersion, &m_osdLine))
        m_encoder.SetOsd(m_osdLine);
    m_encoder.NextFrame(&m_frame);
    // Raised before the call, so a callback that reads FramesSent finds its own frame counted.
    ++m_framesSent;
    Deliver(lock, CORLINK_DATA_STREAM, m_frame.data(), unsigned(m_frame.size()));
    return Clock::now();
}

void LiveFeed::Deliver(std::unique_lock<std::mutex>& lock, unsigned int type, unsigned char* data, unsigned int length)
{
    // Copied while locked, so callback and user belong together. The data stays unchanged during
    // the call because m_header and m_frame are written only by Pump.
    CORLINK_REALDATA_CALLBACK callback = m_callback;
    void* user = m_user;
    if (!callback)
        return;
    m_calling = true;
    m_callingThread = std::this_thread::get_id();
    lock.unlock();
    callback(m_setup.handle, type, data, length, user);
    lock.lock();
    m_calling = false;
    m_idle.notify_all();
}

}  // namespace CorlinkSim

#pragma once

namespace Zelvio {

// The waits and time limits of the business layer's timed work, with the
// values the product runs with. Tests shorten them (and put in a clock of
// their own, CClock), so that a wait of seconds takes milliseconds without
// changing what happens.
class CTimeLimits {
public:
    enum Limit {
        REAL_STREAM_PASS,     // pause between two passes of a shared live stream's worker: 40 ms
        REAL_STREAM_SILENCE,  // silence after which a shared live stream reconnects: 20 s
        SEARCH_BUSY_PAUSE,    // pause before a device search that answered busy is asked again: 10 ms
        SEARCH_BUSY_WAIT,     // how long a device search may stay busy before it fails: 60 s
        SNAPSHOT_WAIT,        // how long a player's snapshot waits for the next frame: 1000 ms
        PLAY_INPUT_RETRY,     // pause before a recorded block the player refused is offered again: 15 ms
        PREVIEW_RELAY_LIMIT,  // a camera preview through a relayed tunnel ends after 600 s
        PREVIEW_RELAY_STEP,   // how often that wait looks at its stop flag: 1 s
        PREVIEW_CYCLE_PASS,   // pause between two ticks of a cycling view: 40 ms
        PLAYBACK_HEADER_WAIT, // how long a stream player or downloader waits for a recording's header: 5000 ms
        PLAYBACK_PASS,        // pause between two passes of a stream player's or downloader's worker: 40 ms
        REMOTE_RELAY_LIMIT,   // a remote playback through a relayed tunnel ends after 600 s
        REMOTE_RELAY_STEP,    // how often that wait looks at its stop flag: 1 s
        SYNC_PLAYBACK_PASS,   // pause between two steps of a synchronous playback's worker: 500 ms
        EVENT_PLAYBACK_PASS,  // pause between two steps of an event playback's worker: 500 ms
        EVENT_PLAYBACK_PAUSED_PASS,  // the same while the event playback is paused: 40 ms
        ALARM_FACTORY_PASS,   // pause of the alarm factory's worker once its queue is empty: 40 ms
        ALARM_CENTER_PASS,    // pause between two expiry passes of the alarm centre: 500 ms
        ALARM_LIST_FRAME,     // while a burst keeps coming, the least time between two listings of the alarm list,
                              // and the longest its first rows wait for the rest of it: 33 ms
        ALARM_LIST_QUIET,     // how long no alarm may come before a burst counts as over: 2 ms
        STREAM_STATE_PERIOD,  // period of the camera state window's readings: 10 s
        PICTURE_LOAD_GRACE,   // how long the channel-picture loader waits for more work once idle: 1000 ms
        PICTURE_REFRESH_TICK, // period of the import tree's picture refresh: 500 ms
        LIMIT_COUNT
    };

    static unsigned Milliseconds(Limit limit);
    static void Set(Limit limit, unsigned milliseconds);
    // Every limit back to the product's value.
    static void Restore();
};

}  // namespace Zelvio

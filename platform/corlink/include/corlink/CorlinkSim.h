// Test control of the simulated world behind the device SDK stand-in.
// Tests only: the product never includes this header.
#pragma once

#include <corlink/Corlink.h>
#include <corlink/CorlinkLens.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Replace the whole world (every login of the old one breaks, with its
// 0x8000 callback). A malformed world keeps the old one and gives a message
// that names the line. CORLINK_Init loads the default world only when none
// was loaded.
CORLINK_API bool CorlinkSim_LoadWorld(const std::string& xml, std::string* error);
CORLINK_API bool CorlinkSim_LoadWorldFile(const std::string& path, std::string* error);
// Ends every login without callbacks, empties the world (its shares too), closes the
// tunnels, clears the call counts and restores the SDK settings.
CORLINK_API void CorlinkSim_Reset();
// What the client writes to the devices (passwords, activation, a network
// change, configuration records) is kept in this state file, as a device
// keeps it across a restart: the file is laid over the world now and
// written after every such change. Every world a test loads starts with
// none; an empty path ends it. False with a message for a file that is no
// state (the world stays as it was and keeps nothing).
CORLINK_API bool CorlinkSim_UseStateFile(const std::string& path, std::string* error);

// A <device> or <nvr> element as in a world file.
CORLINK_API bool CorlinkSim_AddDevice(const std::string& deviceXml, std::string* error);
// The device's logins break first.
CORLINK_API bool CorlinkSim_RemoveDevice(const std::string& id);
// Off line breaks the device's logins and refuses new ones (7).
CORLINK_API bool CorlinkSim_SetOnline(const std::string& id, bool online);
// A reboot takes the device off line until it ends: after the device's
// rebootTime (milliseconds, the world attribute; 0 waits for EndReboot).
CORLINK_API bool CorlinkSim_SetRebootTime(const std::string& id, uint32_t milliseconds);
CORLINK_API bool CorlinkSim_EndReboot(const std::string& id);
// Reboots since the world was loaded, -1 for an unknown device.
CORLINK_API int CorlinkSim_RebootCount(const std::string& id);
// The next login that reaches the device fails with this number.
CORLINK_API bool CorlinkSim_FailNextLogin(const std::string& id, uint32_t error);
// Breaks every login of the device: each gets 0x8000 on its own thread.
// Returns how many broke (-1 for an unknown device).
CORLINK_API int CorlinkSim_DropConnections(const std::string& id);
CORLINK_API int CorlinkSim_LoginCount(const std::string& id);
// Tunnels of the tunnel kit that are open now, to any device.
CORLINK_API int CorlinkSim_OpenTunnelCount();

// Channel layout; the IP parameters and device parameters follow (stored
// versions of those two blocks are dropped).
CORLINK_API bool CorlinkSim_SetChannelCounts(
    const std::string& id, unsigned analog, unsigned ip, unsigned zero);
// index from 1; ip false for an analog channel.
CORLINK_API bool CorlinkSim_SetChannelOnline(const std::string& id, bool ip, unsigned index, bool online);

// A configuration block as the device holds it (by its get command, or the
// set command of a block that cannot be read), and a change of it; channel
// as in CORLINK_GetDVRConfig. "Not supported" per model: a <profile> whose
// without lists the get commands.
CORLINK_API bool CorlinkSim_GetConfig(
    const std::string& id, uint32_t command, int32_t channel, void* block, uint32_t size);
CORLINK_API bool CorlinkSim_SetConfig(
    const std::string& id, uint32_t command, int32_t channel, const void* block, uint32_t size);

// The simulation's present, running on from this time (0: the system
// clock again): the devices' clocks and the recordings that run up to the
// present (end="live") follow it. CorlinkSim_Reset gives the system clock
// back.
CORLINK_API void CorlinkSim_SetNow(time_t now);
CORLINK_API bool CorlinkSim_GetClock(const std::string& id, time_t* clock);
CORLINK_API bool CorlinkSim_SetClock(const std::string& id, time_t clock);

// Calls of this command number (0: every command) fail with error (any
// number: 2 or 13 for rights, 23 for a command the model lacks...); error 0
// takes the injection away. Commands are those of the configuration calls,
// of CORLINK_RemoteControl and the PTZ codes. A configuration command may be
// failed for one channel only (CORLINK_SIM_ANY: every channel); that wins
// over the command's own. SetRightsError is the older name.
#define CORLINK_SIM_ANY (-1)
CORLINK_API bool CorlinkSim_FailCommand(const std::string& id, uint32_t command, uint32_t error,
                                        int32_t channel = CORLINK_SIM_ANY);
CORLINK_API bool CorlinkSim_SetRightsError(const std::string& id, uint32_t command, uint32_t error);
// Every call of this SDK function ("CORLINK_RebootDVR", "CORLINK_GetDVRConfig")
// to the device fails with error; 0 takes it away.
CORLINK_API bool CorlinkSim_FailCall(const std::string& id, const std::string& function, uint32_t error);

// The configuration, list, capability and control calls in the order they
// came, whether they succeeded or not: the function, its command (ability
// number for capabilities, 0 for calls without one), channel (-1 for none)
// and record size. Record bytes are never kept. Cleared with the call counts.
struct CorlinkSim_Call {
    std::string function;
    uint32_t command = 0;
    int32_t channel = -1;
    uint32_t size = 0;
};
CORLINK_API std::vector<CorlinkSim_Call> CorlinkSim_CallLog();
CORLINK_API void CorlinkSim_ClearCallLog();
// Capability documents. Calls of this ability number fail with error (0
// takes the refusal away); a buffer smaller than bytes gets 43 (0 takes the
// need away); a document replaces the device's own for the number, or for
// requests naming that channel.
CORLINK_API bool CorlinkSim_FailAbility(const std::string& id, uint32_t ability, uint32_t error);
CORLINK_API bool CorlinkSim_SetAbilityBufferNeed(const std::string& id, uint32_t ability, uint32_t bytes);
CORLINK_API bool CorlinkSim_SetAbilityDocument(const std::string& id, uint32_t ability, const std::string& document,
                                               int32_t channel = CORLINK_SIM_ANY);
// The answer of the binary ability lists (1024 compression, 1025 compression
// limit, 1026 picture sizes) in place of the device's own: the counts are
// written as given (more than the record's 12 lists or 256 nodes may be
// stated), the lists and nodes within that room, a description as its bytes
// (32 of them fill the field without an end). Null takes the override away.
struct CorlinkSim_AbilityNode {
    int32_t value = 0;
    std::string description;
};
struct CorlinkSim_AbilityList {
    uint32_t type = 0;
    uint32_t nodeCount = 0;
    std::vector<CorlinkSim_AbilityNode> nodes;
};
struct CorlinkSim_AbilityLists {
    uint32_t listCount = 0;
    std::vector<CorlinkSim_AbilityList> lists;
};
CORLINK_API bool CorlinkSim_SetAbilityLists(const std::string& id, uint32_t ability,
                                            const CorlinkSim_AbilityLists* lists);
// Every capability call that reached a device, in order: the ability, the
// request text exactly as passed (request false for a null pointer) and the
// answer buffer's size. Cleared with the call log.
struct CorlinkSim_AbilityCall {
    uint32_t ability = 0;
    bool request = false;
    std::string text;
    uint32_t size = 0;
};
CORLINK_API std::vector<CorlinkSim_AbilityCall> CorlinkSim_AbilityLog();
// Every call to the device takes this long; a login slower than the connect
// time fails with 7.
CORLINK_API bool CorlinkSim_SetLatency(const std::string& id, uint32_t milliseconds);
// A login to the device takes this much longer besides (the connect time
// still applies); the calls after it answer at the device's own latency.
CORLINK_API bool CorlinkSim_SetLoginLatency(const std::string& id, uint32_t milliseconds);

// Stream-media servers, by name. Off line, a server answers no connection;
// with an error set (0 takes it away) it refuses every query and write.
CORLINK_API bool CorlinkSim_SetStreamServerOnline(const std::string& name, bool online);
CORLINK_API bool CorlinkSim_SetStreamServerError(const std::string& name, uint32_t error);
CORLINK_API bool CorlinkSim_GetStreamServerPorts(
    const std::string& name, uint16_t* rtspPort, uint16_t* controlPort, uint16_t* poolLower, uint16_t* poolUpper);

// How often an SDK function (by its name, "CORLINK_Login_V30") was called.
CORLINK_API uint64_t CorlinkSim_CallCount(const std::string& function);
CORLINK_API void CorlinkSim_ResetCallCounts();
// The last CORLINK_SIM_CALL_ORDER_KEPT counted SDK calls by their names, in
// the order the calls came (cleared with the call counts); the counts go on
// counting every call.
#define CORLINK_SIM_CALL_ORDER_KEPT 65536
CORLINK_API std::vector<std::string> CorlinkSim_CallOrder();
// The start, set-up and finishing calls of the device SDK, the tunnel kit
// and the other stand-ins in the order they came ("CORLINK_Init",
// "fnOsnClient_startup <directory>"...); cleared with the call counts.
CORLINK_API std::vector<std::string> CorlinkSim_LibraryCalls();
// The next CORLINK_Init fails (0, last error 41).
CORLINK_API void CorlinkSim_FailNextInit();
// The connect time in milliseconds that logins wait (5000 until set).
CORLINK_API uint32_t CorlinkSim_ConnectTime();
// The folder and level given to CORLINK_SetLogToFile (empty until then).
CORLINK_API std::string CorlinkSim_LogDirectory(int* level);

// A keyboard message delivered on the SDK's keyboard thread, after those
// sent before it; false when no keyboard callback is set.
CORLINK_API bool CorlinkSim_SendKeyboardMessage(uint32_t command, uint32_t action, uint32_t number, uint32_t extra,
                                                const std::string& code, const std::string& param);
// Returns when every keyboard message sent so far has been delivered.
CORLINK_API void CorlinkSim_FlushKeyboard();

// ------------------------------------------------------------ live streams
//
// A stream of a device is named by its channel and one of the kinds below;
// channel -1 or kind CORLINK_SIM_ANY stands for every one. The zero
// channel's two stream types are one kind.

#define CORLINK_SIM_MAIN 0
#define CORLINK_SIM_SUB 1
#define CORLINK_SIM_ZERO 2

// A stalled stream keeps its handles open and sends nothing, not even its
// header, until resumed; handles opened meanwhile stall too.
CORLINK_API bool CorlinkSim_StallStream(const std::string& id, int32_t channel, int kind, bool stalled);
// The stream starts a new session: open handles get the new header, then a
// key frame. Width and height 0 keep the picture size.
CORLINK_API bool CorlinkSim_ChangeStreamHeader(const std::string& id, int32_t channel, int kind,
                                               uint16_t width = 0, uint16_t height = 0);
// The next play, zero play or preview request of the device fails with this
// number (0 takes it away).
CORLINK_API bool CorlinkSim_FailNextLiveOpen(const std::string& id, uint32_t error);
// Key-frame requests the device got for the stream since the world loaded
// (-1 for an unknown device).
CORLINK_API int64_t CorlinkSim_KeyFrameRequestCount(const std::string& id, int32_t channel = -1,
                                                    int kind = CORLINK_SIM_ANY);
// Play handles of the device's stream that are open now (not the relayed
// players; -1 for an unknown device).
CORLINK_API int CorlinkSim_LiveHandleCount(const std::string& id, int32_t channel = -1,
                                           int kind = CORLINK_SIM_ANY);
// Players that the stream-media server relays now (-1 for an unknown server).
CORLINK_API int CorlinkSim_RelayCount(const std::string& serverName);

// Pacing. Live streams send 25 frames a second of real time unless a test
// sets another rate, in frames a second: CORLINK_SIM_PACE_MANUAL sends only
// the frames that the advance calls allow, CORLINK_SIM_PACE_UNLIMITED as fast
// as the callback takes them. The header never waits. An empty id sets every
// device's streams (open and later ones); a device's own rate wins over it.
#define CORLINK_SIM_PACE_MANUAL 0.0
#define CORLINK_SIM_PACE_UNLIMITED (-1.0)
CORLINK_API bool CorlinkSim_SetStreamPace(const std::string& id, double framesPerSecond);
// Each open handle of the device (empty id: every device) sends at once the
// frames of that much more device time (40 ms a frame), besides its pace.
CORLINK_API bool CorlinkSim_AdvanceStreamTime(const std::string& id, uint32_t milliseconds);
// The same for one play handle.
CORLINK_API bool CorlinkSim_SetHandlePace(int32_t handle, double framesPerSecond);
CORLINK_API bool CorlinkSim_AdvanceHandleTime(int32_t handle, uint32_t milliseconds);
// Frames a play handle has sent so far (-1 for an unknown handle).
CORLINK_API int64_t CorlinkSim_HandleFramesSent(int32_t handle);

// ------------------------------------------------------------------ voice

// The next voice talk or broadcast member of the device fails with this
// number (0 takes it away).
CORLINK_API bool CorlinkSim_FailNextVoice(const std::string& id, uint32_t error);
// The device's running talk breaks: exception 0x8001 on its login's thread.
// False when the device has no talk.
CORLINK_API bool CorlinkSim_BreakVoice(const std::string& id);
// Talks open now with the device (-1 for an unknown device).
CORLINK_API int CorlinkSim_VoiceTalkCount(const std::string& id);
// Broadcast members open now, and whether the capture runs.
CORLINK_API int CorlinkSim_BroadcastMemberCount();
CORLINK_API bool CorlinkSim_AudioCaptureRunning();
// The ids of the devices that are broadcast members now, one per member,
// in the order they were added.
CORLINK_API std::vector<std::string> CorlinkSim_BroadcastMembers();
// Every broadcast member of the device fails with this number until it is
// taken away with 0 (unlike the one-shot CorlinkSim_FailNextVoice).
CORLINK_API bool CorlinkSim_FailBroadcastAdd(const std::string& id, uint32_t error);
// Starting the broadcast capture fails with this number until 0 takes it away.
CORLINK_API void CorlinkSim_FailAudioStart(uint32_t error);

// ------------------------------------------------------------- recordings
//
// A device records what its world file's <recordings> elements give: one
// file per slot of `length` seconds (an hour unless given), with gaps,
// record types, locks, card numbers, events and tags that depend on the
// slot alone. Recorders hold copies of other devices' channels (<holds>).
// These calls read the catalogue directly, without a login; channel is the
// device's channel number (a copy held under a number counts). All times
// are calendar seconds; a file's end is its stop time, the next slot's
// begin. False for an unknown device or a channel without recordings.

struct CorlinkSim_RecordFile {
    std::string name;
    time_t begin = 0;
    time_t end = 0;
    uint32_t size = 0;
    uint8_t type = 0;
    bool locked = false;
    std::string cardNumber;  // empty unless the device records by card number
};

#define CORLINK_SIM_EVENT_ALARM_INPUT 0
#define CORLINK_SIM_EVENT_MOTION 1

struct CorlinkSim_RecordEvent {
    int kind = CORLINK_SIM_EVENT_MOTION;
    int32_t alarmInput = -1;  // the alarm input of an alarm-input event
    time_t begin = 0;
    time_t end = 0;
    // Motion: the rectangle of cells that moved, in the 64 x 96 grid of
    // the smart search and within the device's motion grid (18 x 22).
    uint8_t row = 0;
    uint8_t column = 0;
    uint8_t rows = 0;
    uint8_t columns = 0;
};

struct CorlinkSim_RecordTag {
    std::string name;
    time_t time = 0;
    uint8_t id[64] = {};
};

// Files that touch [from, to] (both ends included), in time order; appended.
CORLINK_API bool CorlinkSim_RecordFiles(const std::string& id, int32_t channel, time_t from, time_t to,
                                        std::vector<CorlinkSim_RecordFile>* files);
// How many files touch [from, to]; -1 when the channel records nothing.
CORLINK_API int64_t CorlinkSim_RecordFileCount(const std::string& id, int32_t channel, time_t from, time_t to);
// Recorded time within [from, to): runs of files without a gap between
// them, each cut to the range.
CORLINK_API bool CorlinkSim_RecordedSpans(const std::string& id, int32_t channel, time_t from, time_t to,
                                          std::vector<std::pair<time_t, time_t>>* spans);
CORLINK_API bool CorlinkSim_RecordEvents(const std::string& id, int32_t channel, time_t from, time_t to,
                                         std::vector<CorlinkSim_RecordEvent>* events);
// Tags from from to to, with the changes made through the SDK.
CORLINK_API bool CorlinkSim_RecordTags(const std::string& id, int32_t channel, time_t from, time_t to,
                                       std::vector<CorlinkSim_RecordTag>* tags);

// An event besides those the schedule makes, in the channel's catalogue;
// begin may equal end. False for an unknown device or a channel without
// recordings.
CORLINK_API bool CorlinkSim_AddRecordEvent(const std::string& id, int32_t channel, const CorlinkSim_RecordEvent& event);

// A picture besides those taken at the channel's events, found by the
// picture search and given by CORLINK_GetPicture_V30 under its name (at
// most 64 bytes, unchecked); size is what the search reports for it.
struct CorlinkSim_Picture {
    int32_t channel = 1;
    std::string name;
    time_t time = 0;
    uint32_t size = 65536;
    uint8_t type = CORLINK_PICTURE_ALARM;
    std::string cardNumber;
    // found by the search, but its fetch fails with 23
    bool fetchRefused = false;
};
CORLINK_API bool CorlinkSim_AddPicture(const std::string& id, const CorlinkSim_Picture& picture);
// Pictures the device gave through CORLINK_GetPicture_V30 (-1 for an
// unknown device).
CORLINK_API int64_t CorlinkSim_PicturesGiven(const std::string& id);

// --------------------------------------------------------- network shares

// A share at host and exported path whose files lie in directory, opened
// with that user name and password. False when one is there already.
CORLINK_API bool CorlinkSim_AddShare(const std::string& host, const std::string& path, const std::string& directory,
                                     const std::string& userName, const std::string& password);
// Its mappings go with it; reads through them fail.
CORLINK_API bool CorlinkSim_RemoveShare(const std::string& host, const std::string& path);
// A broken share refuses mappings, and reads through its mappings fail,
// until it is mended.
CORLINK_API bool CorlinkSim_BreakShare(const std::string& host, const std::string& path, bool broken);
// Local folders mapped to shares now.
CORLINK_API int CorlinkSim_MappedShareCount();

// --------------------------------------------------------------- playback

// The next playback open of the device fails with this number (0 takes it
// away).
CORLINK_API bool CorlinkSim_FailNextPlayback(const std::string& id, uint32_t error);
// The device's next tag call (insert, rename or delete) fails with this
// number (0 takes it away).
CORLINK_API bool CorlinkSim_FailNextLabelCall(const std::string& id, uint32_t error);
// The playback's connection breaks: nothing more is sent and the position
// and speed commands fail. False for an unknown handle.
CORLINK_API bool CorlinkSim_BreakPlayback(int32_t handle);
// Each playback handle of the device, open now or later, sends its header
// and at most this many frames, then waits until the allowance is raised;
// -1 takes the limit away, CORLINK_SIM_HOLD_HEADER holds even the header.
#define CORLINK_SIM_HOLD_HEADER (-2)
CORLINK_API bool CorlinkSim_SetPlaybackAllowance(const std::string& id, int64_t frames);
// Frames the device's open playbacks have sent so far, together.
CORLINK_API int64_t CorlinkSim_DevicePlaybackFramesSent(const std::string& id);
// Each open playback of the device sends its stream header again before
// its next frame, as a source does in the middle of a file: the same one,
// or with newSession the header of a new session. How many will (-1 for an
// unknown device).
CORLINK_API int CorlinkSim_ResendPlaybackHeaders(const std::string& id, bool newSession);
// Breaks every open playback of the device; how many broke (-1 for an
// unknown device).
CORLINK_API int CorlinkSim_BreakPlaybacks(const std::string& id);
// Playback handles of the device open now (-1 for an unknown device).
CORLINK_API int CorlinkSim_PlaybackCount(const std::string& id);
// Frames a playback handle has sent so far, and the speed set on it
// (-1 for an unknown handle).
CORLINK_API int64_t CorlinkSim_PlaybackFramesSent(int32_t handle);
CORLINK_API int64_t CorlinkSim_PlaybackSpeed(int32_t handle);
// The kbit/s at which the device's playbacks opened from now on flow at
// most (its world's playbackRate; 0: as fast as the client takes them).
// False for an unknown device.
CORLINK_API bool CorlinkSim_SetPlaybackRate(const std::string& id, uint32_t kilobitsPerSecond);
// Called on a playback's delivery thread each time the client's data
// callback returned from a frame, with the handle and the frames it has
// taken so far: what the client made of each frame can be read as it was
// made. For the device's playbacks open now and later; null takes it away
// (once it returns, the old hook no longer runs). False for an unknown device.
using CorlinkSim_PlaybackHook = std::function<void(int32_t handle, int64_t framesTaken)>;
CORLINK_API bool CorlinkSim_SetPlaybackHook(const std::string& id, CorlinkSim_PlaybackHook hook);

// --------------------------------------------------------------- searches
//
// Record-file, PC-recorder, smart and tag searches answer from the
// catalogue: the entries of one open (at most CORLINK_SEARCH_PAGE) are
// fixed when it opens, then each next call gives one, then 1003 (1001 when
// there were none).

#define CORLINK_SIM_ALWAYS UINT32_MAX

// The device's searches answer 1002 (busy) to this many next calls, counted
// over all its searches, before answering as usual again; CORLINK_SIM_ALWAYS:
// to every call.
CORLINK_API bool CorlinkSim_SetSearchBusy(const std::string& id, uint32_t answers);

// One next call of a device's search, as a hook sees it.
struct CorlinkSim_SearchStep {
    std::string function;  // "CORLINK_FindNextFile_V30"...
    int32_t handle = -1;
    uint32_t entry = 0;  // entries this search gave so far
};
// Called on the caller's thread before each next call of the device's
// searches answers (after the busy answers): 0 lets it answer as usual,
// another number is answered instead; for 1004 the last error is *error,
// which starts as 29. An empty hook takes it away.
using CorlinkSim_SearchHook = std::function<uint32_t(const CorlinkSim_SearchStep& step, uint32_t* error)>;
CORLINK_API bool CorlinkSim_SetSearchHook(const std::string& id, CorlinkSim_SearchHook hook);
// Searches opened and not closed yet.
CORLINK_API int CorlinkSim_OpenSearchCount();

// A device's own log is searched by a thread of the device while the client
// reads: it goes at most CORLINK_SIM_SEARCH_AHEAD entries ahead of the
// client's next calls and then waits, and it lets the entries the client
// took go a block of CORLINK_SIM_SEARCH_BLOCK at a time, so that such a
// search holds at most CORLINK_SIM_SEARCH_HELD entries, however long.
#define CORLINK_SIM_SEARCH_AHEAD 1024
#define CORLINK_SIM_SEARCH_BLOCK 64
#define CORLINK_SIM_SEARCH_HELD (CORLINK_SIM_SEARCH_AHEAD + CORLINK_SIM_SEARCH_BLOCK)
// What an open search holds now.
struct CorlinkSim_SearchHold {
    uint64_t joined = 0;  // entries the device handed over so far
    uint64_t taken = 0;   // entries the client's next calls took
    uint64_t held = 0;    // entries kept in memory
    bool deviceWaits = false;  // the device's thread waits for the client
    bool deviceDone = true;    // the device is through (or has no thread)
};
CORLINK_API bool CorlinkSim_GetSearchHold(int32_t handle, CorlinkSim_SearchHold* hold);
// Device threads of searches that have not ended yet.
CORLINK_API int CorlinkSim_SearchThreadCount();

// An entry of the device's own log, besides those of its world file's <log>
// elements. The texts are copied into the entry's fields as they are: a
// name of 16 bytes or a text that fills the description has no terminator.
struct CorlinkSim_LogEntry {
    time_t time = 0;
    uint32_t majorType = 3;
    uint32_t minorType = 0x70;
    uint32_t channel = 0;
    std::string localOperator;
    std::string remoteOperator;
    std::string remoteHost;
    std::string description;
};
CORLINK_API bool CorlinkSim_AddLogEntry(const std::string& id, const CorlinkSim_LogEntry& entry);

// -------------------------------------------------------------------- PTZ
//
// The PTZ calls are refused by CorlinkSim_SetRightsError with their command
// code (CORLINK_PTZ_*); the two calls that have none by these keys.
#define CORLINK_SIM_RIGHTS_PTZ_ZOOM_AREA 0x7F000001u   // CORLINK_PTZSelZoomIn_EX
#define CORLINK_SIM_RIGHTS_PTZ_CRUISE_QUERY 0x7F000002u  // CORLINK_GetPTZCruise
#define CORLINK_SIM_RIGHTS_PTZ_FOCUS 0x7F000003u  // CORLINK_FocusOnePush
#define CORLINK_SIM_RIGHTS_PTZ_LENS_RESET 0x7F000004u  // CORLINK_ResetLens

#define CORLINK_SIM_TRACK_IDLE 0
#define CORLINK_SIM_TRACK_RECORDING 1
#define CORLINK_SIM_TRACK_RUNNING 2

struct CorlinkSimPtzPosition {
    double pan = 0;
    double tilt = 0;
    double zoom = 1;
};

// The PTZ head of a video channel as the device holds it.
struct CorlinkSimPtzState {
    uint32_t move = 0;  // the motion under way (its command code), 0 none
    uint32_t speed = 0;  // of the last control call
    bool light = false;
    bool wiper = false;
    uint32_t preset = 0;  // the preset the head stands at, 0 none
    uint32_t travelTo = 0;  // the preset it is on its way to, 0 none
    std::vector<uint32_t> presets;  // those set, in order
    // Where it points now, and where each preset set it (by number): pan
    // 0-360 degrees (left lowers it), tilt -90 to 90 (up raises it), zoom
    // 1 to 30 times.
    CorlinkSimPtzPosition position;
    std::map<uint32_t, CorlinkSimPtzPosition> presetPositions;
    std::map<uint8_t, std::vector<CORLINK_CRUISE_POINT>> routes;  // the points of each route used
    uint8_t cruise = 0;  // the route running, 0 none
    int track = CORLINK_SIM_TRACK_IDLE;
    bool trackRecorded = false;
    bool zoomed = false;
    CORLINK_POINT_FRAME zoomArea {};
    uint32_t focusPushes = 0;  // one-touch focus passes so far
    uint32_t lensResets = 0;
    std::string line;  // the PTZ line of the channel's frames
};

// False for an unknown device or a channel that is not a video channel.
CORLINK_API bool CorlinkSim_GetPtzState(const std::string& id, int32_t channel, CorlinkSimPtzState* state);

// Each PTZ call that reached a channel's head (its login, rights and channel
// checks passed), in order, with its answer. Unused fields stay 0.
struct CorlinkSim_PtzCall {
    std::string function;  // "CORLINK_PTZControlWithSpeed_Other"...
    uint32_t command = 0;  // 0 for the calls without one
    uint32_t stop = 0;
    uint32_t speed = 0;
    uint32_t route = 0;  // cruise calls and CORLINK_GetPTZCruise
    uint32_t point = 0;
    uint32_t value = 0;  // the cruise value, or the preset number of a preset call
    CORLINK_POINT_FRAME frame {};  // CORLINK_PTZSelZoomIn_EX
    uint32_t error = 0;  // 0 when it succeeded
};
// False for an unknown device or a channel that is not a video channel.
CORLINK_API bool CorlinkSim_PtzLog(const std::string& id, int32_t channel, std::vector<CorlinkSim_PtzCall>* calls);
CORLINK_API bool CorlinkSim_ClearPtzLog(const std::string& id, int32_t channel);
// The next PTZ call that reaches the channel's head fails with this number
// and changes nothing (0 takes it away).
CORLINK_API bool CorlinkSim_FailNextPtz(const std::string& id, int32_t channel, uint32_t error);

// ----------------------------------------------------------------- alarms
//
// A device's alarms reach the message callback through each alarm channel
// open to it. Channel numbers are the device's own (from its first channel),
// disks count from 1.

struct CorlinkSim_Alarm {
    int32_t command = CORLINK_COMMAND_ALARM_V30;  // or CORLINK_COMMAND_ALARM
    uint32_t type = 3;
    uint32_t input = 0;
    std::vector<uint32_t> channels;       // those that raised it
    std::vector<uint32_t> inputChannels;  // those linked to the alarm input
    std::vector<uint32_t> disks;
};

// Sent every everyMs on every channel open to the device, now or later, until
// stopped; everyMs 0 sends it once on each. The raise's number, -1 for an
// unknown device.
CORLINK_API int CorlinkSim_RaiseAlarm(const std::string& id, const CorlinkSim_Alarm& alarm, uint32_t everyMs);
CORLINK_API bool CorlinkSim_StopAlarm(int raise);
// count copies queued at once on each open channel; how many were queued
// (-1 for an unknown device).
CORLINK_API int CorlinkSim_AlarmBurst(const std::string& id, const CorlinkSim_Alarm& alarm, uint32_t count);
// One message as it stands, any command, bytes and serial, on each open
// channel; false when none is open.
CORLINK_API bool CorlinkSim_SendAlarmMessage(const std::string& id, int32_t command,
                                             const std::vector<uint8_t>& bytes, const std::string& serial);
// Every alarm channel set-up of the device fails with this number (0 takes
// the refusal away).
CORLINK_API bool CorlinkSim_RefuseAlarmChannel(const std::string& id, uint32_t error);
// Alarm channels open to the device (-1 for an unknown device).
CORLINK_API int CorlinkSim_AlarmChannelCount(const std::string& id);
// Returns when every message queued so far has been delivered.
CORLINK_API void CorlinkSim_FlushAlarms();

// The work state a channel reports in CORLINK_GetDVRWorkState_V30, in place
// of the one derived from the channel's signal and the disks; reset clears
// it. Failing the read itself: CorlinkSim_FailCall with that name.
struct CorlinkSim_WorkState {
    uint8_t recording = 0;
    uint8_t signalLost = 0;
    uint8_t hardwareFault = 0;
    uint32_t bitrate = 0;  // bits per second
    uint32_t linkCount = 0;
    uint32_t ipLinkCount = 0;
};
CORLINK_API bool CorlinkSim_SetChannelWorkState(const std::string& id, int32_t channelNumber,
                                                const CorlinkSim_WorkState& state);

// The device's wireless remote controls as the remote-control commands
// (3205-3208) left them; refusals through CorlinkSim_FailCommand.
struct CorlinkSim_RemoteControlState {
    bool armed = false;
    uint32_t armDelay = 0;  // seconds, of the last arming
    uint32_t remotesLearnt = 0;
    std::vector<uint8_t> detectors;  // learnt door detector numbers, ascending
};
CORLINK_API bool CorlinkSim_GetRemoteControlState(const std::string& id, CorlinkSim_RemoteControlState* state);

// The device's Wi-Fi as the WPS connect (3220), the PIN renewal (3223) and
// the certificate uploads left it; refusals through CorlinkSim_FailCommand
// and, for uploads, CorlinkSim_FailCall("CORLINK_UploadFile").
struct CorlinkSim_WifiState {
    int wpsConnects = 0;
    int32_t lastWpsKind = -1;  // of the last connect: 0 push button, 1 PIN
    std::string lastWpsPin;
    std::string lastWpsSsid;
    int pinRenewals = 0;
    std::set<uint32_t> certificates;  // the upload kinds received in full
};
CORLINK_API bool CorlinkSim_GetWifiState(const std::string& id, CorlinkSim_WifiState* state);

// -------------------------------------------------------------- long jobs
//
// A firmware upgrade (later a format, a backup...) is a job of its kind:
// each state query takes the next step of its script and answers its state,
// a progress query answers that step's progress; the last step answers on.
// A job lives until its caller closes its handle. The upgrade's own script
// runs to 100 % in five queries (state 2), then answers 1. Refusing a start:
// CorlinkSim_FailCall with the call's name ("CORLINK_Upgrade").
#define CORLINK_SIM_JOB_UPGRADE "upgrade"
// A certificate upload sends in three queries (state 2) and answers 1.
#define CORLINK_SIM_JOB_UPLOAD "upload"
// The RAID adapter's firmware (CORLINK_AdapterUpgrade), the same script.
#define CORLINK_SIM_JOB_ADAPTER_UPGRADE "adapter upgrade"
struct CorlinkSim_JobStep {
    int32_t state = 0;
    int32_t progress = 0;
    // The query of this step answers nothing (fails with error 10), as a
    // device that stopped talking mid-job.
    bool silent = false;
};
// The steps every later job of the kind on the device runs; none: the
// kind's own script again.
CORLINK_API bool CorlinkSim_SetJobScript(const std::string& id, const std::string& kind,
                                         const std::vector<CorlinkSim_JobStep>& steps);
// Jobs of every device whose handle is not closed.
CORLINK_API int CorlinkSim_OpenJobCount();
// A test mail is a job of its kind whose steps' states are the poll's
// (by default sending twice, then sent); a silent step fails the poll.
// Refusing a start: CorlinkSim_FailCall("CORLINK_StartEmailTest").
#define CORLINK_SIM_JOB_EMAIL_TEST "email-test"
// The e-mail record the device held when its last test mail started; false
// when none started.
CORLINK_API bool CorlinkSim_TestedEmailRecord(const std::string& id, void* record, uint32_t size);

// A backup (kind "backup", of every start call) answers each step's state
// as its progress state; its own script runs 20, 40 ... 100. A device's
// backup disks come from its <backupDisk name free> elements; a file or
// picture backup that answers 100 leaves its disk less room by the whole
// megabytes (rounded up) of the sizes its request lists, down to none.
#define CORLINK_SIM_JOB_BACKUP "backup"
// A format (kind "format") runs 25, 50, 75 % and ends in state 1; a disk
// whose format ends in state 1 has all its capacity free. The remote
// control that deletes invalid disks takes those of status 14 away.
#define CORLINK_SIM_JOB_FORMAT "format"
// A quick RAID configuration (kind "quick RAID") answers each step's state
// as the value the poll gives: its own script runs 0, 25, 50, 75, then 100,
// and a step of 100 builds the array from the free disks. A start is
// refused with 17 when the free disks make no array.
#define CORLINK_SIM_JOB_QUICK_RAID "quick RAID"
struct CorlinkSim_BackupDisk {
    std::string name;  // device codec, at most 32 bytes are listed
    uint32_t freeSpace = 0;  // MB
};
// Replaces the device's backup disks; a count of 0 or more is the number
// the list reports in place of theirs (at most 256 entries are written).
CORLINK_API bool CorlinkSim_SetBackupDisks(const std::string& id, const std::vector<CorlinkSim_BackupDisk>& disks,
                                           int64_t reportedCount = -1);
// The device's backup disks as they stand, each with the room a finished
// backup left on it.
CORLINK_API std::vector<CorlinkSim_BackupDisk> CorlinkSim_BackupDisks(const std::string& id);
// Every backup request the device took, in order: the start call's name,
// its command and the record as sent.
struct CorlinkSim_BackupRequest {
    std::string call;
    uint32_t command = 0;
    std::vector<uint8_t> record;
};
CORLINK_API std::vector<CorlinkSim_BackupRequest> CorlinkSim_BackupRequests(const std::string& id);

// ------------------------------------------------------------------- RAID
//
// A device's RAID comes from its <raid> element: <pd capacity serial status
// spare> disks (GB; spare="global"), <array id name level disks spares
// status> (disk numbers from 0) and <vd id array name capacity status
// repairable>. The lists are made from it at each read and its operations
// change it; refusals through CorlinkSim_FailCall with the call's name.
// The states a rescan ("scan") or a safe unplug ("unplug") reports, in
// order, stepMs apart; none: 3, then 1.
CORLINK_API bool CorlinkSim_SetRaidStates(const std::string& id, const std::string& work,
                                          const std::vector<uint32_t>& states, uint32_t stepMs = 0);

// ------------------------------------------------------------- flow tests
//
// A device's disks come from its <disk capacity free> elements (MB), else
// from 'disks' 2 TB disks; 'interfaces' (1 until set) and 'bonding' fill the
// interface and bonding blocks. A flow test reports its interface's rates
// every interval tenths of a second. Failing a start: CorlinkSim_FailCall
// with "CORLINK_StartNetworkFlowTest"; the blocks: CorlinkSim_FailCommand.

// The rates (kbps) the device's interface reports from now on; interface
// 0, 1 or CORLINK_FLOW_BONDED_INTERFACE.
CORLINK_API bool CorlinkSim_SetFlowRates(const std::string& id, int32_t interfaceIndex, uint32_t sendRate,
                                         uint32_t receiveRate);
// Milliseconds between the reports of every flow test, 0 for each test's
// own interval (a reset restores it).
CORLINK_API void CorlinkSim_SetFlowTestPeriod(uint32_t milliseconds);
// Flow tests running now, of every device.
CORLINK_API int CorlinkSim_FlowTestCount();
// The interfaces the device's running tests measure, in the order they
// started.
CORLINK_API std::vector<int32_t> CorlinkSim_FlowTestInterfaces(const std::string& id);

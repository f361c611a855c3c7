// The PTZ heads of the simulated devices: what the calls do to them and how
// the live frames of a channel show it.
#include "SimFixture.h"
#include "StreamRecorder.h"
#include "TestSupport.h"

#include "FramePainter.h"
#include "StreamDecoder.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

namespace {

// Drives the heads of the simulated device "dvr" through the client calls and compares the outcome
// with two views of them: the state the simulator hands out directly and the text lines inside
// recorded stream frames. SetUp logs in and puts the streams on manual pace, so a test opens a
// stream, advances stream time by 40 and waits for the next recorded block. Block 0 is the stream
// header, so the first frame is block 1. The wrappers for presets, cruises, tracks and zoom are
// tied to channel 1; Head and Control take another channel when given one.
class SimPtzTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Under manual pace a test knows which frame it reads: a state changed between two
        // advances shows in the next block and not in an earlier one. With frames arriving on
        // their own the block indexes used below would mean nothing.
        CorlinkSim_SetStreamPace("", CORLINK_SIM_PACE_MANUAL);
        m_user = Login("127.0.0.2", 8000);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // user id of -1.
        ASSERT_GE(m_user, 0);
    }

    // Asks the simulator and not the client library, so reading the state needs no login and
    // leaves no entry in the call log that a later test compares line by line.
    CorlinkSimPtzState Head(int32_t channel = 1)
    {
        CorlinkSimPtzState state;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so can't be
        // used in a function that returns one.
        EXPECT_TRUE(CorlinkSim_GetPtzState("dvr", channel, &state));
        return state;
    }

    // Stop 0 starts the command and 1 ends it; 2 is refused. Speeds 1 to 7 are in range, so the
    // default of 4 lets a case fail for its flag or channel and not for its speed. The result is 1
    // on success and 0 on failure, with the reason in CORLINK_GetLastError.
    int Control(uint32_t command, uint32_t stop, uint32_t speed = 4, int32_t channel = 1)
    {
        return CORLINK_PTZControlWithSpeed_Other(m_user, channel, command, stop, speed);
    }
    int Preset(uint32_t command, uint32_t preset) { return CORLINK_PTZPreset_Other(m_user, 1, command, preset); }
    // What value means depends on the command: a preset number for a point, else its dwell or its
    // speed. Run and stop need just the route and leave the other two at 0.
    int Cruise(uint32_t command, uint8_t route, uint8_t point = 0, uint16_t value = 0)
    {
        return CORLINK_PTZCruise_Other(m_user, 1, command, route, point, value);
    }
    int Track(uint32_t command) { return CORLINK_PTZTrack_Other(m_user, 1, command); }
    // Takes the frame by value so a test can pass a braced list and the call still gets an address
    // that stays valid while it runs. The null rectangle can't go through here and is tested on
    // the call itself.
    int Zoom(CORLINK_POINT_FRAME frame) { return CORLINK_PTZSelZoomIn_EX(m_user, 1, &frame); }

    // The PTZ line (the fourth) of a recorded frame's payload text, or
    // another by its number from 0.
    static std::string PtzLine(StreamRecorder& recorder, size_t index, int number = 3)
    {
        const StreamRecorder::Block block = recorder.At(index);
        SimStream::Packet packet;
        // The packet has to fill the block to its last byte. Trouble comes back as a marker text,
        // so the caller's comparison fails and prints what was wrong.
        if (SimStream::ReadPacket(block.bytes.data(), block.bytes.size(), &packet) != ptrdiff_t(block.bytes.size()))
            return "<not a packet>";
        std::string text(reinterpret_cast<const char*>(packet.payload), packet.payloadLength);
        size_t start = 0;
        // Steps over one line end per round. For "a\nb\nc\nPTZ IDLE" and number 3, start goes 0,
        // 2, 4, 6. A line end that isn't found sets npos and ends the loop, which keeps a missing
        // line apart from an empty one: the latter gives "".
        for (int line = 0; line < number && start != std::string::npos; ++line)
            start = text.find('\n', start) == std::string::npos ? std::string::npos : text.find('\n', start) + 1;
        if (start == std::string::npos)
            return "<no PTZ line>";
        // On a last line without a line end the count becomes npos minus start, which is more than
        // is left, and substr cuts it to the end of the text.
        return text.substr(start, text.find('\n', start) - start);
    }

    // Plays channel 1's main stream until its header and first frame came:
    // the handle, or -1.
    int32_t PlayToFirstFrame(StreamRecorder& recorder)
    {
        CORLINK_PREVIEWINFO info {};
        info.channel = 1;
        // The recorder is handed over as the callback's user pointer, so it must outlive the
        // handle. Callers declare it first and stop the handle before it goes out of scope.
        const int32_t handle = CORLINK_RealPlay_V40(m_user, &info, StreamRecorder::Sdk, &recorder);
        if (handle < 0)
            return -1;
        CorlinkSim_AdvanceStreamTime("dvr", 40);
        if (!recorder.WaitForCount(2)) {
            // Without this stop a stream that came too late would go on calling into a recorder
            // whose test has already ended. On success the handle passes to the caller, who stops
            // it.
            CORLINK_StopRealPlay(handle);
            return -1;
        }
        return handle;
    }

    int32_t m_user = -1;
};

}  // namespace

// The steps share one head and build on each other, so their order matters: preset 3 must be set
// before it is called, and the route needs its points before it runs. The light is kept apart from
// the motion, so it survives a stop, and the stop of any direction ends whichever motion runs.
TEST_F(SimPtzTest, CommandsDriveTheHeadAndItsLine)
{
    EXPECT_EQ(Head().line, "PTZ IDLE");
    struct Step {
        const char* name;
        // Held as a function so that the call happens in the loop, in its turn, and not while the
        // table is being built.
        std::function<int()> call;
        const char* line;
    } const steps[] = {
        { "pan left", [&] { return Control(CORLINK_PTZ_LEFT, 0, 5); }, "PTZ LEFT 5" },
        { "light on while moving", [&] { return Control(CORLINK_PTZ_LIGHT, 0, 1); }, "PTZ LEFT 5 LIGHT" },
        { "another stop ends the motion", [&] { return Control(CORLINK_PTZ_DOWN_RIGHT, 1, 5); }, "PTZ IDLE LIGHT" },
        { "light off", [&] { return Control(CORLINK_PTZ_LIGHT, 1, 1); }, "PTZ IDLE" },
        { "set preset 3", [&] { return Preset(CORLINK_PTZ_PRESET_SET, 3); }, "PTZ IDLE" },
        { "go to preset 3", [&] { return Preset(CORLINK_PTZ_PRESET_GOTO, 3); }, "PRESET 3" },
        { "point 1 of route 1", [&] { return Cruise(CORLINK_PTZ_CRUISE_POINT, 1, 1, 3); }, "PRESET 3" },
        { "point 2 of route 1", [&] { return Cruise(CORLINK_PTZ_CRUISE_POINT, 1, 2, 7); }, "PRESET 3" },
        { "dwell of point 2", [&] { return Cruise(CORLINK_PTZ_CRUISE_DWELL, 1, 2, 15); }, "PRESET 3" },
        { "speed of point 2", [&] { return Cruise(CORLINK_PTZ_CRUISE_SPEED, 1, 2, 30); }, "PRESET 3" },
        { "run route 1", [&] { return Cruise(CORLINK_PTZ_CRUISE_RUN, 1); }, "CRUISE 1" },
        { "stopping another route", [&] { return Cruise(CORLINK_PTZ_CRUISE_STOP, 2); }, "CRUISE 1" },
        { "stop route 1", [&] { return Cruise(CORLINK_PTZ_CRUISE_STOP, 1); }, "PTZ IDLE" },
        { "record a pattern", [&] { return Track(CORLINK_PTZ_TRACK_RECORD); }, "TRACK REC" },
        { "move while recording", [&] { return Control(CORLINK_PTZ_ZOOM_IN, 0, 7); }, "PTZ ZOOM IN 7 TRACK REC" },
        { "end the recording", [&] { return Track(CORLINK_PTZ_TRACK_STOP); }, "PTZ ZOOM IN 7" },
        { "run the pattern", [&] { return Track(CORLINK_PTZ_TRACK_RUN); }, "TRACK RUN" },
        { "zoom into an area", [&] { return Zoom({ 10, 20, 100, 200, 0 }); }, "ZOOM IN 10,20 100,200" },
        { "go to preset 3 again", [&] { return Preset(CORLINK_PTZ_PRESET_GOTO, 3); }, "PRESET 3" },
        { "clear the preset it stands at", [&] { return Preset(CORLINK_PTZ_PRESET_CLEAR, 3); }, "PTZ IDLE" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.call(), 1) << CORLINK_GetLastError();
        EXPECT_EQ(Head().line, step.line);
    }
    const CorlinkSimPtzState head = Head();
    // The zoom at speed 7 was the last motion. The track, area zoom and preset calls after it left
    // the stored speed alone.
    EXPECT_EQ(head.speed, 7u);
    EXPECT_TRUE(head.trackRecorded);
    EXPECT_TRUE(head.presets.empty());
    EXPECT_EQ(Head(2).line, "PTZ IDLE");  // each channel has a head of its own

    // The route as the device answers it: points in order, then zeros.
    ASSERT_EQ(Cruise(CORLINK_PTZ_CRUISE_POINT, 1, 3, 9), 1);
    // Route 1 now holds presets 3, 7 and 9; clearing preset 3 above did not take out the point
    // that names it. Removing point 1 moves the others up, so 7 lands at index 0 with its dwell of
    // 15 and speed of 30, and 9 at index 1.
    ASSERT_EQ(Cruise(CORLINK_PTZ_CRUISE_REMOVE, 1, 1), 1);
    CORLINK_CRUISE_RET route;
    // Filled with a pattern that is not zero, so the zeros checked below prove that the call
    // writes the whole array and not just the points in use.
    memset(&route, 0xAB, sizeof(route));
    ASSERT_EQ(CORLINK_GetPTZCruise(m_user, 1, 1, &route), 1);
    EXPECT_EQ(route.point[0].preset, 7);
    EXPECT_EQ(route.point[0].dwell, 15);
    EXPECT_EQ(route.point[0].speed, 30);
    EXPECT_EQ(route.point[1].preset, 9);
    EXPECT_EQ(route.point[2].preset, 0);
    EXPECT_EQ(route.point[31].reserved, 0);
    // The struct still holds route 1 here, so a preset of 0 can only come from this answer.
    ASSERT_EQ(CORLINK_GetPTZCruise(m_user, 1, 2, &route), 1);
    EXPECT_EQ(route.point[0].preset, 0);  // a route never used
    EXPECT_EQ(Head().routes.at(1).size(), 2u);
}

TEST_F(SimPtzTest, RefusedCommandsNameTheirNumberAndChangeNothing)
{
    // Leaves a motion running, so that a refused command which stopped or replaced it would show
    // in the line checked after the loop.
    ASSERT_EQ(Control(CORLINK_PTZ_RIGHT, 0, 3), 1);
    CORLINK_CRUISE_RET route {};
    struct Case {
        const char* name;
        std::function<int()> call;
        // The numbers separate a bad argument from a thing that isn't there: preset 257 is out of
        // range and gives 17, while preset 4 is a good number that was never set and gives 29.
        uint32_t error;
    } const cases[] = {
        { "speed 0", [&] { return Control(CORLINK_PTZ_LEFT, 0, 0); }, 17 },
        { "speed 8", [&] { return Control(CORLINK_PTZ_LEFT, 0, 8); }, 17 },
        { "not a motion", [&] { return Control(CORLINK_PTZ_PRESET_SET, 0); }, 17 },
        { "stop flag 2", [&] { return Control(CORLINK_PTZ_LEFT, 2); }, 17 },
        { "unknown user", [&] { return CORLINK_PTZTrack_Other(m_user + 100, 1, CORLINK_PTZ_TRACK_RUN); }, 47 },
        { "no such channel", [&] { return Control(CORLINK_PTZ_LEFT, 0, 4, 5); }, 4 },
        { "zero channel number beyond", [&] { return Control(CORLINK_PTZ_LEFT, 0, 4, 0); }, 4 },
        { "IP camera not connected", [&] { return Control(CORLINK_PTZ_LEFT, 0, 4, 36); }, 83 },
        { "preset 0", [&] { return Preset(CORLINK_PTZ_PRESET_SET, 0); }, 17 },
        { "preset 257", [&] { return Preset(CORLINK_PTZ_PRESET_SET, 257); }, 17 },
        { "go to a preset never set", [&] { return Preset(CORLINK_PTZ_PRESET_GOTO, 4); }, 29 },
        { "run a pattern never recorded", [&] { return Track(CORLINK_PTZ_TRACK_RUN); }, 29 },
        { "run an empty route", [&] { return Cruise(CORLINK_PTZ_CRUISE_RUN, 2); }, 29 },
        { "route 0", [&] { return Cruise(CORLINK_PTZ_CRUISE_POINT, 0, 1, 1); }, 17 },
        { "route 33", [&] { return Cruise(CORLINK_PTZ_CRUISE_POINT, 33, 1, 1); }, 17 },
        { "a point after a gap", [&] { return Cruise(CORLINK_PTZ_CRUISE_POINT, 1, 2, 1); }, 17 },
        { "dwell of a missing point", [&] { return Cruise(CORLINK_PTZ_CRUISE_DWELL, 1, 1, 5); }, 17 },
        { "preset 256 at a point", [&] { return Cruise(CORLINK_PTZ_CRUISE_POINT, 1, 1, 256); }, 17 },
        { "corner beyond 255", [&] { return Zoom({ 0, 0, 256, 10, 0 }); }, 17 },
        { "no rectangle", [&] { return CORLINK_PTZSelZoomIn_EX(m_user, 1, nullptr); }, 17 },
        { "query route 0", [&] { return CORLINK_GetPTZCruise(m_user, 1, 0, &route); }, 17 },
        { "rights of one command",
          [&] {
              // Set inside the case and not ahead of the loop: the earlier cases also send the
              // left command and expect 17, 4 or 83, which a rights error already in force could
              // hide.
              CorlinkSim_SetRightsError("dvr", CORLINK_PTZ_LEFT, 13);
              return Control(CORLINK_PTZ_LEFT, 0);
          },
          13 },
        { "rights of the area zoom",
          [&] {
              // The area zoom carries no PTZ command number, so its rights error is filed under a
              // constant of its own; the cruise query below does the same.
              CorlinkSim_SetRightsError("dvr", CORLINK_SIM_RIGHTS_PTZ_ZOOM_AREA, 2);
              return Zoom({ 1, 1, 9, 9, 0 });
          },
          2 },
        { "rights of the cruise query",
          [&] {
              CorlinkSim_SetRightsError("dvr", CORLINK_SIM_RIGHTS_PTZ_CRUISE_QUERY, 13);
              return CORLINK_GetPTZCruise(m_user, 1, 1, &route);
          },
          13 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.call(), 0);
        EXPECT_EQ(CORLINK_GetLastError(), test.error);
    }
    const CorlinkSimPtzState head = Head();
    EXPECT_EQ(head.line, "PTZ RIGHT 3");
    // The first half keeps at(1) from throwing when no route was ever stored. A route 1 that
    // exists without points is accepted too.
    EXPECT_TRUE(head.routes.empty() || head.routes.at(1).empty());
    // Rights are per command: the next motion goes through.
    EXPECT_EQ(Control(CORLINK_PTZ_UP, 0, 2), 1);
    // Error 0 takes the rights error away again, and the same left command then succeeds.
    CorlinkSim_SetRightsError("dvr", CORLINK_PTZ_LEFT, 0);
    EXPECT_EQ(Control(CORLINK_PTZ_LEFT, 0, 2), 1);
}

TEST_F(SimPtzTest, LiveFramesOfTheChannelShowTheHead)
{
    StreamRecorder main, sub, other, zero, late;
    // Outlives the recorders' use: the handles end before the recorders go.
    struct Handles {
        std::vector<int32_t> play;
        int32_t zero = -1;
        // Runs on an early return from a failed ASSERT as well. The struct is declared after the
        // recorders, so it is destroyed before them and no stream is left writing into a dead one.
        ~Handles()
        {
            for (int32_t handle : play)
                CORLINK_StopRealPlay(handle);
            CORLINK_ZeroStopPlay(zero);
        }
    } handles;
    auto play = [&](StreamRecorder* recorder, int32_t channel, uint32_t streamType) {
        CORLINK_PREVIEWINFO info {};
        info.channel = channel;
        info.streamType = streamType;
        // Stored before anyone checks it, so a stream that did open is stopped even if a later
        // ASSERT leaves the test.
        handles.play.push_back(CORLINK_RealPlay_V40(m_user, &info, StreamRecorder::Sdk, recorder));
        return handles.play.back();
    };
    CORLINK_CLIENTINFO zeroInfo {};
    zeroInfo.channel = 1;
    ASSERT_GE(play(&main, 1, 0), 0);
    ASSERT_GE(play(&sub, 1, 1), 0);
    ASSERT_GE(play(&other, 2, 0), 0);
    handles.zero = CORLINK_ZeroStartPlay(m_user, &zeroInfo, StreamRecorder::Sdk, &zero, 1);
    ASSERT_GE(handles.zero, 0);
    // One step feeds all four streams, so each recorder then holds its header and one frame.
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    for (StreamRecorder* recorder : { &main, &sub, &other, &zero })
        ASSERT_TRUE(recorder->WaitForCount(2));
    EXPECT_EQ(PtzLine(main, 1), "PTZ IDLE");
    // The zero channel's text isn't pinned here. It is kept and compared with the frame after the
    // move, which shows that channel 1's head doesn't reach it.
    const std::string zeroLine = PtzLine(zero, 1);

    ASSERT_EQ(Control(CORLINK_PTZ_LEFT, 0, 5), 1);
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    for (StreamRecorder* recorder : { &main, &sub, &other, &zero })
        ASSERT_TRUE(recorder->WaitForCount(3));
    EXPECT_EQ(PtzLine(main, 2), "PTZ LEFT 5");
    EXPECT_EQ(PtzLine(sub, 2), "PTZ LEFT 5");
    EXPECT_EQ(PtzLine(other, 2), "PTZ IDLE");
    EXPECT_EQ(PtzLine(zero, 2), zeroLine);  // zero channel 1 is not analog channel 1

    // A stream opened later starts with the head as it is.
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_SET, 3), 1);
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_GOTO, 3), 1);
    // Blocks count per recorder: late has its first frame at index 1 although main is already
    // further on. The preset was set where the head was and called at once, so the line names the
    // preset and not a way back to it.
    ASSERT_GE(play(&late, 1, 0), 0);
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    ASSERT_TRUE(late.WaitForCount(2));
    EXPECT_EQ(PtzLine(late, 1), "PRESET 3");
}

TEST_F(SimPtzTest, EachChannelLogsItsCallsAndFailsTheNextOneWhenAsked)
{
    ASSERT_EQ(Control(CORLINK_PTZ_LEFT, 0, 6), 1);
    // Arms a failure for one call on this channel. The same preset call is made twice: the first
    // returns 0 with error 23 and stores nothing, the second succeeds.
    ASSERT_TRUE(CorlinkSim_FailNextPtz("dvr", 1, 23));
    EXPECT_EQ(Preset(CORLINK_PTZ_PRESET_SET, 4), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    EXPECT_EQ(Head().presets, std::vector<uint32_t>()) << "the failed call changed nothing";
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_SET, 4), 1) << "only the next call fails";
    // The bracket of a new point, the point, and the route read back.
    ASSERT_EQ(Cruise(CORLINK_PTZ_CRUISE_ADD_BEGIN, 2, 1, 4), 1);
    ASSERT_EQ(Cruise(CORLINK_PTZ_CRUISE_POINT, 2, 1, 4), 1);
    ASSERT_EQ(Cruise(CORLINK_PTZ_CRUISE_DWELL, 2, 1, 9), 1);
    ASSERT_EQ(Cruise(CORLINK_PTZ_CRUISE_ADD_END, 2, 1, 4), 1);
    // Point 33 lies past the 32 entries of a route. The refusal still lands in the log below, with
    // error 17.
    EXPECT_EQ(Cruise(CORLINK_PTZ_CRUISE_ADD_BEGIN, 2, 33, 4), 0);
    CORLINK_CRUISE_RET route {};
    ASSERT_EQ(CORLINK_GetPTZCruise(m_user, 1, 2, &route), 1);
    EXPECT_EQ(route.point[0].preset, 4);
    EXPECT_EQ(route.point[0].dwell, 9);
    EXPECT_EQ(route.point[1].preset, 0) << "the route ends at preset 0";
    ASSERT_EQ(Zoom({ 10, 20, 30, 40, 0 }), 1);
    ASSERT_EQ(CORLINK_FocusOnePush(m_user, 1), 1);
    ASSERT_TRUE(CorlinkSim_FailNextPtz("dvr", 1, 29));
    EXPECT_EQ(CORLINK_ResetLens(m_user, 1), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 29u);
    EXPECT_EQ(Control(CORLINK_PTZ_UP, 0, 3, 2), 1) << "another channel";

    std::vector<CorlinkSim_PtzCall> calls;
    ASSERT_TRUE(CorlinkSim_PtzLog("dvr", 1, &calls));
    std::vector<std::string> lines;
    // Turns a call into "function command stop speed route/point/value xTop,yBottom eError". The
    // frame is shown by its first and fourth number, so Zoom({ 10, 20, 30, 40, 0 }) reads "10,40".
    for (const CorlinkSim_PtzCall& call : calls)
        lines.push_back(call.function + " " + std::to_string(call.command) + " " + std::to_string(call.stop) + " " +
                        std::to_string(call.speed) + " " + std::to_string(call.route) + "/" +
                        std::to_string(call.point) + "/" + std::to_string(call.value) + " " +
                        std::to_string(call.frame.xTop) + "," + std::to_string(call.frame.yBottom) + " e" +
                        std::to_string(call.error));
    // Calls are logged in order whether they succeed or not, and fields a call doesn't use stay 0.
    // A preset number is logged as the value, hence "0/0/4". The move on channel 2 is missing here
    // because it belongs to that channel's log.
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "CORLINK_PTZControlWithSpeed_Other 23 0 6 0/0/0 0,0 e0",
                         "CORLINK_PTZPreset_Other 8 0 0 0/0/4 0,0 e23",
                         "CORLINK_PTZPreset_Other 8 0 0 0/0/4 0,0 e0",
                         "CORLINK_PTZCruise_Other 41 0 0 2/1/4 0,0 e0",
                         "CORLINK_PTZCruise_Other 30 0 0 2/1/4 0,0 e0",
                         "CORLINK_PTZCruise_Other 31 0 0 2/1/9 0,0 e0",
                         "CORLINK_PTZCruise_Other 42 0 0 2/1/4 0,0 e0",
                         "CORLINK_PTZCruise_Other 41 0 0 2/33/4 0,0 e17",
                         "CORLINK_GetPTZCruise 0 0 0 2/0/0 0,0 e0",
                         "CORLINK_PTZSelZoomIn_EX 0 0 0 0/0/0 10,40 e0",
                         "CORLINK_FocusOnePush 0 0 0 0/0/0 0,0 e0",
                         "CORLINK_ResetLens 0 0 0 0/0/0 0,0 e29",
                     }));
    EXPECT_EQ(Head().focusPushes, 1u);
    // The reset was the call made to fail, so it is logged but not counted.
    EXPECT_EQ(Head().lensResets, 0u);
    ASSERT_TRUE(CorlinkSim_PtzLog("dvr", 2, &calls));
    // The vector still held the 12 calls of channel 1, so a size of 1 also shows that the log
    // replaces its content and doesn't append.
    EXPECT_EQ(calls.size(), 1u);
    ASSERT_TRUE(CorlinkSim_ClearPtzLog("dvr", 1));
    ASSERT_TRUE(CorlinkSim_PtzLog("dvr", 1, &calls));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(CorlinkSim_PtzLog("nobody", 1, &calls));
    EXPECT_FALSE(CorlinkSim_FailNextPtz("dvr", 99, 23));
}

TEST_F(SimPtzTest, LiveFramesBurnInTheStoredNameAndDateWhereThePictureRecordPlacesThem)
{
    CORLINK_PICCFG picture {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1002, 1, &picture, sizeof picture));
    picture.nameX = 400;
    picture.nameY = 500;
    picture.showOsd = 0;
    // Nine bytes are the eight letters and the closing zero, so whatever the old name had behind
    // them no longer counts.
    memcpy(picture.channelName, "Gate one", 9);
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", 1002, 1, &picture, sizeof picture));
    StreamRecorder main;
    const int32_t handle = PlayToFirstFrame(main);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(PtzLine(main, 1, 4), "OSD 400 500 -1 -1 Gate one");

    // The client stores a new name and shows the date: the running stream
    // burns them in from the next frame on, as a real device does.
    uint32_t returned = 0;
    ASSERT_TRUE(CORLINK_GetDVRConfig(m_user, CORLINK_GET_PICCFG, 1, &picture, sizeof picture, &returned));
    // "Back gate" is nine letters long and the copy takes just those, without a closing zero.
    // Clearing the field first is what ends the name.
    memset(picture.channelName, 0, sizeof picture.channelName);
    memcpy(picture.channelName, "Back gate", 9);
    picture.showOsd = 1;
    picture.osdX = 32;
    picture.osdY = 48;
    ASSERT_TRUE(CORLINK_SetDVRConfig(m_user, CORLINK_SET_PICCFG, 1, &picture, sizeof picture));
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    ASSERT_TRUE(main.WaitForCount(3));
    EXPECT_EQ(PtzLine(main, 2, 4), "OSD 400 500 32 48 Back gate");
    // A restore of the configuration puts the factory line back at once.
    ASSERT_TRUE(CORLINK_RestoreConfig(m_user));
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    ASSERT_TRUE(main.WaitForCount(4));
    // rfind with position 0 matches only at the start, so this asks that the line begins with "OSD
    // ". The factory name itself is not pinned, only that the stored one is gone.
    EXPECT_EQ(PtzLine(main, 3, 4).rfind("OSD ", 0), 0u);
    EXPECT_EQ(PtzLine(main, 3, 4).find("Back gate"), std::string::npos) << PtzLine(main, 3, 4);
    CORLINK_StopRealPlay(handle);
}

// The device keeps the name in its code page and burns in the letters it
// stands for: the player shows the name as the client typed it, and a byte
// the code page lacks as "?".
TEST_F(SimPtzTest, TheBurntInNameIsReadInTheDevicesCodePage)
{
    struct Case {
        const char* what;
        std::string stored;
        // Null for the last case, whose expected text is built at the comparison. Its 30 letters
        // and one two-byte letter fill all 32 bytes, leaving no room for a closing zero.
        const char* shown;
    } const cases[] = {
        { "German letters", "Eingang T\xA8\xB9r", "Eingang T\u00FCr" },
        { "Chinese letters", "\xB4\xF3\xC3\xC5 1", "\u5927\u95E8 1" },
        { "a byte outside the code page", "Hof \xFF", "Hof ?" },
        { "all 32 bytes, no end", std::string(30, 'x') + "\xA8\xB9", nullptr },
    };
    StreamRecorder main;
    const int32_t handle = PlayToFirstFrame(main);
    ASSERT_GE(handle, 0);
    // The header and the first frame are already recorded. Each case adds one frame, so the first
    // waits for 3 blocks and reads index 2.
    size_t frames = 2;
    for (const Case& c : cases) {
        CORLINK_PICCFG picture {};
        uint32_t returned = 0;
        ASSERT_TRUE(CORLINK_GetDVRConfig(m_user, CORLINK_GET_PICCFG, 1, &picture, sizeof picture, &returned));
        // The names differ in length, and without this the tail of a longer one would stay behind
        // a shorter one.
        memset(picture.channelName, 0, sizeof picture.channelName);
        memcpy(picture.channelName, c.stored.data(), c.stored.size());
        ASSERT_TRUE(CORLINK_SetDVRConfig(m_user, CORLINK_SET_PICCFG, 1, &picture, sizeof picture));
        CorlinkSim_AdvanceStreamTime("dvr", 40);
        ASSERT_TRUE(main.WaitForCount(++frames));
        const StreamRecorder::Block block = main.At(frames - 1);
        Rendra::StreamDecoder decoder;
        // The decoder gets this one frame and not the stream's header block, so the picture size
        // is set by hand.
        decoder.SetPictureSize(704, 576);
        std::deque<Rendra::Packet> packets;
        decoder.Feed(block.bytes.data(), block.bytes.size(), packets);
        ASSERT_EQ(packets.size(), 1u) << c.what;
        // Fields 0 to 4 are "OSD" and the four numbers. Everything from field 5 on is the name, so
        // one with spaces, such as "Hof ?", stays whole.
        const QString shown = packets.front().osd.section(QLatin1Char(' '), 5);
        EXPECT_EQ(shown, c.shown ? QString::fromUtf8(c.shown) : QString(30, QLatin1Char('x')) + QChar(0xFC))
            << c.what << ": " << shown.toStdString();
    }
    CORLINK_StopRealPlay(handle);
}

// As a camera leaves the factory its burnt-in name and date lie apart, so
// neither hides the other in the picture.
TEST_F(SimPtzTest, TheFactoryPictureRecordBurnsTheNameAndTheDateInApart)
{
    StreamRecorder main;
    const int32_t handle = PlayToFirstFrame(main);
    ASSERT_GE(handle, 0);
    const std::string line = PtzLine(main, 1, 4);
    CORLINK_StopRealPlay(handle);
    int nameX = -1, nameY = -1, dateX = -1, dateY = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "OSD %d %d %d %d", &nameX, &nameY, &dateX, &dateY), 4) << line;
    // A part that isn't shown has -1 here, so both checks make sure there are two boxes to
    // compare.
    ASSERT_GE(nameX, 0) << line;
    ASSERT_GE(dateX, 0) << line;
    // The boxes are worked out per picture size, so a place that fits one might not fit another. A
    // whole box is 9/20 of the width, rounded down: 316 of 704, 576 of 1280, 158 of 352. One cut
    // at the edge would be narrower.
    for (const QSize picture : { QSize(704, 576), QSize(1280, 720), QSize(352, 288) }) {
        const QRect name = Rendra::FramePainter::OsdBox(nameX, nameY, picture);
        const QRect date = Rendra::FramePainter::OsdBox(dateX, dateY, picture);
        EXPECT_FALSE(name.intersects(date)) << line << " at " << picture.width() << "x" << picture.height();
        // Each whole in the picture, not cut at its edge.
        EXPECT_EQ(name.width(), picture.width() * 9 / 20) << line;
        EXPECT_EQ(date.width(), picture.width() * 9 / 20) << line;
    }
}

TEST_F(SimPtzTest, LiveFramesFollowTheChannelsBrightnessWhileTheyPlay)
{
    StreamRecorder main;
    const int32_t handle = PlayToFirstFrame(main);
    ASSERT_GE(handle, 0);
    // Empty is not the same as missing: PtzLine would return its marker if the payload had no such
    // line.
    EXPECT_EQ(PtzLine(main, 1, 5), "");  // no level: as the device makes it
    // The classic call stores levels; the single-value command a device value.
    ASSERT_TRUE(CORLINK_SetVideoEffect(m_user, 1, 9, 6, 6, 6));
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    ASSERT_TRUE(main.WaitForCount(3));
    EXPECT_EQ(PtzLine(main, 2, 5), "PIC 9");
    CORLINK_VIDEOPARA_V40 para {};
    para.channel = 1;
    para.which = 0;
    // The frames speak in levels whichever call stored the brightness: a device value of 30 shows
    // as "PIC 2", while the level 9 above shows as it was given.
    para.value = 30;
    ASSERT_TRUE(CORLINK_RemoteControl(m_user, CORLINK_REMOTE_VIDEO_EFFECT, &para, sizeof para));
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    ASSERT_TRUE(main.WaitForCount(4));
    EXPECT_EQ(PtzLine(main, 3, 5), "PIC 2");
    CORLINK_StopRealPlay(handle);
}

// A snapshot of the live view is the device's JPEG capture: it shows what
// the channel's live frames show (name, burnt-in name, brightness, PTZ
// line), painted as the player paints them, not a chart of its own.
TEST_F(SimPtzTest, AJpegCaptureShowsThePictureTheChannelsLiveFramesShow)
{
    CORLINK_PICCFG picture {};
    uint32_t returned = 0;
    ASSERT_TRUE(CORLINK_GetDVRConfig(m_user, CORLINK_GET_PICCFG, 1, &picture, sizeof picture, &returned));
    memcpy(picture.channelName, "Gate one", 9);
    ASSERT_TRUE(CORLINK_SetDVRConfig(m_user, CORLINK_SET_PICCFG, 1, &picture, sizeof picture));
    ASSERT_TRUE(CORLINK_SetVideoEffect(m_user, 1, 3, 6, 6, 6));
    ASSERT_EQ(Control(CORLINK_PTZ_LEFT, 0, 5), 1);
    StreamRecorder main;
    const int32_t handle = PlayToFirstFrame(main);
    ASSERT_GE(handle, 0);
    // A copy of the frame, so the stream can be stopped before the capture. The name, brightness
    // and motion were all set before it opened, so its first frame already carries them.
    const StreamRecorder::Block frame = main.At(1);
    CORLINK_StopRealPlay(handle);

    ZelvioTest::TempDir dir;
    const std::string path = dir.File("snap.jpg");
    CORLINK_JPEGPARA para { 5, 0 };
    ASSERT_EQ(CORLINK_CaptureJPEGPicture(m_user, 1, &para, path.c_str()), 1) << CORLINK_GetLastError();
    // Converted to 32 bits per pixel because the comparison below reads the scan lines as QRgb
    // values.
    const QImage captured = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(captured.size(), QSize(1280, 720));

    Rendra::StreamDecoder decoder;
    // The frame is painted at the capture's size, since the two are compared pixel by pixel.
    decoder.SetPictureSize(captured.width(), captured.height());
    std::deque<Rendra::Packet> packets;
    decoder.Feed(frame.bytes.data(), frame.bytes.size(), packets);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets.front().ptz.toStdString(), "PTZ LEFT 5");
    QImage shown;
    ASSERT_TRUE(Rendra::FramePainter().Paint(packets.front(), shown, true));

    // Alike but for the JPEG's loss and the frame's time and number.
    const auto difference = [&](const QImage& other) {
        // Mean difference per colour value, from 0 for equal pictures to 255 for black against
        // white. Both pictures need the same size and 32-bit pixels, as one pair of indexes walks
        // through both.
        long long sum = 0;
        for (int y = 0; y < captured.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(captured.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
            for (int x = 0; x < captured.width(); ++x)
                sum += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x]))
                     + std::abs(qBlue(a[x]) - qBlue(b[x]));
        }
        return double(sum) / (3.0 * captured.width() * captured.height());
    };
    EXPECT_LT(difference(shown), 4.0);
    // The brightness is part of it: the same frame as bright as made is
    // another picture.
    Rendra::Packet brighter = packets.front();
    // The capture was made at level 3. The large difference expected at 9 shows that the small one
    // above isn't just a measure too coarse to notice brightness.
    brighter.brightness = 9;
    QImage other;
    ASSERT_TRUE(Rendra::FramePainter().Paint(brighter, other, true));
    EXPECT_GT(difference(other), 20.0);
}

namespace {

// The brightest pixel of a few columns at an edge of the picture's text band.
int BrightestAtEdge(const QImage& picture, bool left)
{
    int brightest = 0;
    // The band runs from a quarter to half of the height, less two rows at either end: rows 146 to
    // 285 of 576. Three columns are read, 0 to 2 on the left or the last three on the right.
    for (int y = picture.height() / 4 + 2; y < picture.height() / 2 - 2; ++y)
        for (int dx = 0; dx < 3; ++dx) {
            const int x = left ? dx : picture.width() - 1 - dx;
            brightest = std::max(brightest, qGray(picture.pixel(x, y)));
        }
    return brightest;
}

}  // namespace

// A device's picture names the device and the file inside its own edges,
// however long the names are.
TEST_F(SimPtzTest, AFetchedPictureKeepsItsNamesInsideThePicture)
{
    CorlinkSim_Picture picture;
    picture.name = "P01_20261212211000_A_LONGER_THAN_THE_PICTURE";
    picture.time = 1765573800;
    ASSERT_TRUE(CorlinkSim_AddPicture("dvr", picture));
    std::vector<char> buffer(1 << 20);
    uint32_t returned = 0;
    ASSERT_TRUE(CORLINK_GetPicture_V30(m_user, picture.name.c_str(), buffer.data(), uint32_t(buffer.size()),
                                       &returned))
        << CORLINK_GetLastError();
    // Only the returned bytes are the picture; the rest of the 1 MiB buffer is unused.
    const QImage shown = QImage::fromData(reinterpret_cast<const uchar*>(buffer.data()), int(returned));
    ASSERT_FALSE(shown.isNull());
    // The band is dark over the bars; a white stroke at its edge is a cut name.
    EXPECT_LT(BrightestAtEdge(shown, true), 170);
    EXPECT_LT(BrightestAtEdge(shown, false), 170);
}

// A head turns while a motion runs and a preset keeps where it stood: called,
// the head makes its way back there, as its line shows, and stands at it.
TEST_F(SimPtzTest, ACalledPresetTakesTheHeadBackWhereThePresetWasSet)
{
    // Starts a motion at full speed, waits until the position satisfies the condition, then stops
    // it. The head turns without stream time being advanced, so this polls. EXPECT lets the stop
    // go out even when the wait runs out, so the head isn't left turning.
    const auto moveUntil = [&](uint32_t command, const std::function<bool(const CorlinkSimPtzPosition&)>& there) {
        EXPECT_EQ(Control(command, 0, 7), 1) << CORLINK_GetLastError();
        EXPECT_TRUE(ZelvioTest::WaitFor([&] { return there(Head().position); }));
        EXPECT_EQ(Control(command, 1, 7), 1) << CORLINK_GetLastError();
    };
    EXPECT_EQ(Head().position.pan, 0.0);
    // Pan wraps round: turning left from 0 gives large values. The upper bound of 180 keeps such a
    // value from passing as a turn to the right.
    moveUntil(CORLINK_PTZ_RIGHT, [](const CorlinkSimPtzPosition& at) { return at.pan >= 20 && at.pan < 180; });
    moveUntil(CORLINK_PTZ_ZOOM_IN, [](const CorlinkSimPtzPosition& at) { return at.zoom >= 1.5; });
    const CorlinkSimPtzPosition set = Head().position;
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_SET, 2), 1);
    EXPECT_EQ(Head().presetPositions.at(2).pan, set.pan);

    // Away: up and to the left, back out.
    moveUntil(CORLINK_PTZ_UP_LEFT, [&](const CorlinkSimPtzPosition& at) { return at.tilt >= 10; });
    moveUntil(CORLINK_PTZ_ZOOM_OUT, [](const CorlinkSimPtzPosition& at) { return at.zoom <= 1.2; });
    const CorlinkSimPtzPosition away = Head().position;
    // Makes sure there is a way to go back. If the head stood almost at the preset, the call could
    // arrive before its travel was looked at.
    ASSERT_GT(std::abs(away.tilt - set.tilt), 5.0);

    StreamRecorder main;
    const int32_t handle = PlayToFirstFrame(main);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(PtzLine(main, 1), "PTZ IDLE");
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_GOTO, 2), 1) << CORLINK_GetLastError();
    // On its way, as the arrows show a move: down and to the right.
    const CorlinkSimPtzState going = Head();
    // The preset being travelled to, which falls back to 0 on arrival or when another motion takes
    // over. The head went up and to the left, so the way back reads down and to the right.
    EXPECT_EQ(going.travelTo, 2u);
    EXPECT_EQ(going.line, "PTZ DOWN-RIGHT 7");
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    ASSERT_TRUE(main.WaitForCount(3));
    EXPECT_EQ(PtzLine(main, 2), "PTZ DOWN-RIGHT 7");
    // The preset field takes the number on arrival and not when the call is made, which makes it
    // the sign to wait for.
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return Head().preset == 2; }));
    const CorlinkSimPtzState arrived = Head();
    EXPECT_EQ(arrived.travelTo, 0u);
    EXPECT_EQ(arrived.line, "PRESET 2");
    // Compared exactly: the head ends on the stored position itself and not merely within a step
    // of it.
    EXPECT_EQ(arrived.position.pan, set.pan);
    EXPECT_EQ(arrived.position.tilt, set.tilt);
    EXPECT_EQ(arrived.position.zoom, set.zoom);
    // The frames show it standing there: the line and where it points.
    CorlinkSim_AdvanceStreamTime("dvr", 40);
    ASSERT_TRUE(main.WaitForCount(4));
    EXPECT_EQ(PtzLine(main, 3), "PRESET 2");
    char where[64];
    // Built the way the frame writes it, with whole degrees and one decimal of zoom: pan 20.6,
    // tilt 0 and zoom 1.54 would give "POS pan 21 tilt 0 zoom 1.5".
    snprintf(where, sizeof where, "POS pan %ld tilt %ld zoom %.1f", std::lround(set.pan), std::lround(set.tilt), set.zoom);
    EXPECT_EQ(PtzLine(main, 3, 6), where);
    CORLINK_StopRealPlay(handle);

    // A preset never set moves nothing; a move on the way stops the way.
    EXPECT_EQ(Preset(CORLINK_PTZ_PRESET_GOTO, 9), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 29u);
    EXPECT_EQ(Head().position.pan, set.pan);
    // Moves at least 10 away, so the head is still on its way when the upward motion interrupts
    // it. The preset was set at a pan of 20 or more, so the target stays above 0.
    moveUntil(CORLINK_PTZ_LEFT, [&](const CorlinkSimPtzPosition& at) { return at.pan <= set.pan - 10; });
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_GOTO, 2), 1);
    ASSERT_EQ(Control(CORLINK_PTZ_UP, 0, 1), 1);
    EXPECT_EQ(Head().travelTo, 0u);
    EXPECT_EQ(Head().line, "PTZ UP 1");
}

// The head's picture: the scene's marks move the other way when it turns,
// and a picture at the preset's position is the picture of the preset.
TEST_F(SimPtzTest, TheLivePictureMovesWithTheHead)
{
    // Opens a fresh stream for each picture and paints its first frame, so the pictures differ by
    // the head's state and not by how long a stream has run.
    const auto picture = [&] {
        StreamRecorder main;
        const int32_t handle = PlayToFirstFrame(main);
        EXPECT_GE(handle, 0);
        const StreamRecorder::Block frame = main.At(1);
        CORLINK_StopRealPlay(handle);
        Rendra::StreamDecoder decoder;
        decoder.SetPictureSize(704, 576);
        std::deque<Rendra::Packet> packets;
        decoder.Feed(frame.bytes.data(), frame.bytes.size(), packets);
        QImage shown;
        EXPECT_EQ(packets.size(), 1u);
        // front() on an empty deque is undefined. If nothing was decoded, the null image goes back
        // and the failed count above tells why.
        if (!packets.empty()) {
            // The same time and number whichever frame it was.
            packets.front().sequence = 0;
            packets.front().stamp = 0;
            packets.front().packedTime = 0;
            Rendra::FramePainter().Paint(packets.front(), shown, true);
        }
        return shown;
    };
    ASSERT_EQ(Control(CORLINK_PTZ_RIGHT, 0, 7), 1);
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return Head().position.pan >= 5; }));
    ASSERT_EQ(Control(CORLINK_PTZ_RIGHT, 1, 7), 1);
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_SET, 2), 1);
    const QImage atPreset = picture();
    ASSERT_EQ(Control(CORLINK_PTZ_LEFT, 0, 7), 1);
    // Turning left past 0 wraps to a high pan, so either a value up to 1 or one above 300 means
    // the head has left the preset.
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return Head().position.pan <= 1 || Head().position.pan > 300; }));
    ASSERT_EQ(Control(CORLINK_PTZ_LEFT, 1, 7), 1);
    const QImage moved = picture();
    EXPECT_NE(moved, atPreset);
    ASSERT_EQ(Preset(CORLINK_PTZ_PRESET_GOTO, 2), 1);
    // A picture taken on the way would show another part of the scene and a motion line, so the
    // head has to arrive first.
    ASSERT_TRUE(ZelvioTest::WaitFor([&] { return Head().preset == 2; }));
    const QImage back = picture();
    // QImage shares its pixels until one copy is written to, so blacking out a and b leaves
    // atPreset and back as they were.
    QImage a = atPreset, b = back;
    // Only the banner's line differs: "PTZ IDLE" then, "PRESET 2" now.
    const QRect banner(0, back.height() * 17 / 20, back.width(), back.height() / 10);
    // The strip starts at 17/20 of the height and is a tenth high: rows 489 to 545 of 576. The
    // painter is a temporary that ends with the statement, so the drawing is finished before the
    // images are compared.
    QPainter(&a).fillRect(banner, Qt::black);
    QPainter(&b).fillRect(banner, Qt::black);
    EXPECT_EQ(a, b);
}

// PTZ commands of a group camera sent to the simulated camera.
#include "../InfoMgr/DeviceMgr/DeviceFixture.h"

#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CPTZCtrl.h"
#include "PreviewEx/CPTZCtrlImplStream.h"
#include "PreviewEx/CPTZCtrlStream.h"

#include <corlink/CorlinkSim.h>

#include <functional>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The streams cover two channels of one simulated device, so a test can tell whether a command
// went to the selected camera or to its neighbour.
class PTZCtrlTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_dvr = CSingleton<CDeviceMgr>::Instance()->CreateDeviceByIP("Lobby", "127.0.0.2", 8000, "admin",
                                                                    "Secret-1", "");
        ASSERT_TRUE(m_dvr->Login());
        CHandle<CGroup> hall = CSingleton<CGroupMgr>::Instance()->CreateGroup("Hall");
        // GetChannel counts from 0 while the simulator's state is read by channel number from 1,
        // so GetChannel(0) is the camera that Head(1) reports on.
        m_front = hall->CreateStream(m_dvr->GetChannel(0), static_cast<unsigned long>(-1));
        m_back = hall->CreateStream(m_dvr->GetChannel(1), static_cast<unsigned long>(-1));
    }
    void TearDown() override
    {
        ClearModel();
        DeviceTest::TearDown();
    }

    // Returns a fresh snapshot by value, so call it again after each command. A failed query is
    // reported with EXPECT, since ASSERT cannot be used in a function that returns a value, and
    // the calling test then carries on.
    static CorlinkSimPtzState Head(int32_t channel)
    {
        CorlinkSimPtzState state;
        EXPECT_TRUE(CorlinkSim_GetPtzState("dvr", channel, &state));
        return state;
    }

    // The controllers report a composed code rather than the device's raw number, so an expected
    // device error such as 13 has to be wrapped here before it is compared.
    static uint64_t PreviewSdkError(uint32_t code)
    {
        return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_DEVICE_SDK, code);
    }

    CHandle<CDevice> m_dvr;
    CHandle<CStream> m_front;  // channel 1
    CHandle<CStream> m_back;  // channel 2
};

// The six commands of the panel's controller, each one harmless call.
struct Command {
    const char* name;
    uint32_t rightsKey;  // what the simulated device refuses it by
    std::function<bool(CPTZCtrlStream&)> call;
};

// The lambdas keep references to route and area, so both must outlive the returned list.
std::vector<Command> Commands(CORLINK_CRUISE_RET& route, CORLINK_POINT_FRAME& area)
{
    // The order carries state when the commands succeed: preset 2 is stored first, cruise then
    // makes it point 1 of route 1, and the query reads route 1 back.
    return {
        { "control", CORLINK_PTZ_UP, [](CPTZCtrlStream& ptz) { return ptz.Control(CORLINK_PTZ_UP, false, 3); } },
        { "preset", CORLINK_PTZ_PRESET_SET,
          [](CPTZCtrlStream& ptz) { return ptz.Preset(CORLINK_PTZ_PRESET_SET, 2); } },
        { "track", CORLINK_PTZ_TRACK_RECORD, [](CPTZCtrlStream& ptz) { return ptz.Track(CORLINK_PTZ_TRACK_RECORD); } },
        { "cruise", CORLINK_PTZ_CRUISE_POINT,
          [](CPTZCtrlStream& ptz) { return ptz.Cruise(CORLINK_PTZ_CRUISE_POINT, 1, 1, 2); } },
        { "area zoom", CORLINK_SIM_RIGHTS_PTZ_ZOOM_AREA, [&area](CPTZCtrlStream& ptz) { return ptz.SelZoomIn(&area); } },
        { "cruise query", CORLINK_SIM_RIGHTS_PTZ_CRUISE_QUERY,
          [&route](CPTZCtrlStream& ptz) { return ptz.GetCruise(route, 1); } },
    };
}

}  // namespace

TEST_F(PTZCtrlTest, TheSpeedReachesTheCameraHeldToOneToSeven)
{
    CPTZCtrlStream ptz;
    ptz.SetStream(m_front);
    // The requested speed is signed and the sent one unsigned, so the limit has to apply before
    // any conversion: -1 turned into uint32_t first would be huge and end up as 7 instead of 1.
    const struct {
        int32_t asked;
        uint32_t sent;
    } cases[] = { { INT32_MIN, 1 }, { -1, 1 }, { 0, 1 }, { 1, 1 }, { 4, 4 }, { 7, 7 }, { 8, 7 }, { INT32_MAX, 7 } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.asked);
        ASSERT_TRUE(ptz.Control(CORLINK_PTZ_LEFT, false, test.asked));
        EXPECT_EQ(Head(1).move, uint32_t(CORLINK_PTZ_LEFT));
        EXPECT_EQ(Head(1).speed, test.sent);
        // Stopping in every round brings move back to 0, so the next round's check cannot pass on
        // a movement left over from this one.
        ASSERT_TRUE(ptz.Control(CORLINK_PTZ_LEFT, true, test.asked));
        EXPECT_EQ(Head(1).move, 0u);
    }
    EXPECT_EQ(ptz.GetLastErrorCode(), 0u);
}

TEST_F(PTZCtrlTest, WithoutACameraOrALoginNothingIsSentAndTheErrorStays)
{
    CORLINK_CRUISE_RET route {};
    CORLINK_POINT_FRAME area { 1, 1, 100, 100, 0 };
    CPTZCtrlStream ptz;
    ptz.SetStream(m_front);
    // A refusal first, so that there is an error to keep.
    CorlinkSim_SetRightsError("dvr", CORLINK_PTZ_TRACK_RUN, 13);
    // The refusal is set for TRACK_RUN only, while the command list uses TRACK_RECORD, so it does
    // not account for the failures expected below.
    ASSERT_FALSE(ptz.Track(CORLINK_PTZ_TRACK_RUN));
    const uint64_t previous = ptz.GetLastErrorCode();
    ASSERT_EQ(previous, PreviewSdkError(13));

    // The order matters: the second way binds the camera again so that only the login is missing,
    // and nothing logs the device in again afterwards.
    const struct {
        const char* name;
        std::function<void()> strand;
    } ways[] = {
        { "no camera", [&] { ptz.SetStream(CHandle<CStream>()); } },
        { "device logged out",
          [&] {
              ptz.SetStream(m_front);
              m_dvr->Logout();
          } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.strand();
        // Reset after stranding, so that neither the refused track call above nor anything Logout
        // sends is counted.
        CorlinkSim_ResetCallCounts();
        for (const Command& command : Commands(route, area)) {
            SCOPED_TRACE(command.name);
            EXPECT_FALSE(command.call(ptz));
            EXPECT_EQ(ptz.GetLastErrorCode(), previous);
        }
        for (const char* sdk : { "CORLINK_PTZControlWithSpeed_Other", "CORLINK_PTZPreset_Other",
                                 "CORLINK_PTZTrack_Other", "CORLINK_PTZCruise_Other", "CORLINK_PTZSelZoomIn_EX",
                                 "CORLINK_GetPTZCruise" })
            EXPECT_EQ(CorlinkSim_CallCount(sdk), 0u) << sdk;
    }

    // A bare controller without a target refuses too.
    CPTZCtrl bare;
    EXPECT_FALSE(bare.Control(CORLINK_PTZ_UP, false, 3));
    EXPECT_EQ(bare.GetLastErrorCode(), 0u);
}

TEST_F(PTZCtrlTest, ARefusedCommandLeavesTheDeviceErrorOnBothControllers)
{
    CORLINK_CRUISE_RET route {};
    CORLINK_POINT_FRAME area { 1, 1, 100, 100, 0 };
    CPTZCtrlStream ptz;
    ptz.SetStream(m_front);
    uint32_t code = 2;
    for (const Command& command : Commands(route, area)) {
        SCOPED_TRACE(command.name);
        // Codes alternate 13, 2, 13 and so on. Because success keeps the last error, repeating one
        // code would hide a command that fails without storing its own.
        code = code == 2 ? 13 : 2;
        CorlinkSim_SetRightsError("dvr", command.rightsKey, code);
        EXPECT_FALSE(command.call(ptz));
        EXPECT_EQ(ptz.GetLastErrorCode(), PreviewSdkError(code));
        // Code 0 lifts the refusal, so the same call must now get through.
        CorlinkSim_SetRightsError("dvr", command.rightsKey, 0);
        EXPECT_TRUE(command.call(ptz));
        EXPECT_EQ(ptz.GetLastErrorCode(), PreviewSdkError(code));  // success keeps the last error
    }

    // The panel's error is the controller's own.
    CPTZCtrlImplStream target;
    // Declared before the controller that receives its address, so it is destroyed after it.
    target.SetStream(m_back);
    CPTZCtrl bare;
    bare.SetPTZCtrlImpl(&target);
    ptz.SetStream(m_back);
    // Key 0 names no particular command, yet the refusal applies to the preset calls below.
    CorlinkSim_SetRightsError("dvr", 0, 13);
    EXPECT_FALSE(bare.Preset(CORLINK_PTZ_PRESET_GOTO, 1));
    EXPECT_FALSE(ptz.Preset(CORLINK_PTZ_PRESET_GOTO, 1));
    EXPECT_EQ(bare.GetLastErrorCode(), PreviewSdkError(13));
    EXPECT_EQ(ptz.GetLastErrorCode(), bare.GetLastErrorCode());
    CorlinkSim_SetRightsError("dvr", 0, 0);
    EXPECT_FALSE(bare.Preset(CORLINK_PTZ_PRESET_GOTO, 1));  // the camera has no preset 1
    // A new failure replaces the stored 13, unlike a success, which would have left it.
    EXPECT_EQ(bare.GetLastErrorCode(), PreviewSdkError(29));
}

TEST_F(PTZCtrlTest, PresetsCruisesPatternsAndAreaZoomReachTheCameraOfTheSelectedWindow)
{
    CPTZCtrlStream ptz;
    ptz.SetStream(m_front);
    // Both presets are stored before the GOTO and the cruise points that refer to them.
    ASSERT_TRUE(ptz.Preset(CORLINK_PTZ_PRESET_SET, 3));
    ASSERT_TRUE(ptz.Preset(CORLINK_PTZ_PRESET_SET, 4));
    ASSERT_TRUE(ptz.Preset(CORLINK_PTZ_PRESET_GOTO, 3));
    EXPECT_EQ(Head(1).line, "PRESET 3");
    // The arguments are route, point and preset. Points count from 1 here but from 0 in the
    // answer, so point 2 is read back as route.point[1].
    ASSERT_TRUE(ptz.Cruise(CORLINK_PTZ_CRUISE_POINT, 2, 1, 3));
    ASSERT_TRUE(ptz.Cruise(CORLINK_PTZ_CRUISE_POINT, 2, 2, 4));
    // For dwell and speed the last argument is the value itself, here 12 and then 9 for point 2.
    ASSERT_TRUE(ptz.Cruise(CORLINK_PTZ_CRUISE_DWELL, 2, 2, 12));
    ASSERT_TRUE(ptz.Cruise(CORLINK_PTZ_CRUISE_SPEED, 2, 2, 9));
    CORLINK_CRUISE_RET route {};
    ASSERT_TRUE(ptz.GetCruise(route, 2));
    EXPECT_EQ(route.point[0].preset, 3);
    EXPECT_EQ(route.point[1].preset, 4);
    EXPECT_EQ(route.point[1].dwell, 12);
    EXPECT_EQ(route.point[1].speed, 9);
    // Only two points were entered, so the third must read as preset 0.
    EXPECT_EQ(route.point[2].preset, 0);
    ASSERT_TRUE(ptz.Cruise(CORLINK_PTZ_CRUISE_RUN, 2, 0, 0));
    EXPECT_EQ(Head(1).line, "CRUISE 2");
    ASSERT_TRUE(ptz.Track(CORLINK_PTZ_TRACK_RECORD));
    EXPECT_EQ(Head(1).track, CORLINK_SIM_TRACK_RECORDING);
    ASSERT_TRUE(ptz.Track(CORLINK_PTZ_TRACK_STOP));
    ASSERT_TRUE(ptz.Track(CORLINK_PTZ_TRACK_RUN));
    EXPECT_EQ(Head(1).line, "TRACK RUN");
    CORLINK_POINT_FRAME area { 20, 30, 120, 200, 0 };
    ASSERT_TRUE(ptz.SelZoomIn(&area));
    EXPECT_EQ(Head(1).line, "ZOOM IN 20,30 120,200");

    // The panel follows another window: commands go to its camera only.
    ptz.SetStream(m_back);
    ASSERT_TRUE(ptz.Control(CORLINK_PTZ_UP_RIGHT, false, 6));
    EXPECT_EQ(Head(2).line, "PTZ UP-RIGHT 6");
    // The first camera still shows its zoom as the last command, which proves that the move did
    // not reach it as well.
    EXPECT_EQ(Head(1).line, "ZOOM IN 20,30 120,200");
}

// The lookups around a camera, against a recorder with two groups.
#include "../../module/InfoMgr/DeviceMgr/DeviceFixture.h"

#include "BusinessRelated/CameraLookup.h"

#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CWorkState.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CHandleException.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// "Gate", 4 analog, 2 IP and 1 zero channel, logged in; the group "Hall"
// shows its first channel and its zero channel, "Yard" its second channel.
class CameraLookupTest : public DeviceTest {
public:
    // A fatal assertion in here makes GoogleTest skip the test body, but TearDown still runs, so
    // the clean-up has to cope with handles that were never filled.
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_devices = CSingleton<CDeviceMgr>::Instance();
        m_groups = CSingleton<CGroupMgr>::Instance();
        m_gate = m_devices->CreateDeviceByIP("Gate", "127.0.0.2", 8000, "admin", "Secret-1", "");
        ASSERT_TRUE(m_gate->Login());
        std::vector<CHandle<CChannel>> channels;
        m_gate->GetAllChannels(channels);
        // The loop does not stop at a match; with one zero channel on the device the result is
        // still unambiguous, and the assertion after it catches a device that offers none.
        for (const CHandle<CChannel>& channel : channels) {
            if (channel->m_struChannel.ChannelType == 2)
                m_zeroChannel = channel;
        }
        ASSERT_FALSE(m_zeroChannel.Empty());
        m_hall = m_groups->CreateGroup("Hall");
        m_yard = m_groups->CreateGroup("Yard");
        m_camera = m_hall->CreateStream(m_gate->GetChannel(0), static_cast<unsigned long>(-1));
        m_zero = m_hall->CreateStream(m_zeroChannel, static_cast<unsigned long>(-1));
        m_yardCamera = m_yard->CreateStream(m_gate->GetChannel(1), static_cast<unsigned long>(-1));
        ASSERT_FALSE(m_camera.Empty());
        ASSERT_FALSE(m_zero.Empty());
        ASSERT_FALSE(m_yardCamera.Empty());
    }

    // The work states and the model live in singletons that outlast the test. The cycling entries
    // go first, because one test ends with an entry still added and the next test must not find
    // it.
    void TearDown() override
    {
        Preview().m_GroupStates.clear();
        ClearModel();
        DeviceTest::TearDown();
    }

    static CPreviewWorkState& Preview() { return CSingleton<CWorkStateMgr>::Instance()->m_PreviewWorkState; }
    static CWorkState* Registry() { return CSingleton<CWorkState>::Instance(); }
    // The rows keep their LSH unsigned while the lookups write plain ints; converting the expected
    // values once lets the tuples and pairs below compare equal types.
    static int Key(unsigned int lsh) { return int(lsh); }

    CDeviceMgr* m_devices = nullptr;
    CGroupMgr* m_groups = nullptr;
    CHandle<CDevice> m_gate;
    CHandle<CChannel> m_zeroChannel;
    CHandle<CGroup> m_hall;
    CHandle<CGroup> m_yard;
    CHandle<CStream> m_camera;
    CHandle<CStream> m_zero;
    CHandle<CStream> m_yardCamera;
};

}  // namespace

TEST_F(CameraLookupTest, ACameraLeadsToItsGroupChannelAndDevice)
{
    const int hall = Key(m_hall->m_struGroup.LSH);
    const int gate = Key(m_gate->m_struDevice.LSH);
    const int channel = Key(m_gate->GetChannel(0)->m_struChannel.LSH);
    const int camera = Key(m_camera->m_struStream.LSH);

    // The four-argument form takes the camera's handle and gives group, camera and channel. The
    // three-argument form further down takes the camera's LSH as an int and gives group and device
    // instead.
    int groupLSH = 0, streamLSH = 0, channelLSH = 0, deviceLSH = 0;
    EXPECT_TRUE(GetLSHByStream(groupLSH, streamLSH, channelLSH, m_camera));
    EXPECT_EQ(std::make_tuple(groupLSH, streamLSH, channelLSH), std::make_tuple(hall, camera, channel));
    EXPECT_TRUE(GetLSHByStream(groupLSH, deviceLSH, camera));
    EXPECT_EQ(std::make_pair(groupLSH, deviceLSH), std::make_pair(hall, gate));
    // Both variables are cleared because they still hold the right answers from the calls above;
    // without this a lookup that wrote nothing would pass.
    deviceLSH = channelLSH = 0;
    EXPECT_TRUE(GetDeviceInfoByHStream(deviceLSH, channelLSH, m_camera));
    EXPECT_EQ(std::make_pair(deviceLSH, channelLSH), std::make_pair(gate, channel));

    EXPECT_EQ(GetHGroupByHStream(m_camera), m_hall);
    EXPECT_EQ(GetHGroupByHStream(m_yardCamera), m_yard);
    EXPECT_EQ(GetHChannelByHStream(m_camera)->m_struChannel.LSH, unsigned(channel));
    EXPECT_EQ(GetHDeviceByHStream(m_camera)->m_struDevice.LSH, unsigned(gate));
    // The text is the group's name, the caller's separator and the camera's own name. The
    // underscore in Gate_Camera01 belongs to the camera's name and does not come from the
    // separator.
    EXPECT_EQ(GetGroupStreamName(m_camera, QStringLiteral(" / ")), QStringLiteral("Hall / Gate_Camera01"));
    EXPECT_FALSE(StreamIsZeroChannel(m_camera));
    EXPECT_TRUE(StreamIsZeroChannel(m_zero));

    // No such camera, or an empty handle: nothing is found and, where the
    // lookup says so, the outputs stay as they were.
    EXPECT_FALSE(GetLSHByStream(groupLSH, deviceLSH, 987654));
    CHandle<CStream> none;
    // The value 7 marks the outputs, so a failing lookup that cleared or half filled them would
    // show.
    groupLSH = streamLSH = channelLSH = 7;
    EXPECT_FALSE(GetLSHByStream(groupLSH, streamLSH, channelLSH, none));
    EXPECT_EQ(std::make_tuple(groupLSH, streamLSH, channelLSH), std::make_tuple(7, 7, 7));
    EXPECT_TRUE(GetHChannelByHStream(none).Empty());
    EXPECT_TRUE(GetHDeviceByHStream(none).Empty());
    EXPECT_EQ(GetGroupStreamName(none, QStringLiteral("_")), QString());
    EXPECT_FALSE(StreamIsZeroChannel(none));
    // This lookup differs from its neighbours: an empty handle makes it throw instead of returning
    // false, so a caller has to check the handle first or catch the exception.
    EXPECT_THROW(GetDeviceInfoByHStream(deviceLSH, channelLSH, none), CHandleException);
    EXPECT_TRUE(GetHGroupByHStream(none).Empty());

    // A camera whose group is gone leaves handles that are empty.
    m_groups->Delete(m_yard);
    EXPECT_FALSE(GetLSHByStream(groupLSH, streamLSH, channelLSH, m_yardCamera));
}

TEST_F(CameraLookupTest, ACameraOutsideEveryGroupHasNoGroupName)
{
    // A group the manager does not hold.
    tagGroupData row;
    CopyText(row.Name, "Loose");
    // The row is stored first and the group object is then built straight from it. CreateGroup is
    // bypassed, so the manager does not know the group although its camera is a real one.
    CGroupDataProcess::InsertInto(row);
    CGroup loose(row);
    CHandle<CStream> camera = loose.CreateStream(m_gate->GetChannel(2), 0);
    ASSERT_FALSE(camera.Empty());
    // The camera does have a name of its own, so the empty result below can only come from the
    // group that was not found.
    ASSERT_STRNE(camera->m_struStream.Name, "");
    EXPECT_EQ(GetGroupStreamName(camera, QStringLiteral("_")), QString());
    EXPECT_TRUE(GetHGroupByHStream(camera).Empty());
    // The manager does not hold this group, so the test empties it itself before the local object
    // goes out of scope.
    loose.DeleteAll();
}

TEST_F(CameraLookupTest, ACameraIsInUseWhenAtWorkOrWhenItsGroupCycles)
{
    CHandle<CGroup> none;
    CHandle<CStream> noCamera;
    // This is the state before anything is registered. Empty handles count as not in use and do
    // not throw here.
    EXPECT_FALSE(g_IsUsingStream(m_camera));
    EXPECT_FALSE(g_IsUsingGroup(m_hall));
    EXPECT_FALSE(g_IsUsingGroup(none));
    EXPECT_FALSE(g_IsUsingStream(noCamera));
    EXPECT_FALSE(g_IsGroupCyclePreview(none));

    // An idle camera of a cycled group is in use; the other group is not.
    Preview().AddGroupCycling(m_hall->m_struGroup.LSH, { 20, 0, 1 });
    // The cycle is stored under the group's LSH and nothing is registered for the camera itself,
    // so its use is found by way of its group.
    EXPECT_TRUE(g_IsGroupCyclePreview(m_hall));
    EXPECT_TRUE(g_IsUsingStream(m_camera));
    EXPECT_TRUE(g_IsUsingGroup(m_hall));
    EXPECT_FALSE(g_IsUsingStream(m_yardCamera));
    Preview().DelGroupCycling(m_hall->m_struGroup.LSH);
    // With the cycle removed the camera is idle again, which shows that the cycle was the only
    // reason for its use.
    EXPECT_FALSE(g_IsUsingStream(m_camera));
    // A cycle without windows is no cycle.
    Preview().AddGroupCycling(m_hall->m_struGroup.LSH, {});
    EXPECT_FALSE(g_IsGroupCyclePreview(m_hall));

    // Uses are counted per module; the camera and its group stay in use
    // until the last one ends.
    const unsigned int yardCamera = m_yardCamera->m_struStream.LSH;
    // After the three additions the yard camera stands at two uses for Preview and one for Other.
    // Its group is not registered at all; it counts as in use through the camera.
    ASSERT_TRUE(Registry()->AddStreamWorkState(m_yardCamera, CWorkState::Preview));
    Registry()->AddStreamWorkState(m_yardCamera, CWorkState::Preview);
    Registry()->AddStreamWorkState(m_yardCamera, CWorkState::Other);
    EXPECT_FALSE(Registry()->AddStreamWorkState(noCamera, CWorkState::Other));
    // Ending a use that never began must not disturb the counts. This call names a camera without
    // any use, the next one a module that the yard camera was not registered for.
    Registry()->DelStreamWorkState(m_camera->m_struStream.LSH, CWorkState::Preview);
    Registry()->DelStreamWorkState(yardCamera, CWorkState::EventSearch);
    Registry()->DelStreamWorkState(yardCamera, CWorkState::Preview);
    Registry()->DelStreamWorkState(yardCamera, CWorkState::Other);
    // Preview went from 2 to 1 and Other from 1 to 0, so a single use is left and keeps both the
    // camera and its group in use.
    EXPECT_TRUE(g_IsUsingStream(m_yardCamera));
    EXPECT_TRUE(g_IsUsingGroup(m_yard));
    // The unmatched removal for the hall camera must not have left a count that reads as in use.
    EXPECT_FALSE(g_IsUsingGroup(m_hall));
    Registry()->DelStreamWorkState(yardCamera, CWorkState::Preview);
    EXPECT_FALSE(g_IsUsingStream(m_yardCamera));
    EXPECT_FALSE(g_IsUsingGroup(m_yard));

    // Use passes from a camera up to its group, but a use registered for the group does not pass
    // down. Only a cycle, as above, makes the group's idle cameras count as in use.
    Registry()->AddGroupWorkState(m_yard->m_struGroup.LSH, CWorkState::Other);
    EXPECT_TRUE(g_IsUsingGroup(m_yard));
    EXPECT_FALSE(g_IsUsingStream(m_yardCamera)) << "a group in use is no camera in use";
    Registry()->DelGroupWorkState(m_yard->m_struGroup.LSH, CWorkState::Other);
    EXPECT_FALSE(g_IsUsingGroup(m_yard));
}

TEST_F(CameraLookupTest, AGroupShowingAChannelNamesItsCameraAfterDeviceAndChannel)
{
    CHandle<CChannel> lobby = m_gate->GetChannel(0);
    // The hall camera was created while the channel still had its former name, so finding
    // Gate_Lobby below proves that the camera's name was brought up to date after the renaming.
    ASSERT_TRUE(lobby->SetChannelName("Lobby"));
    EXPECT_TRUE(IsContainChannel(m_hall, lobby));
    EXPECT_STREQ(m_camera->m_struStream.Name, "Gate_Lobby");

    // The yard shows the device's second channel, not this one. Like the empty group and the empty
    // channel, it gives false, and the yard camera keeps a name of its own.
    EXPECT_FALSE(IsContainChannel(m_yard, lobby));
    EXPECT_FALSE(IsContainChannel(CHandle<CGroup>(), lobby));
    EXPECT_FALSE(IsContainChannel(m_hall, CHandle<CChannel>()));
    EXPECT_STRNE(m_yardCamera->m_struStream.Name, "Gate_Lobby");
}

TEST_F(CameraLookupTest, OnlyAZeroChannelCameraZooms)
{
    // The last argument switches the enlarged picture on or off, and the full screen query follows
    // it both ways.
    EXPECT_TRUE(ZeroZoom(m_zero, 0.5f, 0.25f, true));
    EXPECT_TRUE(ZeroIsFullScreen(m_zero));
    EXPECT_TRUE(ZeroZoom(m_zero, 0.5f, 0.25f, false));
    EXPECT_FALSE(ZeroIsFullScreen(m_zero));

    EXPECT_FALSE(ZeroZoom(m_camera, 0.5f, 0.25f, true));
    EXPECT_FALSE(ZeroIsFullScreen(m_camera));
    EXPECT_FALSE(ZeroZoom(CHandle<CStream>(), 0, 0, true));
    EXPECT_FALSE(ZeroIsFullScreen(CHandle<CStream>()));
    // The device must answer: offline reads as not full screen.
    ASSERT_TRUE(ZeroZoom(m_zero, 0, 0, true));
    m_gate->Logout();
    EXPECT_FALSE(ZeroIsFullScreen(m_zero));
}

TEST_F(CameraLookupTest, ThumbnailsAreClearedPerDeviceOrForAll)
{
    CHandle<CDevice> other = m_devices->CreateDeviceByIP("Door", "127.0.0.8", 8000, "admin", "Secret-1", "");
    ASSERT_FALSE(other.Empty());
    // Each device has its own folder, named by its LSH, which is how the test can tell whose
    // pictures were cleared.
    auto folder = [](const CHandle<CDevice>& device) {
        return CChanelPicture::PictureDir() + std::to_string(device->m_struDevice.LSH);
    };
    auto seed = [&]() {
        for (const CHandle<CDevice>* device : { &m_gate, &other }) {
            std::filesystem::create_directories(folder(*device));
            WriteFile(folder(*device) + "/thumb.jpg", "jpeg");
        }
    };

    seed();
    // Neither 2 nor -1 is the index of one of the two devices, so both calls must leave the two
    // folders alone.
    ClearDeviceChannelPics(2);
    ClearDeviceChannelPics(-1);
    EXPECT_TRUE(std::filesystem::exists(folder(m_gate)));
    EXPECT_TRUE(std::filesystem::exists(folder(other)));
    // This overload takes the device's index in the manager, the one below takes its handle. Each
    // must remove the folder of that device only.
    ClearDeviceChannelPics(m_devices->FindDeviceIndex(other));
    EXPECT_TRUE(std::filesystem::exists(folder(m_gate)));
    EXPECT_FALSE(std::filesystem::exists(folder(other)));
    ClearDeviceChannelPics(m_gate);
    EXPECT_FALSE(std::filesystem::exists(folder(m_gate)));
    EXPECT_TRUE(m_gate->m_bOnline.load()) << "the device is read anew, not dropped";

    // The steps above removed both folders, so they are filled again; otherwise clearing all would
    // pass without doing anything.
    seed();
    ClearAllChannelsPics();
    EXPECT_FALSE(std::filesystem::exists(folder(m_gate)));
    EXPECT_FALSE(std::filesystem::exists(folder(other)));
}

TEST(PopupPlacementTest, APopupStandsRightOfItsAnchorUnlessTheScreenEndsFirst)
{
    // Anchor and pop-up are children of the same window, so their positions are in the same
    // coordinates and can be compared directly. The window need not be shown for that.
    QWidget window;
    window.resize(1280, 600);
    const int screenWidth = window.screen()->geometry().width();
    QWidget anchor(&window);
    QWidget popup(&window);
    popup.resize(300, 80);

    struct Case {
        int anchorX;
        int anchorWidth;
        int expectedX;
    };
    const int tight = screenWidth - 200 - 302;  // exactly room for pop-up and gap
    // The pop-up is 300 wide with a gap of 2. On a screen 1920 wide, tight is 1418: 1418 + 200 +
    // 302 is exactly 1920, so the pop-up still stands right, at 1620. One pixel further it no
    // longer fits and moves left of the anchor, to 1419 - 302 = 1117.
    const Case cases[] = {
        { 100, 200, 302 },
        { tight, 200, tight + 202 },
        { tight + 1, 200, tight + 1 - 302 },
        { screenWidth - 50, 40, screenWidth - 50 - 302 },
    };
    for (const Case& c : cases) {
        anchor.setGeometry(c.anchorX, 40, c.anchorWidth, 30);
        MoveWndAtSuitedPos(&anchor, &popup);
        // The pop-up takes over the anchor's y of 40 on either side; only x depends on the room
        // left.
        EXPECT_EQ(popup.pos(), QPoint(c.expectedX, 40)) << c.anchorX;
    }
    const QPoint before = popup.pos();
    // With either widget missing the call does nothing, so the pop-up stays where the last case
    // put it.
    MoveWndAtSuitedPos(&anchor, nullptr);
    MoveWndAtSuitedPos(nullptr, &popup);
    EXPECT_EQ(popup.pos(), before);
}

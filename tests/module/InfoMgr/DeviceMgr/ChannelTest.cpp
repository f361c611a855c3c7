#include "DeviceFixture.h"

#include "InfoMgr/DataProcess/CPresetDataProcess.h"
#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CError.h"

#include <corlink/Corlink.h>

#include <cstring>
#include <filesystem>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

class ChannelTest : public DeviceTest {
public:
    void TearDown() override
    {
        CSingleton<CNVRMgr>::Instance()->UninitNVRMgr();
        DeviceTest::TearDown();
    }

    // A logged-in device with its channels.
    std::unique_ptr<CDevice> Online(const std::string& address)
    {
        auto device = std::make_unique<CDevice>(StoredDevice(address, LoginType::IP_ADDRESS, address));
        EXPECT_TRUE(device->Login()) << std::hex << device->GetLastErrorCode();
        return device;
    }

    static CHandle<CChannel> OfType(const CDevice& device, int type)
    {
        std::vector<CHandle<CChannel>> channels;
        device.GetAllChannels(channels);
        for (const CHandle<CChannel>& channel : channels) {
            if (channel->m_struChannel.ChannelType == type)
                return channel;
        }
        return CHandle<CChannel>();
    }

    static tagChannelData StoredRow(const CHandle<CChannel>& channel)
    {
        tagChannelData row;
        CChannelDataProcess::SelectByLSH(row, channel->m_struChannel.LSH);
        return row;
    }

    static size_t PresetRows(unsigned int channelLSH)
    {
        std::vector<tagPresetData> rows;
        CPresetDataProcess::SeletByChannelLSH(rows, channelLSH);
        return rows.size();
    }
};

}  // namespace

TEST_F(ChannelTest, PresetRowsAreMadeOnceAndNumbersOutsideTheRangeAreRefused)
{
    auto dvr = Online("127.0.0.2");
    CHandle<CChannel> channel = OfType(*dvr, 0);
    const unsigned int lsh = channel->m_struChannel.LSH;

    for (unsigned int number : { 0u, 257u }) {
        EXPECT_FALSE(channel->SetPresetName("x", number));
        EXPECT_EQ(channel->GetPresetName(number), "");
    }
    EXPECT_EQ(PresetRows(lsh), 0u);
    EXPECT_EQ(channel->GetPresetName(1), "");

    ASSERT_TRUE(channel->SetPresetName("Door", 1));
    EXPECT_EQ(PresetRows(lsh), 256u);
    ASSERT_TRUE(channel->SetPresetName("Yard", 256));
    EXPECT_EQ(PresetRows(lsh), 256u);
    EXPECT_EQ(channel->GetPresetName(1), "Door");
    EXPECT_EQ(channel->GetPresetName(256), "Yard");
    std::vector<std::string> names { "stale" };
    channel->GetPresetName(names);
    ASSERT_EQ(names.size(), 256u);
    EXPECT_EQ(names[0], "Door");
    EXPECT_EQ(names[1], "");
    EXPECT_EQ(names[255], "Yard");

    // A channel made from the rows again reads the stored names.
    CChannel again(channel->m_struChannel, dvr.get(), false);
    EXPECT_EQ(again.GetPresetName(256), "Yard");
    EXPECT_TRUE(again.SetPresetName("Gate", 2));
    EXPECT_EQ(PresetRows(lsh), 256u);
}

TEST_F(ChannelTest, NVRLinkIsStoredAndFollowsTheNVR)
{
    CNVRMgr* nvrs = CSingleton<CNVRMgr>::Instance();
    CHandle<CNVR> nvr = nvrs->CreateNVRByIP("Central", "127.0.0.10", 8000, "admin", "Secret-1");
    auto dvr = Online("127.0.0.2");
    CHandle<CChannel> channel = OfType(*dvr, 1);
    StateRecorder<CChannel> states(channel.CurrentLink().get());

    channel->SetNVR(nvr);
    channel->SetNVR(nvr);
    EXPECT_EQ(StoredRow(channel).NVRLSH, nvr->m_struNVR.LSH);
    EXPECT_EQ(states.States(), std::vector<int>({ 4 }));

    ASSERT_TRUE(nvr->Login());
    nvr->Logout();
    EXPECT_EQ(states.States(), std::vector<int>({ 4, 6 }));

    // A stored link makes the next channel object observe the NVR at once.
    {
        CChannel loaded(StoredRow(channel), dvr.get(), false);
        StateRecorder<CChannel> loadedStates(&loaded);
        EXPECT_EQ(loaded.GetNVR(), nvr);
        nvr->Logout();
        EXPECT_EQ(loadedStates.States(), std::vector<int>({}));
        ASSERT_TRUE(nvr->Login());
        nvr->Logout();
        EXPECT_EQ(loadedStates.States(), std::vector<int>({ 6 }));
    }

    states.Clear();
    nvrs->Delete(nvr);
    EXPECT_EQ(StoredRow(channel).NVRLSH, uint32_t(-1));
    EXPECT_EQ(channel->m_struChannel.NVRLSH, uint32_t(-1));
    EXPECT_EQ(states.States(), std::vector<int>({ 5 }));

    // Removing a link by hand.
    CHandle<CNVR> other = nvrs->CreateNVRByIP("Other", "127.0.0.11", 8000, "admin", "Secret-1");
    channel->SetNVR(other);
    states.Clear();
    channel->SetNVR(CHandle<CNVR>());
    EXPECT_EQ(states.States(), std::vector<int>({ 5 }));
    EXPECT_EQ(StoredRow(channel).NVRLSH, uint32_t(-1));

    // A row naming an NVR that is gone is a broken database.
    tagChannelData row = StoredRow(channel);
    row.NVRLSH = 999;
    try {
        CChannel broken(row, dvr.get(), false);
        FAIL() << "constructed";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 4);
    }
}

TEST_F(ChannelTest, NamesComeFromTheDeviceInItsCodePage)
{
    auto dvr = Online("127.0.0.2");
    CHandle<CChannel> channel = OfType(*dvr, 0);
    const unsigned int number = channel->m_struChannel.ChannelNo;

    auto picture = std::make_unique<CORLINK_PICCFG>();
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_PICCFG, int32_t(number), picture.get(), sizeof(*picture)));
    // "大门 1" in GB2312, filling the field without a terminator after a bad byte.
    const unsigned char gb[] = { 0xB4, 0xF3, 0xC3, 0xC5, ' ', '1' };
    memset(picture->channelName, 0, sizeof(picture->channelName));
    memcpy(picture->channelName, gb, sizeof(gb));
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_PICCFG, int32_t(number), picture.get(), sizeof(*picture)));

    ASSERT_TRUE(channel->RefreshChannelName());
    EXPECT_STREQ(channel->m_struChannel.Name, "\xE5\xA4\xA7\xE9\x97\xA8 1");
    EXPECT_STREQ(StoredRow(channel).Name, "\xE5\xA4\xA7\xE9\x97\xA8 1");

    // A byte that is no GB2312 becomes one replacement.
    memset(picture->channelName, 'A', sizeof(picture->channelName));
    picture->channelName[3] = char(0xFF);
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_PICCFG, int32_t(number), picture.get(), sizeof(*picture)));
    ASSERT_TRUE(channel->RefreshChannelName());
    EXPECT_EQ(std::string(channel->m_struChannel.Name), "AAA?" + std::string(28, 'A'));

    ASSERT_TRUE(CorlinkSim_SetRightsError("dvr", CORLINK_GET_PICCFG, 2));
    EXPECT_FALSE(channel->RefreshChannelName());
    EXPECT_EQ(channel->GetLastErrorCode(), Code(CErrorMgr::SUB_DEVICE_SDK, 2));

    // A zero channel only checks that its configuration answers.
    CHandle<CChannel> zero = OfType(*dvr, 2);
    const std::string zeroName = zero->m_struChannel.Name;
    EXPECT_TRUE(zero->RefreshChannelName());
    EXPECT_EQ(zeroName, zero->m_struChannel.Name);

    dvr->Logout();
    EXPECT_FALSE(zero->RefreshChannelName());
}

TEST_F(ChannelTest, ZeroChannelZoomRoundTrips)
{
    auto dvr = Online("127.0.0.2");
    CHandle<CChannel> zero = OfType(*dvr, 2);
    CHandle<CChannel> analog = OfType(*dvr, 0);
    ASSERT_TRUE(zero->IsEnabled());

    ASSERT_TRUE(zero->SetZeroState(0.25f, 0.75f, true));
    float x = 0, y = 0;
    bool full = false;
    ASSERT_TRUE(zero->GetZeroState(x, y, full));
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_TRUE(full);
    CORLINK_ZERO_ZOOMCFG zoom;
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_ZERO_ZOOM, int32_t(zero->m_struChannel.ChannelNo), &zoom,
                                     sizeof(zoom)));
    EXPECT_EQ(zoom.fullScreen, 1);

    EXPECT_FALSE(analog->SetZeroState(0, 0, false));
    EXPECT_FALSE(analog->GetZeroState(x, y, full));
    dvr->Logout();
    EXPECT_FALSE(zero->GetZeroState(x, y, full));
}

TEST_F(ChannelTest, PicturePathsAreMadeFromKeysAndZeroChannelsShowTheExample)
{
    auto dvr = Online("127.0.0.2");
    const std::string dir = m_dir.Dir() + "ChannelPicture/";
    EXPECT_EQ(CChanelPicture::PictureDir().rfind(m_dir.Dir(), 0), 0u) << CChanelPicture::PictureDir();

    EXPECT_EQ(CChanelPicture::GetPicturePath(CHandle<CChannel>(), false), "");

    CorlinkSim_ResetCallCounts();
    CHandle<CChannel> zero = OfType(*dvr, 2);
    const std::string example = CChanelPicture::GetPicturePath(zero, false);
    EXPECT_EQ(example, dir + "example_pic.png");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CaptureJPEGPicture"), 0u);
    EXPECT_EQ(ReadFile(example).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(StoredRow(zero).PicturePath, example);

    CHandle<CChannel> channel = OfType(*dvr, 1);
    const tagChannelData& c = channel->m_struChannel;
    const std::string expected = dir + std::to_string(c.DeviceLSH) + "/" + std::to_string(c.DeviceLSH) + "_"
        + std::to_string(c.ChannelNo) + "_" + std::to_string(c.LSH) + ".jpg";
    EXPECT_EQ(CChanelPicture::GetPicturePath(channel, false), expected);
    EXPECT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(StoredRow(channel).PicturePath, expected);
    const uint64_t captures = CorlinkSim_CallCount("CORLINK_CaptureJPEGPicture");
    EXPECT_EQ(CChanelPicture::GetPicturePath(channel, false), expected);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CaptureJPEGPicture"), captures);

    // The device's own texts never reach the path.
    ASSERT_TRUE(channel->SetChannelName("../../evil"));
    EXPECT_EQ(CChanelPicture::GetPicturePath(channel, true), expected);

    // A disabled channel has no picture, and loses the stored one.
    dvr->Logout();
    EXPECT_EQ(CChanelPicture::GetPicturePath(channel, true), "");
    EXPECT_EQ(StoredRow(channel).PicturePath, "");

    // A path longer than the column's 256 bytes is kept cut before the
    // character that does not fit, in memory and in the row alike.
    const std::string longPath = std::string(255, 'p') + "\xC3\xA9.jpg";
    channel->SetPicturePath(longPath);
    EXPECT_EQ(c.PicturePath, std::string(255, 'p'));
    EXPECT_EQ(StoredRow(channel).PicturePath, c.PicturePath);

    CChanelPicture::DeleteDir(c.DeviceLSH);
    EXPECT_FALSE(std::filesystem::exists(dir + std::to_string(c.DeviceLSH)));
    EXPECT_TRUE(std::filesystem::exists(example));
}

TEST_F(ChannelTest, SnapshotsFallBackToTheListedOrTheRecordedSize)
{
    // The first size the capability lists, remembered for the channel.
    auto listed = Online("127.0.0.22");
    CHandle<CChannel> camera = OfType(*listed, 0);
    ASSERT_NE(CChanelPicture::GetPicturePath(camera, true), "");
    {
        ZORP_Guard guard(CChanelPicture::mapLshSize.m_mutex);
        ASSERT_EQ(CChanelPicture::mapLshSize.m_map.count(camera->m_struChannel.LSH), 1u);
        EXPECT_EQ(CChanelPicture::mapLshSize.m_map[camera->m_struChannel.LSH], 6);
    }

    // No capability: the size that fits the recorded resolution (19 gives 5).
    auto recorded = Online("127.0.0.21");
    CHandle<CChannel> old = OfType(*recorded, 0);
    const uint64_t captures = CorlinkSim_CallCount("CORLINK_CaptureJPEGPicture");
    const std::string path = CChanelPicture::GetPicturePath(old, true);
    ASSERT_NE(path, "");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_CaptureJPEGPicture"), captures + 2);
    EXPECT_TRUE(std::filesystem::exists(path));

    // The largest size the capability lists.
    int error = -1;
    const std::string largest = m_dir.File("largest.jpg");
    EXPECT_TRUE(CChanelPicture::SnapshotFromDeviceByAbility(error, listed->m_lUserID, camera->m_struChannel.ChannelNo,
                                                            camera->m_struChannel.LSH, largest));
    EXPECT_TRUE(std::filesystem::exists(largest));
}

#include "CfgFixture.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

#include <functional>

using Zelvio::_tagOSDParameters;
using Zelvio::_tagPictureColor;
using Zelvio::_tagPrivacyParameters;
using Zelvio::CStreamCfgBusiness;
using ZelvioTest::CfgTest;

namespace {

using ChannelOp = std::function<int(const CStreamCfgBusiness&, int userId, int channel, void* record)>;

struct Pair {
    const char* name;
    ChannelOp get;
    ChannelOp set;
    size_t size;
    bool sizeWord;
};

#define PAIR(getName, setName, type, sizeWord)                                                                 \
    { #getName,                                                                                                \
      [](const CStreamCfgBusiness& b, int u, int c, void* r) { return b.getName(u, c, static_cast<type*>(r)); }, \
      [](const CStreamCfgBusiness& b, int u, int c, void* r) { return b.setName(u, c, static_cast<type*>(r)); }, \
      sizeof(type), sizeWord }

std::vector<Pair> Pairs()
{
    return {
        PAIR(GetCompressionParameters, SetCompressionParameters, CORLINK_COMPRESSIONCFG_V30, true),
        PAIR(GetCabacPatameters, SetCabacPatameters, tagCORLINK_STREAM_CABAC, true),
        PAIR(GetAudioParameters, SetAudioParameters, tagCORLINK_COMPRESSION_AUDIO, false),
        PAIR(GetAudioInputParameters, SetAudioInputParameters, tagCORLINK_AUDIO_INPUT_PARAM, false),
        PAIR(GetShowString, SetShowString, CORLINK_SHOWSTRING_V30, true),
        PAIR(GetVideoInputEffect, SetVideoInputEffect, tagCORLINK_VIDEO_INPUT_EFFECT, true),
        PAIR(GetCCDParameters, SetCCDParameters, tagCORLINK_CAMERAPARAMCFG, true),
        PAIR(GetRecordParameters, SetRecordParameters, CORLINK_RECORD_V30, true),
        PAIR(GetRecordHolidayParameters, SetRecordHolidayParameters, tagCORLINK_HOLIDAY_RECORD, true),
        PAIR(GetSnapshotCfgParameters, SetSnapshotCfgParameters, tagCORLINK_JPEG_CAPTURE_CFG, true),
        PAIR(GetSnapshotSchedParameters, SetSnapshotSchedParameters, tagCORLINK_SCHED_CAPTURECFG, true),
        PAIR(GetQuotaSettings, SetQuotaSettings, tagCORLINK_DISK_QUOTA_CFG, true),
        PAIR(GetPTZParameters, SetPTZParameters, CORLINK_DECODERCFG_V30, true),
        PAIR(GetPOEAdapterTypeInfo, SetPOEAdapterTypeInfo, tagCORLINK_POE_CHANNEL_ADD_MODE, true),
        PAIR(GetCoverParameters, SetCoverParameters, CORLINK_HIDEALARM_V30, false),
        PAIR(GetVideoLossParameters, SetVideoLossParameters, CORLINK_VILOST_V30, false),
        PAIR(GetMotionParameters, SetMotionParameters, CORLINK_MOTION_V30, false),
        PAIR(GetPrivacyParameters, SetPrivacyParameters, _tagPrivacyParameters, false),
        PAIR(GetVideoPictureParameters, SetVideoPictureParameters, _tagPictureColor, false),
        { "MotionHoliday",
          [](const CStreamCfgBusiness& b, int u, int c, void* r) {
              return b.GetMotionHolidayParameters(u, c, 1244, static_cast<tagCORLINK_HOLIDAY_HANDLE*>(r));
          },
          [](const CStreamCfgBusiness& b, int u, int c, void* r) {
              return b.SetMotionHolidayParameters(u, c, 1245, static_cast<tagCORLINK_HOLIDAY_HANDLE*>(r));
          },
          sizeof(tagCORLINK_HOLIDAY_HANDLE), true },
    };
}

std::vector<uint8_t> PictureBlock(int32_t channel)
{
    std::vector<uint8_t> block(sizeof(CORLINK_PICCFG));
    EXPECT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_PICCFG, channel, block.data(), uint32_t(block.size())));
    return block;
}

}  // namespace

TEST_F(CfgTest, PerChannelPairsRoundTripAndRefuseNegativeArguments)
{
    CStreamCfgBusiness business;
    std::vector<uint8_t> scratch(8192);
    uint8_t seed = 3;
    for (const Pair& pair : Pairs()) {
        // Picture values are 1 to 10 on the device.
        std::vector<uint8_t> written = pair.size == sizeof(_tagPictureColor)
            ? std::vector<uint8_t> { 1, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0 }
            : Pattern(pair.size, seed++, pair.sizeWord);
        std::vector<uint8_t> sent = written;
        ASSERT_EQ(pair.set(business, m_rec, 34, sent.data()), 0) << pair.name << " " << CORLINK_GetLastError();
        std::vector<uint8_t> read(pair.size);
        ASSERT_EQ(pair.get(business, m_rec, 34, read.data()), 0) << pair.name;
        EXPECT_EQ(read, written) << pair.name;
        // Another channel keeps its own.
        ASSERT_EQ(pair.get(business, m_rec, 33, read.data()), 0) << pair.name;
        EXPECT_NE(read, written) << pair.name;

        CorlinkSim_ClearCallLog();
        EXPECT_EQ(pair.get(business, -1, 34, scratch.data()), -1) << pair.name;
        EXPECT_EQ(pair.get(business, m_rec, -1, scratch.data()), -1) << pair.name;
        EXPECT_EQ(pair.set(business, -1, 34, scratch.data()), -1) << pair.name;
        EXPECT_EQ(pair.set(business, m_rec, -2, scratch.data()), -1) << pair.name;
        EXPECT_EQ(pair.set(business, m_rec, 34, nullptr), -1) << pair.name;
        EXPECT_TRUE(Log().empty()) << pair.name << ": " << Log().front();
    }
    // The CCD read asks for the channel it is given.
    CorlinkSim_ClearCallLog();
    tagCORLINK_CAMERAPARAMCFG ccd {};
    EXPECT_EQ(business.GetCCDParameters(m_rec, 3, &ccd), 0);
    EXPECT_EQ(Channels(CORLINK_GET_CCDPARAMCFG), std::vector<int32_t> { 3 });
    // A picture write that the device refuses returns its code.
    _tagPictureColor colour { 0, 5, 5, 5 };
    EXPECT_EQ(business.SetVideoPictureParameters(m_rec, 1, &colour), 17);
}

TEST_F(CfgTest, PictureBlockPartsChangeOnlyTheirOwnBytes)
{
    CStreamCfgBusiness business;
    std::vector<uint8_t> before = Pattern(sizeof(CORLINK_PICCFG), 5, true);
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_PICCFG, 2, before.data(), uint32_t(before.size())));
    CORLINK_HIDEALARM_V30 cover;
    memset(&cover, 0x5C, sizeof(cover));
    ASSERT_EQ(business.SetCoverParameters(m_rec, 2, &cover), 0);
    std::vector<uint8_t> after = PictureBlock(2);
    for (size_t i = 0; i < after.size(); ++i) {
        const bool cover = i >= 7304 && i < 7640;
        ASSERT_EQ(after[i], cover ? 0x5C : before[i]) << "byte " << i;
    }

    // A refused read sends nothing.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_PICCFG, 29, 2));
    CorlinkSim_ClearCallLog();
    CORLINK_MOTION_V30 motion {};
    EXPECT_EQ(business.SetMotionParameters(m_rec, 2, &motion), -1);
    EXPECT_EQ(Channels(CORLINK_GET_PICCFG), std::vector<int32_t> { 2 });
    EXPECT_TRUE(Channels(CORLINK_SET_PICCFG).empty());
    EXPECT_EQ(PictureBlock(2), after);
}

TEST_F(CfgTest, OsdWritesKeepTheDeviceNameWhenAsked)
{
    CStreamCfgBusiness business;
    _tagOSDParameters osd {};
    ASSERT_EQ(business.GetOSDParameters(m_rec, 1, &osd), 0);
    EXPECT_EQ(std::string(osd.channelName, strnlen(osd.channelName, 32)), "Camera 1");
    EXPECT_EQ(osd.showOsd, 1u);
    memcpy(osd.channelName, "Someone else's name that is long", 32);  // fills all 32
    osd.showName = 0;
    osd.osdX = 640;
    osd.osdY = 480;
    osd.osdOption = 7;
    ASSERT_EQ(business.SetOSDParameters(m_rec, 1, &osd, true), 0);
    std::vector<uint8_t> block = PictureBlock(1);
    const auto* picture = reinterpret_cast<const CORLINK_PICCFG*>(block.data());
    EXPECT_EQ(std::string(picture->channelName, strnlen(picture->channelName, 32)), "Camera 1");
    EXPECT_EQ(picture->showChannelName, 0u);
    EXPECT_EQ(picture->osdX, 640);
    EXPECT_EQ(picture->osdY, 480);
    EXPECT_EQ(picture->osdOption, 7);

    ASSERT_EQ(business.SetOSDParameters(m_rec, 1, &osd, false), 0);
    _tagOSDParameters read {};
    ASSERT_EQ(business.GetOSDParameters(m_rec, 1, &read), 0);
    EXPECT_EQ(std::string(read.channelName, strnlen(read.channelName, 32)), "Someone else's name that is long");
}

TEST_F(CfgTest, OtherCameraExchanges)
{
    CStreamCfgBusiness business;
    auto ability = std::make_unique<tagCORLINK_COMPRESSIONCFG_ABILITY>();
    ASSERT_EQ(business.GetCompressionAbility(m_rec, 1, ability.get()), 0);
    EXPECT_EQ(ability->entry[0].type, 1u);
    EXPECT_EQ(ability->entry[0].size[0].sizeCode, 19u);
    EXPECT_EQ(Channels(CORLINK_ABILITY_COMPRESSION), std::vector<int32_t> { -1 });
    EXPECT_EQ(CORLINK_GetDeviceAbility(m_rec, 1024, "\1\0\0\0", 4, ability.get(), 1000), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 43u);
    memset(ability.get(), 0xAA, sizeof(*ability));
    EXPECT_EQ(business.GetCompressionAbility(m_rec, 9, ability.get()), -1);
    EXPECT_EQ(ability->size, 0xAAAAAAAAu);
    // The limit query names the stream as 1 to 3; a stream outside 0 to 2
    // is refused before the device is asked.
    CORLINK_COMPRESSIONCFG_V30 compression {};
    EXPECT_EQ(business.GetCompressionLimit(m_rec, 1, 3, compression, ability.get()), -1);
    EXPECT_EQ(ability->size, 0xAAAAAAAAu);
    ASSERT_EQ(business.GetCompressionLimit(m_rec, 1, 2, compression, ability.get()), 0);
    EXPECT_EQ(ability->size, sizeof(*ability));
    auto pictures = std::make_unique<CORLINK_PIC_ABILITY>();
    ASSERT_EQ(business.GetPictureAbility(m_rec, 1, pictures.get()), 0);
    EXPECT_EQ(pictures->entry[1].type, 1u);

    tagCORLINK_DEFAULT_VIDEO_COND condition {};
    condition.size = sizeof(condition);
    condition.channel = 2;
    tagCORLINK_VIDEO_EFFECT effect {};
    uint32_t status = 99;
    ASSERT_EQ(business.GetDefaultVideoEffect(m_rec, 2, &condition, &effect, &status), 0);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(effect.brightness, 6u);

    tagCORLINK_VIDEOPARA_V40 single {};
    single.channel = 2;
    single.which = 3;
    // A device value; the colour reads back as its level.
    single.value = 224;
    ASSERT_EQ(business.SetSingleVideoEffect(m_rec, 2, &single), 0);
    _tagPictureColor colour {};
    ASSERT_EQ(business.GetVideoPictureParameters(m_rec, 2, &colour), 0);
    EXPECT_EQ(colour.hue, 9u);
    EXPECT_EQ(business.SetSingleVideoEffect(m_rec, -1, &single), -1);

    _tagPictureColor client { 2, 3, 4, 5 };
    EXPECT_EQ(business.SetPictureColors(7, &client), 0);
    _tagPictureColor clientRead {};
    EXPECT_EQ(business.GetPictureColors(7, &clientRead), 0);
    EXPECT_EQ(clientRead.saturation, 4u);
    EXPECT_EQ(business.GetPictureColors(-1, &clientRead), -1);

    CORLINK_PTZCFG protocols {};
    ASSERT_EQ(business.GetPTZProtocol(m_rec, &protocols), 0);
    EXPECT_EQ(protocols.count, 3u);
    ASSERT_EQ(business.GetPTZProtocolEx(m_rec, 33, &protocols), 0);
    EXPECT_EQ(protocols.count, 4u);
    // The channel goes on untested; the device refuses a bad one.
    memset(&protocols, 0xAA, sizeof(protocols));
    EXPECT_EQ(business.GetPTZProtocolEx(m_rec, -5, &protocols), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
    EXPECT_EQ(protocols.size, 0xAAAAAAAAu);
    EXPECT_EQ(Channels(0).back(), -5);
}

TEST_F(CfgTest, HolidaysAreEnabledWhenAnyOfTheThirtyTwoIs)
{
    CStreamCfgBusiness business;
    EXPECT_FALSE(business.ParaseAllHolidayEnable(m_rec));
    tagCORLINK_HOLIDAY_PARAM_CFG table {};
    table.holiday[31].enabled = 1;
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_HOLIDAY_PARAM_CFG, -1, &table, sizeof(table)));
    EXPECT_TRUE(business.ParaseAllHolidayEnable(m_rec));
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_HOLIDAY_PARAM_CFG, 23));
    EXPECT_FALSE(business.ParaseAllHolidayEnable(m_rec));
    EXPECT_FALSE(business.ParaseAllHolidayEnable(-1));
}

TEST(StreamCfgTextTest, BitrateCodes)
{
    const std::pair<unsigned, int> cases[] = { { 1, 16 }, { 23, 2048 }, { 30, 8192 }, { 0, 0 }, { 31, 0 },
                                               { 0x80000000u | (512u << 10), 512 },
                                               { 0x80000000u | 1023u, 0 }, { 0xFFFFFFFFu, 0x1FFFFF } };
    for (const auto& c : cases)
        EXPECT_EQ(CStreamCfgBusiness::TransCompresstoNum(c.first), c.second) << std::hex << c.first;
}

TEST(StreamCfgTextTest, ResolutionTexts)
{
    struct Case {
        const char* name;
        bool pal;
        const char* text;
    };
    const Case cases[] = {
        { "hd720p", false, "HD720p(1280*720)" },
        { "4cif", true, "4CIF(704*576)" },
        { "4cif", false, "4CIF(704*480)" },
        { "DCIF", true, "DCIF(528*384)" },
        { "QQVGA", true, "QQVGA(160*120)" },
        { "qvga", false, "QVGA(320*240)" },
        { "1080P", false, "HD1080p(1920*1080)" },
        { "1080I", false, "HD1080i(1920*1080)" },
        { "sxgap", false, "SXGAp(1280*1024)" },
        { "SXGA", false, "SXGA(1280*1024)" },
        { "Weird-3MP", false, "Weird-3MP" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStreamCfgBusiness::TransResolution(c.name, c.pal), c.text) << c.name;
    EXPECT_EQ(CStreamCfgBusiness::TransResolutionByValue(5), "");
    EXPECT_EQ(CStreamCfgBusiness::TransResolutionByValue(27), "HD1080i(1920*1080)");
    EXPECT_EQ(CStreamCfgBusiness::TransResolutionByValue(34), "XGA(1024*768)");
    EXPECT_EQ(CStreamCfgBusiness::TransResolutionByValue(-1), "");
}

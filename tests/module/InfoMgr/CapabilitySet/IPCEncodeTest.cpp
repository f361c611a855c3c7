#include "CfgFixture.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

using Zelvio::_tagIPCEncodeParameters;
using Zelvio::CStreamCfgBusiness;
using ZelvioTest::CfgTest;

namespace {

std::vector<int32_t> Stored(const int32_t* list)
{
    std::vector<int32_t> values;
    for (int i = 0; i < 30 && list[i] != -1; ++i)
        values.push_back(list[i]);
    return values;
}

std::string Name(const char (&field)[32])
{
    return std::string(field, strnlen(field, 32));
}

_tagIPCEncodeParameters Defaults()
{
    _tagIPCEncodeParameters record;
    memset(&record, 0, sizeof(record));
    for (int i = 0; i < 30; ++i) {
        record.mainEncodeTypes[i] = record.subEncodeTypes[i] = -1;
        record.mainResolutionIndex[i] = record.subResolutionIndex[i] = -1;
        record.mainFrameRates[i] = record.subFrameRates[i] = -1;
    }
    return record;
}

bool IsDefaults(const _tagIPCEncodeParameters& record)
{
    _tagIPCEncodeParameters defaults = Defaults();
    return memcmp(&record, &defaults, sizeof(record)) == 0;
}

std::string Document(const std::string& resolutionList)
{
    return "<AudioVideoCompressInfo><VideoCompressInfo><ChannelList><ChannelEntry><MainChannel>"
           "<VideoResolutionList>"
        + resolutionList + "</VideoResolutionList></MainChannel></ChannelEntry></ChannelList></VideoCompressInfo>"
                           "</AudioVideoCompressInfo>";
}

std::string Entry(int index, const std::string& name)
{
    return "<VideoResolutionEntry><Index>" + std::to_string(index) + "</Index><Name>" + name
        + "</Name></VideoResolutionEntry>";
}

}  // namespace

TEST(IPCEncodeTextTest, CommaListsStopAtTheFirstValueOutOfRangeOrAtThirtySlots)
{
    std::string thirtyTwo;
    for (int i = 0; i < 32; ++i)
        thirtyTwo += (i ? "," : "") + std::to_string(i % 10);
    struct Case {
        std::string text;
        std::vector<int32_t> stored;
    };
    const Case cases[] = {
        { "0,1,2", { 0, 1, 2 } },
        { "1,40,2", { 1 } },
        { "3,31", { 3 } },
        { "", { 0 } },
        { "7", { 7 } },
        { "2,x,4", { 2, 0, 4 } },
        { " 5 ,6", { 5, 6 } },
        { "-1,2", {} },
        { "29,30", { 29 } },
        { thirtyTwo, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
    };
    for (const Case& c : cases) {
        // A guard slot after the 30 shows that nothing is written past them.
        int32_t list[31];
        for (int32_t& slot : list)
            slot = -1;
        CStreamCfgBusiness::PraseStrIndex(c.text, list, 30);
        EXPECT_EQ(Stored(list), c.stored) << '"' << c.text << '"';
        EXPECT_EQ(list[30], -1) << c.text;
    }
}

TEST(IPCEncodeTextTest, ResolutionEntriesKeepTheirPlaceAmongOtherChildren)
{
    _tagIPCEncodeParameters record = Defaults();
    const std::string longName(40, 'W');
    CStreamCfgBusiness::ParseIPCEncodeInfo(
        Document("<!-- first --><Other/>" + Entry(19, "720p") + Entry(3, longName)).c_str(), &record);
    EXPECT_EQ(record.mainResolutionIndex[0], -1);
    EXPECT_EQ(record.mainResolutionIndex[1], -1);
    EXPECT_EQ(record.mainResolutionIndex[2], 19);
    EXPECT_EQ(Name(record.mainResolutionName[2]), "720p");
    EXPECT_EQ(record.mainResolutionIndex[3], 3);
    EXPECT_EQ(Name(record.mainResolutionName[3]), std::string(32, 'W'));  // cut, no terminator
    EXPECT_EQ(record.mainResolutionIndex[4], -1);

    // 31 entries fill the 30 slots and no more.
    std::string entries;
    for (int i = 0; i < 31; ++i)
        entries += Entry(i + 100, "R" + std::to_string(i));
    record = Defaults();
    CStreamCfgBusiness::ParseIPCEncodeInfo(Document(entries).c_str(), &record);
    EXPECT_EQ(record.mainResolutionIndex[29], 129);
    EXPECT_EQ(Name(record.mainResolutionName[29]), "R29");
    EXPECT_EQ(record.mainMinBitrate, 0u);  // the field after the names is untouched
    EXPECT_EQ(record.subResolutionIndex[0], -1);

    // Broken documents and foreign roots leave the defaults.
    for (const char* text : { "<AudioVideoCompressInfo><VideoCompressInfo>", "<Other><VideoCompressInfo/></Other>",
                              "", "not xml" }) {
        record = Defaults();
        CStreamCfgBusiness::ParseIPCEncodeInfo(text, &record);
        EXPECT_TRUE(IsDefaults(record)) << text;
    }
}

TEST_F(CfgTest, EncodingCapabilityComesFromTheChannelOrTheDeviceDocument)
{
    CStreamCfgBusiness business;
    _tagIPCEncodeParameters record;
    memset(&record, 0x11, sizeof(record));

    // A camera that answers for its channel.
    ASSERT_EQ(business.GetIPCEncodeParameters(Login("127.0.0.4"), 1, &record), 0);
    EXPECT_EQ(record.channel, 1u);
    EXPECT_EQ(Stored(record.mainEncodeTypes), (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ(Stored(record.mainResolutionIndex), (std::vector<int32_t> { 19, 27 }));
    EXPECT_EQ(CStreamCfgBusiness::TransResolution(Name(record.mainResolutionName[1]), true), "HD1080i(1920*1080)");
    EXPECT_EQ(record.mainMaxBitrate, 8192u);
    EXPECT_EQ(Stored(record.mainFrameRates), (std::vector<int32_t> { 1, 5, 25 }));
    EXPECT_EQ(Stored(record.subEncodeTypes), std::vector<int32_t> { 1 });
    EXPECT_EQ(Name(record.subResolutionName[0]), "cif");
    EXPECT_EQ(record.subMinBitrate, 16u);
    EXPECT_EQ(Stored(record.subFrameRates), std::vector<int32_t> {});

    // An old device refuses 8 and answers 3.
    CorlinkSim_ClearCallLog();
    ASSERT_EQ(business.GetIPCEncodeParameters(Login("127.0.0.5"), 1, &record), 0);
    EXPECT_EQ(record.channel, 7u);
    EXPECT_EQ(Stored(record.mainEncodeTypes), std::vector<int32_t> { 0 });
    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "CORLINK_GetDeviceAbility 8 -1 3145728");
    EXPECT_EQ(log[1], "CORLINK_GetDeviceAbility 3 -1 3145728");

    // Neither answered: -1 and the defaults.
    memset(&record, 0x11, sizeof(record));
    EXPECT_EQ(business.GetIPCEncodeParameters(m_rec, 1, &record), -1);
    EXPECT_TRUE(IsDefaults(record));

    // A broken document is still an answer.
    memset(&record, 0x11, sizeof(record));
    EXPECT_EQ(business.GetIPCEncodeParameters(Login("127.0.0.6"), 1, &record), 0);
    EXPECT_TRUE(IsDefaults(record));
}

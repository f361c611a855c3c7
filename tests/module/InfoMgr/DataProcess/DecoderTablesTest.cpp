/*
 * Stores decoders, their outputs, regions and window divisions, and the wall with its streams,
 * then reads them back through the same classes. Quotes in the texts show that values reach the
 * database unharmed, and full-length texts show that nothing is lost at the field limits. The
 * selects replace what their vector held, so one vector serves a whole test. Scalar and Exec go
 * around the classes where a test needs the raw stored value, an oversized row or a trigger that
 * refuses an insert.
 */
#include "DBFixture.h"

#include "InfoMgr/DataProcess/CDecoderDataProcess.h"
#include "InfoMgr/DataProcess/CDecoderOutputDataProcess.h"
#include "InfoMgr/DataProcess/CDecoderOutputRegionDataProcess.h"
#include "InfoMgr/DataProcess/CDecoderOutputWndDivideDataProcess.h"
#include "InfoMgr/DataProcess/CStreamOnWallDataProcess.h"
#include "InfoMgr/DataProcess/CTVWallDataProcess.h"
#include "Public/CSecretStore.h"
#include "Public/Utility.h"

#include <cstring>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

using DecoderTables = DBTest;

// The length must be at least 2, since the second character is overwritten with the quote.
std::string Full(char fill, size_t length)
{
    std::string text(length, fill);
    text[1] = '\'';  // a quote in every text
    return text;
}

}  // namespace

TEST_F(DecoderTables, DecodersRoundTripWithTheirPasswordEncrypted)
{
    tagDecoderData decoder;
    CopyText(decoder.Name, Full('n', 64));
    CopyText(decoder.Address, "127.0.0.40");
    CopyText(decoder.UserName, Full('u', 64));
    CopyText(decoder.UserPwd, "pa'ss");
    // The largest value that fits 16 bits.
    decoder.Port = 65535;
    CopyText(decoder.Identifier, Full('i', 256));
    CopyText(decoder.IPServerAddr, Full('s', 64));
    decoder.LoginType = 3;
    decoder.BNCOutputNum = 4;
    decoder.VGAOutputNum = 1;
    decoder.HDMIOutputNum = 2;
    decoder.DVIOutputNum = 0;
    decoder.DecodingResolution = 7;
    CDecoderDataProcess::InsertInto(decoder);
    // InsertInto writes the new key into the struct; the checks and deletes below depend on it.
    ASSERT_NE(decoder.LSH, uint32_t(-1));
    // Read past the class, the column holds the encrypted form, while SelectAll below returns the
    // plain password. Both need the key file the fixture has set.
    EXPECT_TRUE(CSecretStore::IsEncrypted(Scalar("SELECT UserPwd FROM TInfo_Decoder;")));

    std::vector<tagDecoderData> read;
    CDecoderDataProcess::SelectAll(read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_STREQ(read[0].Name, decoder.Name);
    EXPECT_STREQ(read[0].UserName, decoder.UserName);
    EXPECT_STREQ(read[0].UserPwd, "pa'ss");
    EXPECT_STREQ(read[0].Identifier, decoder.Identifier);
    EXPECT_STREQ(read[0].IPServerAddr, decoder.IPServerAddr);
    EXPECT_EQ(read[0].Port, 65535);
    EXPECT_EQ(read[0].LoginType, 3);
    EXPECT_EQ(read[0].BNCOutputNum, 4);
    EXPECT_EQ(read[0].HDMIOutputNum, 2);
    EXPECT_EQ(read[0].DecodingResolution, 7);
    EXPECT_EQ(read[0].reserved2[3], 29);  // unstored fields keep their defaults

    read[0].DecodingResolution = 2;
    // The row to change is found by the key that SelectAll put into the struct.
    CDecoderDataProcess::Update(read[0]);
    CDecoderDataProcess::SelectAll(read);
    EXPECT_EQ(read[0].DecodingResolution, 2);

    // The decoder's own row is left out of the search, so a decoder can be saved again under its
    // own identifier.
    EXPECT_FALSE(CDecoderDataProcess::IsIdentifierExistWithoutLSH(decoder.Identifier, decoder.LSH));
    // The copy still carries the first decoder's key. InsertInto has to replace it, otherwise the
    // search would leave out the twin as well and the Delete below would hit the wrong row.
    tagDecoderData twin = decoder;
    CDecoderDataProcess::InsertInto(twin);
    EXPECT_TRUE(CDecoderDataProcess::IsIdentifierExistWithoutLSH(decoder.Identifier, decoder.LSH));
    CDecoderDataProcess::Delete(twin.LSH);
    EXPECT_FALSE(CDecoderDataProcess::IsIdentifierExistWithoutLSH(decoder.Identifier, decoder.LSH));
    CDecoderDataProcess::DeleteAll();
    CDecoderDataProcess::SelectAll(read);
    EXPECT_TRUE(read.empty());
}

TEST_F(DecoderTables, RowsWrittenByOthersAreCutToTheirFields)
{
    // Another program may have stored more than a field holds.
    Exec("INSERT INTO TInfo_Decoder (Name, Identifier, Port) VALUES (printf('%0100d', 1), printf('%0300d', 2), "
         "70000);"
         "INSERT INTO TInfo_DecoderOutput (Name, DecoderLSH, OutputNo) VALUES (printf('%080d', 3), 6, 1);"
         "INSERT INTO TInfo_DecoderOutputRegion (DecoderOutputLSH, RegionNo, RegionIndex) VALUES (6, 1, "
         "printf('%070d', 4));");
    // The decoder row was written without a password or user name, so SelectAll also has to cope
    // with columns nobody filled.
    std::vector<tagDecoderData> decoders;
    CDecoderDataProcess::SelectAll(decoders);
    ASSERT_EQ(decoders.size(), 1u);
    // The stored name is 99 zeros and a final 1. Cut to 64 characters it is all zeros; the
    // 300-character identifier is cut to 256 in the same way.
    EXPECT_EQ(std::string(decoders[0].Name), std::string(64, '0'));
    EXPECT_EQ(std::string(decoders[0].Identifier), std::string(256, '0'));
    // The port keeps its low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(decoders[0].Port, 70000 & 0xffff);
    std::vector<tagDecoderOutputData> outputs;
    CDecoderOutputDataProcess::SelectAll(outputs, 6);
    ASSERT_EQ(outputs.size(), 1u);
    // 80 characters were stored and 64 fit.
    EXPECT_EQ(std::strlen(outputs[0].Name), 64u);
    std::vector<tagDecoderOutputRegionData> regions;
    CDecoderOutputRegionDataProcess::SelectByOutputLSH(regions, 6);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(std::strlen(regions[0].RegionIndex), 64u);
}

TEST_F(DecoderTables, OutputsComeInOutputNumberOrderAndRegionsByOutput)
{
    // Inserted out of order, so that sorting by key would give 2, 1, 4 and only sorting by
    // OutputNo gives 1, 2, 4.
    for (int number : {2, 1, 4}) {
        tagDecoderOutputData output;
        CopyText(output.Name, "out'" + std::to_string(number));
        output.DecoderLSH = 3;
        output.OutputNo = number;
        output.IsEnable = number == 4;
        output.Width = 1920;
        CDecoderOutputDataProcess::InsertInto(output);
    }
    // An output of another decoder, which must neither show up among those of decoder 3 nor be
    // deleted with them.
    tagDecoderOutputData other;
    other.DecoderLSH = 9;
    other.OutputNo = 0;
    CDecoderOutputDataProcess::InsertInto(other);

    std::vector<tagDecoderOutputData> outputs;
    CDecoderOutputDataProcess::SelectAll(outputs, 3);
    ASSERT_EQ(outputs.size(), 3u);
    EXPECT_EQ(outputs[0].OutputNo, 1);
    EXPECT_EQ(outputs[1].OutputNo, 2);
    EXPECT_EQ(outputs[2].OutputNo, 4);
    EXPECT_STREQ(outputs[2].Name, "out'4");
    EXPECT_TRUE(outputs[2].IsEnable);
    EXPECT_EQ(outputs[2].Width, 1920);

    outputs[0].Height = 1080;
    CDecoderOutputDataProcess::Update(outputs[0]);
    // Index 1 is output number 2, so numbers 1 and 4 remain and the changed height is still at
    // index 0.
    CDecoderOutputDataProcess::Delete(outputs[1].LSH);
    CDecoderOutputDataProcess::SelectAll(outputs, 3);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].Height, 1080);
    CDecoderOutputDataProcess::DeleteByDecoderLSH(3);
    CDecoderOutputDataProcess::SelectAll(outputs, 3);
    EXPECT_TRUE(outputs.empty());
    CDecoderOutputDataProcess::SelectAll(outputs, 9);
    // DeleteByDecoderLSH(3) has left the output of decoder 9 alone.
    EXPECT_EQ(outputs.size(), 1u);

    tagDecoderOutputRegionData region;
    region.DecoderOutputLSH = 5;
    region.RegionNo = 1;
    CopyText(region.RegionIndex, "r'1");
    CDecoderOutputRegionDataProcess::InsertInto(region);
    region.RegionNo = 2;
    CDecoderOutputRegionDataProcess::InsertInto(region);
    // A region is addressed by its output and region number, not by a key. The update moves region
    // 2 of output 5 and the delete takes region 1, so exactly the updated one is left.
    CDecoderOutputRegionDataProcess::UpdateByOutputAndRegNo("moved'", tagDecoderOutputRegionData::UsageType(3), 5, 2);
    CDecoderOutputRegionDataProcess::DeleteByOutputAndRegNo(5, 1);
    std::vector<tagDecoderOutputRegionData> regions;
    CDecoderOutputRegionDataProcess::SelectByOutputLSH(regions, 5);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].RegionNo, 2u);
    EXPECT_STREQ(regions[0].RegionIndex, "moved'");
    EXPECT_EQ(int(regions[0].Usage), 3);
    CDecoderOutputRegionDataProcess::DeleteAllOutputRegions();
    CDecoderOutputRegionDataProcess::SelectByOutputLSH(regions, 5);
    EXPECT_TRUE(regions.empty());
}

TEST_F(DecoderTables, WindowDivisionsGoInWholeOrNotAtAll)
{
    using Divide = tagDecoderOutputData::DivideTypeEnum;
    std::vector<Divide> types = {Divide(1), Divide(4), Divide(9)};
    CDecoderOutputWndDivideDataProcess::InsertInto(types, 7);
    std::vector<Divide> read;
    CDecoderOutputWndDivideDataProcess::SelectByOutputLSH(read, 7);
    // Comparing the vectors checks the order too: the types come back as they were given.
    EXPECT_EQ(read, types);

    // A failing entry in the middle leaves none of the batch behind.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON TInfo_DecoderOutputWndDivide WHEN NEW.WndDivideType = 16 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The handler takes the failure, so InsertInto returns instead of throwing and the table can
    // be looked at afterwards.
    RecordingHandler handler;
    // 2 is accepted before 16 is refused. Without a transaction around the batch, the 2 would
    // still be there.
    std::vector<Divide> batch = {Divide(2), Divide(16), Divide(25)};
    CDecoderOutputWndDivideDataProcess::InsertInto(batch, 8);
    CDecoderOutputWndDivideDataProcess::SelectByOutputLSH(read, 8);
    // The vector held three types from output 7, so this also shows that a select without rows
    // empties it.
    EXPECT_TRUE(read.empty());
}

TEST_F(DecoderTables, TheWallAndItsStreams)
{
    tagTVWallData wall;
    // With no wall stored, Select answers false and the key stays unset.
    EXPECT_FALSE(CTVWallDataProcess::Select(wall));
    EXPECT_EQ(wall.LSH, uint32_t(-1));
    tagTVWallData first, second;
    first.CurOutputCfg = 5;
    second.CurOutputCfg = 6;
    CTVWallDataProcess::InsertInto(first);
    CTVWallDataProcess::InsertInto(second);
    ASSERT_TRUE(CTVWallDataProcess::Select(wall));
    EXPECT_EQ(wall.LSH, first.LSH);  // the smallest key
    wall.CurOutputCfg = 8;
    // Changes the row with the key that Select returned, which is the first one.
    CTVWallDataProcess::Update(wall);
    CTVWallDataProcess::DeleteByLSH(second.LSH);
    ASSERT_TRUE(CTVWallDataProcess::Select(wall));
    // Had the update reached the second row, the first would still show 5 here.
    EXPECT_EQ(wall.CurOutputCfg, 8);

    // The first two entries share output 1 and region 1: one region may hold several streams. The
    // other two differ from them in just the region or just the output.
    const struct {
        uint32_t output, region, stream;
    } entries[] = {{1, 1, 10}, {1, 1, 11}, {1, 2, 12}, {2, 1, 13}};
    for (const auto& e : entries) {
        tagStreamOnWall entry;
        entry.DecoderOutputLSH = e.output;
        entry.RegionNo = e.region;
        entry.GroupLSH = 4;
        entry.StreamLSH = e.stream;
        entry.StreamEnable = true;
        CStreamOnWallDataProcess::InsertInto(entry);
    }
    std::vector<tagStreamOnWall> shown;
    CStreamOnWallDataProcess::SelectByOutputAndRegNo(shown, 1, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].StreamEnable);
    // The streams of a region come back in the order they were stored, 10 before 11.
    EXPECT_EQ(shown[1].StreamLSH, 11u);
    // Both numbers must match, so one call removes the two streams of this region and leaves
    // regions (1, 2) and (2, 1), as the next two selects show.
    CStreamOnWallDataProcess::DeleteByOutputAndRegNo(1, 1);
    CStreamOnWallDataProcess::SelectByOutputAndRegNo(shown, 1, 1);
    EXPECT_TRUE(shown.empty());
    CStreamOnWallDataProcess::SelectByOutputAndRegNo(shown, 1, 2);
    EXPECT_EQ(shown.size(), 1u);
    CStreamOnWallDataProcess::SelectByOutputAndRegNo(shown, 2, 1);
    ASSERT_EQ(shown.size(), 1u);
    // Removes the single entry of output 2 by its key, which leaves only the one in region (1, 2)
    // for DeleteAll.
    CStreamOnWallDataProcess::Delete(shown[0].LSH);
    CStreamOnWallDataProcess::DeleteAll();
    CStreamOnWallDataProcess::SelectByOutputAndRegNo(shown, 1, 2);
    EXPECT_TRUE(shown.empty());
}

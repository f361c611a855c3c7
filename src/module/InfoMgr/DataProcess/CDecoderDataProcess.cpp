#include "CDecoderDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

namespace Zelvio {

using namespace DataProcessText;

namespace {

const char* const kTable = "CDecoderDataProcess";

// The thirteen stored columns after LSH, in table order.
CSQLite3Params Values(const tagDecoderData& decoder)
{
    return {decoder.Name,          decoder.Address,      decoder.UserName,
            StoredPassword(decoder.UserPwd, kTable),     decoder.Port,
            decoder.Identifier,    decoder.IPServerAddr, decoder.LoginType,
            decoder.BNCOutputNum,  decoder.VGAOutputNum, decoder.HDMIOutputNum,
            decoder.DVIOutputNum,  decoder.DecodingResolution};
}

}  // namespace

void CDecoderDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_Decoder;", {});
}

void CDecoderDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Decoder WHERE (LSH = ?);", {lsh});
}

void CDecoderDataProcess::Update(const tagDecoderData& decoder)
{
    CSQLite3Params params = Values(decoder);
    params.emplace_back(decoder.LSH);
    CBaseProcess::Execute("UPDATE TInfo_Decoder SET Name = ?, Address = ?, UserName = ?, UserPwd = ?, Port = ?, "
                          "Identifier = ?, IPServerAddr = ?, LoginType = ?, BNCOutputNum = ?, VGAOutputNum = ?, "
                          "HDMIOutputNum = ?, DVIOutputNum = ?, DecodingResolution = ? WHERE (LSH = ?);",
                          params);
}

void CDecoderDataProcess::InsertInto(tagDecoderData& decoder)
{
    CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_Decoder (Name, Address, UserName, UserPwd, Port, Identifier, IPServerAddr, LoginType, "
        "BNCOutputNum, VGAOutputNum, HDMIOutputNum, DVIOutputNum, DecodingResolution) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING LSH;",
        Values(decoder), decoder.LSH);
}

bool CDecoderDataProcess::IsIdentifierExistWithoutLSH(const std::string& identifier, unsigned int lsh)
{
    bool found = false;
    CBaseProcess::Query("SELECT LSH FROM TInfo_Decoder WHERE Identifier = ? AND LSH <> ?;", {identifier, lsh},
                        [&](const CSQLite3Recordset& rs) {
                            if (rs.GetInt(0) != 0)
                                found = true;
                        });
    return found;
}

void CDecoderDataProcess::SelectAll(std::vector<tagDecoderData>& decoders)
{
    decoders.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Decoder;", {}, [&](const CSQLite3Recordset& rs) {
        tagDecoderData decoder;
        decoder.LSH = static_cast<uint32_t>(rs.GetInt(0));
        CopyText(decoder.Name, rs.GetText(1));
        CopyText(decoder.Address, rs.GetText(2));
        CopyText(decoder.UserName, rs.GetText(3));
        CopyText(decoder.UserPwd, PlainPassword(rs.GetString(4), kTable));
        decoder.Port = static_cast<uint16_t>(rs.GetInt(5));
        CopyText(decoder.Identifier, rs.GetText(6));
        CopyText(decoder.IPServerAddr, rs.GetText(7));
        decoder.LoginType = rs.GetInt(8);
        decoder.BNCOutputNum = rs.GetInt(9);
        decoder.VGAOutputNum = rs.GetInt(10);
        decoder.HDMIOutputNum = rs.GetInt(11);
        decoder.DVIOutputNum = rs.GetInt(12);
        decoder.DecodingResolution = rs.GetInt(13);
        decoders.push_back(decoder);
    });
    if (!done)
        decoders.clear();
}

}  // namespace Zelvio

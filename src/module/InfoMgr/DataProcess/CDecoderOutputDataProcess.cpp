#include "CDecoderOutputDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

namespace {

CSQLite3Params Values(const tagDecoderOutputData& output)
{
    return {output.Name,       output.DecoderLSH, output.OutputNo, output.OutputType, output.IsEnable,
            output.DivideType, output.XPos,       output.YPos,     output.Width,      output.Height};
}

}  // namespace

void CDecoderOutputDataProcess::DeleteByDecoderLSH(unsigned int decoderLSH)
{
    CBaseProcess::Execute("DELETE FROM TInfo_DecoderOutput WHERE (DecoderLSH = ?);", {decoderLSH});
}

void CDecoderOutputDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_DecoderOutput WHERE (LSH = ?);", {lsh});
}

void CDecoderOutputDataProcess::Update(const tagDecoderOutputData& output)
{
    CSQLite3Params params = Values(output);
    params.emplace_back(output.LSH);
    CBaseProcess::Execute("UPDATE TInfo_DecoderOutput SET Name = ?, DecoderLSH = ?, OutputNo = ?, OutputType = ?, "
                          "IsEnable = ?, DivideType = ?, XPos = ?, YPos = ?, Width = ?, Height = ? WHERE (LSH = ?);",
                          params);
}

void CDecoderOutputDataProcess::InsertInto(tagDecoderOutputData& output)
{
    CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_DecoderOutput (Name, DecoderLSH, OutputNo, OutputType, IsEnable, DivideType, XPos, YPos, "
        "Width, Height) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING LSH;",
        Values(output), output.LSH);
}

void CDecoderOutputDataProcess::SelectAll(std::vector<tagDecoderOutputData>& outputs, unsigned int decoderLSH)
{
    outputs.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_DecoderOutput WHERE DecoderLSH = ? ORDER BY OutputNo;",
                                    {decoderLSH}, [&](const CSQLite3Recordset& rs) {
                                        tagDecoderOutputData output;
                                        output.LSH = static_cast<uint32_t>(rs.GetInt(0));
                                        CopyText(output.Name, rs.GetText(1));
                                        output.DecoderLSH = static_cast<uint32_t>(rs.GetInt(2));
                                        output.OutputNo = rs.GetInt(3);
                                        output.OutputType = rs.GetInt(4);
                                        output.IsEnable = rs.GetInt(5) != 0;
                                        output.DivideType = rs.GetInt(6);
                                        output.XPos = rs.GetInt(7);
                                        output.YPos = rs.GetInt(8);
                                        output.Width = rs.GetInt(9);
                                        output.Height = rs.GetInt(10);
                                        outputs.push_back(output);
                                    });
    if (!done)
        outputs.clear();
}

}  // namespace Zelvio

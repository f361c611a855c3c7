#include "CHotSpotDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

void CHotSpotDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_HotSpot;", {});
}

void CHotSpotDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_HotSpot WHERE (LSH = ?);", {lsh});
}

void CHotSpotDataProcess::Update(const tagHotSpotData& spot)
{
    CBaseProcess::Execute("UPDATE TInfo_HotSpot SET Name = ?, EmapLSH = ?, StreamLSH = ?, XPos = ?, YPos = ?, "
                          "Color = ?, PicIndex = ? WHERE (LSH = ?);",
                          {spot.Name, spot.EmapLSH, spot.StreamLSH, spot.XPos, spot.YPos, spot.Color, spot.PicIndex,
                           spot.LSH});
}

bool CHotSpotDataProcess::InsertInto(tagHotSpotData& spot)
{
    return CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_HotSpot (Name, EmapLSH, StreamLSH, XPos, YPos, Color, "
        "PicIndex) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING LSH;",
        { spot.Name, spot.EmapLSH, spot.StreamLSH, spot.XPos, spot.YPos, spot.Color, spot.PicIndex },
        spot.LSH);
}

void CHotSpotDataProcess::SelectByEMapLSH(std::vector<tagHotSpotData>& spots, unsigned int emapLSH)
{
    spots.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_HotSpot WHERE EmapLSH = ?;", {emapLSH},
                                    [&](const CSQLite3Recordset& rs) {
                                        tagHotSpotData spot;
                                        spot.LSH = static_cast<uint32_t>(rs.GetInt(0));
                                        CopyText(spot.Name, rs.GetText(1));
                                        spot.EmapLSH = static_cast<uint32_t>(rs.GetInt(2));
                                        spot.StreamLSH = static_cast<uint32_t>(rs.GetInt(3));
                                        spot.XPos = rs.GetInt(4);
                                        spot.YPos = rs.GetInt(5);
                                        spot.Color = static_cast<uint32_t>(rs.GetInt(6));
                                        spot.PicIndex = rs.GetInt(7);
                                        spots.push_back(spot);
                                    });
    if (!done)
        spots.clear();
}

}  // namespace Zelvio

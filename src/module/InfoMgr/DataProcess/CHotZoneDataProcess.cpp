#include "CHotZoneDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

void CHotZoneDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_HotZone;", {});
}

void CHotZoneDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_HotZone WHERE (LSH = ?);", {lsh});
}

void CHotZoneDataProcess::DeleteByAssociatedEMapLSH(unsigned int emapLSH)
{
    CBaseProcess::Execute("DELETE FROM TInfo_HotZone WHERE (AssociatedEMapLSH = ?);", {emapLSH});
}

void CHotZoneDataProcess::Update(const tagHotZoneData& zone)
{
    CBaseProcess::Execute("UPDATE TInfo_HotZone SET Name = ?, XPos = ?, YPos = ?, Color = ?, PicIndex = ?, "
                          "LocationEMapLSH = ?, AssociatedEMapLSH = ? WHERE (LSH = ?);",
                          {zone.Name, zone.XPos, zone.YPos, zone.Color, zone.PicIndex, zone.LocationEMapLSH,
                           zone.AssociatedEMapLSH, zone.LSH});
}

bool CHotZoneDataProcess::InsertInto(tagHotZoneData& zone)
{
    return CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_HotZone (Name, XPos, YPos, Color, PicIndex, "
        "LocationEMapLSH, AssociatedEMapLSH) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING LSH;",
        { zone.Name, zone.XPos, zone.YPos, zone.Color, zone.PicIndex, zone.LocationEMapLSH,
            zone.AssociatedEMapLSH },
        zone.LSH);
}

void CHotZoneDataProcess::SelectByLocationEMapLSH(std::vector<tagHotZoneData>& zones, unsigned int emapLSH)
{
    zones.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_HotZone WHERE LocationEMapLSH = ?;", {emapLSH},
                                    [&](const CSQLite3Recordset& rs) {
                                        tagHotZoneData zone;
                                        zone.LSH = static_cast<uint32_t>(rs.GetInt(0));
                                        CopyText(zone.Name, rs.GetText(1));
                                        zone.XPos = rs.GetInt(2);
                                        zone.YPos = rs.GetInt(3);
                                        zone.Color = static_cast<uint32_t>(rs.GetInt(4));
                                        zone.PicIndex = rs.GetInt(5);
                                        zone.LocationEMapLSH = static_cast<uint32_t>(rs.GetInt(6));
                                        zone.AssociatedEMapLSH = static_cast<uint32_t>(rs.GetInt(7));
                                        zones.push_back(zone);
                                    });
    if (!done)
        zones.clear();
}

}  // namespace Zelvio

#include "CTVWallDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

namespace Zelvio {

void CTVWallDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_TVWall WHERE (LSH = ?);", {lsh});
}

void CTVWallDataProcess::Update(const tagTVWallData& wall)
{
    CBaseProcess::Execute("UPDATE TInfo_TVWall SET CurOutputCfg = ? WHERE LSH = ?;", {wall.CurOutputCfg, wall.LSH});
}

bool CTVWallDataProcess::Select(tagTVWallData& wall)
{
    wall = tagTVWallData();
    bool found = false;
    CBaseProcess::Query("SELECT * FROM TInfo_TVWall ORDER BY LSH LIMIT 1;", {}, [&](const CSQLite3Recordset& rs) {
        wall.LSH = static_cast<uint32_t>(rs.GetInt(0));
        wall.CurOutputCfg = rs.GetInt(1);
        found = true;
    });
    if (!found)
        wall = tagTVWallData();
    return found;
}

void CTVWallDataProcess::InsertInto(tagTVWallData& wall)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_TVWall (CurOutputCfg) VALUES (?) RETURNING LSH;",
                                     {wall.CurOutputCfg}, wall.LSH);
}

}  // namespace Zelvio

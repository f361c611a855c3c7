#include "CEmapDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

void CEmapDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_Emap;", {});
}

void CEmapDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Emap WHERE (LSH = ?);", {lsh});
}

void CEmapDataProcess::Update(const tagEmapData& map)
{
    CBaseProcess::Execute("UPDATE TInfo_Emap SET Name = ?, GroupLSH = ?, MapFilePath = ?, ViewXPos = ?, "
                          "ViewYPos = ?, IsLockScale = ?, Scale = ? WHERE (LSH = ?);",
                          {map.Name, map.GroupLSH, map.MapFilePath, map.ViewXPos, map.ViewYPos, map.IsLockScale,
                           map.Scale, map.LSH});
}

void CEmapDataProcess::InsertInto(tagEmapData& map)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_Emap (Name, GroupLSH, MapFilePath, ViewXPos, ViewYPos, "
                                     "IsLockScale, Scale) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING LSH;",
                                     {map.Name, map.GroupLSH, map.MapFilePath, map.ViewXPos, map.ViewYPos,
                                      map.IsLockScale, map.Scale},
                                     map.LSH);
}

void CEmapDataProcess::SelectAll(std::vector<tagEmapData>& maps)
{
    maps.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Emap;", {}, [&](const CSQLite3Recordset& rs) {
        tagEmapData map;
        map.LSH = static_cast<uint32_t>(rs.GetInt(0));
        CopyText(map.Name, rs.GetText(1));
        map.GroupLSH = static_cast<uint32_t>(rs.GetInt(2));
        CopyText(map.MapFilePath, rs.GetText(3));
        map.ViewXPos = rs.GetInt(4);
        map.ViewYPos = rs.GetInt(5);
        map.IsLockScale = rs.GetInt(6) != 0;
        map.Scale = rs.GetDouble(7);
        maps.push_back(map);
    });
    if (!done)
        maps.clear();
}

}  // namespace Zelvio

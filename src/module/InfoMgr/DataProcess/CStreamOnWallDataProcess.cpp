#include "CStreamOnWallDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

namespace Zelvio {

void CStreamOnWallDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_StreamOnWall;", {});
}

void CStreamOnWallDataProcess::Delete(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_StreamOnWall WHERE (LSH = ?);", {lsh});
}

void CStreamOnWallDataProcess::DeleteByOutputAndRegNo(unsigned int outputLSH, unsigned int regionNo)
{
    CBaseProcess::Execute("DELETE FROM TInfo_StreamOnWall WHERE (DecoderOutputLSH = ? AND RegionNo = ?);",
                          {outputLSH, regionNo});
}

void CStreamOnWallDataProcess::InsertInto(tagStreamOnWall& entry)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_StreamOnWall (DecoderOutputLSH, RegionNo, GroupLSH, "
                                     "StreamLSH, StreamEnable) VALUES (?, ?, ?, ?, ?) RETURNING LSH;",
                                     {entry.DecoderOutputLSH, entry.RegionNo, entry.GroupLSH, entry.StreamLSH,
                                      entry.StreamEnable},
                                     entry.LSH);
}

void CStreamOnWallDataProcess::SelectByOutputAndRegNo(std::vector<tagStreamOnWall>& out, unsigned int outputLSH,
                                                      unsigned int regionNo)
{
    out.clear();
    bool done = CBaseProcess::Query(
        "SELECT * FROM TInfo_StreamOnWall WHERE (DecoderOutputLSH = ? AND RegionNo = ?);", {outputLSH, regionNo},
        [&](const CSQLite3Recordset& rs) {
            tagStreamOnWall entry;
            entry.LSH = static_cast<uint32_t>(rs.GetInt(0));
            entry.DecoderOutputLSH = static_cast<uint32_t>(rs.GetInt(1));
            entry.RegionNo = static_cast<uint32_t>(rs.GetInt(2));
            entry.GroupLSH = static_cast<uint32_t>(rs.GetInt(3));
            entry.StreamLSH = static_cast<uint32_t>(rs.GetInt(4));
            entry.StreamEnable = rs.GetInt(5) != 0;
            out.push_back(entry);
        });
    if (!done)
        out.clear();
}

}  // namespace Zelvio

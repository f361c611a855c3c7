#include "CDecoderOutputRegionDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

void CDecoderOutputRegionDataProcess::DeleteAllOutputRegions()
{
    CBaseProcess::Execute("DELETE FROM TInfo_DecoderOutputRegion;", {});
}

void CDecoderOutputRegionDataProcess::DeleteByOutputAndRegNo(unsigned int outputLSH, unsigned int regionNo)
{
    CBaseProcess::Execute("DELETE FROM TInfo_DecoderOutputRegion WHERE (DecoderOutputLSH = ? AND RegionNo = ?);",
                          {outputLSH, regionNo});
}

void CDecoderOutputRegionDataProcess::UpdateByOutputAndRegNo(const std::string& regionIndex,
                                                             tagDecoderOutputRegionData::UsageType usage,
                                                             unsigned int outputLSH, unsigned int regionNo)
{
    CBaseProcess::Execute("UPDATE TInfo_DecoderOutputRegion SET RegionIndex = ?, Usage = ? "
                          "WHERE (DecoderOutputLSH = ? AND RegionNo = ?);",
                          {regionIndex, int(usage), outputLSH, regionNo});
}

void CDecoderOutputRegionDataProcess::InsertInto(const tagDecoderOutputRegionData& region)
{
    CBaseProcess::Execute("INSERT INTO TInfo_DecoderOutputRegion (DecoderOutputLSH, RegionNo, RegionIndex, Usage) "
                          "VALUES (?, ?, ?, ?);",
                          {region.DecoderOutputLSH, region.RegionNo, region.RegionIndex, int(region.Usage)});
}

void CDecoderOutputRegionDataProcess::SelectByOutputLSH(std::vector<tagDecoderOutputRegionData>& regions,
                                                        unsigned int outputLSH)
{
    regions.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_DecoderOutputRegion WHERE DecoderOutputLSH = ?;",
                                    {outputLSH}, [&](const CSQLite3Recordset& rs) {
                                        tagDecoderOutputRegionData region;
                                        region.DecoderOutputLSH = static_cast<uint32_t>(rs.GetInt(0));
                                        region.RegionNo = static_cast<uint32_t>(rs.GetInt(1));
                                        CopyText(region.RegionIndex, rs.GetText(2));
                                        region.Usage = tagDecoderOutputRegionData::UsageType(rs.GetInt(3));
                                        regions.push_back(region);
                                    });
    if (!done)
        regions.clear();
}

}  // namespace Zelvio

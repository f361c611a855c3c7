#include "CPresetDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/Utility.h"

namespace Zelvio {

namespace {

void Read(const CSQLite3Recordset& rs, tagPresetData& preset)
{
    preset.LSH = static_cast<uint32_t>(rs.GetInt(0));
    CopyText(preset.Name, rs.GetText(1));
    preset.ChannelLSH = static_cast<uint32_t>(rs.GetInt(2));
    preset.PresetNo = rs.GetInt(3);
}

}  // namespace

void CPresetDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_Preset;", {});
}

void CPresetDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Preset WHERE (LSH = ?);", {lsh});
}

void CPresetDataProcess::DeleteByDeviceLSH(unsigned int deviceLSH)
{
    CBaseProcess::Execute(
        "DELETE FROM TInfo_Preset WHERE ChannelLSH IN (SELECT LSH FROM TInfo_Channel WHERE (DeviceLSH = ?));",
        {deviceLSH});
}

void CPresetDataProcess::Update(const tagPresetData& preset)
{
    CBaseProcess::Execute("UPDATE TInfo_Preset SET Name = ?, ChannelLSH = ?, PresetNo = ? WHERE LSH = ?;",
                          {preset.Name, preset.ChannelLSH, preset.PresetNo, preset.LSH});
}

void CPresetDataProcess::InsertInto(tagPresetData& preset)
{
    CBaseProcess::InsertReturningKey(
        "INSERT INTO TInfo_Preset (Name, ChannelLSH, PresetNo) VALUES (?, ?, ?) RETURNING LSH;",
        {preset.Name, preset.ChannelLSH, preset.PresetNo}, preset.LSH);
}

void CPresetDataProcess::SeletByChannelLSH(std::vector<tagPresetData>& out, unsigned int channelLSH)
{
    out.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Preset WHERE ChannelLSH = ? ORDER BY PresetNo;",
                                    {channelLSH}, [&](const CSQLite3Recordset& rs) {
                                        tagPresetData preset;
                                        Read(rs, preset);
                                        out.push_back(preset);
                                    });
    if (!done)
        out.clear();
}

bool CPresetDataProcess::SelectAllByChannel(PresetsByChannel& out)
{
    out.clear();
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Preset ORDER BY ChannelLSH, PresetNo, LSH;", {},
                                    [&](const CSQLite3Recordset& rs) {
                                        tagPresetData preset;
                                        Read(rs, preset);
                                        out[preset.ChannelLSH].push_back(preset);
                                    });
    if (!done)
        out.clear();
    return done;
}

}  // namespace Zelvio

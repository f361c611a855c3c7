#include "CStreamDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

#include <algorithm>

namespace Zelvio {

namespace {

void Read(const CSQLite3Recordset& rs, tagStreamData& stream)
{
    stream.LSH = static_cast<uint32_t>(rs.GetInt(0));
    CopyText(stream.Name, rs.GetText(1));
    stream.GroupLSH = static_cast<uint32_t>(rs.GetInt(2));
    stream.ChannelLSH = static_cast<uint32_t>(rs.GetInt(3));
    stream.StreamType = static_cast<tagStreamData::StreamTypeEnum>(rs.GetInt(4));
    stream.Protocol = static_cast<tagStreamData::ProtocolType>(rs.GetInt(5));
    stream.SMSLSH = static_cast<uint32_t>(rs.GetInt(6));
    CopyText(stream.StreamIndex, rs.GetText(7));
    stream.IsInAlarm = rs.GetInt(8) != 0;
    stream.Sequence = rs.GetInt(9);
}

// Stored positions first, in order; rows without one (-1) after them. The
// sort is stable, so rows read in key order keep it among equals.
bool PlacedFirst(const tagStreamData& a, const tagStreamData& b)
{
    const bool aUnplaced = a.Sequence == -1;
    const bool bUnplaced = b.Sequence == -1;
    if (aUnplaced != bUnplaced)
        return bUnplaced;
    return a.Sequence < b.Sequence;
}

CSQLite3Params Values(const tagStreamData& stream)
{
    return {stream.Name,     stream.GroupLSH,    stream.ChannelLSH, stream.StreamType,    stream.Protocol,
            stream.SMSLSH,   stream.StreamIndex, stream.IsInAlarm,  stream.Sequence};
}

}  // namespace

void CStreamDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_Stream;", {});
}

void CStreamDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_Stream WHERE (LSH = ?);", {lsh});
}

void CStreamDataProcess::UpdateSequence(unsigned int sequence, unsigned int lsh)
{
    CBaseProcess::Execute("UPDATE TInfo_Stream SET Sequence = ? WHERE LSH = ?;", {sequence, lsh});
}

void CStreamDataProcess::Update(const tagStreamData& stream)
{
    CSQLite3Params params = Values(stream);
    params.emplace_back(stream.LSH);
    CBaseProcess::Execute("UPDATE TInfo_Stream SET Name = ?, GroupLSH = ?, ChannelLSH = ?, StreamType = ?, "
                          "Protocol = ?, SMSLSH = ?, StreamIndex = ?, IsInAlarm = ?, Sequence = ? WHERE LSH = ?;",
                          params);
}

bool CStreamDataProcess::IsStreamIndexExist(const std::string& index)
{
    int count = 0;
    CBaseProcess::Query("SELECT COUNT(*) FROM TInfo_Stream WHERE StreamIndex = ?;", {index},
                        [&](const CSQLite3Recordset& rs) { count = rs.GetInt(0); });
    return count != 0;
}

void CStreamDataProcess::InsertInto(tagStreamData& stream)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_Stream (Name, GroupLSH, ChannelLSH, StreamType, Protocol, "
                                     "SMSLSH, StreamIndex, IsInAlarm, Sequence) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                     "RETURNING LSH;",
                                     Values(stream), stream.LSH);
}

bool CStreamDataProcess::SelectByLSH(tagStreamData& stream, unsigned int lsh)
{
    bool found = false;
    tagStreamData row;
    CBaseProcess::Query("SELECT * FROM TInfo_Stream WHERE LSH = ?;", {lsh}, [&](const CSQLite3Recordset& rs) {
        if (!found) {
            Read(rs, row);
            found = true;
        }
    });
    if (found)
        stream = row;
    else
        DataProcessText::ZeroRecord(stream);
    return found;
}

void CStreamDataProcess::SelectBySMSLSH(std::vector<unsigned int>& out, unsigned int smsLSH)
{
    out.clear();
    out.reserve(128);
    bool done = CBaseProcess::Query("SELECT LSH FROM TInfo_Stream WHERE SMSLSH = ?;", {smsLSH},
                                    [&](const CSQLite3Recordset& rs) {
                                        out.push_back(static_cast<unsigned int>(rs.GetInt(0)));
                                    });
    if (!done)
        out.clear();
}

void CStreamDataProcess::SelectByGroupLSH(std::vector<tagStreamData>& out, unsigned int groupLSH)
{
    out.clear();
    std::vector<tagStreamData> unplaced;
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Stream WHERE GroupLSH = ? ORDER BY Sequence, LSH;",
                                    {groupLSH}, [&](const CSQLite3Recordset& rs) {
                                        tagStreamData stream;
                                        Read(rs, stream);
                                        (stream.Sequence == -1 ? unplaced : out).push_back(stream);
                                    });
    if (!done) {
        out.clear();
        return;
    }
    out.insert(out.end(), unplaced.begin(), unplaced.end());
}

bool CStreamDataProcess::SelectAllByGroup(StreamsByGroup& out)
{
    out.clear();
    // Room for each group's rows first, counted on the group index, so the
    // lists are not copied to fresh memory as they grow.
    CBaseProcess::Query("SELECT GroupLSH, COUNT(*) FROM TInfo_Stream GROUP BY GroupLSH;", {},
                        [&](const CSQLite3Recordset& rs) {
                            out[static_cast<uint32_t>(rs.GetInt(0))].reserve(size_t(rs.GetInt(1)));
                        });
    // One scan in key order, which costs no sort; the per-group order is
    // made here, where a query per group would walk the index each time.
    // Rows of one group mostly follow each other: its list is looked up only
    // when the group changes (the map's entries stay where they are).
    std::vector<tagStreamData>* rows = nullptr;
    uint32_t rowsGroup = 0;
    bool done = CBaseProcess::Query("SELECT * FROM TInfo_Stream ORDER BY LSH;", {},
                                    [&](const CSQLite3Recordset& rs) {
                                        tagStreamData stream;
                                        Read(rs, stream);
                                        if (!rows || rowsGroup != stream.GroupLSH) {
                                            rowsGroup = stream.GroupLSH;
                                            rows = &out[rowsGroup];
                                        }
                                        rows->push_back(stream);
                                    });
    if (!done) {
        out.clear();
        return false;
    }
    for (auto& group : out) {
        std::vector<tagStreamData>& rows = group.second;
        if (!std::is_sorted(rows.begin(), rows.end(), PlacedFirst))
            std::stable_sort(rows.begin(), rows.end(), PlacedFirst);
    }
    return true;
}

}  // namespace Zelvio

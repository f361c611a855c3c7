/*
 * Keeps the records of snapshot pictures in TInfo_SnapshotFile; only rows are touched here, not
 * the picture files. The list queries pass their SQL and values to SelectInto, which fills the
 * result through Read, and SelectByLSH uses Read directly for a single row. Creation times are
 * written with StdTimeToString and read with GetDateTime, and time ranges are compared on the
 * stored text.
 */
#include "CSnapshotFileDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/TimeString.h"
#include "Public/Utility.h"

namespace Zelvio {

namespace {

// Expects the columns of SELECT * in table order: LSH, ChannelLSH, StreamLSH, CreateTime,
// FileName, FilePath, FileSize. A change to the table's layout has to be matched here.
void Read(const CSQLite3Recordset& rs, tagSnapshotFileData& file)
{
    file.LSH = static_cast<uint32_t>(rs.GetInt(0));
    file.ChannelLSH = static_cast<uint32_t>(rs.GetInt(1));
    file.StreamLSH = static_cast<uint32_t>(rs.GetInt(2));
    file.CreateTime = rs.GetDateTime(3);
    CopyText(file.FileName, rs.GetText(4));
    CopyText(file.FilePath, rs.GetText(5));
    file.FileSize = rs.GetInt(6);
}

void SelectInto(std::vector<tagSnapshotFileData>& out, const std::string& sql, const CSQLite3Params& params)
{
    out.clear();
    bool done = CBaseProcess::Query(sql, params, [&](const CSQLite3Recordset& rs) {
        tagSnapshotFileData file;
        Read(rs, file);
        out.push_back(file);
    });
    // Clears what the callback had already collected, so a failed query gives an empty list and
    // not a partial one.
    if (!done)
        out.clear();
}

}  // namespace

void CSnapshotFileDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_SnapshotFile;", {});
}

void CSnapshotFileDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_SnapshotFile WHERE (LSH = ?);", {lsh});
}

void CSnapshotFileDataProcess::Update(const tagSnapshotFileData& file)
{
    // The key is bound last because its mark stands in the WHERE clause, after those of the SET
    // list.
    CBaseProcess::Execute("UPDATE TInfo_SnapshotFile SET ChannelLSH = ?, StreamLSH = ?, CreateTime = ?, "
                          "FileName = ?, FilePath = ?, FileSize = ? WHERE LSH = ?;",
                          {file.ChannelLSH, file.StreamLSH, StdTimeToString(file.CreateTime), file.FileName,
                           file.FilePath, file.FileSize, file.LSH});
}

void CSnapshotFileDataProcess::InsertInto(tagSnapshotFileData& file)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_SnapshotFile (ChannelLSH, StreamLSH, CreateTime, FileName, "
                                     "FilePath, FileSize) VALUES (?, ?, ?, ?, ?, ?) RETURNING LSH;",
                                     {file.ChannelLSH, file.StreamLSH, StdTimeToString(file.CreateTime),
                                      file.FileName, file.FilePath, file.FileSize},
                                     file.LSH);
}

void CSnapshotFileDataProcess::SelectByStreamLSHs(std::vector<tagSnapshotFileData>& out, long begin, long end,
                                                  std::vector<unsigned int>& streams)
{
    // One "?" per camera; an empty list matches no row.
    std::string sql = "SELECT * FROM TInfo_SnapshotFile WHERE (CreateTime >= ? AND CreateTime <= ? AND (1 = 0";
    // The two times come first, as their marks precede those of the streams. Comparing them as
    // text works because the layout runs from year to second with zero padding.
    CSQLite3Params params{StdTimeToString(begin), StdTimeToString(end)};
    for (unsigned int stream : streams) {
        // For streams 3 and 7 the clause becomes (1 = 0 OR StreamLSH = ? OR StreamLSH = ?), with
        // the values begin, end, 3, 7. Only marks are added to the text, and their number is
        // bounded by SQLite's limit on parameters per statement.
        sql += " OR StreamLSH = ?";
        params.emplace_back(stream);
    }
    sql += "));";
    SelectInto(out, sql, params);
}

void CSnapshotFileDataProcess::SelectByStreamLSH(std::vector<tagSnapshotFileData>& out, long begin, long end,
                                                 unsigned int streamLSH)
{
    // Both bounds are inclusive, so a picture taken in the second of begin or of end is returned.
    SelectInto(out, "SELECT * FROM TInfo_SnapshotFile WHERE (CreateTime >= ? AND CreateTime <= ? AND StreamLSH = ?);",
               {StdTimeToString(begin), StdTimeToString(end), streamLSH});
}

bool CSnapshotFileDataProcess::SelectByLSH(tagSnapshotFileData& file, unsigned int lsh)
{
    bool found = false;
    tagSnapshotFileData row;
    CBaseProcess::Query("SELECT * FROM TInfo_SnapshotFile WHERE (LSH = ?);", {lsh}, [&](const CSQLite3Recordset& rs) {
        // Only the first row is taken; later ones would be ignored.
        if (!found) {
            Read(rs, row);
            found = true;
        }
    });
    // The caller's record is always overwritten, with defaults when nothing was read. The result
    // of Query is not looked at, so a query failing before its first row also returns false.
    file = found ? row : tagSnapshotFileData();
    return found;
}

void CSnapshotFileDataProcess::SelectByPath(std::vector<tagSnapshotFileData>& out, const std::string& path)
{
    // The path must match the stored text exactly; several rows may share it, and they come in
    // ascending key order.
    SelectInto(out, "SELECT * FROM TInfo_SnapshotFile WHERE (FilePath = ?) ORDER BY LSH;", {path});
}

}  // namespace Zelvio

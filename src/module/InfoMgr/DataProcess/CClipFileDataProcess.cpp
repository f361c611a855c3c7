#include "CClipFileDataProcess.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Public/TimeString.h"
#include "Public/Utility.h"

namespace Zelvio {

namespace {

void Read(const CSQLite3Recordset& rs, tagClipFileData& clip)
{
    clip.LSH = static_cast<uint32_t>(rs.GetInt(0));
    clip.ChannelLSH = static_cast<uint32_t>(rs.GetInt(1));
    clip.StreamLSH = static_cast<uint32_t>(rs.GetInt(2));
    clip.FileType = static_cast<tagClipFileData::FileTypeEnum>(rs.GetInt(3));
    clip.CreateTime = rs.GetDateTime(4);
    CopyText(clip.FileName, rs.GetText(5));
    CopyText(clip.Picture, rs.GetText(6));
    CopyText(clip.FilePath, rs.GetText(7));
    clip.FileStartTime = rs.GetDateTime(8);
    clip.FileStopTime = rs.GetDateTime(9);
    clip.FileSize = static_cast<uint64_t>(rs.GetInt64(10));
}

void SelectInto(std::vector<tagClipFileData>& out, const std::string& sql, const CSQLite3Params& params)
{
    out.clear();
    bool done = CBaseProcess::Query(sql, params, [&](const CSQLite3Recordset& rs) {
        tagClipFileData clip;
        Read(rs, clip);
        out.push_back(clip);
    });
    if (!done)
        out.clear();
}

CSQLite3Params Values(const tagClipFileData& clip)
{
    return {clip.ChannelLSH,
            clip.StreamLSH,
            clip.FileType,
            StdTimeToString(clip.CreateTime),
            clip.FileName,
            clip.Picture,
            clip.FilePath,
            StdTimeToString(clip.FileStartTime),
            StdTimeToString(clip.FileStopTime),
            static_cast<unsigned long long>(clip.FileSize)};
}

}  // namespace

void CClipFileDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TInfo_ClipFile;", {});
}

void CClipFileDataProcess::DeleteByPath(const std::string& path)
{
    CBaseProcess::Execute("DELETE FROM TInfo_ClipFile WHERE (FilePath = ?);", {path});
}

void CClipFileDataProcess::DeleteByLSH(unsigned int lsh)
{
    CBaseProcess::Execute("DELETE FROM TInfo_ClipFile WHERE (LSH = ?);", {lsh});
}

void CClipFileDataProcess::UpdateFileSize(unsigned long long size, unsigned int lsh)
{
    CBaseProcess::Execute("UPDATE TInfo_ClipFile SET FileSize = ? WHERE LSH = ?;", {size, lsh});
}

void CClipFileDataProcess::Update(const tagClipFileData& clip)
{
    CSQLite3Params params = Values(clip);
    params.emplace_back(clip.LSH);
    CBaseProcess::Execute("UPDATE TInfo_ClipFile SET ChannelLSH = ?, StreamLSH = ?, FileType = ?, CreateTime = ?, "
                          "FileName = ?, Picture = ?, FilePath = ?, FileStartTime = ?, FileStopTime = ?, "
                          "FileSize = ? WHERE LSH = ?;",
                          params);
}

void CClipFileDataProcess::InsertInto(tagClipFileData& clip)
{
    CBaseProcess::InsertReturningKey("INSERT INTO TInfo_ClipFile (ChannelLSH, StreamLSH, FileType, CreateTime, "
                                     "FileName, Picture, FilePath, FileStartTime, FileStopTime, FileSize) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING LSH;",
                                     Values(clip), clip.LSH);
}

void CClipFileDataProcess::SelectByStreamLSHs(std::vector<tagClipFileData>& clips, long begin, long end,
                                              std::vector<unsigned int> streams)
{
    // One "?" per camera; an empty list matches no row.
    std::string sql = "SELECT * FROM TInfo_ClipFile WHERE (CreateTime >= ? AND CreateTime <= ? AND (1 = 0";
    CSQLite3Params params{StdTimeToString(begin), StdTimeToString(end)};
    for (unsigned int stream : streams) {
        sql += " OR StreamLSH = ?";
        params.emplace_back(stream);
    }
    sql += "));";
    SelectInto(clips, sql, params);
}

void CClipFileDataProcess::SelectByStreamLSH(std::vector<tagClipFileData>& clips, long begin, long end,
                                             unsigned int streamLSH)
{
    SelectInto(clips,
               "SELECT * FROM TInfo_ClipFile WHERE (FileStopTime >= ? AND FileStartTime <= ? AND StreamLSH = ?);",
               {StdTimeToString(begin), StdTimeToString(end), streamLSH});
}

bool CClipFileDataProcess::SelectByLSH(tagClipFileData& clip, unsigned int lsh)
{
    bool found = false;
    tagClipFileData row;
    CBaseProcess::Query("SELECT * FROM TInfo_ClipFile WHERE (LSH = ?);", {lsh}, [&](const CSQLite3Recordset& rs) {
        if (!found) {
            Read(rs, row);
            found = true;
        }
    });
    clip = found ? row : tagClipFileData();
    return found;
}

void CClipFileDataProcess::SelectByPath(std::vector<tagClipFileData>& clips, const std::string& path)
{
    SelectInto(clips, "SELECT * FROM TInfo_ClipFile WHERE (FilePath = ?) ORDER BY LSH;", {path});
}

void CClipFileDataProcess::SelectAll(std::vector<tagClipFileData>& clips)
{
    SelectInto(clips, "SELECT * FROM TInfo_ClipFile ORDER BY LSH;", {});
}

}  // namespace Zelvio

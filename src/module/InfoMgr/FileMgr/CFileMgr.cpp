#include "CFileMgr.h"

#include "COwnFileJournal.h"
#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Log/LogService.h"
#include "Public/Utility.h"

#include <zorp/Zorp.h>

#include <algorithm>

namespace Zelvio {

namespace {

std::vector<unsigned int> StreamKeys(const CHandle<CGroup>& group)
{
    std::vector<CHandle<CStream>> streams;
    group->GetAllStreams(streams);
    std::vector<unsigned int> keys;
    keys.reserve(streams.size());
    for (const CHandle<CStream>& stream : streams)
        keys.push_back(stream->GetStreamData().LSH);
    return keys;
}

void DeleteCoverPicture(const std::string& path)
{
    std::string cover = CFileMgr::CoverPicturePath(path);
    if (!cover.empty())
        ZORP_DeleteFile(cover.c_str());
}

// A picture beside the file is the client's cover only when a row names one:
// where it made none, the picture of that name is another's.
bool NamesCover(const std::vector<tagClipFileData>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const tagClipFileData& row) { return row.Picture[0] != '\0'; });
}

std::vector<tagClipFileData> RowsOf(const std::string& path)
{
    std::vector<tagClipFileData> rows;
    CClipFileDataProcess::SelectByPath(rows, path);
    return rows;
}

}  // namespace

std::string CFileMgr::CoverPicturePath(const std::string& path)
{
    if (path.size() < 3)
        return std::string();
    return path.substr(0, path.size() - 3) + "jpg";
}

uint64_t CFileMgr::BeginFailure(uint64_t otherwise)
{
    return COwnFileJournal::RefusedByJournal()
        ? CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_JOURNAL_UNWRITABLE)
        : otherwise;
}

tagSnapshotFileData CFileMgr::AddSnapshotFile(unsigned int channelLSH, unsigned int streamLSH, long createTime,
                                              const std::string& fileName, const std::string& filePath,
                                              unsigned int fileSize)
{
    tagSnapshotFileData file;
    file.ChannelLSH = channelLSH;
    file.StreamLSH = streamLSH;
    file.CreateTime = createTime;
    CopyText(file.FileName, fileName);
    CopyText(file.FilePath, filePath);
    file.FileSize = static_cast<int32_t>(fileSize);
    CSnapshotFileDataProcess::InsertInto(file);
    // The journal lets go of a file only once its row is in: without it,
    // the next start registers the file.
    if (file.LSH != static_cast<uint32_t>(-1))
        COwnFileJournal::Instance().End(filePath);
    return file;
}

tagClipFileData CFileMgr::AddClipFile(unsigned int channelLSH, unsigned int streamLSH,
                                      tagClipFileData::FileTypeEnum type, long createTime,
                                      const std::string& fileName, const std::string& picture,
                                      const std::string& filePath, long fileStartTime, long fileStopTime,
                                      unsigned long long fileSize)
{
    tagClipFileData clip;
    clip.ChannelLSH = channelLSH;
    clip.StreamLSH = streamLSH;
    clip.FileType = type;
    clip.CreateTime = createTime;
    CopyText(clip.FileName, fileName);
    CopyText(clip.Picture, picture);
    CopyText(clip.FilePath, filePath);
    clip.FileStartTime = fileStartTime;
    clip.FileStopTime = fileStopTime;
    clip.FileSize = fileSize;
    CClipFileDataProcess::InsertInto(clip);
    if (clip.LSH != static_cast<uint32_t>(-1)) {
        COwnFileJournal& files = COwnFileJournal::Instance();
        files.End(filePath);
        if (!picture.empty())
            files.End(filePath.substr(0, filePath.rfind('/') + 1) + picture);
    }
    return clip;
}

bool CFileMgr::FindSnapshotFileByLSH(tagSnapshotFileData& file, unsigned int lsh) const
{
    return CSnapshotFileDataProcess::SelectByLSH(file, lsh);
}

bool CFileMgr::FindClipFileByLSH(tagClipFileData& clip, unsigned int lsh) const
{
    return CClipFileDataProcess::SelectByLSH(clip, lsh);
}

void CFileMgr::FindSnapshotFilesByStream(std::vector<tagSnapshotFileData>& files, long begin, long end,
                                         unsigned int streamLSH) const
{
    files.clear();
    CSnapshotFileDataProcess::SelectByStreamLSH(files, begin, end, streamLSH);
}

void CFileMgr::FindClipFilesByStream(std::vector<tagClipFileData>& clips, long begin, long end,
                                     unsigned int streamLSH) const
{
    clips.clear();
    CClipFileDataProcess::SelectByStreamLSH(clips, begin, end, streamLSH);
}

void CFileMgr::FindSnapshotFilesByGroup(std::vector<tagSnapshotFileData>& files, long begin, long end,
                                        const CHandle<CGroup>& group) const
{
    files.clear();
    if (group.Empty())
        return;
    std::vector<unsigned int> keys = StreamKeys(group);
    CSnapshotFileDataProcess::SelectByStreamLSHs(files, begin, end, keys);
}

void CFileMgr::FindClipFilesByGroup(std::vector<tagClipFileData>& clips, long begin, long end,
                                    const CHandle<CGroup>& group) const
{
    clips.clear();
    if (group.Empty())
        return;
    CClipFileDataProcess::SelectByStreamLSHs(clips, begin, end, StreamKeys(group));
}

bool CFileMgr::DelSnapshotFile(unsigned int lsh, bool deleteFile)
{
    if (!deleteFile) {
        CSnapshotFileDataProcess::DeleteByLSH(lsh);
        return true;
    }
    tagSnapshotFileData file;
    if (!CSnapshotFileDataProcess::SelectByLSH(file, lsh))
        return true;
    CSnapshotFileDataProcess::DeleteByLSH(lsh);
    // A picture already gone counts as deleted, as a clip's file does.
    if (ZORP_DeleteFile(file.FilePath) != 0 && ZORP_AccessFile(file.FilePath, ZORP_ACCESS_READ) == 0) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_DELETE_SNAPSHOT_FILE);
        ZLOG(ERR, "[ov][CFileMgr::DelSnapshotFile]Failed to delete snapshot file: %s.", file.FilePath);
        return false;
    }
    return true;
}

bool CFileMgr::DelClipFile(unsigned int lsh, bool deleteFile)
{
    if (!deleteFile) {
        CClipFileDataProcess::DeleteByLSH(lsh);
        return true;
    }
    tagClipFileData clip;
    if (!CClipFileDataProcess::SelectByLSH(clip, lsh))
        return true;
    // A file already gone counts as deleted; one that stays keeps its row.
    if (ZORP_DeleteFile(clip.FilePath) != 0 && ZORP_AccessFile(clip.FilePath, ZORP_ACCESS_READ) == 0) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_DELETE_CLIP_FILE);
        ZLOG(ERR, "[ov][CFileMgr::DelClipFile]Failed to delete clip file: %s.", clip.FilePath);
        return false;
    }
    if (clip.Picture[0] != '\0')
        DeleteCoverPicture(clip.FilePath);
    CClipFileDataProcess::DeleteByLSH(lsh);
    return true;
}

bool CFileMgr::DelClipFileByPath(const std::string& path, bool deleteFile)
{
    if (path.empty())
        return false;
    const bool covered = deleteFile && NamesCover(RowsOf(path));
    CClipFileDataProcess::DeleteByPath(path);
    if (!deleteFile)
        return true;
    bool result = true;
    if (ZORP_DeleteFile(path.c_str()) != 0) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_DELETE_CLIP_FILE);
        ZLOG(ERR, "[ov][CFileMgr::DelClipFileByPath]Failed to delete clip file: %s.", path.c_str());
        result = false;
    }
    if (covered)
        DeleteCoverPicture(path);
    return result;
}

bool CFileMgr::OnRecordingDeleted(const std::string& path)
{
    if (!CBaseProcess::IsOpen()) {
        ZLOG(INF, "[ov][CFileMgr::OnRecordingDeleted]The database is closed, dropped: %s.", path.c_str());
        return false;
    }
    const bool covered = NamesCover(RowsOf(path));
    if (!DelClipFileByPath(path, false))
        return false;
    if (covered)
        DeleteCoverPicture(path);
    return true;
}

}  // namespace Zelvio

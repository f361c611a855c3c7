#pragma once

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/DataProcess/CSnapshotFileDataProcess.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

class CGroup;

// The records of the snapshots and video files the client wrote to the
// local disk. Holds nothing in memory: every call goes to the tables.
class CFileMgr : public CBaseErrorCode {
public:
    // The snapshot file could not be deleted.
    static constexpr uint32_t ERROR_DELETE_SNAPSHOT_FILE = 0x90101;
    // The clip file could not be deleted.
    static constexpr uint32_t ERROR_DELETE_CLIP_FILE = 0x90102;
    // The snapshot's path is longer than its row holds.
    static constexpr uint32_t ERROR_SNAPSHOT_PATH = 0x70202;
    // No file is begun: the journal of the client's files in the application
    // folder cannot be written.
    static constexpr uint32_t ERROR_JOURNAL_UNWRITABLE = 0x90103;

    // A path the row would keep only cut names no file: the client would
    // lose what it names.
    static bool SnapshotPathFits(const std::string& path)
    {
        return path.size() < sizeof(tagSnapshotFileData::FilePath);
    }
    static bool ClipPathFits(const std::string& path) { return path.size() < sizeof(tagClipFileData::FilePath); }
    // The error of a new file that could not be begun: the journal's own
    // when the journal refused it on this thread, else otherwise.
    static uint64_t BeginFailure(uint64_t otherwise);

    tagSnapshotFileData AddSnapshotFile(unsigned int channelLSH, unsigned int streamLSH, long createTime,
                                        const std::string& fileName, const std::string& filePath,
                                        unsigned int fileSize);
    tagClipFileData AddClipFile(unsigned int channelLSH, unsigned int streamLSH, tagClipFileData::FileTypeEnum type,
                                long createTime, const std::string& fileName, const std::string& picture,
                                const std::string& filePath, long fileStartTime, long fileStopTime,
                                unsigned long long fileSize);

    bool FindSnapshotFileByLSH(tagSnapshotFileData& file, unsigned int lsh) const;
    bool FindClipFileByLSH(tagClipFileData& clip, unsigned int lsh) const;
    // Snapshots of the camera taken within the span.
    void FindSnapshotFilesByStream(std::vector<tagSnapshotFileData>& files, long begin, long end,
                                   unsigned int streamLSH) const;
    // Clips of the camera whose video overlaps the span.
    void FindClipFilesByStream(std::vector<tagClipFileData>& clips, long begin, long end,
                               unsigned int streamLSH) const;
    // Records of the group's cameras made within the span; none for an
    // empty handle.
    void FindSnapshotFilesByGroup(std::vector<tagSnapshotFileData>& files, long begin, long end,
                                  const CHandle<CGroup>& group) const;
    void FindClipFilesByGroup(std::vector<tagClipFileData>& clips, long begin, long end,
                              const CHandle<CGroup>& group) const;

    // With deleteFile the picture goes too; the row goes in any case, and a
    // picture that stays gives false with ERROR_DELETE_SNAPSHOT_FILE.
    bool DelSnapshotFile(unsigned int lsh, bool deleteFile);
    // With deleteFile the file and its cover go first; a file that stays
    // keeps its row and gives false with ERROR_DELETE_CLIP_FILE. The cover
    // is the picture beside the file (CoverPicturePath), and only when the
    // row names one: where the client made none, a picture of that name is
    // not the client's.
    bool DelClipFile(unsigned int lsh, bool deleteFile);
    // Removes the rows of the path, then with deleteFile the file and its
    // cover (when a row named one); false for an empty path or a file that
    // stays.
    bool DelClipFileByPath(const std::string& path, bool deleteFile);
    // The local storage library deleted a recording: its rows go, and its
    // cover when a row named one. Dropped (false) once the database is
    // closed, which must not open again.
    bool OnRecordingDeleted(const std::string& path);

    // The cover picture of a video file: its path ending in "jpg" in place of
    // its last three characters; empty for a path shorter than that.
    static std::string CoverPicturePath(const std::string& path);
};

}  // namespace Zelvio

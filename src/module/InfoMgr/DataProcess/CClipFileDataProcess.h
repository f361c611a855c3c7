#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace Zelvio {

// A row of TInfo_ClipFile: a video clip on the local disk.
struct tagClipFileData {
    // 0 a local recording of a live view, 1 a recording downloaded from a
    // device; the playback engine stores other kinds with values of its own.
    enum FileTypeEnum : int32_t { LocalRecord = 0, DownloadRecord = 1 };

    uint32_t LSH = static_cast<uint32_t>(-1);
    uint32_t ChannelLSH = static_cast<uint32_t>(-1);
    uint32_t StreamLSH = static_cast<uint32_t>(-1);
    FileTypeEnum FileType = LocalRecord;
    time_t CreateTime = 0;
    char FileName[257] = {0};
    char Picture[257] = {0};
    char FilePath[257] = {0};
    time_t FileStartTime = 0;
    time_t FileStopTime = 0;
    uint64_t FileSize = 0;
};

// Table TInfo_ClipFile; times are stored as local date-time texts.
class CClipFileDataProcess {
public:
    static void DeleteAll();
    static void DeleteByPath(const std::string& path);
    static void DeleteByLSH(unsigned int lsh);
    static void UpdateFileSize(unsigned long long size, unsigned int lsh);
    static void Update(const tagClipFileData& clip);
    static void InsertInto(tagClipFileData& clip);
    // The clips of the listed cameras made from begin to end (both included).
    static void SelectByStreamLSHs(std::vector<tagClipFileData>& clips, long begin, long end,
                                   std::vector<unsigned int> streams);
    // The clips of one camera whose recorded span overlaps begin to end.
    static void SelectByStreamLSH(std::vector<tagClipFileData>& clips, long begin, long end, unsigned int streamLSH);
    // False with the defaults when no row has the key.
    static bool SelectByLSH(tagClipFileData& clip, unsigned int lsh);
    static void SelectByPath(std::vector<tagClipFileData>& clips, const std::string& path);
    static void SelectAll(std::vector<tagClipFileData>& clips);
};

}  // namespace Zelvio

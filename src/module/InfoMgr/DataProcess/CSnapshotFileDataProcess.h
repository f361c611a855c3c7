#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

namespace Zelvio {

// A row of TInfo_SnapshotFile: a snapshot picture on the local disk.
struct tagSnapshotFileData {
    uint32_t LSH = static_cast<uint32_t>(-1);
    uint32_t ChannelLSH = static_cast<uint32_t>(-1);
    uint32_t StreamLSH = static_cast<uint32_t>(-1);
    time_t CreateTime = 0;
    char FileName[257] = {0};
    char FilePath[257] = {0};
    int32_t FileSize = 0;
};

// Table TInfo_SnapshotFile; times are stored as local date-time texts.
class CSnapshotFileDataProcess {
public:
    static void DeleteAll();
    static void DeleteByLSH(unsigned int lsh);
    static void Update(const tagSnapshotFileData& file);
    static void InsertInto(tagSnapshotFileData& file);
    // The pictures of the listed cameras taken from begin to end (both included).
    static void SelectByStreamLSHs(std::vector<tagSnapshotFileData>& out, long begin, long end,
                                   std::vector<unsigned int>& streams);
    static void SelectByStreamLSH(std::vector<tagSnapshotFileData>& out, long begin, long end,
                                  unsigned int streamLSH);
    // False with the defaults when no row has the key.
    static bool SelectByLSH(tagSnapshotFileData& file, unsigned int lsh);
    static void SelectByPath(std::vector<tagSnapshotFileData>& out, const std::string& path);
};

}  // namespace Zelvio

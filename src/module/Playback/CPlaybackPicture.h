#pragma once

#include "CPictureFile.h"

#include "Public/CBaseErrorCode.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <atomic>
#include <string>
#include <vector>

namespace Zelvio {

// The pictures a device keeps for one channel, searched and fetched one by
// one into a cache folder beside the executable ("PictureCache/<login>_<channel>/"),
// so that a viewer shows them as files. Every operation holds the object's
// lock for its whole run and blocks on the device.
//
// Picture names come from the device: a cached file is named by the
// picture's index and the name's safe characters only, so it stays inside
// the cache folder; a picture is fetched into a buffer of at most the
// DEVICE_PICTURE size, and only the bytes the device returned are written.
class CPlaybackPicture : public CBaseErrorCode {
public:
    static constexpr uint32_t ERROR_WRONG_STATE = 0;
    static constexpr uint32_t ERROR_STOPPED = 22;

    CPlaybackPicture();
    ~CPlaybackPicture();
    CPlaybackPicture(const CPlaybackPicture&) = delete;
    CPlaybackPicture& operator=(const CPlaybackPicture&) = delete;

    void SetParams(int userID, unsigned channelNo);
    // The out vector gets the pictures found, which stay the object's.
    bool FindPicFiles(std::vector<CPictureFile*>& pictures, long from, long to, int pictureType,
                      const std::string& cardNo);
    // The local file of picture index, fetched from the device the first time.
    bool GetFilePath(std::string& path, unsigned long index);
    // The number of pictures found, and whether a login and a channel are
    // set, read under the lock.
    size_t GetPictureCount() const;
    bool HasLogin() const;
    // Forgets the pictures and deletes the cache folder.
    void Clear();
    bool FindFilesOnce(std::vector<CPictureFile*>& pictures, const CORLINK_FIND_PICTURE_PARAM& condition) const;

    const std::string& GetCacheDir() const { return CacheDir; }

    int UserID = -1;
    unsigned ChannelNo = unsigned(-1);
    // Set by another thread to end a running search; cleared by whoever
    // starts the next one before it starts, so that a stop which comes
    // before the search begins still ends it.
    std::atomic<bool> StopFind{false};
    std::vector<CPictureFile*> Pictures;
    std::vector<std::string> PicturePaths;

private:
    // The cache file's base name for picture index.
    std::string CacheName(unsigned long index) const;

    std::string CacheDir;
    mutable ZORP_Mutex PictureLock;
};

}  // namespace Zelvio

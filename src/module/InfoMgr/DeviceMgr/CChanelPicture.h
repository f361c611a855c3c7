#pragma once

#include "CSafeMap.h"

#include "Public/CHandle.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <string>

namespace Zelvio {

class CChannel;

// Thumbnails of channels for the camera lists: ChannelPicture/<device key>/
// <device key>_<channel number>_<channel key>.jpg beside the executable.
// Paths are made from numbers only, never from texts a device reports.
class CChanelPicture {
public:
    static constexpr const char* EXAMPLE_PICTURE = "example_pic.png";

    // The channel's thumbnail, taken anew when refresh is true or the file
    // is missing; empty when none could be had. A zero channel shows the
    // shipped example picture and is never captured.
    static std::string GetPicturePath(const CHandle<CChannel>& channel, bool refresh);
    // The shipped example picture in the picture folder, written there when
    // missing; empty when it cannot be.
    static std::string ExamplePicture();
    // Deletes the device's thumbnail folder with everything in it.
    static void DeleteDir(unsigned int deviceLSH);

    static bool SnapshotFromDevice(int& error, int userId, unsigned int channelNo, unsigned int channelLSH,
                                   const CORLINK_JPEGPARA& para, const std::string& path);
    static bool SnapshotFromDeviceByAbility(int& error, int userId, unsigned int channelNo, unsigned int channelLSH,
                                            const std::string& path);

    // The picture folder with a trailing "/"; filled on first use (and
    // again should the application directory be set anew, as tests do).
    static std::string PictureDir();

    // Per channel key, the picture-size code that last worked.
    static CSafeMap<unsigned int, int> mapLshSize;

private:
    static std::string strPictureDir;
    static std::string s_strBaseDir;
    static ZORP_Mutex s_dirMutex;
};

}  // namespace Zelvio

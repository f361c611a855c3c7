#include "CChanelPicture.h"

#include "CChannel.h"
#include "CDevice.h"

#include "Log/LogService.h"
#include "Public/Utility.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace Zelvio {

// Built from resources/example_pic.png.
extern const unsigned char g_examplePicture[];
extern const size_t g_examplePictureSize;

CSafeMap<unsigned int, int> CChanelPicture::mapLshSize;
std::string CChanelPicture::strPictureDir;
std::string CChanelPicture::s_strBaseDir;
ZORP_Mutex CChanelPicture::s_dirMutex;

namespace {

const int kZeroChannel = 2;
const uint16_t kUnsupportedSize = 0xFFFF;

// The first listed size of the channel's JPEG capture, or -1.
int FirstAbilitySize(int userId, unsigned int channelNo, const CORLINK_PIC_ABILITY_ENTRY** entryOut,
                     CORLINK_PIC_ABILITY& ability, bool& read)
{
    memset(&ability, 0, sizeof(ability));
    const uint32_t channel = channelNo;
    read = CORLINK_GetDeviceAbility(userId, CORLINK_ABILITY_PICTURE, &channel, sizeof(channel), &ability,
                                    sizeof(ability))
        != 0;
    if (entryOut)
        *entryOut = nullptr;
    if (!read)
        return -1;
    const uint32_t count = std::min<uint32_t>(ability.entryCount, 12);
    for (uint32_t i = 0; i < count; ++i) {
        const CORLINK_PIC_ABILITY_ENTRY& entry = ability.entry[i];
        if (entry.type != 1)
            continue;
        if (entryOut)
            *entryOut = &entry;
        return entry.sizeCount > 0 ? int(entry.size[0].sizeCode) : -1;
    }
    return -1;
}

bool Capture(int userId, unsigned int channelNo, CORLINK_JPEGPARA& para, const std::string& path)
{
    return CORLINK_CaptureJPEGPicture(userId, int32_t(channelNo), &para, path.c_str()) != 0;
}

// Main-stream resolution code to picture-size code; -1 when none fits.
int SizeOfResolution(unsigned int resolution)
{
    switch (resolution) {
    case 1: return 0;
    case 2: return 1;
    case 16: return 6;
    case 17: return 3;
    case 18: return 4;
    case 19: return 5;
    case 20: return 7;
    case 21: return 8;
    default:
        if (resolution >= 27 && resolution <= 37)
            return int(resolution) - 18;
        return -1;
    }
}

long long PixelsOf(uint32_t sizeCode)
{
    static const int kPixels[][2] = { { 352, 288 }, { 176, 144 }, { 720, 576 }, { 1600, 1200 }, { 800, 600 },
                                      { 1280, 720 }, { 640, 480 }, { 1280, 960 }, { 1600, 900 }, { 1920, 1080 },
                                      { 2560, 1920 }, { 1600, 304 }, { 2048, 1536 }, { 2448, 2048 },
                                      { 2448, 1200 }, { 2448, 800 }, { 1024, 768 }, { 1280, 1024 }, { 960, 576 },
                                      { 1920, 1080 } };
    if (sizeCode >= sizeof(kPixels) / sizeof(kPixels[0]))
        return -1;
    return (long long)kPixels[sizeCode][0] * kPixels[sizeCode][1];
}

bool FileExists(const std::string& path)
{
    return !path.empty() && ZORP_AccessFile(path.c_str(), 0) == 0;
}

// The zero channel's picture, written from the built-in copy when missing.
bool EnsureExamplePicture(const std::string& path)
{
    if (FileExists(path))
        return true;
    ZORP_MakeDir(CChanelPicture::PictureDir().c_str());
    const std::string temporary = path + ".part";
    FILE* file = fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = fwrite(g_examplePicture, 1, g_examplePictureSize, file) == g_examplePictureSize;
    const bool closed = fclose(file) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string CChanelPicture::PictureDir()
{
    const std::string base = GetCurExeDir();
    ZORP_Guard guard(s_dirMutex);
    if (strPictureDir.empty() || base != s_strBaseDir) {
        s_strBaseDir = base;
        strPictureDir = base + "ChannelPicture/";
    }
    return strPictureDir;
}

std::string CChanelPicture::GetPicturePath(const CHandle<CChannel>& handle, bool refresh)
{
    if (handle.Empty())
        return std::string();
    auto channel = handle.CurrentLink();
    std::string stored;
    {
        std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
        stored = channel->m_struChannel.PicturePath;
    }
    if (!refresh && FileExists(stored))
        return stored;

    const std::string dir = PictureDir();
    if (channel->m_struChannel.ChannelType == kZeroChannel) {
        const std::string path = dir + EXAMPLE_PICTURE;
        if (!EnsureExamplePicture(path))
            ZLOG(ERR, "[ov][GetPicturePath]Cannot write the zero channel picture '%s'", path.c_str());
        channel->SetPicturePath(path);
        return path;
    }
    if (channel->IsEnabled()) {
        const unsigned int deviceLSH = channel->m_struChannel.DeviceLSH;
        const unsigned int channelNo = channel->m_struChannel.ChannelNo;
        const unsigned int channelLSH = channel->m_struChannel.LSH;
        const std::string folder = dir + std::to_string(deviceLSH) + "/";
        ZORP_MakeDir(dir.c_str());
        ZORP_MakeDir(folder.c_str());
        const std::string path = folder + std::to_string(deviceLSH) + "_" + std::to_string(channelNo) + "_"
            + std::to_string(channelLSH) + ".jpg";
        CORLINK_JPEGPARA para { 0, 0 };
        int error = 0;
        if (SnapshotFromDevice(error, channel->GetHostDeviceUserID(), channelNo, channelLSH, para, path)) {
            channel->SetPicturePath(path);
            return path;
        }
    }
    channel->SetPicturePath(std::string());
    return std::string();
}

std::string CChanelPicture::ExamplePicture()
{
    const std::string path = PictureDir() + EXAMPLE_PICTURE;
    return EnsureExamplePicture(path) ? path : std::string();
}

void CChanelPicture::DeleteDir(unsigned int deviceLSH)
{
    const std::string folder = PictureDir() + std::to_string(deviceLSH);
    Zelvio::DeleteDir(folder.c_str());
}

bool CChanelPicture::SnapshotFromDevice(int& error, int userId, unsigned int channelNo, unsigned int channelLSH,
                                        const CORLINK_JPEGPARA& given, const std::string& fullPath)
{
    const std::string path = fullPath.substr(0, 259);
    CORLINK_JPEGPARA para = given;
    if (Capture(userId, channelNo, para, path))
        return true;
    error = int(CORLINK_GetLastError());

    auto ability = std::make_unique<CORLINK_PIC_ABILITY>();
    bool read = false;
    {
        ZORP_Guard guard(mapLshSize.m_mutex);
        auto known = mapLshSize.m_map.find(channelLSH);
        if (known == mapLshSize.m_map.end()) {
            const int first = FirstAbilitySize(userId, channelNo, nullptr, *ability, read);
            if (first >= 0) {
                mapLshSize.Storage(channelLSH, first);
                para.sizeCode = uint16_t(first);
                if (Capture(userId, channelNo, para, path))
                    return true;
                error = int(CORLINK_GetLastError());
            }
        } else {
            const int remembered = known->second;
            para.sizeCode = uint16_t(remembered);
            if (Capture(userId, channelNo, para, path))
                return true;
            error = int(CORLINK_GetLastError());
            const int first = FirstAbilitySize(userId, channelNo, nullptr, *ability, read);
            if (first >= 0) {
                if (first == remembered)
                    return false;
                mapLshSize.Storage(channelLSH, first);
                para.sizeCode = uint16_t(first);
                if (Capture(userId, channelNo, para, path))
                    return true;
                error = int(CORLINK_GetLastError());
                return false;
            }
            mapLshSize.Remove(channelLSH);
        }
    }

    CORLINK_COMPRESSIONCFG compression;
    memset(&compression, 0, sizeof(compression));
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_COMPRESSCFG, int32_t(channelNo), &compression, sizeof(compression),
                              &returned))
        return false;
    const unsigned int resolution = compression.mainRecord.resolution;
    const int mapped = SizeOfResolution(resolution);
    if (mapped < 0 || mapped == int(para.sizeCode))
        return false;
    para.sizeCode = uint16_t(mapped);
    if (Capture(userId, channelNo, para, path))
        return true;
    if (para.sizeCode == kUnsupportedSize) {
        ZLOG(ERR, "[ov][GetPicturePath]Snapshot failed, the device resolution %d is not supported, file name: '%s'", int(resolution),
             path.c_str());
    } else {
        error = int(CORLINK_GetLastError());
        const char* text = CORLINK_GetErrorMsg(uint32_t(error));
        ZLOG(ERR, "[ov][GetPicturePath]Snapshot failed, error code: %d, reason: '%s', file name: '%s'", error, text ? text : "",
             path.c_str());
    }
    return false;
}

bool CChanelPicture::SnapshotFromDeviceByAbility(int& error, int userId, unsigned int channelNo,
                                                 unsigned int /*channelLSH*/, const std::string& fullPath)
{
    const std::string path = fullPath.substr(0, 259);
    auto ability = std::make_unique<CORLINK_PIC_ABILITY>();
    const CORLINK_PIC_ABILITY_ENTRY* entry = nullptr;
    bool read = false;
    FirstAbilitySize(userId, channelNo, &entry, *ability, read);
    if (!read) {
        error = int(CORLINK_GetLastError());
        return false;
    }
    uint16_t size = kUnsupportedSize;
    if (entry) {
        if (entry->sizeCount == 0) {
            error = 0;
            return false;
        }
        long long best = -2;
        const uint32_t count = std::min<uint32_t>(entry->sizeCount, 256);
        for (uint32_t i = 0; i < count; ++i) {
            const long long pixels = PixelsOf(entry->size[i].sizeCode);
            if (pixels > best) {
                best = pixels;
                size = uint16_t(entry->size[i].sizeCode);
            }
        }
    }
    CORLINK_JPEGPARA para { size, 0 };
    if (Capture(userId, channelNo, para, path))
        return true;
    error = int(CORLINK_GetLastError());
    return false;
}

}  // namespace Zelvio

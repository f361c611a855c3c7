/*
 * Searches a device for the pictures of one channel, page by page, and brings single ones to disk
 * when they are asked for. SetParams binds login and channel, FindPicFiles fills Pictures with
 * objects owned here and gives each an empty slot in PicturePaths, and GetFilePath fills a slot on
 * the first successful fetch. The two vectors run in step until Clear empties them, so pointers
 * handed out by a search die with the next search, SetParams or the destructor. Methods call each
 * other with PictureLock held, so it must be a lock that one thread can take twice.
 */
#include "CPlaybackPicture.h"

#include "Private/CDeviceTimeCache.h"
#include "Private/DeviceTime.h"
#include "Private/SearchPass.h"
#include "Private/StorageStream.h"

#include "Public/CSizeLimits.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Zelvio {

namespace {

constexpr size_t kPageSize = CORLINK_SEARCH_PAGE;
constexpr int kAnyPictureType = 255;

uint64_t OwnError(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_OWN, code);
}

uint64_t SdkError()
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
}

}  // namespace

CPlaybackPicture::CPlaybackPicture() = default;

CPlaybackPicture::~CPlaybackPicture()
{
    Clear();
}

void CPlaybackPicture::SetParams(int userID, unsigned channelNo)
{
    ZORP_Guard lock(PictureLock);
    // Comes before CacheDir changes, so the folder deleted is that of the previous login and
    // channel.
    Clear();
    UserID = userID;
    ChannelNo = channelNo;
    CacheDir = GetCurExeDir() + "PictureCache/" + std::to_string(userID) + "_" + std::to_string(channelNo) + "/";
}

size_t CPlaybackPicture::GetPictureCount() const
{
    ZORP_Guard lock(PictureLock);
    return Pictures.size();
}

bool CPlaybackPicture::HasLogin() const
{
    ZORP_Guard lock(PictureLock);
    return UserID != -1 && ChannelNo != unsigned(-1);
}

void CPlaybackPicture::Clear()
{
    ZORP_Guard lock(PictureLock);
    for (CPictureFile* picture : Pictures)
        delete picture;
    Pictures.clear();
    PicturePaths.clear();
    // CacheDir is empty until SetParams has run; an object that was never bound has no folder to
    // delete.
    if (!CacheDir.empty())
        DeleteDir(CacheDir.c_str());
}

bool CPlaybackPicture::FindPicFiles(std::vector<CPictureFile*>& pictures, long from, long to, int pictureType,
                                    const std::string& cardNo)
{
    ZORP_Guard lock(PictureLock);
    Clear();
    pictures.clear();
    // A span of a single second (from equal to to) is accepted. The earlier results are gone by
    // now, even when this search is refused.
    if (UserID == -1 || ChannelNo == unsigned(-1) || from < 0 || to < from) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    MakeFullPathDir(CacheDir.c_str());
    CORLINK_FIND_PICTURE_PARAM condition;
    memset(&condition, 0, sizeof(condition));
    condition.size = sizeof(condition);
    condition.channel = int32_t(ChannelNo);
    // The field is one byte, so a plain cast would turn 256 into 0. Anything outside 0 to 255,
    // such as -1 or 300, becomes 255 instead.
    condition.pictureType = uint8_t(pictureType < 0 || pictureType > 255 ? kAnyPictureType : pictureType);
    condition.useCardNumber = cardNo.empty() ? 0 : 1;
    CopyDeviceText(cardNo, condition.cardNumber, sizeof(condition.cardNumber));
    condition.startTime = ToDeviceTime(from);
    condition.stopTime = ToDeviceTime(to);
    bool result = true;
    long start = from;
    for (;;) {
        std::vector<CPictureFile*> page;
        const bool passed = FindFilesOnce(page, condition);
        // Joined before the result is looked at: a failed pass can still have delivered pictures,
        // and only those in Pictures are freed by Clear.
        Pictures.insert(Pictures.end(), page.begin(), page.end());
        if (!passed) {
            result = false;
            break;
        }
        // A page that is not full is the last one; a full page may have more behind it.
        if (page.size() < kPageSize || Pictures.empty())
            break;
        // The next page starts a second after the last picture; a start that
        // would not move on, or would leave the span, ends the search.
        const long next = Pictures.back()->Time + 1;
        // With start at 1000 and a last picture at 1040, the next page begins at 1041. A last
        // picture at 999 gives 1000 again, which would repeat the same request for ever.
        if (next <= start || next > to)
            break;
        start = next;
        condition.startTime = ToDeviceTime(start);
    }
    // Also after a failure: what was found stays available, each with its slot.
    PicturePaths.assign(Pictures.size(), std::string());
    pictures = Pictures;
    return result;
}

bool CPlaybackPicture::FindFilesOnce(std::vector<CPictureFile*>& pictures,
                                     const CORLINK_FIND_PICTURE_PARAM& condition) const
{
    ZORP_Guard lock(PictureLock);
    pictures.clear();
    auto open = [&] { return CORLINK_FindPicture(UserID, &condition); };
    CORLINK_FIND_PICTURE entry;
    auto next = [&](int32_t handle) {
        // Zeroed before each request, so a field left unfilled does not carry over from the
        // picture before.
        memset(&entry, 0, sizeof(entry));
        return CORLINK_FindNextPicture(handle, &entry);
    };
    CDeviceTimeCache times;
    auto take = [&] {
        auto picture = std::make_unique<CPictureFile>(DeviceText(entry.fileName, sizeof(entry.fileName)),
                                                      times.FromDeviceTime(entry.time), entry.fileSize,
                                                      kAnyPictureType,
                                                      DeviceText(entry.cardNumber, sizeof(entry.cardNumber)));
        // Released only after the push: if the vector cannot grow, the unique_ptr still frees the
        // picture.
        pictures.push_back(picture.get());
        picture.release();
    };
    uint64_t error = 0;
    if (!RunDeviceSearch(open, next, take, CORLINK_CloseFindPicture, StopFind, error)) {
        SetLastErrorCode(error);
        return false;
    }
    return true;
}

std::string CPlaybackPicture::CacheName(unsigned long index) const
{
    // The index keeps names apart that differ only in the characters left out.
    std::string name = std::to_string(index) + "_";
    // Index 3 with the device name "ch01/0001.x" gives "3_ch01_0001_x.jpg". At most 64 characters
    // of the device's name are used.
    const std::string& device = Pictures[index]->FileName;
    for (size_t i = 0; i < device.size() && i < 64; ++i) {
        const char c = device[i];
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_';
        name += safe ? c : '_';
    }
    return name + ".jpg";
}

bool CPlaybackPicture::GetFilePath(std::string& path, unsigned long index)
{
    ZORP_Guard lock(PictureLock);
    if (UserID == -1 || ChannelNo == unsigned(-1) || index >= Pictures.size() || index >= PicturePaths.size()) {
        SetLastErrorCode(OwnError(ERROR_WRONG_STATE));
        return false;
    }
    // A filled slot means an earlier call finished the file, so the device is not asked again.
    if (!PicturePaths[index].empty()) {
        path = PicturePaths[index];
        return true;
    }
    const CPictureFile& picture = *Pictures[index];
    const std::string local = CacheDir + CacheName(index);
    // The size is the device's word: never more room than the limit.
    const uint64_t cap = CSizeLimits::Bytes(CSizeLimits::DEVICE_PICTURE);
    // A size of 0 counts as unknown and gets the whole limit, as does a size above it; any other
    // size is used as it is.
    const uint32_t room = picture.FileSize == 0 || picture.FileSize > cap ? uint32_t(cap) : picture.FileSize;
    std::vector<char> buffer(room);
    uint32_t returned = 0;
    if (!CORLINK_GetPicture_V30(UserID, picture.FileName.c_str(), buffer.data(), room, &returned)) {
        SetLastErrorCode(SdkError());
        return false;
    }
    // The count comes from the call as well, so it is cut to the buffer before that many bytes are
    // read from it.
    returned = std::min(returned, room);
    MakeFullPathDir(CacheDir.c_str());
    // Written under a working name, so a failed write leaves no picture behind.
    const std::string working = local + ".part";
    CStorageStream storage;
    if (!storage.StartStorage(working)) {
        SetLastErrorCode(storage);
        return false;
    }
    try {
        storage.InputData(reinterpret_cast<const unsigned char*>(buffer.data()), returned);
        storage.StopStorage(local);
    } catch (const CStorageException&) {
        storage.Discard();
        SetLastErrorCode(storage.GetLastErrorCode() ? storage.GetLastErrorCode()
                                                    : OwnError(CStorageStream::ERROR_OPEN_FILE));
        return false;
    }
    // Set only once the file stands under its final name; after any failure the slot stays empty
    // and the next call fetches again.
    PicturePaths[index] = local;
    path = local;
    return true;
}

}  // namespace Zelvio

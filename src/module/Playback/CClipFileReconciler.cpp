#include "CClipFileReconciler.h"

#include "CPlaybackLocal.h"
#include "Private/ClipFileNames.h"
#include "Private/FileFrameTimes.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Log/LogService.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Zelvio {

namespace fs = std::filesystem;

namespace {

const char kRecordExtension[] = ".mp4";
const char kPictureExtension[] = ".jpg";

bool IsDigit(char c)
{
    return isdigit(static_cast<unsigned char>(c)) != 0;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string NameOf(const std::string& path)
{
    return fs::path(path).filename().string();
}

std::string FolderOf(const std::string& path)
{
    return fs::path(path).parent_path().string();
}

bool IsFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

long long SizeOf(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

// The times of a record file and, when asked for, its cover picture; false
// when the player finds no frame in it.
struct Reading {
    long first = -1;
    long last = -1;
    bool covered = false;
};

bool Read(const std::string& path, const std::string& picture, Reading& reading)
{
    CPlaybackLocal player;
    const bool open = picture.empty() ? player.StartPlay(path, nullptr) : player.StartCoverPicture(path, picture);
    if (!open || player.FileBegTime < 0) {
        player.StopPlay();
        if (!picture.empty())
            std::remove(picture.c_str());
        return false;
    }
    reading.first = player.FileBegTime;
    reading.last = player.FileEndTime;
    reading.covered = !picture.empty() && player.WaitPicture();
    player.StopPlay();
    if (!picture.empty() && !reading.covered)
        std::remove(picture.c_str());
    return true;
}

// A live recording's folder is "<address>_<port>_<channel>_<camera>_<server>":
// the camera's key is the last field but one.
bool StreamOfRecordFolder(const std::string& name, uint32_t& streamLSH)
{
    const size_t server = name.rfind('_');
    if (server == std::string::npos || server == 0)
        return false;
    const size_t camera = name.rfind('_', server - 1);
    if (camera == std::string::npos)
        return false;
    const std::string field = name.substr(camera + 1, server - camera - 1);
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c == '-' || IsDigit(c); }))
        return false;
    streamLSH = static_cast<uint32_t>(std::strtol(field.c_str(), nullptr, 10));
    return true;
}

// Clips and downloads are kept in a folder per day, "YYYYmmdd".
bool IsDayFolder(const std::string& name)
{
    return name.size() == 8 && std::all_of(name.begin(), name.end(), IsDigit);
}

// A working name ends in the clock count ("..._<digits>"); a camera's name may
// hold dots, so the missing extension alone does not tell.
bool IsWorkingName(const std::string& name)
{
    const size_t at = name.rfind('_');
    return at != std::string::npos && at + 1 < name.size()
        && std::all_of(name.begin() + std::ptrdiff_t(at) + 1, name.end(), IsDigit);
}

}  // namespace

void CClipFileReconciler::Reconcile()
{
    const CSystemCfg* settings = CSingleton<CSystemCfgMgr>::Instance()->GetSystemCfg();
    if (settings)
        Reconcile(settings->GetSystemParamData().VideoFile);
}

void CClipFileReconciler::Reconcile(const std::string& folder)
{
    CClipFileReconciler(folder).Run();
}

CClipFileReconciler::CClipFileReconciler(const std::string& folder) : m_folder(folder)
{
}

const std::vector<CClipFileReconciler::Camera>& CClipFileReconciler::Cameras() const
{
    // Read when a file needs its camera: most starts find nothing to mend,
    // and the names of thousands of cameras cost more than the check.
    if (m_camerasRead)
        return m_cameras;
    m_camerasRead = true;
    std::vector<CHandle<CGroup>> groups;
    CSingleton<CGroupMgr>::Instance()->GetAllGroups(groups);
    for (const CHandle<CGroup>& group : groups) {
        const std::string groupName = SafeNamePart(group->GetGroupData().Name);
        std::vector<CHandle<CStream>> streams;
        group->GetAllStreams(streams);
        for (const CHandle<CStream>& stream : streams) {
            const tagStreamData row = stream->GetStreamData();
            m_cameras.push_back({row.LSH, row.ChannelLSH, groupName + "_" + SafeNamePart(row.Name) + "_"});
        }
    }
    return m_cameras;
}

void CClipFileReconciler::Run()
{
    std::vector<tagClipFileData> rows;
    CClipFileDataProcess::SelectAll(rows);
    for (const tagClipFileData& row : rows) {
        m_registered.emplace_back(row.FilePath);
        if (CheckRow(row) && row.Picture[0] != '\0' && row.FilePath[0] != '\0')
            m_covers.push_back((fs::path(FolderOf(row.FilePath)) / row.Picture).string());
    }
    std::sort(m_registered.begin(), m_registered.end());
    std::sort(m_covers.begin(), m_covers.end());

    std::error_code error;
    if (m_folder.empty() || !fs::is_directory(m_folder, error))
        return;
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, error)) {
        std::error_code kind;
        if (entry.is_directory(kind))
            folders.push_back(entry.path().string());
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders)
        CheckFolder(folder);
}

bool CClipFileReconciler::CheckRow(tagClipFileData row)
{
    const std::string path = row.FilePath;
    if (path.empty())
        return true;
    if (!IsFile(path)) {
        // A folder that is not there may be a disk not mounted: its rows stay.
        std::error_code error;
        if (fs::is_directory(FolderOf(path), error)) {
            ZLOG(ERR, "[ov][CClipFileReconciler]The clip row LSH = %u names a file that is gone, removed: %s",
                 row.LSH, path.c_str());
            CClipFileDataProcess::DeleteByLSH(row.LSH);
            return false;
        }
        return true;
    }
    bool changed = false;
    const long long size = SizeOf(path);
    if (size >= 0 && static_cast<uint64_t>(size) != row.FileSize) {
        Reading reading;
        if (Read(path, std::string(), reading) && reading.last >= row.FileStartTime)
            row.FileStopTime = reading.last;
        row.FileSize = static_cast<uint64_t>(size);
        changed = true;
        ZLOG(ERR, "[ov][CClipFileReconciler]The clip row LSH = %u takes the real length of its file: %s", row.LSH,
             path.c_str());
    }
    if (row.Picture[0] != '\0') {
        const std::string picture = (fs::path(FolderOf(path)) / row.Picture).string();
        Reading reading;
        if (!IsFile(picture) && !(Read(path, picture, reading) && reading.covered)) {
            ZLOG(ERR, "[ov][CClipFileReconciler]The clip row LSH = %u names a cover picture never written: %s",
                 row.LSH, picture.c_str());
            row.Picture[0] = '\0';
            changed = true;
        }
    }
    if (changed)
        CClipFileDataProcess::Update(row);
    return true;
}

void CClipFileReconciler::CheckFolder(const std::string& folder)
{
    const std::string folderName = NameOf(folder);
    const bool dayFolder = IsDayFolder(folderName);
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code kind;
        if (entry.is_regular_file(kind))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        if (std::binary_search(m_registered.begin(), m_registered.end(), path))
            continue;
        const std::string name = NameOf(path);
        if (EndsWith(name, kRecordExtension)) {
            if (dayFolder)
                Register(path, path.substr(0, path.size() - 4) + kPictureExtension, CameraNamed(name),
                         tagClipFileData::DownloadRecord);
            else if (name.rfind(folderName + "_", 0) == 0)
                RegisterRecording(path, folderName);
        } else if (dayFolder && IsWorkingName(name)) {
            FinishWorkingFile(path);
        }
    }
    // Covers last, once every recording of the folder is named as it stays.
    for (const std::string& path : files) {
        if (EndsWith(NameOf(path), kPictureExtension))
            RemoveOrphanCover(path, dayFolder, folderName);
    }
}

void CClipFileReconciler::RemoveOrphanCover(const std::string& path, bool dayFolder, const std::string& folderName)
{
    const std::string name = NameOf(path);
    const std::string stem = path.substr(0, path.size() - 4);
    // Only the names this client gives covers: a picture of the user's stays.
    const bool ours = dayFolder ? IsWorkingName(NameOf(stem)) : name.rfind(folderName + "_", 0) == 0;
    if (!ours || !IsFile(path) || std::binary_search(m_covers.begin(), m_covers.end(), path))
        return;
    std::error_code error;
    // Its recording, finished or under its working name, may still be there.
    if (fs::exists(stem + kRecordExtension, error) || fs::exists(stem, error))
        return;
    if (fs::remove(path, error))
        ZLOG(ERR, "[ov][CClipFileReconciler]A cover picture whose recording is gone and that no row names is "
                  "removed: %s", path.c_str());
}

void CClipFileReconciler::RegisterRecording(const std::string& path, const std::string& folderName)
{
    uint32_t streamLSH = 0;
    const Camera* camera = StreamOfRecordFolder(folderName, streamLSH) ? CameraOfStream(streamLSH) : nullptr;
    Register(path, path.substr(0, path.size() - 4) + kPictureExtension, camera, tagClipFileData::LocalRecord);
}

bool CClipFileReconciler::HoldsNoFrame(const std::string& path) const
{
    // The downloader gathers what comes before it writes: stopped hard in a
    // file's first blocks it leaves the file empty, and a power cut may
    // leave a stream header with at most a part of a frame. Only the name
    // tells an empty file ours; one with bytes is ours when they begin with
    // a stream header.
    if (SizeOf(path) == 0)
        return CameraNamed(NameOf(path)) != nullptr;
    FileFrameTimes times;
    return ReadFileFrameTimes(path, times) && times.first < 0;
}

void CClipFileReconciler::FinishWorkingFile(const std::string& path)
{
    // A picture begun beside it is made again from the file.
    const std::string workingPicture = path + kPictureExtension;
    Reading reading;
    if (!Read(path, workingPicture, reading)) {
        std::error_code error;
        if (!HoldsNoFrame(path))
            ZLOG(ERR, "[ov][CClipFileReconciler]An unfinished clip the player cannot read is left as it is: %s",
                 path.c_str());
        else if (fs::remove(path, error))
            ZLOG(ERR, "[ov][CClipFileReconciler]An unfinished clip without a frame is removed: %s", path.c_str());
        else
            ZLOG(ERR, "[ov][CClipFileReconciler]An unfinished clip without a frame could not be removed: %s",
                 path.c_str());
        return;
    }
    const std::string stem = ClipNameWithTimes(path, reading.first, reading.last);
    const std::string finalPath = stem + kRecordExtension;
    const std::string picture = stem + kPictureExtension;
    std::error_code error;
    if (!fs::exists(finalPath, error))
        fs::rename(path, finalPath, error);
    else
        error = std::make_error_code(std::errc::file_exists);
    if (error) {
        ZLOG(ERR, "[ov][CClipFileReconciler]An unfinished clip could not be named: %s", path.c_str());
        std::remove(workingPicture.c_str());
        return;
    }
    if (reading.covered)
        fs::rename(workingPicture, picture, error);
    Register(finalPath, picture, CameraNamed(NameOf(path)), tagClipFileData::DownloadRecord);
}

void CClipFileReconciler::Register(const std::string& path, const std::string& picture, const Camera* camera,
                                   tagClipFileData::FileTypeEnum type)
{
    Reading reading;
    const bool covered = IsFile(picture);
    if (!Read(path, covered ? std::string() : picture, reading)) {
        ZLOG(ERR, "[ov][CClipFileReconciler]A record file without a frame is left as it is: %s", path.c_str());
        return;
    }
    const long long size = SizeOf(path);
    if (covered || reading.covered)
        m_covers.insert(std::upper_bound(m_covers.begin(), m_covers.end(), picture), picture);
    const tagClipFileData clip = CSingleton<CFileMgr>::Instance()->AddClipFile(
        camera ? camera->channelLSH : static_cast<uint32_t>(-1), camera ? camera->streamLSH : static_cast<uint32_t>(-1),
        type, reading.first, NameOf(path), covered || reading.covered ? NameOf(picture) : std::string(), path,
        reading.first, reading.last, static_cast<unsigned long long>(std::max(0LL, size)));
    ZLOG(ERR, "[ov][CClipFileReconciler]A record file left by a hard stop is registered as clip row LSH = %u: %s",
         clip.LSH, path.c_str());
}

const CClipFileReconciler::Camera* CClipFileReconciler::CameraOfStream(uint32_t streamLSH) const
{
    for (const Camera& camera : Cameras()) {
        if (camera.streamLSH == streamLSH)
            return &camera;
    }
    return nullptr;
}

const CClipFileReconciler::Camera* CClipFileReconciler::CameraNamed(const std::string& fileName) const
{
    // The longest name that fits, so "Hall_Door_" wins over "Hall_".
    const Camera* best = nullptr;
    for (const Camera& camera : Cameras()) {
        if (fileName.rfind(camera.namePrefix, 0) == 0
            && (!best || camera.namePrefix.size() > best->namePrefix.size()))
            best = &camera;
    }
    return best;
}

}  // namespace Zelvio

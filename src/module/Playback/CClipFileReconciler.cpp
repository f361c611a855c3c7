#include "CClipFileReconciler.h"

#include "CPlaybackLocal.h"
#include "Private/ClipFileNames.h"
#include "Private/FileFrameTimes.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/FileMgr/COwnFileLook.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Log/LogService.h"
#include "Public/CClock.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Zelvio {

namespace fs = std::filesystem;

namespace {

const char kRecordExtension[] = ".mp4";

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

// Anything at path, a symbolic link too.
bool IsThere(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

long long SizeOf(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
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

bool IsRecordingKind(COwnFileJournal::Kind kind)
{
    return kind == COwnFileJournal::Kind::Download || kind == COwnFileJournal::Kind::Clip
        || kind == COwnFileJournal::Kind::Recording;
}

}  // namespace

void CClipFileReconciler::Reconcile()
{
    CClipFileReconciler().Run();
}

CClipFileReconciler::CClipFileReconciler()
    : m_files(COwnFileJournal::Instance())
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
    std::vector<Entry> entries;
    // An unreadable journal trusts none of its files; the rows are still
    // checked.
    const bool readable = m_files.Load(entries);

    std::vector<tagClipFileData> rows;
    CClipFileDataProcess::SelectAll(rows);
    for (const tagClipFileData& row : rows) {
        m_registered.emplace_back(row.FilePath);
        if (CheckRow(row) && row.Picture[0] != '\0' && row.FilePath[0] != '\0')
            m_covers.push_back((fs::path(FolderOf(row.FilePath)) / row.Picture).string());
    }
    std::sort(m_registered.begin(), m_registered.end());
    std::sort(m_covers.begin(), m_covers.end());
    if (!readable)
        return;
    // The journal is written once, afresh, when the start is done.
    const COwnFileJournal::Mending mending(m_files);
    for (const Entry& entry : entries)
        m_folders.Expect(entry.path);

    // The recordings first, so that each cover finds its recording as it
    // stays.
    for (const Entry& entry : entries) {
        if (IsRecordingKind(entry.kind))
            MendRecording(entry);
    }
    for (const Entry& entry : entries) {
        if (entry.kind == COwnFileJournal::Kind::Cover)
            MendCover(entry);
        else if (entry.kind == COwnFileJournal::Kind::Snapshot)
            MendSnapshot(entry);
    }
    if (m_unreachable > 0)
        ZLOG(ERR, "[ov][CClipFileReconciler]%zu files of the client's are left for a later start, their folders "
                  "cannot be reached now",
             m_unreachable);
    m_files.Compact();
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
        if (!IsFile(picture)) {
            // Made into a file of the client's own, where nothing is.
            bool made = false;
            if (m_files.Begin(COwnFileJournal::Kind::Cover, picture, CClock::Now())) {
                Reading reading;
                made = Read(path, picture, reading) && reading.covered;
                if (made)
                    m_files.End(picture);
                else
                    m_files.Remove(picture);
            }
            if (!made) {
                ZLOG(ERR, "[ov][CClipFileReconciler]The clip row LSH = %u names a cover picture never written: %s",
                     row.LSH, picture.c_str());
                row.Picture[0] = '\0';
                changed = true;
            }
        }
    }
    if (changed)
        CClipFileDataProcess::Update(row);
    return true;
}

bool CClipFileReconciler::Reach(const COwnFileLook& look)
{
    const Entry& entry = look.Entry();
    switch (look.State()) {
    case OwnFileState::Ours:
        return true;
    case OwnFileState::Gone:
        m_files.End(entry.path);
        return false;
    case OwnFileState::NotOurs:
        ZLOG(ERR, "[ov][CClipFileReconciler]A file the client began is there no more, what is there is left as it "
                  "is: %s", entry.path.c_str());
        m_files.End(entry.path);
        return false;
    case OwnFileState::Unreachable:
        // A disk not mounted may come back. Its cover lies in the same
        // folder, and is kept as unreachable too.
        ++m_unreachable;
        return false;
    case OwnFileState::Busy:
        Keep(entry, "another process has it open");
        return false;
    }
    return false;
}

bool CClipFileReconciler::StillAsLooked(const COwnFileLook& look)
{
    if (look.StillAsLooked())
        return true;
    Keep(look.Entry(), "it is still written");
    return false;
}

void CClipFileReconciler::Keep(const Entry& entry, const char* why)
{
    ZLOG(ERR, "[ov][CClipFileReconciler]A file of the client's is left for a later start, %s: %s", why,
         entry.path.c_str());
    m_kept.insert(entry.path);
}

bool CClipFileReconciler::IsRegistered(const std::string& path) const
{
    return std::binary_search(m_registered.begin(), m_registered.end(), path);
}

void CClipFileReconciler::MendRecording(const Entry& entry)
{
    // Taken care of already, or its path begun anew by this start.
    if (!m_files.Holds(entry))
        return;
    const COwnFileLook look(entry, true, &m_folders);
    if (!Reach(look))
        return;
    // Its row came before the stop.
    if (IsRegistered(entry.path)) {
        m_files.End(entry.path);
        return;
    }
    const std::string name = NameOf(entry.path);
    // When it was begun, as its writer dates it; else when it was written.
    const long begun = entry.began >= 0 ? long(entry.began) : long(look.ModifiedNanoseconds() / 1000000000);
    if (entry.kind == COwnFileJournal::Kind::Recording) {
        uint32_t streamLSH = 0;
        const Camera* camera
            = StreamOfRecordFolder(NameOf(FolderOf(entry.path)), streamLSH) ? CameraOfStream(streamLSH) : nullptr;
        // Dated by its first frame, as the preview registers it.
        RegisterFinished(look, tagClipFileData::LocalRecord, camera, -1);
    } else if (EndsWith(name, kRecordExtension)) {
        // Named already, its row not yet written.
        RegisterFinished(look, tagClipFileData::DownloadRecord, CameraNamed(name), begun);
    } else {
        FinishWorkingFile(look);
    }
}

void CClipFileReconciler::RegisterFinished(const COwnFileLook& look, tagClipFileData::FileTypeEnum type,
                                           const Camera* camera, long createTime)
{
    const std::string& path = look.Entry().path;
    const std::string picture
        = (EndsWith(path, kRecordExtension) ? path.substr(0, path.size() - 4) : path) + COwnFileJournal::kCoverExtension;
    Reading reading;
    if (!ReadWithCover(path, picture, reading)) {
        FileFrameTimes times;
        const bool frames = ReadFileFrameTimes(path, times) && times.frames;
        if (!StillAsLooked(look))
            return;
        if (!frames) {
            RemoveFrameless(look, picture, "A record file without a frame is removed");
            return;
        }
        ZLOG(ERR, "[ov][CClipFileReconciler]A record file the player cannot read is left as it is: %s", path.c_str());
        m_files.End(path);
        return;
    }
    // A cover made for it stays the client's, for the next start.
    if (!StillAsLooked(look))
        return;
    Register(path, reading.covered ? picture : std::string(), camera, type, createTime < 0 ? reading.first : createTime,
             reading);
}

void CClipFileReconciler::FinishWorkingFile(const COwnFileLook& look)
{
    const Entry& entry = look.Entry();
    const std::string& path = entry.path;
    const std::string workingCover = path + COwnFileJournal::kCoverExtension;
    Reading reading;
    if (!Read(path, std::string(), reading)) {
        FileFrameTimes times;
        const bool frames = ReadFileFrameTimes(path, times) && times.frames;
        if (!StillAsLooked(look))
            return;
        if (!frames) {
            RemoveFrameless(look, workingCover, "An unfinished clip without a frame is removed");
            return;
        }
        // Frames that carry no time give it no name.
        ZLOG(ERR, "[ov][CClipFileReconciler]An unfinished clip the player cannot read is left as it is: %s",
             path.c_str());
        m_files.End(path);
        return;
    }
    if (!StillAsLooked(look))
        return;
    // Beside files of those names (the user's) it takes the next free one.
    const std::string stem = m_files.MoveToFreeName(path, ClipNameWithTimes(path, reading.first, reading.last),
                                                    kRecordExtension);
    if (stem.empty()) {
        ZLOG(ERR, "[ov][CClipFileReconciler]An unfinished clip could not be named: %s", path.c_str());
        m_kept.insert(path);
        return;
    }
    const std::string finalPath = stem + kRecordExtension;
    const std::string picture = stem + COwnFileJournal::kCoverExtension;
    // The picture begun beside it is made again from the file, and named
    // with it; else one is made now.
    Reading cover;
    Entry begun;
    bool covered = false;
    if (OwnCover(workingCover, begun)) {
        covered = Read(finalPath, workingCover, cover) && cover.covered && m_files.Move(workingCover, picture);
        if (!covered)
            m_files.Remove(workingCover);
    }
    if (!covered && m_files.Begin(COwnFileJournal::Kind::Cover, picture, CClock::Now())) {
        covered = Read(finalPath, picture, cover) && cover.covered;
        if (!covered)
            m_files.Remove(picture);
    }
    reading.covered = covered;
    const long begunAt = entry.began >= 0 ? long(entry.began) : long(look.ModifiedNanoseconds() / 1000000000);
    Register(finalPath, covered ? picture : std::string(), CameraNamed(NameOf(path)), tagClipFileData::DownloadRecord,
             begunAt, reading);
}

void CClipFileReconciler::RemoveFrameless(const COwnFileLook& look, const std::string& cover, const char* what)
{
    const std::string& path = look.Entry().path;
    if (m_files.Remove(look))
        ZLOG(ERR, "[ov][CClipFileReconciler]%s: %s", what, path.c_str());
    else
        ZLOG(ERR, "[ov][CClipFileReconciler]A file of the client's without a frame could not be removed: %s",
             path.c_str());
    // Its cover begun beside it goes with it.
    Entry begun;
    if (OwnCover(cover, begun))
        m_files.Remove(cover);
}

void CClipFileReconciler::MendCover(const Entry& entry)
{
    // Taken care of with its recording, or begun anew by this start.
    if (!m_files.Holds(entry))
        return;
    const COwnFileLook look(entry, true, &m_folders);
    if (!Reach(look))
        return;
    const std::string& path = entry.path;
    if (std::binary_search(m_covers.begin(), m_covers.end(), path)) {
        m_files.End(path);
        return;
    }
    const std::string stem = path.substr(0, path.size() - std::min<size_t>(path.size(), 4));
    const auto kept = [&](const std::string& recording) {
        return m_kept.count(recording) != 0;
    };
    if (kept(stem + kRecordExtension) || kept(stem)) {
        m_kept.insert(path);
        return;
    }
    // Its recording, finished or under its working name, is still there.
    if (IsThere(stem + kRecordExtension) || IsThere(stem)) {
        m_files.End(path);
        return;
    }
    if (m_files.Remove(look))
        ZLOG(ERR, "[ov][CClipFileReconciler]A cover picture whose recording is gone and that no row names is "
                  "removed: %s", path.c_str());
}

void CClipFileReconciler::MendSnapshot(const Entry& entry)
{
    if (!m_files.Holds(entry))
        return;
    const COwnFileLook look(entry, true, &m_folders);
    if (!Reach(look))
        return;
    // Begun, and the device or the player never wrote it.
    if (look.Size() == 0) {
        if (m_files.Remove(look))
            ZLOG(ERR, "[ov][CClipFileReconciler]A snapshot never written is removed: %s", entry.path.c_str());
        return;
    }
    std::vector<tagSnapshotFileData> rows;
    CSnapshotFileDataProcess::SelectByPath(rows, entry.path);
    if (!rows.empty()) {
        m_files.End(entry.path);
        return;
    }
    // Written, and its row never came (a database that could not take it).
    const Camera* camera = CameraNamed(NameOf(entry.path));
    if (!camera) {
        ZLOG(ERR, "[ov][CClipFileReconciler]A snapshot of no camera the client knows is left as it is: %s",
             entry.path.c_str());
        m_files.End(entry.path);
        return;
    }
    const long taken = entry.began >= 0 ? long(entry.began) : long(look.ModifiedNanoseconds() / 1000000000);
    const tagSnapshotFileData row = CSingleton<CFileMgr>::Instance()->AddSnapshotFile(
        camera->channelLSH, camera->streamLSH, taken, NameOf(entry.path), entry.path,
        static_cast<unsigned int>(std::min<uint64_t>(look.Size(), INT32_MAX)));
    if (row.LSH == static_cast<uint32_t>(-1)) {
        m_kept.insert(entry.path);
        return;
    }
    ZLOG(ERR, "[ov][CClipFileReconciler]A snapshot whose row never came is registered as snapshot row LSH = %u: %s",
         row.LSH, entry.path.c_str());
}

bool CClipFileReconciler::Read(const std::string& path, const std::string& picture, Reading& reading)
{
    CPlaybackLocal player;
    const bool open = picture.empty() ? player.StartPlay(path, nullptr) : player.StartCoverPicture(path, picture);
    if (!open || player.FileBegTime < 0) {
        player.StopPlay();
        return false;
    }
    reading.first = player.FileBegTime;
    reading.last = player.FileEndTime;
    reading.covered = !picture.empty() && player.WaitPicture();
    player.StopPlay();
    return true;
}

bool CClipFileReconciler::OwnCover(const std::string& picture, Entry& cover)
{
    return m_files.Find(picture, cover) && COwnFileLook(cover).State() == OwnFileState::Ours;
}

bool CClipFileReconciler::ReadWithCover(const std::string& path, const std::string& picture, Reading& reading)
{
    Entry begun;
    if (!OwnCover(picture, begun) && !m_files.Begin(COwnFileJournal::Kind::Cover, picture, CClock::Now()))
        return Read(path, std::string(), reading);
    const bool read = Read(path, picture, reading);
    if (!read || !reading.covered)
        m_files.Remove(picture);
    return read;
}

void CClipFileReconciler::Register(const std::string& path, const std::string& picture, const Camera* camera,
                                   tagClipFileData::FileTypeEnum type, long createTime, const Reading& reading)
{
    const long long size = SizeOf(path);
    const tagClipFileData clip = CSingleton<CFileMgr>::Instance()->AddClipFile(
        camera ? camera->channelLSH : static_cast<uint32_t>(-1), camera ? camera->streamLSH : static_cast<uint32_t>(-1),
        type, createTime, NameOf(path), picture.empty() ? std::string() : NameOf(picture), path, reading.first,
        reading.last, static_cast<unsigned long long>(std::max(0LL, size)));
    if (clip.LSH == static_cast<uint32_t>(-1)) {
        // Left for the next start to register.
        m_kept.insert(path);
        return;
    }
    // The journal let go of both with the row.
    if (!picture.empty())
        m_covers.insert(std::upper_bound(m_covers.begin(), m_covers.end(), picture), picture);
    m_registered.insert(std::upper_bound(m_registered.begin(), m_registered.end(), path), path);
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

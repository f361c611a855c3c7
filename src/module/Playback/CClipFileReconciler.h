#pragma once

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "InfoMgr/FileMgr/COwnFolders.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_set>
#include <vector>

namespace Zelvio {

class COwnFileLook;

// A recording gets its clip row only once its file is finished, so a hard
// stop (a crash, a kill, a power cut) while live video was recorded, a
// played-back clip cut or a download written leaves files that no row names,
// and rows that name a file not finished. At start, before anything records,
// the clip rows and the files the client's journal names are brought back in
// line:
// - a local recording without a row is registered with its real times and
//   length, under the camera its folder is named after;
// - a clip or download left under its working name is finished as it would
//   have been (named after its frames, cover picture, row dated when it was
//   begun), under the camera its name starts with;
// - a row whose file grew or shrank since (a resumed download cut short)
//   gets the file's real length and last frame, one whose cover picture was
//   never written gets it made or names none, and one whose file is gone
//   from a folder that is there is removed;
// - a recording, clip or download that no frame reached (the downloader had
//   not written its first blocks yet) is removed, as its writer would have
//   removed it, and so is a snapshot never written;
// - a snapshot written whose row never came (a database that could not take
//   it) is registered, dated when it was taken, under the camera its name
//   starts with;
// - a cover picture that no row names and whose recording is gone is removed.
// Only a file the journal names, still the very file begun in the very
// folder it was begun in (wherever that folder lies now: behind a link the
// client wrote through, or below a record folder the settings no longer
// name) and open in no other process, is finished, renamed or removed, and
// only through the folder it was found in; everything else is the user's and
// stays as it is, whatever its name or content. One the player cannot read
// is left as it is.
class CClipFileReconciler {
public:
    static void Reconcile();

private:
    struct Camera {
        uint32_t streamLSH;
        uint32_t channelLSH;
        std::string namePrefix;  // of its clips and downloads
    };
    // The times of a record file and, when asked for, its cover picture.
    struct Reading {
        long first = -1;
        long last = -1;
        bool covered = false;
    };
    using Entry = COwnFileJournal::Entry;

    CClipFileReconciler();
    void Run();
    // False when the row went.
    bool CheckRow(tagClipFileData row);
    // The entry's file is the client's and left alone by everyone else; a
    // file gone or no more the client's leaves the journal, one busy or out
    // of reach stays in it for a later start.
    bool Reach(const COwnFileLook& look);
    bool StillAsLooked(const COwnFileLook& look);
    void Keep(const Entry& entry, const char* why);
    void MendRecording(const Entry& entry);
    void MendCover(const Entry& entry);
    void MendSnapshot(const Entry& entry);
    void FinishWorkingFile(const COwnFileLook& look);
    void RegisterFinished(const COwnFileLook& look, tagClipFileData::FileTypeEnum type, const Camera* camera,
                          long createTime);
    // Removes a file of the client's that no frame reached, with the cover
    // begun beside it.
    void RemoveFrameless(const COwnFileLook& look, const std::string& cover, const char* what);
    // Opens path with the player for its times and, when picture is not
    // empty, writes its cover picture there; false when no frame is in it.
    static bool Read(const std::string& path, const std::string& picture, Reading& reading);
    // Reads path and writes its cover picture into picture: a file begun for
    // it before the stop, or one made now; a file of that name that is not
    // the client's stays and the recording gets none.
    bool ReadWithCover(const std::string& path, const std::string& picture, Reading& reading);
    // The cover picture begun for picture's recording before the stop, when
    // it is still the client's.
    bool OwnCover(const std::string& picture, Entry& cover);
    void Register(const std::string& path, const std::string& picture, const Camera* camera,
                  tagClipFileData::FileTypeEnum type, long createTime, const Reading& reading);
    bool IsRegistered(const std::string& path) const;
    const Camera* CameraOfStream(uint32_t streamLSH) const;
    const Camera* CameraNamed(const std::string& fileName) const;
    const std::vector<Camera>& Cameras() const;

    COwnFileJournal& m_files;
    size_t m_unreachable = 0;
    mutable std::vector<Camera> m_cameras;
    mutable bool m_camerasRead = false;
    std::vector<std::string> m_registered;  // sorted file paths of the rows
    std::vector<std::string> m_covers;      // cover paths the rows name, sorted
    // Paths left for a later start, but those whose folder is out of reach.
    std::unordered_set<std::string> m_kept;
    // Opened once for the first look at each entry of a start (their names
    // read as the start found them).
    COwnFolders m_folders;
};

}  // namespace Zelvio

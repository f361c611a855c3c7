#pragma once

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

// A recording gets its clip row only once its file is finished, so a hard
// stop (a crash, a kill, a power cut) while live video was recorded, a
// played-back clip cut or a download written leaves files that no row names,
// and rows that name a file not finished. At start, before anything records,
// the record folder and the clip rows are brought back in line:
// - a local recording without a row is registered with its real times and
//   length, under the camera its folder is named after;
// - a clip or download left under its working name is finished as it would
//   have been (named after its frames, cover picture, row), under the camera
//   its name starts with;
// - a row whose file grew or shrank since (a resumed download cut short)
//   gets the file's real length and last frame, one whose cover picture was
//   never written gets it made or names none, and one whose file is gone
//   from a folder that is there is removed;
// - a clip or download left under its working name without a single frame
//   (the downloader had not written its first blocks yet) is removed, as
//   its writer would have removed it;
// - a cover picture of the reconciler's own naming that no row names and
//   whose recording (finished or under its working name) is gone is removed.
// Any other file the player cannot read is left as it is, and so is its
// cover.
class CClipFileReconciler {
public:
    // The record folder of the client settings.
    static void Reconcile();
    static void Reconcile(const std::string& folder);

private:
    struct Camera {
        uint32_t streamLSH;
        uint32_t channelLSH;
        std::string namePrefix;  // of its clips and downloads
    };

    explicit CClipFileReconciler(const std::string& folder);
    void Run();
    // False when the row went.
    bool CheckRow(tagClipFileData row);
    void CheckFolder(const std::string& folder);
    void RemoveOrphanCover(const std::string& path, bool dayFolder, const std::string& folderName);
    void RegisterRecording(const std::string& path, const std::string& folderName);
    void FinishWorkingFile(const std::string& path);
    // An unfinished clip or download that the client began and that no
    // frame reached.
    bool HoldsNoFrame(const std::string& path) const;
    void Register(const std::string& path, const std::string& picture, const Camera* camera,
                  tagClipFileData::FileTypeEnum type);
    const Camera* CameraOfStream(uint32_t streamLSH) const;
    const Camera* CameraNamed(const std::string& fileName) const;
    const std::vector<Camera>& Cameras() const;

    std::string m_folder;
    mutable std::vector<Camera> m_cameras;
    mutable bool m_camerasRead = false;
    std::vector<std::string> m_registered;  // sorted file paths of the rows
    std::vector<std::string> m_covers;      // cover paths the rows name, sorted
};

}  // namespace Zelvio

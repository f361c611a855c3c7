#pragma once

#include "CStreamPlayer.h"

namespace Zelvio {

// Plays the camera's recordings on its device and those an NVR or PC
// recorder keeps of it, always going on with whichever list holds the next
// moment; when both hold it, PlaybackPriority decides (1: the recorder).
class CMixStreamPlayerEx : public CStreamPlayer {
public:
    explicit CMixStreamPlayerEx(bool registerFiles = true) : CStreamPlayer(registerFiles) {}
    // Stops while its own index is still seen.
    ~CMixStreamPlayerEx() override { StopPlayback(true); }

    bool SetPlaybackFiles(const std::vector<CPlaybackFile*>& deviceFiles,
                          const std::vector<CPlaybackFile*>& recorderFiles);
    bool StartPlayback(long time) override;
    bool IsPlayback() const override;
    bool SetPlaybackTime(long time) override;
    // The part of a recording being played (not the list element).
    CPlaybackFile* GetCurPlayFile() const override;

protected:
    bool LocateFileAndPlay(long time) override;
    bool Run() override;
    void ClearIndexes() override;
    bool LoginFor(const CPlaybackFile& file, int* login, unsigned int* channel, bool* viaPCRecorder) const override;

private:
    std::vector<CPlaybackFile*> m_recorderFiles;
    int m_iRecorderIndex = -1;
    bool m_bRecorderFirst = false;
};

}  // namespace Zelvio

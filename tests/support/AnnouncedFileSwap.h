#pragma once

// Between the storage library's making of its next file and the file's
// first message, the file is moved aside (to its path + ".aside") and
// another one, the user's, put at its name: the library must go on naming
// the file it made. For the life of the object.
#include "TestSupport.h"

#include <storix/StorixSim.h>

#include <filesystem>
#include <string>

namespace ZelvioTest {

class AnnouncedFileSwap {
public:
    explicit AnnouncedFileSwap(std::string theirs) : m_theirs(std::move(theirs))
    {
        StorixSim_SetBeforeAnnouncement(
            [](const char* path, void* context) {
                auto* swap = static_cast<AnnouncedFileSwap*>(context);
                if (!swap->path.empty())
                    return;
                swap->path = path;
                swap->aside = swap->path + ".aside";
                std::filesystem::rename(swap->path, swap->aside);
                WriteFile(swap->path, swap->m_theirs);
            },
            this);
    }
    ~AnnouncedFileSwap() { End(); }
    AnnouncedFileSwap(const AnnouncedFileSwap&) = delete;
    AnnouncedFileSwap& operator=(const AnnouncedFileSwap&) = delete;

    void End() { StorixSim_SetBeforeAnnouncement(nullptr, nullptr); }

    // The file swapped (empty before), and where the library's went.
    std::string path;
    std::string aside;

private:
    std::string m_theirs;
};

}  // namespace ZelvioTest

#pragma once

// A folder whose names a disk gives only in part: once armed for a folder,
// readdir on it gives that many names, then fails with the error, as a
// failing disk does half way through. Every other folder, and every listing
// while it is not armed, reads as always. The program that links this file
// reads every folder through it.
#include <cstddef>
#include <filesystem>

namespace ZelvioTest {

class ReaddirFault {
public:
    ReaddirFault(const std::filesystem::path& folder, size_t names, int error);
    ~ReaddirFault();
    ReaddirFault(const ReaddirFault&) = delete;
    ReaddirFault& operator=(const ReaddirFault&) = delete;

    // Listings of the folder that failed so far.
    int Failed() const;
};

}  // namespace ZelvioTest

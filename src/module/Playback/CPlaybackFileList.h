#pragma once

#include "CPlaybackFile.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Zelvio {

class CPlaybackFileStore;

// What a search found, in its order: pointers to records of the search's
// store together with a share of that store, so the records stay valid as
// long as the list (or a copy of it) lives, whatever the finder does next.
// A copy shares the records; a list is read by one thread at a time.
class CPlaybackFileList {
public:
    CPlaybackFileList();
    CPlaybackFileList(std::shared_ptr<CPlaybackFileStore> store, std::vector<CPlaybackFile*> files);
    // The records of first followed by those of second, sharing both
    // stores; sorted by begin time when asked to and both hold records. A
    // record of second that is the same file as one of first (name, span
    // and size alike) is left out.
    static CPlaybackFileList Join(const CPlaybackFileList& first, const CPlaybackFileList& second,
                                  bool sortByBegin);
    ~CPlaybackFileList();
    CPlaybackFileList(const CPlaybackFileList&);
    CPlaybackFileList& operator=(const CPlaybackFileList&);
    CPlaybackFileList(CPlaybackFileList&&) noexcept;
    CPlaybackFileList& operator=(CPlaybackFileList&&) noexcept;

    // For CPlaybackFile::FindFileAndPos and the players.
    const std::vector<CPlaybackFile*>& Files() const { return m_files; }
    size_t size() const { return m_files.size(); }
    bool empty() const { return m_files.empty(); }
    CPlaybackFile* operator[](size_t index) const { return m_files[index]; }
    CPlaybackFile* front() const { return m_files.front(); }
    CPlaybackFile* back() const { return m_files.back(); }
    std::vector<CPlaybackFile*>::const_iterator begin() const { return m_files.begin(); }
    std::vector<CPlaybackFile*>::const_iterator end() const { return m_files.end(); }
    // The records at the positions, in that order, sharing this list's stores.
    CPlaybackFileList Picked(const std::vector<size_t>& positions) const;
    // Lets the records go (they live on in other lists that hold them).
    void clear();

private:
    std::vector<std::shared_ptr<CPlaybackFileStore>> m_stores;
    std::vector<CPlaybackFile*> m_files;
};

}  // namespace Zelvio

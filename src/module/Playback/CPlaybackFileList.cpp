#include "CPlaybackFileList.h"

#include "CPlaybackFileStore.h"

#include <algorithm>
#include <unordered_map>

namespace Zelvio {

CPlaybackFileList::CPlaybackFileList() = default;

CPlaybackFileList::CPlaybackFileList(std::shared_ptr<CPlaybackFileStore> store, std::vector<CPlaybackFile*> files)
    : m_files(std::move(files))
{
    if (store)
        m_stores.push_back(std::move(store));
}

namespace {

bool SameFile(const CPlaybackFile& a, const CPlaybackFile& b)
{
    return a.BegTime == b.BegTime && a.EndTime == b.EndTime && a.FileSize == b.FileSize && a.FileName == b.FileName;
}

}  // namespace

CPlaybackFileList CPlaybackFileList::Join(const CPlaybackFileList& first, const CPlaybackFileList& second,
                                          bool sortByBegin)
{
    CPlaybackFileList joined = first;
    joined.m_stores.insert(joined.m_stores.end(), second.m_stores.begin(), second.m_stores.end());
    // A recorder that keeps a copy of the device's file answers with the
    // very file the device gave, and so does a recorder asked both by its
    // own channel and by the source: one recording is one entry.
    std::unordered_multimap<long, const CPlaybackFile*> firstByBegin;
    if (!first.empty() && !second.empty()) {
        firstByBegin.reserve(first.size());
        for (const CPlaybackFile* file : first.m_files)
            firstByBegin.emplace(file->BegTime, file);
    }
    for (CPlaybackFile* file : second.m_files) {
        const auto [from, to] = firstByBegin.equal_range(file->BegTime);
        if (std::none_of(from, to, [file](const auto& entry) { return SameFile(*entry.second, *file); }))
            joined.m_files.push_back(file);
    }
    if (sortByBegin && !first.empty() && !second.empty())
        std::stable_sort(joined.m_files.begin(), joined.m_files.end(),
                         [](const CPlaybackFile* a, const CPlaybackFile* b) { return a->BegTime < b->BegTime; });
    return joined;
}

CPlaybackFileList::~CPlaybackFileList()
{
    // The pointers go before the store that may free their records.
    m_files.clear();
}

CPlaybackFileList::CPlaybackFileList(const CPlaybackFileList&) = default;
CPlaybackFileList& CPlaybackFileList::operator=(const CPlaybackFileList&) = default;
CPlaybackFileList::CPlaybackFileList(CPlaybackFileList&&) noexcept = default;
CPlaybackFileList& CPlaybackFileList::operator=(CPlaybackFileList&&) noexcept = default;

void CPlaybackFileList::clear()
{
    m_files.clear();
    m_stores.clear();
}

CPlaybackFileList CPlaybackFileList::Picked(const std::vector<size_t>& positions) const
{
    CPlaybackFileList picked;
    picked.m_stores = m_stores;
    for (size_t position : positions) {
        if (position < m_files.size())
            picked.m_files.push_back(m_files[position]);
    }
    return picked;
}

}  // namespace Zelvio

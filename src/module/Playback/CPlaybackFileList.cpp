#include "CPlaybackFileList.h"

#include "CPlaybackFileStore.h"

namespace Zelvio {

CPlaybackFileList::CPlaybackFileList() = default;

CPlaybackFileList::CPlaybackFileList(std::shared_ptr<CPlaybackFileStore> store, std::vector<CPlaybackFile*> files)
    : m_store(std::move(store))
    , m_files(std::move(files))
{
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
    m_store.reset();
}

}  // namespace Zelvio

#include "Shares.h"

#include "corlink/CorlinkSim.h"
#include "corlink/CorlinkWorld.h"

#include <cstring>
#include <filesystem>

namespace CorlinkSim {

Shares& Shares::Instance()
{
    static Shares* shares = new Shares;
    return *shares;
}

Shares::Key Shares::KeyOf(const std::string& host, const std::string& path)
{
    const size_t first = path.find_first_not_of('/');
    return { host, first == std::string::npos ? std::string() : path.substr(first) };
}

std::string Shares::FolderKey(const std::string& folder)
{
    std::string key = std::filesystem::path(folder).lexically_normal().string();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

bool Shares::Add(const std::string& host, const std::string& path, const Share& share)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shares.emplace(KeyOf(host, path), share).second;
}

bool Shares::Remove(const std::string& host, const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Key key = KeyOf(host, path);
    if (!m_shares.erase(key))
        return false;
    for (auto it = m_mappings.begin(); it != m_mappings.end();)
        it = it->second == key ? m_mappings.erase(it) : std::next(it);
    return true;
}

bool Shares::SetBroken(const std::string& host, const std::string& path, bool broken)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_shares.find(KeyOf(host, path));
    if (found == m_shares.end())
        return false;
    found->second.broken = broken;
    return true;
}

void Shares::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shares.clear();
    m_mappings.clear();
}

uint32_t Shares::Map(const std::string& host, const std::string& path, const std::string& folder,
                     const std::string& user, const std::string& password)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return CORLINK_WORLD_SHARE_NO_FOLDER;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_shares.find(KeyOf(host, path));
    if (found == m_shares.end())
        return CORLINK_WORLD_SHARE_NONE;
    if (found->second.broken)
        return CORLINK_WORLD_SHARE_BROKEN;
    if (found->second.user != user || found->second.password != password)
        return CORLINK_WORLD_SHARE_REFUSED;
    if (!m_mappings.emplace(FolderKey(folder), found->first).second)
        return CORLINK_WORLD_SHARE_BUSY;
    return 0;
}

uint32_t Shares::Unmap(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mappings.erase(FolderKey(folder)) ? 0 : CORLINK_WORLD_SHARE_NOT_MAPPED;
}

uint32_t Shares::Resolve(const std::string& folder, std::string* directory) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto mapping = m_mappings.find(FolderKey(folder));
    if (mapping == m_mappings.end())
        return CORLINK_WORLD_SHARE_NOT_MAPPED;
    auto share = m_shares.find(mapping->second);
    if (share == m_shares.end())
        return CORLINK_WORLD_SHARE_NOT_MAPPED;
    if (share->second.broken)
        return CORLINK_WORLD_SHARE_BROKEN;
    *directory = share->second.directory;
    return 0;
}

size_t Shares::MappedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mappings.size();
}

}  // namespace CorlinkSim

using CorlinkSim::Shares;

uint32_t CorlinkWorld_MapShare(const char* host, const char* path, const char* folder, const char* userName,
                               const char* password)
{
    if (!host || !path || !folder || !*folder || !userName || !password)
        return CORLINK_WORLD_SHARE_BAD_ARGUMENT;
    return Shares::Instance().Map(host, path, folder, userName, password);
}

uint32_t CorlinkWorld_UnmapShare(const char* folder)
{
    if (!folder || !*folder)
        return CORLINK_WORLD_SHARE_BAD_ARGUMENT;
    return Shares::Instance().Unmap(folder);
}

uint32_t CorlinkWorld_ResolveShare(const char* folder, char* directory, uint32_t size)
{
    if (!folder || !*folder || !directory || size == 0)
        return CORLINK_WORLD_SHARE_BAD_ARGUMENT;
    std::string found;
    if (uint32_t error = Shares::Instance().Resolve(folder, &found))
        return error;
    const size_t length = std::min<size_t>(found.size(), size - 1);
    memcpy(directory, found.data(), length);
    directory[length] = '\0';
    return 0;
}

bool CorlinkSim_AddShare(const std::string& host, const std::string& path, const std::string& directory,
                         const std::string& userName, const std::string& password)
{
    CorlinkSim::Share share;
    share.directory = directory;
    share.user = userName;
    share.password = password;
    return Shares::Instance().Add(host, path, share);
}

bool CorlinkSim_RemoveShare(const std::string& host, const std::string& path)
{
    return Shares::Instance().Remove(host, path);
}

bool CorlinkSim_BreakShare(const std::string& host, const std::string& path, bool broken)
{
    return Shares::Instance().SetBroken(host, path, broken);
}

int CorlinkSim_MappedShareCount()
{
    return int(Shares::Instance().MappedCount());
}

// The network shares of the simulated world: folders of recording files that
// the utility stand-in maps to local folders and the recording-file stand-in
// reads through those folders.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace CorlinkSim {

struct Share {
    std::string directory;  // where its files really are
    std::string user;
    std::string password;
    bool broken = false;  // unreachable: no mapping, and reads through a mapping fail
};

class Shares {
public:
    // Never destroyed: mappings are given back from static destructors of
    // the program, after the library's own statics may be gone.
    static Shares& Instance();

    bool Add(const std::string& host, const std::string& path, const Share& share);
    bool Remove(const std::string& host, const std::string& path);
    bool SetBroken(const std::string& host, const std::string& path, bool broken);
    // Drops every share and mapping.
    void Clear();

    // 0 or a CORLINK_WORLD_SHARE_* number.
    uint32_t Map(const std::string& host, const std::string& path, const std::string& folder,
                 const std::string& user, const std::string& password);
    uint32_t Unmap(const std::string& folder);
    // The share's directory behind a mapped local folder while the share is
    // reachable; 0 or a CORLINK_WORLD_SHARE_* number.
    uint32_t Resolve(const std::string& folder, std::string* directory) const;
    size_t MappedCount() const;
    // Whether two paths name one share ("/rec" and "rec").
    static bool SamePath(const std::string& a, const std::string& b) { return KeyOf("", a) == KeyOf("", b); }

private:
    Shares() = default;
    using Key = std::pair<std::string, std::string>;  // host, path
    static Key KeyOf(const std::string& host, const std::string& path);
    // The same folder however it is written (trailing slashes, dots).
    static std::string FolderKey(const std::string& folder);

    mutable std::mutex m_mutex;
    std::map<Key, Share> m_shares;
    std::map<std::string, Key> m_mappings;  // local folder -> share
};

}  // namespace CorlinkSim

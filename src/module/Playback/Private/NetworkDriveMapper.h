#pragma once

#include <zorp/Zorp.h>

#include <map>
#include <string>

namespace Zelvio {

// Maps the network-disk shares that hold recordings to local folders below
// the share root, one folder per share, and counts the streams that use
// each share. Every mapping is released by Clear and by the destructor.
class CNetworkDriveMapper {
public:
    struct MapDriveInfo {
        std::string strLocalDir;  // the folder, with a trailing "/"
        int iUseCount = 0;
    };

    // Defaults of the two settings.
    static const char* const kShareFolder;  // "Share/", inside the application directory
    static const char* const kDefaultAccount;  // user name and password of the shares

    CNetworkDriveMapper() = default;
    ~CNetworkDriveMapper();
    CNetworkDriveMapper(const CNetworkDriveMapper&) = delete;
    CNetworkDriveMapper& operator=(const CNetworkDriveMapper&) = delete;

    // The local folder where the share ("host/path") is mapped, mapping it
    // when needed, with one more user; empty when it cannot be mapped.
    std::string CreateNetworkDrive(const std::string& share);
    // One user of the share fewer; the mapping stays.
    void DeleteNetworkDrive(const std::string& share);
    // Releases the first share (in key order) that no stream uses.
    void CancelUnused();
    // Releases every mapping.
    void Clear();

    // The folder below which the letter folders lie; empty: "Share/" in the
    // application directory.
    void SetShareRoot(const std::string& folder);
    std::string GetShareRoot() const;
    // The account, kept in the secret store's form and never logged; empty
    // gives back the default. False when it cannot be protected (no key):
    // the account held before stays.
    bool SetAccount(const std::string& account);

    // The entry of a share, for inspection; false when none.
    bool GetDriveInfo(const std::string& share, MapDriveInfo& info) const;

private:
    // Unmaps one entry's folder and removes it (a directory).
    static void Release(const MapDriveInfo& info);
    bool Account(std::string& account) const;

    std::map<std::string, MapDriveInfo> m_mapDrives;
    mutable ZORP_Mutex m_mutex;
    std::string m_strShareRoot;
    std::string m_strStoredAccount;  // empty: the default
};

}  // namespace Zelvio

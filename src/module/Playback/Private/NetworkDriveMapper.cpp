#include "NetworkDriveMapper.h"

#include "Log/LogService.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include <utilo/Utilo.h>

namespace Zelvio {

namespace {

// What the common library calls these mappings and how it cancels them.
const int kMapKind = 10;
const int kCancelForce = 1;

}  // namespace

const char* const CNetworkDriveMapper::kShareFolder = "Share/";
const char* const CNetworkDriveMapper::kDefaultAccount = "nas_guet";

CNetworkDriveMapper::~CNetworkDriveMapper()
{
    Clear();
}

void CNetworkDriveMapper::SetShareRoot(const std::string& folder)
{
    ZORP_Guard lock(m_mutex);
    m_strShareRoot = folder;
    if (!m_strShareRoot.empty() && m_strShareRoot.back() != '/')
        m_strShareRoot += '/';
}

std::string CNetworkDriveMapper::GetShareRoot() const
{
    ZORP_Guard lock(m_mutex);
    // Read at use: the application directory is known only once main runs.
    return m_strShareRoot.empty() ? g_struStrResource.strAppDir + kShareFolder : m_strShareRoot;
}

bool CNetworkDriveMapper::SetAccount(const std::string& account)
{
    std::string stored;
    if (!account.empty()) {
        stored = CSingleton<CSecretStore>::Instance()->Encrypt(account);
        if (stored.empty())
            return false;
    }
    ZORP_Guard lock(m_mutex);
    m_strStoredAccount = stored;
    return true;
}

bool CNetworkDriveMapper::Account(std::string& account) const
{
    if (m_strStoredAccount.empty()) {
        account = kDefaultAccount;
        return true;
    }
    return CSingleton<CSecretStore>::Instance()->Decrypt(m_strStoredAccount, account);
}

bool CNetworkDriveMapper::GetDriveInfo(const std::string& share, MapDriveInfo& info) const
{
    ZORP_Guard lock(m_mutex);
    auto found = m_mapDrives.find(share);
    if (found == m_mapDrives.end())
        return false;
    info = found->second;
    return true;
}

std::string CNetworkDriveMapper::CreateNetworkDrive(const std::string& share)
{
    ZORP_Guard lock(m_mutex);
    auto found = m_mapDrives.find(share);
    if (found != m_mapDrives.end()) {
        ++found->second.iUseCount;
        return found->second.strLocalDir;
    }

    const std::string root = GetShareRoot();
    ZORP_MakeDir(root.c_str());

    // Host and path go to the library as two arguments; no text of them is
    // ever put together into a command.
    const size_t slash = share.find('/');
    const std::string host = slash == std::string::npos ? share : share.substr(0, slash);
    const std::string path = slash == std::string::npos ? share : share.substr(slash + 1);

    std::string result;
    for (char letter = 'Z'; letter >= 'B'; --letter) {
        const std::string folder = root + letter + "/";
        uint64_t total = 0, free = 0;
        if (GetLocalDriveSpace(folder.c_str(), &total, &free) != -1)
            continue;  // a drive answers there: taken
        if (ZORP_MakeDir(folder.c_str()) == -1) {
            // "Failed to create the disk folder [%s]"
            ZLOG(INF, "[ov][CNetworkDriveMapper::CreateNetworkDrive]Creating the disk folder [%s] failed", folder.c_str());
            break;
        }
        std::string account;
        if (!Account(account)) {
            ZLOG(ERR, "[ov][CNetworkDriveMapper::CreateNetworkDrive]the share account cannot be read");
            ZORP_RemoveDir(folder.c_str());
            break;
        }
        const int mapped
            = MapNetworkDriveToLocal(kMapKind, host.c_str(), path.c_str(), folder.c_str(), account.c_str(),
                                     account.c_str());
        if (mapped != 0) {
            ZORP_RemoveDir(folder.c_str());
            break;
        }
        MapDriveInfo& info = m_mapDrives[share];
        info.strLocalDir = folder;
        info.iUseCount = 1;
        result = folder;
        break;
    }
    CancelUnused();
    return result;
}

void CNetworkDriveMapper::DeleteNetworkDrive(const std::string& share)
{
    ZORP_Guard lock(m_mutex);
    auto found = m_mapDrives.find(share);
    if (found != m_mapDrives.end())
        --found->second.iUseCount;
}

void CNetworkDriveMapper::CancelUnused()
{
    ZORP_Guard lock(m_mutex);
    for (auto it = m_mapDrives.begin(); it != m_mapDrives.end(); ++it) {
        if (it->second.iUseCount <= 0) {
            Release(it->second);
            m_mapDrives.erase(it);
            return;
        }
    }
}

void CNetworkDriveMapper::Clear()
{
    ZORP_Guard lock(m_mutex);
    for (const auto& entry : m_mapDrives)
        Release(entry.second);
    m_mapDrives.clear();
}

void CNetworkDriveMapper::Release(const MapDriveInfo& info)
{
    MapCancelLocalTarget(info.strLocalDir.c_str(), kCancelForce);
    // The mapping point is a directory: deleting it as a file would leave it
    // behind, and every later start would find its letter taken.
    ZORP_RemoveDir(info.strLocalDir.c_str());
}

}  // namespace Zelvio

#pragma once

#include <zorp/Zorp.h>

#include <string>

namespace Zelvio {

// The remembered login: makes sure at start that its table exists and holds
// one row, and holds that row's user name and password. The row is written
// only when a new name or password is set; the database keeps both texts
// encrypted (CSpencialTablePassword).
class CPasswordStorageMgr {
public:
    // Database failures leave as CError, failing the module start.
    CPasswordStorageMgr();
    ~CPasswordStorageMgr();
    CPasswordStorageMgr(const CPasswordStorageMgr&) = delete;
    CPasswordStorageMgr& operator=(const CPasswordStorageMgr&) = delete;

    // Rewrites the row when either value differs from the one held.
    void SetUserAndPassword(const std::string& user, const std::string& password);
    // For a login dialog that offers the remembered login; never to be shown.
    void GetUserAndPassword(std::string& user, std::string& password);

private:
    ZORP_Mutex m_mutex;
    std::string m_user;
    std::string m_password;
};

}  // namespace Zelvio

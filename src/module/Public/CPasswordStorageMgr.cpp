#include "CPasswordStorageMgr.h"

#include "InfoMgr/DataProcess/CSpencialTablePassword.h"

#include <sodium.h>

namespace Zelvio {

CPasswordStorageMgr::CPasswordStorageMgr()
{
    if (!CSpencialTablePassword::IsTableCreate()) {
        CSpencialTablePassword::CreateTable();
        CSpencialTablePassword::InsertInto(std::string(), std::string());
    } else if (CSpencialTablePassword::HasValues()) {
        CSpencialTablePassword::Select(m_user, m_password);
    } else {
        CSpencialTablePassword::InsertInto(std::string(), std::string());
    }
}

CPasswordStorageMgr::~CPasswordStorageMgr()
{
    // No copy of the password outlives the store.
    if (!m_password.empty())
        sodium_memzero(&m_password[0], m_password.size());
}

void CPasswordStorageMgr::SetUserAndPassword(const std::string& user, const std::string& password)
{
    ZORP_Guard guard(m_mutex);
    if (user == m_user && password == m_password)
        return;
    m_user = user;
    m_password = password;
    CSpencialTablePassword::Update(m_user, m_password);
}

void CPasswordStorageMgr::GetUserAndPassword(std::string& user, std::string& password)
{
    ZORP_Guard guard(m_mutex);
    user = m_user;
    password = m_password;
}

}  // namespace Zelvio

#include "CNVRMgr.h"

#include "InfoMgr/DataProcess/DamagedRow.h"
#include "Public/Utility.h"

#include <cstring>
#include <memory>

namespace Zelvio {

CNVRMgr::CNVRMgr() = default;

CNVRMgr::~CNVRMgr()
{
    try {
        ClearWithoutDB();
    } catch (...) {
    }
}

bool CNVRMgr::IsNameExist(const tagNVRData& nvr, const std::string& name)
{
    return strncmp(nvr.Name, name.c_str(), 64) == 0;
}

bool CNVRMgr::IsNameAddressPortExist(const tagNVRData& nvr, const std::string& name, const std::string& address,
                                     unsigned short port)
{
    return IsNameExist(nvr, name) || (strncmp(nvr.Address, address.c_str(), 64) == 0 && nvr.Port == port);
}

void CNVRMgr::InitNVRMgr()
{
    std::vector<tagNVRData> rows;
    CNVRDataProcess::SelectAll(rows);
    ZORP_Guard guard(m_mutex);
    for (const tagNVRData& row : rows) {
        // Its login would throw at every pass of the login thread.
        if (!CNVR::IsKnownLoginType(row.LoginType)) {
            LogSkippedRow("TInfo_NVR", row.LSH, "its login type is unknown");
            continue;
        }
        auto nvr = std::make_unique<CNVR>(row);
        m_vecNVRs.emplace_back(nvr.get(), true);
        nvr.release();
    }
}

void CNVRMgr::UninitNVRMgr()
{
    ClearWithoutDB();
}

void CNVRMgr::ClearWithoutDB()
{
    NVRList nvrs;
    {
        ZORP_Guard guard(m_mutex);
        nvrs.swap(m_vecNVRs);
    }
    for (CRelinkableHandle<CNVR>& handle : nvrs)
        delete handle.Unlink(true);
}

bool CNVRMgr::IsCondition(const Predicate& predicate, unsigned int excludedLSH) const
{
    ZORP_Guard guard(m_mutex);
    for (const CRelinkableHandle<CNVR>& handle : m_vecNVRs) {
        const tagNVRData& nvr = handle->m_struNVR;
        if (nvr.LSH != excludedLSH && predicate(nvr))
            return true;
    }
    return false;
}

// ----------------------------------------------------------------- adding

CHandle<CNVR> CNVRMgr::CreateNVR(tagNVRData& record)
{
    CNVRDataProcess::InsertInto(record);
    auto nvr = std::make_unique<CNVR>(record);
    m_vecNVRs.emplace_back(nvr.get(), true);
    nvr.release();
    return m_vecNVRs.back();
}

CHandle<CNVR> CNVRMgr::CreateNVRByIP(const std::string& name, const std::string& address, unsigned short port,
                                     const std::string& user, const std::string& password)
{
    return CreateNVRByIPOrDomain(name, address, port, user, password, true);
}

CHandle<CNVR> CNVRMgr::CreateNVRByCommonDomain(const std::string& name, const std::string& address,
                                               unsigned short port, const std::string& user,
                                               const std::string& password)
{
    return CreateNVRByIPOrDomain(name, address, port, user, password, false);
}

CHandle<CNVR> CNVRMgr::CreateNVRByIPOrDomain(const std::string& name, const std::string& address,
                                             unsigned short port, const std::string& user,
                                             const std::string& password, bool isIP)
{
    if (name.empty() || address.empty() || user.empty())
        return CHandle<CNVR>();
    // The check and the append under one hold: two threads adding the same
    // NVR cannot both pass.
    ZORP_Guard guard(m_mutex);
    for (const CRelinkableHandle<CNVR>& handle : m_vecNVRs) {
        if (IsNameAddressPortExist(handle->m_struNVR, name, address, port))
            return CHandle<CNVR>();
    }
    tagNVRData record;
    CopyText(record.Name, name);
    CopyText(record.Address, address);
    record.Port = port;
    CopyText(record.UserName, user);
    CopyText(record.UserPwd, password);
    record.LoginType = isIP ? LoginType::IP_ADDRESS : LoginType::COMMON_DOMAIN;
    return CreateNVR(record);
}

CHandle<CNVR> CNVRMgr::CreateNVRByPrivateDomain(const std::string& name, unsigned short port,
                                                const std::string& user, const std::string& password,
                                                const std::string& serverAddress, const std::string& registeredId)
{
    if (name.empty() || serverAddress.empty() || user.empty() || registeredId.empty())
        return CHandle<CNVR>();
    ZORP_Guard guard(m_mutex);
    for (const CRelinkableHandle<CNVR>& handle : m_vecNVRs) {
        if (IsNameExist(handle->m_struNVR, name))
            return CHandle<CNVR>();
    }
    tagNVRData record;
    CopyText(record.Name, name);
    record.Port = port;
    CopyText(record.UserName, user);
    CopyText(record.UserPwd, password);
    CopyText(record.IPServerAddr, serverAddress);
    record.LoginType = LoginType::PRIVATE_DOMAIN;
    CopyText(record.IDForLoginIPServer, registeredId);
    return CreateNVR(record);
}

// ---------------------------------------------------------------- lookups

CHandle<CNVR> CNVRMgr::FindFirst(const Predicate& predicate) const
{
    ZORP_Guard guard(m_mutex);
    for (const CRelinkableHandle<CNVR>& handle : m_vecNVRs) {
        if (predicate(handle->m_struNVR))
            return handle;
    }
    return CHandle<CNVR>();
}

CHandle<CNVR> CNVRMgr::FindNVR(const std::string& name) const
{
    return FindFirst([&](const tagNVRData& nvr) { return name == nvr.Name; });
}

CHandle<CNVR> CNVRMgr::FindNVR(const std::string& address, unsigned short port) const
{
    if (address.empty())
        return CHandle<CNVR>();
    return FindFirst([&](const tagNVRData& nvr) {
        return strncmp(nvr.Address, address.c_str(), 64) == 0 && nvr.Port == port;
    });
}

CHandle<CNVR> CNVRMgr::FindNVR(unsigned int lsh) const
{
    return FindFirst([&](const tagNVRData& nvr) { return nvr.LSH == lsh; });
}

CHandle<CNVR> CNVRMgr::FindNVRBySN(const std::string& serial) const
{
    return FindFirst([&](const tagNVRData& nvr) { return strncmp(nvr.Identifier, serial.c_str(), 256) == 0; });
}

CHandle<CNVR> CNVRMgr::FindNVRByUserID(int userId) const
{
    ZORP_Guard guard(m_mutex);
    for (const CRelinkableHandle<CNVR>& handle : m_vecNVRs) {
        if (handle->m_lUserID == userId)
            return handle;
    }
    return CHandle<CNVR>();
}

int CNVRMgr::FindNVRIndex(const CHandle<CNVR>& nvr) const
{
    ZORP_Guard guard(m_mutex);
    for (size_t i = 0; i < m_vecNVRs.size(); ++i) {
        if (m_vecNVRs[i] == nvr)
            return int(i);
    }
    return -1;
}

CHandle<CNVR> CNVRMgr::GetNVR(unsigned long index) const
{
    ZORP_Guard guard(m_mutex);
    if (index >= m_vecNVRs.size())
        return CHandle<CNVR>();
    return m_vecNVRs[index];
}

void CNVRMgr::GetAllNVRs(std::vector<CHandle<CNVR>>& nvrs) const
{
    ZORP_Guard guard(m_mutex);
    nvrs.assign(m_vecNVRs.begin(), m_vecNVRs.end());
}

CNVRMgr::NVRList CNVRMgr::Snapshot() const
{
    ZORP_Guard guard(m_mutex);
    return m_vecNVRs;
}

// --------------------------------------------------------------- deleting

CRelinkableHandle<CNVR> CNVRMgr::Unlist(size_t index)
{
    CRelinkableHandle<CNVR> handle = m_vecNVRs[index];
    CNVRDataProcess::Delete(handle->m_struNVR.LSH);
    m_vecNVRs.erase(m_vecNVRs.begin() + std::ptrdiff_t(index));
    return handle;
}

void CNVRMgr::Delete(unsigned long index)
{
    CRelinkableHandle<CNVR> gone;
    {
        ZORP_Guard guard(m_mutex);
        if (index >= m_vecNVRs.size())
            return;
        gone = Unlist(index);
    }
    // Channels linked to it hear this and drop their link.
    delete gone.Unlink(true);
}

void CNVRMgr::Delete(const CHandle<CNVR>& handle)
{
    CRelinkableHandle<CNVR> gone;
    {
        ZORP_Guard guard(m_mutex);
        for (size_t i = 0; i < m_vecNVRs.size() && gone.Empty(); ++i) {
            if (m_vecNVRs[i] == handle)
                gone = Unlist(i);
        }
    }
    if (!gone.Empty())
        delete gone.Unlink(true);
}

void CNVRMgr::DeleteAll()
{
    ClearWithoutDB();
    CNVRDataProcess::DeleteAll();
}

// ------------------------------------------------------ whole-list passes

bool CNVRMgr::LoginAll()
{
    bool result = true;
    for (CRelinkableHandle<CNVR>& handle : Snapshot()) {
        try {
            result = handle->Login();
        } catch (const CHandleException&) {
            // Deleted during the pass.
        }
    }
    return result;
}

void CNVRMgr::LogoutAll()
{
    for (CRelinkableHandle<CNVR>& handle : Snapshot()) {
        try {
            handle->Logout();
        } catch (const CHandleException&) {
        }
    }
}

bool CNVRMgr::CheckTimeAll() const
{
    bool result = true;
    for (const CRelinkableHandle<CNVR>& handle : Snapshot()) {
        try {
            result = handle->CheckTime() && result;
        } catch (const CHandleException&) {
        }
    }
    return result;
}

}  // namespace Zelvio

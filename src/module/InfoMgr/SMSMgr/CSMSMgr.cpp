/*
 * Keeps the list of stream-media servers in step with their table and answers lookups by handing
 * out handles. Searches run a predicate over the rows under the list's mutex, which must be
 * recursive because creating and deleting call other locking methods while holding it. Removal
 * takes servers out of the list under the mutex but destroys them after releasing it, so whatever
 * reacts to the emptied handles does not run inside the lock.
 */
#include "CSMSMgr.h"

#include "Public/CErrorMgr.h"
#include "Public/Utility.h"

#include <cstring>

namespace Zelvio {

bool CSMSMgr::IsNameExist(const tagSMSData& sms, const std::string& name)
{
    // Two names that agree in their first 64 bytes count as the same one.
    return std::strncmp(sms.Name, name.c_str(), 64) == 0;
}

bool CSMSMgr::IsAddressPortExist(const tagSMSData& sms, const std::string& address, unsigned short port)
{
    // Both parts must match: one address with ports 554 and 555 makes two distinct servers.
    return std::strncmp(sms.Address, address.c_str(), 64) == 0 && sms.Port == port;
}

bool CSMSMgr::IsNameAddressPortExist(const tagSMSData& sms, const std::string& name, const std::string& address,
                                     unsigned short port)
{
    // Either clash is enough to refuse a new server.
    return IsNameExist(sms, name) || IsAddressPortExist(sms, address, port);
}

CSMSMgr::CSMSMgr() = default;

CSMSMgr::~CSMSMgr() = default;

void CSMSMgr::InitSMSMgr()
{
    std::vector<tagSMSData> rows;
    // The table is read before the lock is taken; the rows are then appended to whatever the list
    // already holds.
    CSMSDataProcess::SelectAll(rows);
    ZORP_Guard guard(m_mutex);
    for (const tagSMSData& row : rows)
        m_vecSMS.emplace_back(new CSMS(row), true);
}

void CSMSMgr::UninitSMSMgr()
{
    ClearWithoutDB();
}

void CSMSMgr::ClearWithoutDB()
{
    std::vector<CRelinkableHandle<CSMS>> servers;
    {
        ZORP_Guard guard(m_mutex);
        // The swap leaves an empty list for other threads at once, while the old servers are
        // destroyed from the local vector.
        servers.swap(m_vecSMS);
    }
    DestroyAllLinked(servers);
}

bool CSMSMgr::IsCondition(const Predicate& predicate, unsigned int excludedLSH) const
{
    ZORP_Guard guard(m_mutex);
    for (const CRelinkableHandle<CSMS>& server : m_vecSMS) {
        const tagSMSData& row = server->m_struSMS;
        if (row.LSH != excludedLSH && predicate(row))
            return true;
    }
    return false;
}

CHandle<CSMS> CSMSMgr::CreateSMS(const std::string& name, const std::string& address, unsigned short port)
{
    if (name.empty() || address.empty()) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CSMS::ERROR_INVALID_INPUT);
        return CHandle<CSMS>();
    }
    // One hold covers the check and the insertion, so two callers cannot both find the same name
    // free.
    ZORP_Guard guard(m_mutex);
    // The -1 becomes the largest unsigned value, 4294967295, as the excluded number, so the new
    // server is compared with the existing ones and none is meant to be skipped.
    if (IsCondition([&](const tagSMSData& row) { return IsNameAddressPortExist(row, name, address, port); },
                    static_cast<unsigned int>(-1))) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, CSMS::ERROR_ALREADY_EXISTS);
        return CHandle<CSMS>();
    }
    tagSMSData row;
    CopyText(row.Name, name);
    CopyText(row.Address, address);
    row.Port = port;
    row.Protocol = tagSMSData::Protocol0;
    // The table comes first: if the insert throws, the list has gained nothing.
    CSMSDataProcess::InsertInto(row);
    m_vecSMS.emplace_back(new CSMS(row), true);
    return m_vecSMS.back();
}

CHandle<CSMS> CSMSMgr::FindFirst(const Predicate& predicate) const
{
    ZORP_Guard guard(m_mutex);
    for (const CRelinkableHandle<CSMS>& server : m_vecSMS)
        if (predicate(server->m_struSMS))
            return server;
    return CHandle<CSMS>();
}

CHandle<CSMS> CSMSMgr::FindSMSByIp(const std::string& address) const
{
    // Ports are not looked at, so among servers sharing an address the earliest in the list is
    // returned.
    return FindFirst([&](const tagSMSData& row) { return address == row.Address; });
}

CHandle<CSMS> CSMSMgr::FindSMSByName(const std::string& name) const
{
    return FindFirst([&](const tagSMSData& row) { return name == row.Name; });
}

CHandle<CSMS> CSMSMgr::FindSMS(unsigned int lsh) const
{
    return FindFirst([&](const tagSMSData& row) { return row.LSH == lsh; });
}

int CSMSMgr::FindSMSIndex(const CHandle<CSMS>& sms) const
{
    ZORP_Guard guard(m_mutex);
    for (size_t i = 0; i < m_vecSMS.size(); ++i)
        if (m_vecSMS[i] == sms)
            return int(i);
    return -1;
}

void CSMSMgr::GetAllSMSs(std::vector<CHandle<CSMS>>& servers) const
{
    ZORP_Guard guard(m_mutex);
    servers.assign(m_vecSMS.begin(), m_vecSMS.end());
}

void CSMSMgr::Delete(unsigned long index)
{
    // The bound is tested under the mutex; an index past the end becomes -1 and deletes nothing.
    DeleteFound([&] { return index < m_vecSMS.size() ? int(index) : -1; });
}

void CSMSMgr::DeleteFound(const std::function<int()>& find)
{
    CRelinkableHandle<CSMS> server;
    {
        ZORP_Guard guard(m_mutex);
        const int index = find();
        if (index < 0)
            return;
        server = m_vecSMS[size_t(index)];
        // The row goes before the list entry, so a failing delete leaves the server in place. The
        // local handle keeps it reachable after the erase.
        CSMSDataProcess::Delete(server->m_struSMS.LSH);
        m_vecSMS.erase(m_vecSMS.begin() + index);
    }
    // Emptying the handles tells the relayed streams, outside the list's mutex.
    delete server.Unlink(false);
}

void CSMSMgr::Delete(const CHandle<CSMS>& sms)
{
    // Found and removed under one hold, so no other removal shifts it.
    DeleteFound([&] { return FindSMSIndex(sms); });
}

void CSMSMgr::DeleteAll()
{
    ClearWithoutDB();
    CSMSDataProcess::DeleteAll();
}

}  // namespace Zelvio

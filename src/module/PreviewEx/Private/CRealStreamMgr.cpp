#include "CRealStreamMgr.h"

#include "CRealStream.h"

#include <algorithm>

namespace Zelvio {

CRealStreamMgr::CRealStreamMgr() = default;

CRealStreamMgr::~CRealStreamMgr() = default;

CRealStream* CRealStreamMgr::CreateRealStream(const RealStreamParam& param)
{
    ZORP_Guard guard(m_mutex);
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&param](const Entry& entry) { return entry.param == param; });
    if (it != m_entries.end()) {
        ++it->users;
        return it->stream.get();
    }
    Entry entry;
    entry.param = param;
    entry.stream = std::make_unique<CRealStream>(entry.param);
    entry.users = 1;
    m_entries.push_back(std::move(entry));
    return m_entries.back().stream.get();
}

bool CRealStreamMgr::DestroyRealStream(CRealStream*& stream)
{
    ZORP_Guard guard(m_mutex);
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [stream](const Entry& entry) { return entry.stream.get() == stream; });
    if (it == m_entries.end())
        return false;
    if (--it->users <= 0) {
        // The stream's destructor ends its worker and its connection here,
        // under the lock, so no one can find it meanwhile.
        m_entries.erase(it);
        stream = nullptr;
    }
    return true;
}

bool CRealStreamMgr::IsSMSWork(unsigned int smsRowKey) const
{
    std::vector<uint32_t> servers;
    {
        ZORP_Guard guard(m_mutex);
        for (const Entry& entry : m_entries)
            servers.push_back(entry.param.struSMS.LSH);
    }
    return std::find(servers.begin(), servers.end(), smsRowKey) != servers.end();
}

size_t CRealStreamMgr::GetStreamCount() const
{
    ZORP_Guard guard(m_mutex);
    return m_entries.size();
}

}  // namespace Zelvio

#include "CWorkState.h"

#include "InfoMgr/GroupMgr/CStream.h"

#include <algorithm>

namespace Zelvio {

bool CWorkState::AddStreamWorkState(const CHandle<CStream>& stream, Module module)
{
    if (stream.Empty())
        return false;
    const tagStreamData row = stream->GetStreamData();
    ZORP_Guard guard(m_mutex);
    for (Use& use : m_streamUses) {
        if (use.key == row.LSH && use.module == module) {
            ++use.count;
            return true;
        }
    }
    m_streamUses.push_back({ row.LSH, row.GroupLSH, module, 1 });
    return true;
}

void CWorkState::Release(std::vector<Use>& uses, unsigned int key, Module module)
{
    auto use = std::find_if(uses.begin(), uses.end(),
                            [&](const Use& u) { return u.key == key && u.module == module; });
    if (use != uses.end() && --use->count <= 0)
        uses.erase(use);
}

void CWorkState::DelStreamWorkState(unsigned int streamLSH, Module module)
{
    ZORP_Guard guard(m_mutex);
    Release(m_streamUses, streamLSH, module);
}

void CWorkState::AddGroupWorkState(unsigned int groupLSH, Module module)
{
    ZORP_Guard guard(m_mutex);
    for (Use& use : m_groupUses) {
        if (use.key == groupLSH && use.module == module) {
            ++use.count;
            return;
        }
    }
    m_groupUses.push_back({ groupLSH, groupLSH, module, 1 });
}

void CWorkState::DelGroupWorkState(unsigned int groupLSH, Module module)
{
    ZORP_Guard guard(m_mutex);
    Release(m_groupUses, groupLSH, module);
}

bool CWorkState::IsStreamWork(unsigned int streamLSH) const
{
    ZORP_Guard guard(m_mutex);
    return std::any_of(m_streamUses.begin(), m_streamUses.end(),
                       [&](const Use& use) { return use.key == streamLSH; });
}

bool CWorkState::IsGroupWork(unsigned int groupLSH) const
{
    ZORP_Guard guard(m_mutex);
    return std::any_of(m_streamUses.begin(), m_streamUses.end(),
                       [&](const Use& use) { return use.group == groupLSH; })
        || std::any_of(m_groupUses.begin(), m_groupUses.end(),
                       [&](const Use& use) { return use.key == groupLSH; });
}

}  // namespace Zelvio

#include "CPreviewWorkState.h"

#include <algorithm>

namespace Zelvio {

void CPreviewWorkState::AddGroupCycling(unsigned int groupLSH, const std::vector<int32_t>& values)
{
    if (values.empty())
        return;
    ZORP_Guard guard(m_mutex);
    m_GroupStates.push_back({ groupLSH, values });
}

void CPreviewWorkState::DelGroupCycling(unsigned int groupLSH)
{
    ZORP_Guard guard(m_mutex);
    auto state = std::find_if(m_GroupStates.begin(), m_GroupStates.end(),
                              [&](const GroupWorkState& s) { return s.group == groupLSH; });
    if (state != m_GroupStates.end())
        m_GroupStates.erase(state);
}

bool CPreviewWorkState::IsGroupCycling(unsigned int groupLSH) const
{
    ZORP_Guard guard(m_mutex);
    return std::any_of(m_GroupStates.begin(), m_GroupStates.end(),
                       [&](const GroupWorkState& s) { return s.group == groupLSH; });
}

}  // namespace Zelvio

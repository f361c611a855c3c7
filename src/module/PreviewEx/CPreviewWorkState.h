#pragma once

#include <zorp/Zorp.h>

#include <cstdint>
#include <vector>

namespace Zelvio {

// What the live view shows that outlives a single play window: the groups
// whose cameras are cycled through play windows.
class CPreviewWorkState {
public:
    struct GroupWorkState {
        unsigned int group;
        // The cycle period in seconds, then the windows showing the cycle.
        std::vector<int32_t> values;
    };

    // An empty value list is ignored.
    void AddGroupCycling(unsigned int groupLSH, const std::vector<int32_t>& values);
    void DelGroupCycling(unsigned int groupLSH);
    bool IsGroupCycling(unsigned int groupLSH) const;

    std::vector<GroupWorkState> m_GroupStates;

private:
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

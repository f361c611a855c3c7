#pragma once

#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <vector>

namespace Zelvio {

class CStream;

// Which cameras and groups are in use, and by which module, counted per
// camera (or group) and module. Asked before a camera, group or device is
// deleted or changed.
class CWorkState {
public:
    enum Module : int32_t { Preview = 0, EventSearch = 1, Other = 2 };

    // False only for an empty handle.
    bool AddStreamWorkState(const CHandle<CStream>& stream, Module module);
    void DelStreamWorkState(unsigned int streamLSH, Module module);
    void AddGroupWorkState(unsigned int groupLSH, Module module);
    void DelGroupWorkState(unsigned int groupLSH, Module module);

    bool IsStreamWork(unsigned int streamLSH) const;
    // A camera of the group, or the group as a whole, is in use.
    bool IsGroupWork(unsigned int groupLSH) const;

private:
    struct Use {
        unsigned int key;
        unsigned int group;  // the camera's group; unused for group uses
        Module module;
        int32_t count;
    };

    static void Release(std::vector<Use>& uses, unsigned int key, Module module);

    std::vector<Use> m_streamUses;
    std::vector<Use> m_groupUses;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

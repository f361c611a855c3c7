#pragma once

#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace Zelvio {

class CStream;

// Which cameras and groups are in use, and by which module, counted per
// camera (or group) and module. Asked before a camera, group or device is
// deleted or changed. Indexes by group and by device answer at once whether
// any camera of a group or a device is in use.
class CWorkState {
public:
    enum Module : int32_t { Preview = 0, EventSearch = 1, Other = 2 };

    // One use of one camera by one module; it exists while its count is
    // above 0.
    struct StreamWorkState {
        unsigned int stream;
        Module module;
        int32_t count;
    };
    // One use of a group as a whole.
    struct GroupWorkState {
        unsigned int group;
        Module module;
        int32_t count;
    };

    // False only for an empty handle.
    bool AddStreamWorkState(const CHandle<CStream>& stream, Module module);
    void DelStreamWorkState(unsigned int streamLSH, Module module);
    void AddGroupWorkState(unsigned int groupLSH, Module module);
    void DelGroupWorkState(unsigned int groupLSH, Module module);

    bool IsStreamWork(unsigned int streamLSH) const;
    // A camera of the group, or the group as a whole, is in use.
    bool IsGroupWork(unsigned int groupLSH) const;
    bool IsDeviceWork(unsigned int deviceLSH) const;

    // The group is being deleted: its own uses and those of its cameras go,
    // whatever their modules and counts.
    void ClearStreamGroupByGroup(unsigned int groupLSH);

    // One line per camera use, in registration order.
    std::string Log() const;
    static std::string ModuleToString(Module module);

private:
    using Index = std::map<unsigned int, std::list<StreamWorkState*>>;

    static void Unindex(Index& index, StreamWorkState* use);

    // A list, so that the indexes' pointers stay valid while others come and go.
    std::list<StreamWorkState> m_StreamStates;
    Index m_GroupIndex;
    Index m_DeviceIndex;
    std::list<GroupWorkState> m_GroupStates;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

#pragma once

#include "Public/CHandle.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Zelvio {

class CStream;

// What the live view showed, kept across runs: the layout text of the main
// views, the camera previewed in each window and the groups cycling through
// windows. The live view fills it while previews start and stop and when it
// closes, and reads it once when it opens; it is loaded at module start and
// saved at module stop.
class CPreviewWorkState {
public:
    struct StreamWorkState {
        unsigned int stream;  // the camera's row key
        int32_t window;       // the window position given by the live view
    };

    struct GroupWorkState {
        unsigned int group;
        // The cycle period in seconds, then the windows showing the cycle.
        std::vector<int32_t> values;
    };

    // Stores the layout text when it differs.
    void SetParam(const std::string& param);

    // Registers a preview use of the camera and lists it; false, adding
    // nothing, for an empty handle.
    bool AddStreamPreview(const CHandle<CStream>& stream, int32_t window);
    // Forgets the first entry of the camera and releases one preview use;
    // a camera not listed releases none.
    void DelStreamPreview(unsigned int streamLSH);

    // An empty value list is ignored.
    void AddGroupCycling(unsigned int groupLSH, const std::vector<int32_t>& values);
    void DelGroupCycling(unsigned int groupLSH);
    bool IsGroupCycling(unsigned int groupLSH) const;

    // The group is being deleted: its cycle goes and, when it was cycling,
    // the previews of its cameras too. No uses are released here.
    void ClearStreamsByGroup(unsigned int groupLSH);
    // A cycling group holds a camera of the device.
    bool IsDeviceWorkingWithGroup(unsigned int deviceLSH) const;

    // Forgets both lists (the layout text stays) and releases the preview
    // uses of the cameras listed. The stored rows are left to the next Save,
    // which replaces them in one transaction.
    void DelPreviewWorkState();

    void LoadFromDB();
    // One transaction: the stored state is replaced whole or not at all.
    void Save();

    // Copies taken under the lock, for readers on other threads.
    std::string GetParam() const;
    std::list<StreamWorkState> GetStreamStates() const;
    std::list<GroupWorkState> GetGroupStates() const;

    std::list<StreamWorkState> m_StreamStates;
    std::list<GroupWorkState> m_GroupStates;
    std::string m_Param;

private:
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

#pragma once

#include "Public/CHandle.h"

namespace Zelvio {

class CStream;

// The uses of cameras and groups by the playback windows, registered with
// the work-state registry under module Other.
class COtherWorkState {
public:
    // False only for an empty handle.
    static bool AddStreamWorkState(const CHandle<CStream>& stream);
    static void DelStreamWorkState(unsigned int streamLSH);
    static void AddGroupWorkState(unsigned int groupLSH);
    static void DelGroupWorkState(unsigned int groupLSH);
};

}  // namespace Zelvio

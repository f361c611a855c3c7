#pragma once

#include <cstdint>

namespace Zelvio {

// The lock-state filter of a record-file search, sent to the device as it is.
struct LockedType {
    enum Type : uint32_t {
        Unlocked = 0,
        Locked = 1,
        All = 255,
    };
};

}  // namespace Zelvio

#pragma once

#include <cstdint>

namespace Zelvio {

// The byte limits of the business layer's files, with the values the product
// runs with. Tests lower them, so that a split at a gibibyte happens after a
// few frames without changing what happens. The waits are in CTimeLimits.
class CSizeLimits {
public:
    enum Limit {
        CLIP_FILE_SPLIT,  // a clip file goes on in a new file past this size: 1 GiB
        DEVICE_PICTURE,   // the most a picture fetched from a device may take: 16 MiB
        LIMIT_COUNT
    };

    static uint64_t Bytes(Limit limit);
    static void Set(Limit limit, uint64_t bytes);
    // Every limit back to the product's value.
    static void Restore();
};

}  // namespace Zelvio

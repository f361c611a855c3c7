#pragma once

#include <condition_variable>
#include <mutex>

namespace Zelvio {

// What the handles' links share to count their readers: a small pool of
// mutexes, each with its condition, picked by the link's address. A link's
// fields change under its pool mutex, held for a few instructions and never
// across a call, so links need no mutex of their own. The thread's own reads
// are counted too: a thread that deletes an object it still reads must not
// wait for itself.
class CHandleReaders {
public:
    struct Slot {
        std::mutex mutex;
        std::condition_variable released;
    };

    static Slot& SlotFor(const void* link);

    // This thread's reads of a link.
    static void AddOwn(const void* link);
    static void RemoveOwn(const void* link);
    static int OwnCount(const void* link);
};

}  // namespace Zelvio

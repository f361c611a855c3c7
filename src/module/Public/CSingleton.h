#pragma once

#include "CNoncopyable.h"

#include <zorp/Zorp.h>

#include <atomic>

namespace Zelvio {

// The one process-wide instance of T, created on the first Instance() call and
// deleted at process exit (holders go in the reverse order of their first use).
template <class T>
class CSingleton : private CNoncopyable {
public:
    static T* Instance()
    {
        T* instance = Published().load(std::memory_order_acquire);
        if (instance)
            return instance;
        ZORP_Guard guard(Mutex());
        Holder& holder = TheHolder();
        if (!holder.object) {
            // An exception of T's constructor leaves no instance behind.
            holder.object = new T;
            Published().store(holder.object, std::memory_order_release);
        }
        return holder.object;
    }

protected:
    CSingleton() = default;
    ~CSingleton() = default;

private:
    struct Holder {
        T* object = nullptr;
        ~Holder()
        {
            Published().store(nullptr, std::memory_order_release);
            delete object;
        }
    };

    static Holder& TheHolder()
    {
        static Holder holder;
        return holder;
    }

    static std::atomic<T*>& Published()
    {
        static std::atomic<T*> published{nullptr};
        return published;
    }

    static ZORP_Mutex& Mutex()
    {
        static ZORP_Mutex mutex;
        return mutex;
    }
};

}  // namespace Zelvio

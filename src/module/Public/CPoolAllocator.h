#pragma once

#include "CBlockPool.h"

#include <cstddef>
#include <new>

namespace Zelvio {

// A standard allocator over the block pools, for one object at a time (the
// shared state of a handle, made with std::allocate_shared); arrays go to
// the general heap.
template <class T>
class CPoolAllocator {
public:
    using value_type = T;

    CPoolAllocator() = default;
    template <class U>
    CPoolAllocator(const CPoolAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= 8, "pool blocks are 8-aligned");
        if (n == 1)
            return static_cast<T*>(CBlockPool::Of<sizeof(T)>().Allocate());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1) {
            CBlockPool::Of<sizeof(T)>().Deallocate(p);
            return;
        }
        ::operator delete(p);
    }

    template <class U>
    bool operator==(const CPoolAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const CPoolAllocator<U>&) const noexcept
    {
        return false;
    }
};

}  // namespace Zelvio

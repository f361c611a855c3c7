#pragma once

#include "CBlockPool.h"

#include <cstddef>
#include <new>

namespace Zelvio {

// A base that makes `new T` take its block from T's pool. A class derived
// from T (a test's double) has another size and uses the general heap; the
// sized delete of a virtual destructor tells the two apart.
template <class T>
class CPooledObject {
public:
    static void* operator new(std::size_t size)
    {
        static_assert(alignof(T) <= 8, "pool blocks are 8-aligned");
        if (size == sizeof(T))
            return CBlockPool::Of<sizeof(T)>().Allocate();
        return ::operator new(size);
    }

    static void operator delete(void* p, std::size_t size) noexcept
    {
        if (size == sizeof(T))
            CBlockPool::Of<sizeof(T)>().Deallocate(p);
        else
            ::operator delete(p);
    }

protected:
    CPooledObject() = default;
    ~CPooledObject() = default;
};

}  // namespace Zelvio

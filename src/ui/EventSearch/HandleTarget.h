#pragma once

#include "Public/CHandle.h"

namespace qZelvio {

// The object a handle refers to, null when it is empty; two handles name the
// same object when their targets are equal.
template <class T>
T* HandleTarget(const Zelvio::CHandle<T>& handle)
{
    // Searches look up thousands of keys of objects long gone: an empty
    // handle is no exception.
    if (handle.Empty())
        return nullptr;
    try {
        return handle.CurrentLink().get();
    } catch (const Zelvio::CHandleException&) {
        return nullptr;
    }
}

}  // namespace qZelvio

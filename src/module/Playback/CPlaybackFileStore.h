#pragma once

#include "CDVRContinuousFile.h"
#include "CDVREventFile.h"
#include "CDVRLabelFile.h"
#include "CDVRSmartFile.h"
#include "CNASContinuousFile.h"
#include "CNVRContinuousFile.h"

#include <boost/pool/object_pool.hpp>

#include <new>
#include <utility>

namespace Zelvio {

// The records of one search, one object pool per kind, so that thousands of
// records are allocated in chunks and freed in one sweep when the store goes.
// A store is shared by its search and every list handed out from it
// (CPlaybackFileList): the records live as long as the last of them.
// Not thread-safe: only its finder allocates, on the finder's thread.
class CPlaybackFileStore {
public:
    CPlaybackFileStore() = default;
    CPlaybackFileStore(const CPlaybackFileStore&) = delete;
    CPlaybackFileStore& operator=(const CPlaybackFileStore&) = delete;

    // Each throws std::bad_alloc when its pool is exhausted.
    template <typename... Args> CDVRContinuousFile* AllocDVRContiFile(Args&&... args)
    {
        return Construct(m_dvrPool, std::forward<Args>(args)...);
    }
    template <typename... Args> CNASContinuousFile* AllocNASContiFile(Args&&... args)
    {
        return Construct(m_nasPool, std::forward<Args>(args)...);
    }
    template <typename... Args> CNVRContinuousFile* AllocNVRContiFile(Args&&... args)
    {
        return Construct(m_nvrPool, std::forward<Args>(args)...);
    }
    template <typename... Args> CDVRSmartFile* AllocSmartFile(Args&&... args)
    {
        return Construct(m_smartPool, std::forward<Args>(args)...);
    }
    template <typename... Args> CDVRLabelFile* AllocLabelFile(Args&&... args)
    {
        return Construct(m_labelPool, std::forward<Args>(args)...);
    }
    template <typename... Args> CDVREventFile* AllocEventFile(Args&&... args)
    {
        return Construct(m_eventPool, std::forward<Args>(args)...);
    }

private:
    template <typename T, typename... Args> static T* Construct(boost::object_pool<T>& pool, Args&&... args)
    {
        T* memory = pool.malloc();
        if (!memory)
            throw std::bad_alloc();
        try {
            return new (memory) T(std::forward<Args>(args)...);
        } catch (...) {
            pool.free(memory);
            throw;
        }
    }

    // Destroying a pool destroys every record still allocated in it.
    boost::object_pool<CDVRContinuousFile> m_dvrPool;
    boost::object_pool<CNASContinuousFile> m_nasPool;
    boost::object_pool<CNVRContinuousFile> m_nvrPool;
    boost::object_pool<CDVRSmartFile> m_smartPool;
    boost::object_pool<CDVRLabelFile> m_labelPool;
    boost::object_pool<CDVREventFile> m_eventPool;
};

}  // namespace Zelvio

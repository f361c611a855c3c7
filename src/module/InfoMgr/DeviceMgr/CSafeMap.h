#pragma once

#include <zorp/Zorp.h>

#include <map>

namespace Zelvio {

// An ordered map with its mutex beside it; readers look keys up holding
// the mutex themselves.
template <class K, class V>
class CSafeMap {
public:
    CSafeMap() = default;
    CSafeMap(const CSafeMap&) = delete;
    CSafeMap& operator=(const CSafeMap&) = delete;

    void Storage(K key, V value)
    {
        ZORP_Guard guard(m_mutex);
        m_map[key] = value;
    }

    void Remove(K key)
    {
        ZORP_Guard guard(m_mutex);
        m_map.erase(key);
    }

    std::map<K, V> m_map;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

#pragma once

#include <zorp/Zorp.h>

#include <map>

namespace Zelvio {

// How library callbacks find their object from a number they are handed
// (a device login, a player port). The map never owns the objects; each
// object removes itself before it goes.
template <class T>
class CSafeMapPointer {
public:
    CSafeMapPointer() = default;
    CSafeMapPointer(const CSafeMapPointer&) = delete;
    CSafeMapPointer& operator=(const CSafeMapPointer&) = delete;

    // A key already present keeps its first object.
    void Storage(int key, T* object)
    {
        ZORP_Guard guard(m_mutex);
        m_map.emplace(key, object);
    }

    void Remove(int key)
    {
        ZORP_Guard guard(m_mutex);
        m_map.erase(key);
    }

    // Removes the entry only while it is this object's, so one object never
    // takes another's entry away.
    void Remove(int key, const T* object)
    {
        ZORP_Guard guard(m_mutex);
        auto it = m_map.find(key);
        if (it != m_map.end() && it->second == object)
            m_map.erase(it);
    }

    // Calls use(object) for the key's object with the map locked, so the
    // object cannot go away meanwhile (it removes itself under the same
    // lock); false when the key is absent. use must not touch this map.
    template <class Use>
    bool Find(int key, Use&& use) const
    {
        ZORP_Guard guard(m_mutex);
        auto it = m_map.find(key);
        if (it == m_map.end())
            return false;
        use(it->second);
        return true;
    }

private:
    std::map<int, T*> m_map;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

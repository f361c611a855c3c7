#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace Zelvio {

// The 32-bit user values under which stream owners hand themselves to a
// library callback. An owner stops its stream (so no callback of it runs
// any more) before it leaves, so a callback may use the object it found
// after the lookup.
template <class T>
class CallbackOwners {
public:
    static unsigned int Add(T* owner)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        static unsigned int next = 0;
        do {
            ++next;
        } while (next == 0 || Map().count(next));
        Map()[next] = owner;
        return next;
    }
    static void Remove(unsigned int user)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Map().erase(user);
    }
    static T* Find(unsigned int user)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto found = Map().find(user);
        return found == Map().end() ? nullptr : found->second;
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<unsigned int, T*>& Map()
    {
        static std::map<unsigned int, T*> map;
        return map;
    }
};

// Releases a held re-entrant lock for a scope (a notification that must
// not run under it) and takes it again.
template <class Mutex>
class CUnlockedScope {
public:
    explicit CUnlockedScope(Mutex& mutex) : m_mutex(mutex) { m_mutex.Unlock(); }
    ~CUnlockedScope() { m_mutex.Lock(); }
    CUnlockedScope(const CUnlockedScope&) = delete;
    CUnlockedScope& operator=(const CUnlockedScope&) = delete;

private:
    Mutex& m_mutex;
};

}  // namespace Zelvio

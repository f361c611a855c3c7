#pragma once

#include <atomic>

namespace Zelvio {

// Shows a value in an atomic for one scope and puts the resting value back
// when the scope ends, by an exception too: what an observable tells its
// observers about the one notification under way.
template <class T>
class CScopedValue {
public:
    CScopedValue(std::atomic<T>& slot, T value, T rest) : m_slot(slot), m_rest(rest) { m_slot.store(value); }
    ~CScopedValue() { m_slot.store(m_rest); }
    CScopedValue(const CScopedValue&) = delete;
    CScopedValue& operator=(const CScopedValue&) = delete;

private:
    std::atomic<T>& m_slot;
    const T m_rest;
};

}  // namespace Zelvio

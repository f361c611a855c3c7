#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zelvio {

// A list of non-null pointers in one word, for the observer lists that
// thousands of model objects carry and that mostly hold a single entry: the
// word is that entry, or, tagged in its lowest bit, a vector on the heap
// once a second entry comes. Iterators are plain pointers into the list;
// any change invalidates them. Not synchronised: the owner locks.
template <class T>
class CPointerList {
public:
    CPointerList() = default;
    CPointerList(const CPointerList&) = delete;
    CPointerList& operator=(const CPointerList&) = delete;
    ~CPointerList() { clear(); }

    T* const* begin() const
    {
        const std::vector<T*>* many = Many();
        return many ? many->data() : &m_one;
    }
    T* const* end() const
    {
        const std::vector<T*>* many = Many();
        return many ? many->data() + many->size() : &m_one + (m_one ? 1 : 0);
    }
    bool empty() const { return !m_one; }

    void push_back(T* pointer)
    {
        if (!m_one) {
            m_one = pointer;
            return;
        }
        std::vector<T*>* many = Many();
        if (!many) {
            // A camera is watched by a row of each of its trees: room for
            // them at once rather than a regrowth per tree.
            many = new std::vector<T*>;
            many->reserve(kFirstRoom);
            many->push_back(m_one);
            many->push_back(pointer);
            m_one = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(many) | 1u);
            return;
        }
        many->push_back(pointer);
    }

    // at is one of this list's iterators.
    void erase(T* const* at)
    {
        std::vector<T*>* many = Many();
        if (!many) {
            m_one = nullptr;
            return;
        }
        many->erase(many->begin() + (at - many->data()));
        if (many->size() <= 1) {
            m_one = many->empty() ? nullptr : many->front();
            delete many;
        }
    }

    void clear()
    {
        delete Many();
        m_one = nullptr;
    }

private:
    std::vector<T*>* Many() const
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(m_one);
        return bits & 1u ? reinterpret_cast<std::vector<T*>*>(bits & ~std::uintptr_t(1)) : nullptr;
    }

    static constexpr size_t kFirstRoom = 4;

    T* m_one = nullptr;
};

}  // namespace Zelvio

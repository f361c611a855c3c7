#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

#include <sodium.h>

// The two copies a configuration window keeps of a device record: the
// loaded one, equal to what the device holds as far as the window knows, and
// the edited one that the widgets show and store into. An item is written
// when the two differ; both are compared and copied whole, byte for byte.
//
// ConfigRecord holds a record (or an array of N records) by value;
// ConfigBlock holds one record on the heap, absent until Allocate. Both
// start zeroed.
template <typename T, size_t N = 1> class ConfigRecord {
    static_assert(std::is_trivially_copyable<T>::value, "device records are copied as bytes");

public:
    static constexpr size_t kCount = N;

    ConfigRecord() { Clear(); }

    T& Loaded(size_t i = 0) { return m_loaded[i]; }
    const T& Loaded(size_t i = 0) const { return m_loaded[i]; }
    T& Edited(size_t i = 0) { return m_edited[i]; }
    const T& Edited(size_t i = 0) const { return m_edited[i]; }
    // Whole arrays, for the business calls that fill N entries at once.
    T* LoadedArray() { return m_loaded; }
    T* EditedArray() { return m_edited; }

    // Both copies zeroed, as before each read.
    void Clear()
    {
        memset(static_cast<void*>(m_loaded), 0, sizeof m_loaded);
        memset(static_cast<void*>(m_edited), 0, sizeof m_edited);
    }
    // Both copies zeroed where the compiler cannot leave it out, for records
    // that hold secrets.
    void Wipe()
    {
        sodium_memzero(static_cast<void*>(m_loaded), sizeof m_loaded);
        sodium_memzero(static_cast<void*>(m_edited), sizeof m_edited);
    }
    // After a read into the loaded copy: the edited copy equals it.
    void CopyLoadedToEdited() { memcpy(static_cast<void*>(m_edited), m_loaded, sizeof m_loaded); }
    // After a successful write of the edited copy.
    void Commit() { memcpy(static_cast<void*>(m_loaded), m_edited, sizeof m_loaded); }
    void Commit(size_t i) { memcpy(static_cast<void*>(&m_loaded[i]), &m_edited[i], sizeof(T)); }

    bool Differs() const { return memcmp(m_loaded, m_edited, sizeof m_loaded) != 0; }
    bool Differs(size_t i) const { return memcmp(&m_loaded[i], &m_edited[i], sizeof(T)) != 0; }

private:
    T m_loaded[N];
    T m_edited[N];
};

template <typename T> class ConfigBlock {
    static_assert(std::is_trivially_copyable<T>::value, "device records are copied as bytes");

public:
    bool Allocated() const { return m_loaded != nullptr; }
    // Both copies, zeroed; a second call zeroes them again.
    void Allocate()
    {
        if (!m_loaded) {
            m_loaded = std::make_unique<T>();
            m_edited = std::make_unique<T>();
        }
        memset(static_cast<void*>(m_loaded.get()), 0, sizeof(T));
        memset(static_cast<void*>(m_edited.get()), 0, sizeof(T));
    }
    void Free()
    {
        m_loaded.reset();
        m_edited.reset();
    }

    // Only when allocated.
    T& Loaded() { return *m_loaded; }
    const T& Loaded() const { return *m_loaded; }
    T& Edited() { return *m_edited; }
    const T& Edited() const { return *m_edited; }

    void CopyLoadedToEdited()
    {
        if (Allocated())
            memcpy(static_cast<void*>(m_edited.get()), m_loaded.get(), sizeof(T));
    }
    void Commit()
    {
        if (Allocated())
            memcpy(static_cast<void*>(m_loaded.get()), m_edited.get(), sizeof(T));
    }
    // An absent block never differs: nothing of it was read.
    bool Differs() const { return Allocated() && memcmp(m_loaded.get(), m_edited.get(), sizeof(T)) != 0; }

private:
    std::unique_ptr<T> m_loaded;
    std::unique_ptr<T> m_edited;
};

// The rule every save item follows: nothing when the record's two copies are
// equal; else write(edited) is sent and its result kept in slot, and on 0
// the edited copy becomes the loaded one. True when the item was written.
template <typename Record, typename Write> bool WriteChangedRecord(Record& record, int& slot, Write write)
{
    if (!record.Differs())
        return false;
    slot = write(record.Edited());
    if (slot != 0)
        return false;
    record.Commit();
    return true;
}

// The record exchanges that the configuration business operations share.
// Records travel whole, with their own size as the length; a record's bytes
// are never logged (several hold passwords).
#pragma once

#include <corlink/Corlink.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Zelvio {
namespace CfgExchange {

// How a read reports a failure: -1, or the SDK's error code.
enum class Failure { MinusOne, ErrorCode };

// The SDK's error code after a failed call; -1 when it gave none, so that a
// failure is never taken for success.
inline int ErrorCode()
{
    uint32_t error = CORLINK_GetLastError();
    return error != 0 && error <= 0x7FFFFFFFu ? int(error) : -1;
}

inline int Failed(Failure failure)
{
    return failure == Failure::ErrorCode ? ErrorCode() : -1;
}

template <typename T> void SetSizeWord(T* record)
{
    static_assert(sizeof(T) >= sizeof(uint32_t), "a size word needs four bytes");
    const uint32_t size = sizeof(T);
    memcpy(record, &size, sizeof(size));
}

template <typename T> uint32_t SizeWordOf(const T* record)
{
    uint32_t word;
    memcpy(&word, record, sizeof(word));
    return word;
}

// Reads into a cleared private copy (on the heap: some records are large)
// and hands it over only on success. sizeWord: the copy carries its size.
template <typename T>
int Read(int userId, uint32_t command, int32_t channel, T* record, Failure failure = Failure::MinusOne,
         bool sizeWord = false)
{
    static_assert(std::is_trivially_copyable<T>::value, "SDK records are plain bytes");
    if (userId < 0 || !record)
        return -1;
    auto copy = std::make_unique<T>();
    if (sizeWord)
        SetSizeWord(copy.get());
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, command, channel, copy.get(), sizeof(T), &returned))
        return Failed(failure);
    memcpy(record, copy.get(), sizeof(T));
    return 0;
}

// Reads straight into the caller's record.
template <typename T> int ReadDirect(int userId, uint32_t command, int32_t channel, T* record)
{
    if (userId < 0 || !record)
        return -1;
    uint32_t returned = 0;
    return CORLINK_GetDVRConfig(userId, command, channel, record, sizeof(T), &returned) ? 0 : -1;
}

// Writes the caller's record itself.
template <typename T> int Write(int userId, uint32_t command, int32_t channel, const T* record)
{
    if (userId < 0 || !record)
        return -1;
    return CORLINK_SetDVRConfig(userId, command, channel, record, sizeof(T)) ? 0 : -1;
}

// Writes the caller's record after storing its size in its size word.
template <typename T> int WriteSized(int userId, uint32_t command, int32_t channel, T* record)
{
    if (userId < 0 || !record)
        return -1;
    SetSizeWord(record);
    return CORLINK_SetDVRConfig(userId, command, channel, record, sizeof(T)) ? 0 : -1;
}

// A read through a call of its own, (user id, record) or with an argument
// before the record, into a private copy.
template <typename T, typename Call>
int ReadByCall(int userId, T* record, Call call, Failure failure = Failure::MinusOne, bool sizeWord = false)
{
    if (userId < 0 || !record)
        return -1;
    auto copy = std::make_unique<T>();
    if (sizeWord)
        SetSizeWord(copy.get());
    if (!call(copy.get()))
        return Failed(failure);
    memcpy(record, copy.get(), sizeof(T));
    return 0;
}

}  // namespace CfgExchange
}  // namespace Zelvio

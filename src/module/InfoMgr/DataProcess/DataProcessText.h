#pragma once

// Small helpers shared by the table classes (internal to DataProcess).

#include "Log/LogService.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace Zelvio {
namespace DataProcessText {

// Every byte of a record zero: what a lookup by key answers for no row.
template <class T>
void ZeroRecord(T& record)
{
    static_assert(std::is_trivially_copyable_v<T>, "a record holding strings is cleared field by field");
    std::memset(static_cast<void*>(&record), 0, sizeof record);
}

// The stored form of a password that is replayed to a peer.
inline std::string StoredPassword(const char* plain, const char* table)
{
    std::string stored = CSingleton<CSecretStore>::Instance()->Encrypt(plain);
    if (stored.empty() && plain[0] != '\0')
        ZLOG(ERR, "[ov][%s]Cannot encrypt a password, it is not stored", table);
    return stored;
}

// The password of a stored text; an older plain value passes as it is.
inline std::string PlainPassword(const std::string& stored, const char* table)
{
    std::string plain;
    if (!CSingleton<CSecretStore>::Instance()->Decrypt(stored, plain))
        ZLOG(ERR, "[ov][%s]A stored password cannot be decrypted", table);
    return plain;
}

}  // namespace DataProcessText
}  // namespace Zelvio

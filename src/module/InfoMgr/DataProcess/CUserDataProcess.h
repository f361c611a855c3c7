#pragma once

#include "Public/CPasswordHash.h"

#include <cstdint>
#include <ctime>
#include <vector>

namespace Zelvio {

// A row of TInfo_User: one local account.
struct tagUserData {
    enum UserLevel : int32_t { SuperAdmin = 0, Admin = 1, Operator = 2 };

    uint32_t LSH = static_cast<uint32_t>(-1);
    char Name[65] = {0};
    // The stored form: an Argon2id hash (CPasswordHash); a plain value only in
    // a row that comes from an older or imported file.
    char Password[CPasswordHash::kStoredSize] = {0};
    UserLevel Type = SuperAdmin;
    uint32_t LoginTimes = 0;
    time_t LastLoginTime = 0;  // 0: never
};

// Table TInfo_User. A password is never written in clear: a record whose
// Password is not a hash has it hashed first, and when hashing fails nothing
// is written.
class CUserDataProcess {
public:
    static void DeleteAll();
    static void DeleteByLSH(unsigned int lsh);
    static void Update(const tagUserData& user);
    // Sets the record's LSH (left -1 when nothing was written) and leaves the
    // stored hash in its Password.
    static void InsertInto(tagUserData& user);
    // In row order.
    static void SelectAll(std::vector<tagUserData>& users);
};

}  // namespace Zelvio

#include "CPasswordHash.h"

#include "Utility.h"

#include <sodium.h>

#include <atomic>
#include <cstring>

namespace Zelvio {

static_assert(CPasswordHash::kStoredSize == crypto_pwhash_STRBYTES, "stored hash size");

namespace {

std::atomic<unsigned long long> s_opsLimit {crypto_pwhash_OPSLIMIT_INTERACTIVE};
std::atomic<size_t> s_memLimit {crypto_pwhash_MEMLIMIT_INTERACTIVE};

const char* const kPrefix = crypto_pwhash_argon2id_STRPREFIX;

}  // namespace

void CPasswordHash::SetLimits(unsigned long long opsLimit, size_t memLimit)
{
    s_opsLimit = opsLimit < crypto_pwhash_OPSLIMIT_MIN ? crypto_pwhash_OPSLIMIT_MIN : opsLimit;
    s_memLimit = memLimit < crypto_pwhash_MEMLIMIT_MIN ? crypto_pwhash_MEMLIMIT_MIN : memLimit;
}

void CPasswordHash::ResetLimits()
{
    s_opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    s_memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

std::string CPasswordHash::Significant(const std::string& password)
{
    char field[kMaxPasswordBytes + 1];
    CopyText(field, password);
    return field;
}

bool CPasswordHash::IsHash(const std::string& stored)
{
    if (stored.compare(0, strlen(kPrefix), kPrefix) != 0 || stored.size() >= kStoredSize)
        return false;
    if (sodium_init() < 0)
        return false;
    return crypto_pwhash_str_needs_rehash(stored.c_str(), s_opsLimit, s_memLimit) != -1;
}

std::string CPasswordHash::Hash(const std::string& password)
{
    if (sodium_init() < 0)
        return std::string();
    std::string significant = Significant(password);
    char stored[crypto_pwhash_STRBYTES];
    int result = crypto_pwhash_str(stored, significant.data(), significant.size(), s_opsLimit, s_memLimit);
    sodium_memzero(&significant[0], significant.size());
    if (result != 0)
        return std::string();
    return stored;
}

CPasswordHash::Result CPasswordHash::Verify(const std::string& stored, const std::string& password)
{
    std::string significant = Significant(password);
    Result result = Mismatch;
    if (IsHash(stored)) {
        if (crypto_pwhash_str_verify(stored.c_str(), significant.data(), significant.size()) == 0)
            result = crypto_pwhash_str_needs_rehash(stored.c_str(), s_opsLimit, s_memLimit) == 0 ? Match
                                                                                                 : MatchNeedsRehash;
    } else {
        // An older plain value, compared as the records keep it.
        std::string plain = Significant(stored);
        if (plain.size() == significant.size()
            && (plain.empty() || sodium_memcmp(plain.data(), significant.data(), plain.size()) == 0))
            result = MatchNeedsRehash;
        sodium_memzero(&plain[0], plain.size());
    }
    sodium_memzero(&significant[0], significant.size());
    return result;
}

}  // namespace Zelvio

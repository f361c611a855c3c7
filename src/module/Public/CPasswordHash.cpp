#include "CPasswordHash.h"

#include "Utility.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Zelvio {

static_assert(CPasswordHash::kStoredSize == crypto_pwhash_STRBYTES, "stored hash size");

namespace {

std::atomic<unsigned long long> s_opsLimit {crypto_pwhash_OPSLIMIT_INTERACTIVE};
std::atomic<size_t> s_memLimit {crypto_pwhash_MEMLIMIT_INTERACTIVE};

const char* const kPrefix = crypto_pwhash_argon2id_STRPREFIX;

// A stored hash may cost this many times what this client writes: more is
// no hash of ours, and would hold the login for minutes or hours.
constexpr unsigned long long kCostMargin = 4;
// Argon2 1.3, the only version libsodium writes.
constexpr unsigned long long kArgon2Version = 0x13;

// The decimal number at text[at] up to the character end; at moves past end.
bool ReadNumber(const std::string& text, size_t& at, char end, unsigned long long& value)
{
    const size_t first = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 10)
        value = value * 10 + static_cast<unsigned long long>(text[at++] - '0');
    if (at == first || at >= text.size() || text[at] != end)
        return false;
    ++at;
    return true;
}

bool ReadField(const std::string& text, size_t& at, const char* name, char end, unsigned long long& value)
{
    const size_t length = strlen(name);
    if (text.compare(at, length, name) != 0)
        return false;
    at += length;
    return ReadNumber(text, at, end, value);
}

// Whether the cost that a stored hash names ($argon2id$v=19$m=KiB,t=passes,
// p=lanes$...) is one this client could have written; checked before
// libsodium runs it.
bool AffordableCost(const std::string& stored)
{
    size_t at = strlen(kPrefix);
    unsigned long long version = 0;
    unsigned long long memoryKiB = 0;
    unsigned long long passes = 0;
    unsigned long long lanes = 0;
    if (!ReadField(stored, at, "v=", '$', version) || !ReadField(stored, at, "m=", ',', memoryKiB)
        || !ReadField(stored, at, "t=", ',', passes) || !ReadField(stored, at, "p=", '$', lanes))
        return false;
    const unsigned long long opsLimit
        = std::max<unsigned long long>(s_opsLimit, crypto_pwhash_OPSLIMIT_INTERACTIVE);
    const unsigned long long memLimit
        = std::max<unsigned long long>(s_memLimit, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    return version == kArgon2Version && passes <= kCostMargin * opsLimit
        && memoryKiB <= kCostMargin * memLimit / 1024 && lanes >= 1 && lanes <= kCostMargin;
}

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
        // A hash of absurd cost is refused as a wrong password would be.
        if (AffordableCost(stored)
            && crypto_pwhash_str_verify(stored.c_str(), significant.data(), significant.size()) == 0)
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

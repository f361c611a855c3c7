#pragma once

#include <cstddef>
#include <string>

namespace Zelvio {

// Local user passwords at rest: salted Argon2id hashes of the password's
// first 64 bytes (cut at a character boundary, as the user records keep it).
// A plain value from an older or imported file is still accepted once, by
// comparison, so that its owner can log in and the caller can store the hash.
class CPasswordHash {
public:
    // Room for a stored hash and its terminating NUL.
    static constexpr size_t kStoredSize = 128;
    // The part of a password that counts.
    static constexpr size_t kMaxPasswordBytes = 64;

    enum Result {
        Mismatch,
        Match,
        // Matched a plain value or a hash made with other limits: store a
        // new hash.
        MatchNeedsRehash,
    };

    // The stored form of a password; empty when hashing fails (out of memory).
    static std::string Hash(const std::string& password);
    // A hash whose cost goes far beyond what this class writes (its limits
    // or the interactive ones, whichever is higher) never matches, so that
    // a doctored record cannot hold the login.
    static Result Verify(const std::string& stored, const std::string& password);
    // Whether a stored text is a hash this class understands.
    static bool IsHash(const std::string& stored);
    // The first 64 bytes that count, cut at a character boundary.
    static std::string Significant(const std::string& password);

    // Hashing cost; the interactive limits by default. Tests lower them;
    // values below the least that Argon2id allows take that least.
    static void SetLimits(unsigned long long opsLimit, size_t memLimit);
    static void ResetLimits();
};

}  // namespace Zelvio

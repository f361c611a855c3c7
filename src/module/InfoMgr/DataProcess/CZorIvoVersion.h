#pragma once

#include <cstdint>
#include <string>

namespace Zelvio {

// The schema version of a client database, four numbers; all zero is the
// invalid version. Stored in the settings row as one decimal integer: with a
// minor number major*10^8 + minor*10^6 + third*10^3 + fourth, without one
// major*10^8 + third*10^4 + fourth.
struct CZorIvoVersion {
    uint16_t wMajor = 0;
    uint16_t wMinor = 0;
    uint16_t wThird = 0;
    uint16_t wFourth = 0;

    CZorIvoVersion() = default;
    // The stored integer; a negative one gives the invalid version.
    explicit CZorIvoVersion(int number);
    // "major.minor.third.fourth"; anything outside the stored form's bounds,
    // fewer than four parts or a part that is no decimal number is invalid.
    explicit CZorIvoVersion(const std::string& text);

    bool IsValid() const { return wMajor || wMinor || wThird || wFourth; }
    // wMajor + (wMinor << 16) + (wThird << 32) + (wFourth << 48).
    uint64_t Pack() const;
    // The stored integer form.
    int ToNumber() const;
    std::string ToString() const;

    int CompareTo(const CZorIvoVersion& other) const;
    bool operator==(const CZorIvoVersion& other) const { return CompareTo(other) == 0; }
    bool operator!=(const CZorIvoVersion& other) const { return CompareTo(other) != 0; }
    bool operator<(const CZorIvoVersion& other) const { return CompareTo(other) < 0; }
    bool operator>(const CZorIvoVersion& other) const { return CompareTo(other) > 0; }
    bool operator<=(const CZorIvoVersion& other) const { return CompareTo(other) <= 0; }
    bool operator>=(const CZorIvoVersion& other) const { return CompareTo(other) >= 0; }
};

} // namespace Zelvio

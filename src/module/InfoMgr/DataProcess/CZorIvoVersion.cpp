#include "CZorIvoVersion.h"

#include "StringToArray.h"

#include <vector>

namespace Zelvio {

namespace {

// A decimal number of at most `limit`; false for anything else.
bool ReadPart(const std::string& text, unsigned limit, uint16_t& value)
{
    if (text.empty() || text.size() > 5)
        return false;
    unsigned number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + unsigned(c - '0');
    }
    if (number > limit)
        return false;
    value = uint16_t(number);
    return true;
}

} // namespace

CZorIvoVersion::CZorIvoVersion(int number)
{
    if (number < 0)
        return;
    wMajor = uint16_t(number / 100000000);
    wMinor = uint16_t(number % 100000000 / 1000000);
    if (wMinor != 0) {
        wThird = uint16_t(number % 1000000 / 1000);
        wFourth = uint16_t(number % 1000);
    } else {
        wThird = uint16_t(number % 1000000 / 10000);
        wFourth = uint16_t(number % 10000);
    }
}

CZorIvoVersion::CZorIvoVersion(const std::string& text)
{
    std::vector<std::string> parts;
    StringToArray<std::string>(parts, text, '.');
    if (parts.size() < 4)
        return;
    CZorIvoVersion read;
    bool ok = ReadPart(parts[0], 20, read.wMajor) && ReadPart(parts[1], 99, read.wMinor)
        && ReadPart(parts[2], read.wMinor ? 999 : 99, read.wThird)
        && ReadPart(parts[3], read.wMinor ? 999 : 9999, read.wFourth);
    if (ok)
        *this = read;
}

uint64_t CZorIvoVersion::Pack() const
{
    return uint64_t(wMajor) + (uint64_t(wMinor) << 16) + (uint64_t(wThird) << 32) + (uint64_t(wFourth) << 48);
}

int CZorIvoVersion::ToNumber() const
{
    if (wMinor != 0)
        return wMajor * 100000000 + wMinor * 1000000 + wThird * 1000 + wFourth;
    return wMajor * 100000000 + wThird * 10000 + wFourth;
}

std::string CZorIvoVersion::ToString() const
{
    return std::to_string(wMajor) + "." + std::to_string(wMinor) + "." + std::to_string(wThird) + "."
        + std::to_string(wFourth);
}

int CZorIvoVersion::CompareTo(const CZorIvoVersion& other) const
{
    const uint16_t mine[] = { wMajor, wMinor, wThird, wFourth };
    const uint16_t theirs[] = { other.wMajor, other.wMinor, other.wThird, other.wFourth };
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

} // namespace Zelvio

#pragma once

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace Zelvio {

// The first blank-separated word of text, as a string stream reads it.
template <typename T> T ConvertFromString(const std::string& text);

template <> inline std::string ConvertFromString<std::string>(const std::string& text)
{
    std::istringstream in(text);
    std::string word;
    in >> word;
    return word;
}

// A number in a text that came from outside (a device, a document): leading
// blanks, an optional sign and decimal digits, anything after them ignored.
// A text that does not start with a number gives 0, and so does a number
// that does not fit T: a broken text never turns into a huge or wrapped value.
template <typename T> T ReadLeadingNumber(const std::string& text)
{
    static_assert(std::is_integral<T>::value, "numbers only");
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || text[at] < '0' || text[at] > '9')
        return 0;
    // Accumulated in 64 bits and capped, so a long run of digits cannot overflow.
    constexpr uint64_t kCap = uint64_t(1) << 40;
    uint64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (magnitude < kCap)
            magnitude = magnitude * 10 + uint64_t(text[at] - '0');
    }
    const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    if (value < int64_t(std::numeric_limits<T>::min()) || value > int64_t(std::numeric_limits<T>::max()))
        return 0;
    return static_cast<T>(value);
}

template <> inline int ConvertFromString<int>(const std::string& text)
{
    return ReadLeadingNumber<int>(text);
}

// Splits text at separator; empty pieces are skipped, every other piece is
// converted with ConvertFromString and appended (a piece of blanks gives an
// empty word, a piece without a leading number gives 0).
template <typename T> void StringToArray(std::vector<T>& parts, const std::string& text, char separator)
{
    parts.clear();
    std::string::size_type begin = 0;
    std::string::size_type end;
    while ((end = text.find(separator, begin)) != std::string::npos) {
        if (end > begin)
            parts.push_back(ConvertFromString<T>(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    if (begin < text.size())
        parts.push_back(ConvertFromString<T>(text.substr(begin)));
}

// A whole decimal number, blanks around it allowed; anything else, or a
// number out of range, is none (a stored text must not turn into a 0).
inline bool TryWholeNumber(const std::string& text, int& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<int>(number);
    return true;
}

// Splits a text the client stored itself into its whole numbers; a piece that
// is not one is skipped rather than read as 0.
inline void StringToWholeNumbers(std::vector<int>& parts, const std::string& text, char separator)
{
    parts.clear();
    std::string::size_type begin = 0;
    std::string::size_type end;
    const auto take = [&parts](const std::string& piece) {
        int value = 0;
        if (TryWholeNumber(piece, value))
            parts.push_back(value);
    };
    while ((end = text.find(separator, begin)) != std::string::npos) {
        if (end > begin)
            take(text.substr(begin, end - begin));
        begin = end + 1;
    }
    if (begin < text.size())
        take(text.substr(begin));
}

inline void AppendArrayValue(std::string& text, int value)
{
    text += std::to_string(value);
}

inline void AppendArrayValue(std::string& text, const std::string& value)
{
    text += value;
}

// The values (numbers in decimal) joined by separator; empty for no values.
template <typename T> void ArrayToString(std::string& text, const std::vector<T>& values, char separator)
{
    text.clear();
    text.reserve(values.size() * 3);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += separator;
        AppendArrayValue(text, values[i]);
    }
}

} // namespace Zelvio

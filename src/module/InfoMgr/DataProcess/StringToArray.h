#pragma once

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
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

// A piece read as T; false when it holds no value of that kind.
template <typename T> bool TryConvertFromString(const std::string& text, T& value);

template <> inline bool TryConvertFromString<std::string>(const std::string& text, std::string& value)
{
    value = ConvertFromString<std::string>(text);
    return true;
}

// A whole decimal number, blanks around it allowed; anything else, or a
// number out of range, is none (a stored text must not turn into a 0).
template <> inline bool TryConvertFromString<int>(const std::string& text, int& value)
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

// Splits text at separator into non-empty parts, each converted as above;
// a part that holds no value is skipped.
template <typename T> void StringToArray(std::vector<T>& parts, const std::string& text, char separator)
{
    parts.clear();
    const auto take = [&parts](const std::string& piece) {
        T value{};
        if (TryConvertFromString<T>(piece, value))
            parts.push_back(value);
    };
    std::string::size_type begin = 0;
    std::string::size_type end;
    while ((end = text.find(separator, begin)) != std::string::npos) {
        if (end > begin)
            take(text.substr(begin, end - begin));
        begin = end + 1;
    }
    if (begin < text.size())
        take(text.substr(begin));
}

// The values in decimal joined by separator; empty for no values.
template <typename T> void ArrayToString(std::string& text, const std::vector<T>& values, char separator)
{
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out << separator;
        out << values[i];
    }
    text = out.str();
}

} // namespace Zelvio

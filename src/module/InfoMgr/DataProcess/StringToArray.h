#pragma once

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

// Splits text at separator into non-empty parts, each converted as above.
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

} // namespace Zelvio

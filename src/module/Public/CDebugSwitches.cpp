/*
 * Keeps names and values in two parallel vectors, matched by index.
 */
#include "CDebugSwitches.h"

#include <markup/CMarkup.h>

#include <cerrno>
#include <cstdlib>

namespace Zelvio {

// The values are sized from m_names, declared first and so already filled; the parameter is moved
// from by then.
CDebugSwitches::CDebugSwitches(std::vector<std::string> names)
    : m_names(std::move(names)), m_values(m_names.size(), true)
{
}

void CDebugSwitches::Parse(const std::string& text)
{
    CMarkup document(text);
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (!document.FindElem(m_names[i]))
            continue;
        std::string data = document.GetData();
        char* end = nullptr;
        // strtol sets errno only on overflow, so an old value must go first.
        errno = 0;
        long value = strtol(data.c_str(), &end, 10);
        if (end != data.c_str() && errno == 0)
            m_values[i] = value != 0;
    }
}

bool CDebugSwitches::Get(const std::string& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name)
            return m_values[i];
    }
    // An unknown name reads as off.
    return false;
}

}  // namespace Zelvio

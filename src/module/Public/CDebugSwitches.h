#pragma once

#include <string>
#include <vector>

namespace Zelvio {

// A named set of debug switches, all on until a text says otherwise.
class CDebugSwitches {
public:
    explicit CDebugSwitches(std::vector<std::string> names);

    // Reads the switches in their order from the inner markup of their part;
    // each search goes on after the previous match, and absent ones keep
    // their value. A value that is no integer leaves the switch as it is.
    void Parse(const std::string& text);

    bool Get(const std::string& name) const;

private:
    std::vector<std::string> m_names;
    std::vector<bool> m_values;
};

}  // namespace Zelvio

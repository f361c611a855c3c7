#pragma once

#include <string>

namespace Zelvio {

// A clip or download is written under a working name "<group>_<camera>_<clock>"
// and named after its first and last frame once it is finished:
// "<group>_<camera>_<first>_<last>_<clock>".
std::string ClipNameWithTimes(const std::string& name, long first, long last);

}  // namespace Zelvio

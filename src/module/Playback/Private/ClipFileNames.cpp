#include "ClipFileNames.h"

#include "Public/TimeString.h"

namespace Zelvio {

std::string ClipNameWithTimes(const std::string& name, long first, long last)
{
    const std::string times = "_" + StdTimeToSimpStr(first) + "_" + StdTimeToSimpStr(last);
    // Before the last "_", the one before the clock count.
    const size_t at = name.rfind('_');
    if (at == std::string::npos)
        return name + times;
    return name.substr(0, at) + times + name.substr(at);
}

}  // namespace Zelvio

#include "CameraPara.h"

namespace Zelvio {

// Until the capability parser is in, every document gives the empty record,
// which is what a device holds while it is not logged in.
CameraPara::CameraPara(const std::string&) {}

}  // namespace Zelvio

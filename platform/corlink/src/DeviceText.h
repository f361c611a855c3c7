// The devices keep their texts (device and channel names, burnt-in text) in
// the GBK code page, as the client writes them; the world file and the
// stream's payload text are UTF-8. These carry a text across.
#pragma once

#include <cstddef>
#include <string>

namespace CorlinkSim {

// A device text field, up to its first zero byte or its width, as UTF-8.
// A byte the code page does not know shows as "?", as a device draws it.
std::string DeviceTextToUtf8(const char* field, size_t width);
// A UTF-8 text in the devices' code page; a letter it lacks becomes "?".
std::string Utf8ToDeviceText(const std::string& text);

}  // namespace CorlinkSim

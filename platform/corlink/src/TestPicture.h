// Writes the JPEG test picture of a simulated camera.
#pragma once

#include <string>
#include <vector>

namespace CorlinkSim {

// A picture of width by height carrying the device and the channel, both
// drawn (when the process has a GUI application) and as texts of the file
// under the keys "Device" and "Channel". quality is 0 best to 2 average.
bool WriteTestPicture(const std::string& path, int width, int height, int quality, const std::string& device,
    const std::string& channel);
// The same picture as JPEG bytes.
bool RenderTestPicture(int width, int height, int quality, const std::string& device, const std::string& channel,
    std::vector<unsigned char>* bytes);

}  // namespace CorlinkSim

// The JPEG pictures of a simulated camera.
#pragma once

#include <simstream/Encoder.h>

#include <string>
#include <vector>

namespace CorlinkSim {

// The picture a live stream of the source shows at its start, width by
// height: its first frame painted as the player paints it, carrying the
// device and the channel as texts of the file under the keys "Device" and
// "Channel". quality is 0 best to 2 average.
bool WriteStreamPicture(const std::string& path, int width, int height, int quality,
    const SimStream::Encoder::Source& source, const std::string& device, const std::string& channel);

// A chart of width by height carrying the device and the channel, both
// drawn (when the process has a GUI application) and as texts of the
// picture under the keys "Device" and "Channel", as JPEG bytes. quality is 0
// best to 2 average.
bool RenderTestPicture(int width, int height, int quality, const std::string& device, const std::string& channel,
    std::vector<unsigned char>* bytes);

}  // namespace CorlinkSim

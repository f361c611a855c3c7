#include "Utility.h"

#include <algorithm>
#include <iterator>

namespace Zelvio {

namespace {

struct DeviceTypeName {
    int type;
    const char* name;
};

// Sorted by code, for a binary search.
const DeviceTypeName kDeviceTypeNames[] = {
    {1, "DVR"},
    {2, "ATM DVR"},
    {3, "DVS"},
    {4, "Decoder"},
    {5, "Matrix Decoder"},
    {6, "Matrix Encoder"},
    {7, "Video Server"},
    {8, "Hybrid DVR"},
    {9, "Network Camera"},
    {10, "Network Dome"},
    {11, "Encoder"},
    {12, "Mobile DVR"},
    {13, "Card DVR"},
    {14, "Card DVS"},
    {15, "Alarm Host"},
    {16, "Video Wall Controller"},
    {17, "Stream-media Server"},
    {18, "Transcoder"},
    {19, "Storage Server"},
    {20, "Access Controller"},
    {21, "Embedded DVR"},
    {22, "Embedded NVR"},
    {23, "Compact DVR"},
    {24, "Compact NVR"},
    {25, "HD-TVI DVR"},
    {26, "Analog DVR 4ch"},
    {27, "Analog DVR 8ch"},
    {28, "Analog DVR 16ch"},
    {29, "Encoder 1ch"},
    {30, "Encoder 4ch"},
    {31, "Encoder 8ch"},
    {32, "Encoder 16ch"},
    {33, "Box Camera"},
    {34, "Bullet Camera"},
    {35, "Fisheye Camera"},
    {36, "PTZ Camera"},
    {37, "Thermal Camera"},
    {38, "Panoramic Camera"},
    {39, "Dome Camera"},
    {40, "Mini Dome Camera"},
    {41, "Decoder 2ch"},
    {42, "Decoder 4ch"},
    {43, "Decoder 8ch"},
    {44, "Decoder 16ch"},
    {45, "Alarm Input Box"},
    {46, "Alarm Output Box"},
    {47, "Keyboard"},
    {48, "Matrix"},
    {49, "Matrix Switch"},
    {50, "Video Analytics Box"},
    {51, "Wireless Camera"},
    {52, "Wireless NVR"},
    {53, "Body Camera"},
    {54, "Vehicle DVR"},
    {55, "Vehicle NVR"},
    {56, "Speed Dome"},
    {57, "Positioning System"},
    {58, "Explosion-proof Camera"},
    {59, "Covert Camera"},
    {60, "Door Camera"},
    {70, "Multi-channel Encoder"},
    {71, "Multi-channel Decoder"},
    {72, "Stream Relay"},
    {80, "Recording Server"},
    {90, "Backup Server"},
    {100, "NVR"},
    {101, "NVR 8ch"},
    {102, "NVR 16ch"},
    {103, "NVR 32ch"},
    {104, "NVR 64ch"},
    {105, "NVR RAID"},
    {106, "NVR PoE"},
    {107, "Mobile NVR"},
    {150, "Hybrid NVR"},
    {151, "Hybrid NVR RAID"},
    {160, "Smart DVR"},
    {161, "Smart NVR"},
    {185, "Continuous Capture DVR"},
    {186, "Continuous Capture NVR"},
    {200, "Intelligent Server"},
    {201, "Intelligent Encoder"},
    {202, "PC NVR"},
    {203, "PC DVR"},
    {204, "Capture Server"},
    {300, "Smart Camera"},
    {301, "Smart Dome"},
    {302, "Traffic Camera"},
    {303, "Face Camera"},
    {400, "Door Station"},
    {401, "Indoor Station"},
    {500, "Transmission Box"},
    {600, "Optical Transceiver"},
    {700, "Matrix Encoder Board"},
    {701, "Matrix Decoder Board"},
    {705, "Encoder Card"},
    {800, "Video Wall Decoder"},
    {900, "Alarm Panel"},
    {1000, "Cloud Storage"},
    {1001, "Cloud NVR"},
    {2001, "Hybrid Storage"},
    {2002, "Hybrid Storage RAID"},
    {2004, "Storage Array"},
    {2005, "Storage Array RAID"},
    {2201, "Storage Cluster"},
};

}  // namespace

std::string DVRTypeToString(int type)
{
    auto it = std::lower_bound(std::begin(kDeviceTypeNames), std::end(kDeviceTypeNames), type,
                               [](const DeviceTypeName& entry, int code) { return entry.type < code; });
    if (it == std::end(kDeviceTypeNames) || it->type != type)
        return "Unknown";
    return it->name;
}

}  // namespace Zelvio

#pragma once

#include "InfoMgr/DataProcess/CSMSDataProcess.h"

#include <cstdint>
#include <string>

namespace Zelvio {

// Where one live stream comes from and how it is fetched. Equal parameters
// share one connection to the device (see operator==).
struct RealStreamParam {
    enum Mode : int32_t {
        MODE_DEVICE = 0,  // through the device SDK
        MODE_SMS = 1,     // relayed by a stream-media server (RTSP)
        MODE_PUSH = 2,    // pushed by the device after a preview request
    };

    int32_t iMode = MODE_DEVICE;
    int32_t iUserID = -1;          // the device's SDK login handle
    std::string strDeviceIP;       // as the device row stores it: name, IPv4 or IPv6
    uint16_t wDevicePort = 0;      // the device's service port
    int32_t iChannel = -1;         // the channel number on the device
    int32_t iStreamType = 1;       // tagStreamData::StreamTypeEnum
    int32_t iLinkMode = 0;         // tagStreamData::ProtocolType; 0 when relayed
    tagSMSData struSMS;            // the relaying server (mode 1)
    std::string strUserName;       // mode 1 only, for the RTSP URL
    std::string strPassword;       // mode 1 only; never logged
    bool bZeroChannel = false;     // the device's mosaic of all channels
    uint16_t wRtspTunnelPort = 0;  // local port of the RTSP tunnel of a device reached by ID
};

// Mode 0 compares the device, channel, stream type, link mode and the zero
// flag; mode 1 also the relaying server and the user name; mode 2 only the
// login, channel, stream type and link mode. The password and the tunnel
// port never count, and different or unknown modes are never equal.
bool operator==(const RealStreamParam& left, const RealStreamParam& right);
inline bool operator!=(const RealStreamParam& left, const RealStreamParam& right) { return !(left == right); }

}  // namespace Zelvio

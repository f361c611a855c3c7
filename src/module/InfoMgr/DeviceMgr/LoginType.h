#pragma once

namespace Zelvio {

// How a device or NVR is reached; stored in the LoginType column.
struct LoginType {
    enum Type {
        IP_ADDRESS = 0,
        COMMON_DOMAIN = 1,
        // Both reach the device through an address-resolution server; the
        // device pages pick one by the kind of server.
        PRIVATE_DOMAIN = 2,
        PRIVATE_DOMAIN_EX = 3,
        // Devices only: a tunnel of the tunnel kit to the device ID.
        DEVICE_ID = 5,
    };
};

}  // namespace Zelvio

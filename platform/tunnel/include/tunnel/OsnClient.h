// Tunnel kit: opens a local TCP port on 127.0.0.1 that leads to a port of a
// device known only by its device ID (serial number).
#pragma once

#include <cstdint>

#if defined(OSNCLIENT_BUILDING)
#define OSNCLIENT_API __attribute__((visibility("default")))
#else
#define OSNCLIENT_API
#endif

extern "C" {

// Status of a tunnel: 0 connected, 1 connected peer to peer, 2 connected
// through a relay; 3 and above failed.
#define OSN_TUNNEL_CONNECTED 0
#define OSN_TUNNEL_PEER_TO_PEER 1
#define OSN_TUNNEL_RELAY 2
#define OSN_TUNNEL_FAILED 3

// A tunnel; a record whose remotePort is 0 stands for no tunnel.
typedef struct {
    uint32_t remotePort;  // the device port the tunnel reaches
    uint32_t localPort;  // where it listens on 127.0.0.1; 0 when the kit has none
    uint32_t status;
    const char* deviceId;  // the kit's own copy, valid until the tunnel is destroyed
} OSN_TUNNEL_INFO;

// configDirectory: where the kit keeps its settings (ends in "/"). 0 on success.
OSNCLIENT_API int fnOsnClient_startup(const char* configDirectory);
// Destroys every tunnel still open.
OSNCLIENT_API void fnOsnClient_shutdown(void);
// Blocks until the tunnel is usable or has failed; returns the status and
// fills info. localPort 0 lets the kit choose.
OSNCLIENT_API int fnOsnClient_createTunnel(
    const char* deviceId, uint32_t remotePort, uint32_t localPort, OSN_TUNNEL_INFO* info);
// Destroying an empty record does nothing. 0 on success.
OSNCLIENT_API int fnOsnClient_destroyTunnel(OSN_TUNNEL_INFO* info);

}  // extern "C"

// The simulated world as the other stand-ins (tunnel kit, LAN search,
// stream-media client) reach it. Not for the product.
#pragma once

#include <corlink/Corlink.h>

#include <cstdint>

extern "C" {

// Opens a tunnel to the device with this ID (serial) and remote port: the
// status (0 direct, 1 peer to peer, 2 relay, 3 and above failed) and the
// local port on 127.0.0.1 (0 when the device gives none).
CORLINK_API uint32_t CorlinkWorld_OpenTunnel(const char* deviceId, uint16_t remotePort, uint16_t* localPort);
// Non-zero when a tunnel with this local port was open.
CORLINK_API int CorlinkWorld_CloseTunnel(uint16_t localPort);
// Adds a start, set-up or finishing call of another stand-in to the record of
// library calls that tests read.
CORLINK_API void CorlinkWorld_NoteLibraryCall(const char* call);

// A stream-media server's ports as its remote configuration holds them.
struct CorlinkWorld_StreamServerPorts {
    uint16_t rtspPort;
    uint16_t controlPort;
    uint16_t poolLower;
    uint16_t poolUpper;
};

// Results of the two calls below besides 0 (success) and an error that a
// test gave the server.
#define CORLINK_WORLD_SMS_UNREACHABLE 1u  // no server answers there
#define CORLINK_WORLD_SMS_BAD_PORTS 2u    // the server refuses the ports

// The ports of the server that answers at address (or a simulated name) on
// controlPort; ports may be null to test for an answer only.
CORLINK_API uint32_t CorlinkWorld_QueryStreamServer(const char* address, uint16_t controlPort,
                                                    CorlinkWorld_StreamServerPorts* ports);
// Replaces its ports; from then on it answers on the new control port.
CORLINK_API uint32_t CorlinkWorld_ConfigureStreamServer(const char* address, uint16_t controlPort,
                                                        const CorlinkWorld_StreamServerPorts* ports);

}  // extern "C"

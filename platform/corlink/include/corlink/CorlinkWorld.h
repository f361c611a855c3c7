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

}  // extern "C"

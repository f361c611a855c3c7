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

// ------------------------------------------------------------- relaying
//
// A stream-media server relays a device's stream to a client player: the
// client finds the server by its RTSP port, the server connects to the
// device and plays the channel with the user's credentials.

// Results of the relay calls besides 0 (success).
#define CORLINK_WORLD_RELAY_NO_SERVER 1u  // no server answers at that RTSP port
#define CORLINK_WORLD_RELAY_NO_DEVICE 2u  // the server reaches no device there
#define CORLINK_WORLD_RELAY_NO_CHANNEL 3u  // the device has no such channel or stream
#define CORLINK_WORLD_RELAY_REFUSED 4u  // the device refuses the user name or password
#define CORLINK_WORLD_RELAY_NO_HANDLE 5u  // no such relay

// Data types of a relay's callback: the 40-byte header, one packet, and the
// end of the relay (the server or the device went away; no data).
#define CORLINK_WORLD_RELAY_HEADER 1u
#define CORLINK_WORLD_RELAY_DATA 2u
#define CORLINK_WORLD_RELAY_LOST 3u

typedef void (*CorlinkWorld_RelayCallback)(int32_t relay, uint32_t dataType, unsigned char* data, uint32_t length,
                                           void* user);

// 0 when a server on line answers at address (or a simulated name) on rtspPort.
CORLINK_API uint32_t CorlinkWorld_FindRtspServer(const char* address, uint16_t rtspPort);

// What a relay plays: the device's address and service port, its channel
// (the zero channel's number when zero is set) and stream type.
struct CorlinkWorld_RelayTarget {
    const char* serverAddress;
    uint16_t rtspPort;
    const char* deviceAddress;
    uint16_t devicePort;
    int32_t channel;
    int zero;
    int32_t streamType;
    const char* userName;
    const char* password;
};

// Starts relaying: the relay number (0 and above) or -1 with *error set.
// Data come from a thread of the relay's own, paced as the device's streams.
CORLINK_API int32_t CorlinkWorld_OpenRelay(const CorlinkWorld_RelayTarget* target, CorlinkWorld_RelayCallback callback,
                                           void* user, uint32_t* error);
// Returns when no callback of the relay can run any more (from the callback
// itself: when it returns). 0 on success.
CORLINK_API uint32_t CorlinkWorld_CloseRelay(int32_t relay);

// ------------------------------------------------------- network shares
//
// A network share of the world is a folder of recording files reached by a
// host and an exported path; the utility stand-in maps it to a local folder
// and the recording-file stand-in reads its files through that folder.

// Results of the share calls besides 0 (success).
#define CORLINK_WORLD_SHARE_NONE 1u  // no share at that host and path
#define CORLINK_WORLD_SHARE_REFUSED 2u  // the share refuses the user name or password
#define CORLINK_WORLD_SHARE_NO_FOLDER 3u  // the local folder is no directory
#define CORLINK_WORLD_SHARE_BUSY 4u  // the local folder is mapped already
#define CORLINK_WORLD_SHARE_BROKEN 5u  // the share does not answer
#define CORLINK_WORLD_SHARE_NOT_MAPPED 6u  // no share is mapped at the local folder
#define CORLINK_WORLD_SHARE_BAD_ARGUMENT 7u

// Binds the existing local folder to the share; leading slashes of the path
// do not count.
CORLINK_API uint32_t CorlinkWorld_MapShare(const char* host, const char* path, const char* folder,
                                           const char* userName, const char* password);
CORLINK_API uint32_t CorlinkWorld_UnmapShare(const char* folder);
// The share's own directory behind a mapped local folder (terminated, cut to
// size) while the share answers.
CORLINK_API uint32_t CorlinkWorld_ResolveShare(const char* folder, char* directory, uint32_t size);

// ----------------------------------------------------------- LAN search
//
// The devices a LAN search hears: every device of the world with a
// <discover> element, as it is now.

struct CorlinkWorld_LanDevice {
    char serial[64];
    char mac[20];
    char address[16];
    char mask[16];
    char gateway[16];
    char ipv6[46];
    char ipv6Gateway[46];
    char softVersion[48];
    char secondVersion[48];
    char startTime[48];
    char typeText[24];
    uint32_t type;
    uint16_t port;
    uint8_t activated;
    uint8_t echo1;
    uint8_t echo2;
};

// Results of the LAN calls besides 0 (success).
#define CORLINK_WORLD_LAN_NO_DEVICE 1u  // no discoverable device has that MAC or serial
#define CORLINK_WORLD_LAN_REFUSED 2u  // wrong admin password or restore code
#define CORLINK_WORLD_LAN_BAD_PARAMETER 3u  // an address, mask, port or echo byte is wrong

// Fills up to capacity entries and answers how many devices there are.
CORLINK_API uint32_t CorlinkWorld_LanDevices(CorlinkWorld_LanDevice* devices, uint32_t capacity);
// New IPv4 address, mask and port of the device with that MAC, authorised by
// its admin password; echo1 and echo2 must be the bytes it reports. Changed
// (may be null) receives the device as it is afterwards.
CORLINK_API uint32_t CorlinkWorld_SetLanNetwork(const char* mac, const char* password, const char* address,
                                                const char* mask, uint16_t port, uint8_t echo1, uint8_t echo2,
                                                CorlinkWorld_LanDevice* changed);
// Gives the admin user of the device with that serial its factory password
// back, authorised by the device's restore code.
CORLINK_API uint32_t CorlinkWorld_RestoreLanPassword(const char* serial, const char* code);

}  // extern "C"

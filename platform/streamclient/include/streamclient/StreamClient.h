// Stream-media client: plays device streams that stream-media servers relay
// (RTSP), and reads and writes the servers' port configuration.
#pragma once

#include <cstdint>

#if defined(STREAMCLIENT_BUILDING)
#define STREAMCLIENT_API __attribute__((visibility("default")))
#else
#define STREAMCLIENT_API
#endif

extern "C" {

// A connection to one server's control port; 0 stands for none.
typedef uint32_t MF_CLIENT;

// Error numbers of the calls below.
#define MF_ERROR_NOT_INITIALISED 1   // InitStreamClientLib has not run
#define MF_ERROR_INVALID_HANDLE 2    // no such connection
#define MF_ERROR_CONNECTION_LOST 17  // the server stopped answering
#define MF_ERROR_BAD_PARAMETER 23    // the server refused the values

// -1 on failure, anything else is success.
STREAMCLIENT_API int InitStreamClientLib(void);
// Closes every connection.
STREAMCLIENT_API int FiniStreamClientLib(void);

// Connects to the server at address (text) and control port; 0 when no
// connection could be set up.
STREAMCLIENT_API MF_CLIENT MF_ClientInit(const char* address, uint16_t port);
// The port pool's limits and the RTSP listen port. 0 on success; otherwise
// *error holds the error number. reserved1 and reserved2 are left alone.
STREAMCLIENT_API int MF_StateQuery(MF_CLIENT client, int* reserved1, int* reserved2, uint16_t* poolLower,
                                   uint16_t* poolUpper, uint16_t* listenPort, int* error);
// Writes the server's ports. 0 on success; otherwise *error holds the error
// number and the server keeps its old ports.
STREAMCLIENT_API int MF_ClientRemoteConfig(MF_CLIENT client, uint16_t listenPort, uint16_t privatePort,
                                           uint16_t poolUpper, uint16_t poolLower, int* error);
STREAMCLIENT_API void MF_ClientDestroy(MF_CLIENT client);

// ------------------------------------------------------------- players
//
// A player plays one RTSP URL of the form
//   rtsp://server:rtspPort/device:devicePort:TVX-ZR5100QB:channel:stream:user:password/av_stream
// where an IPv6 device address is bracketed, channel is the device channel
// less 1 (1000: the zero channel) and stream 0 main, 1 sub. The calls below
// answer -1 on failure (TVXS_GetLastError tells why) and 0 or above on
// success. The URL is never written to any log: it carries the password.

// Data types of the data callback.
#define TVXS_DATA_HEADER 0  // the 40-byte stream header
#define TVXS_DATA_STREAM 1  // one packet of stream data

// Messages of the message callback.
#define TVXS_MESSAGE_CONNECTION_LOST 1  // the server or the device went away

// Error numbers of the players (TVXS_GetLastError).
#define TVXS_ERROR_NOT_INITIALISED 1  // InitStreamClientLib has not run
#define TVXS_ERROR_INVALID_HANDLE 2   // no such player
#define TVXS_ERROR_BAD_URL 3          // the URL is not of the form above
#define TVXS_ERROR_NO_SERVER 4        // no server answers at the URL's address and port
#define TVXS_ERROR_NO_DEVICE 5        // the server reaches no device at the URL's address and port
#define TVXS_ERROR_NO_CHANNEL 6       // the device has no such channel or stream
#define TVXS_ERROR_REFUSED 7          // the device refused the user name or password
#define TVXS_ERROR_STATE 8            // not opened, or already playing

// Stream data on the player's own thread; the data are the library's until
// the call returns. The answer is not used.
typedef int (*TVXS_DATA_CALLBACK)(int player, void* user, int dataType, char* data, int length);
// Messages about a player on its own thread. The answer is not used.
typedef int (*TVXS_MESSAGE_CALLBACK)(int player, int message, int value, int reserved);

// A player handle; window, flags and reserved are 0 (the caller decodes).
STREAMCLIENT_API int TVXS_CreatePlayer(int window, int flags, TVXS_DATA_CALLBACK dataCallback,
                                       TVXS_MESSAGE_CALLBACK messageCallback, int reserved);
// Parses the URL and finds its server; user is handed to the callbacks.
STREAMCLIENT_API int TVXS_OpenURL(int player, const char* url, void* user);
// Connects through the server to the device; the header comes first.
STREAMCLIENT_API int TVXS_Play(int player);
// Ends the play and frees the player; returns when no callback of it can run
// (from a callback of the player: when that returns).
STREAMCLIENT_API int TVXS_Stop(int player);
// Frees a player in any state, stopping it first.
STREAMCLIENT_API int TVXS_Destroy(int player);
// The error number of the calling thread's last failed player call.
STREAMCLIENT_API int TVXS_GetLastError(void);

}  // extern "C"

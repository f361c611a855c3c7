// Stream-media client: connects to stream-media servers that relay device
// streams, and reads and writes their port configuration.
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

}  // extern "C"

// Stream analysis library: finds the packets of the simulated stream format
// in data given in pieces of any size, starting anywhere (a file's tail, a
// ring of recent input), and hands back the data from a packet on.
#pragma once

#include <cstdint>

#if defined(PARSEK_BUILDING)
#define PARSEK_API __attribute__((visibility("default")))
#else
#define PARSEK_API
#endif

extern "C" {

#define PARSEK_MAX_HANDLES 256
#define PARSEK_HEADER_SIZE 40

// Packet types.
#define PARSEK_PACKET_HEADER 0   // a stream header (not media)
#define PARSEK_PACKET_KEY 1      // a key frame
#define PARSEK_PACKET_P 2
#define PARSEK_PACKET_B 3
#define PARSEK_PACKET_AUDIO 4
#define PARSEK_PACKET_PRIVATE 10  // data of the device (not media)

// Answers of AnalyzeDataGetPacketEx.
#define PARSEK_OK 0
#define PARSEK_NEED_MORE 1       // no whole packet in what was given yet
#define PARSEK_BAD_HANDLE (-1)

typedef struct {
    uint32_t type;       // PARSEK_PACKET_*
    uint32_t timeStamp;  // milliseconds of device time
    uint32_t sequence;
    // The packet's on-screen date and time (local); all 0 when it has none.
    uint32_t year;
    uint32_t month;
    uint32_t day;
    uint32_t hour;
    uint32_t minute;
    uint32_t second;
    uint32_t length;     // bytes of the whole packet
    uint64_t offset;     // where the packet starts in all data given since the stream was opened
    const unsigned char* data;  // the packet's bytes, valid until the next call on the handle
} PARSEK_PACKET_INFO;

// A free handle, -1 when all are in use. Thread safe; each handle is used by
// one thread at a time.
PARSEK_API int AnalyzeDataGetSafeHandle(void);
// Starts a stream on the handle: forgets what was given before. False (0)
// when header is null or not a header of the format; the handle still
// analyses what follows.
PARSEK_API int AnalyzeDataOpenStreamEx(int handle, const unsigned char* header);
// Takes a copy of the data. False (0) for a bad handle.
PARSEK_API int AnalyzeDataInputData(int handle, const unsigned char* data, uint32_t length);
// The next whole packet (PARSEK_OK), PARSEK_NEED_MORE or PARSEK_BAD_HANDLE.
// Bytes that start no valid packet are passed over.
PARSEK_API int AnalyzeDataGetPacketEx(int handle, PARSEK_PACKET_INFO* packet);
// The data from the packet last answered on to the end of what was given;
// valid until the next call on the handle. A packet split across two inputs
// makes the tail begin in the earlier one, so it can be longer than the last
// input. False (0) when no packet is current (none answered since the last
// input ran out).
PARSEK_API int AnalyzeDataGetTail(int handle, unsigned char** tail, uint32_t* length);
// Frees the handle; false for one not in use.
PARSEK_API int AnalyzeDataClose(int handle);

}  // extern "C"

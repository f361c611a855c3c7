// Player library: decodes the simulated stream format on numbered ports,
// from a stream fed block by block or from a recording file, and shows each
// frame in the window it is given. Calls answer non-zero on success; on
// failure Rendra4_GetLastError(port) gives the number.
#pragma once

#include <cstdint>

#if defined(RENDRA_BUILDING)
#define RENDRA_API __attribute__((visibility("default")))
#else
#define RENDRA_API
#endif

extern "C" {

// ---------------------------------------------------------------- numbers

#define RENDRA_MAX_PORTS 512

#define RENDRA_NOERROR 0
#define RENDRA_ERR_PORT 1          // no such port, or the pool is used up
#define RENDRA_ERR_PARAMETER 2     // a value out of range or missing
#define RENDRA_ERR_ORDER 3         // not open, not playing, or open already
#define RENDRA_ERR_BUFFER_FULL 4   // the source buffer cannot take the block now
#define RENDRA_ERR_BLOCK_TOO_BIG 5 // the block is larger than the whole source buffer
#define RENDRA_ERR_HEADER 6        // not a header of the stream format
#define RENDRA_ERR_FILE 7          // the file cannot be opened or read
#define RENDRA_ERR_NO_PICTURE 8    // no frame has been shown yet
#define RENDRA_ERR_WRITE 9         // a picture could not be written

// Open modes of a stream.
#define RENDRA_STREAM_REALTIME 0  // frames are shown as they arrive
#define RENDRA_STREAM_FILE 1      // frames are shown at their stamps' pace

// Frame types of the display callback.
#define RENDRA_FRAME_RGB32 1  // 4 bytes a pixel, 0xffRRGGBB in native order

// Packed on-screen time of Rendra4_GetSpecialData: bits 31-26 year - 2000,
// 25-22 month, 21-17 day, 16-12 hour, 11-6 minute, 5-0 second.
#define RENDRA_NO_TIME 0xFFFFFFFFu

typedef struct {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} RENDRA_RECT;

// After each shown frame: drawContext is a QPainter* on the frame's picture.
typedef void (*RENDRA_DRAW_FUN)(int port, void* drawContext, int user);
// Each shown frame on the port's thread: buffer holds size bytes of type.
typedef void (*RENDRA_DISPLAY_CALLBACK)(int port, char* buffer, int size, int width, int height, int stamp,
                                        int type, int reserved);
// Once when a file's last frame has been shown, on the port's thread.
typedef void (*RENDRA_FILE_END_CALLBACK)(int port, void* user);

// ------------------------------------------------------------------ ports

RENDRA_API int Rendra4_GetPort(int32_t* port);
// Stops and closes whatever is open; returns once no callback of the port runs.
RENDRA_API int Rendra4_FreePort(int32_t port);
// The last error of a port; for -1 the last failed Rendra4_GetPort.
RENDRA_API uint32_t Rendra4_GetLastError(int32_t port);

// ---------------------------------------------------------------- streams

// Set before Rendra4_OpenStream.
RENDRA_API int Rendra4_SetStreamOpenMode(int32_t port, uint32_t mode);
// header: the stream's file header; bufferSize: bytes the source buffer holds.
RENDRA_API int Rendra4_OpenStream(int32_t port, const unsigned char* header, uint32_t headerSize,
                                  uint32_t bufferSize);
RENDRA_API int Rendra4_CloseStream(int32_t port);
// Takes the whole block or nothing: refused while it does not fit.
RENDRA_API int Rendra4_InputData(int32_t port, const unsigned char* data, uint32_t size);
// Bytes taken but not yet shown.
RENDRA_API uint32_t Rendra4_GetSourceBufferRemain(int32_t port);
// Drops what is buffered; the next frame shown is a key frame.
RENDRA_API int Rendra4_ResetSourceBuffer(int32_t port);
// Frames a real-time port keeps waiting before it skips the oldest.
RENDRA_API int Rendra4_SetDisplayBuf(int32_t port, uint32_t frames);

// -------------------------------------------------------------------- files

RENDRA_API int Rendra4_OpenFile(int32_t port, const char* path);
RENDRA_API int Rendra4_CloseFile(int32_t port);
RENDRA_API int Rendra4_SetFileEndCallback(int32_t port, RENDRA_FILE_END_CALLBACK callback, void* user);
// Seconds from the first frame to the end of the last one.
RENDRA_API uint32_t Rendra4_GetFileTime(int32_t port);
// Packed times of the first and last frames and the number of video frames.
RENDRA_API int Rendra4_GetFileTimeEx(int32_t port, uint32_t* firstTime, uint32_t* lastTime,
                                     uint32_t* frames);
// The shown frame's place between the first and the last frame, 0 to 1.
RENDRA_API float Rendra4_GetPlayPos(int32_t port);
// Goes to the key frame at or before that place.
RENDRA_API int Rendra4_SetPlayPos(int32_t port, float position);

// ------------------------------------------------------------------ display

// window: the id a surface was registered under (RendraSurface.h); null or
// an id without a surface shows nothing and still runs the callbacks. On a
// playing port it leaves pause and single-frame mode.
RENDRA_API int Rendra4_Play(int32_t port, void* window);
RENDRA_API int Rendra4_Stop(int32_t port);
RENDRA_API int Rendra4_Pause(int32_t port, uint32_t pause);
// Shows the next frame at once, then holds until the next call or Play.
RENDRA_API int Rendra4_OneByOne(int32_t port);
// One speed step each: file mode plays at 2 to the power of the step, -4 to 4.
RENDRA_API int Rendra4_Fast(int32_t port);
RENDRA_API int Rendra4_Slow(int32_t port);
// Of each run of B frames the first count are not shown.
RENDRA_API int Rendra4_ThrowBFrameNum(int32_t port, uint32_t count);
RENDRA_API int Rendra4_GetPictureSize(int32_t port, int32_t* width, int32_t* height);
// Region 0 with a rectangle of the picture shows only that part; a null
// rectangle or enable 0 shows the whole picture again. window is unused.
RENDRA_API int Rendra4_SetDisplayRegion(int32_t port, uint32_t region, const RENDRA_RECT* rect, void* window,
                                        int enable);
RENDRA_API int Rendra4_RegisterDrawFun(int32_t port, RENDRA_DRAW_FUN function, int user);
RENDRA_API int Rendra4_SetDisplayCallBack(int32_t port, RENDRA_DISPLAY_CALLBACK callback);
// A frame of the display callback, written as a JPEG file; within the
// callback the file also carries the frame's camera and time.
RENDRA_API int Rendra4_ConvertToJpegFile(char* buffer, int size, int width, int height, int type,
                                         char* path);
// The packed on-screen time of the shown frame, RENDRA_NO_TIME when none.
RENDRA_API uint32_t Rendra4_GetSpecialData(int32_t port);
// Seconds of stream time shown since the stream or file was opened.
RENDRA_API uint32_t Rendra4_GetPlayedTime(int32_t port);

// -------------------------------------------------------------------- sound

// One port of the process plays its sound; a second one takes it over.
RENDRA_API int Rendra4_PlaySound(int32_t port);
RENDRA_API int Rendra4_StopSound(void);
RENDRA_API int Rendra4_SetVolume(int32_t port, uint16_t volume);
RENDRA_API uint16_t Rendra4_GetVolume(int32_t port);

}  // extern "C"

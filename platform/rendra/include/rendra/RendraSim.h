// Test control of the player library; the product never includes it.
#pragma once

#include "rendra/Rendra.h"

#include <cstdint>

extern "C" {

// The clock that paces file-mode ports.
#define RENDRA_CLOCK_REAL 0      // the machine's steady clock
#define RENDRA_CLOCK_MANUAL 1    // moves only by RendraSim_AdvanceClock
#define RENDRA_CLOCK_UNPACED 2   // every frame is due at once (as fast as possible)

RENDRA_API void RendraSim_SetClock(int kind);
RENDRA_API void RendraSim_AdvanceClock(uint32_t milliseconds);

// The port that plays sound, -1 when none; audio frames it has played.
RENDRA_API int32_t RendraSim_SoundPort(void);
RENDRA_API uint32_t RendraSim_AudioFrames(int32_t port);
// Video frames of a port shown and skipped (late, thrown B frames, before
// the first key frame) since it was opened.
RENDRA_API uint32_t RendraSim_ShownFrames(int32_t port);
RENDRA_API uint32_t RendraSim_SkippedFrames(int32_t port);
// B frames of each run the port leaves out (Rendra4_ThrowBFrameNum).
RENDRA_API uint32_t RendraSim_ThrownBFrames(int32_t port);
// 1 and the rectangle when a display region is set, 0 for the whole picture.
RENDRA_API int RendraSim_DisplayRegion(int32_t port, RENDRA_RECT* rect);
// The port's next Rendra4_Play fails with that error.
RENDRA_API void RendraSim_FailNextPlay(int32_t port, uint32_t error);
// The next Rendra4_PlaySound, of whichever port, fails with that error.
RENDRA_API void RendraSim_FailNextSound(uint32_t error);
// The next picture written (Rendra4_ConvertToJpegFile) fails as on a full
// disk: nothing of it stays.
RENDRA_API void RendraSim_FailNextPicture(void);
// Display buffers the port keeps (Rendra4_SetDisplayBuf).
RENDRA_API uint32_t RendraSim_DisplayBuf(int32_t port);
// The port's speed step: 0 normal, each Rendra4_Fast +1, each Rendra4_Slow -1.
RENDRA_API int RendraSim_SpeedStep(int32_t port);

}  // extern "C"

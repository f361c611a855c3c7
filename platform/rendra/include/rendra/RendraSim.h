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
// What the port was set to: display buffers and B frames thrown of each run.
RENDRA_API uint32_t RendraSim_DisplayBuf(int32_t port);
RENDRA_API uint32_t RendraSim_ThrowBFrames(int32_t port);

}  // extern "C"

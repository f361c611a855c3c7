// The clock that paces file-mode ports (RendraSim.h chooses it).
#pragma once

#include <cstdint>

namespace Rendra {

int ClockKind();
void SetClockKind(int kind);
// Milliseconds on the chosen clock.
int64_t ClockNow();
void AdvanceClock(uint32_t milliseconds);

}  // namespace Rendra

#pragma once

namespace qZelvio {

// Gives the heap's free pages back to the system, on a thread of Qt's global
// pool, which the caller does not wait for; for whoever has just freed much.
// The allocator keeps what was freed in the arena it came from, and a
// search makes what it finds on a thread, and so often in an arena, of its
// own: a million log rows and entries freed stayed resident beside the next
// search's, and after the window that listed them had closed. Asked again
// before it has begun, it serves both.
void GiveBackFreeHeap();

// Rows or entries freed, at once or over a while, past which the pages go
// back. The pages given back are faulted in again by what is made next,
// and the give-back holds each arena while it walks it: a search of ten
// thousand rows again and again took longer when each gave its pages
// back (some 30 % more time), while a million rows hold some 350 MB.
constexpr int kGiveBackItems = 200000;

}  // namespace qZelvio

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

}  // namespace qZelvio

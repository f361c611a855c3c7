#pragma once

#include <atomic>

class CPlayWndFrame;

// The players' draw callbacks come on the decoder's display thread with the
// number a window registered; the registry maps it to the window's frame and
// zoom flag under a lock, so a callback after the window went does nothing.
class CPlayWndDrawRegistry {
public:
    // The number to give the engine with the draw callback.
    static int Add(CPlayWndFrame* frame, const std::atomic<bool>* zoom);
    static void Remove(int user);
    // The engine's draw callback: while the window's zoom is on, its frame
    // draws the dragged rectangle.
    static void DrawFun(int port, void* hdc, int user);
};

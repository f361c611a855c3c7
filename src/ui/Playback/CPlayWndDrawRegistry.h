#pragma once

#include <atomic>
#include <functional>

class CPlayWndFrame;

// The players' draw callbacks come on the decoder's display thread with the
// number a window registered; the registry maps it to the window's drawing
// under a lock, so a callback after the window went does nothing.
class CPlayWndDrawRegistry {
public:
    // The number to give the engine with the draw callback.
    static int Add(CPlayWndFrame* frame, const std::atomic<bool>* zoom);
    // A window that draws by itself, given the callback's drawing context.
    static int Add(std::function<void(void* context)> draw);
    static void Remove(int user);
    // The engine's draw callback: the window's drawing, under the lock.
    static void DrawFun(int port, void* hdc, int user);
};

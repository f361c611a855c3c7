#pragma once

#include <functional>

// What the control keyboard asks of the live view's main-view container,
// until the container answers itself: a PTZ command to a play window
// (windows 0 to 63) and moving the selection to a neighbouring window
// (0 above, 1 below, 2 previous, 3 next). Without them nothing happens.
struct KBMainViewSeam {
    std::function<void(int window, int command, int stopFlag, int value)> SetPtzControl;
    std::function<int(int window, int direction)> MoveSelectPlayWndToNext;

    static KBMainViewSeam& Instance();
};

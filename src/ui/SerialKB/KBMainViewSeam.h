#pragma once

#include <functional>

// What the control keyboard asks of the live view's main-view container,
// until the container answers itself: a PTZ command to a play window
// (windows 0 to 63). Without it nothing happens.
struct KBMainViewSeam {
    std::function<void(int window, int command, int stopFlag, int value)> SetPtzControl;

    static KBMainViewSeam& Instance();
};

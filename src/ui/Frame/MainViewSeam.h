#pragma once

#include <functional>

// What the pages ask of the live view's main-view container, until the
// container answers itself: whether a main view may be opened now (false with
// cycling set when cycle previews would have to stop first) and stopping the
// cycle preview of every main view. Without them every view may be opened.
struct MainViewSeam {
    std::function<bool(int type, bool& cycling)> CanOpenMainView;
    std::function<void()> StopAllCycle;

    static MainViewSeam& Instance();
};

#pragma once

// The bounds of a map item's position: left to right, top to bottom.
struct EMapMoveRange {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    // False, changing nothing, when a bound passes its opposite.
    bool Set(int newLeft, int newTop, int newRight, int newBottom)
    {
        if (newLeft > newRight || newTop > newBottom)
            return false;
        left = newLeft;
        top = newTop;
        right = newRight;
        bottom = newBottom;
        return true;
    }
};

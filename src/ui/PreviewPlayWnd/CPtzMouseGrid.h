#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// Mouse steering of a PTZ camera over a live picture: the 3 by 3 grid that
// turns a point into a move, and the cursor each move shows.
class CPtzMouseGrid {
public:
    // The area the grid covers: the video area, less what a tool bar shown
    // over the picture (of toolBarHeight, in a window windowHeight high) hides.
    static QRect GridArea(const QRect& video, bool toolBarOverPicture, int toolBarHeight, int windowHeight);
    // 25 21 26 / 23 29 24 / 27 22 28 by the cell of the point; a point on a
    // third line belongs to the middle column or row, one outside the area to
    // the outer cell on its side.
    static int Command(const QRect& area, const QPoint& point);

    struct Shape {
        QString image;   // empty: the arrow cursor
        QPoint hotSpot;  // (-1, -1): the picture's centre
    };
    // 3D positioning before digital zoom before the command; any command but
    // -1 and 21 to 29 shows the up-left picture.
    static Shape CursorShape(int command, bool position3D, bool digitalZoom);
};

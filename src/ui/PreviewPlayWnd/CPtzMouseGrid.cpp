/*
 * Maps a mouse position over the picture to a PTZ command number, and a command number to a cursor
 * image. The area from GridArea feeds Command, whose result CursorShape can take as its index. All
 * three are static and keep no state.
 */
#include "CPtzMouseGrid.h"

QRect CPtzMouseGrid::GridArea(const QRect& video, bool toolBarOverPicture, int toolBarHeight, int windowHeight)
{
    // Half heights are compared from a shared centre line: with a video and window 400 high and a
    // bar of 40, 200 > 160, so the height becomes 360. A video 300 high ends above the bar and
    // stays whole.
    QRect area = video;
    const int h = video.height();
    if (toolBarOverPicture && h / 2 > windowHeight / 2 - toolBarHeight)
        area.setHeight(h - toolBarHeight - h / 2 + windowHeight / 2);
    return area;
}

int CPtzMouseGrid::Command(const QRect& area, const QPoint& point)
{
    // Pixels left over by the integer division go to the last column and row.
    const int xL = area.left() + area.width() / 3;
    const int xR = xL + area.width() / 3;
    const int yT = area.top() + area.height() / 3;
    const int yB = yT + area.height() / 3;
    const int column = point.x() < xL ? 0 : (point.x() <= xR ? 1 : 2);
    const int row = point.y() < yT ? 0 : (point.y() <= yB ? 1 : 2);
    static const int kCommands[3][3] = {{25, 21, 26}, {23, 29, 24}, {27, 22, 28}};
    return kCommands[row][column];
}

CPtzMouseGrid::Shape CPtzMouseGrid::CursorShape(int command, bool position3D, bool digitalZoom)
{
    const QString folder = QStringLiteral(":/images/cursor/");
    if (position3D)
        return {folder + QStringLiteral("3DPosition.png"), QPoint(14, 14)};
    if (digitalZoom)
        return {folder + QStringLiteral("EZoom.png"), QPoint(11, 11)};
    if (command == -1)
        return {QString(), QPoint(-1, -1)};
    // The order must follow commands 21 to 29: 25 picks index 4, up-left.
    static const char* const kImages[] = {"PTZ_Up.png",      "Ptz_Down.png",     "Ptz_Left.png",
                                          "Ptz_Right.png",   "Ptz_UpLeft.png",   "Ptz_UpRight.png",
                                          "Ptz_DownLeft.png", "Ptz_DownRight.png", "Ptz_Auto.png"};
    const char* image = command >= 21 && command <= 29 ? kImages[command - 21] : "Ptz_UpLeft.png";
    return {folder + QLatin1String(image), QPoint(-1, -1)};
}

#pragma once

#include "Public/CHandle.h"

#include <QDate>

#include <functional>

namespace Zelvio {
class CGroup;
}

// What the page windows ask of the live view's container of the four main
// views (types 2, 16, 17 and 18), until the container answers itself.
// Without a function nothing happens and every main view may open.
struct MainViewSeam {
    std::function<void(int type)> OpenMainView;
    std::function<void(int type)> CloseMainView;
    // False, with cycling set, when opening the view needs the cycle previews stopped.
    std::function<bool(int type, bool& cycling)> CanOpenMainView;
    std::function<void()> StopAllCycle;
    // Starts the preview of the group in the main view of the type.
    std::function<void(int type, const Zelvio::CHandle<Zelvio::CGroup>& group)> StartGroupPreview;
    std::function<void(const QDate& date)> SetCurrentDate;
    std::function<void()> SetMemNotEnoughStopPlay;
    // The main views' layout and preview state, saved at close and restored at start.
    std::function<void()> SaveState;
    std::function<void()> RestoreState;

    static MainViewSeam& Instance();
};

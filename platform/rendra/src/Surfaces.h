// The surfaces windows registered, by window id.
#pragma once

#include "rendra/RendraSurface.h"

namespace Rendra {

// Hands the picture to the window's surface; nothing when it has none.
void PresentTo(void* window, const FrameInfo& frame, const QImage& picture);

}  // namespace Rendra

// Where a playing port shows its pictures: a window registers a surface
// under the id it hands to Rendra4_Play.
#pragma once

#include "rendra/Rendra.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace Rendra {

// What the picture of one shown frame shows.
struct FrameInfo {
    int port = -1;
    uint32_t sequence = 0;
    uint32_t packedTime = RENDRA_NO_TIME;
    int32_t stamp = 0;  // milliseconds of stream time
    QString camera;
};

// Called on the player's thread, possibly for several ports at once: an
// implementation takes what it needs and returns soon (a window only queues
// a repaint). The picture is the display region when one is set.
class Surface {
public:
    virtual void Present(const FrameInfo& frame, const QImage& picture) = 0;

protected:
    ~Surface() = default;
};

// One surface per window id; a second registration replaces the first.
RENDRA_API void RegisterSurface(void* window, Surface* surface);
// Returns once no Present of that window runs any more.
RENDRA_API void UnregisterSurface(void* window);

}  // namespace Rendra

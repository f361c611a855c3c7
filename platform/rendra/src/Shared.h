// State of the library that ports share.
#pragma once

#include <QString>

namespace Rendra {

// The port that plays sound, -1 when none.
int SoundPort();

// The frame the display callback is running for on this thread, so that a
// JPEG written from that callback carries the frame's camera and time.
struct CallbackFrame {
    int port = -1;
    const char* buffer = nullptr;
    QString description;
};
void SetCallbackFrame(const CallbackFrame* frame);
const CallbackFrame* GetCallbackFrame();

}  // namespace Rendra

#pragma once

#include "NVRChannelEntries.h"

#include "Public/CHandle.h"

namespace Zelvio {
class CChannel;
class CStream;
}  // namespace Zelvio

// A camera of the client's groups as the NVR's channel entries know it. The
// password is the device's and is wiped with the copy. GUI thread.
struct NVRClientCamera {
    NVRChannelEntries::Camera camera;
    Zelvio::CHandle<Zelvio::CChannel> channel;
    unsigned int streamKey = 0;
    bool zeroChannel = false;

    NVRClientCamera() = default;
    NVRClientCamera(const NVRClientCamera&) = delete;
    NVRClientCamera& operator=(const NVRClientCamera&) = delete;
    ~NVRClientCamera();

    // False for an empty or vanished camera. A relayed camera whose server
    // is gone counts as direct.
    bool Read(const Zelvio::CHandle<Zelvio::CStream>& stream);
};

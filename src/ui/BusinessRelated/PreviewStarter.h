#pragma once

#include "Public/CHandle.h"

class QWidget;

namespace Zelvio {
class CPreviewStream;
class CStream;
}  // namespace Zelvio

// The interface's share of starting a live preview: the operation log on
// success, the message on failure. GUI thread; the caller has checked the
// preview permission.

// Binds the preview to the camera and starts it into the native window.
// False at once, with nothing shown, for a null preview or an empty camera.
bool g_StartPreview(Zelvio::CPreviewStream* preview, Zelvio::CHandle<Zelvio::CStream>& stream, void* window,
                    QWidget* parent);
// The PTZ panel's 3D-positioning and auto-pan flags on the channel of the
// preview's camera; false for a null preview. An empty camera or channel
// lets the handle exception pass.
bool PTZ_Is3DPosition(Zelvio::CPreviewStream* preview);
bool PTZ_IsAutoTurn(Zelvio::CPreviewStream* preview);

namespace qZelvio {

// Lets camera previews tell the operator, at the lower right of the screen,
// that their relayed connection ends in ten minutes.
void InstallPreviewRelayNotice();

}  // namespace qZelvio

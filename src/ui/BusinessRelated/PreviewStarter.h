#pragma once

#include "Public/CHandle.h"

class QWidget;

#include <QString>

namespace Zelvio {
class CPlaybackRemote;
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

// What stopped on an engine exception.
enum UI_Exception_Type { UI_Exception_Playback = 0, UI_Exception_Download = 1 };

// The interface's share of a remote playback of the camera the playback
// object is bound to: the remote playback permission, the program's log
// lines, the message on failure and the operation logs (800 a start, 802 a
// move to another time, 803 a move that ended the playback, 801 a stop of a
// running playback). GUI thread.
bool g_StartRemotePlayback(Zelvio::CPlaybackRemote* playback, void* window, long time, QWidget* parent);
// A time without recordings (error 16) fails silently.
bool g_RemotePlaybackByTime(Zelvio::CPlaybackRemote* playback, long time, QWidget* parent);
// False only for a null playback object.
bool g_StopRemotePlayback(Zelvio::CPlaybackRemote* playback);
// The free space of the picture folder is checked before the permission;
// the picture's full path comes back in path.
bool g_RemotePlayback_Snapshot(Zelvio::CPlaybackRemote* playback, QString& path, QWidget* parent);
// Tells the operator that the camera's playback or download stopped on an
// exception.
void g_EventInfoException(Zelvio::CHandle<Zelvio::CStream>& stream, UI_Exception_Type type, QWidget* parent);

namespace qZelvio {

// Lets remote playbacks tell the operator, at the lower right of the
// screen, that their relayed connection ends in ten minutes.
void InstallPlaybackRelayNotice();

// Lets camera previews tell the operator, at the lower right of the screen,
// that their relayed connection ends in ten minutes.
void InstallPreviewRelayNotice();

}  // namespace qZelvio

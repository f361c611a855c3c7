#pragma once

#include "Public/CHandle.h"

#include <QString>

class QWidget;

namespace Zelvio {
class CPreviewStream;
class CStream;
}  // namespace Zelvio

// Work of the live view that crosses from a camera to its device, its
// recorder or its files. GUI thread, except g_LoginNVR (the instant-playback
// search thread). An empty camera, channel, device or group ends a function
// with false and no message.

// Logs the camera's device in when it is off line; a failed login is shown
// as notice and event ("<device> logins failed. <error>").
bool Mainview_LoginDevice(Zelvio::CHandle<Zelvio::CStream> camera, QWidget* parent);
// Logs in the NVR that records the camera's channel; never shows anything.
bool g_LoginNVR(Zelvio::CHandle<Zelvio::CStream> camera);
// Sets the clock of the camera's device to this computer's local time, after
// the synchronize-time permission, logging the device in on the way; writes
// operation log 500 on success.
bool CheckDeviceTime(Zelvio::CHandle<Zelvio::CStream>& camera, QWidget* parent);
// A live picture after the snapshot permission and the picture folder's
// free-space check; on success path is the picture's file and operation log
// 204 is written.
bool MainView_Snapshot(Zelvio::CPreviewStream* preview, QString& path, QWidget* parent);

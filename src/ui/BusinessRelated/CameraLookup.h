#pragma once

#include "Public/CHandle.h"

#include <QString>

class QWidget;

namespace Zelvio {
class CChannel;
class CDevice;
class CGroup;
class CStream;
}  // namespace Zelvio

// What lies around a camera of a group, for pages that hold it by handle:
// its group, channel and device, their ids, its display name, whether it is
// in use, the zoom of a zero channel. GUI thread; no state. An empty handle
// is tested without throwing except where said.

// Empty camera: false, outputs untouched. Otherwise the group and camera ids,
// then the channel's id and true when the camera still has its channel.
bool GetLSHByStream(int& groupLSH, int& streamLSH, int& channelLSH, Zelvio::CHandle<Zelvio::CStream> const& stream);
// By camera id: its group's id, then its device's id and true; false when
// the camera, its channel or its device is missing.
bool GetLSHByStream(int& groupLSH, int& deviceLSH, int streamLSH);
// Both -1, then the channel's and its device's ids; always true. The camera
// and its channel must exist: an empty handle throws the handle exception.
bool GetDeviceInfoByHStream(int& deviceLSH, int& channelLSH, Zelvio::CHandle<Zelvio::CStream>& stream);
// Empty when no group holds the camera; an empty camera throws.
Zelvio::CHandle<Zelvio::CGroup> GetHGroupByHStream(Zelvio::CHandle<Zelvio::CStream>& stream);
Zelvio::CHandle<Zelvio::CChannel> GetHChannelByHStream(Zelvio::CHandle<Zelvio::CStream>& stream);
Zelvio::CHandle<Zelvio::CDevice> GetHDeviceByHStream(Zelvio::CHandle<Zelvio::CStream>& stream);
// "group<separator>camera"; empty for an empty camera or one in no group.
QString GetGroupStreamName(Zelvio::CHandle<Zelvio::CStream> const& stream, QString const& separator);
bool StreamIsZeroChannel(Zelvio::CHandle<Zelvio::CStream> const& stream);

// In use: a group cycled in a play window, any of its cameras at work, a
// camera at work or in a cycled group.
bool g_IsGroupCyclePreview(Zelvio::CHandle<Zelvio::CGroup>& group);
bool g_IsUsingGroup(Zelvio::CHandle<Zelvio::CGroup>& group);
bool g_IsUsingStream(Zelvio::CHandle<Zelvio::CStream>& stream);

// The zoom of the camera's zero channel, on the device; false for an empty
// camera or channel, or when the device refuses.
bool ZeroZoom(Zelvio::CHandle<Zelvio::CStream> const& stream, float x, float y, bool fullScreen);
bool ZeroIsFullScreen(Zelvio::CHandle<Zelvio::CStream> const& stream);

// When the group shows the channel, names that camera "<device>_<channel>"
// and returns true.
bool IsContainChannel(Zelvio::CHandle<Zelvio::CGroup> const& group, Zelvio::CHandle<Zelvio::CChannel> const& channel);

// Cached channel thumbnails: one device's, after reading its IP channels
// anew, or every device's as they stand.
void ClearDeviceChannelPics(Zelvio::CHandle<Zelvio::CDevice> device);
void ClearDeviceChannelPics(int index);
void ClearAllChannelsPics();

// Puts the pop-up 2 pixels right of its anchor, or left of it when the
// anchor's screen has no room on the right; both in the anchor's parent's
// coordinates.
void MoveWndAtSuitedPos(QWidget* anchor, QWidget* popup);

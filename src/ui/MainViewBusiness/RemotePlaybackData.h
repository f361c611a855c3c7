#pragma once

#include "Playback/CObservablePlaybackRemote.h"

#include <QMetaType>

// What accompanies a remote playback state on its way to the play window:
// the index of a file in the running download's list (-1 for none) and the
// path of a finished clip or downloaded file (all zero for none).
struct tagRemotePlaybackData {
    int FileIndex = -1;
    char FilePath[260] = {};

    // At most 256 characters, always terminated.
    void SetFilePath(const char* path);
};

Q_DECLARE_METATYPE(tagRemotePlaybackData)
Q_DECLARE_METATYPE(Zelvio::CObservablePlaybackRemote::StateType)

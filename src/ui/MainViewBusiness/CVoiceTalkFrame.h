#pragma once

#include "LiveViewStateTypes.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

// What a play frame offers its voice-talk bridge: the camera it shows and
// where talk states of that camera go. The frame is a QWidget that also
// derives from this.
class CVoiceTalkFrame {
public:
    virtual ~CVoiceTalkFrame() = default;

    // Empty when the frame shows no camera.
    virtual Zelvio::CHandle<Zelvio::CStream> GetHStream() const = 0;
    virtual void SetVoiceTalkState(Zelvio::CObservableStreamVoiceIntercom::StateType state,
                                   unsigned int streamLsh) = 0;
};

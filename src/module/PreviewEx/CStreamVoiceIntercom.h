#pragma once

#include "CObservableStreamVoiceIntercom.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <zorp/Zorp.h>

#include <cstdint>

namespace Zelvio {

// Voice talk addressed by camera: talks with the camera's device through
// CVoiceIntercom and remembers the camera, so the live view can mark its
// window.
class CStreamVoiceIntercom : public CObservableStreamVoiceIntercom, public CBaseErrorCode, public CObserver {
public:
    CStreamVoiceIntercom();
    ~CStreamVoiceIntercom() override;

    bool StartVoice(const CHandle<CStream>& camera);
    void StopVoice(const CHandle<CStream>& camera, bool broken);
    bool IsVoice(const CHandle<CStream>& camera) const;
    // The camera of the last started talk.
    CHandle<CStream> GetStream() const;
    // The state being notified (0 outside a notification) and that camera,
    // read together under the lock, so an observer never pairs a state with
    // the camera of the next talk.
    StateType GetTalkState(CHandle<CStream>& camera) const;

    // CVoiceIntercom (or the remembered camera's handle) notifies.
    void Update() override;

private:
    void Remember(const CHandle<CStream>& camera);

    int32_t m_lVoiceHandle = -1;
    CHandle<CStream> m_hStream;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

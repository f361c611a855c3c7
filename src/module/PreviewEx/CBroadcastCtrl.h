#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"

#include <cstdint>

namespace Zelvio {

// Voice broadcast: the computer's microphone to several devices at once.
// It keeps no list of members; its callers (the broadcast tool's worker
// and the interface thread) take turns.
class CBroadcastCtrl : public CBaseErrorCode {
public:
    ~CBroadcastCtrl();

    bool StartBroadcast();
    void StopBroadcast();
    // A member handle, -1 on failure; logs the device in when it is not.
    int32_t BroadcastAddDevice(const CHandle<CDevice>& device, int32_t voiceChannel);
    bool BroadcastDelDevice(int32_t memberHandle);

    bool IsStarted() const { return m_bStarted; }

private:
    bool m_bStarted = false;
};

}  // namespace Zelvio

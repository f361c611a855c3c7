#pragma once

#include "CPTZCtrlImpl.h"
#include "Public/CHandle.h"

#include <zorp/Zorp.h>

namespace Zelvio {

class CStream;

// The PTZ target of a group camera: the login of the device that hosts the
// camera's channel and the channel's number there.
class CPTZCtrlImplStream : public CPTZCtrlImpl {
public:
    CPTZCtrlImplStream() = default;
    ~CPTZCtrlImplStream() = default;
    CPTZCtrlImplStream(const CPTZCtrlImplStream&) = delete;
    CPTZCtrlImplStream& operator=(const CPTZCtrlImplStream&) = delete;

    void SetStream(const CHandle<CStream>& camera);

    // -1 without a camera, or for one deleted while it is read.
    int32_t GetUserID() const override;
    int32_t GetChannelNo() const override;

private:
    CHandle<CStream> m_hStream;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

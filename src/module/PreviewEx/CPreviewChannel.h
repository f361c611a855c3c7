#pragma once

#include "CBasePreview.h"

#include <cstdint>

namespace Zelvio {

// The live preview of a bare channel of a logged-in device, given by its
// login handle and channel number, without group or camera: the main stream
// straight from the device. It neither snapshots nor records.
class CPreviewChannel : public CBasePreview {
public:
    CPreviewChannel();
    ~CPreviewChannel() override;

    // Refused while previewing or for a negative login handle.
    bool SetParams(int loginHandle, unsigned int channelNo, unsigned int rtspTunnelPort, bool zeroChannel);

    bool GetRealStreamParam(RealStreamParam& param) const override;
    int GetUserID() const override { return m_iUserID; }
    int GetChannelNo() const override { return int(m_uiChannelNo); }
    bool GetSnapshotParam(PreviewSnapshotParam& param) const override;
    bool GetRecordParam(PreviewRecordParam& param) const override;

private:
    int32_t m_iUserID = -1;
    uint32_t m_uiChannelNo = 0;
    bool m_bZeroChannel = false;
    uint32_t m_uiRtspTunnelPort = 0;
};

}  // namespace Zelvio

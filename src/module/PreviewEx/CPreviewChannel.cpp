#include "CPreviewChannel.h"

#include "RealStreamParam.h"

namespace Zelvio {

CPreviewChannel::CPreviewChannel() = default;

CPreviewChannel::~CPreviewChannel()
{
    // Before this part goes: the data path asks it for parameters.
    Disable();
}

bool CPreviewChannel::SetParams(int loginHandle, unsigned int channelNo, unsigned int rtspTunnelPort,
                                bool zeroChannel)
{
    ZORP_Guard lock(m_previewMutex);
    if (m_bPreviewing || loginHandle < 0)
        return false;
    m_iUserID = loginHandle;
    m_uiChannelNo = channelNo;
    m_uiRtspTunnelPort = rtspTunnelPort;
    m_bZeroChannel = zeroChannel;
    m_bEnable = true;
    return true;
}

bool CPreviewChannel::GetRealStreamParam(RealStreamParam& param) const
{
    param = RealStreamParam();
    param.iMode = RealStreamParam::MODE_DEVICE;
    param.iUserID = m_iUserID;
    param.iChannel = int32_t(m_uiChannelNo);
    param.bZeroChannel = m_bZeroChannel;
    param.wRtspTunnelPort = uint16_t(m_uiRtspTunnelPort);
    param.iStreamType = 0;
    param.iLinkMode = 0;
    param.struSMS = tagSMSData();
    return true;
}

bool CPreviewChannel::GetSnapshotParam(PreviewSnapshotParam&) const
{
    return false;
}

bool CPreviewChannel::GetRecordParam(PreviewRecordParam&) const
{
    return false;
}

}  // namespace Zelvio

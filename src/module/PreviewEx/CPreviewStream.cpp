#include "CPreviewStream.h"

#include "PreviewRecordParam.h"
#include "RealStreamParam.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SMSMgr/CSMS.h"
#include "Log/LogService.h"
#include "Public/CTimeLimits.h"

#include <algorithm>
#include <chrono>
#include <shared_mutex>

namespace Zelvio {

namespace {

constexpr uint32_t kZeroChannel = 2;

std::mutex g_noticeMutex;
CPreviewStream::RelayNotice g_relayNotice;

}  // namespace

void CPreviewStream::SetRelayNotice(RelayNotice notice)
{
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    g_relayNotice = std::move(notice);
}

CPreviewStream::CPreviewStream() = default;

CPreviewStream::~CPreviewStream()
{
    EndWatch();
    // Stopped here, before this part goes: the data path and the
    // notifications ask it for parameters.
    Disable();
    CObserver::UnregisterAll();
    m_hStream = CHandle<CStream>();
}

void CPreviewStream::EndWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_bStop = true;
    }
    m_stopCondition.notify_all();
    wait();
}

void CPreviewStream::SetParem(const CHandle<CStream>& camera)
{
    if (camera == m_hStream)
        return;
    Disable();
    UnregisterWith(m_hStream.GetLinkObservable());
    m_hStream = camera;
    if (!camera.Empty())
        RegisterWith(camera.GetLinkObservable());
    m_bEnable = true;
}

bool CPreviewStream::StartPreviewEx(void* window)
{
    EndWatch();
    if (!StartPreview(window))
        return false;
    m_bStop = false;
    start(QThread::InheritPriority);
    return true;
}

void CPreviewStream::run()
{
    uint16_t localPort = 0;
    uint32_t status = 0;
    try {
        const CHandle<CStream> camera = m_hStream;
        if (camera.Empty())
            return;
        const CDevice* device = camera->m_hChannel->m_pDevice;
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        localPort = device->m_struDevice.RtspLocalPort;
        status = device->m_struDevice.RtspTunnelInfo.Status;
    } catch (...) {
        return;  // the camera or its channel went meanwhile
    }
    if (localPort == 0 || status != CONNECT_RELAY) {
        m_iConnectType = localPort != 0 && status == CONNECT_P2P ? CONNECT_P2P : CONNECT_DIRECT;
        return;
    }
    m_iConnectType = CONNECT_RELAY;
    {
        std::lock_guard<std::mutex> lock(g_noticeMutex);
        if (g_relayNotice)
            g_relayNotice();
    }
    const unsigned limit = CTimeLimits::Milliseconds(CTimeLimits::PREVIEW_RELAY_LIMIT);
    const unsigned step = std::max(1u, CTimeLimits::Milliseconds(CTimeLimits::PREVIEW_RELAY_STEP));
    {
        std::unique_lock<std::mutex> lock(m_stopMutex);
        for (unsigned waited = 0; waited < limit && !m_bStop; waited += step)
            m_stopCondition.wait_for(lock, std::chrono::milliseconds(std::min(step, limit - waited)),
                                     [this] { return m_bStop.load(); });
    }
    StopPreview();
}

void CPreviewStream::Rejoin()
{
    // Under the preview lock; nothing happens while not previewing.
    if (!m_bPreviewing)
        return;
    m_streamWrapper.StopTakeStream(this);
    RealStreamParam param;
    if (!GetRealStreamParam(param)) {
        Disable();
        return;
    }
    bool taken = false;
    m_streamWrapper.StartTakeStream(taken, this, param);
    m_bPreviewing = taken;
    if (!taken) {
        SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, m_streamWrapper.GetSubModule(), m_streamWrapper.GetLastErrorCode());
        // No stream will feed it again.
        m_playStream.Stop();
    }
}

void CPreviewStream::Update()
{
    if (UpdateForBase())
        return;
    const CHandle<CStream> camera = m_hStream;
    CStream::StateType state;
    try {
        if (camera.Empty())
            return;
        state = camera->GetState();
    } catch (...) {
        return;
    }
    switch (state) {
    case CStream::STATE_BEFORE_DELETE:
        Disable();
        break;
    case CStream::STATE_DISABLED: {
        // The device logged out: the player keeps the last picture and the
        // preview stays as it is until the channel works again.
        ZORP_Guard lock(m_previewMutex);
        if (m_bPreviewing)
            m_streamWrapper.StopTakeStream(this);
        break;
    }
    case CStream::STATE_ENABLED: {
        ZORP_Guard lock(m_previewMutex);
        Rejoin();
        break;
    }
    default:
        break;
    }
}

bool CPreviewStream::GetRealStreamParam(RealStreamParam& param) const
{
    param = RealStreamParam();
    try {
        const CHandle<CStream> camera = m_hStream;
        if (camera.Empty())
            return false;
        const tagStreamData stream = camera->GetStreamData();
        const CHandle<CChannel>& channel = camera->m_hChannel;
        const CDevice* device = channel->m_pDevice;
        const CHandle<CSMS> server = camera->GetSMS();
        param.iUserID = channel->GetHostDeviceUserID();
        param.strDeviceIP = channel->GetHostDeviceIPAddr();
        {
            std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
            param.iChannel = int32_t(channel->m_struChannel.ChannelNo);
            param.bZeroChannel = uint32_t(channel->m_struChannel.ChannelType) == kZeroChannel;
        }
        tagDeviceData row;
        {
            std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
            row = device->m_struDevice;
        }
        param.wDevicePort = row.Port;
        param.wRtspTunnelPort = row.RtspLocalPort;
        param.iStreamType = stream.StreamType;
        if (server.Empty()) {
            param.iMode = RealStreamParam::MODE_DEVICE;
            param.iLinkMode = stream.Protocol;
        } else {
            param.iMode = RealStreamParam::MODE_SMS;
            param.iLinkMode = 0;
            param.struSMS = server->m_struSMS;
            param.strUserName = row.UserName;
            param.strPassword = row.UserPwd;
        }
        return true;
    } catch (...) {
        param = RealStreamParam();
        return false;
    }
}

int CPreviewStream::GetUserID() const
{
    try {
        const CHandle<CStream> camera = m_hStream;
        if (camera.Empty() || camera->m_hChannel.Empty())
            return -1;
        return camera->m_hChannel->GetHostDeviceUserID();
    } catch (...) {
        return -1;
    }
}

int CPreviewStream::GetChannelNo() const
{
    try {
        const CHandle<CStream> camera = m_hStream;
        if (camera.Empty() || camera->m_hChannel.Empty())
            return -1;
        return int(camera->m_hChannel->m_struChannel.ChannelNo);
    } catch (...) {
        return -1;
    }
}

bool CPreviewStream::GetSnapshotParam(PreviewSnapshotParam& param) const
{
    param = PreviewSnapshotParam();
    try {
        const CHandle<CStream> camera = m_hStream;
        if (camera.Empty())
            return false;
        const tagStreamData stream = camera->GetStreamData();
        const CHandle<CChannel>& channel = camera->m_hChannel;
        param.iUserID = channel->GetHostDeviceUserID();
        param.iChannel = int32_t(channel->m_struChannel.ChannelNo);
        param.iChannelLSH = int32_t(channel->m_struChannel.LSH);
        param.iStreamLSH = int32_t(stream.LSH);
        param.strStreamName = stream.Name;
        param.strGroupName = camera->GetHostGroupData().Name;
        return true;
    } catch (...) {
        param = PreviewSnapshotParam();
        return false;
    }
}

bool CPreviewStream::GetRecordParam(PreviewRecordParam& param) const
{
    param = PreviewRecordParam();
    try {
        const CHandle<CStream> camera = m_hStream;
        if (camera.Empty())
            return false;
        const tagStreamData stream = camera->GetStreamData();
        const CHandle<CChannel>& channel = camera->m_hChannel;
        const CDevice* device = channel->m_pDevice;
        const CHandle<CSMS> server = camera->GetSMS();
        {
            std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
            param.Address = device->m_struDevice.Address;
            param.Port = device->m_struDevice.Port;
        }
        param.Channel = int32_t(channel->m_struChannel.ChannelNo);
        param.StreamLSH = int32_t(stream.LSH);
        param.SMSLSH = server.Empty() ? -1 : int32_t(server->m_struSMS.LSH);
        param.ChannelLSH = int32_t(channel->m_struChannel.LSH);
        return true;
    } catch (...) {
        param = PreviewRecordParam();
        return false;
    }
}

bool CPreviewStream::BeforPreview()
{
    try {
        const CHandle<CStream> camera = m_hStream;
        if (!camera.Empty() && !camera->m_hChannel.Empty() && camera->m_hChannel->IsEnabled())
            return true;
    } catch (...) {
        // Emptied on the way: refused like a missing channel.
    }
    SetLastErrorCode(CErrorMgr::MAIN_PREVIEW, CErrorMgr::SUB_OWN, ERROR_NO_CHANNEL);
    return false;
}

}  // namespace Zelvio

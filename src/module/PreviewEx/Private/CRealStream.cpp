#include "CRealStream.h"

#include "Log/LogService.h"
#include "PreviewEx/CRealStreamImpl.h"
#include "Public/CClock.h"
#include "Public/CSafeMapPointer.h"
#include "Public/CTimeLimits.h"

#include <streamclient/StreamClient.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Zelvio {

namespace {

// Push-mode streams waiting for their device's answer, by device login.
// Built before main and gone after every stream, as streams remove
// themselves at their disconnection.
CSafeMapPointer<CRealStream> g_pushStreams;

std::once_flag g_previewResponseRegistered;

bool Contains(std::vector<CRealStreamImpl*>& list, CRealStreamImpl* consumer)
{
    return std::find(list.begin(), list.end(), consumer) != list.end();
}

bool Erase(std::vector<CRealStreamImpl*>& list, CRealStreamImpl* consumer)
{
    auto it = std::find(list.begin(), list.end(), consumer);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// Characters that would end the user name or password field of the URL.
bool CarriesInUrl(const std::string& text)
{
    return text.find_first_of(":/@") == std::string::npos;
}

}  // namespace

CRealStream::CRealStream(const RealStreamParam& param) : m_struParam(param)
{
    std::call_once(g_previewResponseRegistered,
                   [] { CORLINK_SetPreviewResponseCallBack(&CRealStream::PreviewResponseCallBack, nullptr); });
}

CRealStream::~CRealStream()
{
    EndThread();
    Disconnect();
}

bool CRealStream::StartTakeStream(bool& taken, CRealStreamImpl* consumer)
{
    ZORP_Guard take(m_takeMutex);
    taken = false;
    if (m_iCount >= MAX_CONSUMERS) {
        SetLastErrorCode(CErrorMgr::SUB_OWN, ERROR_REFUSED);
        return false;
    }
    const bool first = m_iCount <= 0;
    // Checked before the consumer is added, so that a refusal leaves nothing
    // registered.
    if (first && m_struParam.iMode != RealStreamParam::MODE_DEVICE && m_struParam.iMode != RealStreamParam::MODE_SMS &&
        m_struParam.iMode != RealStreamParam::MODE_PUSH) {
        SetLastErrorCode(CErrorMgr::SUB_OWN, ERROR_REFUSED);
        return false;
    }
    {
        ZORP_Guard data(m_dataMutex);
        if (Contains(m_consumers, consumer))
            return true;
        m_consumers.push_back(consumer);
        taken = true;
        if (m_header[0] != 0)
            m_lateJoiners.push_back(consumer);
    }
    if (first)
        m_lastDataMs = CONNECT_AT_ONCE;
    else
        RequestKeyFrame();  // so the newcomer need not wait for the next one; a failure is only kept
    if (m_iCount++ == 0 && !BeginThread())
        ZLOG(ERR, "[ov][CRealStream::StartTakeStream]Failed to start the stream thread, user id [%d]",
             m_struParam.iUserID);
    return true;
}

void CRealStream::StopTakeStream(CRealStreamImpl* consumer)
{
    ZORP_Guard take(m_takeMutex);
    bool found;
    {
        // Once the data lock is ours no delivery to the consumer runs, and
        // none starts after it is gone from the list.
        ZORP_Guard data(m_dataMutex);
        found = Erase(m_consumers, consumer);
        Erase(m_lateJoiners, consumer);
    }
    // A consumer that was not registered leaves the others' count alone.
    if (!found)
        return;
    if (--m_iCount <= 0) {
        EndThread();
        Disconnect();
    }
}

bool CRealStream::MakeKeyFrame() const
{
    ZORP_Guard take(m_takeMutex);
    if (m_iCount <= 0) {
        SetLastErrorCode(CErrorMgr::SUB_OWN, ERROR_REFUSED);
        return false;
    }
    ZORP_Guard data(m_dataMutex);
    return RequestKeyFrame();
}

bool CRealStream::RequestKeyFrame() const
{
    const int32_t user = m_struParam.iUserID;
    const int32_t channel = m_struParam.iChannel;
    const char* failure;
    int done;
    if (m_struParam.bZeroChannel) {
        done = CORLINK_ZeroMakeKeyFrame(user, channel);
        failure = "CRealStream::StartTakeStream, CORLINK_ZeroMakeKeyFrame failed, error code: %d.";
    } else if (m_struParam.iStreamType != 0) {
        done = CORLINK_MakeKeyFrameSub(user, channel);
        failure = "CRealStream::StartTakeStream, CORLINK_MakeKeyFrameSub failed, error code: %d.";
    } else {
        done = CORLINK_MakeKeyFrame(user, channel);
        failure = "CRealStream::StartTakeStream, CORLINK_MakeKeyFrame failed, error code: %d.";
    }
    if (done)
        return true;
    const uint32_t error = CORLINK_GetLastError();
    ZORP_OutputDebug(failure, int(error));
    SetLastErrorCode(CErrorMgr::SUB_DEVICE_SDK, error);
    return false;
}

bool CRealStream::Run()
{
    const int64_t last = m_lastDataMs.load();
    if (last == CONNECT_AT_ONCE ||
        CClock::NowMilliseconds() - last >= int64_t(CTimeLimits::Milliseconds(CTimeLimits::REAL_STREAM_SILENCE))) {
        Disconnect();
        Connect(reinterpret_cast<void*>(uintptr_t(GetThreadId())));
    }
    WaitForStop(CTimeLimits::Milliseconds(CTimeLimits::REAL_STREAM_PASS));
    return true;
}

void CRealStream::StampData()
{
    m_lastDataMs = CClock::NowMilliseconds();
}

bool CRealStream::Connect(void* value)
{
    Attempt attempt;
    {
        ZORP_Guard guard(m_connectMutex);
        if (m_iStreamHandle.load() != -1) {
            ZLOG(ERR, "[ov][CRealStream::Connect]break connect, m_iStreamHandle != -1");
            return true;
        }
        switch (m_struParam.iMode) {
        case RealStreamParam::MODE_DEVICE:
            attempt = ConnectDevice();
            break;
        case RealStreamParam::MODE_SMS:
            attempt = ConnectSMS();
            break;
        case RealStreamParam::MODE_PUSH:
            attempt = ConnectPush();
            break;
        default:
            attempt = {STATE_CONNECT_FAILED, CErrorMgr::SUB_OWN, int(ERROR_REFUSED)};
            break;
        }
    }
    NotifyObservers(attempt.state, value, attempt.source, attempt.code);
    return attempt.state == STATE_CONNECTED;
}

CRealStream::Attempt CRealStream::ConnectDevice()
{
    const RealStreamParam& param = m_struParam;
    if (param.iUserID == -1) {
        // Not stamped: the next pass tries again.
        ZLOG(ERR, "[ov][CRealStream::Connect]break connect, m_struParam.iUserID == -1");
        return {STATE_CONNECT_FAILED, CErrorMgr::SUB_DEVICE_SDK, 0};
    }
    int32_t handle;
    if (param.bZeroChannel) {
        CORLINK_CLIENTINFO info{};
        info.channel = param.iChannel;
        info.linkMode = uint32_t(param.iLinkMode) + (uint32_t(param.iStreamType) << 31);
        info.playWindow = 0;
        info.multicastAddress = 0;
        handle = CORLINK_ZeroStartPlay(param.iUserID, &info, &CRealStream::NetSDKRSCallBack, this, 1);
    } else {
        CORLINK_PREVIEWINFO info;
        memset(&info, 0, sizeof(info));
        info.channel = param.iChannel;
        info.streamType = uint32_t(param.iStreamType);
        info.linkMode = uint32_t(param.iLinkMode);
        info.playWindow = 0;  // the client decodes the data itself
        info.blocked = 1;
        info.protocolType = 1;
        info.rtspTunnelPort = param.wRtspTunnelPort;
        handle = CORLINK_RealPlay_V40(param.iUserID, &info, &CRealStream::NetSDKRSCallBack, this);
    }
    m_iStreamHandle = handle;
    StampData();
    if (handle != -1)
        return {STATE_CONNECTED, CErrorMgr::SUB_OWN, 0};
    const uint32_t error = CORLINK_GetLastError();
    const char* failure = param.bZeroChannel
                              ? "[ov][CRealStream::Connect]Failed to CORLINK_ZeroStartPlay error: %d, user id [%d]"
                              : "[ov][CRealStream::Connect]Failed to CORLINK_RealPlay_V30 error: %d, user id [%d]";
    ZORP_OutputDebug(failure, int(error), param.iUserID);
    ZLOG(ERR, failure, int(error), param.iUserID);
    return {STATE_CONNECT_FAILED, CErrorMgr::SUB_DEVICE_SDK, int(error)};
}

bool CRealStream::BuildRtspUrl(const RealStreamParam& param, std::string& url)
{
    if (!CarriesInUrl(param.strUserName) || !CarriesInUrl(param.strPassword))
        return false;
    const std::string server(param.struSMS.Address, strnlen(param.struSMS.Address, sizeof(param.struSMS.Address)));
    // An address without a dot is taken for IPv6 and bracketed.
    const char* format = param.strDeviceIP.find('.') != std::string::npos
                             ? "rtsp://%s:%ld/%s:%d:TVX-ZR5100QB:%d:%d:%s:%s/av_stream"
                             : "rtsp://%s:%ld/[%s]:%d:TVX-ZR5100QB:%d:%d:%s:%s/av_stream";
    char buffer[1000];
    const int length = snprintf(buffer, sizeof(buffer), format, server.c_str(), long(param.struSMS.Port),
                                param.strDeviceIP.c_str(), int(param.wDevicePort),
                                param.bZeroChannel ? 1000 : param.iChannel - 1, param.iStreamType,
                                param.strUserName.c_str(), param.strPassword.c_str());
    if (length < 0 || size_t(length) >= sizeof(buffer))
        return false;
    url.assign(buffer, size_t(length));
    return true;
}

CRealStream::Attempt CRealStream::ConnectSMS()
{
    // The URL carries the password: it goes to no log and no debug line.
    std::string url;
    if (!BuildRtspUrl(m_struParam, url)) {
        StampData();
        ZLOG(ERR, "[ov][CRealStream::Connect]The user name or password of user id [%d] cannot be carried in an "
                  "RTSP URL (it holds ':', '/' or '@')",
             m_struParam.iUserID);
        return {STATE_CONNECT_FAILED, CErrorMgr::SUB_OWN, int(ERROR_URL_CREDENTIALS)};
    }
    const int player = TVXS_CreatePlayer(0, 0, &CRealStream::SMSRSCallBack, &CRealStream::SMSMsgCallBack, 0);
    Attempt attempt{STATE_CONNECTED, CErrorMgr::SUB_OWN, 0};
    if (TVXS_OpenURL(player, url.c_str(), this) == -1) {
        ZORP_OutputDebug("[ov][CRealStream::Connect]Failed to TVXS_CreatePlayerEx error: %d", int(ERROR_SMS_OPEN));
        ZLOG(ERR, "[ov][CRealStream::Connect]Failed to TVXS_CreatePlayerEx error: %d", int(ERROR_SMS_OPEN));
        TVXS_Destroy(player);
        attempt = {STATE_CONNECT_FAILED, CErrorMgr::SUB_STREAM_CLIENT, int(ERROR_SMS_OPEN)};
    } else if (TVXS_Play(player) == -1) {
        TVXS_Stop(player);
        attempt = {STATE_CONNECT_FAILED, CErrorMgr::SUB_STREAM_CLIENT, int(ERROR_SMS_PLAY)};
    } else {
        m_iStreamHandle = player;
    }
    StampData();
    return attempt;
}

CRealStream::Attempt CRealStream::ConnectPush()
{
    const RealStreamParam& param = m_struParam;
    CORLINK_PREVIEW_REQUEST request;
    memset(&request, 0, sizeof(request));
    request.streamType = uint8_t(param.iStreamType);
    request.linkMode = uint8_t(param.iLinkMode);
    request.dataPort = 10001;
    request.audioPort = 10002;
    request.transport = 1;
    request.multicast = 0;
    g_pushStreams.Storage(param.iUserID, this);
    if (!CORLINK_PreviewRequest(param.iUserID, param.iChannel, &request, 0)) {
        const uint32_t error = CORLINK_GetLastError();
        ZORP_OutputDebug("[ov]CRealStream::Connect, CORLINK_ZeroStartPlay error: %d", int(error));
        ZLOG(ERR, "[ov]CRealStream::Connect, CORLINK_ZeroStartPlay error: %d", int(error));
        return {STATE_CONNECT_FAILED, CErrorMgr::SUB_DEVICE_SDK, int(error)};
    }
    // Stamped so that the answer has the silence limit to come; asking again
    // every pass would have the device push the stream more than once.
    StampData();
    return {STATE_CONNECTED, CErrorMgr::SUB_OWN, 0};
}

void CRealStream::Disconnect()
{
    ZORP_Guard guard(m_connectMutex);
    // Also when the device never answered, so that no answer finds a stream
    // that is gone.
    if (m_struParam.iMode == RealStreamParam::MODE_PUSH)
        g_pushStreams.Remove(m_struParam.iUserID, this);
    const int32_t handle = m_iStreamHandle.load();
    if (handle == -1)
        return;
    switch (m_struParam.iMode) {
    case RealStreamParam::MODE_PUSH:
        CORLINK_StopRealPlay(handle);
        break;
    case RealStreamParam::MODE_SMS:
        if (TVXS_Stop(handle) == -1)
            ZLOG(ERR, "[ov][CRealStream::Disconnect]failed to TVXS_Stop");
        break;
    default:
        if (m_struParam.bZeroChannel) {
            if (!CORLINK_ZeroStopPlay(handle))
                ZLOG(ERR, "[ov][CRealStream::Disconnect]failed to CORLINK_ZeroStopPlay, error: %d",
                     int(CORLINK_GetLastError()));
        } else if (!CORLINK_StopRealPlay(handle)) {
            ZLOG(ERR, "[ov][CRealStream::Disconnect]failed to CORLINK_StopRealPlay, error: %d",
                 int(CORLINK_GetLastError()));
        }
        break;
    }
    {
        ZORP_Guard data(m_dataMutex);
        memset(m_header, 0, sizeof(m_header));
    }
    m_iStreamHandle = -1;
}

void CRealStream::InputData(int, unsigned int dataType, const unsigned char* data, unsigned int length, void*)
{
    // A library that claims bytes it does not hand over: nothing to pass on.
    if (!data && length != 0)
        return;
    ZORP_Guard guard(m_dataMutex);
    if (m_header[0] != 0) {
        for (CRealStreamImpl* late : m_lateJoiners)
            late->InputData(m_header, HEADER_SIZE, CRealStreamImpl::DATA_HEADER);
    }
    m_lateJoiners.clear();
    if (dataType == CRealStreamImpl::DATA_HEADER && length >= HEADER_SIZE && memcmp(m_header, data, HEADER_SIZE) != 0)
        memcpy(m_header, data, HEADER_SIZE);
    // Every consumer reads the library's own block: no copy per consumer.
    for (CRealStreamImpl* consumer : m_consumers)
        consumer->InputData(data, length, int(dataType));
    StampData();
}

void CRealStream::GetHeader(unsigned char (&header)[HEADER_SIZE]) const
{
    ZORP_Guard guard(m_dataMutex);
    memcpy(header, m_header, HEADER_SIZE);
}

int CRealStream::GetConsumerCount() const
{
    ZORP_Guard take(m_takeMutex);
    return m_iCount;
}

void CRealStream::NetSDKRSCallBack(int handle, unsigned int dataType, unsigned char* data, unsigned int length,
                                   void* user)
{
    static_cast<CRealStream*>(user)->InputData(handle, dataType, data, length, user);
}

void CRealStream::NetSDKRSCallBackForPush(int handle, unsigned int dataType, unsigned char* data,
                                          unsigned int length, void* user)
{
    static_cast<CRealStream*>(user)->InputData(handle, dataType, data, length, user);
}

int CRealStream::SMSRSCallBack(int handle, void* user, int dataType, char* data, int length)
{
    if (length < 0)
        return 0;
    try {
        static_cast<CRealStream*>(user)->InputData(
            handle, dataType == TVXS_DATA_HEADER ? CRealStreamImpl::DATA_HEADER : CRealStreamImpl::DATA_STREAM,
            reinterpret_cast<const unsigned char*>(data), unsigned(length), user);
    } catch (...) {
        // Nothing may escape into the client library's thread.
    }
    return 0;
}

int CRealStream::SMSMsgCallBack(int, int, int, int)
{
    // A lost relay ends the data; the silence limit reconnects.
    return 0;
}

int CRealStream::PreviewResponseCallBack(int userID, int handle, tagCORLINK_PREVIEWCALLBACKPARAM*, void*)
{
    int answer = -1;
    // Used with the map locked: the stream cannot go meanwhile, as it removes
    // itself under the same lock.
    g_pushStreams.Find(userID, [&](CRealStream* stream) {
        int32_t none = -1;
        if (stream->m_iStreamHandle.compare_exchange_strong(none, handle)) {
            CORLINK_SetRealDataCallBack(handle, &CRealStream::NetSDKRSCallBackForPush, stream);
            answer = 0;
        }
    });
    return answer;
}

}  // namespace Zelvio

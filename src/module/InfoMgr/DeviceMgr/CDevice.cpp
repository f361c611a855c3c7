#include "CDevice.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Log/LogService.h"
#include "PreviewEx/CVoiceIntercom.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <cstring>
#include <ctime>
#include <memory>

namespace Zelvio {

namespace {

std::string FieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

}  // namespace

CDevice::CDevice(const tagDeviceData& device) : m_struDevice(device), m_cameraPara("")
{
    InitChannelsFromDB();
}

CDevice::CDevice(const tagDeviceData& device, const tagChannelData* channels, size_t count,
                 const CPresetDataProcess::PresetsByChannel& presets)
    : m_struDevice(device), m_cameraPara("")
{
    InitChannels(channels, count, &presets);
}

CDevice::~CDevice()
{
    try {
        Logout();
    } catch (...) {
        // An observer's failure must not stop the device from going.
    }
    for (;;) {
        {
            ZORP_Guard guard(m_refreshMutex);
            if (m_iRefreshCount <= 0)
                break;
        }
        ZORP_Sleep(1);
    }
    try {
        DataLock lock(m_dataMutex);
        ClearWithoutDB(lock);
    } catch (...) {
    }
}

// ------------------------------------------------------------------ login

bool CDevice::Login()
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    DataLock lock(m_dataMutex);
    if (m_bOnline)
        return true;

    CORLINK_DEVICEINFO_V30 info;
    memset(&info, 0, sizeof(info));
    int32_t userId = -1;
    std::string resolvedAddress;
    uint16_t resolvedPort = 0;
    const int loginType = m_struDevice.LoginType;

    switch (loginType) {
    case LoginType::IP_ADDRESS:
        userId = LoginSDK(m_struDevice.Address, m_struDevice.Port, info, lock);
        m_strLoginAddress = m_struDevice.Address;
        break;
    case LoginType::COMMON_DOMAIN: {
        std::vector<std::string> addresses = GetAddressByName(m_struDevice.Address);
        if (addresses.empty()) {
            SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_DNS_FAILED);
            return false;
        }
        char buffer[65] = { 0 };
        CopyText(buffer, addresses.front());
        userId = LoginSDK(buffer, m_struDevice.Port, info, lock);
        m_strLoginAddress = buffer;
        break;
    }
    case LoginType::PRIVATE_DOMAIN:
    case LoginType::PRIVATE_DOMAIN_EX: {
        std::string server;
        if (!ResolveServerAddress(server)) {
            SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_DNS_FAILED);
            return false;
        }
        const char* id = m_struDevice.IDForLoginIPServer;
        const uint16_t idLength = uint16_t(strnlen(id, sizeof(m_struDevice.IDForLoginIPServer)));
        char address[65] = { 0 };
        uint32_t port = 0;
        int found = CORLINK_GetDVRIPByResolveSvr_EX(server.c_str(), m_struDevice.ServerPort, "", 0, id, idLength,
                                                    address, &port);
        if (!found) {
            memset(address, 0, sizeof(address));
            port = 0;
            found = CORLINK_GetDVRIPByResolveSvr_EX(server.c_str(), m_struDevice.ServerPort, id, idLength, "", 0,
                                                    address, &port);
        }
        if (found) {
            address[sizeof(address) - 1] = '\0';
            resolvedAddress = address;
            resolvedPort = uint16_t(port);
            userId = LoginSDK(address, resolvedPort, info, lock);
            m_strLoginAddress = resolvedAddress;
        }
        break;
    }
    case LoginType::DEVICE_ID:
    {
        bool tunnelFailed = false;
        userId = LoginByTunnel(info, lock, tunnelFailed);
        if (tunnelFailed)
            return false;
        break;
    }
    default:
        break;
    }

    if (userId < 0) {
        // A tunnel made for a login that failed does not stay open.
        DestroyTunnels();
        LogLoginFailure();
        return false;
    }

    // A database failure leaves by exception; the SDK login and the tunnels
    // made for it must not outlive it.
    try {
        const uint16_t deviceType = info.deviceType;
        if (!CSingleton<CDeviceAbilityMgr>::Instance()->IsEncodeDevice(deviceType)) {
            AbandonLogin(userId);
            SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_NOT_ENCODER);
            return false;
        }

        const std::string serial = FieldText(info.serialNumber, sizeof(info.serialNumber));
        if (CDeviceDataProcess::IsIdentifierExistWithoutLSH(serial, m_struDevice.LSH)) {
            AbandonLogin(userId);
            SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_DEVICE_EXISTS);
            return false;
        }

        bool rowChanged = false;
        m_bySupport = info.supportFlags;
        m_struDevice.DVRType = deviceType;
        if (loginType == LoginType::PRIVATE_DOMAIN || loginType == LoginType::PRIVATE_DOMAIN_EX) {
            CopyText(m_struDevice.Address, resolvedAddress);
            if (resolvedPort != m_struDevice.Port) {
                m_struDevice.Port = resolvedPort;
                rowChanged = true;
            }
        }
        if (strncmp(m_struDevice.Identifier, serial.c_str(), 256) != 0) {
            CopyText(m_struDevice.Identifier, serial);
            rowChanged = true;
        }

        const unsigned int analog = info.analogChannelCount;
        const unsigned int ip = info.ipChannelCount;
        const unsigned int zero = info.zeroChannelCount;
        if (analog != m_struDevice.RealChanNum || ip != m_struDevice.RealIpChanNum || zero != m_struDevice.ZeroChanNum) {
            m_struDevice.RealChanNum = analog;
            m_struDevice.RealIpChanNum = ip;
            m_struDevice.ZeroChanNum = zero;
            RecreateChannels(lock);
            CDeviceDataProcess::Update(m_struDevice);
        } else if (rowChanged) {
            CDeviceDataProcess::Update(m_struDevice);
        }

        GetDiskInfoFormSDK(userId);
        m_lUserID = userId;
        OnlineChannels(userId, analog, ip, info.firstChannel, lock);
        m_bOnline = true;

    } catch (...) {
        if (!lock.owns_lock())
            lock.lock();
        if (!m_bOnline)
            AbandonLogin(userId);
        throw;
    }

    const std::string name = m_struDevice.Name;
    lock.unlock();
    NotifyObservers(STATE_LOGIN);
    ZLOG(INF, "[ov][CDevice]Login Device successful, device name: '%s'", name.c_str());
    return true;
}

int32_t CDevice::LoginSDK(const char* address, uint16_t port, CORLINK_DEVICEINFO_V30& info, DataLock& lock)
{
    const std::string target = address;
    const std::string user = m_struDevice.UserName;
    const std::string password = m_struDevice.UserPwd;
    lock.unlock();
    int32_t userId = CORLINK_Login_V30(target.c_str(), port, user.c_str(), password.c_str(), &info);
    // The thread's last error survives taking the lock.
    lock.lock();
    return userId;
}

bool CDevice::ResolveServerAddress(std::string& serverAddress) const
{
    const char* server = m_struDevice.IPServerAddr;
    unsigned char bytes[16];
    if (ZORP_InetPton(ZORP_AF_INET, server, bytes) == 1 || ZORP_InetPton(ZORP_AF_INET6, server, bytes) == 1) {
        serverAddress = server;
        return true;
    }
    std::vector<std::string> addresses = GetAddressByName(server);
    if (addresses.empty())
        return false;
    char buffer[65] = { 0 };
    CopyText(buffer, addresses.front());
    serverAddress = buffer;
    return true;
}

int32_t CDevice::LoginByTunnel(CORLINK_DEVICEINFO_V30& info, DataLock& lock, bool& tunnelFailed)
{
    const std::string deviceId = m_struDevice.Address;
    const unsigned int port = m_struDevice.Port;
    auto failTunnel = [this, &tunnelFailed]() {
        tunnelFailed = true;
        DestroyTunnels();
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK, uint32_t(-1));
        return -1;
    };
    auto keepRecord = [](tagTunnelInfo& record, const OSN_TUNNEL_INFO& tunnel) {
        record.RemotePort = tunnel.remotePort;
        record.LocalPort = tunnel.localPort;
        record.Status = tunnel.status;
    };

    int status = fnOsnClient_createTunnel(deviceId.c_str(), port, 0, &m_tunnel);
    keepRecord(m_struDevice.TunnelInfo, m_tunnel);
    if (status >= OSN_TUNNEL_FAILED) {
        ZLOG(INF, "[ow][FAIL][fnOsnClient_createTunnel = %d]%s %u", status, deviceId.c_str(), port);
        return failTunnel();
    }
    ZLOG(INF, "[ow][TunnelStatus = %u]%s %u", m_tunnel.status, deviceId.c_str(), port);
    if (m_tunnel.localPort == 0) {
        ZLOG(INF, "[ow][FAIL][LocalPort = %d]%s %u", 0, deviceId.c_str(), port);
        return failTunnel();
    }

    int32_t userId = LoginSDK("127.0.0.1", uint16_t(m_tunnel.localPort), info, lock);
    m_strLoginAddress = deviceId;
    if (userId < 0)
        return -1;

    CORLINK_RTSPCFG rtsp;
    memset(&rtsp, 0, sizeof(rtsp));
    if (!CORLINK_GetRtspConfig(userId, 0, &rtsp, sizeof(rtsp))) {
        ZORP_OutputDebug("ow---CORLINK_GetRtspConfig error\"%u\"\n", CORLINK_GetLastError());
        CORLINK_Logout_V30(userId);
        return failTunnel();
    }
    const unsigned int rtspPort = rtsp.rtspPort;
    status = fnOsnClient_createTunnel(deviceId.c_str(), rtspPort, 0, &m_rtspTunnel);
    keepRecord(m_struDevice.RtspTunnelInfo, m_rtspTunnel);
    if (status >= OSN_TUNNEL_FAILED) {
        ZLOG(INF, "[ow][FAIL][fnOsnClient_createTunnel rtsp = %d]%s %u", status, deviceId.c_str(), rtspPort);
        CORLINK_Logout_V30(userId);
        return failTunnel();
    }
    ZLOG(INF, "[ow][fnOsnClient_getTunnelStatus = %u]%s %u", m_rtspTunnel.status, deviceId.c_str(), rtspPort);
    if (m_rtspTunnel.localPort == 0) {
        ZLOG(INF, "[ow][FAIL][fnOsnClient_getLocalPort rtsp = %d]%s %u", 0, deviceId.c_str(), rtspPort);
        CORLINK_Logout_V30(userId);
        return failTunnel();
    }
    m_struDevice.RtspPort = uint16_t(rtspPort);
    m_struDevice.RtspLocalPort = uint16_t(m_rtspTunnel.localPort);
    return userId;
}

void CDevice::DestroyTunnels()
{
    fnOsnClient_destroyTunnel(&m_tunnel);
    fnOsnClient_destroyTunnel(&m_rtspTunnel);
    m_tunnel = OSN_TUNNEL_INFO {};
    m_rtspTunnel = OSN_TUNNEL_INFO {};
    m_struDevice.TunnelInfo = tagTunnelInfo {};
    m_struDevice.RtspTunnelInfo = tagTunnelInfo {};
    m_struDevice.RtspPort = 0;
    m_struDevice.RtspLocalPort = 0;
}

void CDevice::AbandonLogin(int32_t userId)
{
    CORLINK_Logout_V30(userId);
    DestroyTunnels();
    m_lUserID = -1;
}

bool CDevice::LoginRefusedCredentials() const
{
    const uint64_t code = GetLastErrorCode();
    return !m_bOnline && CErrorMgr::MainModuleOf(code) == CErrorMgr::MAIN_INFO_MGR
        && CErrorMgr::SubModuleOf(code) == CErrorMgr::SUB_DEVICE_SDK
        && CErrorMgr::CodeOf(code) == SDK_ERROR_USER_OR_PASSWORD;
}

void CDevice::LogLoginFailure()
{
    const uint32_t code = CORLINK_GetLastError();
    const char* text = CORLINK_GetErrorMsg(code);
    ZLOG(ERR, "[ov][CDevice]Login device failed, device name: '%s', error code: %d, error message: '%s'",
         m_struDevice.Name, int(code), text ? text : "");
    SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK, code);
}

void CDevice::Logout()
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    NotifyObservers(STATE_BEFORE_LOGOUT);
    DataLock lock(m_dataMutex);
    if (!m_bOnline)
        return;
    const int32_t userId = m_lUserID;
    CSingleton<CVoiceIntercom>::Instance()->StopVoice(userId, false);
    DisableChannels(lock);
    m_mapNetDisks.clear();
    DestroyTunnels();
    CORLINK_Logout_V30(userId);
    m_lUserID = -1;
    m_bOnline = false;
    m_cameraPara = CameraPara("");
    lock.unlock();
    NotifyObservers(STATE_LOGOUT);
}

// ---------------------------------------------------- connection settings

bool CDevice::ModifyInIPMode(const std::string& name, const std::string& address, unsigned short port,
                             const std::string& user, const std::string& password, const std::string& multicast)
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    DataLock lock(m_dataMutex);
    return ModifyInIPOrComDomain(name, address, port, user, password, multicast, LoginType::IP_ADDRESS);
}

bool CDevice::ModifyInCommonDomainMode(const std::string& name, const std::string& address, unsigned short port,
                                       const std::string& user, const std::string& password,
                                       const std::string& multicast)
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    DataLock lock(m_dataMutex);
    return ModifyInIPOrComDomain(name, address, port, user, password, multicast, LoginType::COMMON_DOMAIN);
}

bool CDevice::ModifyInDeviceIDMode(const std::string& name, const std::string& address, unsigned short port,
                                   const std::string& user, const std::string& password,
                                   const std::string& multicast)
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    DataLock lock(m_dataMutex);
    return ModifyInIPOrComDomain(name, address, port, user, password, multicast, LoginType::DEVICE_ID);
}

bool CDevice::ModifyInIPOrComDomain(const std::string& name, const std::string& address, unsigned short port,
                                    const std::string& user, const std::string& password,
                                    const std::string& multicast, LoginType::Type type)
{
    if (m_bOnline || name.empty() || address.empty() || user.empty())
        return false;
    if (CDeviceDataProcess::IsNameExistWithoutLSH(name, m_struDevice.LSH)
        || CDeviceDataProcess::IsAddressPortExistWithoutLSH(address, port, m_struDevice.LSH))
        return false;
    m_struDevice.IPServerAddr[0] = '\0';
    CopyText(m_struDevice.Name, name);
    CopyText(m_struDevice.Address, address);
    m_struDevice.Port = port;
    CopyText(m_struDevice.UserName, user);
    CopyText(m_struDevice.UserPwd, password);
    CopyText(m_struDevice.MulticastAddr, multicast);
    m_struDevice.LoginType = type;
    CDeviceDataProcess::Update(m_struDevice);
    return true;
}

bool CDevice::ModifyInPrivateDomainMode(const std::string& name, const std::string& user,
                                        const std::string& password, const std::string& serverAddress,
                                        unsigned short serverPort, const std::string& registeredId,
                                        LoginType::Type type, const std::string& multicast)
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    DataLock lock(m_dataMutex);
    if (name.empty() || user.empty() || serverAddress.empty() || registeredId.empty())
        return false;
    if (type != LoginType::PRIVATE_DOMAIN && type != LoginType::PRIVATE_DOMAIN_EX)
        return false;
    if (CDeviceDataProcess::IsNameExistWithoutLSH(name, m_struDevice.LSH))
        return false;
    m_struDevice.Address[0] = '\0';
    CopyText(m_struDevice.Name, name);
    CopyText(m_struDevice.UserName, user);
    CopyText(m_struDevice.UserPwd, password);
    CopyText(m_struDevice.IPServerAddr, serverAddress);
    CopyText(m_struDevice.MulticastAddr, multicast);
    m_struDevice.LoginType = type;
    CopyText(m_struDevice.IDForLoginIPServer, registeredId);
    m_struDevice.ServerPort = serverPort;
    CDeviceDataProcess::Update(m_struDevice);
    return true;
}

bool CDevice::ModifyPassword(const std::string& password)
{
    std::unique_lock<std::shared_mutex> loginLock(m_loginMutex);
    DataLock lock(m_dataMutex);
    CopyText(m_struDevice.UserPwd, password);
    CDeviceDataProcess::Update(m_struDevice);
    return true;
}

// --------------------------------------------------- device-wide actions

bool CDevice::CheckTime() const
{
    if (!m_bOnline)
        return false;
    CORLINK_TIME clock = LocalClock();
    if (CORLINK_SetDVRConfig(m_lUserID, CORLINK_SET_TIMECFG, 0, &clock, sizeof(clock)))
        return true;
    SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
    return false;
}

bool CDevice::IsNeedUpdate()
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    if (!m_bOnline)
        return false;
    CORLINK_DEVICECFG_V40 block;
    memset(&block, 0, sizeof(block));
    if (!CORLINK_GetDVRConfig(m_lUserID, CORLINK_GET_DEVICECFG_V40, -1, &block, sizeof(block), nullptr))
        return false;
    for (uint8_t flag : block.updateFlags) {
        if (flag != 0) {
            m_bOffersUpdate = true;
            NotifyObservers(STATE_UPDATE_AVAILABLE);
            return true;
        }
    }
    m_bOffersUpdate = false;
    NotifyObservers(STATE_NO_UPDATE);
    return false;
}

bool CDevice::Upgrade()
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    if (!m_bOnline)
        return false;
    CORLINK_DEVICECFG_V40 block;
    memset(&block, 0, sizeof(block));
    if (!CORLINK_GetDVRConfig(m_lUserID, CORLINK_GET_DEVICECFG_V40, -1, &block, sizeof(block), nullptr))
        return false;
    bool available = false;
    for (uint8_t flag : block.updateFlags)
        available = available || flag != 0;
    if (!available) {
        m_bOffersUpdate = false;
        NotifyObservers(STATE_NO_UPDATE);
        return false;
    }
    block.updateFlags[3] = 1;
    if (!CORLINK_SetDVRConfig(m_lUserID, CORLINK_SET_DEVICECFG_V40, -1, &block, sizeof(block)))
        return false;
    m_bOffersUpdate = false;
    NotifyObservers(STATE_UPGRADE_STARTED);
    return true;
}

bool CDevice::StartVoice() const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    CVoiceIntercom* intercom = CSingleton<CVoiceIntercom>::Instance();
    if (intercom->StartVoice(m_lUserID))
        return true;
    SetLastErrorCode(*intercom);
    return false;
}

bool CDevice::StopVoice() const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    CSingleton<CVoiceIntercom>::Instance()->StopVoice(m_lUserID, false);
    return true;
}

bool CDevice::IsVoice() const
{
    std::shared_lock<std::shared_mutex> lock(m_dataMutex);
    CVoiceIntercom* intercom = CSingleton<CVoiceIntercom>::Instance();
    ZORP_Guard guard(intercom->m_mutex);
    return intercom->m_lVoiceHandle != -1 && intercom->m_lUserID == m_lUserID;
}

}  // namespace Zelvio

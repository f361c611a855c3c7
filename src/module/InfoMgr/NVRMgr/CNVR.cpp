#include "CNVR.h"

#include "CNVRMgr.h"

#include "InfoMgr/CapabilitySet/IPParametersRecord.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <corlink/Corlink.h>

#include <cstring>
#include <ctime>

namespace Zelvio {

namespace {

const uint16_t kResolveServerPort = 7071;

}  // namespace

CNVR::CNVR(const tagNVRData& nvr) : m_struNVR(nvr)
{
}

CNVR::~CNVR()
{
    try {
        Logout();
    } catch (...) {
        // An observer's failure must not keep the NVR alive.
    }
}

int CNVR::GetUserID() const
{
    ZORP_Guard guard(m_mutex);
    return m_lUserID;
}

void CNVR::Refuse(uint64_t code)
{
    CORLINK_Logout_V30(m_lUserID);
    m_lUserID = -1;
    SetLastErrorCode(code);
}

bool CNVR::IsKnownLoginType(int32_t loginType)
{
    return loginType == LoginType::IP_ADDRESS || loginType == LoginType::COMMON_DOMAIN
        || loginType == LoginType::PRIVATE_DOMAIN;
}

bool CNVR::Login()
{
    {
        ZORP_Guard guard(m_mutex);
        if (m_lUserID >= 0)
            return true;
        CORLINK_DEVICEINFO_V30 info;
        memset(&info, 0, sizeof(info));
        char address[65];
        memset(address, 0, sizeof(address));
        const tagNVRData& n = m_struNVR;
        int32_t userId = -1;
        switch (n.LoginType) {
        case LoginType::IP_ADDRESS:
            userId = CORLINK_Login_V30(n.Address, n.Port, n.UserName, n.UserPwd, &info);
            break;
        case LoginType::COMMON_DOMAIN: {
            std::vector<std::string> addresses = GetAddressByName(n.Address);
            if (addresses.empty()) {
                SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_DNS_FAILED);
                return false;
            }
            CopyText(address, addresses.front());
            userId = CORLINK_Login_V30(address, n.Port, n.UserName, n.UserPwd, &info);
            break;
        }
        case LoginType::PRIVATE_DOMAIN: {
            const uint16_t length = static_cast<uint16_t>(strnlen(n.IDForLoginIPServer, 256));
            bool resolved = CORLINK_GetDVRIPByResolveSvr(n.IPServerAddr, kResolveServerPort, "", 0,
                                                         n.IDForLoginIPServer, length, address) != 0;
            if (!resolved)
                resolved = CORLINK_GetDVRIPByResolveSvr(n.IPServerAddr, kResolveServerPort, n.IDForLoginIPServer,
                                                        length, "", 0, address) != 0;
            address[64] = '\0';
            if (resolved)
                userId = CORLINK_Login_V30(address, n.Port, n.UserName, n.UserPwd, &info);
            break;
        }
        default:
            throw CError(2, "Unknown login type", 0);
        }
        m_lUserID = userId;
        if (userId < 0) {
            const uint32_t code = CORLINK_GetLastError();
            const char* text = CORLINK_GetErrorMsg(code);
            ZLOG(ERR, "[ov][CNVR]Login NVR failed, NVR name: '%s', error code: %d, error message: '%s'", n.Name,
                 int(code), text ? text : "");
            SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK, code);
            return false;
        }
        if (info.deviceType != NVR_DEVICE_TYPE) {
            Refuse(CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_NOT_NVR));
            return false;
        }
        const std::string serial(info.serialNumber, strnlen(info.serialNumber, sizeof(info.serialNumber)));
        if (CNVRDataProcess::IsIdentifierExistWithoutLSH(serial, n.LSH)) {
            Refuse(CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_NVR_EXISTS));
            return false;
        }
        CORLINK_DEVICECFG config;
        memset(&config, 0, sizeof(config));
        uint32_t returned = 0;
        if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_DEVICECFG, 0, &config, sizeof(config), &returned)) {
            Refuse(CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK,
                                              CORLINK_GetLastError()));
            return false;
        }
        m_bMinorVersion = (config.softwareVersion & 0xffffu) != 0;
        auto ipPara = std::make_unique<CORLINK_IPPARACFG_V40>();
        memset(ipPara.get(), 0, sizeof(*ipPara));
        if (!ReadIPParametersRecord(userId, ipPara.get())) {
            Refuse(CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_DEVICE_SDK,
                                              CORLINK_GetLastError()));
            return false;
        }
        m_lStartChan = info.firstChannel;
        m_lStartDChan = int32_t(ipPara->firstDigitalChannel);
        m_uDChanNum = ipPara->digitalChannelCount;
        if (n.LoginType == LoginType::PRIVATE_DOMAIN)
            CopyText(m_struNVR.Address, address);
        if (serial.compare(0, 256, m_struNVR.Identifier, strnlen(m_struNVR.Identifier, 256)) != 0) {
            CopyText(m_struNVR.Identifier, serial);
            CNVRDataProcess::Update(m_struNVR);
        }
    }
    NotifyObservers(STATE_LOGIN);
    ZLOG(INF, "[ov][CNVR]Login NVR successful, NVR name: '%s'", m_struNVR.Name);
    return true;
}

void CNVR::Logout()
{
    NotifyObservers(STATE_BEFORE_LOGOUT);
    {
        ZORP_Guard guard(m_mutex);
        if (m_lUserID < 0)
            return;
        CORLINK_Logout_V30(m_lUserID);
        m_lUserID = -1;
        m_lStartDChan = m_lStartChan;
        m_uDChanNum = 0;
    }
    NotifyObservers(STATE_LOGOUT);
}

bool CNVR::CheckTime() const
{
    ZORP_Guard guard(m_mutex);
    if (m_lUserID < 0)
        return false;
    CORLINK_TIME clock = LocalClock();
    return CORLINK_SetDVRConfig(m_lUserID, CORLINK_SET_TIMECFG, 0, &clock, sizeof(clock)) != 0;
}

bool CNVR::ModifyInIPMode(const std::string& name, const std::string& address, unsigned short port,
                          const std::string& user, const std::string& password)
{
    ZORP_Guard guard(m_mutex);
    return ModifyInIPOrComDomain(name, address, port, user, password, LoginType::IP_ADDRESS);
}

bool CNVR::ModifyInCommonDomainMode(const std::string& name, const std::string& address, unsigned short port,
                                    const std::string& user, const std::string& password)
{
    ZORP_Guard guard(m_mutex);
    return ModifyInIPOrComDomain(name, address, port, user, password, LoginType::COMMON_DOMAIN);
}

bool CNVR::ModifyInIPOrComDomain(const std::string& name, const std::string& address, unsigned short port,
                                 const std::string& user, const std::string& password, LoginType::Type type)
{
    ZORP_Guard guard(m_mutex);
    if (m_lUserID >= 0 || name.empty() || address.empty() || user.empty())
        return false;
    auto taken = [&](const tagNVRData& nvr) { return CNVRMgr::IsNameAddressPortExist(nvr, name, address, port); };
    if (CSingleton<CNVRMgr>::Instance()->IsCondition(taken, m_struNVR.LSH))
        return false;
    tagNVRData changed = m_struNVR;
    CopyText(changed.Name, name);
    CopyText(changed.Address, address);
    changed.Port = port;
    CopyText(changed.UserName, user);
    CopyText(changed.UserPwd, password);
    changed.LoginType = type;
    CNVRDataProcess::Update(changed);
    m_struNVR = changed;
    return true;
}

bool CNVR::ModifyInPrivateDomainMode(const std::string& name, unsigned short port, const std::string& user,
                                     const std::string& password, const std::string& serverAddress,
                                     const std::string& registeredId)
{
    ZORP_Guard guard(m_mutex);
    if (name.empty() || user.empty() || serverAddress.empty() || registeredId.empty())
        return false;
    auto taken = [&](const tagNVRData& nvr) { return CNVRMgr::IsNameExist(nvr, name); };
    if (CSingleton<CNVRMgr>::Instance()->IsCondition(taken, m_struNVR.LSH))
        return false;
    tagNVRData changed = m_struNVR;
    CopyText(changed.Name, name);
    changed.Port = port;
    CopyText(changed.UserName, user);
    CopyText(changed.UserPwd, password);
    CopyText(changed.IPServerAddr, serverAddress);
    changed.LoginType = LoginType::PRIVATE_DOMAIN;
    CopyText(changed.IDForLoginIPServer, registeredId);
    CNVRDataProcess::Update(changed);
    m_struNVR = changed;
    return true;
}

}  // namespace Zelvio

#pragma once

#include "CObservableNVR.h"

#include "InfoMgr/DataProcess/CNVRDataProcess.h"
#include "InfoMgr/DeviceMgr/LoginType.h"
#include "Public/CBaseErrorCode.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace Zelvio {

// One stored NVR (a recording server of device type 202): the image of its
// TInfo_NVR row and its login through the device SDK. The NVR manager owns
// it; others hold handles.
//
// The re-entrant mutex guards the login and the record's changes; observers
// are notified with it released.
class CNVR : public CObservableNVR, public CBaseErrorCode {
public:
    static constexpr uint32_t ERROR_DNS_FAILED = 0x50102;
    static constexpr uint32_t ERROR_NOT_NVR = 0x50109;
    static constexpr uint32_t ERROR_NVR_EXISTS = 0x5010a;
    static constexpr uint16_t NVR_DEVICE_TYPE = 202;

    explicit CNVR(const tagNVRData& nvr);
    ~CNVR() override;
    CNVR(const CNVR&) = delete;
    CNVR& operator=(const CNVR&) = delete;

    // True when logged in afterwards; throws CError for an unknown mode.
    bool Login();
    // The ways Login knows to reach an NVR; a row with another is damaged.
    static bool IsKnownLoginType(int32_t loginType);
    void Logout();
    bool CheckTime() const;

    bool ModifyInIPMode(const std::string& name, const std::string& address, unsigned short port,
                        const std::string& user, const std::string& password);
    bool ModifyInCommonDomainMode(const std::string& name, const std::string& address, unsigned short port,
                                  const std::string& user, const std::string& password);
    bool ModifyInPrivateDomainMode(const std::string& name, unsigned short port, const std::string& user,
                                   const std::string& password, const std::string& serverAddress,
                                   const std::string& registeredId);

    // The SDK user id, read under the mutex (-1 when not logged in).
    int GetUserID() const;

    tagNVRData m_struNVR;
    // Atomic so that lookups by user id need not wait for a login under way.
    std::atomic<int32_t> m_lUserID { -1 };
    int32_t m_lStartChan = 1;
    int32_t m_lStartDChan = 1;
    uint32_t m_uDChanNum = 0;
    bool m_bMinorVersion = false;
    mutable ZORP_Mutex m_mutex;

private:
    bool ModifyInIPOrComDomain(const std::string& name, const std::string& address, unsigned short port,
                               const std::string& user, const std::string& password, LoginType::Type type);
    // Closes a login that was refused after it opened.
    void Refuse(uint64_t code);
};

}  // namespace Zelvio

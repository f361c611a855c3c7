#pragma once

#include "CObservableSMS.h"

#include "InfoMgr/DataProcess/CSMSDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <zorp/Zorp.h>

#include <cstdint>
#include <string>

namespace Zelvio {

// One stream-media server, the image of its TInfo_SMS row. Setters check
// uniqueness against the other servers and write the row at once; the
// server's own port configuration is read and written over the network and
// never stored, except that the RTSP port follows a successful write.
class CSMS : public CObservableSMS, public CBaseErrorCode {
public:
    // Refusals of the object itself.
    static constexpr uint32_t ERROR_INVALID_INPUT = 0x60101;
    static constexpr uint32_t ERROR_ALREADY_EXISTS = 0x60102;
    // No connection to the server's control port.
    static constexpr uint32_t ERROR_NO_CONNECTION = 60;
    // Where the server takes configuration queries.
    static constexpr uint16_t QUERY_PORT = 11119;

    explicit CSMS(const tagSMSData& sms);
    ~CSMS() override;

    bool SetName(const std::string& name);
    bool SetAddrAndPort(const std::string& address, unsigned short port);
    void SetProtocolType(tagSMSData::ProtocolType type);

    bool GetRemoteConfig(unsigned short& lowerLimit, unsigned short& upperLimit, unsigned short& listenPort);
    bool SetRemoteConfig(unsigned short listenPort, unsigned short lowerLimit, unsigned short upperLimit,
                         unsigned short privatePort);

    tagSMSData m_struSMS;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

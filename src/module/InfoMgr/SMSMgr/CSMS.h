#pragma once

#include "CObservableSMS.h"

#include "InfoMgr/DataProcess/CSMSDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <zorp/Zorp.h>

#include <string>

namespace Zelvio {

// One stream-media server, the image of its TInfo_SMS row.
class CSMS : public CObservableSMS, public CBaseErrorCode {
public:
    explicit CSMS(const tagSMSData& sms);
    ~CSMS() override;

    tagSMSData m_struSMS;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio

#include "CSMS.h"

namespace Zelvio {

CSMS::CSMS(const tagSMSData& sms) : m_struSMS(sms) {}

CSMS::~CSMS() = default;

}  // namespace Zelvio

#include "IPParametersRecord.h"

#include "CfgExchange.h"
#include "Log/LogService.h"

namespace Zelvio {

bool IPParametersInRange(const CORLINK_IPPARACFG_V40& record)
{
    return record.firstDigitalChannel <= kMaxFirstDigitalChannel;
}

bool ReadIPParametersRecord(int userId, CORLINK_IPPARACFG_V40* record)
{
    if (userId < 0 || !record)
        return false;
    auto copy = std::make_unique<CORLINK_IPPARACFG_V40>();
    if (CfgExchange::Read(userId, CORLINK_GET_IPPARACFG_V40, 0, copy.get()) != 0)
        return false;
    if (!IPParametersInRange(*copy)) {
        WriteLog(ERR, __FILE__, __LINE__,
                 "[ov][ReadIPParametersRecord]User %d: first digital channel %u is beyond %u, IP channels not read",
                 userId, unsigned(copy->firstDigitalChannel), unsigned(kMaxFirstDigitalChannel));
        return false;
    }
    memcpy(record, copy.get(), sizeof(*record));
    return true;
}

}  // namespace Zelvio

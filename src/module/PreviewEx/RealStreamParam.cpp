#include "RealStreamParam.h"

#include <cstring>

namespace Zelvio {

namespace {

// Names and addresses of servers compare on their first 64 characters.
bool SameServerText(const char* left, const char* right)
{
    return strncmp(left, right, 64) == 0;
}

bool SameServer(const tagSMSData& left, const tagSMSData& right)
{
    return left.LSH == right.LSH && SameServerText(left.Name, right.Name) &&
           SameServerText(left.Address, right.Address) && left.Port == right.Port && left.Protocol == right.Protocol;
}

bool SameStream(const RealStreamParam& left, const RealStreamParam& right)
{
    return left.iUserID == right.iUserID && left.iChannel == right.iChannel && left.iStreamType == right.iStreamType &&
           left.iLinkMode == right.iLinkMode;
}

bool SameDevice(const RealStreamParam& left, const RealStreamParam& right)
{
    return SameStream(left, right) && left.strDeviceIP == right.strDeviceIP && left.wDevicePort == right.wDevicePort &&
           left.bZeroChannel == right.bZeroChannel;
}

}  // namespace

bool operator==(const RealStreamParam& left, const RealStreamParam& right)
{
    if (left.iMode != right.iMode)
        return false;
    switch (left.iMode) {
    case RealStreamParam::MODE_DEVICE:
        return SameDevice(left, right);
    case RealStreamParam::MODE_SMS:
        return SameDevice(left, right) && SameServer(left.struSMS, right.struSMS) &&
               left.strUserName == right.strUserName;
    case RealStreamParam::MODE_PUSH:
        return SameStream(left, right);
    default:
        return false;
    }
}

}  // namespace Zelvio

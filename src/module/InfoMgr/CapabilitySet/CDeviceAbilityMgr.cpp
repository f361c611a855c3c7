#include "CDeviceAbilityMgr.h"

#include <initializer_list>

namespace Zelvio {

namespace {

// Inclusive ranges of device type codes; a single code is a range of one.
struct Range {
    unsigned short first;
    unsigned short last;
    Range(unsigned short code) : first(code), last(code) {}
    Range(unsigned short from, unsigned short to) : first(from), last(to) {}
};

using Ranges = std::initializer_list<Range>;

bool In(unsigned short type, Ranges ranges)
{
    for (const Range& range : ranges) {
        if (type >= range.first && type <= range.last)
            return true;
    }
    return false;
}

bool Allowed(int right, std::initializer_list<int> rights)
{
    for (int allowed : rights) {
        if (right == allowed)
            return true;
    }
    return false;
}

const Ranges kZK7700 = { 27, 65, { 67, 68 }, { 71, 77 }, { 81, 88 }, { 90, 92 }, { 95, 98 }, 101, { 105, 109 },
    { 112, 113 }, { 116, 120 }, { 171, 176 }, { 181, 182 }, { 185, 191 }, { 194, 199 }, { 204, 205 },
    { 2001, 2002 }, { 2004, 2005 }, 2007, { 2201, 2205 } };
// The channel-right list.
const Ranges kChannelRight = { 65, 68, { 76, 77 }, { 90, 92 }, { 95, 98 }, { 112, 113 }, { 116, 118 },
    { 185, 191 }, { 194, 199 }, 204, { 2001, 2002 }, { 2004, 2007 }, { 2201, 2205 } };
const Ranges kHoliday
    = { { 185, 191 }, { 194, 199 }, 204, { 2001, 2002 }, { 2004, 2005 }, 2007, { 2201, 2205 } };
const Ranges kIpDevice = { { 30, 32 }, { 35, 36 }, 38, { 40, 44 } };
const Ranges kIpcLinks = { { 194, 199 }, 2001, 2005, { 2201, 2205 } };
// Types whose event compression and IP SAN depend on the version.
const Ranges kVersionDependent = { 65, 68, { 90, 92 }, { 95, 98 }, { 173, 174 }, { 181, 182 } };

unsigned MiddleByte(unsigned int version)
{
    return (version >> 16) & 0xFF;
}

}  // namespace

CDeviceAbilityMgr::CDeviceAbilityMgr()
    : m_decoders { 27, 28, 29, 102, 130, 131, 132, 133, 201, 309, 310, 311, 312, 313, 323, 701 }
    , m_alarmHosts { 121, 142, 143, 144, 145, 146 }
    , m_matrices { 100, 103, 122, 123, 124, 126, 127, 128, 129, 135, 141, 161, 301, 302 }
    , m_matrixEncoders { 101, 104, 125, 130, 134, 303, 304, 305, 306, 307, 308 }
{
    for (unsigned short type = 314; type <= 322; ++type)
        m_matrixEncoders.insert(type);
}

bool CDeviceAbilityMgr::IsDecoderDevice(unsigned short type) const
{
    return m_decoders.count(type) != 0;
}

bool CDeviceAbilityMgr::IsAlarmDevice(unsigned short type) const
{
    return m_alarmHosts.count(type) != 0;
}

bool CDeviceAbilityMgr::IsMatrixDev(unsigned short type) const
{
    return m_matrices.count(type) != 0;
}

bool CDeviceAbilityMgr::IsMatrixEncDev(unsigned short type) const
{
    return m_matrixEncoders.count(type) != 0;
}

bool CDeviceAbilityMgr::IsEncodeDevice(unsigned short type) const
{
    return !IsDecoderDevice(type) && !IsAlarmDevice(type) && !IsMatrixDev(type) && type != 202;
}

bool CDeviceAbilityMgr::IsSupportLogQuery(unsigned short type) const
{
    return !IsDecoderDevice(type) || type == 201;
}

// ------------------------------------------------------------ type tables

bool CDeviceAbilityMgr::IsDeviceTypeZK7700(unsigned short type) const
{
    return In(type, kZK7700);
}

bool CDeviceAbilityMgr::IsNeedRebootAfterModifyDDNS(unsigned short type) const
{
    return !IsDeviceTypeZK7700(type);
}

bool CDeviceAbilityMgr::IsSupportChannelConfig(unsigned short type) const
{
    return In(type, { 65, { 76, 77 }, 90, { 95, 97 }, 173, 181, { 194, 199 }, 2005, { 2201, 2205 }, 2301 });
}

bool CDeviceAbilityMgr::IsSupportDVRRemoteUserRightToChannel(unsigned short type) const
{
    return In(type, kChannelRight);
}

bool CDeviceAbilityMgr::IsIPDevice(unsigned short type) const
{
    return In(type, kIpDevice);
}

bool CDeviceAbilityMgr::IsSupportWIFISettings(unsigned short type) const
{
    return In(type, kIpDevice) || type == 120;
}

bool CDeviceAbilityMgr::IsSupportFtpSettings(unsigned short type) const
{
    return In(type, { 31, 120, { 185, 191 }, 199, { 204, 205 }, { 2001, 2002 }, 2004, 2007 });
}

bool CDeviceAbilityMgr::IsSupportSecondFtpSettings(unsigned short type) const
{
    return In(type, { { 188, 189 }, 2004 });
}

bool CDeviceAbilityMgr::IsSupportDrawFrame(unsigned short type) const
{
    return In(type, { { 188, 189 }, 2004 });
}

bool CDeviceAbilityMgr::IsSupportSNMPSettings(unsigned short type) const
{
    return In(type, { 120, { 186, 191 }, { 194, 199 }, { 204, 205 }, { 2001, 2002 }, { 2004, 2005 }, { 2201, 2205 } });
}

bool CDeviceAbilityMgr::IsSupportQuotaSettings(unsigned short type) const
{
    return In(type, { { 185, 191 }, { 194, 199 }, 204, { 2001, 2002 }, { 2004, 2005 }, { 2201, 2204 } });
}

bool CDeviceAbilityMgr::IsSupportHolidaySettings(unsigned short type) const
{
    return In(type, kHoliday);
}

bool CDeviceAbilityMgr::IsSupportNetworkStatus(unsigned short type) const
{
    return In(type, kHoliday);
}

bool CDeviceAbilityMgr::IsSupportDownloadTag(unsigned short type) const
{
    return In(type, kHoliday);
}

bool CDeviceAbilityMgr::IsSupportIPV6Settings(unsigned short type) const
{
    return In(type, { { 186, 191 }, { 194, 199 }, { 204, 205 }, { 2001, 2002 }, { 2004, 2005 }, 2007, { 2201, 2205 } });
}

bool CDeviceAbilityMgr::IsSupportMulitNetworkSettings(unsigned short type) const
{
    return In(type, { { 187, 188 }, { 194, 199 }, 204, 2001, { 2004, 2005 }, 2202, 2204 });
}

bool CDeviceAbilityMgr::IsSupportEnableSnapshotCfg(unsigned short type) const
{
    return In(type, { { 30, 31 }, 41, { 185, 191 }, { 194, 199 }, 204, 2001, { 2004, 2005 }, { 2201, 2205 } });
}

bool CDeviceAbilityMgr::IsSupportSnapshotCfg(unsigned short type) const
{
    return In(type, { { 30, 31 }, 41, 120, { 185, 191 }, { 194, 197 }, 199, { 204, 205 }, 2001, { 2004, 2005 },
                      { 2201, 2204 } });
}

bool CDeviceAbilityMgr::IsSupportContinuousCfg(unsigned short type) const
{
    return In(type, { { 30, 31 }, { 185, 191 }, { 194, 197 }, 204, { 2001, 2002 }, { 2004, 2005 }, { 2201, 2204 } });
}

bool CDeviceAbilityMgr::IsSupportSnapshotSched(unsigned short type) const
{
    return In(type, { { 185, 191 }, { 194, 197 }, 199, 204, 2001, { 2004, 2005 }, { 2201, 2204 } });
}

bool CDeviceAbilityMgr::IsSupportSnapshotLinkage(unsigned short type) const
{
    return In(type, { { 30, 31 }, 41, 120, { 185, 191 }, { 194, 199 }, { 204, 205 }, { 2001, 2002 }, { 2004, 2005 },
                      { 2201, 2204 } });
}

bool CDeviceAbilityMgr::IsSupportSnapshotBackup(unsigned short type) const
{
    return In(type,
              { { 30, 31 }, 41, { 185, 191 }, { 194, 199 }, 204, { 2001, 2002 }, { 2004, 2005 }, { 2201, 2204 } });
}

bool CDeviceAbilityMgr::IsSupportVideoEffectModeSettings(unsigned short type) const
{
    return In(type, { { 185, 191 }, { 194, 198 }, { 2001, 2002 }, 2004 });
}

bool CDeviceAbilityMgr::IsSupportResourceUsage(unsigned short type) const
{
    return In(type, { { 186, 189 }, { 194, 199 }, 204, { 2001, 2002 }, 2005, 2007, { 2201, 2205 } });
}

bool CDeviceAbilityMgr::IsSupportSynchronous(unsigned short type) const
{
    return In(type, { { 194, 199 }, 2001, 2005, { 2201, 2202 }, { 2204, 2205 } });
}

bool CDeviceAbilityMgr::IsSupportIPCPassword(unsigned short type) const
{
    return In(type, kIpcLinks);
}

bool CDeviceAbilityMgr::IsSupportIPCNetCfg(unsigned short type) const
{
    return In(type, kIpcLinks);
}

bool CDeviceAbilityMgr::IsSupportChannelRefresh(unsigned short type) const
{
    return In(type, { { 194, 199 }, 2001, 2005, { 2202, 2205 } });
}

bool CDeviceAbilityMgr::IsSupportCustomPro(unsigned short type) const
{
    return In(type, { { 188, 189 }, { 194, 198 }, 2005, { 2201, 2204 } });
}

bool CDeviceAbilityMgr::IsDisabledDirectory(unsigned short type) const
{
    return In(type, { 120, 188, 199, 205, 2004 });
}

bool CDeviceAbilityMgr::IsNeedRebootAfterImportCfg(unsigned short type) const
{
    return In(type, { 65, 68, { 76, 77 }, { 90, 92 }, { 95, 98 }, { 112, 113 }, { 116, 119 }, { 186, 191 },
                      { 194, 198 }, 2007, { 2202, 2203 }, 2205 });
}

bool CDeviceAbilityMgr::IsNeedRebootAfterFormat(unsigned short type) const
{
    return In(type, { 200, 2301 });
}

bool CDeviceAbilityMgr::IsATMDevice(unsigned short type) const
{
    return In(type, { 2, 18, 61, { 66, 67 }, { 87, 88 }, { 93, 94 }, { 118, 119 }, { 171, 172 } });
}

bool CDeviceAbilityMgr::IsSupportATMConfig(unsigned short type) const
{
    return In(type, { { 87, 88 }, { 118, 119 } });
}

bool CDeviceAbilityMgr::IsSupportGetAccessCameraInfo(unsigned short type) const
{
    return In(type, { { 204, 205 } });
}

bool CDeviceAbilityMgr::IsSupportSetAccessCameraInfo(unsigned short type) const
{
    return type == 205;
}

bool CDeviceAbilityMgr::IsSupportSetOSDSize(unsigned short type) const
{
    return In(type, { { 204, 205 }, 2007 });
}

bool CDeviceAbilityMgr::IsLOCREC(unsigned short type) const
{
    return type == 202;
}

bool CDeviceAbilityMgr::IsDeviceX86NVR(unsigned short type) const
{
    return type == 199;
}

bool CDeviceAbilityMgr::IsSupportSmartConfig(unsigned short type) const
{
    return type == 40 || type == 43;
}

bool CDeviceAbilityMgr::IsSupportTrackRate(unsigned short type) const
{
    return type == 43;
}

bool CDeviceAbilityMgr::IsSupportSnapResolutionTmp(unsigned short type) const
{
    return type != 30 && type != 31;
}

bool CDeviceAbilityMgr::IsSupportMotion(unsigned short) const
{
    return true;
}

bool CDeviceAbilityMgr::IsSupportCover(unsigned short) const
{
    return true;
}

bool CDeviceAbilityMgr::IsSupportSchedule(unsigned short) const
{
    return true;
}

bool CDeviceAbilityMgr::IsSupportMASK(unsigned short) const
{
    return true;
}

bool CDeviceAbilityMgr::IsSupportPPPOE(unsigned short) const
{
    return true;
}

bool CDeviceAbilityMgr::IsSupportAlarmSubLogType(unsigned short, int) const
{
    return true;
}

// -------------------------------------------------------------- bit tests

bool CDeviceAbilityMgr::IsSupportSNMPV30(int flags) const
{
    return (flags & 0x01) != 0;
}

bool CDeviceAbilityMgr::IsSupportRemoteBackup(int flags) const
{
    return (flags & 0x02) != 0;
}

bool CDeviceAbilityMgr::IsSupportRHConfig(int flags) const
{
    return (flags & 0x20) != 0;
}

bool CDeviceAbilityMgr::IsSupportRtpOverRtsp(int flags) const
{
    return (flags & 0x80) != 0;
}

// ---------------------------------------------------------- version rules

int CDeviceAbilityMgr::GetVersionNum(unsigned int version) const
{
    return (version >> 24) != 0 ? 3 : 2;
}

bool CDeviceAbilityMgr::IsSupportIPSAN(unsigned int version, unsigned short type) const
{
    if (In(type, { { 76, 77 }, { 112, 113 }, { 116, 120 }, { 185, 191 }, { 194, 199 }, { 204, 205 }, { 2001, 2002 },
                   { 2004, 2005 }, 2007, { 2201, 2205 } }))
        return true;
    const unsigned m = MiddleByte(version);
    if (m <= 1)
        return false;
    if (In(type, kVersionDependent))
        return true;
    return (version >> 24) >= 3 && In(type, { { 71, 75 }, { 81, 88 } });
}

bool CDeviceAbilityMgr::IsSupportEventCompressionConfig(unsigned int version, unsigned short type, int flags) const
{
    if (!In(type, kVersionDependent))
        return false;
    const unsigned m = MiddleByte(version);
    if (m == 0)
        return false;
    if (m == 1)
        return true;
    return (flags & 0x04) == 0;
}

// ----------------------------------------------------- log types, rights

bool CDeviceAbilityMgr::IsSupportMainLogType(unsigned short type, int mainLogType) const
{
    switch (type) {
    case 200:
        return mainLogType >= 1 && mainLogType <= 3;
    case 201:
        return mainLogType >= 2 && mainLogType <= 3;
    case 202:
        return mainLogType >= 2 && mainLogType <= 4;
    default:
        return true;
    }
}

bool CDeviceAbilityMgr::IsSupportRemoteRightToChannel(unsigned short type, int right) const
{
    if (IsDecoderDevice(type))
        return false;
    if (In(type, kChannelRight))
        return Allowed(right, { 0, 1, 2, 7 });
    if (type == 200)
        return Allowed(right, { 0, 2, 7 });
    if (type == 202)
        return right == 2;
    return Allowed(right, { 2, 7 });
}

bool CDeviceAbilityMgr::IsSupportLocalRightToChannel(unsigned short type, int right) const
{
    if (IsDecoderDevice(type) || type == 200 || type == 202)
        return false;
    if (In(type, kChannelRight))
        return Allowed(right, { 0, 1, 2, 8 });
    return right == 2;
}

bool CDeviceAbilityMgr::IsSupportRemoteRigth(unsigned short type, int right) const
{
    if (type == 200)
        return !Allowed(right, { 1, 9 });
    if (type == 201)
        return !Allowed(right, { 1, 5, 6, 7, 9, 10, 12 });
    if (type == 202)
        return !Allowed(right, { 0, 1, 6, 7, 9, 10 });
    if (IsDecoderDevice(type))
        return !Allowed(right, { 0, 1, 2, 4, 5, 7, 9, 12 });
    return true;
}

bool CDeviceAbilityMgr::IsSupportLocalRight(unsigned short type, int) const
{
    return !IsDecoderDevice(type) && type != 200 && type != 202;
}

}  // namespace Zelvio

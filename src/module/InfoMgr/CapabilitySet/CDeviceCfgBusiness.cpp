#include "CDeviceCfgBusiness.h"

#include "CfgExchange.h"
#include "IPParametersRecord.h"

#include <zorp/Zorp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace Zelvio {

using namespace CfgExchange;

namespace {

constexpr int32_t kWholeDevice = -1;
// Local alarm inputs and outputs are numbered 0-31; a device record
// claiming more would make IP numbers read as local ones.
constexpr int kLocalAlarms = 32;
constexpr int kIpAlarmInputs = 128;
constexpr int kIpAlarmOutputs = 64;

// The clock part of the alarm-write debug lines.
struct ClockParts {
    int minute = 0, second = 0, millisecond = 0;
};

ClockParts Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const time_t seconds = system_clock::to_time_t(now);
    struct tm local {};
    localtime_r(&seconds, &local);
    ClockParts parts;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec;
    parts.millisecond = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return parts;
}

// Reads one slot of a bulk read; a failure leaves the slot cleared.
template <typename T> void ReadSlot(int userId, uint32_t command, int32_t channel, T* slot)
{
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, command, channel, slot, sizeof(T), &returned))
        memset(slot, 0, sizeof(T));
}

// The bulk alarm read shared by inputs and outputs: local entries below the
// device's count, IP entries whose table entry is present.
template <typename Entry, typename Table>
int ReadAlarms(int userId, size_t countOffset, uint32_t tableCommand, uint32_t entryCommand,
               uint32_t holidayCommand, int slots, Entry* entries, Table* table, tagCORLINK_HOLIDAY_HANDLE* holidays)
{
    if (userId < 0 || !entries || !table)
        return -1;
    CORLINK_DEVICECFG device {};
    uint32_t returned = 0;
    if (!CORLINK_GetDVRConfig(userId, CORLINK_GET_DEVICECFG, kWholeDevice, &device, sizeof(device), &returned))
        return -1;
    const uint8_t* deviceBytes = reinterpret_cast<const uint8_t*>(&device);
    const int local = std::min<int>(deviceBytes[countOffset], kLocalAlarms);
    auto ipTable = std::make_unique<Table>();
    if (device.ipChannelCount != 0)
        ReadSlot(userId, tableCommand, 0, ipTable.get());
    const uint8_t* tableBytes = reinterpret_cast<const uint8_t*>(ipTable.get());

    std::vector<Entry> readEntries(static_cast<size_t>(slots));
    std::vector<tagCORLINK_HOLIDAY_HANDLE> readHolidays(static_cast<size_t>(slots));
    memset(readEntries.data(), 0, readEntries.size() * sizeof(Entry));
    memset(readHolidays.data(), 0, readHolidays.size() * sizeof(tagCORLINK_HOLIDAY_HANDLE));
    for (int i = 0; i < slots; ++i) {
        const bool present = i < local || (i >= kLocalAlarms && tableBytes[4 + 20 * size_t(i - kLocalAlarms)] != 0);
        if (!present)
            continue;
        ReadSlot(userId, entryCommand, i, &readEntries[size_t(i)]);
        ReadSlot(userId, holidayCommand, i, &readHolidays[size_t(i)]);
    }
    memcpy(entries, readEntries.data(), readEntries.size() * sizeof(Entry));
    if (holidays)
        memcpy(holidays, readHolidays.data(), readHolidays.size() * sizeof(tagCORLINK_HOLIDAY_HANDLE));
    memcpy(table, ipTable.get(), sizeof(Table));
    return 0;
}

// A per-index alarm write: a record whose size word is 0 was never loaded
// and is skipped.
template <typename T> int WriteAlarm(int userId, uint32_t command, const T* record, int index, bool* sent = nullptr)
{
    if (sent)
        *sent = false;
    if (userId < 0 || !record)
        return -1;
    T copy;
    memcpy(&copy, record, sizeof(T));
    if (SizeWordOf(&copy) == 0)
        return 0;
    if (sent)
        *sent = true;
    return CORLINK_SetDVRConfig(userId, command, index, &copy, sizeof(T)) ? 0 : -1;
}

template <typename T> int Control(int userId, int command, T* record)
{
    if (userId < 0 || command < 0 || !record)
        return -1;
    SetSizeWord(record);
    return CORLINK_RemoteControl(userId, uint32_t(command), record, sizeof(T)) ? 0 : -1;
}

std::string VersionText(uint32_t version, uint32_t buildDate, bool threePart)
{
    const unsigned year = buildDate >> 16, month = (buildDate >> 8) & 0xFF, day = buildDate & 0xFF;
    char text[96];
    if (threePart)
        snprintf(text, sizeof(text), "V%u.%u.%u build %02u%02u%02u", version >> 24, (version >> 16) & 0xFF,
                 version & 0xFFFF, year, month, day);
    else
        snprintf(text, sizeof(text), "V%u.%u build %02u%02u%02u", version >> 16, version & 0xFFFF, year, month,
                 day);
    return text;
}

}  // namespace

// ------------------------------------------------------ device, time, status

int CDeviceCfgBusiness::GetDeviceParameters(int userId, CORLINK_DEVICECFG* record) const
{
    return Read(userId, CORLINK_GET_DEVICECFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetDeviceParameters(int userId, const CORLINK_DEVICECFG* record) const
{
    return Write(userId, CORLINK_SET_DEVICECFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetDeviceV40Parameters(int userId, CORLINK_DEVICECFG_V40* record) const
{
    return Read(userId, CORLINK_GET_DEVICECFG_V40, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetDeviceV40Parameters(int userId, const CORLINK_DEVICECFG_V40* record) const
{
    return Write(userId, CORLINK_SET_DEVICECFG_V40, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetZoneAndDST(int userId, CORLINK_ZONEANDDST* record) const
{
    return Read(userId, CORLINK_GET_ZONEANDDST, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetZoneAndDST(int userId, const CORLINK_ZONEANDDST* record) const
{
    return Write(userId, CORLINK_SET_ZONEANDDST, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetMenuOutputModeCfg(int userId, tagCORLINK_MENU_OUTPUT_MODE* record) const
{
    return ReadDirect(userId, CORLINK_GET_MENU_OUTPUT_MODE, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetMenuOutputModeCfg(int userId, const tagCORLINK_MENU_OUTPUT_MODE* record) const
{
    return Write(userId, CORLINK_SET_MENU_OUTPUT_MODE, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetVideoOutInfo(int userId, CORLINK_VIDEOOUT_V30* record) const
{
    if (userId < 0 || !record)
        return -1;
    if (Read(userId, CORLINK_GET_VIDEOOUTCFG_V30, kWholeDevice, record) == 0)
        return 0;
    ZORP_OutputDebug("---OL--- CORLINK_GET_VIDEOOUTCFG_V30 false");
    return -1;
}

int CDeviceCfgBusiness::GetResourceUsage(int userId, tagNET_DEVICE_NET_USING_INFO* record) const
{
    return Read(userId, CORLINK_GET_NET_USING_INFO, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetWorkStateParameters(int userId, CORLINK_WORKSTATE_V30* record) const
{
    return ReadByCall(userId, record,
                      [&](CORLINK_WORKSTATE_V30* copy) { return CORLINK_GetDVRWorkState_V30(userId, copy); });
}

// ------------------------------------------------------- network, services

int CDeviceCfgBusiness::GetNetParameters(int userId, CORLINK_NETCFG_V30* record) const
{
    return Read(userId, CORLINK_GET_NETCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetNetParameters(int userId, const CORLINK_NETCFG_V30* record) const
{
    return Write(userId, CORLINK_SET_NETCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetMutilNetParameters(int userId, CORLINK_NETCFG_MULTI* record) const
{
    return Read(userId, CORLINK_GET_NETCFG_MULTI, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetMultiNetParameters(int userId, CORLINK_NETCFG_MULTI* record) const
{
    return GetMutilNetParameters(userId, record);
}

int CDeviceCfgBusiness::SetMutilNetParameters(int userId, const CORLINK_NETCFG_MULTI* record) const
{
    return Write(userId, CORLINK_SET_NETCFG_MULTI, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetMultiNetParameters(int userId, const CORLINK_NETCFG_MULTI* record) const
{
    return SetMutilNetParameters(userId, record);
}

int CDeviceCfgBusiness::GetNetBondingParameters(int userId, tagCORLINK_NETWORK_BONDING* record) const
{
    return Read(userId, CORLINK_GET_NETWORK_BONDING, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetNetBondingParameters(int userId, const tagCORLINK_NETWORK_BONDING* record) const
{
    return Write(userId, CORLINK_SET_NETWORK_BONDING, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetDDNSParameters(int userId, CORLINK_DDNSPARA_V30* record) const
{
    return Read(userId, CORLINK_GET_DDNSCFG_V30, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetDDNSParameters(int userId, const CORLINK_DDNSPARA_V30* record) const
{
    return Write(userId, CORLINK_SET_DDNSCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetNTPParameters(int userId, CORLINK_NTPPARA* record) const
{
    return Read(userId, CORLINK_GET_NTPCFG, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetNTPParameters(int userId, const CORLINK_NTPPARA* record) const
{
    return Write(userId, CORLINK_SET_NTPCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetEmailParameters(int userId, CORLINK_EMAILCFG_V30* record) const
{
    return Read(userId, CORLINK_GET_EMAILCFG_V30, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetEmailParameters(int userId, CORLINK_EMAILCFG_V30* record) const
{
    return WriteSized(userId, CORLINK_SET_EMAILCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetFTPParameters(int userId, CORLINK_FTPCFG* record) const
{
    return Read(userId, CORLINK_GET_FTPCFG, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetFTPParameters(int userId, const CORLINK_FTPCFG* record) const
{
    return Write(userId, CORLINK_SET_FTPCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetSecondFTPParameters(int userId, CORLINK_FTPCFG* record) const
{
    return Read(userId, CORLINK_GET_SECOND_FTPCFG, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetSecondFTPParameters(int userId, const CORLINK_FTPCFG* record) const
{
    return Write(userId, CORLINK_SET_SECOND_FTPCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetUPnPParameters(int userId, tagCORLINK_NAT_CFG* record) const
{
    return Read(userId, CORLINK_GET_NAT_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetUPnPParameters(int userId, const tagCORLINK_NAT_CFG* record) const
{
    // The set command of its own: a device takes the read number as a read
    // and would report success without storing anything.
    return Write(userId, CORLINK_SET_NAT_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetNATStateParameters(int userId, CORLINK_UPNP_NAT_STATE* record) const
{
    return ReadByCall(userId, record,
                      [&](CORLINK_UPNP_NAT_STATE* copy) { return CORLINK_GetUpnpNatState(userId, copy); });
}

int CDeviceCfgBusiness::GetSNMPParameters(int userId, tagCORLINK_SNMPCFG_V30* record) const
{
    return Read(userId, CORLINK_GET_SNMPCFG_V30, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetSNMPParameters(int userId, const tagCORLINK_SNMPCFG_V30* record) const
{
    return Write(userId, CORLINK_SET_SNMPCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetPoeParameters(int userId, CORLINK_POE_CFG* record) const
{
    return Read(userId, CORLINK_GET_POE_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetPoeParameters(int userId, const CORLINK_POE_CFG* record) const
{
    return Write(userId, CORLINK_SET_POE_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetWifiParameters(int userId, tagCORLINK_WIFI_CFG* record) const
{
    return Read(userId, CORLINK_GET_WIFI_CFG, kWholeDevice, record, Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetWifiParameters(int userId, tagCORLINK_WIFI_CFG* record) const
{
    return WriteSized(userId, CORLINK_SET_WIFI_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetWifiWorkModeParameters(int userId, tagCORLINK_WIFI_WORKMODE* record) const
{
    return Read(userId, CORLINK_GET_WIFI_WORKMODE, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetWifiWorkModeParameters(int userId, tagCORLINK_WIFI_WORKMODE* record) const
{
    return WriteSized(userId, CORLINK_SET_WIFI_WORKMODE, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetWifiListParameters(int userId, tagCORLINK_AP_INFO_LIST* record) const
{
    return Read(userId, CORLINK_GET_AP_INFO_LIST, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetWPSEnableCfg(int userId, tagCORLINK_WPS_PARAM* record) const
{
    return ReadDirect(userId, CORLINK_GET_WPS_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetWPSEnableCfg(int userId, const tagCORLINK_WPS_PARAM* record) const
{
    return Write(userId, CORLINK_SET_WPS_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetDevicePin(int userId, tagCORLINK_PIN_PARAM* record) const
{
    return ReadDirect(userId, CORLINK_GET_DEVICE_PIN, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetRtspParameters(int userId, CORLINK_RTSPCFG* record) const
{
    return ReadByCall(
        userId, record,
        [&](CORLINK_RTSPCFG* copy) { return CORLINK_GetRtspConfig(userId, 0, copy, sizeof(CORLINK_RTSPCFG)); },
        Failure::ErrorCode);
}

int CDeviceCfgBusiness::SetRtspPatameters(int userId, const CORLINK_RTSPCFG* record) const
{
    if (userId < 0 || !record)
        return -1;
    return CORLINK_SetRtspConfig(userId, 0, record, sizeof(CORLINK_RTSPCFG)) ? 0 : -1;
}

// ------------------------------------------------ users, exceptions, serial

int CDeviceCfgBusiness::GetUserParameters(int userId, CORLINK_USER_V30* record) const
{
    return Read(userId, CORLINK_GET_USERCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetUserParameters(int userId, const CORLINK_USER_V30* record) const
{
    return Write(userId, CORLINK_SET_USERCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetExceptionParameters(int userId, CORLINK_EXCEPTION_V30* record) const
{
    return Read(userId, CORLINK_GET_EXCEPTIONCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetExceptionParameters(int userId, const CORLINK_EXCEPTION_V30* record) const
{
    return Write(userId, CORLINK_SET_EXCEPTIONCFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetRS232Parameters(int userId, CORLINK_RS232CFG_V30* record) const
{
    return Read(userId, CORLINK_GET_RS232CFG_V30, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetRS232Parameters(int userId, const CORLINK_RS232CFG_V30* record) const
{
    return Write(userId, CORLINK_SET_RS232CFG_V30, kWholeDevice, record);
}

// ---------------------------------------------------------- storage, RAID

int CDeviceCfgBusiness::GetHDParameters(int userId, CORLINK_HDCFG* record) const
{
    return Read(userId, CORLINK_GET_HDCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetHDParameters(int userId, const CORLINK_HDCFG* record) const
{
    return Write(userId, CORLINK_SET_HDCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetHDGroupParameters(int userId, CORLINK_HDGROUP_CFG* record) const
{
    return Read(userId, CORLINK_GET_HDGROUP_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetHDGroupParameters(int userId, const CORLINK_HDGROUP_CFG* record) const
{
    return Write(userId, CORLINK_SET_HDGROUP_CFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetNFSParameters(int userId, CORLINK_NFSCFG* record) const
{
    return Read(userId, CORLINK_GET_NFSCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetNFSParameters(int userId, const CORLINK_NFSCFG* record) const
{
    return Write(userId, CORLINK_SET_NFSCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetNetDiskParameters(int userId, tagCORLINK_NET_DISKCFG* record) const
{
    return Read(userId, CORLINK_GET_NET_DISKCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetNetDiskParameters(int userId, const tagCORLINK_NET_DISKCFG* record) const
{
    return Write(userId, CORLINK_SET_NET_DISKCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetDrawFrameDiskQuota(int userId, tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG* record) const
{
    return Read(userId, CORLINK_GET_DRAWFRAME_DISK_QUOTA, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetDrawFrameDiskQuota(int userId, const tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG* record) const
{
    return Write(userId, CORLINK_SET_DRAWFRAME_DISK_QUOTA, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetESATAminiSASCfg(int userId, tagCORLINK_ESATA_MINISAS_USAGE* record) const
{
    return Read(userId, CORLINK_GET_ESATA_MINISAS_USAGE, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetESATAminiSASCfg(int userId, const tagCORLINK_ESATA_MINISAS_USAGE* record) const
{
    return Write(userId, CORLINK_SET_ESATA_MINISAS_USAGE, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetDiskRaidInfo(int userId, tagCORLINK_DISK_RAID_INFO* record) const
{
    return Read(userId, CORLINK_GET_DISK_RAID_INFO, kWholeDevice, record, Failure::MinusOne, true);
}

int CDeviceCfgBusiness::SetDiskRaidInfo(int userId, const tagCORLINK_DISK_RAID_INFO* record) const
{
    return Write(userId, CORLINK_SET_DISK_RAID_INFO, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetAdapterParameters(int userId, tagCORLINK_RAID_ADAPTER_INFO* record) const
{
    return Read(userId, CORLINK_GET_RAID_ADAPTER_INFO, kWholeDevice, record, Failure::MinusOne, true);
}

int CDeviceCfgBusiness::SetAdapterParameters(int userId, const tagCORLINK_RAID_ADAPTER_INFO* record) const
{
    return Write(userId, CORLINK_SET_RAID_ADAPTER_INFO, kWholeDevice, record);
}

int CDeviceCfgBusiness::DeleteInvalidDisk(int userId, tagCORLINK_INVALID_DISK_PARAM* record) const
{
    if (userId < 0 || !record)
        return -1;
    return CORLINK_RemoteControl(userId, CORLINK_REMOTE_DEL_INVALID_DISK, record, sizeof(*record)) ? 0 : -1;
}

int CDeviceCfgBusiness::GetArrayParameters(int userId, tagCORLINK_ARRAY_LIST* record) const
{
    return ReadByCall(
        userId, record, [&](tagCORLINK_ARRAY_LIST* copy) { return CORLINK_GetArrayList(userId, copy); },
        Failure::MinusOne, true);
}

int CDeviceCfgBusiness::GetVirtualDiskParameters(int userId, tagCORLINK_VD_LIST* record) const
{
    return ReadByCall(
        userId, record, [&](tagCORLINK_VD_LIST* copy) { return CORLINK_GetVDList(userId, copy); },
        Failure::MinusOne, true);
}

int CDeviceCfgBusiness::GetArrayPhysicalDiskParameters(int userId, tagCORLINK_PHY_DISK_LIST* record) const
{
    return ReadByCall(
        userId, record, [&](tagCORLINK_PHY_DISK_LIST* copy) { return CORLINK_GetPDList(userId, copy); },
        Failure::MinusOne, true);
}

int CDeviceCfgBusiness::GetArrayAllocParameters(int userId, unsigned int arrayId,
                                                tagCORLINK_ARRAY_SPACE_ALLOC_INFO* record) const
{
    return ReadByCall(userId, record, [&](tagCORLINK_ARRAY_SPACE_ALLOC_INFO* copy) {
        return CORLINK_GetArraySpaceAlloc(userId, arrayId, copy);
    });
}

// --------------------------------------- IP channels, IP cameras, zero channel

int CDeviceCfgBusiness::GetIPParametersV40(int userId, tagCORLINK_IPPARACFG_V40* record) const
{
    return ReadIPParametersRecord(userId, record) ? 0 : -1;
}

int CDeviceCfgBusiness::SetIPParametersV40(int userId, const tagCORLINK_IPPARACFG_V40* record) const
{
    return Write(userId, CORLINK_SET_IPPARACFG_V40, 0, record);
}

int CDeviceCfgBusiness::GetIPParameters(int userId, tagCORLINK_IPPARACFG_V31* record) const
{
    return Read(userId, CORLINK_GET_IPPARACFG_V31, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetIPParameters(int userId, const tagCORLINK_IPPARACFG_V31* record) const
{
    return Write(userId, CORLINK_SET_IPPARACFG_V31, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetIPCNetParameter(int userId, int channel, const tagCORLINK_IPC_NETCFG* record) const
{
    return Write(userId, CORLINK_SET_IPC_NETCFG, channel, record);
}

int CDeviceCfgBusiness::SetIPCPassword(int userId, int channel, const tagCORLINK_IPC_PASSWD* record) const
{
    return Write(userId, CORLINK_SET_IPC_PASSWD, channel, record);
}

int CDeviceCfgBusiness::GetSynchronous(int userId, tagCORLINK_SYNCHRONOUS_IPC* record) const
{
    return Read(userId, CORLINK_GET_IPC_SYNCHRONOUS, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetSynchronous(int userId, const tagCORLINK_SYNCHRONOUS_IPC* record) const
{
    return Write(userId, CORLINK_SET_IPC_SYNCHRONOUS, kWholeDevice, record);
}

int CDeviceCfgBusiness::GetIPCProto(int userId, tagCORLINK_IPC_PROTO_LIST* record) const
{
    return ReadByCall(userId, record,
                      [&](tagCORLINK_IPC_PROTO_LIST* copy) { return CORLINK_GetIPCProtoList(userId, copy); });
}

int CDeviceCfgBusiness::GetIPCProtoList(int userId, tagCORLINK_IPC_PROTO_LIST* record) const
{
    return GetIPCProto(userId, record);
}

int CDeviceCfgBusiness::GetCustomProCfg(int userId, CORLINK_CUSTOM_PROTOCAL* protocols) const
{
    if (userId < 0 || !protocols)
        return -1;
    std::vector<CORLINK_CUSTOM_PROTOCAL> block(kCustomProtocolSlots);
    memset(block.data(), 0, block.size() * sizeof(CORLINK_CUSTOM_PROTOCAL));
    for (int i = 0; i < kCustomProtocolSlots; ++i)
        ReadSlot(userId, CORLINK_GET_CUSTOM_PRO_CFG, i + 1, &block[size_t(i)]);
    memcpy(protocols, block.data(), block.size() * sizeof(CORLINK_CUSTOM_PROTOCAL));
    return 0;
}

int CDeviceCfgBusiness::SetCustomProCfg(int userId, const CORLINK_CUSTOM_PROTOCAL* protocols) const
{
    if (userId < 0 || !protocols)
        return -1;
    for (int i = 0; i < kCustomProtocolSlots; ++i) {
        if (!CORLINK_SetDVRConfig(userId, CORLINK_SET_CUSTOM_PRO_CFG, i + 1, &protocols[i],
                                  sizeof(CORLINK_CUSTOM_PROTOCAL)))
            return -1;
    }
    return 0;
}

int CDeviceCfgBusiness::GetZeroChannelConfig(int userId, tagCORLINK_ZEROCHANCFG* record) const
{
    return Read(userId, CORLINK_GET_ZEROCHANCFG, 1, record);
}

int CDeviceCfgBusiness::SetZeroChannelConfig(int userId, const tagCORLINK_ZEROCHANCFG* record) const
{
    return Write(userId, CORLINK_SET_ZEROCHANCFG, 1, record);
}

int CDeviceCfgBusiness::GetZeroChannelPreview(int userId, CORLINK_PREVIEWCFG_V30* record) const
{
    return Read(userId, CORLINK_GET_ZERO_PREVIEWCFG, kWholeDevice, record);
}

int CDeviceCfgBusiness::SetZeroChannelPreview(int userId, const CORLINK_PREVIEWCFG_V30* record) const
{
    return Write(userId, CORLINK_SET_ZERO_PREVIEWCFG, kWholeDevice, record);
}

// ------------------------------------------------------- alarms, holidays

int CDeviceCfgBusiness::GetAlarmInputSettings(int userId, CORLINK_ALARMINCFG_V30* inputs,
                                              CORLINK_IPALARMINCFG* ipInputs,
                                              tagCORLINK_HOLIDAY_HANDLE* holidays) const
{
    static_assert(kAlarmInputSlots == kLocalAlarms + kIpAlarmInputs, "local then IP inputs");
    return ReadAlarms(userId, offsetof(CORLINK_DEVICECFG, alarmInCount), CORLINK_GET_IPALARMINCFG,
                      CORLINK_GET_ALARMINCFG, CORLINK_GET_ALARMIN_HOLIDAY_HANDLE, kAlarmInputSlots, inputs,
                      ipInputs, holidays);
}

int CDeviceCfgBusiness::SetAlarmInputSettings(int userId, const CORLINK_ALARMINCFG_V30* record, int index) const
{
    if (userId < 0 || !record)
        return -1;
    if (SizeWordOf(record) == 0)
        return 0;
    ClockParts begin = Now();
    ZORP_OutputDebug("--OL--  CORLINK_SET_ALARMINCFG_V30 Begin: No.%d:    %d:%d:%d.", index, begin.minute,
                     begin.second, begin.millisecond);
    const int result = WriteAlarm(userId, CORLINK_SET_ALARMINCFG, record, index);
    ClockParts end = Now();
    if (result == 0)
        ZORP_OutputDebug("--OL--  CORLINK_SET_ALARMINCFG_V30 succeed end: No.%d:    %d:%d:%d.", index, end.minute,
                         end.second, end.millisecond);
    else
        ZORP_OutputDebug("--OL--  CORLINK_SET_ALARMINCFG_V30 false  end: No.%d:    %d:%d:%d.", index, end.minute,
                         end.second, end.millisecond);
    return result;
}

int CDeviceCfgBusiness::SetAlarmInHolidaySettings(int userId, const tagCORLINK_HOLIDAY_HANDLE* handle,
                                                  int index) const
{
    return WriteAlarm(userId, CORLINK_SET_ALARMIN_HOLIDAY_HANDLE, handle, index);
}

int CDeviceCfgBusiness::GetAlarmOutputSettings(int userId, CORLINK_ALARMOUTCFG_V30* outputs,
                                               CORLINK_IPALARMOUTCFG* ipOutputs,
                                               tagCORLINK_HOLIDAY_HANDLE* holidays) const
{
    static_assert(kAlarmOutputSlots == kLocalAlarms + kIpAlarmOutputs, "local then IP outputs");
    return ReadAlarms(userId, offsetof(CORLINK_DEVICECFG, alarmOutCount), CORLINK_GET_IPALARMOUTCFG,
                      CORLINK_GET_ALARMOUTCFG_V30, CORLINK_GET_ALARMOUT_HOLIDAY_HANDLE, kAlarmOutputSlots, outputs,
                      ipOutputs, holidays);
}

int CDeviceCfgBusiness::SetAlarmOutputSettings(int userId, const CORLINK_ALARMOUTCFG_V30* record, int index) const
{
    return WriteAlarm(userId, CORLINK_SET_ALARMOUTCFG_V30, record, index);
}

int CDeviceCfgBusiness::SetAlarmOutHolidaySettings(int userId, const tagCORLINK_HOLIDAY_HANDLE* handle,
                                                   int index) const
{
    return WriteAlarm(userId, CORLINK_SET_ALARMOUT_HOLIDAY_HANDLE, handle, index);
}

int CDeviceCfgBusiness::GetAuxAlarmInfo(int userId, tagNET_IPC_AUX_ALARMCFG* record) const
{
    if (userId < 0 || !record)
        return -1;
    if (Read(userId, CORLINK_GET_IPC_AUX_ALARMCFG, 1, record) == 0)
        return 0;
    ZORP_OutputDebug("---OL---  NET_IPC_GET_AUX_ALARMCFG failed.");
    return -1;
}

int CDeviceCfgBusiness::SetAuxAlarmInfo(int userId, const tagNET_IPC_AUX_ALARMCFG* record) const
{
    if (userId < 0 || !record)
        return -1;
    if (Write(userId, CORLINK_SET_IPC_AUX_ALARMCFG, 1, record) == 0)
        return 0;
    ZORP_OutputDebug("---OL---  NET_IPC_SET_AUX_ALARMCFG failed.");
    return -1;
}

int CDeviceCfgBusiness::GetHolidayParmCfg(int userId, tagCORLINK_HOLIDAY_PARAM_CFG* record)
{
    return Read(userId, CORLINK_GET_HOLIDAY_PARAM_CFG, kWholeDevice, record);
}

// --------------------------------------------------------- remote controls

int CDeviceCfgBusiness::SetWPSConnectCfg(int userId, tagCORLINK_WPS_CONNECT_PARAM_* record) const
{
    if (userId < 0 || !record)
        return -1;
    return CORLINK_RemoteControl(userId, CORLINK_REMOTE_WPS_CONNECT, record, sizeof(*record)) ? 0 : -1;
}

int CDeviceCfgBusiness::UpdateDevicePin(int userId) const
{
    if (userId < 0)
        return -1;
    return CORLINK_RemoteControl(userId, CORLINK_REMOTE_UPDATE_PIN, nullptr, 0) ? 0 : -1;
}

int CDeviceCfgBusiness::RemoteControlArm(int userId, int command, tagCORLINK_REMOTECONTROL_ALARM_PARAM* record) const
{
    return Control(userId, command, record);
}

int CDeviceCfgBusiness::RemoteControlStudy(int userId, int command,
                                           tagCORLINK_REMOTECONTROL_STUDY_PARAM* record) const
{
    return Control(userId, command, record);
}

int CDeviceCfgBusiness::WirelessStudy(int userId, int command, tagCORLINK_WIRELESS_ALARM_STUDY_PARAM* record) const
{
    return Control(userId, command, record);
}

// ------------------------------------------- ATM, scaling, reboot, restore

int CDeviceCfgBusiness::GetATMProtocol(int userId, tagCORLINK_ATM_PROTOCOL* record) const
{
    return ReadByCall(userId, record,
                      [&](tagCORLINK_ATM_PROTOCOL* copy) { return CORLINK_GetAtmProtocol(userId, copy); });
}

int CDeviceCfgBusiness::GetATMConfig(int userId, tagCORLINK_ATM_FRAMEFORMAT_V30* record) const
{
    return ReadByCall(userId, record, [&](tagCORLINK_ATM_FRAMEFORMAT_V30* copy) {
        return CORLINK_GetAtmFrameFormat_V30(userId, 0, copy);
    });
}

int CDeviceCfgBusiness::SetATMConfig(int userId, const tagCORLINK_ATM_FRAMEFORMAT_V30* record) const
{
    if (userId < 0 || !record)
        return -1;
    return CORLINK_SetAtmFrameFormat_V30(userId, 0, record) ? 0 : -1;
}

int CDeviceCfgBusiness::GetScaleParameters(int userId, CORLINK_SCALECFG* record) const
{
    return ReadByCall(userId, record, [&](CORLINK_SCALECFG* copy) { return CORLINK_GetScaleCFG_V30(userId, copy); });
}

int CDeviceCfgBusiness::SetScaleParameters(int userId, const CORLINK_SCALECFG* record) const
{
    if (userId < 0 || !record)
        return -1;
    return CORLINK_SetScaleCFG_V30(userId, record) ? 0 : ErrorCode();
}

int CDeviceCfgBusiness::RebootDevice(int userId) const
{
    if (userId < 0)
        return -1;
    return CORLINK_RebootDVR(userId);
}

int CDeviceCfgBusiness::ResetDevice(int userId) const
{
    if (userId < 0)
        return -1;
    return CORLINK_RestoreConfig(userId);
}

// ----------------------------------------------------------- version texts

std::string CDeviceCfgBusiness::GetDeviceSoftwareVersion(uint32_t version, uint32_t buildDate) const
{
    return VersionText(version, buildDate, (version >> 24) != 0);
}

std::string CDeviceCfgBusiness::GetDeviceDSPVersion(uint32_t version, uint32_t buildDate) const
{
    return VersionText(version, buildDate, false);
}

}  // namespace Zelvio

#pragma once

#include <corlink/Corlink.h>

#include <cstdint>
#include <string>

namespace Zelvio {

// The one door through which configuration pages read and write the
// device-wide settings of a logged-in device. Keeps no state: what was read
// lives in the page's records, and a write sends exactly the record given.
//
// Every operation takes the SDK user id first and returns 0 on success;
// a negative user id gives -1 without asking the device. A failed read
// leaves the caller's record as it was. A few reads (and SetScaleParameters)
// return the SDK's error code instead of -1, so callers test for non-zero;
// the SDK's last error stays readable after every failure.
class CDeviceCfgBusiness {
public:
    static constexpr int kAlarmInputSlots = 160;  // 0-31 local, 32-159 IP inputs 0-127
    static constexpr int kAlarmOutputSlots = 96;  // 0-31 local, 32-95 IP outputs 0-63
    static constexpr int kCustomProtocolSlots = 16;  // slot i travels as channel i + 1

    CDeviceCfgBusiness() = default;
    ~CDeviceCfgBusiness() = default;

    // device, time and status
    int GetDeviceParameters(int userId, CORLINK_DEVICECFG* record) const;
    int SetDeviceParameters(int userId, const CORLINK_DEVICECFG* record) const;
    int GetDeviceV40Parameters(int userId, CORLINK_DEVICECFG_V40* record) const;
    int SetDeviceV40Parameters(int userId, const CORLINK_DEVICECFG_V40* record) const;
    int GetZoneAndDST(int userId, CORLINK_ZONEANDDST* record) const;  // error code
    int SetZoneAndDST(int userId, const CORLINK_ZONEANDDST* record) const;
    int GetMenuOutputModeCfg(int userId, tagCORLINK_MENU_OUTPUT_MODE* record) const;
    int SetMenuOutputModeCfg(int userId, const tagCORLINK_MENU_OUTPUT_MODE* record) const;
    int GetVideoOutInfo(int userId, CORLINK_VIDEOOUT_V30* record) const;
    int GetResourceUsage(int userId, tagNET_DEVICE_NET_USING_INFO* record) const;
    int GetWorkStateParameters(int userId, CORLINK_WORKSTATE_V30* record) const;

    // network and its services
    int GetNetParameters(int userId, CORLINK_NETCFG_V30* record) const;
    int SetNetParameters(int userId, const CORLINK_NETCFG_V30* record) const;
    int GetMutilNetParameters(int userId, CORLINK_NETCFG_MULTI* record) const;
    int GetMultiNetParameters(int userId, CORLINK_NETCFG_MULTI* record) const;
    int SetMutilNetParameters(int userId, const CORLINK_NETCFG_MULTI* record) const;
    int SetMultiNetParameters(int userId, const CORLINK_NETCFG_MULTI* record) const;
    int GetNetBondingParameters(int userId, tagCORLINK_NETWORK_BONDING* record) const;
    int SetNetBondingParameters(int userId, const tagCORLINK_NETWORK_BONDING* record) const;
    int GetDDNSParameters(int userId, CORLINK_DDNSPARA_V30* record) const;  // error code
    int SetDDNSParameters(int userId, const CORLINK_DDNSPARA_V30* record) const;
    int GetNTPParameters(int userId, CORLINK_NTPPARA* record) const;  // error code
    int SetNTPParameters(int userId, const CORLINK_NTPPARA* record) const;
    int GetEmailParameters(int userId, CORLINK_EMAILCFG_V30* record) const;  // error code
    int SetEmailParameters(int userId, CORLINK_EMAILCFG_V30* record) const;  // sets the size word
    int GetFTPParameters(int userId, CORLINK_FTPCFG* record) const;  // error code
    int SetFTPParameters(int userId, const CORLINK_FTPCFG* record) const;
    int GetSecondFTPParameters(int userId, CORLINK_FTPCFG* record) const;  // error code
    int SetSecondFTPParameters(int userId, const CORLINK_FTPCFG* record) const;
    int GetUPnPParameters(int userId, tagCORLINK_NAT_CFG* record) const;
    int SetUPnPParameters(int userId, const tagCORLINK_NAT_CFG* record) const;
    int GetNATStateParameters(int userId, CORLINK_UPNP_NAT_STATE* record) const;
    int GetSNMPParameters(int userId, tagCORLINK_SNMPCFG_V30* record) const;  // error code
    int SetSNMPParameters(int userId, const tagCORLINK_SNMPCFG_V30* record) const;
    int GetPoeParameters(int userId, CORLINK_POE_CFG* record) const;
    int SetPoeParameters(int userId, const CORLINK_POE_CFG* record) const;
    int GetWifiParameters(int userId, tagCORLINK_WIFI_CFG* record) const;  // error code
    int SetWifiParameters(int userId, tagCORLINK_WIFI_CFG* record) const;  // sets the size word
    int GetWifiWorkModeParameters(int userId, tagCORLINK_WIFI_WORKMODE* record) const;
    int SetWifiWorkModeParameters(int userId, tagCORLINK_WIFI_WORKMODE* record) const;  // sets the size word
    int GetWifiListParameters(int userId, tagCORLINK_AP_INFO_LIST* record) const;
    int GetWPSEnableCfg(int userId, tagCORLINK_WPS_PARAM* record) const;
    int SetWPSEnableCfg(int userId, const tagCORLINK_WPS_PARAM* record) const;
    int GetDevicePin(int userId, tagCORLINK_PIN_PARAM* record) const;
    int GetRtspParameters(int userId, CORLINK_RTSPCFG* record) const;  // error code
    int SetRtspPatameters(int userId, const CORLINK_RTSPCFG* record) const;

    // users, exceptions, serial port
    int GetUserParameters(int userId, CORLINK_USER_V30* record) const;
    int SetUserParameters(int userId, const CORLINK_USER_V30* record) const;
    int GetExceptionParameters(int userId, CORLINK_EXCEPTION_V30* record) const;
    int SetExceptionParameters(int userId, const CORLINK_EXCEPTION_V30* record) const;
    int GetRS232Parameters(int userId, CORLINK_RS232CFG_V30* record) const;
    int SetRS232Parameters(int userId, const CORLINK_RS232CFG_V30* record) const;

    // storage and RAID
    int GetHDParameters(int userId, CORLINK_HDCFG* record) const;
    int SetHDParameters(int userId, const CORLINK_HDCFG* record) const;
    int GetHDGroupParameters(int userId, CORLINK_HDGROUP_CFG* record) const;
    int SetHDGroupParameters(int userId, const CORLINK_HDGROUP_CFG* record) const;
    int GetNFSParameters(int userId, CORLINK_NFSCFG* record) const;
    int SetNFSParameters(int userId, const CORLINK_NFSCFG* record) const;
    int GetNetDiskParameters(int userId, tagCORLINK_NET_DISKCFG* record) const;
    int SetNetDiskParameters(int userId, const tagCORLINK_NET_DISKCFG* record) const;
    int GetDrawFrameDiskQuota(int userId, tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG* record) const;
    int SetDrawFrameDiskQuota(int userId, const tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG* record) const;
    int GetESATAminiSASCfg(int userId, tagCORLINK_ESATA_MINISAS_USAGE* record) const;
    int SetESATAminiSASCfg(int userId, const tagCORLINK_ESATA_MINISAS_USAGE* record) const;
    int GetDiskRaidInfo(int userId, tagCORLINK_DISK_RAID_INFO* record) const;
    int SetDiskRaidInfo(int userId, const tagCORLINK_DISK_RAID_INFO* record) const;
    int GetAdapterParameters(int userId, tagCORLINK_RAID_ADAPTER_INFO* record) const;
    int SetAdapterParameters(int userId, const tagCORLINK_RAID_ADAPTER_INFO* record) const;
    int DeleteInvalidDisk(int userId, tagCORLINK_INVALID_DISK_PARAM* record) const;
    int GetArrayParameters(int userId, tagCORLINK_ARRAY_LIST* record) const;
    int GetVirtualDiskParameters(int userId, tagCORLINK_VD_LIST* record) const;
    int GetArrayPhysicalDiskParameters(int userId, tagCORLINK_PHY_DISK_LIST* record) const;
    int GetArrayAllocParameters(int userId, unsigned int arrayId, tagCORLINK_ARRAY_SPACE_ALLOC_INFO* record) const;

    // IP channels, IP cameras, zero channel
    int GetIPParametersV40(int userId, tagCORLINK_IPPARACFG_V40* record) const;
    int SetIPParametersV40(int userId, const tagCORLINK_IPPARACFG_V40* record) const;
    int GetIPParameters(int userId, tagCORLINK_IPPARACFG_V31* record) const;
    int SetIPParameters(int userId, const tagCORLINK_IPPARACFG_V31* record) const;
    int SetIPCNetParameter(int userId, int channel, const tagCORLINK_IPC_NETCFG* record) const;
    int SetIPCPassword(int userId, int channel, const tagCORLINK_IPC_PASSWD* record) const;
    int GetSynchronous(int userId, tagCORLINK_SYNCHRONOUS_IPC* record) const;
    int SetSynchronous(int userId, const tagCORLINK_SYNCHRONOUS_IPC* record) const;
    int GetIPCProto(int userId, tagCORLINK_IPC_PROTO_LIST* record) const;
    int GetIPCProtoList(int userId, tagCORLINK_IPC_PROTO_LIST* record) const;
    // protocols: kCustomProtocolSlots entries.
    int GetCustomProCfg(int userId, CORLINK_CUSTOM_PROTOCAL* protocols) const;
    int SetCustomProCfg(int userId, const CORLINK_CUSTOM_PROTOCAL* protocols) const;
    int GetZeroChannelConfig(int userId, tagCORLINK_ZEROCHANCFG* record) const;
    int SetZeroChannelConfig(int userId, const tagCORLINK_ZEROCHANCFG* record) const;
    int GetZeroChannelPreview(int userId, CORLINK_PREVIEWCFG_V30* record) const;
    int SetZeroChannelPreview(int userId, const CORLINK_PREVIEWCFG_V30* record) const;

    // alarms and holidays. inputs and holidays hold kAlarmInputSlots entries
    // (outputs: kAlarmOutputSlots); holidays may be null.
    int GetAlarmInputSettings(int userId, CORLINK_ALARMINCFG_V30* inputs, CORLINK_IPALARMINCFG* ipInputs,
                              tagCORLINK_HOLIDAY_HANDLE* holidays) const;
    // A record whose size word is 0 was never loaded: nothing is sent, 0.
    int SetAlarmInputSettings(int userId, const CORLINK_ALARMINCFG_V30* record, int index) const;
    int SetAlarmInHolidaySettings(int userId, const tagCORLINK_HOLIDAY_HANDLE* handle, int index) const;
    int GetAlarmOutputSettings(int userId, CORLINK_ALARMOUTCFG_V30* outputs, CORLINK_IPALARMOUTCFG* ipOutputs,
                               tagCORLINK_HOLIDAY_HANDLE* holidays) const;
    int SetAlarmOutputSettings(int userId, const CORLINK_ALARMOUTCFG_V30* record, int index) const;
    int SetAlarmOutHolidaySettings(int userId, const tagCORLINK_HOLIDAY_HANDLE* handle, int index) const;
    int GetAuxAlarmInfo(int userId, tagNET_IPC_AUX_ALARMCFG* record) const;
    int SetAuxAlarmInfo(int userId, const tagNET_IPC_AUX_ALARMCFG* record) const;
    static int GetHolidayParmCfg(int userId, tagCORLINK_HOLIDAY_PARAM_CFG* record);

    // remote controls
    int SetWPSConnectCfg(int userId, tagCORLINK_WPS_CONNECT_PARAM_* record) const;
    int UpdateDevicePin(int userId) const;
    int RemoteControlArm(int userId, int command, tagCORLINK_REMOTECONTROL_ALARM_PARAM* record) const;
    int RemoteControlStudy(int userId, int command, tagCORLINK_REMOTECONTROL_STUDY_PARAM* record) const;
    int WirelessStudy(int userId, int command, tagCORLINK_WIRELESS_ALARM_STUDY_PARAM* record) const;

    // ATM, scaling, reboot and restore
    int GetATMProtocol(int userId, tagCORLINK_ATM_PROTOCOL* record) const;
    int GetATMConfig(int userId, tagCORLINK_ATM_FRAMEFORMAT_V30* record) const;
    int SetATMConfig(int userId, const tagCORLINK_ATM_FRAMEFORMAT_V30* record) const;
    int GetScaleParameters(int userId, CORLINK_SCALECFG* record) const;
    int SetScaleParameters(int userId, const CORLINK_SCALECFG* record) const;  // error code
    // The SDK's result (1 done, 0 failed), -1 for a negative user id: done
    // only when above 0.
    int RebootDevice(int userId) const;
    int ResetDevice(int userId) const;

    // "V4.1 build 251205" from the device record's version and build-date
    // words; three-part ("V1.2.3 build ...") when the version's top byte is
    // not 0. The DSP text is always two-part.
    std::string GetDeviceSoftwareVersion(uint32_t version, uint32_t buildDate) const;
    std::string GetDeviceDSPVersion(uint32_t version, uint32_t buildDate) const;
};

}  // namespace Zelvio

#include "CfgFixture.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"

#include <functional>

using Zelvio::CDeviceCfgBusiness;
using ZelvioTest::CfgTest;

namespace {

using Op = std::function<int(const CDeviceCfgBusiness&, int userId, void* record)>;

enum class Kind { Read, Write, NoRecord };

struct Operation {
    const char* name;
    Kind kind;
    Op call;
};

#define READ(name, type) { #name, Kind::Read, [](const CDeviceCfgBusiness& b, int u, void* r) { return b.name(u, static_cast<type*>(r)); } }
#define WRITE(name, type) { #name, Kind::Write, [](const CDeviceCfgBusiness& b, int u, void* r) { return b.name(u, static_cast<type*>(r)); } }

// Every operation, called with the given user id and record.
std::vector<Operation> Operations()
{
    using B = const CDeviceCfgBusiness&;
    return {
        READ(GetDeviceParameters, CORLINK_DEVICECFG), WRITE(SetDeviceParameters, CORLINK_DEVICECFG),
        READ(GetDeviceV40Parameters, CORLINK_DEVICECFG_V40), WRITE(SetDeviceV40Parameters, CORLINK_DEVICECFG_V40),
        READ(GetZoneAndDST, CORLINK_ZONEANDDST), WRITE(SetZoneAndDST, CORLINK_ZONEANDDST),
        READ(GetMenuOutputModeCfg, tagCORLINK_MENU_OUTPUT_MODE),
        WRITE(SetMenuOutputModeCfg, tagCORLINK_MENU_OUTPUT_MODE), READ(GetVideoOutInfo, CORLINK_VIDEOOUT_V30),
        READ(GetResourceUsage, tagNET_DEVICE_NET_USING_INFO), READ(GetWorkStateParameters, CORLINK_WORKSTATE_V30),
        READ(GetNetParameters, CORLINK_NETCFG_V30), WRITE(SetNetParameters, CORLINK_NETCFG_V30),
        READ(GetMutilNetParameters, CORLINK_NETCFG_MULTI), READ(GetMultiNetParameters, CORLINK_NETCFG_MULTI),
        WRITE(SetMutilNetParameters, CORLINK_NETCFG_MULTI), WRITE(SetMultiNetParameters, CORLINK_NETCFG_MULTI),
        READ(GetNetBondingParameters, tagCORLINK_NETWORK_BONDING),
        WRITE(SetNetBondingParameters, tagCORLINK_NETWORK_BONDING), READ(GetDDNSParameters, CORLINK_DDNSPARA_V30),
        WRITE(SetDDNSParameters, CORLINK_DDNSPARA_V30), READ(GetNTPParameters, CORLINK_NTPPARA),
        WRITE(SetNTPParameters, CORLINK_NTPPARA), READ(GetEmailParameters, CORLINK_EMAILCFG_V30),
        WRITE(SetEmailParameters, CORLINK_EMAILCFG_V30), READ(GetFTPParameters, CORLINK_FTPCFG),
        WRITE(SetFTPParameters, CORLINK_FTPCFG), READ(GetSecondFTPParameters, CORLINK_FTPCFG),
        WRITE(SetSecondFTPParameters, CORLINK_FTPCFG), READ(GetUPnPParameters, tagCORLINK_NAT_CFG),
        WRITE(SetUPnPParameters, tagCORLINK_NAT_CFG), READ(GetNATStateParameters, CORLINK_UPNP_NAT_STATE),
        READ(GetSNMPParameters, tagCORLINK_SNMPCFG_V30), WRITE(SetSNMPParameters, tagCORLINK_SNMPCFG_V30),
        READ(GetPoeParameters, CORLINK_POE_CFG), WRITE(SetPoeParameters, CORLINK_POE_CFG),
        READ(GetWifiParameters, tagCORLINK_WIFI_CFG), WRITE(SetWifiParameters, tagCORLINK_WIFI_CFG),
        READ(GetWifiWorkModeParameters, tagCORLINK_WIFI_WORKMODE),
        WRITE(SetWifiWorkModeParameters, tagCORLINK_WIFI_WORKMODE),
        READ(GetWifiListParameters, tagCORLINK_AP_INFO_LIST), READ(GetWPSEnableCfg, tagCORLINK_WPS_PARAM),
        WRITE(SetWPSEnableCfg, tagCORLINK_WPS_PARAM), READ(GetDevicePin, tagCORLINK_PIN_PARAM),
        READ(GetRtspParameters, CORLINK_RTSPCFG), WRITE(SetRtspPatameters, CORLINK_RTSPCFG),
        READ(GetUserParameters, CORLINK_USER_V30), WRITE(SetUserParameters, CORLINK_USER_V30),
        READ(GetExceptionParameters, CORLINK_EXCEPTION_V30), WRITE(SetExceptionParameters, CORLINK_EXCEPTION_V30),
        READ(GetRS232Parameters, CORLINK_RS232CFG_V30), WRITE(SetRS232Parameters, CORLINK_RS232CFG_V30),
        READ(GetHDParameters, CORLINK_HDCFG), WRITE(SetHDParameters, CORLINK_HDCFG),
        READ(GetHDGroupParameters, CORLINK_HDGROUP_CFG), WRITE(SetHDGroupParameters, CORLINK_HDGROUP_CFG),
        READ(GetNFSParameters, CORLINK_NFSCFG), WRITE(SetNFSParameters, CORLINK_NFSCFG),
        READ(GetNetDiskParameters, tagCORLINK_NET_DISKCFG), WRITE(SetNetDiskParameters, tagCORLINK_NET_DISKCFG),
        READ(GetDrawFrameDiskQuota, tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG),
        WRITE(SetDrawFrameDiskQuota, tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG),
        READ(GetESATAminiSASCfg, tagCORLINK_ESATA_MINISAS_USAGE),
        WRITE(SetESATAminiSASCfg, tagCORLINK_ESATA_MINISAS_USAGE), READ(GetDiskRaidInfo, tagCORLINK_DISK_RAID_INFO),
        WRITE(SetDiskRaidInfo, tagCORLINK_DISK_RAID_INFO), READ(GetAdapterParameters, tagCORLINK_RAID_ADAPTER_INFO),
        WRITE(SetAdapterParameters, tagCORLINK_RAID_ADAPTER_INFO),
        WRITE(DeleteInvalidDisk, tagCORLINK_INVALID_DISK_PARAM), READ(GetArrayParameters, tagCORLINK_ARRAY_LIST),
        READ(GetVirtualDiskParameters, tagCORLINK_VD_LIST),
        READ(GetArrayPhysicalDiskParameters, tagCORLINK_PHY_DISK_LIST),
        { "GetArrayAllocParameters", Kind::Read,
          [](B b, int u, void* r) {
              return b.GetArrayAllocParameters(u, 1, static_cast<tagCORLINK_ARRAY_SPACE_ALLOC_INFO*>(r));
          } },
        READ(GetIPParametersV40, tagCORLINK_IPPARACFG_V40), WRITE(SetIPParametersV40, tagCORLINK_IPPARACFG_V40),
        READ(GetIPParameters, tagCORLINK_IPPARACFG_V31), WRITE(SetIPParameters, tagCORLINK_IPPARACFG_V31),
        { "SetIPCNetParameter", Kind::Write,
          [](B b, int u, void* r) { return b.SetIPCNetParameter(u, 33, static_cast<tagCORLINK_IPC_NETCFG*>(r)); } },
        { "SetIPCPassword", Kind::Write,
          [](B b, int u, void* r) { return b.SetIPCPassword(u, 33, static_cast<tagCORLINK_IPC_PASSWD*>(r)); } },
        READ(GetSynchronous, tagCORLINK_SYNCHRONOUS_IPC), WRITE(SetSynchronous, tagCORLINK_SYNCHRONOUS_IPC),
        READ(GetIPCProto, tagCORLINK_IPC_PROTO_LIST), READ(GetIPCProtoList, tagCORLINK_IPC_PROTO_LIST),
        READ(GetCustomProCfg, CORLINK_CUSTOM_PROTOCAL), WRITE(SetCustomProCfg, CORLINK_CUSTOM_PROTOCAL),
        READ(GetZeroChannelConfig, tagCORLINK_ZEROCHANCFG), WRITE(SetZeroChannelConfig, tagCORLINK_ZEROCHANCFG),
        READ(GetZeroChannelPreview, CORLINK_PREVIEWCFG_V30), WRITE(SetZeroChannelPreview, CORLINK_PREVIEWCFG_V30),
        { "GetAlarmInputSettings", Kind::Read,
          [](B b, int u, void* r) {
              auto* bytes = static_cast<uint8_t*>(r);
              return b.GetAlarmInputSettings(u, reinterpret_cast<CORLINK_ALARMINCFG_V30*>(bytes),
                                             reinterpret_cast<CORLINK_IPALARMINCFG*>(bytes + 163200),
                                             reinterpret_cast<tagCORLINK_HOLIDAY_HANDLE*>(bytes + 170000));
          } },
        { "SetAlarmInputSettings", Kind::Write,
          [](B b, int u, void* r) { return b.SetAlarmInputSettings(u, static_cast<CORLINK_ALARMINCFG_V30*>(r), 1); } },
        { "SetAlarmInHolidaySettings", Kind::Write,
          [](B b, int u, void* r) {
              return b.SetAlarmInHolidaySettings(u, static_cast<tagCORLINK_HOLIDAY_HANDLE*>(r), 1);
          } },
        { "GetAlarmOutputSettings", Kind::Read,
          [](B b, int u, void* r) {
              auto* bytes = static_cast<uint8_t*>(r);
              return b.GetAlarmOutputSettings(u, reinterpret_cast<CORLINK_ALARMOUTCFG_V30*>(bytes),
                                              reinterpret_cast<CORLINK_IPALARMOUTCFG*>(bytes + 163200),
                                              reinterpret_cast<tagCORLINK_HOLIDAY_HANDLE*>(bytes + 170000));
          } },
        { "SetAlarmOutputSettings", Kind::Write,
          [](B b, int u, void* r) {
              return b.SetAlarmOutputSettings(u, static_cast<CORLINK_ALARMOUTCFG_V30*>(r), 1);
          } },
        { "SetAlarmOutHolidaySettings", Kind::Write,
          [](B b, int u, void* r) {
              return b.SetAlarmOutHolidaySettings(u, static_cast<tagCORLINK_HOLIDAY_HANDLE*>(r), 1);
          } },
        READ(GetAuxAlarmInfo, tagNET_IPC_AUX_ALARMCFG), WRITE(SetAuxAlarmInfo, tagNET_IPC_AUX_ALARMCFG),
        { "GetHolidayParmCfg", Kind::Read,
          [](B, int u, void* r) {
              return CDeviceCfgBusiness::GetHolidayParmCfg(u, static_cast<tagCORLINK_HOLIDAY_PARAM_CFG*>(r));
          } },
        WRITE(SetWPSConnectCfg, tagCORLINK_WPS_CONNECT_PARAM_),
        { "UpdateDevicePin", Kind::NoRecord, [](B b, int u, void*) { return b.UpdateDevicePin(u); } },
        { "RemoteControlArm", Kind::Write,
          [](B b, int u, void* r) {
              return b.RemoteControlArm(u, 3205, static_cast<tagCORLINK_REMOTECONTROL_ALARM_PARAM*>(r));
          } },
        { "RemoteControlStudy", Kind::Write,
          [](B b, int u, void* r) {
              return b.RemoteControlStudy(u, 3207, static_cast<tagCORLINK_REMOTECONTROL_STUDY_PARAM*>(r));
          } },
        { "WirelessStudy", Kind::Write,
          [](B b, int u, void* r) {
              return b.WirelessStudy(u, 3208, static_cast<tagCORLINK_WIRELESS_ALARM_STUDY_PARAM*>(r));
          } },
        READ(GetATMProtocol, tagCORLINK_ATM_PROTOCOL), READ(GetATMConfig, tagCORLINK_ATM_FRAMEFORMAT_V30),
        WRITE(SetATMConfig, tagCORLINK_ATM_FRAMEFORMAT_V30), READ(GetScaleParameters, CORLINK_SCALECFG),
        WRITE(SetScaleParameters, CORLINK_SCALECFG),
        { "RebootDevice", Kind::NoRecord, [](B b, int u, void*) { return b.RebootDevice(u); } },
        { "ResetDevice", Kind::NoRecord, [](B b, int u, void*) { return b.ResetDevice(u); } },
    };
}

struct Pair {
    const char* name;
    Op get;
    Op set;
    size_t size;
    bool sizeWord;  // the device fills it, so the pattern carries it
};

#define PAIR(getName, setName, type, sizeWord)                                                                 \
    { #getName, [](const CDeviceCfgBusiness& b, int u, void* r) { return b.getName(u, static_cast<type*>(r)); }, \
      [](const CDeviceCfgBusiness& b, int u, void* r) { return b.setName(u, static_cast<type*>(r)); },        \
      sizeof(type), sizeWord }

std::vector<Pair> Pairs()
{
    return {
        PAIR(GetDeviceParameters, SetDeviceParameters, CORLINK_DEVICECFG, true),
        PAIR(GetDeviceV40Parameters, SetDeviceV40Parameters, CORLINK_DEVICECFG_V40, true),
        PAIR(GetZoneAndDST, SetZoneAndDST, CORLINK_ZONEANDDST, true),
        PAIR(GetMenuOutputModeCfg, SetMenuOutputModeCfg, tagCORLINK_MENU_OUTPUT_MODE, true),
        PAIR(GetNetParameters, SetNetParameters, CORLINK_NETCFG_V30, true),
        PAIR(GetMutilNetParameters, SetMultiNetParameters, CORLINK_NETCFG_MULTI, true),
        PAIR(GetMultiNetParameters, SetMutilNetParameters, CORLINK_NETCFG_MULTI, true),
        PAIR(GetNetBondingParameters, SetNetBondingParameters, tagCORLINK_NETWORK_BONDING, true),
        PAIR(GetDDNSParameters, SetDDNSParameters, CORLINK_DDNSPARA_V30, false),
        PAIR(GetNTPParameters, SetNTPParameters, CORLINK_NTPPARA, false),
        PAIR(GetEmailParameters, SetEmailParameters, CORLINK_EMAILCFG_V30, true),
        PAIR(GetFTPParameters, SetFTPParameters, CORLINK_FTPCFG, true),
        PAIR(GetSecondFTPParameters, SetSecondFTPParameters, CORLINK_FTPCFG, true),
        PAIR(GetUPnPParameters, SetUPnPParameters, tagCORLINK_NAT_CFG, true),
        PAIR(GetSNMPParameters, SetSNMPParameters, tagCORLINK_SNMPCFG_V30, true),
        PAIR(GetPoeParameters, SetPoeParameters, CORLINK_POE_CFG, false),
        PAIR(GetWifiParameters, SetWifiParameters, tagCORLINK_WIFI_CFG, true),
        PAIR(GetWifiWorkModeParameters, SetWifiWorkModeParameters, tagCORLINK_WIFI_WORKMODE, true),
        PAIR(GetWPSEnableCfg, SetWPSEnableCfg, tagCORLINK_WPS_PARAM, true),
        PAIR(GetRtspParameters, SetRtspPatameters, CORLINK_RTSPCFG, true),
        PAIR(GetUserParameters, SetUserParameters, CORLINK_USER_V30, true),
        PAIR(GetExceptionParameters, SetExceptionParameters, CORLINK_EXCEPTION_V30, true),
        PAIR(GetRS232Parameters, SetRS232Parameters, CORLINK_RS232CFG_V30, true),
        PAIR(GetHDParameters, SetHDParameters, CORLINK_HDCFG, true),
        PAIR(GetHDGroupParameters, SetHDGroupParameters, CORLINK_HDGROUP_CFG, true),
        PAIR(GetNFSParameters, SetNFSParameters, CORLINK_NFSCFG, true),
        PAIR(GetNetDiskParameters, SetNetDiskParameters, tagCORLINK_NET_DISKCFG, true),
        PAIR(GetDrawFrameDiskQuota, SetDrawFrameDiskQuota, tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG, true),
        PAIR(GetESATAminiSASCfg, SetESATAminiSASCfg, tagCORLINK_ESATA_MINISAS_USAGE, true),
        PAIR(GetDiskRaidInfo, SetDiskRaidInfo, tagCORLINK_DISK_RAID_INFO, true),
        PAIR(GetAdapterParameters, SetAdapterParameters, tagCORLINK_RAID_ADAPTER_INFO, true),
        PAIR(GetIPParametersV40, SetIPParametersV40, tagCORLINK_IPPARACFG_V40, true),
        PAIR(GetIPParameters, SetIPParameters, tagCORLINK_IPPARACFG_V31, true),
        PAIR(GetSynchronous, SetSynchronous, tagCORLINK_SYNCHRONOUS_IPC, true),
        PAIR(GetZeroChannelConfig, SetZeroChannelConfig, tagCORLINK_ZEROCHANCFG, true),
        PAIR(GetZeroChannelPreview, SetZeroChannelPreview, CORLINK_PREVIEWCFG_V30, true),
        PAIR(GetAuxAlarmInfo, SetAuxAlarmInfo, tagNET_IPC_AUX_ALARMCFG, true),
        PAIR(GetATMConfig, SetATMConfig, tagCORLINK_ATM_FRAMEFORMAT_V30, true),
        PAIR(GetScaleParameters, SetScaleParameters, CORLINK_SCALECFG, true),
    };
}

constexpr size_t kScratch = 256 * 1024;

}  // namespace

TEST_F(CfgTest, NegativeUserIdsAndNullWritesNeverReachTheDevice)
{
    CDeviceCfgBusiness business;
    std::vector<uint8_t> scratch(kScratch);
    for (const Operation& op : Operations()) {
        EXPECT_EQ(op.call(business, -1, scratch.data()), -1) << op.name;
        EXPECT_TRUE(Log().empty()) << op.name << ": " << Log().front();
        CorlinkSim_ClearCallLog();
        if (op.kind != Kind::Write)
            continue;
        EXPECT_EQ(op.call(business, m_rec, nullptr), -1) << op.name;
        EXPECT_TRUE(Log().empty()) << op.name << ": " << Log().front();
        CorlinkSim_ClearCallLog();
    }
    EXPECT_EQ(business.RemoteControlArm(m_rec, -3, reinterpret_cast<tagCORLINK_REMOTECONTROL_ALARM_PARAM*>(
                                                       scratch.data())),
              -1);
    EXPECT_TRUE(Log().empty());
}

TEST_F(CfgTest, EveryGetSetPairRoundTripsAPatternedRecord)
{
    CDeviceCfgBusiness business;
    uint8_t seed = 1;
    for (const Pair& pair : Pairs()) {
        std::vector<uint8_t> written = Pattern(pair.size, seed++, pair.sizeWord);
        // The IP parameters' first digital channel is read only within the
        // numbers a device can have.
        if (pair.name == std::string("GetIPParametersV40")) {
            const uint32_t first = 33;
            memcpy(written.data() + offsetof(CORLINK_IPPARACFG_V40, firstDigitalChannel), &first, sizeof first);
        }
        // The firmware version and the update offer are the device's own,
        // whatever a write says.
        const bool v40 = pair.name == std::string("GetDeviceV40Parameters");
        if (v40 || pair.name == std::string("GetDeviceParameters")) {
            std::vector<uint8_t> own(pair.size, 0);
            ASSERT_EQ(pair.get(business, m_rec, own.data()), 0) << pair.name;
            const size_t version = offsetof(CORLINK_DEVICECFG, softwareVersion);
            memcpy(written.data() + version, own.data() + version, sizeof(uint32_t));
            if (v40) {
                const size_t flags = offsetof(CORLINK_DEVICECFG_V40, updateFlags);
                memcpy(written.data() + flags, own.data() + flags,
                    sizeof(CORLINK_DEVICECFG_V40::updateFlags));
            }
        }
        std::vector<uint8_t> sent = written;
        ASSERT_EQ(pair.set(business, m_rec, sent.data()), 0) << pair.name << " " << CORLINK_GetLastError();
        std::vector<uint8_t> read(pair.size, 0);
        ASSERT_EQ(pair.get(business, m_rec, read.data()), 0) << pair.name << " " << CORLINK_GetLastError();
        EXPECT_EQ(read, written) << pair.name;
    }
    // Beyond them the record is refused as a failed read, the caller's copy untouched.
    std::vector<uint8_t> wide = Pattern(sizeof(CORLINK_IPPARACFG_V40), 7, true);
    ASSERT_EQ(business.SetIPParametersV40(m_rec, reinterpret_cast<CORLINK_IPPARACFG_V40*>(wide.data())), 0);
    std::vector<uint8_t> kept(wide.size(), 0x5A);
    EXPECT_EQ(business.GetIPParametersV40(m_rec, reinterpret_cast<CORLINK_IPPARACFG_V40*>(kept.data())), -1);
    EXPECT_EQ(kept, std::vector<uint8_t>(wide.size(), 0x5A));
    // The upnp write goes out as its own set command: the read number is refused.
    std::vector<uint8_t> nat = Pattern(sizeof(tagCORLINK_NAT_CFG), 9, true);
    EXPECT_EQ(CORLINK_SetDVRConfig(m_rec, CORLINK_GET_NAT_CFG, -1, nat.data(), uint32_t(nat.size())), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    CorlinkSim_ClearCallLog();
    ASSERT_EQ(business.SetUPnPParameters(m_rec, reinterpret_cast<tagCORLINK_NAT_CFG*>(nat.data())), 0);
    EXPECT_EQ(Channels(CORLINK_SET_NAT_CFG).size(), 1u);
    std::vector<uint8_t> natRead(nat.size());
    ASSERT_EQ(business.GetUPnPParameters(m_rec, reinterpret_cast<tagCORLINK_NAT_CFG*>(natRead.data())), 0);
    EXPECT_EQ(natRead, nat);
}

TEST_F(CfgTest, RefusedReadsLeaveTheRecordAndReportTheirCode)
{
    CDeviceCfgBusiness business;
    struct Case {
        uint32_t command;
        uint32_t error;
        std::function<int(void*)> read;
        size_t size;
        int expected;
    };
    const Case cases[] = {
        { CORLINK_GET_WIFI_CFG, 23,
          [&](void* r) { return business.GetWifiParameters(m_rec, static_cast<tagCORLINK_WIFI_CFG*>(r)); },
          sizeof(tagCORLINK_WIFI_CFG), 23 },
        { CORLINK_GET_NETCFG_V30, 23,
          [&](void* r) { return business.GetNetParameters(m_rec, static_cast<CORLINK_NETCFG_V30*>(r)); },
          sizeof(CORLINK_NETCFG_V30), -1 },
        { CORLINK_GET_DDNSCFG_V30, 13,
          [&](void* r) { return business.GetDDNSParameters(m_rec, static_cast<CORLINK_DDNSPARA_V30*>(r)); },
          sizeof(CORLINK_DDNSPARA_V30), 13 },
        { CORLINK_GET_USERCFG_V30, 2,
          [&](void* r) { return business.GetUserParameters(m_rec, static_cast<CORLINK_USER_V30*>(r)); },
          sizeof(CORLINK_USER_V30), -1 },
        { CORLINK_GET_DISK_RAID_INFO, 29,
          [&](void* r) { return business.GetDiskRaidInfo(m_rec, static_cast<tagCORLINK_DISK_RAID_INFO*>(r)); },
          sizeof(tagCORLINK_DISK_RAID_INFO), -1 },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CorlinkSim_FailCommand("rec", c.command, c.error));
        std::vector<uint8_t> record(c.size, 0xAA);
        EXPECT_EQ(c.read(record.data()), c.expected) << c.command;
        EXPECT_EQ(record, std::vector<uint8_t>(c.size, 0xAA)) << c.command;
        EXPECT_EQ(CORLINK_GetLastError(), c.error) << c.command;
    }
    // A model without the command answers "not supported" the same way.
    std::vector<uint8_t> multi(sizeof(CORLINK_NETCFG_MULTI), 0xAA);
    EXPECT_EQ(business.GetMultiNetParameters(m_plain, reinterpret_cast<CORLINK_NETCFG_MULTI*>(multi.data())), -1);
    EXPECT_EQ(CORLINK_GetLastError(), 23u);
    // Named calls fail by name; the rtsp read hands the code on.
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_GetRtspConfig", 7));
    CORLINK_RTSPCFG rtsp {};
    EXPECT_EQ(business.GetRtspParameters(m_rec, &rtsp), 7);
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_SetScaleCFG_V30", 17));
    CORLINK_SCALECFG scale {};
    EXPECT_EQ(business.SetScaleParameters(m_rec, &scale), 17);
}

TEST_F(CfgTest, SizeWordsThatTheDeviceNeedsAreSetByTheOperations)
{
    // The device refuses a forgotten size word on these reads and writes...
    std::vector<uint8_t> raid(sizeof(tagCORLINK_DISK_RAID_INFO), 0);
    EXPECT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_DISK_RAID_INFO, -1, raid.data(), uint32_t(raid.size()), nullptr),
              0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    std::vector<uint8_t> email(sizeof(CORLINK_EMAILCFG_V30), 0);
    EXPECT_EQ(CORLINK_SetDVRConfig(m_rec, CORLINK_SET_EMAILCFG_V30, -1, email.data(), uint32_t(email.size())), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    CORLINK_ARRAY_LIST arrays {};
    EXPECT_EQ(CORLINK_GetArrayList(m_rec, &arrays), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);
    CORLINK_REMOTECONTROL_ALARM_PARAM arm {};
    EXPECT_EQ(CORLINK_RemoteControl(m_rec, CORLINK_REMOTE_ARM, &arm, sizeof(arm)), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 17u);

    // ...and the operations put it in.
    CDeviceCfgBusiness business;
    CORLINK_DISK_RAID_INFO raidInfo {};
    EXPECT_EQ(business.GetDiskRaidInfo(m_rec, &raidInfo), 0);
    EXPECT_EQ(raidInfo.size, sizeof(raidInfo));
    CORLINK_EMAILCFG_V30 mail {};
    EXPECT_EQ(business.SetEmailParameters(m_rec, &mail), 0);
    EXPECT_EQ(mail.size, sizeof(mail));
    EXPECT_EQ(business.GetArrayParameters(m_rec, &arrays), 0);
    EXPECT_EQ(business.GetVirtualDiskParameters(m_rec, std::make_unique<CORLINK_VD_LIST>().get()), 0);
    EXPECT_EQ(business.GetArrayPhysicalDiskParameters(m_rec, std::make_unique<CORLINK_PHY_DISK_LIST>().get()), 0);
    CORLINK_CAMERAPARAMCFG ccd {};
    EXPECT_EQ(CORLINK_GetDVRConfig(m_rec, CORLINK_GET_CCDPARAMCFG, 1, &ccd, sizeof(ccd), nullptr), 0);
    EXPECT_EQ(business.RemoteControlArm(m_rec, CORLINK_REMOTE_ARM, &arm), 0);
    EXPECT_EQ(business.RemoteControlArm(m_rec, CORLINK_REMOTE_DISARM, &arm), 0);
    CORLINK_REMOTECONTROL_STUDY_PARAM study {};
    EXPECT_EQ(business.RemoteControlStudy(m_rec, CORLINK_REMOTE_STUDY, &study), 0);
    CORLINK_WIRELESS_ALARM_STUDY_PARAM wireless {};
    wireless.data[4] = 1;  // the device learns detectors 1 to 8
    EXPECT_EQ(business.WirelessStudy(m_rec, CORLINK_REMOTE_WIRELESS_STUDY, &wireless), 0);
    EXPECT_EQ(business.UpdateDevicePin(m_rec), 0);
    CORLINK_WPS_CONNECT_PARAM wps {};
    EXPECT_EQ(business.SetWPSConnectCfg(m_rec, &wps), 0);
    CORLINK_INVALID_DISK_PARAM disk {};
    EXPECT_EQ(business.DeleteInvalidDisk(m_rec, &disk), 0);
    EXPECT_EQ(Channels(CORLINK_REMOTE_UPDATE_PIN), std::vector<int32_t> { -1 });
}

TEST_F(CfgTest, AlarmInputBulkReadFollowsLocalCountsAndTheIpTable)
{
    CDeviceCfgBusiness business;
    auto inputs = std::make_unique<CORLINK_ALARMINCFG_V30[]>(160);
    auto holidays = std::make_unique<tagCORLINK_HOLIDAY_HANDLE[]>(160);
    CORLINK_IPALARMINCFG table {};

    // Four local inputs and no IP channels: only 0-3.
    ASSERT_EQ(business.GetAlarmInputSettings(m_plain, inputs.get(), &table, holidays.get()), 0);
    EXPECT_EQ(Channels(CORLINK_GET_ALARMINCFG), (std::vector<int32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(Channels(CORLINK_GET_ALARMIN_HOLIDAY_HANDLE), (std::vector<int32_t> { 0, 1, 2, 3 }));
    EXPECT_TRUE(Channels(CORLINK_GET_IPALARMINCFG).empty());
    EXPECT_EQ(inputs[3].size, sizeof(CORLINK_ALARMINCFG_V30));
    EXPECT_EQ(holidays[3].size, sizeof(tagCORLINK_HOLIDAY_HANDLE));
    EXPECT_EQ(inputs[4].size, 0u);

    // Sparse IP entries 0 and 5 become inputs 32 and 37.
    CORLINK_IPALARMINCFG ip {};
    ip.input[0].ipDeviceId = 1;
    ip.input[5].ipDeviceId = 2;
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_IPALARMINCFG, 0, &ip, sizeof(ip)));
    CorlinkSim_ClearCallLog();
    ASSERT_EQ(business.GetAlarmInputSettings(m_rec, inputs.get(), &table, nullptr), 0);
    EXPECT_EQ(Channels(CORLINK_GET_ALARMINCFG), (std::vector<int32_t> { 0, 1, 2, 3, 32, 37 }));
    EXPECT_EQ(inputs[37].size, sizeof(CORLINK_ALARMINCFG_V30));
    EXPECT_EQ(table.input[5].ipDeviceId, 2);

    // A device record claiming 40 local inputs reads 0-31 and no more.
    CORLINK_DEVICECFG device {};
    ASSERT_TRUE(CorlinkSim_GetConfig("plain", CORLINK_GET_DEVICECFG, -1, &device, sizeof(device)));
    device.alarmInCount = 40;
    ASSERT_TRUE(CorlinkSim_SetConfig("plain", CORLINK_GET_DEVICECFG, -1, &device, sizeof(device)));
    CorlinkSim_ClearCallLog();
    ASSERT_EQ(business.GetAlarmInputSettings(m_plain, inputs.get(), &table, holidays.get()), 0);
    std::vector<int32_t> local;
    for (int32_t i = 0; i < 32; ++i)
        local.push_back(i);
    EXPECT_EQ(Channels(CORLINK_GET_ALARMINCFG), local);
    EXPECT_EQ(inputs[31].size, sizeof(CORLINK_ALARMINCFG_V30));

    // A failed device read copies nothing.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_DEVICECFG, 29));
    memset(inputs.get(), 0xAA, 160 * sizeof(CORLINK_ALARMINCFG_V30));
    memset(&table, 0xAA, sizeof(table));
    EXPECT_EQ(business.GetAlarmInputSettings(m_rec, inputs.get(), &table, holidays.get()), -1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(inputs.get())[163199], 0xAA);
    EXPECT_EQ(table.size, 0xAAAAAAAAu);
}

TEST_F(CfgTest, AlarmOutputBulkReadCoversNinetySixSlots)
{
    CDeviceCfgBusiness business;
    auto outputs = std::make_unique<CORLINK_ALARMOUTCFG_V30[]>(96);
    auto holidays = std::make_unique<tagCORLINK_HOLIDAY_HANDLE[]>(96);
    CORLINK_IPALARMOUTCFG table {};
    CORLINK_IPALARMOUTCFG ip {};
    ip.output[0].ipDeviceId = 1;
    ip.output[63].ipDeviceId = 4;
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_IPALARMOUTCFG, 0, &ip, sizeof(ip)));
    ASSERT_EQ(business.GetAlarmOutputSettings(m_rec, outputs.get(), &table, holidays.get()), 0);
    EXPECT_EQ(Channels(CORLINK_GET_ALARMOUTCFG_V30), (std::vector<int32_t> { 0, 1, 32, 95 }));
    EXPECT_EQ(Channels(CORLINK_GET_ALARMOUT_HOLIDAY_HANDLE), (std::vector<int32_t> { 0, 1, 32, 95 }));
    EXPECT_EQ(outputs[95].size, sizeof(CORLINK_ALARMOUTCFG_V30));
    EXPECT_EQ(holidays[95].size, sizeof(tagCORLINK_HOLIDAY_HANDLE));
    EXPECT_EQ(table.output[63].ipDeviceId, 4);

    // A refused slot stays cleared; the others are read.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_ALARMOUTCFG_V30, 29, 1));
    memset(outputs.get(), 0xAA, 96 * sizeof(CORLINK_ALARMOUTCFG_V30));
    ASSERT_EQ(business.GetAlarmOutputSettings(m_rec, outputs.get(), &table, nullptr), 0);
    EXPECT_EQ(outputs[1].size, 0u);
    EXPECT_EQ(outputs[0].size, sizeof(CORLINK_ALARMOUTCFG_V30));
    EXPECT_EQ(outputs[2].size, 0u);
}

TEST_F(CfgTest, AlarmWritesSkipRecordsThatWereNeverLoaded)
{
    CDeviceCfgBusiness business;
    CORLINK_ALARMINCFG_V30 input {};
    CORLINK_ALARMOUTCFG_V30 output {};
    tagCORLINK_HOLIDAY_HANDLE holiday {};
    EXPECT_EQ(business.SetAlarmInputSettings(m_rec, &input, 2), 0);
    EXPECT_EQ(business.SetAlarmOutputSettings(m_rec, &output, 1), 0);
    EXPECT_EQ(business.SetAlarmInHolidaySettings(m_rec, &holiday, 2), 0);
    EXPECT_EQ(business.SetAlarmOutHolidaySettings(m_rec, &holiday, 1), 0);
    EXPECT_TRUE(Log().empty()) << Log().front();

    // Loaded ones go out by index, and a refusal is -1.
    input.size = sizeof(input);
    input.name[0] = 'Z';
    EXPECT_EQ(business.SetAlarmInputSettings(m_rec, &input, 2), 0);
    CORLINK_ALARMINCFG_V30 stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_ALARMINCFG, 2, &stored, sizeof(stored)));
    EXPECT_EQ(stored.name[0], 'Z');
    output.size = sizeof(output);
    EXPECT_EQ(business.SetAlarmOutputSettings(m_rec, &output, 5), -1);  // two local outputs
    EXPECT_EQ(CORLINK_GetLastError(), 4u);
    holiday.size = sizeof(holiday);
    EXPECT_EQ(business.SetAlarmOutHolidaySettings(m_rec, &holiday, 1), 0);
    EXPECT_EQ(Channels(CORLINK_SET_ALARMOUT_HOLIDAY_HANDLE), std::vector<int32_t> { 1 });
}

TEST_F(CfgTest, CustomProtocolsTravelSlotBySlot)
{
    CDeviceCfgBusiness business;
    std::vector<CORLINK_CUSTOM_PROTOCAL> protocols(16);
    for (size_t i = 0; i < protocols.size(); ++i) {
        memset(&protocols[i], int(i + 1), sizeof(CORLINK_CUSTOM_PROTOCAL));
        protocols[i].size = sizeof(CORLINK_CUSTOM_PROTOCAL);
    }
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_CUSTOM_PRO_CFG, 29, 6));
    EXPECT_EQ(business.SetCustomProCfg(m_rec, protocols.data()), -1);
    EXPECT_EQ(Channels(CORLINK_SET_CUSTOM_PRO_CFG), (std::vector<int32_t> { 1, 2, 3, 4, 5, 6 }));

    CorlinkSim_FailCommand("rec", CORLINK_SET_CUSTOM_PRO_CFG, 0, 6);
    ASSERT_EQ(business.SetCustomProCfg(m_rec, protocols.data()), 0);
    std::vector<CORLINK_CUSTOM_PROTOCAL> read(16);
    ASSERT_EQ(business.GetCustomProCfg(m_rec, read.data()), 0);
    EXPECT_EQ(memcmp(read.data(), protocols.data(), 16 * sizeof(CORLINK_CUSTOM_PROTOCAL)), 0);

    // Every read failing still answers 0, with a cleared block.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_CUSTOM_PRO_CFG, 23));
    memset(read.data(), 0xAA, 16 * sizeof(CORLINK_CUSTOM_PROTOCAL));
    CorlinkSim_ClearCallLog();
    EXPECT_EQ(business.GetCustomProCfg(m_rec, read.data()), 0);
    EXPECT_EQ(Channels(CORLINK_GET_CUSTOM_PRO_CFG).size(), 16u);
    const std::vector<CORLINK_CUSTOM_PROTOCAL> cleared(16, CORLINK_CUSTOM_PROTOCAL {});
    EXPECT_EQ(memcmp(read.data(), cleared.data(), 16 * sizeof(CORLINK_CUSTOM_PROTOCAL)), 0);
}

TEST_F(CfgTest, RebootAndRestoreHandOnTheDevicesResult)
{
    CDeviceCfgBusiness business;
    CORLINK_NTPPARA ntp {};
    memcpy(ntp.server, "ntp.example", 11);
    ASSERT_EQ(business.SetNTPParameters(m_rec, &ntp), 0);
    EXPECT_EQ(business.ResetDevice(m_rec), 1);
    CORLINK_NTPPARA restored {};
    ASSERT_EQ(business.GetNTPParameters(m_rec, &restored), 0);
    EXPECT_EQ(restored.server[0], 0);  // back to the device's defaults

    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_RebootDVR", 29));
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_RestoreConfig", 13));
    EXPECT_EQ(business.RebootDevice(m_rec), 0);
    EXPECT_EQ(business.ResetDevice(m_rec), 0);
    EXPECT_EQ(CORLINK_GetLastError(), 13u);

    // Last, as a reboot takes the device off line.
    ASSERT_TRUE(CorlinkSim_FailCall("rec", "CORLINK_RebootDVR", 0));
    EXPECT_EQ(business.RebootDevice(m_rec), 1);
}

TEST_F(CfgTest, VersionTexts)
{
    CDeviceCfgBusiness business;
    struct Case {
        uint32_t version, date;
        const char* software;
        const char* dsp;
    };
    const Case cases[] = {
        { 0x00040001, 0x00190C05, "V4.1 build 251205", "V4.1 build 251205" },
        { 0x01020003, 0x00190C05, "V1.2.3 build 251205", "V258.3 build 251205" },
        { 0x00000000, 0x00000000, "V0.0 build 000000", "V0.0 build 000000" },
        { 0xFF0A000B, 0x00630101, "V255.10.11 build 990101", "V65290.11 build 990101" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(business.GetDeviceSoftwareVersion(c.version, c.date), c.software);
        EXPECT_EQ(business.GetDeviceDSPVersion(c.version, c.date), c.dsp);
    }
}

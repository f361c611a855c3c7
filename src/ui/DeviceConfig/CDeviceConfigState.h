#pragma once

#include "ConfigRecord.h"

#include "InfoMgr/CapabilitySet/AlarmAbility.h"
#include "InfoMgr/CapabilitySet/BasicCapability.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/DynChannelAbility.h"

#include <corlink/Corlink.h>

#include <array>
#include <cstdint>
#include <map>

// What the pages of one configuration window share: the records that more
// than one page reads or writes, the capabilities and read results of the
// first load, the device flags and the bookkeeping of one save. Owned by the
// window; pages hold a reference. GUI thread only.
struct CDeviceConfigState {
    static constexpr int kChannelAbilities = 64;
    // Device types the window treats apart: one without a device number,
    // defaults, configuration files or the Other page, and a small recorder
    // without overwrite and scaling choices.
    static constexpr unsigned short kTypeWithoutNumber = 2301;
    static constexpr unsigned short kTypeSmallRecorder = 200;
    static constexpr int kSaveItems = 45;

    explicit CDeviceConfigState(int userId) : userId(userId) {}

    // The 16-bit type every capability decision asks about.
    unsigned short DeviceType() const { return devCfgV40.Loaded().deviceType; }

    const int userId;

    // records
    ConfigRecord<CORLINK_DEVICECFG_V40> devCfgV40;
    ConfigBlock<tagCORLINK_IPPARACFG_V40> ipParaV40;
    ConfigRecord<CORLINK_ALARMOUTCFG_V30, Zelvio::CDeviceCfgBusiness::kAlarmOutputSlots> alarmOut;
    CORLINK_IPALARMOUTCFG ipAlarmOut {};
    ConfigRecord<tagCORLINK_HOLIDAY_HANDLE, Zelvio::CDeviceCfgBusiness::kAlarmOutputSlots> alarmOutHoliday;
    ConfigRecord<CORLINK_USER_V30> users;
    ConfigRecord<tagCORLINK_NETWORK_BONDING> bonding;
    ConfigRecord<CORLINK_NETCFG_MULTI> multiNet;
    // read by the Network row, edited there and by the Other row's tab
    ConfigRecord<CORLINK_ZONEANDDST> zoneDst;

    // capabilities of the first load, each beside the error of its read
    Zelvio::BasicCapability basicCapability;
    uint32_t basicCapabilityError = 0;
    Zelvio::AlarmAbility alarmAbility;
    uint32_t alarmAbilityError = 0;
    std::map<int, Zelvio::DynChannelAbility> dynChanAbility;

    // What the Network page's reads of its items returned, by item; 23: the
    // device has not got the item.
    enum NetReadItem {
        kNetReadDDNS,
        kNetReadNTP,
        kNetReadEmail,
        kNetReadRtsp,
        kNetReadWifi,
        kNetReadWifiWorkMode,
        kNetReadFTP,
        kNetReadSecondFTP,
        kNetReadSNMP,
        kNetReadUPnP,
        kNetReadNatState,
        kNetReadItems
    };

    // read results
    std::array<int, kNetReadItems> iNetReadResult {};
    bool bIpParaOk = false;
    int iStartDChan = 0;
    int iAnalogChanNum = 0;

    // device flags
    bool bZK7700 = false;
    bool bSupportIPSAN = false;
    bool bNICSelect = false;
    bool bSupportGuest = false;
    bool bX86NVR = false;
    bool bSupportUPnP = false;

    // one save: a result per item and the two reboot flags its report reads
    std::array<int, kSaveItems> saveResult {};
    bool bNeedReboot = false;
    bool bRebooting = false;
};

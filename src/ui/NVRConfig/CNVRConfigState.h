#pragma once

#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

#include <array>

// What the pages of one NVR configuration window share: a loaded and an
// edited copy of every record they read from the NVR, which reads failed,
// the result of each item of one save and its reboot flag. Owned by the
// window; pages hold a reference. GUI thread only.
struct CNVRConfigState {
    static constexpr int kScheduleChannels = 64;

    // The save items in the order the report names them.
    enum Slot { kSlotGeneral, kSlotChannels, kSlotNetwork, kSlotNTP, kSlotDDNS, kSlotUser, kSlotException,
        kSlotSchedule, kSlotCount };
    // The records, for the unread marks.
    enum Record { kDevice, kIpParameters, kSchedules, kNetwork, kDDNS, kNTP, kUsers, kDisks, kDiskGroups,
        kException, kRecordCount };

    // Set by the opener before the window reads anything.
    int userId = -1;

    ConfigRecord<CORLINK_DEVICECFG_V40> device;
    ConfigBlock<tagCORLINK_IPPARACFG_V40> ipParameters;
    ConfigRecord<CORLINK_RECORD_V30, kScheduleChannels> schedules;
    ConfigRecord<CORLINK_NETCFG_V30> network;
    ConfigRecord<CORLINK_DDNSPARA_V30> ddns;
    ConfigRecord<CORLINK_NTPPARA> ntp;
    ConfigRecord<CORLINK_USER_V30> users;
    ConfigRecord<CORLINK_HDCFG> disks;
    ConfigRecord<CORLINK_HDGROUP_CFG> diskGroups;
    ConfigRecord<CORLINK_EXCEPTION_V30> exception;

    // A record whose read failed holds zeros, not the NVR's settings: it is
    // never written, compared at closing or counted in a save.
    std::array<bool, kRecordCount> unread {};
    // The schedules apart: an NVR answers only for the channels it has.
    std::array<bool, kScheduleChannels> scheduleUnread {};

    // Whether the record was read and its edited copy differs.
    bool Differs(Record record) const
    {
        if (unread[size_t(record)])
            return false;
        switch (record) {
        case kDevice:
            return device.Differs();
        case kIpParameters:
            return ipParameters.Differs();
        case kSchedules:
            for (size_t channel = 0; channel < kScheduleChannels; ++channel) {
                if (!scheduleUnread[channel] && schedules.Differs(channel))
                    return true;
            }
            return false;
        case kNetwork:
            return network.Differs();
        case kDDNS:
            return ddns.Differs();
        case kNTP:
            return ntp.Differs();
        case kUsers:
            return users.Differs();
        case kDisks:
            return disks.Differs();
        case kDiskGroups:
            return diskGroups.Differs();
        case kException:
            return exception.Differs();
        default:
            return false;
        }
    }

    std::array<int, kSlotCount> saveResult {};
    bool bNeedReboot = false;
};

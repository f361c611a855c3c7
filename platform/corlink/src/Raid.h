// A recorder's RAID as a model: its physical disks, the arrays built from
// them and the virtual disks carved out of the arrays. The lists the SDK
// gives are made from it at each read, and every operation changes it, so
// the next read agrees.
#pragma once

#include <corlink/Corlink.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace CorlinkSim {

struct RaidModel {
    struct Disk {
        uint32_t capacityGb = 2000;
        std::string serial;
        uint8_t status = 0;  // 0 normal, 1 exception
        bool globalSpare = false;
    };
    struct Array {
        uint16_t id = 0;
        std::string name;
        uint8_t level = 5;  // RAID type code
        uint8_t status = 0;
        std::vector<uint16_t> disks;  // disk numbers from 0
        std::vector<uint16_t> spares;
        CORLINK_BGA_INFO bga { 0, 0, 0xFFFF };
        // a rebuild's or migration's start on the device clock, 0 for none
        time_t taskSince = 0;
        uint8_t taskActivity = 1;
    };
    struct VirtualDisk {
        uint16_t id = 0;
        uint16_t array = 0;
        std::string name;
        uint32_t capacityGb = 0;
        uint8_t status = 0;
        bool repairable = false;
    };
    // States a rescan or an unplug reports, stepMs apart.
    struct Script {
        std::vector<uint32_t> states { 3, 1 };
        uint32_t stepMs = 0;
    };

    bool present = false;  // the device has a RAID adapter
    std::vector<Disk> disks;
    std::vector<Array> arrays;
    std::vector<VirtualDisk> virtualDisks;
    std::array<uint16_t, 4> version { { 1, 2, 3, 45 } };
    uint16_t interfaceTypes = 0x1;
    uint16_t raidTypes = 0x1F7;  // all but RAID1E
    uint8_t autoRebuild = 1;
    Script scan;
    Script unplug;
    // the login whose rescan or unplug runs, -1 for none
    int32_t scanBy = -1;
    int32_t unplugBy = -1;

    const Array* FindArray(uint16_t id) const;
    const VirtualDisk* FindVirtualDisk(uint16_t id) const;
    Array* FindArray(uint16_t id);
    VirtualDisk* FindVirtualDisk(uint16_t id);
    // In kilobytes, as the lists give them.
    uint64_t ArrayCapacity(const Array& array) const;
    uint64_t ArrayFree(const Array& array) const;

    void FillDisks(CORLINK_PHY_DISK_LIST* list) const;
    void FillArrays(CORLINK_ARRAY_LIST* list) const;
    void FillVirtualDisks(CORLINK_VD_LIST* list) const;
    // False for no such array.
    bool FillSpace(uint16_t arrayId, CORLINK_ARRAY_SPACE_ALLOC_INFO* info) const;
    void FillAdapter(CORLINK_RAID_ADAPTER_INFO* adapter) const;

    // The operations; the SDK's error number, 0 when done. A deleted array
    // frees its disks and takes its virtual disks along.
    uint32_t DeleteArray(uint16_t id);
    uint32_t DeleteVirtualDisk(uint16_t id);
    uint32_t RepairVirtualDisk(uint16_t id);
    uint32_t SetSpare(const CORLINK_SPARE_DISK_PARAM& spare);
    // A rebuild onto a free disk, which joins the array; it runs 10 % a
    // second of device time, as the array list shows.
    uint32_t Rebuild(const CORLINK_OPERATE_ARRAY_PARAM& record, time_t now);
    // The record's free disks join the array, which migrates at the pace of
    // a rebuild.
    uint32_t Migrate(const CORLINK_OPERATE_ARRAY_PARAM& record, time_t now);
    // A disk that is no spare and in no array.
    bool IsFree(uint16_t number) const;
    // What an array of the record's level and free disks would hold, in
    // kilobytes; 17 for a level the adapter lacks or too few disks.
    uint32_t CalcSize(const CORLINK_OPERATE_ARRAY_PARAM& record, uint64_t* size) const;
    // The record's free disks become a new array, all of its space free.
    uint32_t CreateArray(const CORLINK_OPERATE_ARRAY_PARAM& record);
    // What a quick configuration would build: every free disk (at most 16)
    // at the first level of RAID5, RAID1, RAID0 and JBOD the adapter has
    // and the disks allow; 17 when none does.
    uint32_t QuickRecord(const std::string& name, CORLINK_OPERATE_ARRAY_PARAM* record) const;
    // The id a new virtual disk takes, which names every free slot.
    uint16_t NextVirtualDiskId() const;
    uint32_t CreateVirtualDisk(const CORLINK_CREATE_VD_PARAM& record);
    // What a safe unplug leaves: the array off line.
    void Unplug(uint16_t id);

    // The disks, arrays and virtual disks as a world file's <raid> gives
    // them, a child of the node, with a running rebuild's or migration's
    // start and kind.
    void AppendTo(pugi::xml_node& parent) const;
};

}  // namespace CorlinkSim

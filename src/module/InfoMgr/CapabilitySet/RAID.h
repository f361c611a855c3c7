// The RAID capability document: levels, spare and initialisation kinds,
// limits, and the array operations the adapter supports.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

// Per RAID level, the levels an array of it can migrate to; the members
// stand in level-code order (1 RAID0 ... 9 RAID60).
struct MigrateArrayType {
    bool valid = false;
    RangeElement RAID0;
    RangeElement RAID1;
    RangeElement RAID10;
    RangeElement RAID1E;
    RangeElement RAID5;
    RangeElement RAID6;
    RangeElement RAID50;
    RangeElement JBOD;
    RangeElement RAID60;

    explicit MigrateArrayType(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// The counts never make the record valid.
struct RAID {
    bool valid = false;
    RangeElement RaidType;
    RangeElement RaidAutoRebuild;
    RangeElement AdapterUpgrade;
    int32_t MaxPdCount = 0;
    int32_t MaxArrayCount = 0;
    int32_t MaxVdCount = 0;
    int32_t MaxCreateVdCount = 0;
    RangeElement SpareType;
    RangeElement RaidMode;
    RangeElement RebuildArray;
    RangeElement MigrateArray;
    Zelvio::MigrateArrayType MigrateArrayType;
    RangeElement ScanArray;
    RangeElement StopArray;
    RangeElement ArrayInitType;
    RangeElement VdInitType;
    int32_t MinVdSize = 0;

    explicit RAID(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio

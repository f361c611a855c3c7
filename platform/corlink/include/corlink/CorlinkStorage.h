// Device network SDK, storage and RAID: network disks, hard disks, disk groups and quotas, NFS, RAID adapter, arrays, virtual and physical disks, backup disks.
// Included through Corlink.h, which defines CORLINK_API first.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// One network disk; in use when its path is not empty. Texts are zero-padded
// and need not be terminated.
typedef struct tagCORLINK_SINGLE_NET_DISK_INFO {
    uint8_t type;  // 0 NAS, 1 IP SAN
    uint8_t reserved1[3];
    char ipAddress[16];  // IPv4, dotted decimal
    uint8_t reserved2[128];
    char path[128];  // on the server, in the device text codec
    uint8_t reserved3[68];
} CORLINK_SINGLE_NET_DISK_INFO;
static_assert(offsetof(CORLINK_SINGLE_NET_DISK_INFO, ipAddress) == 4, "layout");
static_assert(offsetof(CORLINK_SINGLE_NET_DISK_INFO, path) == 148, "layout");
static_assert(sizeof(CORLINK_SINGLE_NET_DISK_INFO) == 344, "layout");

// The network disks of a recorder (read 1038, written 1039).
typedef struct tagCORLINK_NET_DISKCFG {
    uint32_t size;
    CORLINK_SINGLE_NET_DISK_INFO disk[16];
} CORLINK_NET_DISKCFG;
static_assert(offsetof(CORLINK_NET_DISKCFG, disk) == 4, "layout");
static_assert(sizeof(CORLINK_NET_DISKCFG) == 5508, "layout");

// One hard disk of the disk configuration.
typedef struct {
    uint32_t number;  // 0-based
    uint32_t capacity;  // MB
    uint32_t freeSpace;  // MB
    uint32_t status;  // 0 normal, 1 raw, 2 error ... 14 no disk found
    uint8_t attribute;  // 0 read-write, 1 redundant, 2 read-only
    uint8_t type;  // 0 local, 1 eSATA, 2 NAS, 3 iSCSI, 4 virtual disk
    char driveLetter;
    uint8_t reserved1;
    uint32_t group;  // disk group number, 1 to 16
    uint8_t reserved2[120];
} CORLINK_SINGLE_HD;
static_assert(offsetof(CORLINK_SINGLE_HD, status) == 12, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, attribute) == 16, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, type) == 17, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, driveLetter) == 18, "layout");
static_assert(offsetof(CORLINK_SINGLE_HD, group) == 20, "layout");
static_assert(sizeof(CORLINK_SINGLE_HD) == 144, "layout");

// The disk configuration (command 1054): diskCount entries are valid.
typedef struct tagCORLINK_HDCFG {
    uint32_t size;
    uint32_t diskCount;
    CORLINK_SINGLE_HD disk[33];
} CORLINK_HDCFG;
static_assert(offsetof(CORLINK_HDCFG, disk) == 8, "layout");
static_assert(sizeof(CORLINK_HDCFG) == 4760, "layout");

// One disk group: its number (0 marks a free entry) and the channels that
// record into it, by slot (channel number minus 1).
typedef struct {
    uint32_t number;
    uint8_t channel[64];  // 1 = the channel records into this group
    uint8_t reserved[8];
} CORLINK_SINGLE_HDGROUP;
static_assert(offsetof(CORLINK_SINGLE_HDGROUP, channel) == 4, "layout");
static_assert(sizeof(CORLINK_SINGLE_HDGROUP) == 76, "layout");

// The disk groups (read 1056, written 1057).
typedef struct tagCORLINK_HDGROUP_CFG {
    uint32_t size;
    uint32_t groupCount;  // entries in use
    CORLINK_SINGLE_HDGROUP group[16];
} CORLINK_HDGROUP_CFG;
static_assert(offsetof(CORLINK_HDGROUP_CFG, group) == 8, "layout");
static_assert(sizeof(CORLINK_HDGROUP_CFG) == 1224, "layout");

// One channel's disk quota (read 1278, written 1279). Quotas are signed
// 64-bit megabytes stored as two words, the high word first.
typedef struct tagCORLINK_DISK_QUOTA_CFG {
    uint32_t size;
    uint8_t reserved1[8];
    uint32_t pictureQuotaHigh;
    uint32_t pictureQuotaLow;
    uint8_t reserved2[40];
    uint32_t recordQuotaHigh;
    uint32_t recordQuotaLow;
    uint8_t reserved3[92];
} CORLINK_DISK_QUOTA_CFG;
static_assert(offsetof(CORLINK_DISK_QUOTA_CFG, pictureQuotaHigh) == 12, "layout");
static_assert(offsetof(CORLINK_DISK_QUOTA_CFG, recordQuotaHigh) == 60, "layout");
static_assert(sizeof(CORLINK_DISK_QUOTA_CFG) == 160, "layout");

CORLINK_SIZED_RECORD(tagCORLINK_NFSCFG, CORLINK_NFSCFG, 1156);
// How a draw-frame recorder shares its disks, in percent (6109, 6110).
typedef struct tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG {
    uint32_t size;
    uint8_t pictureQuota;
    uint8_t recordQuota;
    uint8_t drawFrameQuota;
    uint8_t reserved[61];
} CORLINK_DRAWFRAME_DISK_QUOTA_CFG;
static_assert(offsetof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG, pictureQuota) == 4, "layout");
static_assert(offsetof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG, recordQuota) == 5, "layout");
static_assert(offsetof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG, drawFrameQuota) == 6, "layout");
static_assert(sizeof(CORLINK_DRAWFRAME_DISK_QUOTA_CFG) == 68, "layout");
// What each external port is for (6120, 6121): not 0 recording and
// snapshots, 0 backup.
typedef struct tagCORLINK_ESATA_MINISAS_USAGE {
    uint32_t size;
    uint8_t eSATA[16];
    uint8_t miniSAS[96];
    uint8_t reserved[32];
} CORLINK_ESATA_MINISAS_USAGE;
static_assert(offsetof(CORLINK_ESATA_MINISAS_USAGE, eSATA) == 4, "layout");
static_assert(offsetof(CORLINK_ESATA_MINISAS_USAGE, miniSAS) == 20, "layout");
static_assert(sizeof(CORLINK_ESATA_MINISAS_USAGE) == 148, "layout");
CORLINK_SIZED_RECORD(tagCORLINK_DISK_RAID_INFO, CORLINK_DISK_RAID_INFO, 40);
// The RAID adapter (read 1134, written 1135). The type masks: interfaces
// 0x1 SATA, 0x2 PATA, 0x4 SAS, 0x8 ATAPI, 0x10 TAPE, 0x20 SES; RAID types
// 0x1 RAID0, 0x2 RAID1, 0x4 RAID10, 0x8 RAID1E, 0x10 RAID5, 0x20 RAID6,
// 0x40 RAID50, 0x80 JBOD, 0x100 RAID60.
typedef struct tagCORLINK_RAID_ADAPTER_INFO {
    uint32_t size;
    uint16_t version[4];
    uint8_t interfaceCount;
    uint8_t migration;  // 1 supported
    uint8_t expansion;  // 1 supported
    uint8_t reserved1;
    uint16_t interfaceTypes;
    uint16_t raidTypes;
    uint8_t autoRebuild;  // 1 on
    uint8_t reserved2[27];
} CORLINK_RAID_ADAPTER_INFO;
static_assert(offsetof(CORLINK_RAID_ADAPTER_INFO, interfaceTypes) == 16, "layout");
static_assert(offsetof(CORLINK_RAID_ADAPTER_INFO, autoRebuild) == 20, "layout");
static_assert(sizeof(CORLINK_RAID_ADAPTER_INFO) == 48, "layout");
CORLINK_SIZED_RECORD(tagCORLINK_INVALID_DISK_PARAM, CORLINK_INVALID_DISK_PARAM, 40);
// RAID lists. 64-bit sizes are two 32-bit halves, the high one first, in
// kilobytes; names are 16 bytes, not ended when full; numbers are from 0.
// Background activity: one bit (1 rebuild, 2 check and fix, 4 check, 8
// quick init, 16 background init, 32 migrate, 64 foreground init, 128 copy
// back), its state (0 none, 1 running, 2 aborted, 3 paused) and progress in
// percent (0xFFFF none).
typedef struct tagCORLINK_BGA_INFO {
    uint8_t activity;
    uint8_t state;
    uint16_t progress;
} CORLINK_BGA_INFO;
static_assert(sizeof(CORLINK_BGA_INFO) == 4, "layout");
// RAID type codes: 1 RAID0, 2 RAID1, 3 RAID10, 4 RAID1E, 5 RAID5, 6 RAID6,
// 7 RAID50, 8 JBOD, 9 RAID60.
typedef struct tagCORLINK_ARRAY_INFO {
    uint16_t id;
    uint8_t raidType;
    uint8_t status;  // 0 online ... 6 foreign
    uint32_t capacityHigh;
    uint32_t capacityLow;
    uint32_t freeHigh;
    uint32_t freeLow;
    char name[16];
    uint8_t diskCount;
    uint8_t spareCount;
    uint8_t reserved1[2];
    uint16_t disks[16];
    uint16_t spares[16];
    CORLINK_BGA_INFO bga;
    uint8_t reserved2[84];
} CORLINK_ARRAY_INFO;
static_assert(offsetof(CORLINK_ARRAY_INFO, name) == 20, "layout");
static_assert(offsetof(CORLINK_ARRAY_INFO, disks) == 40, "layout");
static_assert(offsetof(CORLINK_ARRAY_INFO, spares) == 72, "layout");
static_assert(offsetof(CORLINK_ARRAY_INFO, bga) == 104, "layout");
static_assert(sizeof(CORLINK_ARRAY_INFO) == 192, "layout");
typedef struct tagCORLINK_ARRAY_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_ARRAY_INFO array[8];
} CORLINK_ARRAY_LIST;
static_assert(sizeof(CORLINK_ARRAY_LIST) == 1544, "layout");
typedef struct tagCORLINK_VD_INFO {
    uint16_t id;
    uint8_t status;  // 0 normal ... 7 exception
    uint8_t raidType;
    uint16_t arrayId;
    uint8_t repairable;  // non-zero: a repair may mend it
    uint8_t reserved1[17];
    char name[16];
    uint32_t capacityHigh;
    uint32_t capacityLow;
    uint8_t reserved2[8];
    CORLINK_BGA_INFO bga;
    uint8_t reserved3[84];
} CORLINK_VD_INFO;
static_assert(offsetof(CORLINK_VD_INFO, name) == 24, "layout");
static_assert(offsetof(CORLINK_VD_INFO, capacityHigh) == 40, "layout");
static_assert(offsetof(CORLINK_VD_INFO, bga) == 56, "layout");
static_assert(sizeof(CORLINK_VD_INFO) == 144, "layout");
typedef struct tagCORLINK_VD_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_VD_INFO vd[128];
} CORLINK_VD_LIST;
static_assert(sizeof(CORLINK_VD_LIST) == 18440, "layout");
// Disk types: 0 general, 1 global spare, 2 array spare, 3 array disk.
typedef struct tagCORLINK_PHY_DISK_INFO {
    uint16_t number;
    uint8_t type;
    uint8_t status;  // 0 normal, 1 exception
    char serial[40];
    uint32_t capacityHigh;
    uint32_t capacityLow;
    char arrayName[16];
    uint16_t arrayId;  // 0xFFFF none
    uint8_t reserved[102];
} CORLINK_PHY_DISK_INFO;
static_assert(offsetof(CORLINK_PHY_DISK_INFO, capacityHigh) == 44, "layout");
static_assert(offsetof(CORLINK_PHY_DISK_INFO, arrayId) == 68, "layout");
static_assert(sizeof(CORLINK_PHY_DISK_INFO) == 172, "layout");
typedef struct tagCORLINK_PHY_DISK_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_PHY_DISK_INFO disk[16];
} CORLINK_PHY_DISK_LIST;
static_assert(sizeof(CORLINK_PHY_DISK_LIST) == 2760, "layout");
// One stretch of an array: allocated (1) to the virtual disk of its id, or
// free, its id then the number a new virtual disk takes.
typedef struct tagCORLINK_SPACE_SLOT {
    uint16_t id;
    uint8_t allocated;
    uint8_t reserved[5];
    uint32_t capacityHigh;
    uint32_t capacityLow;
} CORLINK_SPACE_SLOT;
static_assert(sizeof(CORLINK_SPACE_SLOT) == 16, "layout");
typedef struct tagCORLINK_ARRAY_SPACE_ALLOC_INFO {
    uint8_t count;
    uint8_t reserved[3];
    CORLINK_SPACE_SLOT slot[128];
} CORLINK_ARRAY_SPACE_ALLOC_INFO;
static_assert(sizeof(CORLINK_ARRAY_SPACE_ALLOC_INFO) == 2052, "layout");
// An array to create, migrate or rebuild: its level (a RAID type code),
// its disks, id and name, and how it is initialised (0 quick, 1
// foreground, 2 background, 3 not).
typedef struct tagCORLINK_OPERATE_ARRAY_PARAM {
    uint8_t raidType;
    uint8_t diskCount;
    uint16_t id;
    uint16_t disks[16];
    char name[16];
    uint8_t initType;
    uint8_t reserved[19];
} CORLINK_OPERATE_ARRAY_PARAM;
static_assert(offsetof(CORLINK_OPERATE_ARRAY_PARAM, name) == 36, "layout");
static_assert(offsetof(CORLINK_OPERATE_ARRAY_PARAM, initType) == 52, "layout");
static_assert(sizeof(CORLINK_OPERATE_ARRAY_PARAM) == 72, "layout");
// A virtual disk made in the free slot of an array: the slot's id (8
// bits), how it is initialised (0 quick, 1 foreground, 2 background), its
// capacity in kilobytes as two halves and its name.
typedef struct tagCORLINK_CREATE_VD_PARAM {
    uint16_t arrayId;
    uint8_t slot;
    uint8_t initType;
    uint32_t capacityHigh;
    uint32_t capacityLow;
    char name[16];
    uint8_t reserved[16];
} CORLINK_CREATE_VD_PARAM;
static_assert(offsetof(CORLINK_CREATE_VD_PARAM, capacityHigh) == 4, "layout");
static_assert(offsetof(CORLINK_CREATE_VD_PARAM, name) == 12, "layout");
static_assert(sizeof(CORLINK_CREATE_VD_PARAM) == 44, "layout");
// A disk made a spare (type 1 global, 2 of the array) or an ordinary disk
// again (type 0).
typedef struct tagCORLINK_SPARE_DISK_PARAM {
    uint16_t number;
    uint16_t arrayId;  // 0xFFFF for a global spare
    uint8_t type;
    uint8_t reserved[35];
} CORLINK_SPARE_DISK_PARAM;
static_assert(sizeof(CORLINK_SPARE_DISK_PARAM) == 40, "layout");
// One backup disk attached to a recorder (a USB stick, an eSATA disk...).
typedef struct tagCORLINK_BACKUP_DISK {
    uint32_t reserved1;
    char name[32];  // device codec, NUL-padded, not terminated when full
    uint32_t freeSpace;  // MB
    uint8_t reserved2[12];
} CORLINK_BACKUP_DISK;
static_assert(offsetof(CORLINK_BACKUP_DISK, name) == 4, "layout");
static_assert(offsetof(CORLINK_BACKUP_DISK, freeSpace) == 36, "layout");
static_assert(sizeof(CORLINK_BACKUP_DISK) == 52, "layout");
// The recorder's backup disks (CORLINK_GetDiskList); a count above 256
// describes no more entries than the list holds.
typedef struct tagCORLINK_DISKLIST {
    uint32_t reserved;
    uint32_t count;
    CORLINK_BACKUP_DISK disk[256];
} CORLINK_DISKLIST;
static_assert(offsetof(CORLINK_DISKLIST, count) == 4, "layout");
static_assert(offsetof(CORLINK_DISKLIST, disk) == 8, "layout");
static_assert(sizeof(CORLINK_DISKLIST) == 13320, "layout");
// The logs of the listed disks to a backup disk (CORLINK_Backup, command
// CORLINK_BACKUP_LOG).
typedef struct tagCORLINK_BACKUP_LOG_PARAM {
    uint32_t reserved1;
    char diskName[32];  // the backup disk, as the list names it
    uint8_t hardDisk[128];  // disk numbers as the disk page shows them
    uint8_t hardDiskCount;
    uint8_t reserved2[31];
} CORLINK_BACKUP_LOG_PARAM;
static_assert(offsetof(CORLINK_BACKUP_LOG_PARAM, diskName) == 4, "layout");
static_assert(offsetof(CORLINK_BACKUP_LOG_PARAM, hardDisk) == 36, "layout");
static_assert(offsetof(CORLINK_BACKUP_LOG_PARAM, hardDiskCount) == 164, "layout");
static_assert(sizeof(CORLINK_BACKUP_LOG_PARAM) == 196, "layout");

}  // extern "C"

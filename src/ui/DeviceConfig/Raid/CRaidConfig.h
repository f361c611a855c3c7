#pragma once

#include <corlink/Corlink.h>

#include <QList>
#include <QModelIndex>
#include <QString>

class CTableView;
class QWidget;

// The texts every RAID dialog shows for the codes of the device's RAID
// records, and the text of the SDK's last error on the calling thread.
class CRaidConfig {
public:
    // A RAID level: its type code, its bit in an adapter's level word, its name.
    struct Level {
        int code;
        int bit;
        const char* name;
    };
    // Every level in the order the user meets them (RAID5 third).
    static const Level kLevels[9];

    CRaidConfig() = default;
    ~CRaidConfig() = default;

    // The type that decides what a disk may become: the type byte when it
    // is not 0, else 0 for a general disk in no array and -1 for one that
    // still names an array (or a negative index).
    int GetPhysicalDiskType(const tagCORLINK_PHY_DISK_LIST& list, int index) const;

    QString GetPhysicalDiskTypeStr(int type) const;
    QString GetPhysicalDiskStatus(int status) const;
    QString GetArrayTypeStr(int code) const;
    QString GetArrayStatusStr(int status) const;
    QString GetVirtualDiskStatusStr(int status) const;
    // The RAID types of an adapter's bit mask, or of capability codes, in
    // one line.
    QString GetRaidTypeStr(int mask) const;
    QString GetRaidTypeStrByAbility(QList<int> codes) const;
    QString GetInterfaceTypeStr(int mask) const;
    // The "Task" of an array or virtual disk.
    QString GetProcessBgaInfoStr(const tagCORLINK_BGA_INFO& bga) const;
    // A 16-byte name field in the device codec, whole when it fills the field.
    QString GetNameStr(const char (&field)[16]) const;
    // A 64-bit size from its two halves, the high one first.
    static uint64_t JoinSize(uint32_t high, uint32_t low) { return uint64_t(high) << 32 | low; }
    // Disk numbers from 1, apart by commas ("1,2,5"); at most 16.
    QString GetDiskNumbersStr(const uint16_t* numbers, int count) const;
    // The free disks (general, in no array) as unchecked rows, each holding
    // its entry in the list.
    void FillFreeDiskChecks(CTableView* table, const tagCORLINK_PHY_DISK_LIST& list) const;
    // The checked rows' disk numbers in row order; how many.
    uint8_t CheckedDiskNumbers(const CTableView* table, const tagCORLINK_PHY_DISK_LIST& list,
                               uint16_t (&numbers)[16]) const;
    // Right after the failing call, on its thread.
    QString GetCorlinkErrorInfo() const;
    // The text and the SDK's, shown at the widget and kept among the events.
    void ReportSdkFailure(QWidget* at, const QString& text) const;
};

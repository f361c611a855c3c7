/*
 * Turns the codes, bit masks, sizes and name fields of the device's RAID records into the texts
 * the dialogs show, and carries disk choices from a check list into a request. The functions keep
 * no state; code texts come from fixed tables through a bounds check, so an unknown code gives an
 * empty text or a default instead of a read past the table. FillFreeDiskChecks and
 * CheckedDiskNumbers form a pair: the first stores each row's entry in the disk list, the second
 * turns the entries of checked rows into disk numbers, and both must be given the same list.
 */
#include "CRaidConfig.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/DeviceSdkError.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr uint16_t kNoArray = 0xFFFF;
constexpr uint16_t kNoProgress = 0xFFFF;

// The texts are marked for translation in the QObject context and must be looked up in that same
// one. Null becomes an empty string, so a failed Lookup can be passed straight in.
QString Translated(const char* text)
{
    return text ? QCoreApplication::translate("QObject", text) : QString();
}

// A code's text from a table that starts at code 0; null outside it.
template <size_t N>
const char* Lookup(const char* const (&texts)[N], int code)
{
    return code >= 0 && size_t(code) < N ? texts[code] : nullptr;
}

// Indexed by the array's type code: 5 is RAID5 and 9 is RAID60. Codes 0 and 1 both read RAID0.
const char* const kRaidNames[] = { "RAID0", "RAID0", "RAID1", "RAID10", "RAID1E", "RAID5", "RAID6", "RAID50", "JBOD",
    "RAID60" };

}  // namespace

// A disk of type 3 gives 3 whatever its array. One of type 0 gives 0 if its array id is 0xFFFF,
// but -1 if the id is, say, 2. An index past the end of the list also gives -1.
int CRaidConfig::GetPhysicalDiskType(const tagCORLINK_PHY_DISK_LIST& list, int index) const
{
    if (index < 0 || size_t(index) >= std::size(list.disk))
        return -1;
    const tagCORLINK_PHY_DISK_INFO& disk = list.disk[index];
    if (disk.type != 0)
        return disk.type;
    return disk.arrayId == kNoArray ? 0 : -1;
}

QString CRaidConfig::GetPhysicalDiskTypeStr(int type) const
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("QObject", "General"),
        QT_TRANSLATE_NOOP("QObject", "Global Spare Disk"), QT_TRANSLATE_NOOP("QObject", "Array Spare Disk"),
        QT_TRANSLATE_NOOP("QObject", "Raid Disk") };
    // An unknown type reads General, unlike the status texts, which turn empty.
    const char* text = Lookup(texts, type);
    return Translated(text ? text : texts[0]);
}

QString CRaidConfig::GetPhysicalDiskStatus(int status) const
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("QObject", "Normal"),
        QT_TRANSLATE_NOOP("QObject", "Exception") };
    return Translated(Lookup(texts, status));
}

QString CRaidConfig::GetArrayTypeStr(int code) const
{
    const char* text = Lookup(kRaidNames, code);
    return QString::fromLatin1(text ? text : kRaidNames[0]);
}

QString CRaidConfig::GetArrayStatusStr(int status) const
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("QObject", "Online"),
        QT_TRANSLATE_NOOP("QObject", "Disk Lost"), QT_TRANSLATE_NOOP("QObject", "Out of Line"),
        QT_TRANSLATE_NOOP("QObject", "Demotion"), QT_TRANSLATE_NOOP("QObject", "Exception"),
        QT_TRANSLATE_NOOP("QObject", "Sub Normal"), QT_TRANSLATE_NOOP("QObject", "Foreign") };
    return Translated(Lookup(texts, status));
}

QString CRaidConfig::GetVirtualDiskStatusStr(int status) const
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("QObject", "Normal"),
        QT_TRANSLATE_NOOP("QObject", "Demotion"), QT_TRANSLATE_NOOP("QObject", "Deleted"),
        QT_TRANSLATE_NOOP("QObject", "Disk Lost"), QT_TRANSLATE_NOOP("QObject", "Out off Line"),
        QT_TRANSLATE_NOOP("QObject", "Sub Normal"), QT_TRANSLATE_NOOP("QObject", "Foreign"),
        QT_TRANSLATE_NOOP("QObject", "Exception") };
    return Translated(Lookup(texts, status));
}

// The order is that of display, so find a level by its code, not by its position. Each bit is 1
// shifted left by code - 1: RAID5 has code 5 and bit 0x10.
const CRaidConfig::Level CRaidConfig::kLevels[9] = { { 1, 0x1, "RAID0" }, { 2, 0x2, "RAID1" }, { 5, 0x10, "RAID5" },
    { 3, 0x4, "RAID10" }, { 4, 0x8, "RAID1E" }, { 6, 0x20, "RAID6" }, { 7, 0x40, "RAID50" }, { 8, 0x80, "JBOD" },
    { 9, 0x100, "RAID60" } };

// The names follow the order of kLevels, not of the bits: mask 0x14 holds the bits of RAID10 and
// RAID5 and lists RAID5 first.
QString CRaidConfig::GetRaidTypeStr(int mask) const
{
    // Two blanks after each name but the last level's.
    QString text;
    for (const Level& level : kLevels) {
        if (mask & level.bit)
            text += QLatin1String(level.name) + QLatin1String(level.code == 9 ? "" : "  ");
    }
    return text;
}

// The order of the codes passed in does not matter: 5 and 1 give RAID0, then RAID5. Here the last
// name is followed by two blanks as well.
QString CRaidConfig::GetRaidTypeStrByAbility(QList<int> codes) const
{
    QString text;
    for (const Level& level : kLevels) {
        if (codes.contains(level.code))
            text += QLatin1String(level.name) + QLatin1String("  ");
    }
    return text;
}

// Bit n picks entry n, so mask 5 gives SATA and SAS. The gaps between the names are part of the
// table's texts.
QString CRaidConfig::GetInterfaceTypeStr(int mask) const
{
    static const char* const texts[] = { "SATA  ", "PATA  ", "SAS  ", "ATAPI  ", "TAPE  ", "SES" };
    QString text;
    for (size_t bit = 0; bit < std::size(texts); ++bit) {
        if (mask & (1 << bit))
            text += QLatin1String(texts[bit]);
    }
    return text;
}

// The state decides first, and only state 1 goes on to the activity. That must be exactly one bit:
// 32 with progress 40 reads Migrate(40%), while 3 matches no single bit and falls through to the
// raw numbers at the end.
QString CRaidConfig::GetProcessBgaInfoStr(const tagCORLINK_BGA_INFO& bga) const
{
    switch (bga.state) {
    case 0: return Translated(QT_TRANSLATE_NOOP("QObject", "No Task"));
    case 1: break;
    case 2: return Translated(QT_TRANSLATE_NOOP("QObject", "Task Abort"));
    case 3: return Translated(QT_TRANSLATE_NOOP("QObject", "Task Pause"));
    default: return QString();
    }
    static const char* const texts[] = { QT_TRANSLATE_NOOP("QObject", "Rebuild"),
        QT_TRANSLATE_NOOP("QObject", "Check Consistency and Fix"), QT_TRANSLATE_NOOP("QObject", "Check Consistency"),
        QT_TRANSLATE_NOOP("QObject", "Quick Init"), QT_TRANSLATE_NOOP("QObject", "Background Init"),
        QT_TRANSLATE_NOOP("QObject", "Migrate"), QT_TRANSLATE_NOOP("QObject", "Foreground Init"),
        QT_TRANSLATE_NOOP("QObject", "Copy Back") };
    for (size_t bit = 0; bit < std::size(texts); ++bit) {
        if (bga.activity != (1u << bit))
            continue;
        QString text = Translated(texts[bit]);
        // Only the initialisation and the migration tell how far they are.
        const bool measured = bga.activity == 16 || bga.activity == 32;
        if (measured && bga.progress != kNoProgress)
            text += QLatin1Char('(') + QString::number(bga.progress) + QLatin1String("%)");
        return text;
    }
    return QStringLiteral("bga[%1] bagState[%2]").arg(bga.activity).arg(bga.state);
}

// The record counts disks from 0, so 1 is added for display only; requests carry the stored
// number.
QString CRaidConfig::GetDiskNumbersStr(const uint16_t* numbers, int count) const
{
    QStringList shown;
    for (int i = 0; i < count && i < 16; ++i)
        shown << QString::number(numbers[i] + 1);
    return shown.join(QLatin1Char(','));
}

void CRaidConfig::FillFreeDiskChecks(CTableView* table, const tagCORLINK_PHY_DISK_LIST& list) const
{
    table->Clear();
    table->SetColumnCount(1);
    table->header()->hide();
    // Spares and array disks are never offered.
    for (uint32_t i = 0; i < list.count && i < std::size(list.disk); ++i) {
        if (GetPhysicalDiskType(list, int(i)) != 0)
            continue;
        const tagCORLINK_PHY_DISK_INFO& disk = list.disk[i];
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, QCoreApplication::translate("QObject", "Disk %1").arg(disk.number + 1));
        table->SetCheckState(row, 0, false);
        // The entry in the list, not the row: if entry 0 is a spare, row 0 holds entry 1.
        table->SetUserDefineData(row, 0, int(i));
    }
}

// The list must be the one the rows were filled from, or an entry would name another disk. Checked
// rows after the sixteenth are dropped, and 0 means nothing usable was checked.
uint8_t CRaidConfig::CheckedDiskNumbers(const CTableView* table, const tagCORLINK_PHY_DISK_LIST& list,
                                        uint16_t (&numbers)[16]) const
{
    uint8_t count = 0;
    for (int row = 0; row < table->GetRowCount() && count < std::size(numbers); ++row) {
        if (table->SetIndex(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Unchecked)
            continue;
        const int entry = table->GetUserDefineData(row, 0).toInt();
        if (entry >= 0 && size_t(entry) < std::size(list.disk))
            numbers[count++] = list.disk[entry].number;
    }
    return count;
}

QString CRaidConfig::GetNameStr(const char (&field)[16]) const
{
    // One byte more than the field, so a name that uses all 16 still ends in a zero.
    char copy[17] = {};
    memcpy(copy, field, sizeof field);
    return qZelvio::ConvertToUnicode(copy, true);
}

QString CRaidConfig::GetCorlinkErrorInfo() const
{
    return DeviceSdkError::LastErrorText();
}

// Fetches the SDK's last error itself, so no other SDK call may come between the failure and this
// one.
void CRaidConfig::ReportSdkFailure(QWidget* at, const QString& text) const
{
    CBusinessInterfaceMgr::ToastAndEvent(text + QLatin1Char(' ') + GetCorlinkErrorInfo(), at);
}

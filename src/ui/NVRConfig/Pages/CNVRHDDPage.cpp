#include "CNVRHDDPage.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <algorithm>

namespace {

enum Column { kNumber, kDriver, kCapacity, kFree, kStatus, kType };

using State = CNVRConfigState;
using Device = Zelvio::CDeviceCfgBusiness;

}  // namespace

CNVRHDDPage::CNVRHDDPage(const Context& context)
    : CNVRRecordsPage(context, CNVRConfig::kRowHDD,
          { ReadOf(State::kDisks, &State::disks, &Device::GetHDParameters),
              ReadOf(State::kDiskGroups, &State::diskGroups, &Device::GetHDGroupParameters) })
{
    CTableView* table = m_ui.m_pHDDTreeView;
    table->SetHeaderLabels({ CNVRConfig::tr("HDD No."), CNVRConfig::tr("Disk Driver"), CNVRConfig::tr("Capacity(MB)"),
        CNVRConfig::tr("Free Space(MB)"), CNVRConfig::tr("Status"), CNVRConfig::tr("Type") });
    // The status column fits its longest text with the cell's margins.
    const QString status = QLatin1Char(' ') + CNVRConfig::tr("Normal Status") + QLatin1Char(' ');
    table->SetColumnWidths({ 65, 75, 80, 95, 80, 75 }, { {}, {}, {}, {}, status });
    // Formatting comes with the NVR's long jobs; until then the disks are
    // only listed.
    m_ui.m_pHDDFromatBtn->setEnabled(false);
}

void CNVRHDDPage::FirstSelection()
{
    if (ReadRecords())
        ShowDeviceInfo_HDD();
}

QString CNVRHDDPage::StatusText(uint32_t status)
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("CNVRConfig", "Normal Status"),
        QT_TRANSLATE_NOOP("CNVRConfig", "Raw"), QT_TRANSLATE_NOOP("CNVRConfig", "Error"),
        QT_TRANSLATE_NOOP("CNVRConfig", "SMART State"), QT_TRANSLATE_NOOP("CNVRConfig", "Unmatched"),
        QT_TRANSLATE_NOOP("CNVRConfig", "Sleep"), QT_TRANSLATE_NOOP("CNVRConfig", "Off Line") };
    return status < std::size(texts) ? CNVRConfig::tr(texts[status]) : QString();
}

QString CNVRHDDPage::TypeText(uint32_t type)
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("CNVRConfig", "Local"),
        QT_TRANSLATE_NOOP("CNVRConfig", "ESATA"), QT_TRANSLATE_NOOP("CNVRConfig", "NAS"),
        QT_TRANSLATE_NOOP("CNVRConfig", "iSCSI") };
    return type < std::size(texts) ? CNVRConfig::tr(texts[type]) : QString();
}

void CNVRHDDPage::ShowDeviceInfo_HDD()
{
    const CORLINK_HDCFG& disks = m_state.disks.Edited();
    // An NVR that reports no disk leaves the table as it was.
    if (disks.diskCount == 0)
        return;
    CTableView* table = m_ui.m_pHDDTreeView;
    table->Clear();
    const int count = int(std::min<uint32_t>(disks.diskCount, kMaxDisks));
    for (int i = 0; i < count; ++i) {
        const CORLINK_SINGLE_HD& disk = disks.disk[i];
        const int row = table->AddBottomLevelItem();
        table->SetCheckState(row, kNumber, false);
        table->SetText(row, kNumber, QString::number(qint64(disk.number) + 1));
        // A disk without a drive letter shows none rather than a zero byte.
        if (disk.driveLetter != 0)
            table->SetText(row, kDriver, QString(QLatin1Char(char(disk.driveLetter))));
        table->SetText(row, kCapacity, QString::number(disk.capacity));
        table->SetText(row, kFree, QString::number(disk.freeSpace));
        table->SetText(row, kStatus, StatusText(disk.status));
        table->SetText(row, kType, TypeText(disk.type));
    }
}

#include "CNVRHDDPage.h"

#include "DeviceConfig/CDiskFormatRun.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCoreApplication>
#include <QLabel>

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
    // A disk's texts are written into its row after it is added.
    table->SetColumnsFollowRows(true);
    connect(m_ui.m_pHDDFromatBtn, &QPushButton::clicked, this, &CNVRHDDPage::FormatHDD);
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

void CNVRHDDPage::FormatHDD()
{
    CTableView* table = m_ui.m_pHDDTreeView;
    std::vector<CDiskFormatRun::Disk> disks;
    bool picked = false;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        if (table->model()->index(row, kNumber).data(Qt::CheckStateRole).toInt() == Qt::Unchecked)
            continue;
        picked = true;
        const int shown = table->GetText(row, kNumber).toInt();
        if (shown - 1 >= 0)
            disks.push_back({ shown - 1, shown });
    }
    if (!picked) {
        CWarningDlg::CheckMessageInfo(CNVRConfig::tr("Information"), CNVRConfig::tr("Please select one disk at least."),
                                      &m_window);
        return;
    }
    // Formatting erases the disks, whatever an older text said.
    if (CWarningDlg::CheckMessageInfo(CNVRConfig::tr("Format HDD"),
            CNVRConfig::tr(
                "All data on the selected disks will be erased. Are you sure you want to format selected HDD?"),
            &m_window)
        != 1)
        return;
    if (!m_pFormatRun) {
        m_pFormatRun = new CDiskFormatRun(m_state.userId, this);
        m_pFormatRun->SetSilentLimit(kSilentPolls);
        m_pFormatRun->Show(&m_window, m_ui.m_pHDDFromatBtn, m_ui.m_pLabelFormatHDDNo, m_ui.m_pHDDProgressBar);
        connect(m_pFormatRun, &CDiskFormatRun::Refused, this,
                [this] { m_window.ShowNVREvent(CNVRConfig::tr("No privilege to format HDD.")); });
        connect(m_pFormatRun, &CDiskFormatRun::Finished, this, &CNVRHDDPage::OnFormatFinished);
    }
    m_pFormatRun->Start(std::move(disks));
}

void CNVRHDDPage::OnFormatFinished(const std::vector<int>& failed)
{
    const std::vector<int> formatted = m_pFormatRun->Numbers();
    if (failed.empty()) {
        m_ui.m_pLabelFormatHDDNo->setText(CNVRConfig::tr("Format Completed"));
        if (CWarningDlg::CheckMessageInfo(CNVRConfig::tr("Information"),
                CNVRConfig::tr("Format HDD successful, you need to reboot the NVR. Do you want to reboot it now?"),
                &m_window)
            == 1) {
            if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_state.userId) > 0) {
                m_window.ShowToast(QCoreApplication::translate("QObject", "Reboot successful."));
                UpdateHDDInfoAfterFormat(formatted);
            } else {
                m_window.ShowNVREvent(CNVRConfig::tr("Reboot failed!"));
            }
        }
    } else {
        UpdateHDDInfoAfterFormat(formatted);
        m_window.ShowNVREvent(CDiskFormatRun::FailureReport(failed));
    }
    m_ui.m_pLabelFormatHDDNo->setText(QString());
}

void CNVRHDDPage::UpdateHDDInfoAfterFormat(const std::vector<int>& disks)
{
    if (disks.empty())
        return;
    CORLINK_HDCFG fresh {};
    Zelvio::CDeviceCfgBusiness().GetHDParameters(m_state.userId, &fresh);
    m_state.disks.Loaded() = fresh;
    m_state.disks.CopyLoadedToEdited();
    ShowDeviceInfo_HDD();
}

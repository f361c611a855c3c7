// The HDD page's buttons that act on the device at once rather than with
// the window's save: formatting the checked disks, the log backup onto a
// disk of the recorder, deleting invalid disks; and the draw-frame and port
// usage dialogs, whose records go with the save.
#include "CDeviceHDDPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/CDiskFormatRun.h"
#include "DeviceConfig/Dialogs/CDeviceLogBackup.h"
#include "DeviceConfig/Dialogs/CHDDDrawFrame.h"
#include "DeviceConfig/Dialogs/ESATASASUsage.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int kColumnNumber = 0;  // "HDD No."

}  // namespace

CDeviceHDDPage::~CDeviceHDDPage() = default;

// Meant to run once, from the constructor. These connections are not unique, so a second call
// would make every click run its handler twice.
void CDeviceHDDPage::ConnectActions()
{
    connect(m_ui.m_pHDDFromatBtn, &QPushButton::clicked, this, &CDeviceHDDPage::FormatHDD);
    connect(m_ui.m_pLogBackupBtn, &QPushButton::clicked, this, &CDeviceHDDPage::DeviceLogBackup);
    connect(m_ui.m_pHDDDeleteBtn, &QPushButton::clicked, this, &CDeviceHDDPage::OnDeleteHDD);
    connect(m_ui.m_pDrawFrameBtn, &QPushButton::clicked, this, &CDeviceHDDPage::OnShowDrawFrameQuota);
    connect(m_ui.m_pSATASASConfigBtn, &QPushButton::clicked, this, &CDeviceHDDPage::OnESATAminiSASConfig);
}

// Gives row positions in ascending order, not disk numbers; callers translate them. The check
// state is read from the model's number column, where the table rows get their check boxes.
std::vector<int> CDeviceHDDPage::CheckedRows() const
{
    CTableView* table = m_ui.m_pHDDTreeView;
    std::vector<int> rows;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        if (table->model()->index(row, kColumnNumber).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            rows.push_back(row);
    }
    return rows;
}

// Nothing is sent until at least one disk is checked and the question is answered with 1. The rows
// are collected before the question, and the formatting itself is left to the CDiskFormatRun
// object, which reports back through its signals.
void CDeviceHDDPage::FormatHDD()
{
    const std::vector<int> rows = CheckedRows();
    if (rows.empty()) {
        CWarningDlg::CheckMessageInfo(CDeviceConfig::tr("Information"),
                                      CDeviceConfig::tr("Please select one disk at least."), &m_window);
        return;
    }
    if (CWarningDlg::CheckMessageInfo(CDeviceConfig::tr("Format HDD"),
                                      CDeviceConfig::tr("Are you sure you want to format selected HDD?"), &m_window)
        != 1)
        return;
    // The device numbers its disks by the table's numbers on ZK7700 types,
    // by the rows elsewhere.
    const bool byNumber = Zelvio::CDeviceAbilityMgr().IsDeviceTypeZK7700(m_state.DeviceType());
    std::vector<CDiskFormatRun::Disk> disks;
    for (int row : rows) {
        // Both numbers are kept, one for the device and one for the user. A row at position 2 that
        // shows "5" is disk 4 on the ZK7700 types and disk 2 elsewhere. A cell without a number
        // reads as 0, which becomes -1 in the first case and is left out.
        const int shown = m_ui.m_pHDDTreeView->GetText(row, kColumnNumber).toInt();
        const int number = byNumber ? shown - 1 : row;
        if (number >= 0)
            disks.push_back({ number, shown });
    }
    // The run is created at the first format and used again afterwards. Connecting inside this
    // branch keeps later formats from reporting their result more than once.
    if (!m_pFormatRun) {
        m_pFormatRun = new CDiskFormatRun(m_state.userId, this);
        m_pFormatRun->Show(&m_window, m_ui.m_pHDDFromatBtn, m_ui.m_plabelFormatHDDNum, m_ui.m_pHDDProgressBar);
        connect(m_pFormatRun, &CDiskFormatRun::Refused, this,
                [this] { ShowDeviceEvent(CDeviceConfig::tr("No privilege to format HDD.")); });
        connect(m_pFormatRun, &CDiskFormatRun::Finished, this, &CDeviceHDDPage::OnFormatFinished);
    }
    m_pFormatRun->Start(std::move(disks));
}

// An empty list means that no disk failed. Where the type needs a reboot after formatting, the
// user is asked and the table is left as it is; otherwise, and after any failure, the disks are
// read again. The "Format Completed" text stays while the question is open and is cleared at the
// end on every path.
void CDeviceHDDPage::OnFormatFinished(const std::vector<int>& failed)
{
    const std::vector<int> formatted = m_pFormatRun->Numbers();
    if (failed.empty()) {
        m_ui.m_plabelFormatHDDNum->setText(CDeviceConfig::tr("Format Completed"));
        if (Zelvio::CDeviceAbilityMgr().IsNeedRebootAfterFormat(m_state.DeviceType())) {
            if (CWarningDlg::CheckMessageInfo(CDeviceConfig::tr("Information"),
                    CDeviceConfig::tr(
                        "HDD formatting succeed. This will take effect after rebooting device, reboot now?"),
                    &m_window)
                == 1) {
                if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_state.userId) > 0)
                    ShowToast(CDeviceConfig::tr("Reboot successful."));
                else
                    ShowDeviceEvent(CDeviceConfig::tr("Reboot failed!"));
            }
        } else {
            UpdateHDDInfoAfterFormat(formatted);
            ShowToast(CDeviceConfig::tr("HDD formatting succeed."));
        }
    } else {
        UpdateHDDInfoAfterFormat(formatted);
        ShowDeviceEvent(CDiskFormatRun::FailureReport(failed));
    }
    m_ui.m_plabelFormatHDDNum->setText(QString());
}

// Shows the new capacities and states without losing a group the user chose for a formatted disk
// but has not saved. Other unsaved edits to the disk records give way to what was read.
void CDeviceHDDPage::UpdateHDDInfoAfterFormat(const std::vector<int>& formatted)
{
    if (formatted.empty())
        return;
    const Zelvio::CDeviceCfgBusiness business;
    CORLINK_HDCFG fresh {};
    business.GetHDParameters(m_state.userId, &fresh);
    // The loaded side takes the plain reading before any group is carried over. If the device says
    // group 1 and the user had chosen 3, loaded holds 1 and edited 3, so the change still counts
    // as pending.
    m_hdCfg.Loaded() = fresh;
    const CORLINK_HDCFG& edited = m_hdCfg.Edited();
    for (int number : formatted) {
        if (number < 0)
            continue;
        // Disks are matched by their number, and the group goes into the same array position of
        // the new reading.
        const auto* found = std::find_if(std::begin(edited.disk), std::end(edited.disk),
            [number](const CORLINK_SINGLE_HD& disk) { return int64_t(disk.number) == number; });
        if (found != std::end(edited.disk))
            fresh.disk[found - std::begin(edited.disk)].group = found->group;
    }
    // This must follow the loop, because edited refers to this very record and the old groups
    // would be gone.
    m_hdCfg.Edited() = fresh;
    business.GetWorkStateParameters(m_state.userId, &m_workState);
    ShowDeviceInfo_HDD();
}

// Passes on the numbers as the table shows them, counted from 1, and not the row positions.
void CDeviceHDDPage::DeviceLogBackup()
{
    CORLINK_BACKUP_LOG_PARAM param {};
    for (int row : CheckedRows()) {
        // The size in bytes serves as the number of entries, each disk taking one byte. Checked
        // disks beyond it are left out.
        if (param.hardDiskCount >= sizeof(param.hardDisk))
            break;
        param.hardDisk[param.hardDiskCount++] = uint8_t(m_ui.m_pHDDTreeView->GetText(row, kColumnNumber).toInt());
    }
    if (param.hardDiskCount == 0) {
        CWarningDlg::ShowMessageInfo(CDeviceConfig::tr("Information"),
                                     CDeviceConfig::tr("Please select one disk at least."), &m_window, false);
        return;
    }
    CDeviceLogBackup dialog(&m_window);
    dialog.SetTitle(CDeviceConfig::tr("Backup Log"));
    dialog.SetBackupLogInfo(m_state.userId, param);
    dialog.ShowBackup();
    dialog.exec();
}

// The request names no disk: the parameter block goes out zeroed and the check boxes are not
// consulted. After a refusal the records and the table stay as they were.
void CDeviceHDDPage::OnDeleteHDD()
{
    const Zelvio::CDeviceCfgBusiness business;
    tagCORLINK_INVALID_DISK_PARAM param {};
    if (business.DeleteInvalidDisk(m_state.userId, &param) != 0) {
        ShowToast(CDeviceConfig::tr("Delete invalid disks failed."));
        return;
    }
    ShowToast(CDeviceConfig::tr("Delete invalid disks successful."));
    // Reads straight into the edited record, so unsaved disk changes are replaced. The commit then
    // makes the reading the loaded state, and drawing comes last because it uses both the disk
    // records and the work state.
    business.GetHDParameters(m_state.userId, &m_hdCfg.Edited());
    business.GetWorkStateParameters(m_state.userId, &m_workState);
    m_hdCfg.Commit();
    ShowDeviceInfo_HDD();
}

// The dialog works on the edited record; SaveDeviceInfo_HDD() sends it if it then differs from the
// loaded one.
void CDeviceHDDPage::OnShowDrawFrameQuota()
{
    CHDDDrawFrame dialog(&m_window);
    OpenSettingsDialog(dialog, CDeviceConfig::tr("Draw Frame Settings"), m_drawFrame.Edited(),
                       &CHDDDrawFrame::m_DrawFrameQuotaCfg, [](CHDDDrawFrame& d) { d.ShowDrawFrameInfo(); });
}

// The dialog is told which of the two port kinds exist. ShowDeviceInfo_HDD() shows the button only
// when at least one of the counts is not zero.
void CDeviceHDDPage::OnESATAminiSASConfig()
{
    const Zelvio::HardwareCapability& hardware = m_state.basicCapability.HardwareCapability;
    ESATASASUsage dialog(&m_window);
    OpenSettingsDialog(dialog, CDeviceConfig::tr("eSATA And miniSAS Usage"), m_portUsage.Edited(),
                       &ESATASASUsage::m_ESATAminiSASUsage, [&](ESATASASUsage& d) {
                           d.ShowESATAminiSASInfo(hardware.eSATANum != 0, hardware.miniSASNum != 0);
                       });
}

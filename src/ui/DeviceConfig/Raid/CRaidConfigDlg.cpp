/*
 * Shows a device's physical disks, arrays, virtual disks and RAID adapter on four tabs and runs
 * the operations on them. Opening a tab reads its record from the device into a member and fills
 * the page from it; a table's row number is also the index into its record. An operation checks
 * the row, calls the SDK or a further dialog, then refreshes the view. Rescan, unplug and upgrade
 * outlast their call: the first two report through static callbacks that find the dialog by token,
 * and a timer polls the upgrade.
 */
#include "CRaidConfigDlg.h"

#include "ui_CRaidConfigDlg.h"

#include "CArrayQuickConfigDlg.h"
#include "CCreateArrayDlg.h"
#include "CCreateVirtualDiskDlg.h"
#include "CMigrateArrayDlg.h"
#include "CRebuildArrayDlg.h"
#include "CSetSpareDlg.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/UpgradeStates.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/RAID.h"
#include "Public/CPathComboBox.h"
#include "Public/Table/CTableView.h"
#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QItemSelectionModel>
#include <QTimer>

#include <cstring>
#include <map>
#include <mutex>

namespace {

// The values are compared with the index the tab widget reports, so they must follow the order of
// the pages in the form.
enum Tab { kTabPhysicalDisk, kTabArray, kTabVirtualDisk, kTabAdapter };

constexpr int kUpgradePollMs = 1000;
// The SDK's last error when the device left a query unanswered; OnUpgradeTimer waits on it instead
// of giving up.
constexpr uint32_t kErrorNoAnswer = 10;
// These limits cap the rows taken from each record, whatever count it reports.
constexpr int kMaxDisks = 16;
constexpr int kMaxArrays = 8;
constexpr int kMaxVirtualDisks = 128;

// The dialogs the SDK may still call back, by token. A dialog leaves before
// it is destroyed, so a callback holding the lock reaches a live one.
class RaidCallbackRegistry {
public:
    static RaidCallbackRegistry& Instance()
    {
        static RaidCallbackRegistry registry;
        return registry;
    }
    // Hands out a running number instead of the dialog's address, so an old token finds nothing
    // even if a later dialog is created at the same address. Numbers start at 1, so the first
    // token is not null.
    void* Add(CRaidConfigDlg* dialog)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const uintptr_t token = ++m_last;
        m_dialogs[token] = dialog;
        return reinterpret_cast<void*>(token);
    }
    void Remove(void* token)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dialogs.erase(reinterpret_cast<uintptr_t>(token));
    }
    // Runs the action with the lock held. Remove needs the same lock, so a dialog's destructor
    // waits until the action is through. The action must not call Add, Remove or With itself,
    // because a std::mutex cannot be locked again by the thread that holds it.
    template <class Action>
    void With(void* token, Action action)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_dialogs.find(reinterpret_cast<uintptr_t>(token));
        if (found != m_dialogs.end())
            action(found->second);
    }

private:
    std::mutex m_mutex;
    std::map<uintptr_t, CRaidConfigDlg*> m_dialogs;
    uintptr_t m_last = 0;
};

// The sizes are in kilobytes and the rest below a gigabyte is dropped: high 1 with low 0 gives
// 4096.
QString Gigabytes(uint32_t high, uint32_t low)
{
    return QString::number(CRaidConfig::JoinSize(high, low) >> 20);
}

// The label is kept untranslated; SetColumns translates it in the dialog's own context.
struct Column {
    const char* label;
    int width;
    // a text of the column's cells it must fit (translated in QObject), or null
    const char* sample = nullptr;
};

// A column without a sample still adds an empty string, so labels, widths and samples stay in step
// by index.
void SetColumns(CTableView* table, std::initializer_list<Column> columns)
{
    QStringList labels;
    QList<int> widths;
    QStringList samples;
    for (const Column& column : columns) {
        labels << CRaidConfigDlg::tr(column.label);
        widths << column.width;
        samples << (column.sample ? QCoreApplication::translate("QObject", column.sample) : QString());
    }
    table->SetHeaderLabels(labels);
    table->SetColumnWidths(widths, samples);
    table->setUniformRowHeights(true);
}

}  // namespace

// make_unique zeroes the three records, so their counts are 0 until a first read succeeds and
// loops over them find nothing.
CRaidConfigDlg::CRaidConfigDlg(int userId, QWidget* parent)
    : CSettingsDialog(parent),
      m_iUserId(userId),
      m_pPhysicalDisks(std::make_unique<tagCORLINK_PHY_DISK_LIST>()),
      m_pArrays(std::make_unique<tagCORLINK_ARRAY_LIST>()),
      m_pVirtualDisks(std::make_unique<tagCORLINK_VD_LIST>())
{
    m_pToken = RaidCallbackRegistry::Instance().Add(this);
    SetUpForm(m_pUi, 650, 535);
    // With the built-in behaviour off, the close button goes through OnClose, which refuses while
    // work is still running.
    SetCloseBtnBehavior(false);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CRaidConfigDlg::OnClose);
    Ui::CRaidConfigDlgClass& ui = *m_pUi;

    // The update functions write cells by column number, so a column added or moved here needs the
    // same change in UpdatePhysicalDiskInfo, UpdateArrayInfo or UpdateVirtualDiskInfo, including
    // their lists of columns to widen.
    SetColumns(ui.m_pPhysicalDiskList, { { QT_TR_NOOP("HDD No."), 80 }, { QT_TR_NOOP("Capacity(GB)"), 100 },
                                           { QT_TR_NOOP("Array"), 100 },
                                           { QT_TR_NOOP("Type"), 80, QT_TRANSLATE_NOOP("QObject", "Global Spare Disk") },
                                           { QT_TR_NOOP("Status"), 80 }, { QT_TR_NOOP("Serial No."), 140 } });
    SetColumns(ui.m_pArrayList, { { QT_TR_NOOP("Index"), 40 }, { QT_TR_NOOP("Name"), 80 },
                                    { QT_TR_NOOP("Free Space(GB)/Capacity(GB)"), 100 },
                                    { QT_TR_NOOP("Physical Disk"), 80 }, { QT_TR_NOOP("Spare Disk"), 60 },
                                    { QT_TR_NOOP("Status"), 60 }, { QT_TR_NOOP("Type"), 60 }, { QT_TR_NOOP("Task"), 80 } });
    SetColumns(ui.m_pVirtualDiskList, { { QT_TR_NOOP("Index"), 40 }, { QT_TR_NOOP("Name"), 100 },
                                          { QT_TR_NOOP("Capacity(GB)"), 100 }, { QT_TR_NOOP("Array"), 80 },
                                          { QT_TR_NOOP("Status"), 80 }, { QT_TR_NOOP("Type"), 80 },
                                          { QT_TR_NOOP("Task"), 80 } });
    // Names, states and serials come from the device.
    for (CTableView* table : { ui.m_pPhysicalDiskList, ui.m_pArrayList, ui.m_pVirtualDiskList })
        KeepColumnsInSight(table);
    connect(ui.m_pQuickCfgBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnQuickConfigClick);
    connect(ui.m_pCreateArrayBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnCreateArrayClick);
    connect(ui.m_pSetSpareBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnSetSpareClick);
    connect(ui.m_pBtnRescan, &QPushButton::clicked, this, &CRaidConfigDlg::OnRescan);
    connect(ui.m_pPhysicalDiskList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CRaidConfigDlg::OnPhysicalDiskSelectionChanged);
    // The signal is emitted from the SDK's callback. If that runs on another thread, Qt's
    // automatic connection queues the slot to the dialog's thread, the one allowed to touch
    // widgets.
    connect(this, &CRaidConfigDlg::RescanInfo, this, &CRaidConfigDlg::OnRescanInfo);
    connect(ui.m_pDeleteArrayBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnDeleteArray);
    connect(ui.m_pRebuildArrayBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnRebuildArray);
    connect(ui.m_pMigrateArrayBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnMigrateArray);
    connect(ui.m_pCreateVDBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnCreateVirtualDisk);
    connect(ui.m_pBtnUnplugSavely, &QPushButton::clicked, this, &CRaidConfigDlg::OnUnplugSavely);
    connect(ui.m_pArrayList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CRaidConfigDlg::OnArraySelectionChanged);
    connect(this, &CRaidConfigDlg::UnplugSavelyInfo, this, &CRaidConfigDlg::OnUnplugSavelyInfo);
    connect(ui.m_pFixBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnFixVirtualDisk);
    connect(ui.m_pDeleteVDBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnDeleteVirtualDisk);
    connect(ui.m_pVirtualDiskList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CRaidConfigDlg::OnVirtualDiskSelectionChanged);

    ui.m_pUpgradeFileCmb->SetFileMode(QFileDialog::ExistingFile);
    ui.m_pUpgradeFileCmb->SetPathTitle(tr("Open Upgrade File"));
    ui.m_pUpgradeFileCmb->SetFilter(tr("Upgrade Files") + QLatin1String(" (*.*)") + QLatin1String(";;")
                                    + tr("Upgrade Files") + QLatin1String(" (*.tvx)"));

    m_pUpgradeTimer = new QTimer(this);
    m_pUpgradeTimer->setInterval(kUpgradePollMs);
    connect(m_pUpgradeTimer, &QTimer::timeout, this, &CRaidConfigDlg::OnUpgradeTimer);
    connect(ui.m_pAutoRebuildCheckBtn, &QCheckBox::stateChanged, this, &CRaidConfigDlg::OnAutoRebuildStateChanged);
    connect(ui.m_pUpgradeBtn, &QPushButton::clicked, this, &CRaidConfigDlg::OnUpgradeClick);

    // Read up front because the virtual disk tab takes its array names from m_pArrays and can be
    // opened before the array tab.
    GetArrayInfo();
    // Called directly because setting the tab index emits currentChanged only when the page really
    // changes.
    ShowPhysicalDiskTab();
    connect(ui.m_pRaidConfigTableWgt, &QTabWidget::currentChanged, this, &CRaidConfigDlg::OnTabWidgetChanged);
    ui.m_pRaidConfigTableWgt->setCurrentIndex(kTabPhysicalDisk);
}

CRaidConfigDlg::~CRaidConfigDlg()
{
    // From here on a state the SDK still reports finds no dialog.
    RaidCallbackRegistry::Instance().Remove(m_pToken);
    // A handle of -1 means no upgrade. One is still open here if the dialog goes between
    // OnUpgradeClick and EndUpgrade.
    if (m_lUpgradeHandle >= 0)
        CORLINK_CloseUpgradeHandle(m_lUpgradeHandle);
}

// Touches no widget and only passes the state on as a signal. The user value is the registry's
// token, not a pointer to the dialog, and must not be cast to one.
void CRaidConfigDlg::RescanCallback(int32_t, uint32_t state, void* user)
{
    RaidCallbackRegistry::Instance().With(user, [state](CRaidConfigDlg* dialog) { emit dialog->RescanInfo(long(state)); });
}

// Takes the same way as RescanCallback, but ends in OnUnplugSavelyInfo.
void CRaidConfigDlg::UnplugSavelyCallback(int32_t, uint32_t state, void* user)
{
    RaidCallbackRegistry::Instance().With(
        user, [state](CRaidConfigDlg* dialog) { emit dialog->UnplugSavelyInfo(long(state)); });
}

// ------------------------------------------------------------- capability

void CRaidConfigDlg::SetDeviceX86NVR(bool x86Nvr)
{
    m_bX86NVR = x86Nvr;
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    // Hidden for every device first; SetRaidAbility shows again what the capability supports, so
    // without a valid one they stay hidden.
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pBtnUnplugSavely, ui.m_pBtnRescan, ui.m_plabelArray,
             ui.m_pLabelArrayNum, ui.m_plabelVD, ui.m_pLabelVDNumber })
        widget->hide();
    if (x86Nvr) {
        ui.m_plabelInterType->hide();
        ui.m_pInterfaceTypeLabel->hide();
    }
    // The capability has to be in place before this call; otherwise the user gets the notice with
    // the stored error code.
    if (m_pRaidAbility && m_pRaidAbility->valid)
        SetRaidAbility();
    else
        Notify(tr("Failure to obtain raid capability set! Error code:") + QString::number(m_uAbilityError));
}

// Fits the form to the capability. The pointer is used without a test, so the caller must have
// checked it, as SetDeviceX86NVR does.
void CRaidConfigDlg::SetRaidAbility()
{
    const Zelvio::RAID& ability = *m_pRaidAbility;
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    ui.m_pAutoRebuildCheckBtn->setEnabled(ability.RaidAutoRebuild.valid);
    // Without the feature the box is cut off from its slot, so the tick UpdateAdapterInfo sets
    // from the adapter's record cannot send a write to the device.
    if (!ability.RaidAutoRebuild.valid)
        disconnect(ui.m_pAutoRebuildCheckBtn, &QCheckBox::stateChanged, this,
                   &CRaidConfigDlg::OnAutoRebuildStateChanged);
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_plabelUpdate, ui.m_pline, ui.m_plabelUpdateFile,
             ui.m_pUpgradeFileCmb, ui.m_pUpgradeBtn, ui.m_plabelProgress, ui.m_pUpgradeProgressBar })
        widget->setVisible(ability.AdapterUpgrade.valid);
    ui.m_pRebuildArrayBtn->setVisible(ability.RebuildArray.valid);
    ui.m_pMigrateArrayBtn->setVisible(ability.MigrateArray.valid);
    // These codes become the adapter tab's list of RAID types. If the capability gives no modes,
    // the list keeps what it held.
    if (ability.RaidMode.valid) {
        m_RaidModeList.clear();
        for (int32_t code : ability.RaidMode.values)
            m_RaidModeList << int(code);
    }
    ui.m_pBtnUnplugSavely->setVisible(ability.StopArray.valid);
    ui.m_pBtnRescan->setVisible(ability.ScanArray.valid);
    for (QWidget* widget :
         std::initializer_list<QWidget*> { ui.m_plabelArray, ui.m_pLabelArrayNum, ui.m_plabelVD, ui.m_pLabelVDNumber })
        widget->show();
    ui.m_pLabelArrayNum->setText(QString::number(ability.MaxArrayCount));
    ui.m_pLabelVDNumber->setText(QString::number(ability.MaxCreateVdCount));
}

// Collects the types an array of raidType, 1 to 9, may migrate to. With no capability or a code
// out of range, out is left as it came and not cleared, so the caller should pass in an empty
// list.
void CRaidConfigDlg::GetMigrateType(int raidType, QList<int>& out) const
{
    if (!m_pRaidAbility || !m_pRaidAbility->MigrateArrayType.valid || raidType < 1 || raidType > 9)
        return;
    const Zelvio::MigrateArrayType& migrate = m_pRaidAbility->MigrateArrayType;
    // Ordered by type code, so raidType - 1 is the index: RAID5 has code 5 and stands at place 4.
    // This is not the display order of kLevels.
    const Zelvio::RangeElement* const byType[] = { &migrate.RAID0, &migrate.RAID1, &migrate.RAID10, &migrate.RAID1E,
        &migrate.RAID5, &migrate.RAID6, &migrate.RAID50, &migrate.JBOD, &migrate.RAID60 };
    out.clear();
    for (int32_t code : byType[raidType - 1]->values)
        out << int(code);
}

// ------------------------------------------------------------------ reads

bool CRaidConfigDlg::GetPhysicalDiskInfo()
{
    // This call returns 0 for success. The failure is reported here, so a caller only has to stop;
    // reporting again would show the user two messages.
    if (Zelvio::CDeviceCfgBusiness().GetArrayPhysicalDiskParameters(m_iUserId, m_pPhysicalDisks.get()) == 0)
        return true;
    ReportSdkFailure(this, tr("Failed to get the information of physical disk!"));
    return false;
}

bool CRaidConfigDlg::GetArrayInfo()
{
    if (Zelvio::CDeviceCfgBusiness().GetArrayParameters(m_iUserId, m_pArrays.get()) == 0)
        return true;
    ReportSdkFailure(this, tr("Failed to get the information of array!"));
    return false;
}

bool CRaidConfigDlg::GetVirtualDiskInfo()
{
    if (Zelvio::CDeviceCfgBusiness().GetVirtualDiskParameters(m_iUserId, m_pVirtualDisks.get()) == 0)
        return true;
    ReportSdkFailure(this, tr("Failed to get the information of virtual disk!"));
    return false;
}

bool CRaidConfigDlg::GetAdapterInfo()
{
    if (Zelvio::CDeviceCfgBusiness().GetAdapterParameters(m_iUserId, &m_adapter) == 0)
        return true;
    ReportSdkFailure(this, tr("Failed to get the information of RAID adapter!"));
    return false;
}

// Reads into the caller's record instead of a member, because the allocation belongs to one array
// and is needed only while its virtual disk dialog is open.
bool CRaidConfigDlg::GetArrayAllocInfo(int arrayId, tagCORLINK_ARRAY_SPACE_ALLOC_INFO& info)
{
    if (Zelvio::CDeviceCfgBusiness().GetArrayAllocParameters(m_iUserId, unsigned(arrayId), &info) == 0)
        return true;
    ReportSdkFailure(this, tr("Failed to get array capacity allocation information!"));
    return false;
}

// ------------------------------------------------------------------- tabs

void CRaidConfigDlg::OnTabWidgetChanged(int index)
{
    // Every change of tab reads from the device again, so a page shows the present state and not
    // what it held when it was last left.
    switch (index) {
    case kTabPhysicalDisk: ShowPhysicalDiskTab(); break;
    case kTabArray: ShowArrayTab(); break;
    case kTabVirtualDisk: ShowVirtualDiskTab(); break;
    case kTabAdapter:
        if (!GetAdapterInfo()) {
            // The page is greyed out but keeps its earlier texts; they are cleared and refilled
            // only after a successful read.
            SetCurrentTabEnabled(false);
            break;
        }
        SetCurrentTabEnabled(true);
        UpdateAdapterInfo();
        break;
    default: break;
    }
}

// Acts on the page in front, so it suits code that runs while its own tab is showing. The answers
// to rescan and unplug can arrive while another tab is open and address their page by name
// instead.
void CRaidConfigDlg::SetCurrentTabEnabled(bool enabled)
{
    if (QWidget* page = m_pUi->m_pRaidConfigTableWgt->currentWidget())
        page->setEnabled(enabled);
}

// Gives a row that may index the record, or -1. The record's count and its fixed capacity are both
// tested: row 5 with a count of 3 gives -1, and so does row 16 of the disks, whatever the count
// says.
int CRaidConfigDlg::SelectedRow(const QWidget* table, uint32_t count, int max) const
{
    const int row = CurrentRow(table);
    return row >= 0 && row < max && uint32_t(row) < count ? row : -1;
}

// Takes a QWidget but casts it without a check, so only a CTableView may be passed.
int CRaidConfigDlg::CurrentRow(const QWidget* table) const
{
    const QModelIndex current = static_cast<const CTableView*>(table)->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CRaidConfigDlg::ShowPhysicalDiskTab()
{
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    // Switched off before the read, so a failed read or an empty table leaves them off; selecting
    // a row turns them on again.
    for (QWidget* button : std::initializer_list<QWidget*> { ui.m_pQuickCfgBtn, ui.m_pCreateArrayBtn,
             ui.m_pSetSpareBtn, ui.m_pBtnRescan })
        button->setEnabled(false);
    if (!GetPhysicalDiskInfo()) {
        SetCurrentTabEnabled(false);
        return;
    }
    SetCurrentTabEnabled(true);
    UpdatePhysicalDiskInfo();
    CTableView* table = ui.m_pPhysicalDiskList;
    const QModelIndex first = table->model()->index(0, 0);
    if (first.isValid()) {
        table->setCurrentIndex(first);
        // selectionChanged is not raised when the selection stays the same, so the buttons are
        // also set directly.
        UpdatePhysicalDiskSelectInfo();
    }
}

// Follows the same order as the disk tab: buttons off, read, fill, select the first row. An
// operation that ends here therefore moves the selection back to the first array.
void CRaidConfigDlg::ShowArrayTab()
{
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    for (QWidget* button : std::initializer_list<QWidget*> { ui.m_pDeleteArrayBtn, ui.m_pRebuildArrayBtn,
             ui.m_pMigrateArrayBtn, ui.m_pCreateVDBtn, ui.m_pBtnUnplugSavely })
        button->setEnabled(false);
    if (!GetArrayInfo()) {
        SetCurrentTabEnabled(false);
        return;
    }
    SetCurrentTabEnabled(true);
    UpdateArrayInfo();
    if (m_pArrays->count > 0) {
        ui.m_pArrayList->setCurrentIndex(ui.m_pArrayList->model()->index(0, 0));
        UpdateArraySelectInfo();
    }
}

// Reads only the virtual disks. The array names shown beside them come from m_pArrays as it was
// last read.
void CRaidConfigDlg::ShowVirtualDiskTab()
{
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    ui.m_pFixBtn->setEnabled(false);
    ui.m_pDeleteVDBtn->setEnabled(false);
    if (!GetVirtualDiskInfo()) {
        SetCurrentTabEnabled(false);
        return;
    }
    SetCurrentTabEnabled(true);
    UpdateVirtualDiskInfo();
    if (m_pVirtualDisks->count > 0) {
        ui.m_pVirtualDiskList->setCurrentIndex(ui.m_pVirtualDiskList->model()->index(0, 0));
        UpdateVirtualDiskSelectInfo();
    }
}

// No entry is skipped, so row i stands for list.disk[i]. The selection code and the operations
// index the record by row and rely on this; a filter or another order would make them act on the
// wrong disk.
void CRaidConfigDlg::UpdatePhysicalDiskInfo()
{
    CTableView* table = m_pUi->m_pPhysicalDiskList;
    table->Clear();
    const tagCORLINK_PHY_DISK_LIST& list = *m_pPhysicalDisks;
    for (uint32_t i = 0; i < list.count && i < kMaxDisks; ++i) {
        const tagCORLINK_PHY_DISK_INFO& disk = list.disk[i];
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, QString::number(disk.number + 1));
        table->SetText(row, 1, Gigabytes(disk.capacityHigh, disk.capacityLow));
        table->SetText(row, 2, GetNameStr(disk.arrayName));
        table->SetText(row, 3, GetPhysicalDiskTypeStr(disk.type));
        table->SetText(row, 4, GetPhysicalDiskStatus(disk.status));
        // A serial that fills its field has no terminator, so strnlen keeps the read inside it.
        table->SetText(row, 5, QString::fromUtf8(disk.serial, int(strnlen(disk.serial, sizeof disk.serial))));
    }
    // Names, states and serials come from the device: their columns widen to them.
    for (int column : { 2, 4, 5 })
        table->WidenColumnToContents(column);
}

// Ids are shown from 1, while the requests send the id as stored: the array shown as 1 is id 0 to
// the device. As with the disks, row i must stay list.array[i].
void CRaidConfigDlg::UpdateArrayInfo()
{
    CTableView* table = m_pUi->m_pArrayList;
    table->Clear();
    const tagCORLINK_ARRAY_LIST& list = *m_pArrays;
    for (uint32_t i = 0; i < list.count && i < kMaxArrays; ++i) {
        const tagCORLINK_ARRAY_INFO& array = list.array[i];
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, QString::number(array.id + 1));
        table->SetText(row, 1, GetNameStr(array.name));
        // Free space first, then the whole, both in gigabytes, such as 500 / 2000.
        table->SetText(row, 2,
                       QStringLiteral("%1 / %2")
                           .arg(Gigabytes(array.freeHigh, array.freeLow),
                                Gigabytes(array.capacityHigh, array.capacityLow)));
        table->SetText(row, 3, GetDiskNumbersStr(array.disks, array.diskCount));
        table->SetText(row, 4, GetDiskNumbersStr(array.spares, array.spareCount));
        table->SetText(row, 5, GetArrayStatusStr(array.status));
        table->SetText(row, 6, GetArrayTypeStr(array.raidType));
        table->SetText(row, 7, GetProcessBgaInfoStr(array.bga));
    }
    for (int column : { 1, 5, 7 })
        table->WidenColumnToContents(column);
}

void CRaidConfigDlg::UpdateVirtualDiskInfo()
{
    CTableView* table = m_pUi->m_pVirtualDiskList;
    table->Clear();
    const tagCORLINK_VD_LIST& list = *m_pVirtualDisks;
    const tagCORLINK_ARRAY_LIST& arrays = *m_pArrays;
    for (uint32_t i = 0; i < list.count && i < kMaxVirtualDisks; ++i) {
        const tagCORLINK_VD_INFO& vd = list.vd[i];
        QString arrayName;
        // A virtual disk names its array only by id, and the array's place in the list need not
        // equal that id, so it is searched for. An array that is not listed leaves the cell empty.
        for (uint32_t a = 0; a < arrays.count && a < kMaxArrays; ++a) {
            if (arrays.array[a].id == vd.arrayId) {
                arrayName = GetNameStr(arrays.array[a].name);
                break;
            }
        }
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, QString::number(vd.id + 1));
        table->SetText(row, 1, GetNameStr(vd.name));
        table->SetText(row, 2, Gigabytes(vd.capacityHigh, vd.capacityLow));
        table->SetText(row, 3, arrayName);
        table->SetText(row, 4, GetVirtualDiskStatusStr(vd.status));
        table->SetText(row, 5, GetArrayTypeStr(vd.raidType));
        table->SetText(row, 6, GetProcessBgaInfoStr(vd.bga));
    }
    for (int column : { 1, 3, 4, 6 })
        table->WidenColumnToContents(column);
}

void CRaidConfigDlg::ClearAdapterInfo()
{
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    for (QLabel* label : { ui.m_pVersionLabel, ui.m_pInterfaceNumLabel, ui.m_pInterfaceTypeLabel, ui.m_pRaidTypeLabel,
             ui.m_pMigrateSupportLabel, ui.m_pExpandSupportLabel })
        label->clear();
    ui.m_pUpgradeProgressBar->setValue(0);
}

void CRaidConfigDlg::UpdateAdapterInfo()
{
    ClearAdapterInfo();
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    const tagCORLINK_RAID_ADAPTER_INFO& adapter = m_adapter;
    // A valid capability goes before the adapter's own record for the number of interfaces, the
    // RAID types and migration. The version, the interface types and expansion come from the
    // record in either case.
    const bool ability = m_pRaidAbility && m_pRaidAbility->valid;
    // The last part is padded to four digits: 1, 2, 3 and 45 read 1.2.3.0045.
    ui.m_pVersionLabel->setText(QStringLiteral("%1.%2.%3.%4")
                                    .arg(adapter.version[0])
                                    .arg(adapter.version[1])
                                    .arg(adapter.version[2])
                                    .arg(adapter.version[3], 4, 10, QLatin1Char('0')));
    ui.m_pInterfaceNumLabel->setText(
        QString::number(ability ? m_pRaidAbility->MaxPdCount : int(adapter.interfaceCount)));
    ui.m_pInterfaceTypeLabel->setText(GetInterfaceTypeStr(adapter.interfaceTypes));
    ui.m_pRaidTypeLabel->setText(ability ? GetRaidTypeStrByAbility(m_RaidModeList) : GetRaidTypeStr(adapter.raidTypes));
    const bool migrate = ability ? m_pRaidAbility->MigrateArray.valid : adapter.migration == 1;
    ui.m_pMigrateSupportLabel->setText(migrate ? tr("Yes") : tr("No"));
    ui.m_pExpandSupportLabel->setText(adapter.expansion == 1 ? tr("Yes") : tr("No"));
    if (ability)
        ui.m_pAutoRebuildCheckBtn->setVisible(m_pRaidAbility->RebuildArray.valid);
    // isHidden asks for the widget's own flag; isVisible would also be false while the dialog or
    // its page is not on screen. Setting the tick can run OnAutoRebuildStateChanged, which
    // compares it with m_adapter to tell it from a click.
    if (!ui.m_pAutoRebuildCheckBtn->isHidden())
        ui.m_pAutoRebuildCheckBtn->setChecked(adapter.autoRebuild == 1);
}

// -------------------------------------------------------------- selections

void CRaidConfigDlg::OnPhysicalDiskSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    UpdatePhysicalDiskSelectInfo();
}

void CRaidConfigDlg::OnArraySelectionChanged(const QItemSelection&, const QItemSelection&)
{
    UpdateArraySelectInfo();
}

void CRaidConfigDlg::OnVirtualDiskSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    UpdateVirtualDiskSelectInfo();
}

// Type 0 offers Set Spare and a type above 0 offers Non-Spare; -1, a disk that still names an
// array, turns the button off. OnSetSpareClick decides by the same type, so the two must be
// changed together.
void CRaidConfigDlg::UpdatePhysicalDiskSelectInfo()
{
    const int row = CurrentRow(m_pUi->m_pPhysicalDiskList);
    if (row < 0 || row >= kMaxDisks)
        return;
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    const int type = GetPhysicalDiskType(*m_pPhysicalDisks, row);
    ui.m_pSetSpareBtn->setEnabled(type >= 0);
    ui.m_pSetSpareBtn->setText(type > 0 ? tr("Non-Spare") : tr("Set Spare"));
    ui.m_pQuickCfgBtn->setEnabled(true);
    ui.m_pCreateArrayBtn->setEnabled(true);
    ui.m_pBtnRescan->setEnabled(true);
}

// With no current row every array button goes off. Only the fixed capacity is tested here; the
// operations also test the record's count through SelectedRow.
void CRaidConfigDlg::UpdateArraySelectInfo()
{
    const int row = CurrentRow(m_pUi->m_pArrayList);
    const bool valid = row >= 0 && row < kMaxArrays;
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    ui.m_pDeleteArrayBtn->setEnabled(valid);
    ui.m_pBtnUnplugSavely->setEnabled(valid);
    ui.m_pRebuildArrayBtn->setEnabled(valid);
    ui.m_pMigrateArrayBtn->setEnabled(valid);
    ui.m_pCreateVDBtn->setEnabled(valid);
}

void CRaidConfigDlg::UpdateVirtualDiskSelectInfo()
{
    const int row = CurrentRow(m_pUi->m_pVirtualDiskList);
    const bool valid = row >= 0 && row < kMaxVirtualDisks && uint32_t(row) < m_pVirtualDisks->count;
    m_pUi->m_pDeleteVDBtn->setEnabled(valid);
    // The test of valid has to come first: with no row selected, vd[row] would be read at -1.
    m_pUi->m_pFixBtn->setEnabled(valid && m_pVirtualDisks->vd[row].repairable != 0);
}

// -------------------------------------------------------------- operations

void CRaidConfigDlg::OnQuickConfigClick()
{
    {
        // The block ends the dialog's life before the disk list is read again.
        CArrayQuickConfigDlg dialog(m_iUserId, this);
        dialog.SetTitle(tr("Quick Config"));
        dialog.exec();
    }
    ShowPhysicalDiskTab();
}

void CRaidConfigDlg::OnCreateArrayClick()
{
    {
        CCreateArrayDlg dialog(m_iUserId, m_iSupportRaidType, m_pPhysicalDisks.get(), m_pRaidAbility, this);
        dialog.SetTitle(tr("Create Array"));
        dialog.exec();
    }
    // The dialog stays open after each array it makes, so its result does not tell whether disks
    // were used; the list is read again in any case.
    ShowPhysicalDiskTab();
}

void CRaidConfigDlg::OnRebuildArray()
{
    const int row = SelectedRow(m_pUi->m_pArrayList, m_pArrays->count, kMaxArrays);
    // The disks are read now because m_pPhysicalDisks may date from the last visit to the disk
    // tab, and the dialog offers free disks from it.
    if (row < 0 || !GetPhysicalDiskInfo())
        return;
    CRebuildArrayDlg dialog(m_iUserId, &m_pArrays->array[row], m_pPhysicalDisks.get(), this);
    dialog.SetTitle(tr("Rebuild Array"));
    if (dialog.exec() == QDialog::Accepted)
        ShowArrayTab();
}

void CRaidConfigDlg::OnMigrateArray()
{
    const int row = SelectedRow(m_pUi->m_pArrayList, m_pArrays->count, kMaxArrays);
    if (row < 0 || !GetPhysicalDiskInfo())
        return;
    QList<int> targets;
    // Without a capability, or for a type outside 1 to 9, targets stays empty.
    GetMigrateType(m_pArrays->array[row].raidType, targets);
    // The dialog keeps these pointers and does not copy the records. They belong to members, so
    // they outlive the local dialog.
    CMigrateArrayDlg dialog(m_iUserId, &m_pArrays->array[row], m_pPhysicalDisks.get(), targets, m_pRaidAbility, this);
    dialog.SetTitle(tr("Migrate Array"));
    // The dialog is accepted once the device has taken the migration; after a cancel there is
    // nothing new to read.
    if (dialog.exec() == QDialog::Accepted)
        ShowArrayTab();
}

// The dialog needs both the virtual disks and the array's space, so it opens only after both reads
// succeed.
void CRaidConfigDlg::OnCreateVirtualDisk()
{
    const int row = SelectedRow(m_pUi->m_pArrayList, m_pArrays->count, kMaxArrays);
    if (row < 0 || !GetVirtualDiskInfo())
        return;
    // Declared outside the dialog's block because the dialog writes each fresh read into it and
    // must not outlive it.
    auto space = std::make_unique<tagCORLINK_ARRAY_SPACE_ALLOC_INFO>();
    if (!GetArrayAllocInfo(m_pArrays->array[row].id, *space))
        return;
    bool accepted = false;
    {
        CCreateVirtualDiskDlg dialog(m_iUserId, row, m_pArrays.get(), m_pVirtualDisks.get(), space.get(),
                                     m_pRaidAbility, this);
        dialog.SetTitle(tr("Create Virtual Disk"));
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        ShowArrayTab();
    UpdateArrayInfo();
}

// One button serves both ways. A disk of type 0 opens a dialog to make it a spare, a type above 0
// is sent back to type 0 without a question, and a negative type does nothing.
void CRaidConfigDlg::OnSetSpareClick()
{
    const int row = SelectedRow(m_pUi->m_pPhysicalDiskList, m_pPhysicalDisks->count, kMaxDisks);
    if (row < 0)
        return;
    const int type = GetPhysicalDiskType(*m_pPhysicalDisks, row);
    if (type < 0)
        return;
    if (type == 0) {
        // The read has said why it failed.
        if (!GetArrayInfo())
            return;
        // The dialog gets the disk's own number, since the row is only its place in the list.
        CSetSpareDlg dialog(m_iUserId, m_pPhysicalDisks->disk[row].number, m_pArrays.get(), m_pRaidAbility, this);
        dialog.SetTitle(tr("Set Spare"));
        if (dialog.exec() == QDialog::Accepted)
            ShowPhysicalDiskTab();
        return;
    }
    tagCORLINK_SPARE_DISK_PARAM spare {};
    spare.number = m_pPhysicalDisks->disk[row].number;
    // Type 0 is the general disk, the first text in GetPhysicalDiskTypeStr.
    spare.type = 0;
    if (CORLINK_SetSpareDisk(m_iUserId, &spare))
        ShowPhysicalDiskTab();
    else
        ReportSdkFailure(this, tr("Failed to set the disk as Non-spare disk!"));
}

void CRaidConfigDlg::OnDeleteArray()
{
    const int row = SelectedRow(m_pUi->m_pArrayList, m_pArrays->count, kMaxArrays);
    if (row < 0)
        return;
    // Only an answer of 1 goes on; closing or refusing the question leaves the array alone.
    if (CWarningDlg::CheckMessageInfo(
            tr("Delete Array"),
            tr("Delete array will make all the data of the array lost,are you sure you want to continue?"), this)
        != 1)
        return;
    if (CORLINK_DelArray(m_iUserId, m_pArrays->array[row].id)) {
        Notify(tr("Delete array succeed."));
        // Reading again removes the deleted array's row and selects the first one left.
        ShowArrayTab();
    } else {
        ReportSdkFailure(this, tr("Failed to delete array!"));
    }
}

void CRaidConfigDlg::OnDeleteVirtualDisk()
{
    const int row = SelectedRow(m_pUi->m_pVirtualDiskList, m_pVirtualDisks->count, kMaxVirtualDisks);
    if (row < 0)
        return;
    if (CWarningDlg::CheckMessageInfo(tr("Delete Virtual Disk"),
                                      tr("Delete virtual disk will make all the data of the virtual disk lost,are you "
                                         "sure you want to continue?"),
                                      this)
        != 1)
        return;
    // The request takes the virtual disk's id as stored, not its row or the number shown, which is
    // one higher.
    if (CORLINK_DelVD(m_iUserId, m_pVirtualDisks->vd[row].id)) {
        Notify(tr("Delete virtual disk succeed."));
        ShowVirtualDiskTab();
    } else {
        ReportSdkFailure(this, tr("Failed to delete virtual disk!"));
    }
}

// Unlike a deletion, the repair is sent without a question. The button is enabled only for a
// virtual disk whose record marks it repairable.
void CRaidConfigDlg::OnFixVirtualDisk()
{
    const int row = SelectedRow(m_pUi->m_pVirtualDiskList, m_pVirtualDisks->count, kMaxVirtualDisks);
    if (row < 0)
        return;
    if (CORLINK_RepairVD(m_iUserId, m_pVirtualDisks->vd[row].id)) {
        Notify(tr("Fix virtual disk succeed."));
        ShowVirtualDiskTab();
    } else {
        ReportSdkFailure(this, tr("Failed to fix virtual disk!"));
    }
}

// ------------------------------------------------------- rescan and unplug

void CRaidConfigDlg::MarkBusy(bool& mark, QTimer*& timer, bool busy)
{
    // Rescan and unplug each have their own mark and timer, which must be passed as a pair. The
    // timer is the way out when the device falls silent: after m_iSilenceLimitMs the mark drops,
    // so the dialog can be closed and the work started again.
    mark = busy;
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        // The lambda keeps a reference to mark, so mark has to be a member of the dialog and never
        // a local variable.
        connect(timer, &QTimer::timeout, this, [&mark] { mark = false; });
    }
    // Starting a running timer begins its wait anew, so the limit counts from the latest progress
    // report and not from the start of the work.
    if (busy)
        timer->start(m_iSilenceLimitMs);
    else
        timer->stop();
}

void CRaidConfigDlg::OnRescan()
{
    // One rescan at a time; the device is not asked twice.
    if (m_bRescanBusy)
        return;
    // The mark is set only if the SDK took the request, so a refused start can be tried again at
    // once. The token goes out as user data and comes back in RescanCallback.
    if (CORLINK_ScanRaidStart(m_iUserId, &CRaidConfigDlg::RescanCallback, m_pToken))
        MarkBusy(m_bRescanBusy, m_pRescanSilence, true);
}

// Handles a reported state for both rescan and unplug. State 3 means still working: the mark stays
// and the silence timer starts again. Every other state ends the work and clears the mark. The
// result is true only for state 1, success, which tells the caller to read its list again; state 2
// shows the failure text and gives false.
bool CRaidConfigDlg::ShowWorkState(long state, QLabel* label, const std::array<const char*, 5>& texts, bool& mark,
                                   QTimer*& silence)
{
    // States 1 to 5; a state without a text of its own leaves the label.
    if (state >= 1 && state <= 5 && texts[size_t(state - 1)])
        label->setText(tr(texts[size_t(state - 1)]));
    MarkBusy(mark, silence, state == 3);
    return state == 1;
}

// Only a successful rescan gets past the first test; the disk list is then read again.
void CRaidConfigDlg::OnRescanInfo(long state)
{
    if (!ShowWorkState(state, m_pUi->m_plabelRescanInfo,
                       { QT_TR_NOOP("Rescan raid succeed."), QT_TR_NOOP("Rescan raid failed."),
                         QT_TR_NOOP("Rescan raid, please don't close the window..."),
                         QT_TR_NOOP("The device is not support."), nullptr },
                       m_bRescanBusy, m_pRescanSilence))
        return;
    m_pUi->m_pPhysicalDiskList->Clear();
    const bool read = GetPhysicalDiskInfo();
    // Addressed by name because the user may have moved to another tab since the rescan began.
    m_pUi->m_pPhysicalDiskTab->setEnabled(read);
    if (read)
        UpdatePhysicalDiskInfo();
}

void CRaidConfigDlg::OnUnplugSavely()
{
    const int row = SelectedRow(m_pUi->m_pArrayList, m_pArrays->count, kMaxArrays);
    // One unplug at a time, and only for a row the record really holds.
    if (m_bUnplugBusy || row < 0)
        return;
    if (CORLINK_RaidPullDiskStart(m_iUserId, m_pArrays->array[row].id, &CRaidConfigDlg::UnplugSavelyCallback,
                                  m_pToken))
        MarkBusy(m_bUnplugBusy, m_pUnplugSilence, true);
}

// The states mean the same as for a rescan up to 3. State 4 is a missing array here, though, and 5
// an unsupported device, so the two lists of texts cannot be shared.
void CRaidConfigDlg::OnUnplugSavelyInfo(long state)
{
    if (!ShowWorkState(state, m_pUi->m_plabelUnplugInfo,
                       { QT_TR_NOOP("Unplug disk succeed."), QT_TR_NOOP("Unplug disk failed."),
                         QT_TR_NOOP("Unplug disk, please don't close the window..."),
                         QT_TR_NOOP("The array is not exist."), QT_TR_NOOP("The device is not support.") },
                       m_bUnplugBusy, m_pUnplugSilence))
        return;
    m_pUi->m_pArrayList->Clear();
    const bool read = GetArrayInfo();
    m_pUi->m_pArrayTab->setEnabled(read);
    if (read)
        UpdateArrayInfo();
}

// ------------------------------------------------------------ the adapter

void CRaidConfigDlg::OnAutoRebuildStateChanged()
{
    QCheckBox* box = m_pUi->m_pAutoRebuildCheckBtn;
    const uint8_t wanted = box->isChecked() ? 1 : 0;
    // Loading the adapter tab sets the tick from m_adapter and can run this slot too; when both
    // agree there is nothing to save.
    if (m_adapter.autoRebuild == wanted)
        return;
    const uint8_t previous = m_adapter.autoRebuild;
    // The whole adapter record goes back to the device with this one field changed, so it has to
    // hold what GetAdapterInfo read.
    m_adapter.autoRebuild = wanted;
    if (Zelvio::CDeviceCfgBusiness().SetAdapterParameters(m_iUserId, &m_adapter) == 0) {
        Notify(tr("Save RAID adapter information succeed."));
        return;
    }
    // Taken before anything else runs, because the last error belongs to the latest SDK call.
    const QString error = GetCorlinkErrorInfo();
    {
        // Without the blocker, restoring the tick would run this slot again. m_adapter still holds
        // the refused value at this point, so the two would differ and a second write would go
        // out.
        const QSignalBlocker blocker(box);
        box->setChecked(previous == 1);
    }
    m_adapter.autoRebuild = previous;
    CBusinessInterfaceMgr::ToastAndEvent(tr("Failed to save RAID adapter information!") + QLatin1Char(' ') + error, this);
}

void CRaidConfigDlg::OnUpgradeClick()
{
    // An open handle means an upgrade is already running.
    if (m_lUpgradeHandle >= 0)
        return;
    // The limit counts bytes of the encoded name, not letters, so a path with multi-byte
    // characters reaches it sooner.
    const QByteArray path = QFile::encodeName(m_pUi->m_pUpgradeFileCmb->currentText().trimmed());
    if (path.size() > kFirmwarePathBytes) {
        Notify(tr("The file path is too long."));
        return;
    }
    m_lUpgradeHandle = CORLINK_AdapterUpgrade(m_iUserId, path.constData());
    if (m_lUpgradeHandle < 0) {
        // Any negative result becomes -1, the one value that stands for no upgrade.
        m_lUpgradeHandle = -1;
        ReportSdkFailure(this, tr("Upgrade failed!"));
        return;
    }
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    ui.m_pUpgradeProgressBar->setValue(0);
    // From here the dialog is locked until EndUpgrade. Whatever is disabled here must be enabled
    // again there.
    ui.m_pUpgradeBtn->setEnabled(false);
    ui.m_pRaidConfigTableWgt->setEnabled(false);
    SetOkBtnEnable(false);
    SetCancelBtnEnable(false);
    // Counts as the first answer, so the first poll gets the full silence limit and is not
    // measured from an earlier upgrade.
    m_lastUpgradeAnswer = QDateTime::currentMSecsSinceEpoch();
    m_pUpgradeTimer->start();
}

// Gives the state's text and also moves the progress bar: 100 when done, 0 for each failure. While
// the upgrade runs the bar is left to OnUpgradeTimer. An unknown state gives an empty text.
QString CRaidConfigDlg::GetUpgradeStatusStr(int state)
{
    QProgressBar* bar = m_pUi->m_pUpgradeProgressBar;
    switch (state) {
    case kUpgradeDone:
        bar->setValue(100);
        return tr("Upgrade is successful, please reboot remote device.");
    case kUpgradeRunning: return tr("Upgrading now...");
    case kUpgradeFailed:
    case kUpgradeQueryFailed: bar->setValue(0); return tr("Upgrade failed!");
    case kUpgradeNoAnswer: bar->setValue(0); return tr("Network is broken, unknown status.");
    case kUpgradeLanguageMismatch: bar->setValue(0); return tr("Document language upgrade version does not match.");
    default: return QString();
    }
}

// Polls the running upgrade once a second. It either waits on, shows progress, or ends the upgrade
// and tells the user the outcome.
void CRaidConfigDlg::OnUpgradeTimer()
{
    if (m_lUpgradeHandle < 0)
        return;
    const int state = CORLINK_GetUpgradeState(m_lUpgradeHandle);
    // The silence is measured from the last poll that got an answer. With a limit of 10000 ms and
    // that answer at 50000, an unanswered poll at 58000 is passed over, while one at 60000 goes on
    // and ends the upgrade as failed.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A poll the device left unanswered is waited out up to the limit.
    if (state == kUpgradeQueryFailed && CORLINK_GetLastError() == kErrorNoAnswer
        && now - m_lastUpgradeAnswer < m_iSilenceLimitMs)
        return;
    m_lastUpgradeAnswer = now;
    const QString text = GetUpgradeStatusStr(state);
    if (state == kUpgradeRunning) {
        const int progress = CORLINK_GetUpgradeProgress(m_lUpgradeHandle);
        // A failed progress query shows 0 but does not end the upgrade; only the state can do
        // that.
        m_pUi->m_pUpgradeProgressBar->setValue(progress < 0 ? 0 : progress);
        return;
    }
    // Comes before any message because the question below waits for the user, and a timer still
    // running could poll again meanwhile. Every state other than running ends the upgrade, an
    // unknown one too, which then shows nothing.
    EndUpgrade();
    switch (state) {
    case kUpgradeFailed:
    case kUpgradeNoAnswer:
    case kUpgradeLanguageMismatch:
    case kUpgradeQueryFailed: CBusinessInterfaceMgr::ToastAndEvent(text, this); break;
    case kUpgradeDone:
        if (CWarningDlg::CheckMessageInfo(tr("Information"), text, this) == 1) {
            // Success is a value above 0 here, unlike the reads and writes of the RAID records,
            // where it is 0.
            if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_iUserId) > 0)
                Notify(tr("Reboot successful."));
            else
                CBusinessInterfaceMgr::ToastAndEvent(tr("Reboot failed!"), this);
        }
        break;
    default: break;
    }
}

// Undoes the lock set by OnUpgradeClick. It closes the handle without a test, so an upgrade must
// be open. The -1 then lets OnClose work again and keeps the destructor from closing the handle a
// second time.
void CRaidConfigDlg::EndUpgrade()
{
    Ui::CRaidConfigDlgClass& ui = *m_pUi;
    ui.m_pUpgradeBtn->setEnabled(true);
    SetOkBtnEnable(true);
    SetCancelBtnEnable(true);
    CORLINK_CloseUpgradeHandle(m_lUpgradeHandle);
    m_lUpgradeHandle = -1;
    m_pUpgradeTimer->stop();
    ui.m_pRaidConfigTableWgt->setEnabled(true);
}

// Closing is ignored without a message while an upgrade, a rescan or an unplug runs. The silence
// timers in MarkBusy drop the two busy marks in the end, so a device that stops reporting does not
// hold the dialog open for good.
void CRaidConfigDlg::OnClose()
{
    if (m_lUpgradeHandle < 0 && !m_bRescanBusy && !m_bUnplugBusy)
        reject();
}

/*
 * Reads the recorder's disks, groups, quotas and network disks, shows them in a table and writes
 * the changed records back. FirstSelection() loads the records, fills the storage mode box and
 * draws the page, in that order, since drawing needs both. The dialogs and ModifyHDD() change
 * edited copies; SaveDeviceInfo_HDD() sends those that differ from the loaded ones. The storage
 * mode lives in the device record shared with other pages, so its loaded value is tracked apart in
 * m_iLoadedStorageMode. After a disk changes group, a chain of helpers rebuilds the group table
 * from the disks.
 */
#include "CDeviceHDDPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Dialogs/CDiskQuotaCfg.h"
#include "DeviceConfig/Dialogs/CHDDAttribute.h"
#include "DeviceConfig/Dialogs/CHDDGroupAttribute.h"
#include "DeviceConfig/Dialogs/CNFSSettings.h"
#include "DeviceConfig/Dialogs/DiskDialogChannels.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"
#include "InfoMgr/CapabilitySet/RAID.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>

#include <algorithm>
#include <cstring>

namespace {

// Result entries of the save report.
constexpr int kEntryHDD = 37;
constexpr int kEntryNFS = 38;
constexpr int kEntryHDDGroup = 39;
constexpr int kEntryStorageMode = 23;
constexpr int kEntryQuota = 44;

// Column positions in the disk table. The number column also holds the check box, and the status
// column also carries the raw status code as user data.
constexpr int kColumnNumber = 0;
constexpr int kColumnDriver = 1;
constexpr int kColumnCapacity = 2;
constexpr int kColumnFree = 3;
constexpr int kColumnStatus = 4;
constexpr int kColumnType = 5;
constexpr int kColumnGroup = 6;
constexpr int kColumnAttribute = 7;

// The disk records and the work state agree on this code, so ShowDeviceInfo_HDD() can look for it
// whichever of them filled the table.
constexpr uint32_t kStatusNoDisk = 14;
constexpr size_t kGroupChannelBytes = sizeof(CORLINK_SINGLE_HDGROUP::channel);

// Names the status found in a disk record. An unknown code gives null, which Translated() turns
// into an empty cell.
const char* StatusText(uint32_t status)
{
    switch (status) {
    case 0: return QT_TRANSLATE_NOOP("CDeviceConfig", "Normal Status");
    case 1: return QT_TRANSLATE_NOOP("CDeviceConfig", "Raw");
    case 2: return QT_TRANSLATE_NOOP("CDeviceConfig", "Error");
    case 3: return QT_TRANSLATE_NOOP("CDeviceConfig", "SMART State");
    case 4: return QT_TRANSLATE_NOOP("CDeviceConfig", "Unmatched");
    case 5: return QT_TRANSLATE_NOOP("CDeviceConfig", "Sleep");
    case 6: return QT_TRANSLATE_NOOP("CDeviceConfig", "Off Line");
    case 7: return QT_TRANSLATE_NOOP("CDeviceConfig", "Normal and Scalable");
    case kStatusNoDisk: return QT_TRANSLATE_NOOP("CDeviceConfig", "No HDD Found ");
    default: return nullptr;
    }
}

// The work state numbers its states differently from the disk records: 1 is "Hibernation" here but
// "Raw" in StatusText(), and 4 is "Raw" here but "Unmatched" there. The two functions must not be
// exchanged.
const char* WorkStateText(uint32_t status)
{
    switch (status) {
    case 0: return QT_TRANSLATE_NOOP("CDeviceConfig", "Active");
    case 1: return QT_TRANSLATE_NOOP("CDeviceConfig", "Hibernation");
    case 2: return QT_TRANSLATE_NOOP("CDeviceConfig", "Error");
    case 3: return QT_TRANSLATE_NOOP("CDeviceConfig", "Hibernation Error");
    case 4: return QT_TRANSLATE_NOOP("CDeviceConfig", "Raw");
    case 5: return QT_TRANSLATE_NOOP("CDeviceConfig", "Off Line");
    case 6: return QT_TRANSLATE_NOOP("CDeviceConfig", "Formatting HDD ");
    case kStatusNoDisk: return QT_TRANSLATE_NOOP("CDeviceConfig", "No HDD Found ");
    default: return nullptr;
    }
}

// The type is the index into the texts, so their order matters: type 2 is "NAS". A type past the
// last entry, from 5 on, gives null.
const char* TypeText(uint8_t type)
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("CDeviceConfig", "Local"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "ESATA"), QT_TRANSLATE_NOOP("CDeviceConfig", "NAS"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "iSCSI"), QT_TRANSLATE_NOOP("CDeviceConfig", "Virtual Disk") };
    return type < std::size(texts) ? texts[type] : nullptr;
}

// Indexed like the types: 0 to 2 have a text, anything higher gives null. The order of the texts
// must follow the device's codes.
const char* AttributeText(uint8_t attribute)
{
    static const char* const texts[] = { QT_TRANSLATE_NOOP("CDeviceConfig", "Read-Write"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "Redundant Disk"), QT_TRANSLATE_NOOP("CDeviceConfig", "Read-only Disk") };
    return attribute < std::size(texts) ? texts[attribute] : nullptr;
}

QString Translated(const char* text)
{
    return text ? CDeviceConfig::tr(text) : QString();
}

// Number 0 marks an entry as free. Fields other than the number and the channels keep their
// contents.
void ClearGroup(CORLINK_SINGLE_HDGROUP& group)
{
    group.number = 0;
    memset(group.channel, 0, kGroupChannelBytes);
}

}  // namespace

// The connections are made before any record is read, so the code that fills the widgets later has
// to block signals where a handler should not run.
CDeviceHDDPage::CDeviceHDDPage(const Context& context) : CDeviceConfigPage(context)
{
    connect(m_ui.m_pcomboBox_StorageMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceHDDPage::OnShowStorageMode);
    connect(m_ui.m_pHDDTreeView, &QAbstractItemView::clicked, this, &CDeviceHDDPage::EnableHDDButton);
    connect(m_ui.m_pHDDGroupBtn, &QPushButton::clicked, this, &CDeviceHDDPage::ShowHDDGroupDlg);
    connect(m_ui.m_pQuotaBtn, &QPushButton::clicked, this, &CDeviceHDDPage::OnQuotaBtnClick);
    connect(m_ui.m_pNFSBtn, &QPushButton::clicked, this, &CDeviceHDDPage::NFSConfig);
    connect(m_ui.m_pHDDModBtn, &QPushButton::clicked, this, &CDeviceHDDPage::ModifyHDD);
    connect(m_ui.m_pRaidConfigBtn, &QPushButton::clicked, this, &CDeviceHDDPage::OnRaidConfigBtnClick);
    ConnectActions();
}

// The mode box must have its items before ShowDeviceInfo_HDD() looks up the device's mode in it.
// The RAID box is connected last, and the unique connection keeps a repeated call from adding a
// second one.
void CDeviceHDDPage::FirstSelection()
{
    GetDeviceConfig_HDD();
    ShowHDDStorageMode();
    ShowDeviceInfo_HDD();
    connect(m_ui.m_pcheckBoxRaid, &QCheckBox::stateChanged, this, &CDeviceHDDPage::OnRaidEnabled,
            Qt::UniqueConnection);
}

bool CDeviceHDDPage::HasGroupConfig() const
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    return basic.valid && basic.SoftwareCapability.HDgroupConfig;
}

// Guards reading, comparing and saving the draw-frame record alike, so a device without the
// feature is never asked for it.
bool CDeviceHDDPage::HasDrawFrame() const
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    return basic.valid && basic.SoftwareCapability.DrawFrameRecord;
}

// One port of either kind is enough: counts of 0 and 2 give true, 0 and 0 give false.
bool CDeviceHDDPage::HasPortUsage() const
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    return basic.valid && basic.HardwareCapability.valid
        && (basic.HardwareCapability.eSATANum != 0 || basic.HardwareCapability.miniSASNum != 0);
}

// Two independent ways to qualify: capabilities that were read and don't rule quotas out, or a
// device type known to support them. With unread capabilities the type alone decides.
bool CDeviceHDDPage::QuotaRuleHolds() const
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    return (basic.valid && !basic.SoftwareCapability.NotSupportDiskQuota)
        || Zelvio::CDeviceAbilityMgr().IsSupportQuotaSettings(m_state.DeviceType());
}

// Turns slots counted from 0 into channel numbers counted from 1, so slot 0 becomes channel 1.
// Callers subtract 1 again to index m_quota. Without usable IP parameters a null pointer is passed
// to the listing.
std::vector<int> CDeviceHDDPage::QuotaChannels() const
{
    const tagCORLINK_IPPARACFG_V40* ip
        = m_state.bIpParaOk && m_state.ipParaV40.Allocated() ? &m_state.ipParaV40.Loaded() : nullptr;
    std::vector<int> channels;
    // IP channels above 64 have no quota record.
    for (const DiskDialogChannel& channel :
         ListDiskDialogChannels(m_state.devCfgV40.Loaded().device.channelCount, ip, QString(), QString())) {
        if (channel.slot >= 0 && channel.slot < kQuotaChannels)
            channels.push_back(channel.slot + 1);
    }
    return channels;
}

// Reads into the edited side and commits afterwards, so nothing counts as changed once the page is
// loaded. Optional records are requested under the same conditions as in the save. The return
// value is 1 whatever the reads gave.
int CDeviceHDDPage::GetDeviceConfig_HDD()
{
    // Failed reads leave the records as they were: the page shows them.
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    m_raidAbility = Zelvio::RAID();
    Zelvio::CCapabilityApp::GetDeviceRAIDParam(m_raidAbility, m_uRaidError, user);
    m_bRaidCapability = m_raidAbility.valid;
    business.GetNetDiskParameters(user, &m_netDiskCfg.Edited());
    business.GetHDParameters(user, &m_hdCfg.Edited());
    if (HasGroupConfig()) {
        business.GetHDGroupParameters(user, &m_groupCfg.Edited());
        m_groupCfg.Commit();
    }
    business.GetWorkStateParameters(user, &m_workState);
    if (HasDrawFrame()) {
        business.GetDrawFrameDiskQuota(user, &m_drawFrame.Edited());
        m_drawFrame.Commit();
    }
    if (HasPortUsage()) {
        business.GetESATAminiSASCfg(user, &m_portUsage.Edited());
        m_portUsage.Commit();
    }
    if (Zelvio::CDeviceAbilityMgr().IsDeviceX86NVR(m_state.DeviceType())) {
        // Shared with the rest of the window through m_state. ShowDeviceInfo_HDD() uses it to
        // decide whether the RAID box is shown and whether m_raidInfo has a say.
        m_state.bX86NVR = true;
        business.GetDiskRaidInfo(user, &m_raidInfo);
    }
    if (QuotaRuleHolds()) {
        const Zelvio::CStreamCfgBusiness streams;
        // One request per channel, each into its own slot: channel 5 goes to slot 4. The single
        // commit after the loop covers all slots.
        for (int channel : QuotaChannels())
            streams.GetQuotaSettings(user, channel, &m_quota.Edited(size_t(channel - 1)));
        m_quota.Commit();
    }
    m_netDiskCfg.Commit();
    m_hdCfg.Commit();
    return 1;
}

// The item data 0, 1 and 2 are the device's storage mode codes, on which OnShowStorageMode() and
// StorageModeOfCurrentItem() rely; an item's position may differ when a mode is left out. Items
// are appended without clearing the box, so a second call would list them twice.
void CDeviceHDDPage::ShowHDDStorageMode()
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    QComboBox* box = m_ui.m_pcomboBox_StorageMode;
    // Adding the first item makes it current and would otherwise run OnShowStorageMode() before
    // the device's mode is selected.
    const QSignalBlocker blocker(box);
    // Unknown capabilities count as support here, so the group mode is offered unless the device
    // denies it.
    const bool group = !basic.valid || !basic.SoftwareCapability.valid || basic.SoftwareCapability.HDgroupConfig;
    if (group)
        box->addItem(CDeviceConfig::tr("HDD Group Attribute"), 0);
    m_ui.m_pHDDGroupBtn->setVisible(group);
    const bool quota = QuotaRuleHolds();
    if (quota)
        box->addItem(CDeviceConfig::tr("Quota"), 1);
    m_ui.m_pQuotaBtn->setVisible(quota);
    if (basic.valid && basic.SoftwareCapability.valid && basic.SoftwareCapability.DrawFrameRecord) {
        box->addItem(CDeviceConfig::tr("Draw Frame"), 2);
        m_ui.m_pDrawFrameBtn->show();
    } else {
        m_ui.m_pDrawFrameBtn->hide();
        // The frame goes only when none of the three modes is offered.
        if (!group && !quota)
            m_ui.m_pStorageModeframe->hide();
    }
}

// Draws the page from the records in memory, apart from one probe of the device. It runs again
// after a format, a deletion or a change of attributes, so each widget state has to be set in a
// way that bears repeating. Later steps override earlier ones, which makes their order matter.
void CDeviceHDDPage::ShowDeviceInfo_HDD()
{
    const Zelvio::BasicCapability& basic = m_state.basicCapability;
    const Zelvio::CDeviceAbilityMgr ability;
    const CORLINK_DEVICECFG_V40& v40 = m_state.devCfgV40.Edited();
    const unsigned short type = m_state.DeviceType();
    m_ui.m_pRaidConfigBtn->setVisible(m_bRaidCapability || ability.IsSupportRHConfig(v40.supportFlags));
    m_ui.m_pSATASASConfigBtn->setVisible(HasPortUsage());
    m_ui.m_pLogBackupBtn->setVisible(ability.IsSupportCustomPro(type));
    m_ui.m_pHDDDeleteBtn->setVisible(basic.SoftwareCapability.DelInvalidDisk);
    m_ui.m_pHDDDeleteBtn->setEnabled(false);
    m_ui.m_pcheckBoxRaid->setVisible(m_state.bX86NVR);
    const bool raidOn = m_raidInfo.data[0] == 1;
    if (m_state.bX86NVR) {
        // Showing what the device holds is no switch.
        const QSignalBlocker blocker(m_ui.m_pcheckBoxRaid);
        m_ui.m_pcheckBoxRaid->setChecked(raidOn);
    }

    // Remembers the mode that later counts as unchanged; HasPendingChanges() and the save compare
    // with it.
    m_iLoadedStorageMode = v40.storageMode;
    QComboBox* box = m_ui.m_pcomboBox_StorageMode;
    {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(box->findData(m_iLoadedStorageMode));
    }
    // The signal was blocked above, so the buttons are set by this direct call. It is needed even
    // when the index did not change, as the signal would not come then.
    OnShowStorageMode(box->currentIndex());

    // Only whether the device answers; the data are the dialog's.
    tagCORLINK_NET_DISKCFG probe {};
    // Here 0 means that the call failed, the opposite of the business methods on this page, where
    // 0 is success. The button is disabled but not enabled again by this method.
    if (CORLINK_GetDVRConfig(m_state.userId, 1038, 0, &probe, sizeof probe, nullptr) == 0)
        m_ui.m_pNFSBtn->setEnabled(false);
    // For these recorders the RAID switch replaces the visibility chosen above from the
    // capabilities.
    if (m_state.bX86NVR)
        m_ui.m_pRaidConfigBtn->setVisible(raidOn);

    // A device that reports no disk records may still report volumes in its work state, so those
    // fill the table instead.
    if (m_hdCfg.Edited().diskCount == 0)
        ShowWorkStateRows();
    else
        ShowDiskRows();

    // The position in this array is the storage mode code, so the order must match the item data
    // of the mode box.
    QPushButton* const modeButtons[] = { m_ui.m_pHDDGroupBtn, m_ui.m_pQuotaBtn, m_ui.m_pDrawFrameBtn };
    // Locks the box when the button of the device's own mode is disabled. If mode 2 is loaded but
    // "Draw Frame" isn't offered, the lookup gives -1, OnShowStorageMode() enables the group
    // button only, and the box is locked. The range test keeps other codes from indexing past the
    // array.
    if (m_iLoadedStorageMode >= 0 && m_iLoadedStorageMode < 3 && !modeButtons[m_iLoadedStorageMode]->isEnabled())
        box->setEnabled(false);
    // Has to come after the visibility calls above, which would show some of these widgets again.
    if (type == CDeviceConfigState::kTypeWithoutNumber) {
        for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.m_pStorageModeframe, m_ui.m_pNFSBtn,
                 m_ui.m_pcheckBoxRaid, m_ui.m_pRaidConfigBtn, m_ui.m_pHDDModBtn, m_ui.m_pSATASASConfigBtn,
                 m_ui.m_pLogBackupBtn })
            widget->hide();
    }
    CTableView* table = m_ui.m_pHDDTreeView;
    // The delete button was disabled at the start; one row with the "no disk" code is enough to
    // enable it. It must follow the filling of the table, whose status data it reads.
    for (int row = 0; row < table->GetRowCount(); ++row) {
        if (table->GetUserDefineData(row, kColumnStatus).toUInt() == kStatusNoDisk)
            m_ui.m_pHDDDeleteBtn->setEnabled(true);
    }
}

// Used when there are no disk records to edit, so the columns that would need them are hidden and
// the group button is disabled.
void CDeviceHDDPage::ShowWorkStateRows()
{
    CTableView* table = m_ui.m_pHDDTreeView;
    m_ui.m_pHDDGroupBtn->setEnabled(false);
    m_ui.m_pHDDFromatBtn->setEnabled(false);
    for (int column : { kColumnDriver, kColumnType, kColumnGroup, kColumnAttribute })
        table->setColumnHidden(column, true);
    table->Clear();
    // Slots without a volume are skipped, but the number shown is still the slot plus one: volumes
    // in slots 0 and 2 give two rows showing 1 and 3.
    for (int i = 0; i < kMaxDisks; ++i) {
        const CORLINK_DISKSTATE& disk = m_workState.disk[i];
        if (disk.volume == 0)
            continue;
        const int row = table->AddBottomLevelItem();
        table->SetCheckState(row, kColumnNumber, false);
        table->SetText(row, kColumnNumber, QString::number(i + 1));
        table->SetText(row, kColumnCapacity, QString::number(disk.volume));
        table->SetText(row, kColumnFree, QString::number(disk.freeSpace));
        table->SetText(row, kColumnStatus, Translated(WorkStateText(disk.state)));
        // Keeps the raw code beside the translated text, which differs by language and can't be
        // compared.
        table->SetUserDefineData(row, kColumnStatus, disk.state);
        // Formatting was disabled before the loop and becomes possible with the first volume
        // found.
        m_ui.m_pHDDFromatBtn->setEnabled(true);
    }
}

// Builds the table anew with every check box cleared; ModifyHDD() restores the marks itself.
void CDeviceHDDPage::ShowDiskRows()
{
    CTableView* table = m_ui.m_pHDDTreeView;
    const unsigned short type = m_state.DeviceType();
    table->Clear();
    const CORLINK_HDCFG& disks = m_hdCfg.Edited();
    // The device's own count is limited to the size of the table, so a larger one cannot lead past
    // the array.
    const int count = int(std::min<uint32_t>(disks.diskCount, kMaxDisks));
    for (int i = 0; i < count; ++i) {
        const CORLINK_SINGLE_HD& disk = disks.disk[i];
        const int row = table->AddBottomLevelItem();
        table->SetCheckState(row, kColumnNumber, false);
        // Devices count disks from 0 and the table from 1: disk 0 shows as 1. Adding in 64 bits
        // keeps the largest number from wrapping to 0. ModifyHDD() undoes this shift to find the
        // record.
        table->SetText(row, kColumnNumber, QString::number(qint64(disk.number) + 1));
        if (type == CDeviceConfigState::kTypeWithoutNumber)
            table->SetText(row, kColumnDriver, QString(QLatin1Char(disk.driveLetter)));
        table->SetText(row, kColumnCapacity, QString::number(disk.capacity));
        table->SetText(row, kColumnFree, QString::number(disk.freeSpace));
        table->SetText(row, kColumnStatus, Translated(StatusText(disk.status)));
        table->SetUserDefineData(row, kColumnStatus, disk.status);
        table->SetText(row, kColumnType, Translated(TypeText(disk.type)));
        if (type != CDeviceConfigState::kTypeSmallRecorder) {
            // Two digits at least: group 3 becomes "03" after the translated word, group 12 stays
            // "12".
            table->SetText(row, kColumnGroup, CDeviceConfig::tr("Group") + QString::asprintf("%02u", disk.group));
            table->SetText(row, kColumnAttribute, Translated(AttributeText(disk.attribute)));
        }
    }
    if (type == CDeviceConfigState::kTypeSmallRecorder) {
        table->setColumnHidden(kColumnGroup, true);
        table->setColumnHidden(kColumnAttribute, true);
    } else {
        table->setColumnHidden(kColumnDriver, type != CDeviceConfigState::kTypeWithoutNumber);
    }
}

// Enables the button of the chosen mode and disables the other two. No selection counts as mode 0,
// the group mode; a code outside 0 to 2 changes nothing.
void CDeviceHDDPage::OnShowStorageMode(int index)
{
    const int mode = index >= 0 ? m_ui.m_pcomboBox_StorageMode->itemData(index).toInt() : 0;
    if (mode < 0 || mode > 2)
        return;
    m_ui.m_pHDDGroupBtn->setEnabled(mode == 0);
    m_ui.m_pQuotaBtn->setEnabled(mode == 1);
    m_ui.m_pDrawFrameBtn->setEnabled(mode == 2);
}

void CDeviceHDDPage::EnableHDDButton(const QModelIndex& index)
{
    // A click on a row's check box leaves the view's current row where it
    // was; Modify edits the current row, so it becomes the row clicked.
    if (index.isValid())
        m_ui.m_pHDDTreeView->setCurrentIndex(index.siblingAtColumn(kColumnNumber));
    m_ui.m_pHDDFromatBtn->setEnabled(true);
    // Modify needs a disk record to edit, and rows that came from the work state have none.
    m_ui.m_pHDDModBtn->setEnabled(m_hdCfg.Edited().diskCount > 0);
}

// Without a current item the data are invalid and convert to 0, the code of the group mode, so a
// caller that must tell the two apart checks the index first.
int CDeviceHDDPage::StorageModeOfCurrentItem() const
{
    return m_ui.m_pcomboBox_StorageMode->currentData().toInt();
}

void CDeviceHDDPage::SetDeviceInfo_HDD()
{
    // Visible to the page, not on screen: a save from another page keeps
    // the mode the user chose here.
    QComboBox* box = m_ui.m_pcomboBox_StorageMode;
    // An empty selection would read as mode 0 and overwrite the device's mode, hence the index
    // test.
    if (box->isVisibleTo(m_ui.page_HDD) && box->currentIndex() >= 0)
        m_state.devCfgV40.Edited().storageMode = uint8_t(StorageModeOfCurrentItem());
}

// From the shared device record only the storage mode is compared, so a changed device name does
// not count as a change of this page.
bool CDeviceHDDPage::HasPendingChanges() const
{
    return m_hdCfg.Differs() || m_netDiskCfg.Differs() || (HasGroupConfig() && m_groupCfg.Differs())
        || (HasDrawFrame() && m_drawFrame.Differs()) || (HasPortUsage() && m_portUsage.Differs())
        || m_state.devCfgV40.Edited().storageMode != m_iLoadedStorageMode;
}

// Sends one record after another; a refusal doesn't keep the later ones from being sent. Records
// sent directly are committed only on result 0, so a refused one still differs and goes again with
// the next save.
void CDeviceHDDPage::SaveDeviceInfo_HDD()
{
    using Log = Zelvio::tagOperationLog;
    // A device removed while the window was open gets nothing.
    if (Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_state.userId).Empty())
        return;
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    m_window.SaveItem(m_hdCfg, kEntryHDD,
        [&](const CORLINK_HDCFG& record) { return business.SetHDParameters(user, &record); }, Log::HDDParamConfig,
        QT_TRANSLATE_NOOP("QObject", "HDD Param Configuration"));
    if (m_window.SaveItem(m_netDiskCfg, kEntryNFS,
            [&](const tagCORLINK_NET_DISKCFG& record) { return business.SetNetDiskParameters(user, &record); },
            Log::HDDParamConfig, QT_TRANSLATE_NOOP("QObject", "NFS Param Configuration"))
        && !m_state.bZK7700)
        m_state.bNeedReboot = true;
    // The disks go before the groups, so the device has each disk's new group number when the
    // group table arrives.
    if (HasGroupConfig()) {
        m_window.SaveItem(m_groupCfg, kEntryHDDGroup,
            [&](const CORLINK_HDGROUP_CFG& record) { return business.SetHDGroupParameters(user, &record); },
            Log::HDDParamConfig, QT_TRANSLATE_NOOP("QObject", "HDD Group Param Configuration"));
    }
    if (QuotaRuleHolds())
        SaveQuotas();
    if (HasDrawFrame() && m_drawFrame.Differs()) {
        const int result = business.SetDrawFrameDiskQuota(user, &m_drawFrame.Edited());
        m_state.saveResult[19] = result;
        if (result == 0)
            m_drawFrame.Commit();
    }
    if (HasPortUsage() && m_portUsage.Differs()) {
        const int result = business.SetESATAminiSASCfg(user, &m_portUsage.Edited());
        m_state.saveResult[22] = result;
        if (result == 0) {
            m_portUsage.Commit();
            // Port usage sets a flag of its own, unlike the network disks and the storage mode,
            // which set bNeedReboot.
            m_state.bRebooting = true;
        }
    }
    CORLINK_DEVICECFG_V40& v40 = m_state.devCfgV40.Edited();
    if (v40.storageMode != m_iLoadedStorageMode) {
        // There is no separate call for the mode: the whole device record is sent, including edits
        // other pages have stored in it.
        const int result = business.SetDeviceV40Parameters(user, &v40);
        m_state.saveResult[kEntryStorageMode] = result;
        if (result == 0) {
            m_iLoadedStorageMode = v40.storageMode;
            // Only the mode is copied to the loaded side. Other differences in the record remain
            // pending for the pages they belong to.
            m_state.devCfgV40.Loaded().storageMode = v40.storageMode;
            m_state.bNeedReboot = true;
        }
    }
}

// Goes through the channels that were read and sends those whose quota changed. However many were
// written, the log gets one entry.
void CDeviceHDDPage::SaveQuotas()
{
    // Only a written channel becomes loaded: a refused one stays edited,
    // is reported and goes again with the next save.
    const Zelvio::CStreamCfgBusiness streams;
    bool written = false;
    for (int channel : QuotaChannels()) {
        const size_t slot = size_t(channel - 1);
        if (!m_quota.Differs(slot))
            continue;
        const int result = streams.SetQuotaSettings(m_state.userId, channel, &m_quota.Edited(slot));
        // Any result from 0 up is a success here, while the other saves on this page test for
        // exactly 0.
        if (result >= 0) {
            m_quota.Commit(slot);
            written = true;
        } else {
            // All channels share one entry in the report, so with several refusals the last result
            // stands.
            m_state.saveResult[kEntryQuota] = result;
        }
    }
    if (written)
        m_window.AddItemLog(Zelvio::tagOperationLog::HDDParamConfig,
                            QT_TRANSLATE_NOOP("QObject", "HDD Quota Configuration"));
}

// Counts membership from the disks, not from the group table: a group is empty when no disk within
// the reported count names it.
bool CDeviceHDDPage::IsHDGroupEmpty(int group) const
{
    const CORLINK_HDCFG& disks = m_hdCfg.Edited();
    const int count = int(std::min<uint32_t>(disks.diskCount, kMaxDisks));
    for (int i = 0; i < count; ++i) {
        if (int(disks.disk[i].group) == group)
            return false;
    }
    return true;
}

// Looks at every entry, free ones too. These hold number 0, so asking for group 0 gives false
// while any entry is free.
bool CDeviceHDDPage::IsNewHDGroup(int group) const
{
    const CORLINK_HDGROUP_CFG& groups = m_groupCfg.Edited();
    return std::none_of(std::begin(groups.group), std::end(groups.group),
                        [group](const CORLINK_SINGLE_HDGROUP& entry) { return int(entry.number) == group; });
}

// Returns a position in the group array, or -1 when the table is full, by its count or because no
// entry has number 0.
int CDeviceHDDPage::GetEmptyHDGroupIndex() const
{
    const CORLINK_HDGROUP_CFG& groups = m_groupCfg.Edited();
    if (groups.groupCount >= kMaxGroups)
        return -1;
    for (int i = 0; i < kMaxGroups; ++i) {
        if (groups.group[i].number == 0)
            return i;
    }
    return -1;
}

// Takes the device's number, counted from 0, and returns the array position, or -1 for a negative
// or unknown number.
int CDeviceHDDPage::GetHDDIndexByNo(int diskNo) const
{
    if (diskNo < 0)
        return -1;
    const CORLINK_HDCFG& disks = m_hdCfg.Edited();
    for (int i = 0; i < kMaxDisks; ++i) {
        if (int64_t(disks.disk[i].number) == diskNo)
            return i;
    }
    return -1;
}

// Does not check whether the group exists already; the caller asks IsNewHDGroup() first, or the
// group would be entered twice. With no free entry the call has no effect.
void CDeviceHDDPage::AddHDGroup(int group)
{
    const int free = GetEmptyHDGroupIndex();
    if (free < 0)
        return;
    CORLINK_HDGROUP_CFG& groups = m_groupCfg.Edited();
    // Clearing first gives the new group no channels, whatever the entry held before.
    ClearGroup(groups.group[free]);
    groups.group[free].number = uint32_t(group);
    ++groups.groupCount;
}

// Frees entries with a number out of range or without disks and counts the rest afresh, so
// groupCount is right even if it was not before. Freed entries may leave gaps between used ones.
void CDeviceHDDPage::RemoveEmptyHDGroup()
{
    CORLINK_HDGROUP_CFG& groups = m_groupCfg.Edited();
    uint32_t kept = 0;
    for (CORLINK_SINGLE_HDGROUP& entry : groups.group) {
        if (entry.number < 1 || entry.number > kMaxGroups || IsHDGroupEmpty(int(entry.number)))
            ClearGroup(entry);
        else
            ++kept;
    }
    groups.groupCount = kept;
}

// A selection sort by group number that moves free entries to the end. Numbers 3, 0, 1 become 1,
// 0, 3 after the first step and 1, 3, 0 after the second. Used numbers must be below 17 to come
// before the free ones, which RemoveEmptyHDGroup() sees to by dropping those above kMaxGroups.
void CDeviceHDDPage::ResortHDGroupInfo()
{
    // A free entry sorts as 17; the reserved bytes stay in their place.
    CORLINK_HDGROUP_CFG& groups = m_groupCfg.Edited();
    const auto key = [](const CORLINK_SINGLE_HDGROUP& entry) { return entry.number == 0 ? 17u : entry.number; };
    for (int position = 0; position < kMaxGroups - 1; ++position) {
        int smallest = -1;
        for (int later = position + 1; later < kMaxGroups; ++later) {
            if (groups.group[later].number != 0
                && (smallest < 0 || groups.group[later].number < groups.group[smallest].number))
                smallest = later;
        }
        // Skips when only free entries follow or when the entry here is already the smallest, so
        // equal numbers are not exchanged.
        if (smallest < 0 || key(groups.group[smallest]) >= key(groups.group[position]))
            continue;
        CORLINK_SINGLE_HDGROUP& a = groups.group[position];
        CORLINK_SINGLE_HDGROUP& b = groups.group[smallest];
        std::swap(a.number, b.number);
        // The channels travel with their number; swapping the number alone would give a group
        // another group's channels.
        std::swap_ranges(a.channel, a.channel + kGroupChannelBytes, b.channel);
    }
}

// Brings the group table in line with the disks after one changed its group. With groups 1 and 2
// in use, moving the only disk of group 2 to 5 adds 5, clears 2 and sorts to 1, 5, with a count of
// 2. Sorting comes last because removal leaves gaps.
void CDeviceHDDPage::ResetHDGroupInfo()
{
    CORLINK_HDGROUP_CFG& groups = m_groupCfg.Edited();
    for (int i = 0; i < kMaxGroups; ++i) {
        const uint32_t group = m_hdCfg.Edited().disk[i].group;
        // Group 0 means an entry without a group. Asking IsNewHDGroup() each time keeps two disks
        // of one new group from adding it twice.
        if (group > 0 && IsNewHDGroup(int(group)) && groups.groupCount < kMaxGroups)
            AddHDGroup(int(group));
    }
    RemoveEmptyHDGroup();
    ResortHDGroupInfo();
}

// The dialog gets its own copy of the groups, which the last function writes back to the edited
// record. The IP parameters are passed as a pointer, null when they were never allocated.
void CDeviceHDDPage::ShowHDDGroupDlg()
{
    CHDDGroupAttribute dialog(&m_window);
    const tagCORLINK_IPPARACFG_V40* ip = m_state.ipParaV40.Allocated() ? &m_state.ipParaV40.Edited() : nullptr;
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("HDD Group Settings"),
        [&](CHDDGroupAttribute& d) {
            d.m_byAnalogChanNum = m_state.devCfgV40.Edited().device.channelCount;
            d.m_pIPParaCfg = ip;
            d.m_HDGroupCfg = m_groupCfg.Edited();
        },
        [](CHDDGroupAttribute& d) { d.ShowHDDGroupInfo(); },
        [&](CHDDGroupAttribute& d) { m_groupCfg.Edited() = d.m_HDGroupCfg; });
}

// SetQuotaInfo() hands over everything at once, so the step that would show the data is left
// empty. GetQuotaInfo() writes the result into the edited array, and SaveQuotas() sends it later.
void CDeviceHDDPage::OnQuotaBtnClick()
{
    CDiskQuotaCfg dialog(&m_window);
    const tagCORLINK_IPPARACFG_V40* ip = m_state.ipParaV40.Allocated() ? &m_state.ipParaV40.Edited() : nullptr;
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Quota Settings"),
        [&](CDiskQuotaCfg& d) {
            d.SetQuotaInfo(m_state.userId, m_quota.EditedArray(), m_state.devCfgV40.Edited().device.channelCount,
                           ip, m_hdCfg.Edited());
        },
        [](CDiskQuotaCfg&) {}, [&](CDiskQuotaCfg& d) { d.GetQuotaInfo(m_quota.EditedArray()); });
}

// Only the edited record is changed here. Saving it asks for a reboot, except where bZK7700 is
// set.
void CDeviceHDDPage::NFSConfig()
{
    CNFSSettings dialog(&m_window);
    const bool ipSan = m_state.bSupportIPSAN;
    OpenSettingsDialog(dialog, CDeviceConfig::tr("Net Disk Settings"), m_netDiskCfg.Edited(),
                       &CNFSSettings::m_NetDiskCfg, [ipSan](CNFSSettings& d) { d.ShowNFSInfo(ipSan); });
}

// Edits the disk of the table's current row, which EnableHDDButton() sets on a click, and not the
// checked ones. The check marks are collected first because redrawing the page clears them.
void CDeviceHDDPage::ModifyHDD()
{
    CTableView* table = m_ui.m_pHDDTreeView;
    std::vector<bool> checked;
    for (int row = 0; row < table->GetRowCount(); ++row)
        checked.push_back(table->model()->index(row, kColumnNumber).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    const int row = table->currentIndex().row();
    // No current row and a cell without a number both end as 0, so one test below covers them.
    const int shown = row >= 0 ? table->GetText(row, kColumnNumber).toInt() : 0;
    if (shown < 1)
        return;
    CORLINK_HDCFG& disks = m_hdCfg.Edited();
    const int count = int(std::min<uint32_t>(disks.diskCount, kMaxDisks));
    int index = -1;
    for (int i = 0; i < count; ++i) {
        // Reverses the shift made for display: a row showing 3 belongs to the record with number
        // 2, wherever that stands in the array.
        if (int64_t(disks.disk[i].number) + 1 == shown)
            index = i;
    }
    // No disk of that number: nothing to edit (not the first entry).
    if (index < 0)
        return;
    // A reference into the edited record, so what the dialog's last function writes becomes a
    // pending change directly.
    CORLINK_SINGLE_HD& disk = disks.disk[index];
    CHDDAttribute dialog(&m_window);
    const bool accepted = OpenSettingsDialog(
        dialog, CDeviceConfig::tr("HDD Attribute Settings"),
        [&](CHDDAttribute& d) {
            // The dialog is given the number counted from 0, as the device has it, and not the
            // array position found above.
            d.m_nHDDIndex = shown - 1;
            d.m_nAttribute = disk.attribute;
            d.m_nGroupNo = int(disk.group);
            d.m_nStorageMode = StorageModeOfCurrentItem();
            d.m_HDGroupCfg = m_groupCfg.Edited();
        },
        [](CHDDAttribute& d) { d.ShowHDDAttribute(); },
        [&](CHDDAttribute& d) {
            disk.attribute = uint8_t(d.m_nAttribute);
            disk.group = uint32_t(d.m_nGroupNo);
        });
    if (!accepted)
        return;
    // The groups must follow the disk's new group before the page is drawn and before the next
    // save sends both records.
    ResetHDGroupInfo();
    ShowDeviceInfo_HDD();
    // Stays disabled until the next click on a row enables it again.
    m_ui.m_pHDDModBtn->setEnabled(false);
    // Marks are restored by row position, which holds because the table was rebuilt from the same
    // disk records. Both bounds are tested in case the number of rows differs.
    for (int r = 0; r < table->GetRowCount() && r < int(checked.size()); ++r)
        table->SetCheckState(r, kColumnNumber, checked[size_t(r)]);
}

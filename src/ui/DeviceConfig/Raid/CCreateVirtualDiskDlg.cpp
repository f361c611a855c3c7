/*
 * Lists the space slots of one array, creates a virtual disk in a free slot and deletes the one in
 * an allocated slot. The table is a view of m_pSpace: each row carries its slot's place as user
 * data, and the current row decides which button is enabled and which slot a request addresses.
 * After the device accepts a change, GetArrayInfo reads the space and the virtual disks into the
 * opener's records and UpdateList rebuilds the rows from them. With unusable arguments the
 * constructor stops before it stores the records or connects the buttons.
 */
#include "CCreateVirtualDiskDlg.h"

#include "ui_CCreateVirtualDiskDlg.h"

#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/RAID.h"
#include "Public/CComboBox.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxSlots = 128;
// Capacities are counted in kilobytes, so 2^20 of them make a gigabyte.
constexpr uint64_t kGb = uint64_t(1) << 20;

uint64_t SlotCapacity(const tagCORLINK_SPACE_SLOT& slot)
{
    return CRaidConfig::JoinSize(slot.capacityHigh, slot.capacityLow);
}

}  // namespace

CCreateVirtualDiskDlg::CCreateVirtualDiskDlg(int userId, int arrayIndex, const tagCORLINK_ARRAY_LIST* arrays,
                                             tagCORLINK_VD_LIST* virtualDisks,
                                             tagCORLINK_ARRAY_SPACE_ALLOC_INFO* space, const Zelvio::RAID* raid,
                                             QWidget* parent)
    : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 420, 500);
    SetShowOKBtn(false);
    Ui::CCreateVirtualDiskDlgClass& ui = *m_pUi;
    ui.m_pNameEdit->setValidator(new CDeviceRegExpValidator(15, this));
    // Eight digits at most, so the product in OnCreate stays far inside 64 bits: 99999999 GB is
    // about 1.05e14 KB.
    ui.m_pCapacityEdit->setMaxLength(8);
    ui.m_pCapacityEdit->setValidator(new CIntValidator(1, 99999999, this));
    ui.m_pCreateBtn->setEnabled(false);
    ui.m_pDeleteBtn->setEnabled(false);
    // Without its records the dialog is a bare form.
    if (userId < 0 || arrayIndex < 0 || arrayIndex >= 8 || !arrays || !virtualDisks || !space)
        return;
    m_iUserId = userId;
    m_iArrayIndex = arrayIndex;
    m_pArrays = arrays;
    m_pVirtualDisks = virtualDisks;
    // While this is null CurrentSlot returns -1, which makes OnCreate and OnDelete return at once.
    m_pSpace = space;
    ui.m_pNameLabel->setText(GetNameStr(arrays->array[arrayIndex].name));
    static const char* const kInitTypes[] = { QT_TR_NOOP("Quickly Initialize"), QT_TR_NOOP("Foreground Initialize"),
        QT_TR_NOOP("Background Initialize") };
    const bool ability = raid && raid->valid;
    // Null when the capability is absent or not valid. A raid that is present but not valid then
    // lists all three types, while a null raid leaves the box empty.
    const std::vector<int32_t>* offered = ability ? &raid->VdInitType.values : nullptr;
    if (offered && std::find(offered->begin(), offered->end(), 3) != offered->end()) {
        // 3 is "not initialised": nothing to choose, and 0 goes out.
        ui.m_plabelType->hide();
        ui.m_pTypeCmb->hide();
    } else if (raid) {
        for (int code = 0; code < 3; ++code) {
            // The code travels as item data because a type left out shifts the indexes: with 0 and
            // 2 offered, the second item has index 1 but data 2.
            if (!offered || std::find(offered->begin(), offered->end(), code) != offered->end())
                ui.m_pTypeCmb->addItem(tr(kInitTypes[code]), code);
        }
    }
    CTableView* list = ui.m_pVirtualDiskList;
    list->SetHeaderLabels({ tr("Index"), tr("Name"), tr("Capacity(GB)"), tr("Status") });
    list->SetColumnWidths({ 40, 100, 100, 80 });
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CCreateVirtualDiskDlg::OnListSelectionChanged);
    connect(ui.m_pDeleteBtn, &QPushButton::clicked, this, &CCreateVirtualDiskDlg::OnDelete);
    connect(ui.m_pCreateBtn, &QPushButton::clicked, this, &CCreateVirtualDiskDlg::OnCreate);
    UpdateList();
}

CCreateVirtualDiskDlg::~CCreateVirtualDiskDlg() = default;

// An id that is not in the list gives an empty name; if an id occurs twice, the later entry wins.
QString CCreateVirtualDiskDlg::VirtualDiskName(uint16_t id) const
{
    QString name;
    for (uint32_t i = 0; i < m_pVirtualDisks->count && i < 128; ++i) {
        if (m_pVirtualDisks->vd[i].id == id)
            name = GetNameStr(m_pVirtualDisks->vd[i].name);
    }
    return name;
}

// Rebuilds the rows from m_pSpace and selects the first. Small slots are skipped, so row and place
// can differ: if slot 0 is under a gigabyte, row 0 holds place 1 and shows index 2.
void CCreateVirtualDiskDlg::UpdateList()
{
    CTableView* list = m_pUi->m_pVirtualDiskList;
    list->Clear();
    for (int i = 0; i < m_pSpace->count && i < kMaxSlots; ++i) {
        const tagCORLINK_SPACE_SLOT& slot = m_pSpace->slot[i];
        // Under a gigabyte is no room for a virtual disk.
        if (SlotCapacity(slot) < kGb)
            continue;
        const int row = list->AddBottomLevelItem();
        const bool allocated = slot.allocated == 1;
        list->SetText(row, 0, QString::number(i + 1));
        list->SetText(row, 1, allocated ? VirtualDiskName(slot.id) : QString());
        // Whole gigabytes, rounded down: 1572864 KB shows as 1.
        list->SetText(row, 2, QString::number(SlotCapacity(slot) / kGb));
        list->SetText(row, 3, allocated ? tr("Allocated") : tr("Unallocated"));
        list->SetUserDefineData(row, 3, int(slot.id));
        // The place in m_pSpace, which CurrentSlot reads back instead of trusting the row number.
        list->SetUserDefineData(row, 0, i);
    }
    if (list->GetRowCount() > 0) {
        list->setCurrentIndex(list->SetIndex(0, 0));
        UpdateSelectInfo();
    }
}

int CCreateVirtualDiskDlg::CurrentSlot() const
{
    CTableView* list = m_pUi->m_pVirtualDiskList;
    const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
    if (!m_pSpace || row < 0 || row >= kMaxSlots)
        return -1;
    return list->GetUserDefineData(row, 0).toInt();
}

// Gives the slot's id, which the device is addressed by, not its place in m_pSpace. For an
// allocated slot the same id finds the virtual disk's name, so OnDelete can send it as the virtual
// disk's number.
int CCreateVirtualDiskDlg::GetAvailableSlot() const
{
    const int slot = CurrentSlot();
    return slot < 0 ? -1 : m_pSpace->slot[slot].id;
}

void CCreateVirtualDiskDlg::OnListSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    UpdateSelectInfo();
}

// Create and delete exclude each other: one needs a slot that is not allocated, the other an
// allocated one. The capacity starts at the slot's whole gigabytes, so leaving it unchanged asks
// for all of the slot but a rest under one gigabyte.
void CCreateVirtualDiskDlg::UpdateSelectInfo()
{
    Ui::CCreateVirtualDiskDlgClass& ui = *m_pUi;
    const int place = CurrentSlot();
    if (place < 0) {
        ui.m_pCreateBtn->setEnabled(false);
        ui.m_pDeleteBtn->setEnabled(false);
        return;
    }
    const tagCORLINK_SPACE_SLOT& slot = m_pSpace->slot[place];
    ui.m_pDeleteBtn->setEnabled(slot.allocated == 1);
    ui.m_pCreateBtn->setEnabled(slot.allocated != 1);
    ui.m_pNameEdit->setText(VirtualDiskName(slot.id));
    ui.m_pCapacityEdit->setText(QString::number(SlotCapacity(slot) / kGb));
}

// Checks slot, name, capacity and id range in turn and stops at the first refusal; the device is
// asked once all have passed.
void CCreateVirtualDiskDlg::OnCreate()
{
    Ui::CCreateVirtualDiskDlgClass& ui = *m_pUi;
    const int slot = GetAvailableSlot();
    if (slot < 0)
        return;
    const QString name = ui.m_pNameEdit->text().trimmed();
    if (name.isEmpty()) {
        Refuse(ui.m_pNameEdit, tr("Name cannot be empty."));
        return;
    }
    // A letter the device's code page lacks would name the disk with "?".
    if (!qZelvio::DeviceCanStore(name)) {
        Refuse(ui.m_pNameEdit, qZelvio::DeviceCannotStoreMessage());
        return;
    }
    const QString capacity = ui.m_pCapacityEdit->text().trimmed();
    if (capacity.isEmpty()) {
        Refuse(ui.m_pCapacityEdit, tr("Capacity cannot be empty."));
        return;
    }
    // The record keeps 8 bits of the slot; a larger id would name another.
    if (slot > 0xFF) {
        Refuse(ui.m_pVirtualDiskList, tr("Failed to create virtual disk!"), false);
        return;
    }
    tagCORLINK_CREATE_VD_PARAM record {};
    record.arrayId = m_pArrays->array[m_iArrayIndex].id;
    record.slot = uint8_t(slot);
    // An empty box has no current data, and toInt then gives 0.
    record.initType = uint8_t(ui.m_pTypeCmb->currentData().toInt());
    const uint64_t kilobytes = capacity.toULongLong() * kGb;
    // The size goes out in two halves: 5000 GB is 5242880000 KB, sent as high 1 and low 947912704.
    record.capacityHigh = uint32_t(kilobytes >> 32);
    record.capacityLow = uint32_t(kilobytes & 0xFFFFFFFFu);
    const std::string bytes = qZelvio::ConvertFromUnicodeQString(name, true);
    // The record starts zeroed, so a shorter name ends in zeros; one that fills the field goes out
    // without a terminator.
    memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));
    if (!CORLINK_CreateVD(m_iUserId, &record)) {
        ReportSdkFailure(this, tr("Failed to create virtual disk!"));
        return;
    }
    Notify(tr("Create virtual disk succeed."));
    // If the read fails the old rows stay, and GetArrayInfo has already told the user.
    if (GetArrayInfo())
        UpdateList();
}

void CCreateVirtualDiskDlg::OnDelete()
{
    const int slot = GetAvailableSlot();
    if (slot < 0)
        return;
    if (CWarningDlg::CheckMessageInfo(tr("Delete Virtual Disk"),
            tr("Delete virtual disk will make all the data of the virtual disk lost,are you sure you want to "
               "continue?"),
            this)
        != 1)
        return;
    if (!CORLINK_DelVD(m_iUserId, uint32_t(slot))) {
        ReportSdkFailure(this, tr("Failed to delete virtual disk!"));
        return;
    }
    Notify(tr("Delete virtual disk succeed."));
    if (GetArrayInfo())
        UpdateList();
}

// UpdateList needs both records, slots from one and names from the other, so both are read.
// Stopping at the first failure keeps the SDK's last error that of the read being reported.
bool CCreateVirtualDiskDlg::GetArrayInfo()
{
    Zelvio::CDeviceCfgBusiness business;
    QString failure;
    if (business.GetArrayAllocParameters(m_iUserId, m_pArrays->array[m_iArrayIndex].id, m_pSpace) != 0)
        failure = tr("Failed to get array capacity allocation information!");
    else if (business.GetVirtualDiskParameters(m_iUserId, m_pVirtualDisks) != 0)
        failure = tr("Failed to get the information of virtual disk!");
    else
        return true;
    ReportSdkFailure(this, failure);
    return false;
}

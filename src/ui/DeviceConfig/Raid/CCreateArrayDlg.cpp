#include "CCreateArrayDlg.h"

#include "ui_CCreateArrayDlg.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/CapabilitySet/RAID.h"
#include "Public/CComboBox.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

const char* const kInitTypes[] = { QT_TRANSLATE_NOOP("CCreateArrayDlg", "Quickly Initialize"),
    QT_TRANSLATE_NOOP("CCreateArrayDlg", "Foreground Initialize"),
    QT_TRANSLATE_NOOP("CCreateArrayDlg", "Background Initialize"),
    QT_TRANSLATE_NOOP("CCreateArrayDlg", "Not Initialized") };

bool Contains(const std::vector<int32_t>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

CCreateArrayDlg::CCreateArrayDlg(int userId, int supportedRaidTypes, const tagCORLINK_PHY_DISK_LIST* disks,
                                 const Zelvio::RAID* raid, QWidget* parent)
    : CSettingsDialog(parent),
      m_iUserId(userId),
      m_iSupportedRaidTypes(supportedRaidTypes),
      m_pRaid(raid),
      m_pDisks(std::make_unique<tagCORLINK_PHY_DISK_LIST>())
{
    SetUpForm(m_pUi, 400, 320);
    Ui::CCreateArrayDlgClass& ui = *m_pUi;
    ui.m_pNameEdit->setValidator(new CDeviceRegExpValidator(15, this));
    if (disks)
        *m_pDisks = *disks;
    InitUi();
    connect(ui.m_pNameEdit, &QLineEdit::textChanged, this, &CCreateArrayDlg::OnUpDateArraySize);
    connect(ui.m_pDiskList->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { OnDiskListDataChanged(topLeft); });
    connect(ui.m_pTypeCmb, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CCreateArrayDlg::OnRaidTypeChanged);
    TakeOverConfirm(&CCreateArrayDlg::OnOK);
}

CCreateArrayDlg::~CCreateArrayDlg() = default;

bool CCreateArrayDlg::HasInitType() const
{
    return m_pRaid && m_pRaid->valid && m_pRaid->ArrayInitType.valid;
}

void CCreateArrayDlg::InitUi()
{
    Ui::CCreateArrayDlgClass& ui = *m_pUi;
    ui.m_pTypeCmb->clear();
    ui.m_pInitTypeCmb->clear();
    if (m_pRaid && m_pRaid->valid) {
        // Both follow the element: an empty list beside its label says nothing.
        ui.m_plabelInitType->setVisible(m_pRaid->ArrayInitType.valid);
        ui.m_pInitTypeCmb->setVisible(m_pRaid->ArrayInitType.valid);
        for (const auto& level : kLevels) {
            if (Contains(m_pRaid->RaidMode.values, level.code))
                ui.m_pTypeCmb->addItem(QString::fromLatin1(level.name), level.code);
        }
        for (int code = 0; code < 4; ++code) {
            if (Contains(m_pRaid->ArrayInitType.values, code))
                ui.m_pInitTypeCmb->addItem(tr(kInitTypes[code]), code);
        }
    } else {
        ui.m_plabelInitType->hide();
        ui.m_pInitTypeCmb->hide();
        for (const auto& level : kLevels) {
            if (m_iSupportedRaidTypes & level.bit)
                ui.m_pTypeCmb->addItem(QString::fromLatin1(level.name), level.code);
        }
    }
    FillFreeDiskChecks(ui.m_pDiskList, *m_pDisks);
}

void CCreateArrayDlg::GetOperArrayInfo()
{
    Ui::CCreateArrayDlgClass& ui = *m_pUi;
    memset(&m_operArray, 0, sizeof m_operArray);
    const std::string name = qZelvio::ConvertFromUnicodeQString(ui.m_pNameEdit->text().trimmed(), true);
    memcpy(m_operArray.name, name.data(), std::min(name.size(), sizeof m_operArray.name));
    m_operArray.raidType = uint8_t(ui.m_pTypeCmb->currentData().toInt());
    if (HasInitType())
        m_operArray.initType = uint8_t(ui.m_pInitTypeCmb->currentData().toInt());
    m_operArray.diskCount = CheckedDiskNumbers(ui.m_pDiskList, *m_pDisks, m_operArray.disks);
}

QString CCreateArrayDlg::CalcArraySize()
{
    GetOperArrayInfo();
    uint64_t size = 0;
    if (!CORLINK_CalcArraySize(m_iUserId, &m_operArray, &size))
        return QStringLiteral("0");
    return QString::number(size >> 20);
}

void CCreateArrayDlg::OnUpDateArraySize()
{
    m_pUi->m_pCapacityLabel->setText(CalcArraySize());
}

void CCreateArrayDlg::OnRaidTypeChanged(int index)
{
    // Clearing the list passes through -1.
    if (index >= 0)
        OnUpDateArraySize();
}

void CCreateArrayDlg::OnDiskListDataChanged(const QModelIndex& index)
{
    if (index.data(Qt::CheckStateRole).isValid())
        OnUpDateArraySize();
}

void CCreateArrayDlg::OnOK()
{
    Ui::CCreateArrayDlgClass& ui = *m_pUi;
    if (ui.m_pNameEdit->text().trimmed().isEmpty()) {
        Refuse(ui.m_pNameEdit, tr("Name cannot be empty."));
        return;
    }
    // A letter the device's code page lacks would name the array with "?".
    if (!qZelvio::DeviceCanStore(ui.m_pNameEdit->text().trimmed())) {
        Refuse(ui.m_pNameEdit, qZelvio::DeviceCannotStoreMessage());
        return;
    }
    GetOperArrayInfo();
    if (!CORLINK_CreateArray(m_iUserId, &m_operArray)) {
        ReportSdkFailure(this, tr("Failed to quick create array."));
        return;
    }
    Notify(tr("Create array succeed."));
    if (GetPhysicalDiskInfo(*m_pDisks))
        InitUi();
}

bool CCreateArrayDlg::GetPhysicalDiskInfo(tagCORLINK_PHY_DISK_LIST& list)
{
    // A failed read leaves the list as it was.
    if (Zelvio::CDeviceCfgBusiness().GetArrayPhysicalDiskParameters(m_iUserId, &list) == 0)
        return true;
    ReportSdkFailure(this, tr("Failed to get the information of physical disk!"));
    return false;
}

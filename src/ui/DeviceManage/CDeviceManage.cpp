#include "CDeviceManage.h"

#include "ui_CDeviceManage.h"

#include <QItemSelectionModel>

#include "CAddDvrDialog.h"
#include "CConfirmUpgradeDialog.h"
#include "CModifyPasswordDialog.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "Dialog/CWarningDlg.h"
#include "ImportRelated/CImportRule.h"
#include "ImportRelated/CImportToastReporter.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CModelManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"
#include "Widget/CTextWidth.h"
#include "vydr/QtVydr.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <shared_mutex>

using Zelvio::tagOperationLog;
using Zelvio::tagPermissionData;

namespace {

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

QString DeviceLogText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void WriteDeviceLog(tagOperationLog::LogTypeEnum type, const char* text, uint32_t deviceLsh)
{
    tagOperationLog row = qZelvio::MakeOperationLog(type, DeviceLogText(text));
    row.DeviceLSH = deviceLsh;
    qZelvio::AddOperationLog(row);
}

uint32_t KeyOf(const CDeviceManage::HDevice& device)
{
    if (device.Empty())
        return uint32_t(-1);
    std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
    return device->m_struDevice.LSH;
}

}  // namespace

CDeviceManage::CDeviceManage(QWidget* parent) : CDeviceManage(parent, FormLater())
{
    EnsureForm();
}

CDeviceManage::CDeviceManage(QWidget* parent, FormLater later)
    : CBaseFrame(parent, later), m_pUi(std::make_unique<Ui::CDeviceManageClass>())
{
    setObjectName(QStringLiteral("CDeviceManageClass"));
}

void CDeviceManage::MakeForm()
{
    m_pUi->setupUi(this);
    // 155 wide at least; the row may not squeeze the text below its own width.
    new CTextWidth(m_pUi->m_pVYDRBtn);
    setObjectName(QStringLiteral("CDeviceManageClass"));
    resize(817, 558);
    CTableView* table = m_pUi->m_pTreeView;
    // The list order stays until the operator picks a column.
    table->header()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pProxy = new QSortFilterProxyModel(this);
    m_pProxy->setSourceModel(Devices());
    m_pProxy->setFilterKeyColumn(0);
    table->setModel(m_pProxy);
    m_pUi->m_pSearchEdit->setPlaceholderText(tr("Search..."));
    m_pUi->m_pSearchEdit->setValidator(new CRegExpValidator(32, m_pUi->m_pSearchEdit));
    connect(m_pUi->m_pSearchEdit, &CFilterLineEdit::SignalFilterChanged, this, &CDeviceManage::OnSearchDev);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CDeviceManage::OnSelectionChanged);
    connect(table, &QAbstractItemView::doubleClicked, this, &CDeviceManage::OnDoubleClicked);
    connect(table->header(), &QHeaderView::sectionClicked, this, &CDeviceManage::OnSortTable);
    connect(table, &CTableView::ClickedBtn, this, &CDeviceManage::OnClickAction);
    InitFrame();
    OnUpdate();
    table->SetColumnWidths({120, 120, 350});
    // Names and serials wider than their column widen it.
    table->WidenColumnToContents(0);
    table->WidenColumnToContents(1);
    table->SetOpenMouseState(true);
}

CDeviceManage::~CDeviceManage() = default;

DeviceModel* CDeviceManage::Devices() const
{
    return qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device));
}

bool CDeviceManage::MayManage()
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(tagPermissionData::DeviceManagement, 0xFFFFFFFFu);
}

QString CDeviceManage::NickName(const HDevice& device)
{
    std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
    return qZelvio::ConvertToUnicode(device->m_struDevice.Name, false);
}

CDeviceManage::HDevice CDeviceManage::DeviceAt(const QModelIndex& proxyIndex) const
{
    DeviceModel* devices = Devices();
    if (!devices || !proxyIndex.isValid())
        return HDevice();
    return devices->GetDevice(m_pProxy->mapToSource(proxyIndex).row());
}

CDeviceManage::HDevice CDeviceManage::CurrentDevice() const
{
    return DeviceAt(m_pUi->m_pTreeView->currentIndex());
}

void CDeviceManage::SetCurrentRow(int proxyRow)
{
    m_pUi->m_pTreeView->setCurrentIndex(m_pProxy->index(proxyRow, 0));
}

void CDeviceManage::InitFrame()
{
    EnsureForm();
    m_pUi->m_pModifyBtn->setEnabled(false);
    m_pUi->m_pRemoveBtn->setEnabled(false);
    m_pUi->m_pConfigBtn->setEnabled(false);
    SetCurrentRow(0);
    connect(m_pUi->m_pVYDRBtn, &QPushButton::clicked, this, &CDeviceManage::OnShowVYDR, Qt::UniqueConnection);
}

void CDeviceManage::OnUpdate()
{
    // A form made later reads the rights of whoever is logged in then.
    if (!IsFormMade())
        return;
    const QModelIndexList rows = m_pUi->m_pTreeView->selectionModel()->selectedRows();
    const int n = rows.size();
    const bool manage = MayManage();
    m_pUi->m_pAddBtn->setEnabled(manage);
    m_pUi->m_pVYDRBtn->setEnabled(manage);
    m_pUi->m_pRemoveBtn->setEnabled(manage && n >= 1);
    m_pUi->m_pModifyBtn->setEnabled(manage && n == 1);
    if (n == 1) {
        const uint32_t key = KeyOf(DeviceAt(rows.first()));
        m_pUi->m_pConfigBtn->setEnabled(Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(
            tagPermissionData::DeviceParameterConfiguration, key));
    } else {
        m_pUi->m_pConfigBtn->setEnabled(false);
    }
}

void CDeviceManage::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    OnUpdate();
}

void CDeviceManage::OnSearchDev(const QString& text)
{
    m_pProxy->setFilterFixedString(text.trimmed());
    m_pProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    SetCurrentRow(0);
}

void CDeviceManage::OnSortTable(int section)
{
    m_pProxy->setSortRole(section == 1 ? DeviceModel::kSortRole : int(Qt::DisplayRole));
}

void CDeviceManage::on_m_pAddBtn_clicked()
{
    AddDevice(QString(), QStringLiteral("8000"));
}

void CDeviceManage::AddDevice(const QString& ip, const QString& port)
{
    // The button is not the only way here.
    if (!MayManage())
        return;
    EnsureForm();
    DeviceModel* devices = Devices();
    if (devices && devices->rowCount() >= kMaxDevices) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(tr("Devices number already achieved maximum."), this, false);
        return;
    }
    CAddDvrDialog dialog(HDevice(), this);
    dialog.SetTitle(tr("Add DVR"));
    dialog.SetConfirmBtnText(tr("Add"));
    dialog.ShowIPAndPort(ip, port);
    if (dialog.exec() != QDialog::Accepted)
        return;
    qZelvio::SelectNewestRow(m_pUi->m_pTreeView, m_pProxy);
    if (dialog.IsBatchAddMode())
        return;
    // The row names the device it added.
    WriteDeviceLog(tagOperationLog::AddDevice, "Add Device", dialog.GetDeviceLsh());
    if (dialog.IsImportToGroup())
        ImportDeviceToGroup(dialog.GetDeviceLsh());
}

void CDeviceManage::OnShowVYDR()
{
    if (!MayManage())
        return;
    const QList<UiVYDR_DEVICE_INFO> picked = QtVydr::PickOnlineDevices(QtVydr::DeviceFilter, this);
    if (picked.size() == 1) {
        const UiVYDR_DEVICE_INFO& device = picked.first();
        AddDevice(QString::fromLatin1(device.szIpAddr, int(strnlen(device.szIpAddr, sizeof device.szIpAddr))),
            QString::number(device.iPort));
        return;
    }
    if (picked.size() < 2)
        return;
    CAddDvrDialog dialog(HDevice(), this);
    dialog.SetTitle(tr("Add DVR"));
    dialog.SetConfirmBtnText(tr("Add"));
    dialog.SetBatchMode();
    dialog.SetBatchDevData(picked);
    if (dialog.exec() == QDialog::Accepted)
        qZelvio::SelectNewestRow(m_pUi->m_pTreeView, m_pProxy);
}

void CDeviceManage::OnDoubleClicked(const QModelIndex&)
{
    on_m_pModifyBtn_clicked();
}

void CDeviceManage::on_m_pModifyBtn_clicked()
{
    if (!MayManage())
        return;
    const HDevice device = CurrentDevice();
    if (device.Empty())
        return;
    if (CAddDvrDialog::ModifyDevice(device, this))
        WriteDeviceLog(tagOperationLog::ModifyDevice, "Modify Device", KeyOf(device));
}

void CDeviceManage::on_m_pRemoveBtn_clicked()
{
    if (!MayManage())
        return;
    DeviceModel* devices = Devices();
    if (!devices)
        return;
    QModelIndexList rows = m_pUi->m_pTreeView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), qZelvio::SortIndexByRow);
    const QString title = tr("Information");
    bool answered = false;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const HDevice device = DeviceAt(*it);
        if (device.Empty() || !Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->IsDeviceWork(KeyOf(device)))
            continue;
        if (CWarningDlg::CheckMessageInfo(title,
                tr("There is some channel at preview or playback in this device. Are you sure to delete?"), this)
            != QDialog::Accepted)
            return;
        answered = true;
    }
    if (!answered
        && CWarningDlg::CheckMessageInfo(title, tr("Are you sure you want to delete selected device?"), this)
               != QDialog::Accepted)
        return;
    const int single = rows.size() == 1 ? rows.first().row() : -1;
    // From the last model row up, so the rows still to go keep their numbers; a sorted table shows
    // them in another order.
    std::vector<int> sourceRows;
    for (const QModelIndex& row : rows)
        sourceRows.push_back(m_pProxy->mapToSource(row).row());
    std::sort(sourceRows.begin(), sourceRows.end());
    for (auto it = sourceRows.crbegin(); it != sourceRows.crend(); ++it) {
        const uint32_t key = KeyOf(devices->GetDevice(*it));
        if (devices->RemoveDevice(*it))
            WriteDeviceLog(tagOperationLog::RemoveDevice, "Remove Device", key);
    }
    SetCurrentRow(single > 0 ? single - 1 : 0);
}

bool CDeviceManage::LoginDevice(const HDevice& device)
{
    if (device->m_bOnline.load())
        return true;
    if (!device->Login())
        return false;
    CModifyPasswordDialog::ChangeWhileFactory(device, this);
    return true;
}

void CDeviceManage::on_m_pConfigBtn_clicked()
{
    const HDevice device = CurrentDevice();
    if (device.Empty())
        return;
    // The button's state is not the only guard.
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(
            tagPermissionData::DeviceParameterConfiguration, KeyOf(device)))
        return;
    LoginDevice(device);
    const int loginHandle = device->m_lUserID.load();
    if (loginHandle < 0) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(device, NickName(device), tr("Login failed!"), this);
        return;
    }
    CDeviceConfig config(loginHandle, this);
    config.SetTitle(tr("Device Parameters"));
    if (!config.ShowDeviceInfo()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("Login failed!"), this, false);
        return;
    }
    if (config.exec() == QDialog::Accepted)
        WriteDeviceLog(tagOperationLog::RemoteSetting, "Remote setting", KeyOf(device));
}

void CDeviceManage::OnClickAction(const QModelIndex& index)
{
    if (index.column() != kUpgradeColumn)
        return;
    // An upgrade is device management too.
    if (!MayManage())
        return;
    const HDevice device = CurrentDevice();
    if (device.Empty())
        return;
    LoginDevice(device);
    CConfirmUpgradeDialog confirm(device, nullptr);
    if (confirm.exec() == QDialog::Accepted)
        device->Upgrade();
}

bool CDeviceManage::IsEnableImport(HGroup group)
{
    return CImportRule::IsEnableImport(group);
}

CDeviceManage::HGroup CDeviceManage::CreatDeviceGroup(QString name)
{
    CImportToastReporter toasts(this);
    CImportRule rule(m_pReporter ? *m_pReporter : static_cast<CImportReporter&>(toasts), CImportRule::DevicePage);
    return rule.CreatDeviceGroup(name);
}

void CDeviceManage::ImportDeviceToGroup(unsigned int deviceLsh)
{
    const HDevice device = Zelvio::CDeviceMgr::Instance()->FindDevice(deviceLsh);
    if (device.Empty())
        return;
    CImportToastReporter toasts(this);
    CImportRule rule(m_pReporter ? *m_pReporter : static_cast<CImportReporter&>(toasts), CImportRule::DevicePage);
    rule.ImportDeviceToGroup(device);
}

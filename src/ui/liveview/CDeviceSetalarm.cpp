#include "CDeviceSetalarm.h"

#include "BusinessRelated/UserPrivilege.h"
#include "Public/CModelManager.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Table/NVRModel.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QGridLayout>
#include <QIcon>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

const char kTabStyle[] =
    "        QTabBar::tab {            background-color:rgb(210,210,210);            border: 2px solid "
    "rgb(188,188,188);            border-bottom-color: #C2C7CB;            border-top-left-radius: 4px;          "
    "  border-top-right-radius: 4px;            min-width: 24ex;            padding: 2px;        }        "
    "QTabBar::tab:selected        {            background-color: rgb(227,227,227);            border-color: "
    "rgb(205,205,205);            border-bottom-color: #C2C7CB;        }        QTabBar::tab:!selected {      "
    "      margin-top: 2px;        }";

Zelvio::CAlarmMgr* Alarms()
{
    return Zelvio::CSingleton<Zelvio::CAlarmMgr>::Instance();
}

DeviceModel* DeviceList()
{
    return CModelManager::Exists()
               ? qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device))
               : nullptr;
}

NVRModel* NVRList()
{
    return CModelManager::Exists() ? qobject_cast<NVRModel*>(CModelManager::Instance()->GetModel(CModelManager::NVR))
                                   : nullptr;
}

QStandardItemModel* NewItems(QObject* parent)
{
    auto* items = new QStandardItemModel(parent);
    items->insertColumns(0, 2);
    items->setHeaderData(0, Qt::Horizontal, CDeviceSetalarm::tr("All"), Qt::DisplayRole);
    items->setHeaderData(0, Qt::Horizontal, 0, Qt::CheckStateRole);
    items->setHeaderData(0, Qt::Horizontal, 0x81, Qt::TextAlignmentRole);
    items->setHeaderData(1, Qt::Horizontal, CDeviceSetalarm::tr("Status of Guard"), Qt::DisplayRole);
    items->setHeaderData(1, Qt::Horizontal, 0x81, Qt::TextAlignmentRole);
    return items;
}

// Rows of the source list with the id each stands for; a row whose object
// went meanwhile is left out.
template <class List, class Id>
void FillRows(QStandardItemModel* items, List* list, Id idOfRow)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        unsigned int id = 0;
        if (!idOfRow(list, row, id))
            continue;
        const QString name = list->index(row, 0).data().toString();
        auto* item = new QStandardItem(name);
        // The column is 300 pixels: a longer name is cut there, and read
        // whole in its tip as the kit's own cells are.
        item->setToolTip(name);
        item->setCheckable(true);
        item->setEditable(false);
        item->setData(id, CDeviceSetalarm::kIdRole);
        items->appendRow(item);
    }
}

// The box and the state kept for Confirm follow the armed list; the icon and
// tip say whether the alarm channel is open, which a device on the list that
// never logged in (a refused password, say) does not have.
void SetStateCell(QStandardItemModel* items, int row, bool listed, bool armed)
{
    auto* cell = new QStandardItem;
    cell->setEditable(false);
    cell->setIcon(QIcon(armed ? QStringLiteral(":/images/AlarmEvent/Alarm.png")
                              : QStringLiteral(":/images/AlarmEvent/AlarmClean.png")));
    cell->setToolTip(armed ? CDeviceSetalarm::tr("On Guard") : CDeviceSetalarm::tr("Off Guard"));
    cell->setData(listed, CDeviceSetalarm::kArmedRole);
    items->setItem(row, 1, cell);
    items->item(row, 0)->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
}

// What the operator wants of a row, against its state at opening: 1 arm,
// -1 disarm, 0 leave.
int Change(const QStandardItemModel* items, int row)
{
    const bool wanted = items->item(row, 0)->checkState() == Qt::Checked;
    const bool armed = items->item(row, 1) && items->item(row, 1)->data(CDeviceSetalarm::kArmedRole).toBool();
    return wanted == armed ? 0 : (wanted ? 1 : -1);
}

}  // namespace

CDeviceSetalarm::CDeviceSetalarm(QWidget* parent) : CBaseDialog(parent, true, true, true, false, true)
{
    SetTitle(tr("Device Setalarm"));
    SetShowCloseBtn(true);
    m_bCanChange = g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::DeviceManagement);
    InitModel();

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("m_pTabWidget"));
    m_pTabWidget->setTabPosition(QTabWidget::North);
    m_pTabWidget->setTabShape(QTabWidget::Rounded);
    m_pTabWidget->setStyleSheet(QString::fromLatin1(kTabStyle));
    m_pTabWidget->addTab(MakeTab(m_pDeviceTable, m_pDeviceItems), tr("DVR"));
    m_pTabWidget->addTab(MakeTab(m_pNVRTable, m_pNVRItems), tr("NVR"));
    SetContentWnd(m_pTabWidget);
    if (QLayout* content = GetSetUpUiWidget()->layout())
        content->setContentsMargins(6, 6, 6, 6);
    setFixedSize(500, 400);

    SetOKBtnBehavior(false);
    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &CDeviceSetalarm::OnClickOk);
    // Arming is part of managing devices.
    SetOkBtnEnable(m_bCanChange);
    InitDevAlarmInfo();
}

CDeviceSetalarm::~CDeviceSetalarm()
{
    delete m_pDeviceItems;
    delete m_pNVRItems;
}

QWidget* CDeviceSetalarm::MakeTab(CTableView*& table, QStandardItemModel* items)
{
    auto* page = new QWidget(m_pTabWidget);
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(2, 2, 0, 0);
    table = new CTableView(page);
    layout->addWidget(table, 0, 0);
    if (items) {
        table->setModel(items);
        table->setColumnWidth(0, 300);
    }
    table->setEnabled(m_bCanChange);
    return page;
}

void CDeviceSetalarm::InitModel()
{
    m_pDeviceItems = NewItems(nullptr);
    DeviceModel* devices = DeviceList();
    if (!devices)
        return;
    FillRows(m_pDeviceItems, devices, [](DeviceModel* list, int row, unsigned int& id) {
        try {
            id = list->GetDevice(row)->m_struDevice.LSH;
            return true;
        } catch (const Zelvio::CHandleException&) {
            return false;
        }
    });
    m_pNVRItems = NewItems(nullptr);
    NVRModel* nvrs = NVRList();
    if (!nvrs)
        return;
    FillRows(m_pNVRItems, nvrs, [](NVRModel* list, int row, unsigned int& id) {
        try {
            id = list->GetNVR(row)->m_struNVR.LSH;
            return true;
        } catch (const Zelvio::CHandleException&) {
            return false;
        }
    });
}

void CDeviceSetalarm::InitDevAlarmInfo()
{
    if (!DeviceList())
        return;
    for (int row = 0; row < m_pDeviceItems->rowCount(); ++row) {
        const unsigned int id = m_pDeviceItems->item(row, 0)->data(kIdRole).toUInt();
        const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(id);
        SetStateCell(m_pDeviceItems, row, Alarms()->IsOnGuard(device), Alarms()->IsArmed(device));
    }
    if (!NVRList() || !m_pNVRItems)
        return;
    for (int row = 0; row < m_pNVRItems->rowCount(); ++row) {
        const unsigned int id = m_pNVRItems->item(row, 0)->data(kIdRole).toUInt();
        const Zelvio::CHandle<Zelvio::CNVR> nvr = Zelvio::CNVRMgr::Instance()->FindNVR(id);
        SetStateCell(m_pNVRItems, row, Alarms()->IsOnGuard(nvr), Alarms()->IsArmed(nvr));
    }
}

void CDeviceSetalarm::OnClickOk()
{
    if (!m_bCanChange)
        return;
    if (!DeviceList()) {
        accept();
        return;
    }
    for (int row = 0; row < m_pDeviceItems->rowCount(); ++row) {
        const int change = Change(m_pDeviceItems, row);
        if (change == 0)
            continue;
        const unsigned int id = m_pDeviceItems->item(row, 0)->data(kIdRole).toUInt();
        const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(id);
        if (device.Empty())
            continue;  // removed while the dialog was open
        if (change > 0)
            Alarms()->OnGuard(device);
        else
            Alarms()->DelGuard(device);
        Zelvio::tagOperationLog log = qZelvio::MakeOperationLog(
            change > 0 ? Zelvio::tagOperationLog::SetArmed : Zelvio::tagOperationLog::SetUnarmed,
            change > 0 ? tr("Set Armed") : tr("Set Unarmed"));
        log.DeviceLSH = id;
        qZelvio::AddOperationLog(log);
    }
    if (!NVRList() || !m_pNVRItems) {
        accept();
        return;
    }
    for (int row = 0; row < m_pNVRItems->rowCount(); ++row) {
        const int change = Change(m_pNVRItems, row);
        if (change == 0)
            continue;
        const unsigned int id = m_pNVRItems->item(row, 0)->data(kIdRole).toUInt();
        const Zelvio::CHandle<Zelvio::CNVR> nvr = Zelvio::CNVRMgr::Instance()->FindNVR(id);
        if (nvr.Empty())
            continue;
        if (change > 0)
            Alarms()->OnGuard(nvr);
        else
            Alarms()->DelGuard(nvr);
    }
    accept();
}

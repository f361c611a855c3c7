#include "DeviceModel.h"

#include "ModelCells.h"
#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceRemover.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Utility.h"

#include <QIcon>
#include <QTreeView>

#include <mutex>
#include <shared_mutex>

using Zelvio::CDevice;
using Zelvio::CHandleException;
using Zelvio::tagDeviceData;

namespace {

QStandardItem* ReadOnlyCell(const QString& text = QString())
{
    // A copy shares the prototype's roles until its text is written: a
    // blank cell of the thousands made at start allocates none.
    static const QStandardItem* const prototype = [] {
        auto* item = new QStandardItem(QString());
        item->setEditable(false);
        return item;
    }();
    QStandardItem* item = prototype->clone();
    if (!text.isEmpty())
        item->setText(text);
    return item;
}

}  // namespace

DeviceModel::DeviceModel(QTreeView* parent) : QStandardItemModel(parent)
{
    qZelvio::CDeviceEvent::RegisterMetaType();
    // Queued also from the GUI thread: devices notify with their own locks
    // held, which the slot takes again to read the device.
    connect(this, &DeviceModel::SignalDeviceEvent, this, &DeviceModel::OnDeviceEvent, Qt::QueuedConnection);
    qZelvio::SetListHeaders(this, QStringList{tr("Nick Name"), tr("IP"), tr("Device Serial"), tr("Upgrade")});
    std::vector<HDevice> devices;
    Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->GetAllDevices(devices);
    for (const HDevice& device : devices) {
        if (Track(device))
            ShowUpdateOffer(rowCount() - 1, device, false);
    }
}

DeviceModel::~DeviceModel()
{
    for (auto& watch : m_watches)
        watch->Silence();
    m_watches.clear();
    m_retired.clear();
}

bool DeviceModel::ReadData(const HDevice& device, tagDeviceData& data)
{
    try {
        auto object = device.CurrentLink();
        std::shared_lock<std::shared_mutex> lock(object->m_dataMutex);
        data = object->m_struDevice;
        return true;
    } catch (const CHandleException&) {
        return false;
    }
}

void DeviceModel::Notice(const HDevice& device)
{
    // A deleted device is the page's to remove; only these states matter.
    int state = 0;
    try {
        state = int(device->GetState());
    } catch (const CHandleException&) {
        return;
    }
    switch (state) {
    case CDevice::STATE_LOGIN:
    case CDevice::STATE_LOGOUT:
    case CDevice::STATE_REFRESHED:
    case CDevice::STATE_UPDATE_AVAILABLE:
    case CDevice::STATE_NO_UPDATE:
    case CDevice::STATE_UPGRADE_STARTED:
        try {
            emit SignalDeviceEvent(qZelvio::CDeviceEvent(device));
        } catch (const CHandleException&) {
        }
        break;
    default:
        break;
    }
}

bool DeviceModel::AddDevice(const HDevice& device)
{
    // A device added by hand is asked for firmware as it logs in, before
    // its row is here: what it answered is shown now.
    if (Track(device))
        ShowUpdateOffer(rowCount() - 1, device, true);
    return true;
}

bool DeviceModel::Track(const HDevice& device)
{
    m_watches.push_back(std::make_unique<Watch>(device, [this](const HDevice& d) { Notice(d); }));
    m_devices.push_back(device);
    AppendRow(device);
    try {
        return device->OffersUpdate();
    } catch (const CHandleException&) {
        return false;
    }
}

void DeviceModel::ShowUpdateOffer(int row, const HDevice& device, bool tell)
{
    QStandardItem* cell = ReadOnlyCell();
    cell->setData(qZelvio::CachedIcon(QStringLiteral(":/images/public/upgrade.png")), Qt::DecorationRole);
    cell->setData(true, kButtonRole);
    ReplaceUpgradeCell(row, cell);
    if (!tell)
        return;
    tagDeviceData data;
    ReadData(device, data);
    const QString text = tr("Device") + "(" + qZelvio::ConvertToUnicode(data.Name, false) + "):"
                         + tr("New firmware update is available!");
    if (CBusinessInterfaceMgr* presenter = CObjectSingleton<CBusinessInterfaceMgr>::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, qobject_cast<QWidget*>(QObject::parent()), true);
}

void DeviceModel::SetAddress(QStandardItem* item, const tagDeviceData& data)
{
    const QString address = qZelvio::ConvertToUnicode(data.Address, false);
    switch (data.LoginType) {
    case Zelvio::LoginType::IP_ADDRESS:
        item->setText(address);
        item->setData(qZelvio::ParseIp4(address) ? qZelvio::IPToFullString(address) : address, kSortRole);
        break;
    case Zelvio::LoginType::COMMON_DOMAIN:
    case Zelvio::LoginType::PRIVATE_DOMAIN:
    case Zelvio::LoginType::PRIVATE_DOMAIN_EX:
    case Zelvio::LoginType::DEVICE_ID:
        item->setText(address);
        item->setData(address, kSortRole);
        break;
    default:
        break;
    }
}

void DeviceModel::AppendRow(const HDevice& device)
{
    tagDeviceData data;
    ReadData(device, data);
    QList<QStandardItem*> cells;
    cells << ReadOnlyCell(qZelvio::ConvertToUnicode(data.Name, false)) << ReadOnlyCell();
    SetAddress(cells[1], data);
    cells << ReadOnlyCell(qZelvio::ConvertToUnicode(data.Identifier, false)) << ReadOnlyCell();
    appendRow(cells);
}

bool DeviceModel::ModifyDevice(const HDevice& device)
{
    const int row = GetDeviceRowIndex(device);
    tagDeviceData data;
    if (row < 0 || !ReadData(device, data))
        return false;
    item(row, 0)->setText(qZelvio::ConvertToUnicode(data.Name, false));
    SetAddress(item(row, 1), data);
    item(row, 2)->setText(qZelvio::ConvertToUnicode(data.Identifier, false));
    InvertChanged(row);
    ReplaceUpgradeCell(row, ReadOnlyCell());
    return true;
}

void DeviceModel::InvertChanged(int row)
{
    if (QStandardItem* cell = item(row, 0))
        cell->setData(!cell->data(Qt::UserRole).toBool(), Qt::UserRole);
}

void DeviceModel::ReplaceUpgradeCell(int row, QStandardItem* cell)
{
    if (row < 0 || row >= rowCount()) {
        delete cell;
        return;
    }
    setItem(row, 3, cell);
}

bool DeviceModel::RemoveDevice(int row)
{
    if (row < 0 || row >= int(m_devices.size()))
        return false;
    const HDevice device = m_devices[size_t(row)];
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        if ((*it)->Get() == device) {
            (*it)->Silence();
            if (m_retired.empty())
                QMetaObject::invokeMethod(this, [this] { m_retired.clear(); }, Qt::QueuedConnection);
            m_retired.push_back(std::move(*it));
            m_watches.erase(it);
            break;
        }
    }
    // The list first, so that whoever hears of the removed row finds the
    // rows and the list alike.
    m_devices.erase(m_devices.begin() + row);
    const bool removed = removeRows(row, 1);
    Zelvio::CDeviceRemover::RemoveDevice(device);
    return removed;
}

int DeviceModel::GetDeviceRowIndex(const HDevice& device) const
{
    if (!device.GetLinkObservable())
        return -1;
    for (size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i] == device)
            return int(i);
    return -1;
}

DeviceModel::HDevice DeviceModel::GetDevice(int row) const
{
    if (row < 0 || row >= int(m_devices.size()))
        return HDevice();
    return m_devices[size_t(row)];
}

DeviceModel::HDevice DeviceModel::GetDevice(const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return HDevice();
    return GetDevice(index.row());
}

bool DeviceModel::GetDeviceInfo(int row, tagDevInfo* info)
{
    tagDeviceData data;
    if (!info || row < 0 || row >= int(m_devices.size()) || !ReadData(m_devices[size_t(row)], data))
        return false;
    Zelvio::CopyText(info->NickName, data.Name);
    Zelvio::CopyText(info->UserName, data.UserName);
    Zelvio::CopyText(info->Password, data.UserPwd);
    Zelvio::CopyText(info->Address, data.Address);
    info->Port = data.Port;
    return true;
}

bool DeviceModel::GetDeviceInfo(int row, tagDevInfo* info, QList<tagCamraInfo>& channels)
{
    if (!GetDeviceInfo(row, info))
        return false;
    const HDevice device = m_devices[size_t(row)];
    info->hDevice = device;
    std::vector<Zelvio::CHandle<Zelvio::CChannel>> enabled;
    try {
        device->GetEnableChannels(enabled);
        for (const auto& channel : enabled) {
            const Zelvio::tagChannelData data = channel->m_struChannel;
            tagCamraInfo camera;
            camera.ChannelNo = uint8_t(data.ChannelNo & 0xff);
            Zelvio::CopyText(camera.PicturePath, data.PicturePath);
            camera.hChannel = channel;
            channels.append(camera);
        }
    } catch (const CHandleException&) {
    }
    return true;
}

void DeviceModel::OnDeviceEvent(const qZelvio::CDeviceEvent& event)
{
    const HDevice& device = event.GetDevice();
    const int row = GetDeviceRowIndex(device);
    switch (event.GetState()) {
    case CDevice::STATE_LOGIN:
        ModifyDevice(device);
        emit DeviceLogin();
        if (row >= 0)
            InvertChanged(row);
        break;
    case CDevice::STATE_LOGOUT:
    case CDevice::STATE_REFRESHED:
        if (row >= 0)
            InvertChanged(row);
        break;
    case CDevice::STATE_UPDATE_AVAILABLE:
        if (row >= 0)
            ShowUpdateOffer(row, device, true);
        break;
    case CDevice::STATE_NO_UPDATE:
        if (row >= 0)
            ReplaceUpgradeCell(row, ReadOnlyCell());
        break;
    case CDevice::STATE_UPGRADE_STARTED:
        if (row >= 0)
            ReplaceUpgradeCell(row, ReadOnlyCell(tr("Firmware upgrade might take 1 to 5 mins, Please wait...")));
        break;
    default:
        break;
    }
}

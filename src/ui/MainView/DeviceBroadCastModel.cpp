#include "DeviceBroadCastModel.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Frame/CViewStoregeManager.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CBroadcastCtrl.h"
#include "PreviewEx/CVoiceIntercom.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QDateTime>
#include <QSet>

using Zelvio::CBroadcastCtrl;
using Zelvio::CHandle;
using Zelvio::CDevice;

namespace {

CBroadcastCtrl* Broadcast()
{
    return Zelvio::CSingleton<CBroadcastCtrl>::Instance();
}

bool IsMatrixEncoder(const CHandle<CDevice>& device)
{
    return Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance()->IsMatrixEncDev(
        static_cast<unsigned short>(device->m_struDevice.DVRType));
}

QWidget* MainWindow()
{
    return Zelvio::CSingleton<CViewStoregeManager>::Instance()->GetMainWindow();
}

void Notify(const QString& text, QWidget* parent)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, parent, false);
}

}  // namespace

DeviceBroadCastModel::DeviceBroadCastModel(QObject* parent) : QStandardItemModel(parent)
{
    insertColumns(0, 1);
    setHeaderData(0, Qt::Horizontal, tr("All"), Qt::DisplayRole);
    setHeaderData(0, Qt::Horizontal, 0, Qt::CheckStateRole);
    setHeaderData(0, Qt::Horizontal, 0x81, Qt::TextAlignmentRole);
    // The registry is there only once the modules run; a model made before
    // lists nothing.
    if (CModelManager::Exists())
        m_pDeviceList = qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device));
    if (m_pDeviceList) {
        for (int row = 0; row < m_pDeviceList->rowCount(); ++row) {
            try {
                const HDevice device = m_pDeviceList->GetDevice(row);
                if (IsMatrixEncoder(device))
                    continue;
                AppendDeviceRow(m_pDeviceList->index(row, 0).data().toString(), device->m_struDevice.LSH);
            } catch (const Zelvio::CHandleException&) {
                continue;  // deleted meanwhile
            }
        }
        connect(m_pDeviceList, &DeviceModel::SignalDeviceEvent, this, &DeviceBroadCastModel::OnSlotDeviceEvent);
        connect(m_pDeviceList, &QAbstractItemModel::rowsInserted, this, &DeviceBroadCastModel::OnSlotRowsInserted);
        connect(m_pDeviceList, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &DeviceBroadCastModel::OnSlotRowsAboutToBeRemoved);
        connect(m_pDeviceList, &QAbstractItemModel::dataChanged, this,
                &DeviceBroadCastModel::OnSlotDeviceDataChanged);
    }
    ConnectSingleRow();
}

DeviceBroadCastModel::~DeviceBroadCastModel()
{
    // A header action cannot run here: its window holds the GUI thread.
    if (!m_bHeaderAction)
        Clear();
}

bool DeviceBroadCastModel::IsDeviceBroadcast(unsigned int deviceId) const
{
    return IsBroadcastStarted() && m_handles.contains(deviceId);
}

bool DeviceBroadCastModel::IsBroadcastStarted()
{
    return Broadcast()->IsStarted();
}

bool DeviceBroadCastModel::IsVoiceRunning()
{
    if (IsBroadcastStarted())
        return true;
    Zelvio::CVoiceIntercom* talk = Zelvio::CSingleton<Zelvio::CVoiceIntercom>::Instance();
    ZORP_Guard guard(talk->m_mutex);
    return talk->m_lVoiceHandle >= 0;
}

int DeviceBroadCastModel::AddBroadCast(const HDevice& device)
{
    CBroadcastCtrl* broadcast = Broadcast();
    if (!broadcast->IsStarted() && !broadcast->StartBroadcast())
        return -1;
    return broadcast->BroadcastAddDevice(device, 1);
}

void DeviceBroadCastModel::DelBroadCast(Handles& handles, unsigned int deviceId)
{
    auto found = handles.find(deviceId);
    if (found == handles.end())
        return;
    const int member = found.value();
    handles.erase(found);
    CBroadcastCtrl* broadcast = Broadcast();
    if (!broadcast->BroadcastDelDevice(member)) {
        const uint64_t code = broadcast->GetLastErrorCode();
        const QString text =
            Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(uint32_t(code >> 32), uint32_t(code));
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowEventInformation(text, false);
    }
    StopWhenEmpty(handles);
    // Also after a failed removal: the device is out of the broadcast's list.
    WriteLog(deviceId, tr("Stop Broadcast"));
}

void DeviceBroadCastModel::StopWhenEmpty(const Handles& handles)
{
    if (handles.isEmpty())
        Broadcast()->StopBroadcast();
}

void DeviceBroadCastModel::WriteLog(unsigned int deviceId, const QString& content)
{
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::VoiceBroadcast, content);
    row.DeviceLSH = deviceId;
    qZelvio::AddOperationLog(row);
}

void DeviceBroadCastModel::Clear()
{
    for (int row = 0; row < rowCount(); ++row)
        setData(index(row, 0), QVariant(false), Qt::CheckStateRole);
}

int DeviceBroadCastModel::RowOfDevice(unsigned int deviceId) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (DeviceIdOfRow(row) == deviceId)
            return row;
    return -1;
}

unsigned int DeviceBroadCastModel::DeviceIdOfRow(int row) const
{
    return index(row, 0).data(kDeviceIdRole).toUInt();
}

bool DeviceBroadCastModel::HasServer() const
{
    return receivers(SIGNAL(SignalBeginThread())) > 0;
}

void DeviceBroadCastModel::ApplyRowResult(unsigned int deviceId, bool checked)
{
    const int row = RowOfDevice(deviceId);
    if (row >= 0)
        SetRowChecked(row, checked);
}

void DeviceBroadCastModel::EndHeaderAction(const Handles& handles)
{
    m_handles = handles;
    m_bHeaderAction = false;
    // Rows the worker never reached keep their state; a deleted device the
    // worker skipped leaves no entry behind.
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        if (RowOfDevice(it.key()) < 0 && !m_deferred.contains(it.key()))
            m_deferred.append(it.key());
        ++it;
    }
    const QList<unsigned int> deferred = m_deferred;
    m_deferred.clear();
    for (unsigned int deviceId : deferred) {
        const int row = RowOfDevice(deviceId);
        if (row >= 0)
            SetRowChecked(row, false);
        DelBroadCast(deviceId);
    }
    StopWhenEmpty(m_handles);
    ConnectSingleRow();
}

void DeviceBroadCastModel::AppendDeviceRow(const QString& text, unsigned int deviceId)
{
    auto* item = new QStandardItem(text);
    item->setCheckable(true);
    item->setEditable(false);
    item->setCheckState(Qt::Unchecked);
    item->setData(deviceId, kDeviceIdRole);
    // The new row must not start a single-row action.
    const bool connected = bool(m_singleRow);
    DisconnectSingleRow();
    appendRow(item);
    if (connected)
        ConnectSingleRow();
}

void DeviceBroadCastModel::ConnectSingleRow()
{
    if (!m_singleRow)
        m_singleRow = connect(this, &QAbstractItemModel::dataChanged, this, &DeviceBroadCastModel::OnSlotDataChanged);
}

void DeviceBroadCastModel::DisconnectSingleRow()
{
    if (m_singleRow) {
        disconnect(m_singleRow);
        m_singleRow = QMetaObject::Connection();
    }
}

void DeviceBroadCastModel::SetRowChecked(int row, bool checked)
{
    const bool connected = bool(m_singleRow);
    DisconnectSingleRow();
    setData(index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    if (connected)
        ConnectSingleRow();
}

void DeviceBroadCastModel::TakeOut(unsigned int deviceId)
{
    if (m_bHeaderAction) {
        // The worker owns the members until it ends.
        if (!m_deferred.contains(deviceId))
            m_deferred.append(deviceId);
        return;
    }
    DelBroadCast(deviceId);
}

void DeviceBroadCastModel::OnSlotDataChanged(const QModelIndex& miIndexBegin, const QModelIndex&)
{
    DisconnectSingleRow();
    if (miIndexBegin.isValid() && miIndexBegin.column() == 0) {
        const unsigned int deviceId = DeviceIdOfRow(miIndexBegin.row());
        if (miIndexBegin.data(Qt::CheckStateRole).toInt() != 0) {
            if (!m_handles.contains(deviceId))
                AddSingleRow(miIndexBegin.row(), deviceId);
        } else {
            DelBroadCast(deviceId);
        }
    }
    ConnectSingleRow();
}

void DeviceBroadCastModel::AddSingleRow(int row, unsigned int deviceId)
{
    const HDevice device = Zelvio::CDeviceMgr::Instance()->FindDevice(deviceId);
    QString name;
    try {
        name = qZelvio::ConvertToUnicode(device->m_struDevice.Name, false);
    } catch (const Zelvio::CHandleException&) {
        setData(index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
        return;  // deleted meanwhile
    }
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::VoiceBroadcast, deviceId)) {
        Notify(name + QLatin1Char(' ') + tr("No broadcast privilege."), MainWindow());
        setData(index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
        return;
    }
    const int member = AddBroadCast(device);
    if (member < 0) {
        setData(index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
        StopWhenEmpty(m_handles);
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(Broadcast(), name, tr("Start broadcast failed!"), MainWindow());
        return;
    }
    m_handles[deviceId] = member;
    WriteLog(deviceId, tr("Start Broadcast"));
}

void DeviceBroadCastModel::OnHeadClicked(int iChecked)
{
    m_toggles.clear();
    for (int row = 0; row < rowCount(); ++row) {
        if (index(row, 0).data(Qt::CheckStateRole).toInt() != iChecked)
            m_toggles.append({DeviceIdOfRow(row), iChecked != 0});
    }
    if (m_toggles.isEmpty() || m_bHeaderAction || !HasServer())
        return;
    DisconnectSingleRow();
    m_bHeaderAction = true;
    emit SignalBeginThread();
}

void DeviceBroadCastModel::OnSlotRowsInserted(const QModelIndex&, int iFirst, int)
{
    try {
        const HDevice device = m_pDeviceList->GetDevice(iFirst);
        if (device.Empty() || IsMatrixEncoder(device))
            return;
        const unsigned int deviceId = device->m_struDevice.LSH;
        if (RowOfDevice(deviceId) < 0)
            AppendDeviceRow(qZelvio::ConvertToUnicode(device->m_struDevice.Name, false), deviceId);
    } catch (const Zelvio::CHandleException&) {
    }
}

void DeviceBroadCastModel::OnSlotRowsAboutToBeRemoved(const QModelIndex&, int iFirst, int)
{
    // The device list drops its device before its row: the device that goes
    // is the one of ours it no longer lists.
    QSet<unsigned int> listed;
    for (int row = 0;; ++row) {
        const HDevice device = m_pDeviceList->GetDevice(row);
        if (device.Empty() && !device.GetLinkObservable())
            break;
        try {
            listed.insert(device->m_struDevice.LSH);
        } catch (const Zelvio::CHandleException&) {
        }
    }
    int gone = -1;
    for (int row = 0; row < rowCount() && gone < 0; ++row)
        if (!listed.contains(DeviceIdOfRow(row)))
            gone = row;
    if (gone < 0) {
        try {
            gone = RowOfDevice(m_pDeviceList->GetDevice(iFirst)->m_struDevice.LSH);
        } catch (const Zelvio::CHandleException&) {
        }
    }
    if (gone < 0)
        return;
    TakeOut(DeviceIdOfRow(gone));
    const bool connected = bool(m_singleRow);
    DisconnectSingleRow();
    removeRows(gone, 1);
    if (connected)
        ConnectSingleRow();
}

void DeviceBroadCastModel::OnSlotDeviceDataChanged(const QModelIndex& miIndexBegin, const QModelIndex&)
{
    if (miIndexBegin.column() != 0)
        return;
    try {
        const int row = RowOfDevice(m_pDeviceList->GetDevice(miIndexBegin.row())->m_struDevice.LSH);
        if (row < 0)
            return;
        const bool connected = bool(m_singleRow);
        DisconnectSingleRow();
        setData(index(row, 0), miIndexBegin.data(), Qt::DisplayRole);
        if (connected)
            ConnectSingleRow();
    } catch (const Zelvio::CHandleException&) {
    }
}

void DeviceBroadCastModel::OnSlotDeviceEvent(const qZelvio::CDeviceEvent& deviceEvent)
{
    if (deviceEvent.GetState() != Zelvio::CObservableDevice::STATE_LOGOUT)
        return;
    unsigned int deviceId = 0;
    try {
        deviceId = deviceEvent.GetDevice()->m_struDevice.LSH;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    const int row = RowOfDevice(deviceId);
    if (row < 0 || index(row, 0).data(Qt::CheckStateRole).toInt() == 0)
        return;
    SetRowChecked(row, false);
    TakeOut(deviceId);
}

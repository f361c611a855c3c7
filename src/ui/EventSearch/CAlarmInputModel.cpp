/*
 * Walks the cameras of one group row, finds the device behind each camera and keeps one record per
 * device, whose alarm inputs become rows. LoadAlarmInfo builds the list afresh and then follows
 * the source model's row signals. Device notifications enter through Update on another thread,
 * cross over as a queued SignalDeviceEvent and change the rows in OnDeviceEvent. Rows carry their
 * device's key in kDeviceRole, which is how they are found again. m_observed repeats the devices
 * of the records under a mutex, because the records themselves are not locked.
 */
#include "CAlarmInputModel.h"

#include "CAlarmInputPropty.h"
#include "HandleTarget.h"

#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/ItemType.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/DeviceMgr/CObservableDevice.h"

#include <QStandardItem>

#include <algorithm>

using Zelvio::CAlarmIn;
using Zelvio::CDevice;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// A device that is gone gives the largest unsigned value, so the result serves to compare rows and
// does not prove that the device exists.
unsigned int DeviceKey(const CHandle<CDevice>& device)
{
    CDevice* target = qZelvio::HandleTarget(device);
    return target ? target->m_struDevice.LSH : unsigned(-1);
}

std::vector<CHandle<CAlarmIn>> AlarmInsOf(const CHandle<CDevice>& device)
{
    std::vector<CHandle<CAlarmIn>> inputs;
    if (CDevice* target = qZelvio::HandleTarget(device))
        target->GetAlarmIns(inputs);
    return inputs;
}

QString NameOf(const CHandle<CAlarmIn>& input)
{
    CAlarmIn* target = qZelvio::HandleTarget(input);
    return target ? qZelvio::ConvertToUnicode(target->m_strName.c_str()) : QString();
}

}  // namespace

CAlarmInputModel::CAlarmInputModel(QObject* parent) : QStandardItemModel(parent)
{
    qZelvio::CDeviceEvent::RegisterMetaType();
    // Queued also from the GUI thread: a notifying device is never called back.
    connect(this, &CAlarmInputModel::SignalDeviceEvent, this, &CAlarmInputModel::OnDeviceEvent,
            Qt::QueuedConnection);
}

CAlarmInputModel::~CAlarmInputModel()
{
    // No notification may reach a model half gone.
    UnregisterAll();
    Clear();
}

void CAlarmInputModel::Clear()
{
    // Unregistering walks the records and so must come before they are cleared. m_observedMutex is
    // not held here, so Update can still take it on the notifying thread meanwhile.
    for (const auto& record : m_records) {
        if (CDevice* device = qZelvio::HandleTarget(record->GetDevice()))
            UnregisterWith(device);
    }
    {
        std::lock_guard<std::mutex> lock(m_observedMutex);
        m_observed.clear();
    }
    m_records.clear();
    removeRows(0, rowCount());
}

void CAlarmInputModel::Observe(const CHandle<CDevice>& device)
{
    CDevice* target = qZelvio::HandleTarget(device);
    if (!target)
        return;
    RegisterWith(target);
    std::lock_guard<std::mutex> lock(m_observedMutex);
    m_observed.push_back(device);
}

// Builds the rows without touching the model, so that the rows of several devices can go in
// together. The rows belong to no model until AppendRows hands them over. They keep the order of
// GetAlarmIns, on which the rename step in OnDeviceEvent depends.
void CAlarmInputModel::PrepareRows(const CHandle<CDevice>& device, QList<QStandardItem*>& rows)
{
    const unsigned int key = DeviceKey(device);
    for (const CHandle<CAlarmIn>& input : AlarmInsOf(device)) {
        CAlarmIn* target = qZelvio::HandleTarget(input);
        if (!target)
            continue;
        const QString name = NameOf(input);
        auto* row = new QStandardItem(name);
        row->setData(name, Qt::ToolTipRole);
        row->setData(key, kDeviceRole);
        row->setData(target->m_uNumber, kNumberRole);
        row->setEditable(false);
        rows.append(row);
    }
}

void CAlarmInputModel::AppendRows(const QList<QStandardItem*>& rows)
{
    if (rows.isEmpty())
        return;
    // One insertion for all of them.
    invisibleRootItem()->appendRows(rows);
}

void CAlarmInputModel::RemoveDeviceRows(unsigned int deviceKey)
{
    // Backwards, because removing row 2 moves row 3 into its place and a forward walk would step
    // over it.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (index(row, 0).data(kDeviceRole).toUInt() == deviceKey)
            removeRow(row);
    }
}

CAlarmInputPropty* CAlarmInputModel::RecordFor(const CHandle<CStream>& camera, QList<QStandardItem*>& rows)
{
    CStream* stream = qZelvio::HandleTarget(camera);
    if (!stream)
        return nullptr;
    // A camera whose channel has no device is left out: nothing to list.
    CHandle<CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(stream->m_hChannel);
    CDevice* target = qZelvio::HandleTarget(device);
    if (!target)
        return nullptr;
    // A record hidden by OnRowsRemoved is shown again instead of being made anew, so its device is
    // not observed twice. A record already shown adds no rows: a device with three cameras in the
    // group still gets one set.
    if (CAlarmInputPropty* record = GetAlarmInputPropty(device)) {
        if (!record->m_bShown) {
            record->m_bShown = true;
            PrepareRows(device, rows);
        }
        return record;
    }
    // Observed before Login, so that a state change during the login can already reach Update.
    Observe(device);
    m_records.push_back(std::make_unique<CAlarmInputPropty>(device));
    if (!target->m_bOnline)
        target->Login();
    PrepareRows(device, rows);
    // The pointer stays good when m_records grows, since only the unique_ptr objects move.
    return m_records.back().get();
}

bool CAlarmInputModel::LoadAlarmInfo(QAbstractItemModel* source, int groupRow)
{
    // A negative row is refused before anything is cleared, and the previous list stays as it was.
    if (groupRow < 0)
        return false;
    Clear();
    m_iGroupRow = groupRow;
    // Without this, loading from the same model again would connect its signals twice and run the
    // slots twice per change.
    if (m_pSource)
        disconnect(m_pSource, nullptr, this, nullptr);
    m_pSource = source;
    removeRows(0, rowCount());
    // Another kind of model, or null, leaves the list empty and still counts as loaded.
    auto* groups = qobject_cast<CGroupModel*>(source);
    QList<QStandardItem*> rows;
    if (groups) {
        for (const CHandle<CStream>& camera : groups->GetStreams(groupRow)) {
            if (CAlarmInputPropty* record = RecordFor(camera, rows))
                record->AddStream(camera);
        }
    }
    AppendRows(rows);
    if (source) {
        connect(source, &QAbstractItemModel::rowsInserted, this, &CAlarmInputModel::OnRowsInserted);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &CAlarmInputModel::OnRowsRemoved);
    }
    return true;
}

void CAlarmInputModel::OnRowsInserted(const QModelIndex& parent, int first, int last)
{
    auto* groups = qobject_cast<CGroupModel*>(m_pSource.data());
    if (!groups || !parent.isValid() || parent.row() != m_iGroupRow)
        return;
    QList<QStandardItem*> rows;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = groups->index(row, 0, parent);
        qZelvio::ItemType type;
        if (!index.isValid() || !groups->GetItemType(index, type) || type != qZelvio::ItemStream)
            continue;
        const CHandle<CStream> camera = groups->GetHStreamByIndex(index);
        if (camera.Empty())
            continue;
        if (CAlarmInputPropty* record = RecordFor(camera, rows))
            record->AddStream(camera);
    }
    AppendRows(rows);
}

void CAlarmInputModel::OnRowsRemoved(const QModelIndex& parent, int first, int /*last*/)
{
    // An invalid parent means that a top-level row went, which is a group and not a camera.
    if (!parent.isValid()) {
        if (first == m_iGroupRow) {
            removeRows(0, rowCount());
            emit SignalAlarmRemoved();
        }
        return;
    }
    if (parent.row() != m_iGroupRow)
        return;
    for (auto it = m_records.begin(); it != m_records.end();) {
        CAlarmInputPropty* record = it->get();
        // The test is whether the camera objects still exist, so the removed row numbers need not
        // be matched to cameras.
        if (record->IsExitStream()) {
            ++it;
            continue;
        }
        if (record->GetDevice().Empty()) {
            it = m_records.erase(it);
            continue;
        }
        // The record outlives its rows; RecordFor needs it when a camera of this device returns.
        if (record->m_bShown) {
            RemoveDeviceRows(DeviceKey(record->GetDevice()));
            record->m_bShown = false;
            emit SignalAlarmRemoved();
        }
        ++it;
    }
}

void CAlarmInputModel::Update()
{
    // On the notifying thread: only the device list kept for this is read.
    std::lock_guard<std::mutex> lock(m_observedMutex);
    // The connection is queued, so emitting copies the event and returns; OnDeviceEvent does not
    // run while the mutex is held.
    for (const CHandle<CDevice>& device : m_observed) {
        CDevice* target = qZelvio::HandleTarget(device);
        if (!target || target->GetState() == 0)
            continue;
        try {
            emit SignalDeviceEvent(qZelvio::CDeviceEvent(device));
        } catch (const Zelvio::CHandleException&) {
            // Deleted between the test and the read.
        }
    }
}

void CAlarmInputModel::OnDeviceEvent(const qZelvio::CDeviceEvent& event)
{
    CAlarmInputPropty* record = GetAlarmInputPropty(event.GetDevice());
    // The event has waited in the queue, and by now the list may have been reloaded or the device
    // hidden.
    if (!record || !record->m_bShown)
        return;
    const CHandle<CDevice> device = record->GetDevice();
    const unsigned int key = DeviceKey(device);
    switch (event.GetState()) {
    case Zelvio::CObservableDevice::STATE_LOGIN: {
        QList<QStandardItem*> rows;
        PrepareRows(device, rows);
        AppendRows(rows);
        break;
    }
    case Zelvio::CObservableDevice::STATE_LOGOUT:
        RemoveDeviceRows(key);
        emit SignalAlarmRemoved();
        break;
    case Zelvio::CObservableDevice::STATE_ALARMIN_RENAMED: {
        // One device's rows lie together, so row first + i is compared with input i. With the
        // device's rows starting at row 3 and its second input renamed, i = 1 pairs row 4 with
        // inputs[1] and writes the new name. The walk ends there, so one event changes at most one
        // row.
        int first = 0;
        for (int row = 0; row < rowCount(); ++row) {
            if (index(row, 0).data(kDeviceRole).toUInt() == key) {
                first = row;
                break;
            }
        }
        const std::vector<CHandle<CAlarmIn>> inputs = AlarmInsOf(device);
        for (int i = 0; first + i < rowCount(); ++i) {
            const QModelIndex cell = index(first + i, 0);
            if (cell.data(kDeviceRole).toUInt() != key || size_t(i) >= inputs.size())
                continue;
            const QString name = NameOf(inputs[size_t(i)]);
            if (cell.data(Qt::DisplayRole).toString() != name) {
                setData(cell, name, Qt::EditRole);
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

// Asks the devices for their present inputs instead of reading the rows, and compares objects, not
// names or numbers. A device whose rows are hidden still counts.
bool CAlarmInputModel::HasAlarmIn(const CHandle<CAlarmIn>& alarmIn) const
{
    CAlarmIn* wanted = qZelvio::HandleTarget(alarmIn);
    if (!wanted)
        return false;
    for (const auto& record : m_records) {
        for (const CHandle<CAlarmIn>& input : AlarmInsOf(record->GetDevice())) {
            if (qZelvio::HandleTarget(input) == wanted)
                return true;
        }
    }
    return false;
}

CAlarmInputPropty* CAlarmInputModel::GetAlarmInputPropty(const CHandle<CDevice>& device) const
{
    CDevice* wanted = qZelvio::HandleTarget(device);
    if (!wanted)
        return nullptr;
    for (const auto& record : m_records) {
        if (qZelvio::HandleTarget(record->GetDevice()) == wanted)
            return record.get();
    }
    return nullptr;
}
